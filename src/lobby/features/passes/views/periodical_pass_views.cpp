// The botanic season's buttons in the lobby's event column, its pass popup with the step cells, its experience bar
// and golden mark, the golden track's purchase, and the bar that flies up when pass points are earned.

#include <algorithm>

#include "base/fields.h"
#include "base/format.h"
#include "base/singleton.h"
#include "base/task.h"
#include "boot/profile/user_data.h"
#include "boot/profile/user_profile_save_controller.h"
#include "engine/content/resources.h"
#include "engine/injection/container.h"
#include "engine/render/canvas.h"
#include "engine/render/text.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/object_pool.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween.h"
#include "engine/ui/axis.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_streams.h"
#include "framework/log/debug.h"
#include "lobby/board/info/item_info_popup.h"
#include "lobby/board/item_collection_controller.h"
#include "lobby/board/merge_board_controller.h"
#include "lobby/data/data_item.h"
#include "lobby/data/rows/periodical_rows.h"
#include "lobby/economy/get_effect_controller.h"
#include "lobby/features/passes/lobby_event_pass_step_data.h"
#include "lobby/features/passes/periodical_event_controller.h"
#include "lobby/features/passes/periodical_event_local.h"
#include "lobby/features/passes/views/periodical_pass_views.h"
#include "lobby/features/seasonal/lobby_event_controller.h"
#include "lobby/flow/screen_controller.h"
#include "lobby/shop/billing/billing_controller.h"
#include "lobby/shop/data_shop.h"
#include "lobby/shop/shop_controller.h"
#include "lobby/sound/game_sound_controller.h"
#include "lobby/story/text_writer.h"
#include "lobby/ui/hud/event_column.h"
#include "lobby/ui/rewards/reward_views.h"
#include "lobby/ui/widgets/loading_slider.h"
#include "utils/lobby/game_time.h"
#include "utils/lobby/term_format.h"
#include "views/base_popup.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

Ref<PeriodicalEventController> Periodical() { return PeriodicalEventController::Instance(); }

// The event column: the season's button while it is open, and the pass's while a pass runs.

bool SeasonLive() {
  const auto periodical = Periodical();
  if (!periodical || !periodical->IsEventEnabled()) return false;
  const auto& local = periodical->GetEventLocalData();
  return (local.IsEventStarted.Value() || periodical->IsPassComingSoon()) && !local.IsEventCompleteCheck;
}

std::optional<DateTime> SeasonEndsAt() {
  const auto periodical = Periodical();
  if (!periodical) return std::nullopt;
  if (periodical->IsPassComingSoon()) {
    return periodical->IsPassExpireTime() ? periodical->GetNextPassStartTime() : periodical->GetPassStartTime();
  }
  return periodical->GetEventEndTime();
}

/// Shows each object of a season's list only for its season: the first for the lotus, the second for the magnolia.
void ShowSeasonIcons(const std::vector<Ref<SceneObject>>& icons, const std::string& key) {
  static constexpr const char* Keys[] = {"Botanical_0", "Botanical_1"};
  for (size_t i = 0; i < icons.size() && i < std::size(Keys); ++i) icons[i]->SetActive(key == Keys[i]);
}

}  // namespace

/// The botanic season's button in the lobby's event column: the notice's look while a pass is announced, the plant
/// book's otherwise, each in the season's flower. The column shows it while the season is open and counts down to
/// the next pass or to the season's end; a tap comes here.
class LobbyPeriodicalEventButton final : public Component {
 public:
  void Describe(Fields& f) override {
    f("Go_Notice", _goNotice).Required();
    f("Go_Book", _goBook).Required();
    f("Go_NoticeIconList", _noticeIcons);
    f("Go_BookIconList", _bookIcons);
  }
  /// An ended pass that still holds rewards opens first; then the notice while a pass is announced, else the book.
  static void OnButtonClicked() {
    const auto periodical = Periodical();
    if (!periodical || !periodical->IsEventValid() || periodical->CheckShowPassEndPopup()) return;
    if (periodical->IsPassComingSoon()) {
      UIViewController::ShowView(periodical->GetEventData()->NoticeName);
    } else {
      UIViewController::ShowView(ViewDB::PlantBook,
                                 PeriodicalEventController::GetEventIndex(periodical->GetEventKey()));
    }
  }

 private:
  // The column shows the button only while the season is open, so the controller is there by then.
  void OnEnable() override {
    const auto periodical = Periodical();
    if (periodical && !_watching) {
      _watching = true;
      Streams::AnyOf(periodical->ObservablePassComingSoon().AsUnit(), periodical->ObservableEventKey().AsUnit())
          .Subscribe(this, [this] { SetLook(); });
    }
    SetLook();
  }
  void SetLook() {
    const auto periodical = Periodical();
    if (!periodical) return;
    const bool soon = periodical->IsPassComingSoon();
    _goNotice->SetActive(soon);
    _goBook->SetActive(!soon);
    ShowSeasonIcons(_noticeIcons, periodical->GetEventKey());
    ShowSeasonIcons(_bookIcons, periodical->GetEventKey());
  }

  Ref<SceneObject> _goNotice, _goBook;
  std::vector<Ref<SceneObject>> _noticeIcons, _bookIcons;
  bool _watching = false;
};
REGISTER_COMPONENT(LobbyPeriodicalEventButton);

/// The week's pass button in the lobby's event column, shown while the pass runs with its time left; a tap comes
/// here. `Go_ComingSoon`, a look of the weeks between passes, is only ever hidden here.
class LobbyPeriodicalEventPassButton final : public Component {
 public:
  void Describe(Fields& f) override {
    f("Go_Timer", _goTimer);
    f("Go_ComingSoon", _goComingSoon);
  }
  /// The pass; while the next one is still to come its notice, unless the ended pass still holds rewards.
  static void OnButtonClicked() {
    const auto periodical = Periodical();
    if (!periodical || !periodical->IsEventValid()) return;
    if (periodical->IsPassComingSoon()) {
      if (periodical->GetEventData() && !periodical->CheckShowPassEndPopup())
        UIViewController::ShowView(periodical->GetEventData()->NoticeName);
      return;
    }
    UIViewController::ShowView(periodical->GetViewDBName());
  }

 private:
  void OnEnable() override {
    const auto periodical = Periodical();
    if (!periodical || !periodical->IsPassEnabled()) return;
    if (_goTimer) _goTimer->SetActive(true);
    if (_goComingSoon) _goComingSoon->SetActive(false);
  }

  Ref<SceneObject> _goTimer, _goComingSoon;
};
REGISTER_COMPONENT(LobbyPeriodicalEventPassButton);

/// Lights while a reached step of the running pass holds a reward not yet taken.
class PeriodicalEventPassRedBadget final : public Component {
 public:
  void Describe(Fields& f) override { f("Badge", _badge).Required(); }
  void CheckActive() {
    const auto periodical = Periodical();
    const bool on = periodical && periodical->HasUnreceivedReward();
    if (_badge->IsActiveSelf() != on) _badge->SetActive(on);
  }

 private:
  // Again at every showing: a new week's pass brings a new record to follow.
  void OnEnable() override {
    const auto periodical = Periodical();
    _watch.Dispose();
    if (periodical) {
      _watch =
          Streams::AnyOf(periodical->GetObservableCurrentPassStep().AsUnit(), periodical->GetObservablePassReceived())
              .Subscribe(this, [this] { CheckActive(); });
    }
    CheckActive();
  }

  Ref<SceneObject> _badge;
  Disposable _watch;
};
REGISTER_COMPONENT(PeriodicalEventPassRedBadget);

namespace {

const EventColumnEntry SeasonEntry{
    "BotanicalSeason",
    {.IsLive = &SeasonLive, .EndsAt = &SeasonEndsAt, .Open = &LobbyPeriodicalEventButton::OnButtonClicked}};

const EventColumnEntry PassEntry{"BotanicalPass",
                                 {.IsLive = [] { return Periodical() && Periodical()->IsPassEnabled(); },
                                  .EndsAt = []() -> std::optional<DateTime> {
                                    return Periodical() ? std::optional(Periodical()->GetPassEndTime()) : std::nullopt;
                                  },
                                  .Open = &LobbyPeriodicalEventPassButton::OnButtonClicked}};

void ShowReward(ItemRewardView& view, const std::optional<RewardData>& reward) {
  if (!reward) return view.SetCaption("");
  if (const auto* currency = std::get_if<Currencies>(&reward->Reward)) {
    view.SetData(*currency, reward->Count);
    view.SetCount(reward->Count);
  } else if (const auto* item = std::get_if<ItemType>(&reward->Reward)) {
    view.SetData(*item);
    view.SetCount(std::max(1, reward->Count));
  }
}

void Shake(const Ref<Transform>& transform) {
  if (transform) Tween::ShakePosition(transform, 10, 0.5f, {.Vibrato = 10, .Randomness = 90, .FadeOut = true});
}

void GoToGarden() {
  const auto screens = ScreenController::Instance();
  if (!screens) return;
  screens->Transition(ScreenState::MissionGame, {screens, [] {
                                                   if (const auto boards = MergeBoardController::Instance())
                                                     boards->Init(MergeBoardIdent::FlowerGarden);
                                                 }});
}

}  // namespace

namespace {

struct PassClaims {
  bool claimable = true;
};

}  // namespace

/// While false, as when a pass that ended is being collected, the cells and the popup's buttons take no press.
bool& PassRewardClaimable() { return Global<PassClaims>().claimable; }

class PeriodicalEventPassItemView;

/// One reward of a step: free or golden, with its lock, tick and glow. A reward that can be taken is taken by a press
/// on it; any other press tells what it is, or how to get it.
class PeriodicalEventPassRewardView final : public Component {
 public:
  void Describe(Fields& f) override {
    f("Icon", _icon).Required();
    f("Vips", _goVip);
    f("Frees", _goFree);
    f("Lock", _lock);
    f("Taken", _taken).Required();
    f("CanReceive", _canReceive);
    f("RewardFx", _rewardFx);
    f("Accept", _accept).Required();
    f("Item", _item);
  }
  void Inject(Container&) override {
    // Presses close together are one press: a second would ask for the same reward again.
    Streams::Clicks(*_accept).ThrottleFirst(0.25).Subscribe(this, &PeriodicalEventPassRewardView::OnClicked);
    if (_item)
      Streams::Clicks(*_item).ThrottleFirst(0.25).Subscribe(this, &PeriodicalEventPassRewardView::OnClickedInfo);
  }

  void SetData(const std::string& dataKey, int step, bool isVip) {
    _dataKey = dataKey, _step = step, _isVip = isVip;
    const auto periodical = Periodical();
    _reward = LobbyEventPassStepData::GetReward(dataKey, step, isVip);
    ShowReward(*_icon, _reward);
    const bool taken = periodical && periodical->IsAlreadyAcceptReward(dataKey, step, isVip);
    const bool can = periodical && periodical->CanGetReward(dataKey, step, isVip);
    if (_canReceive) _canReceive->SetActive(can);
    if (_rewardFx) _rewardFx->SetActive(can);
    _taken->SetActive(taken);
    for (const auto& vip : _goVip) vip->SetActive(isVip);
    for (const auto& free : _goFree) free->SetActive(!isVip);
    if (_lock) _lock->SetActive(isVip && periodical && !periodical->IsPassVip());
  }
  /// Flies the reward to the HUD, then draws the cell again.
  void GetEffect() {
    _icon->EffectReward();
    SetData(_dataKey, _step, _isVip);
  }
  std::function<void()> Refreshed;

 private:
  bool IsUnlocked(const PeriodicalEventController& periodical) const {
    return periodical.GetStepState(_step) == SeasonPassStepState::Unlock && (!_isVip || periodical.IsPassVip());
  }
  void ShowPurchase(const PeriodicalEventController& periodical) {
    if (periodical.GetEventData() && !periodical.GetPassShopKey().empty()) {
      UIViewController::ShowView(periodical.GetPurchaseViewDBName());
    }
  }
  void OnClicked() {
    const auto periodical = Periodical();
    if (!PassRewardClaimable() || !periodical) return;
    const bool taken = periodical->IsAlreadyAcceptReward(_dataKey, _step, _isVip);
    const bool unlocked = IsUnlocked(*periodical);
    if (!unlocked || taken) {
      Shake(GetTransformRef());
      if (unlocked) return;
      if (!_isVip || periodical->IsPassVip()) {
        UIViewController::ShowView("TutorialEventPeriodical");
      } else {
        ShowPurchase(*periodical);
      }
      return;
    }
    if (periodical->AcceptReward(_step, _isVip) && Refreshed) Refreshed();
  }
  /// What the reward is; a golden one of a pass without its track offers the track.
  void OnClickedInfo() {
    const auto periodical = Periodical();
    if (!periodical) return;
    const bool taken = periodical->IsAlreadyAcceptReward(_dataKey, _step, _isVip);
    const bool unlocked = IsUnlocked(*periodical);
    if (unlocked && !taken) return;
    Shake(GetTransformRef());
    if (unlocked) return;
    if (_isVip && !periodical->IsPassVip() && periodical->IsPassEnabled()) return ShowPurchase(*periodical);
    if (const auto* item = _reward ? std::get_if<ItemType>(&_reward->Reward) : nullptr) {
      ItemInfoPopup::CheckAndShow(*item, true);
    } else {
      UIViewController::ShowView("TutorialEventPeriodical");
    }
  }
  Ref<Transform> GetTransformRef() { return Ref<Transform>(&GetTransform()); }

  Ref<ItemRewardView> _icon;
  std::vector<Ref<SceneObject>> _goVip, _goFree;
  Ref<SceneObject> _lock, _taken, _canReceive, _rewardFx;
  Ref<Button> _accept, _item;
  std::optional<RewardData> _reward;
  std::string _dataKey;
  int _step = 0;
  bool _isVip = false;
};
REGISTER_COMPONENT(PeriodicalEventPassRewardView);

/// A step's number, marked when reached and when it is the current one.
class PeriodicalEventPassLevelIconView final : public Component {
 public:
  void Describe(Fields& f) override {
    f("Current", _current);
    f("Unlocked", _unlocked);
    f("Locked", _locked);
    f("Numbers", _numbers);
    f("Zeros", _zeros);
  }
  void SetData(const std::string& dataKey, int step) {
    const auto periodical = Periodical();
    const int current = periodical ? periodical->GetPassStep(dataKey) : 0;
    if (_current) _current->SetActive(current == step);
    if (_unlocked) _unlocked->SetActive(current >= step);
    if (_locked) _locked->SetActive(current < step);
    // Step 0 is the start, drawn as a mark of its own rather than a number.
    for (const auto& zero : _zeros) zero->SetActive(step == 0);
    const bool beyond =
        !LobbyEventPassStepData::GetAllData(dataKey).empty() && step > LobbyEventPassStepData::GetMaxStep(dataKey);
    for (const auto& number : _numbers) {
      number->GetObject().SetActive(step != 0);
      if (step != 0) number->SetText(beyond ? "MAX" : Format("{0}", step));
    }
  }

 private:
  Ref<SceneObject> _current, _unlocked, _locked;
  std::vector<Ref<Text>> _numbers;
  std::vector<Ref<SceneObject>> _zeros;
};
REGISTER_COMPONENT(PeriodicalEventPassLevelIconView);

/// A column of the pass: its golden reward over its step over its free reward.
class PeriodicalEventPassItemView final : public Component {
 public:
  void Describe(Fields& f) override {
    f("Index", _index);
    f("Free", _free).Required();
    f("Vip", _vip).Required();
    f("Level", _level).Required();
  }
  int Index() const { return _index; }
  int GetStep() const { return _row ? _row->Step : 0; }
  void SetData(const GameData::LobbyEventSeasonPassData* row, std::function<void()> refreshed) {
    _row = row;
    _free->Refreshed = refreshed;
    _vip->Refreshed = std::move(refreshed);
    Reload();
  }
  void Reload() {
    if (!_row) return Debug::LogError("Reload Error");
    _free->SetData(_row->DataKey, _row->Step, false);
    _vip->SetData(_row->DataKey, _row->Step, true);
    _level->SetData(_row->DataKey, _row->Step);
  }
  /// The collect effect of what the list names of this step.
  Task<> GetEffectAsync(std::vector<std::pair<int, bool>> list) {
    const int step = GetStep();
    if (std::ranges::count(list, std::pair(step, false)) > 0) {
      _free->GetEffect();
      co_await Wait::Seconds(0.1);
    }
    if (std::ranges::count(list, std::pair(step, true)) > 0) {
      _vip->GetEffect();
      co_await Wait::Seconds(0.125);
    }
  }

 private:
  int _index = 0;
  Ref<PeriodicalEventPassRewardView> _free, _vip;
  Ref<PeriodicalEventPassLevelIconView> _level;
  const GameData::LobbyEventSeasonPassData* _row = nullptr;
};
REGISTER_COMPONENT(PeriodicalEventPassItemView);

/// Marks whether the running pass has its golden track.
class PeriodicalEventPassIsVipView final : public Component {
 public:
  void Describe(Fields& f) override {
    f("OnVip", _onVip);
    f("OffVip", _offVip);
  }
  void SetData() {
    const auto periodical = Periodical();
    const bool vip = periodical && periodical->IsPassVip();
    if (_onVip) _onVip->SetActive(vip);
    if (_offVip) _offVip->SetActive(!vip);
  }

 private:
  Ref<SceneObject> _onVip, _offVip;
};
REGISTER_COMPONENT(PeriodicalEventPassIsVipView);

/// The pass's experience bar: the points within the step against its width, with the step and the next. Past the last
/// step it stays full. The bar on the same object runs to 1.08 of a step, so the template sets its top.
class PeriodicalEventPassSliderView final : public Component {
 public:
  static constexpr float Full = 1.08f;

  void Describe(Fields& f) override {
    f("Exp", _textExp);
    f("Level", _txtLevel);
    f("NextLevel", _txtNextLevel);
  }
  /// An empty key changes nothing.
  void SetKey(const std::string& key) {
    if (key.empty()) return;
    _dataKey = key;
    const auto periodical = Periodical();
    if (!periodical) return;
    _watch.Dispose();
    _watch = periodical->GetPassEXP().Subscribe(this, [this](int exp) { Show(exp); });
  }
  /// The text and value for `exp`, as they are shown.
  static std::pair<std::string, float> TextFor(const std::string& key, int exp, int* step = nullptr,
                                               int* nextStep = nullptr) {
    if (key.empty() || LobbyEventPassStepData::GetAllData(key).empty()) return {"", 0};
    const auto& row = LobbyEventPassStepData::GetDataByExp(key, exp);
    const auto* next = LobbyEventPassStepData::GetData(key, row.Step + 1);
    if (step) *step = row.Step;
    if (nextStep) *nextStep = next ? next->Step : row.Step;
    if (!next) {
      const auto* previous = LobbyEventPassStepData::GetData(key, row.Step - 1);
      if (!previous) return {"", Full};
      return {Format("{0} / {0}", row.NeedXP - previous->NeedXP), Full};
    }
    const int width = next->NeedXP - row.NeedXP;
    const int within = exp - row.NeedXP;
    return {Format("{0} / {1}", within, width), width > 0 ? static_cast<float>(within) / width * Full : Full};
  }

 private:
  void OnWake() override {
    _bar = GetObject().GetComponent<Slider>();
    if (!_bar) return;
    _bar->SetInteractable(false);
    _bar->SetValue(0);
  }
  void Show(int exp) {
    int step = 0, nextStep = 0;
    const auto [text, value] = TextFor(_dataKey, exp, &step, &nextStep);
    if (_txtLevel) _txtLevel->SetText(Format("{0}", step));
    if (_txtNextLevel) _txtNextLevel->SetText(Format("{0}", nextStep));
    if (_bar) _bar->SetValue(value);
    if (_textExp) _textExp->SetText(text);
  }

  Ref<Text> _textExp, _txtLevel, _txtNextLevel;
  Ref<Slider> _bar;
  std::string _dataKey;
  Disposable _watch;
};
REGISTER_COMPONENT(PeriodicalEventPassSliderView);

/// The season's pass: its steps in a row that scrolls, the experience bar, where the player stands, and the way to
/// the garden and to the plant book. A pass that ended with rewards left opens in its collecting mode first.
class PeriodicalEventPassPopup final : public BasePopup {
 public:
  /// The width of a step in the row.
  static constexpr float StepPitch = 181;

  void Describe(Fields& f) override {
    BasePopup::Describe(f);
    f("Items", _items).Required();
    f("Scroll", _scroll).Required();
    f("Guide", _guide).Required();
    f("GuideText", _guideText).Required();
    f("ReceiveAll", _receiveAll).Required();
    f("Book", _book);
    f("ToGarden", _toGarden);
    f("ToGardenText", _toGardenText);
    f("Description", _description).Required();
    f("Pay", _pay).Required();
    f("PayGroup", _payGroup);
    f("ItemInventory", _itemInventory);
    f("ItemNormal", _itemNormal);
    f("ItemComplete", _itemComplete);
    f("EventComplete", _eventComplete);
    f("EventObjectFxPos", _eventObjectFxPos);
  }
  void Inject(Container& container) override {
    BasePopup::Inject(container);
    _receiveAll->OnClick.Add(this, &PeriodicalEventPassPopup::OnReceiveAll);
    _pay->OnClick.Add(this, &PeriodicalEventPassPopup::OnPay);
    if (_book) _book->OnClick.Add(this, &PeriodicalEventPassPopup::OnBook);
    if (_toGarden) _toGarden->OnClick.Add(this, &PeriodicalEventPassPopup::OnToGarden);
  }

  void Show(bool instant, const ViewArguments& arguments) override {
    const auto periodical = Periodical();
    _mode = arguments.size() >= 2 && arguments[1].type() == typeid(SeasonStepGuideViewType)
                ? std::any_cast<SeasonStepGuideViewType>(arguments[1])
                : SeasonStepGuideViewType::None;
    if (periodical && _mode == SeasonStepGuideViewType::None && periodical->HasUnreceivedRewardInPastPasses()) {
      _mode = SeasonStepGuideViewType::AfterEvent;
    }
    _guideMode = _mode;
    PassRewardClaimable() = _mode != SeasonStepGuideViewType::AfterEvent;
    _guide->SetActive(false);
    if (!_listsFound) {
      _listsFound = true;
      _sliders = GetObject().GetComponentsInChildren<PeriodicalEventPassSliderView>(Inactive::Include);
      _vips = GetObject().GetComponentsInChildren<PeriodicalEventPassIsVipView>(Inactive::Include);
    }
    if (periodical) {
      _passKey = periodical->GetSeasonPassDataKeyFromUserData();
      for (const auto& slider : _sliders) slider->SetKey(_passKey);
      SetView();
      _watch.Dispose();
      _watch = Streams::AnyOf(periodical->GetObservablePassReceived(), periodical->GetPassEXP().AsUnit())
                   .Subscribe(this, [this] { Refresh(); });
    }
    if (_fxObject) ObjectPool::Despawn(*_fxObject);
    _fxObject = nullptr;
    if (const auto effects = GetEffectController::Instance(); effects && periodical && _eventObjectFxPos) {
      _fxObject =
          effects->ShowPeriodicalEventObjectFx(periodical->GetEventLocalData().EventKey.Value(), _eventObjectFxPos);
    }
    BasePopup::Show(instant, arguments);
    if (periodical) {
      periodical->GetEventLocalData().IsEventStarted = true;
      if (_toGarden) _toGarden->GetObject().SetActive(periodical->IsPassEnabled());
    }
    if (_mode != SeasonStepGuideViewType::None) StartGuide();
  }
  /// Not while a pass that ended is being collected.
  bool CanHide() const override { return _mode != SeasonStepGuideViewType::AfterEvent; }

 private:
  void SetView() {
    const auto periodical = Periodical();
    std::vector<const GameData::LobbyEventSeasonPassData*> rows = LobbyEventPassStepData::GetAllData(_passKey);
    if (!rows.empty()) rows.erase(rows.begin());
    for (const auto& item : _items) {
      if (item->Index() < static_cast<int>(rows.size())) {
        item->GetObject().SetActive(true);
        item->SetData(rows[item->Index()], [this] {
          Refresh();
          MoveToStep();
        });
      } else {
        item->GetObject().SetActive(false);
      }
    }
    if (const auto* season = periodical->GetEventData()) {
      const bool addable = periodical->IsInventoryAddable();
      const bool vip = periodical->IsPassVip();
      if (_payGroup) _payGroup->SetActive(!vip);
      _pay->GetObject().SetActive(!vip);
      // What the golden track brings besides its cells: a basket slot while one can still be added.
      const bool complete = periodical->IsEventComplete();
      if (_itemInventory) _itemInventory->SetActive(addable);
      if (_itemNormal) _itemNormal->SetActive(!addable && !complete);
      if (_itemComplete) _itemComplete->SetActive(!addable && complete);
      const bool last = periodical->GetPassIndex() == periodical->GetMaximumPassIndex() - 1;
      const bool second = periodical->GetPassIndex() == periodical->GetMaximumPassIndex() - 2;
      const bool completed = periodical->IsPassCompleted();
      // The plant in the collection, not the week it was first seen grown: it may have come in since.
      const bool grown = DataItem::FindDataByName(season->LastItemType) &&
                         ItemCollectionController::HasCollection(DataItem::GetItemType(season->LastItemType));
      if (_eventComplete) _eventComplete->SetActive(grown);
      if (_toGardenText) {
        AppUtils::TermFormat(_toGardenText, completed ? "UIBotanicalPass_Button_2" : "UIBotanicalPass_Button");
      }
      const std::string plant = AppUtils::TermFormat("ItemName_" + season->ItemCategory + "_12");
      const char* key =
          grown  ? (completed ? (last ? "UIBotanicalPass_Desc_9" : "UIBotanicalPass_Desc_8") : "UIBotanicalPass_Desc_7")
          : last ? (completed ? "UIBotanicalPass_Desc_6" : "UIBotanicalPass_Desc_5")
          : second    ? (completed ? "UIBotanicalPass_Desc_4" : "UIBotanicalPass_Desc_3")
          : completed ? "UIBotanicalPass_Desc_2"
                      : "UIBotanicalPass_Desc_1";
      AppUtils::TermFormat(_description, key, plant);
    }
    Refresh();
    MoveToStep();
  }

  void Refresh() {
    for (const auto& item : _items) {
      if (item->GetObject().IsActiveSelf()) item->Reload();
    }
    for (const auto& vip : _vips) vip->SetData();
  }

  /// To the first step that can be taken or was not yet.
  void MoveToStep() {
    const auto periodical = Periodical();
    if (!periodical) return;
    const float travel = _scroll->Travel(Axis::Horizontal);
    for (const auto& item : _items) {
      if (!item->GetObject().IsActiveSelf()) continue;
      const int step = item->GetStep();
      const bool vip = periodical->IsPassVip();
      if (periodical->CanGetReward(_passKey, step, vip) || !periodical->IsAlreadyAcceptReward(_passKey, step, vip)) {
        // One step before it stays in view, so the player sees where the row goes on from.
        const float offset = std::max(0.f, (static_cast<float>(step) - 2) * StepPitch);
        return ScrollTo(travel > 0 ? std::min(1.f, offset / travel) : 0);
      }
    }
    // Everything taken: the row stays where the player left it.
  }
  void ScrollTo(float position) {
    _scrollTween.Kill();
    const Ref<ScrollView> scroll = _scroll;
    _scrollTween = Tween::To(
        this, [scroll] { return scroll ? scroll->HorizontalPosition() : 0.f; },
        [scroll](float x) {
          if (scroll) scroll->SetHorizontalPosition(x);
        },
        position, 1.f);
  }

  void StartGuide() {
    const auto periodical = Periodical();
    if (!periodical) return;
    if (_mode == SeasonStepGuideViewType::AfterEvent) {
      const auto list = periodical->GetAllUnreceivedPassRewards();
      if (!list.empty()) _unreceived = list;
    }
    _guide->SetActive(true);
    _receiveAll->GetObject().SetActive(true);
    const char* key = "UISeasonStep_TutorialAlreadyPurchased";
    if (_guideMode == SeasonStepGuideViewType::AfterPurchase) {
      key = "UISeasonStep_TutorialAfterPurchase";
    } else if (_guideMode == SeasonStepGuideViewType::AfterEvent) {
      const bool atTop = !LobbyEventPassStepData::GetAllData(_passKey).empty() &&
                         periodical->GetPassStep(_passKey) >= LobbyEventPassStepData::GetMaxStep(_passKey);
      key = !_unreceived.empty() ? "UISeasonStep_TutorialReceiveAll"
            : atTop              ? "UISeasonStep_TutorialPurchaseRecommendation"
                                 : "UISeasonStep_TutorialAfterEvent";
    }
    _writer.StartWriter(_guideText, AppUtils::TermFormat(key), GuideWriterSpeed);
  }

  void OnReceiveAll() {
    if (_claiming.IsRunning()) return;
    _claiming = ReceiveAll();
  }

  Task<> ReceiveAll() {
    const auto periodical = Periodical();
    _guide->SetActive(false);
    if (!periodical) co_return;
    if (_guideMode == SeasonStepGuideViewType::AfterEvent) {
      PrepareClaimAllPassRewards();
      if (periodical->IsPassVip()) {
        // The pass that runs now already has its golden track: say so first, and fly the rewards at the next press.
        // The popup itself stays shut in until they have flown.
        _guideMode = SeasonStepGuideViewType::AlreadyPurchased;
        _prepareOnClaim = false;
        StartGuide();
        co_return;
      }
      co_await StartReceiveAllRewardsFX();
    } else {
      if (_guideMode == SeasonStepGuideViewType::AfterPurchase) {
        if (const auto effects = GetEffectController::Instance()) {
          effects->SpawnDespawnEffect("FX_Paperconfetti", GetEffectController::Anchor(HudAnchor::Parent));
        }
      }
      co_await StartReceiveAllRewardsFX();
      if (_prepareOnClaim) PrepareClaimAllPassRewards();
    }
    _prepareOnClaim = true;
    co_await ClaimAllPassRewards();
  }

  /// Grants what the ended pass still held, all at once, and moves the records on to the pass that runs now; the
  /// cells then only show the rewards flying.
  void PrepareClaimAllPassRewards() {
    const auto periodical = Periodical();
    periodical->TryStartPastPassRewards();
    periodical->TryResetLocalData(true);
    Refresh();
  }

  Task<> StartReceiveAllRewardsFX() {
    for (const auto& item : _items) {
      if (item->GetObject().IsActiveInHierarchy()) co_await item->GetEffectAsync(_unreceived);
    }
    _unreceived.clear();
    if (_mode == SeasonStepGuideViewType::AfterEvent) _mode = SeasonStepGuideViewType::None;
  }

  /// Then, a moment later: the next week's notice, the season's end, or the pass again.
  Task<> ClaimAllPassRewards() {
    const auto periodical = Periodical();
    co_await Wait::Seconds(0.8);
    const auto* season = periodical->GetEventData();
    if (periodical->IsPassComingSoon()) {
      HideForce();
      if (season && !periodical->CheckShowPassEndPopup()) UIViewController::ShowView(season->NoticeName);
    } else if (periodical->IsEventEnd()) {
      HideForce();
      const auto* ended =
          GameData::Find<GameData::PeriodicalEventData>(periodical->GetEventLocalData().EventKey.Value());
      if (ended && !periodical->CheckShowPassEndPopup()) UIViewController::ShowView(ended->EndPopupName);
    } else {
      Show(true, {});
    }
  }

  void OnPay() {
    const auto periodical = Periodical();
    if (periodical && !periodical->GetPassShopKey().empty()) {
      UIViewController::ShowView(periodical->GetPurchaseViewDBName());
    }
  }
  void OnBook() {
    const auto periodical = Periodical();
    if (!PassRewardClaimable() || !periodical) return;
    UIViewController::ShowView(ViewDB::PlantBook, PeriodicalEventController::GetEventIndex(periodical->GetEventKey()));
  }
  void OnToGarden() {
    if (!PassRewardClaimable()) return;
    HideForce();
    GoToGarden();
  }

  std::vector<Ref<PeriodicalEventPassItemView>> _items;
  Ref<ScrollView> _scroll;
  Ref<SceneObject> _guide, _payGroup, _itemInventory, _itemNormal, _itemComplete, _eventComplete, _fxObject;
  Ref<Transform> _eventObjectFxPos;
  Ref<Text> _guideText, _toGardenText, _description;
  Ref<Button> _receiveAll, _book, _toGarden, _pay;
  std::vector<Ref<PeriodicalEventPassSliderView>> _sliders;
  std::vector<Ref<PeriodicalEventPassIsVipView>> _vips;
  bool _listsFound = false;
  std::string _passKey;
  static constexpr float GuideWriterSpeed = 30;

  SeasonStepGuideViewType _mode = SeasonStepGuideViewType::None;
  /// What the guide says; it moves on to the bought track while the popup still collects an ended pass.
  SeasonStepGuideViewType _guideMode = SeasonStepGuideViewType::None;
  TextWriter _writer;
  Tween _scrollTween;
  std::vector<std::pair<int, bool>> _unreceived;
  /// Cleared while the guide says the track was already bought: that press granted already.
  bool _prepareOnClaim = true;
  Disposable _watch;
  Task<> _claiming;
};
REGISTER_COMPONENT(PeriodicalEventPassPopup);

/// Sells the golden track of the running pass through the store, in the variant that is on sale: with a basket
/// slot while one can still be added.
class PeriodicalEventPassPurchasePopup final : public BasePopup {
 public:
  void Describe(Fields& f) override {
    BasePopup::Describe(f);
    f("Buy", _buy).Required();
    f("Price", _price).Required();
    f("ItemInventory", _itemInventory);
    f("ItemNormal", _itemNormal);
    f("Default", _default);
    f("Ended", _ended);
  }
  void Inject(Container& container) override {
    BasePopup::Inject(container);
    _buy->OnClick.Add(this, &PeriodicalEventPassPurchasePopup::OnBuy);
  }
  void Show(bool instant, const ViewArguments& arguments) override {
    const auto periodical = Periodical();
    _targetKey = periodical ? periodical->GetPassShopKey() : std::string();
    const bool inventory = periodical && periodical->IsInventoryPassShopKey(_targetKey);
    if (_itemInventory) _itemInventory->SetActive(inventory);
    if (_itemNormal) _itemNormal->SetActive(!inventory);
    // Bought after its pass it would unlock nothing, so it is not sold then.
    const bool onSale = periodical && periodical->IsVipPurchasable(_targetKey);
    if (_default) _default->SetActive(onSale);
    if (_ended) _ended->SetActive(!onSale);
    _buy->GetObject().SetActive(onSale);
    _buy->SetInteractable(BillingController::StoreSells());
    const auto row = _targetKey.empty() ? std::nullopt : DataShop::GetData(_targetKey);
    const auto billing = BillingController::Instance();
    const std::string price = row && billing ? billing->LocalizedPriceStr(row->InAppKey) : std::string();
    _price->SetText(price.empty() ? AppUtils::TermFormat("Shop_Unavailable") : price);
    BasePopup::Show(instant, arguments);
  }

 private:
  void OnBuy() {
    if (_purchase.IsRunning()) return;
    _purchase = Purchase();
  }
  Task<> Purchase() {
    const auto periodical = Periodical();
    const auto shop = ShopController::Instance();
    const auto row = _targetKey.empty() ? std::nullopt : DataShop::GetData(_targetKey);
    if (!periodical || !shop || !row || !periodical->IsVipPurchasable(_targetKey)) co_return;
    if (const auto sound = GameSoundController::Instance()) sound->PlaySfx(SFX::xu_changjiande_dianji);
    if (!co_await shop->TryPurchase(*row, GetView()->ViewName())) co_return;
    // A product may also pay the running seasonal event's points, which fly from the button.
    if (const auto events = LobbyEventController::Instance()) {
      events->ShowEventPointAddFX(row->LobbyEventPoint, row->InAppKey, _buy->GetTransform().Position(),
                                  AnalyticsController::EventPointEarnedCategory::Shop);
    }
    _buy->SetInteractable(false);
    if (const auto& user = UserData::Instance()) UserProfileSaveController::Save(*user, true);
    if (const auto views = UIViewController::Instance()) views->HideAll();
    // Back to the pass, where the golden cells now glow to be taken; a collect-all guide would collect nothing.
    UIViewController::ShowView(periodical->GetViewDBName(), periodical->GetEventKey());
    if (const auto effects = GetEffectController::Instance()) {
      effects->SpawnDespawnEffect("FX_Paperconfetti", GetEffectController::Anchor(HudAnchor::Parent));
    }
  }

  Ref<Button> _buy;
  Ref<Text> _price;
  Ref<SceneObject> _itemInventory, _itemNormal, _default, _ended;
  std::string _targetKey;
  Task<> _purchase;
};
REGISTER_COMPONENT(PeriodicalEventPassPurchasePopup);

/// The bar that pops up at the top when pass points are earned: the gain, the step and its fill, then it fades.
/// The bar that pops up at the top when the pass earns points: the season's name, the gain, the step with its next
/// reward, the points counted up into the bar, and an icon that flies in from where they were earned. A step wider
/// than the one it started in fills the bar first, as a step change; the width decides, not the step's number.
class LoadingSlider_PeriodicalEventPass final : public LoadingSlider {
 public:
  void Describe(Fields& f) override {
    LoadingSlider::Describe(f);
    f("Panel", _panel).Required();
    f("Level", _level).Required();
    f("Title", _title);
    f("NextReward", _nextReward);
    f("EffectObject", _effectObject);
    f("EffectTarget", _effectTarget);
  }
  void SetEffectAsync(std::string lobbyEvent, int fromValue, int toValue, Vector3 fromPos) {
    const auto periodical = Periodical();
    _toValue = toValue;
    _lobbyEvent = std::move(lobbyEvent);
    _passKey = periodical ? periodical->GetSeasonPassDataKeyFromUserData() : std::string();
    if (_passKey.empty() || LobbyEventPassStepData::GetAllData(_passKey).empty()) {
      return ObjectPool::Despawn(GetObject());
    }
    if (!_vipsFound) {
      _vipsFound = true;
      _vips = GetObject().GetComponentsInChildren<PeriodicalEventPassIsVipView>(Inactive::Include);
    }
    for (const auto& vip : _vips) vip->SetData();
    if (_title) AppUtils::TermFormat(_title, "SimpleNameKey_" + _lobbyEvent);
    const auto [fromCurrent, fromMax] = LobbyEventPassStepData::GetStepCurrentMax(_passKey, fromValue);
    const auto [toCurrent, toMax] = LobbyEventPassStepData::GetStepCurrentMax(_passKey, toValue);
    const int fromStep = LobbyEventPassStepData::GetDataByExp(_passKey, fromValue).Step;
    const int toStep = LobbyEventPassStepData::GetDataByExp(_passKey, toValue).Step;
    _maxValue = fromMax;
    Init(Fraction(fromCurrent, fromMax));
    _beforeCount = fromCurrent;
    _level->SetText(Format("{0}", fromStep));
    ShowNext(fromStep);
    _text->SetText(Format("+{0}", toValue - fromValue));
    _textRate->SetText(Format("{0}/{1}", std::min(fromCurrent, fromMax), fromMax));
    Run(MainEffect(fromPos, Fraction(toCurrent, toMax), toCurrent, toMax, fromMax, toStep));
  }

 private:
  static float Fraction(int current, int max) {
    return max > 0 ? std::clamp(static_cast<float>(current) / static_cast<float>(max), 0.f, 1.f) : 1.f;
  }
  void DuringEffect() override {
    _level->SetText(Format("{0}", LobbyEventPassStepData::GetDataByExp(_passKey, _toValue).Step));
  }
  void WriteCount(int value) {
    _beforeCount = value;
    _textRate->SetText(value <= _maxValue ? Format("{0} / {1}", value, _maxValue)
                                          : Format("{0}/{1}", _maxValue, _maxValue));
  }
  /// The reward of the step after, on the golden side once the golden track is bought; the step's own at the end.
  void ShowNext(int step) {
    if (!_nextReward) return;
    const auto periodical = Periodical();
    const bool vip = periodical && periodical->IsPassVip();
    auto reward = LobbyEventPassStepData::GetReward(_passKey, step + 1, vip);
    if (!reward) reward = LobbyEventPassStepData::GetReward(_passKey, step, vip);
    if (reward) ShowReward(*_nextReward, reward);
  }
  Task<> MainEffect(Vector3 fromPos, float to, int toCurrent, int toMax, int fromMax, int toStep) {
    _fly.Cancel();
    _fly = FlyIcon(fromPos);
    Fade(1, AppearDuration).Forget();
    co_await Tween::Scale(_panel, 1.2f, AppearDuration).SetOwner(this);
    co_await Tween::Scale(_panel, 1.f, AppearDuration).SetOwner(this);
    Tween::Count(this, _beforeCount, toCurrent, EffectDuration,
                 Action<int>(this, &LoadingSlider_PeriodicalEventPass::WriteCount))
        .SetOwner(this);
    if (toMax > fromMax) {
      co_await MoveBar(1, 0.5f);
      DuringEffect();
      _maxValue = toMax;
      ShowNext(toStep);
      co_await MoveBar(to, 0.5f);
    } else {
      DuringEffect();
      co_await MoveBar(to, EffectDuration);
    }
    co_await Wait::Seconds(0.5);
    co_await Fade(0, AppearDuration);
    co_await Wait::Seconds(0.65);
    ObjectPool::Despawn(GetObject());
  }
  Task<> FlyIcon(Vector3 fromPos) {
    if (!_effectObject || !_effectTarget) co_return;
    // A frame later, once the bar stands where the layout puts it.
    co_await Wait::NextFrame();
    const Ref<Transform> icon(&_effectObject->GetTransform());
    _effectObject->SetActive(true);
    icon->SetPosition(fromPos);
    icon->SetLocalScale(1);
    Tween::Scale(icon, 0.7f, 0.5f).SetOwner(this);
    co_await Tween::Move(icon, _effectTarget->Position(), 0.5f).SetOwner(this);
    _effectObject->SetActive(false);
  }

  Ref<Transform> _panel, _effectTarget;
  Ref<Text> _level, _title;
  Ref<ItemRewardView> _nextReward;
  Ref<SceneObject> _effectObject;
  std::vector<Ref<PeriodicalEventPassIsVipView>> _vips;
  bool _vipsFound = false;
  std::string _lobbyEvent, _passKey;
  int _toValue = 0, _maxValue = 0, _beforeCount = 0;
  Task<> _fly;
};
REGISTER_COMPONENT(LoadingSlider_PeriodicalEventPass);

void ShowPeriodicalPassSlider(const Ref<Transform>& parent, std::string_view eventKey, int from, int to,
                              Vector3 fromPos) {
  if (!parent) return;
  const char* name =
      eventKey == "Botanical_1" ? "Effect/LoadingSlider_BotanicGarden_1" : "Effect/LoadingSlider_BotanicGarden_0";
  const auto original = Resources::Load(name);
  if (!original) return;
  const auto slider = ObjectPool::Spawn(*original, parent);
  if (const auto view = slider ? slider->GetComponent<LoadingSlider_PeriodicalEventPass>() : nullptr) {
    view->SetEffectAsync(std::string(eventKey), from, to, fromPos);
  }
}
