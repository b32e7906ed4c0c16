// The botanic season's buttons in the lobby's event column, its pass popup with the step cells, the golden track's
// purchase, and the bar that flies up when pass points are earned.

#include <algorithm>

#include "base/fields.h"
#include "base/format.h"
#include "base/singleton.h"
#include "base/task.h"
#include "boot/profile/user_data.h"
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
#include "lobby/board/merge_board_controller.h"
#include "lobby/data/rows/periodical_rows.h"
#include "lobby/economy/get_effect_controller.h"
#include "lobby/features/passes/lobby_event_pass_step_data.h"
#include "lobby/features/passes/periodical_event_controller.h"
#include "lobby/features/passes/periodical_event_local.h"
#include "lobby/features/passes/views/periodical_pass_views.h"
#include "lobby/flow/screen_controller.h"
#include "lobby/shop/billing/billing_controller.h"
#include "lobby/shop/data_shop.h"
#include "lobby/shop/shop_controller.h"
#include "lobby/sound/game_sound_controller.h"
#include "lobby/ui/hud/event_column.h"
#include "lobby/ui/rewards/reward_views.h"
#include "lobby/ui/views/base_popup.h"
#include "lobby/ui/views/ui_view_controller.h"
#include "lobby/ui/views/view_db.h"
#include "utils/lobby/game_time.h"
#include "utils/lobby/term_format.h"

namespace {

Ref<PeriodicalEventController> Periodical() { return PeriodicalEventController::Instance(); }

// The event column: the season's button while it is open, and the pass's while a pass runs.

bool SeasonLive(const char* key) {
  const auto periodical = Periodical();
  if (!periodical || !periodical->IsEventEnabled() || periodical->GetEventKey() != key) return false;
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

void OpenSeason() {
  const auto periodical = Periodical();
  if (!periodical || !periodical->IsEventValid() || periodical->CheckShowPassEndPopup()) return;
  if (periodical->IsPassComingSoon()) {
    UIViewController::ShowView(periodical->GetEventData()->NoticeName);
  } else {
    UIViewController::ShowView(ViewDB::PlantBook, PeriodicalEventController::GetEventIndex(periodical->GetEventKey()));
  }
}

const EventColumnEntry LotusEntry{
    "BotanicalSeason_0",
    {.IsLive = [] { return SeasonLive("Botanical_0"); }, .EndsAt = &SeasonEndsAt, .Open = &OpenSeason}};
const EventColumnEntry MagnoliaEntry{
    "BotanicalSeason_1",
    {.IsLive = [] { return SeasonLive("Botanical_1"); }, .EndsAt = &SeasonEndsAt, .Open = &OpenSeason}};

const EventColumnEntry PassEntry{"BotanicalPass",
                                 {.IsLive = [] { return Periodical() && Periodical()->IsPassEnabled(); },
                                  .EndsAt = []() -> std::optional<DateTime> {
                                    return Periodical() ? std::optional(Periodical()->GetPassEndTime()) : std::nullopt;
                                  },
                                  .Badge = [] { return Periodical() && Periodical()->HasUnreceivedReward() ? 1 : 0; },
                                  .Open =
                                      [] {
                                        const auto periodical = Periodical();
                                        if (!periodical || !periodical->IsEventValid()) return;
                                        if (periodical->IsPassComingSoon()) {
                                          if (!periodical->CheckShowPassEndPopup())
                                            UIViewController::ShowView(periodical->GetEventData()->NoticeName);
                                          return;
                                        }
                                        UIViewController::ShowView(periodical->GetViewDBName());
                                      }}};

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

/// One reward of a step: free or golden, with its lock, tick and glow.
class PeriodicalEventPassRewardView final : public Component {
 public:
  void Describe(Fields& f) override {
    f("Icon", _icon).Required();
    f("Lock", _lock);
    f("Taken", _taken).Required();
    f("CanReceive", _canReceive);
    f("Accept", _accept).Required();
  }
  void Inject(Container&) override { _accept->OnClick.Add(this, &PeriodicalEventPassRewardView::OnClicked); }

  void SetData(const std::string& dataKey, int step, bool isVip) {
    _dataKey = dataKey, _step = step, _isVip = isVip;
    const auto periodical = Periodical();
    ShowReward(*_icon, LobbyEventPassStepData::GetReward(dataKey, step, isVip));
    const bool taken = periodical && periodical->IsAlreadyAcceptReward(dataKey, step, isVip);
    const bool can = periodical && periodical->CanGetReward(dataKey, step, isVip);
    if (_canReceive) _canReceive->SetActive(can);
    _taken->SetActive(taken);
    if (_lock) _lock->SetActive(isVip && periodical && !periodical->IsPassVip());
  }
  /// Flies the reward to the HUD, then draws the cell again.
  void GetEffect() {
    _icon->EffectReward();
    SetData(_dataKey, _step, _isVip);
  }
  std::function<void()> Refreshed;

 private:
  void OnClicked() {
    const auto periodical = Periodical();
    if (!PassRewardClaimable() || !periodical) return;
    const bool taken = periodical->IsAlreadyAcceptReward(_dataKey, _step, _isVip);
    const bool unlocked =
        periodical->GetStepState(_step) == SeasonPassStepState::Unlock && (!_isVip || periodical->IsPassVip());
    if (!unlocked || taken) {
      Shake(GetTransformRef());
      if (unlocked) return;
      if (!_isVip || periodical->IsPassVip()) {
        UIViewController::ShowView("TutorialEventPeriodical");
      } else if (periodical->GetEventData() && !periodical->GetPassShopKey().empty()) {
        UIViewController::ShowView(periodical->GetPurchaseViewDBName());
      }
      return;
    }
    if (periodical->AcceptReward(_step, _isVip) && Refreshed) Refreshed();
  }
  Ref<Transform> GetTransformRef() { return Ref<Transform>(&GetTransform()); }

  Ref<ItemRewardView> _icon;
  Ref<SceneObject> _lock, _taken, _canReceive;
  Ref<Button> _accept;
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
    f("Number", _number).Required();
  }
  void SetData(const std::string& dataKey, int step) {
    const auto periodical = Periodical();
    const int current = periodical ? periodical->GetPassStep(dataKey) : 0;
    if (_current) _current->SetActive(current == step);
    if (_unlocked) _unlocked->SetActive(current >= step);
    if (_locked) _locked->SetActive(current < step);
    const bool beyond =
        !LobbyEventPassStepData::GetAllData(dataKey).empty() && step > LobbyEventPassStepData::GetMaxStep(dataKey);
    _number->SetText(beyond ? "MAX" : Format("{0}", step));
  }

 private:
  Ref<SceneObject> _current, _unlocked, _locked;
  Ref<Text> _number;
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
    if (!_row) return;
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
    f("EventComplete", _eventComplete);
    f("Bar", _bar).Required();
    f("BarText", _barText);
    f("Level", _levelText);
    f("NextLevel", _nextLevelText);
    f("VipOn", _vipOn);
    f("VipOff", _vipOff);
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
    PassRewardClaimable() = _mode != SeasonStepGuideViewType::AfterEvent;
    _guide->SetActive(false);
    if (periodical) {
      _passKey = periodical->GetSeasonPassDataKeyFromUserData();
      SetView();
      _watch.Dispose();
      _watch = Streams::AnyOf(periodical->GetObservablePassReceived(), periodical->GetPassEXP().AsUnit())
                   .Subscribe(this, [this] { Refresh(); });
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
      if (_itemInventory) _itemInventory->SetActive(addable);
      if (_itemNormal) _itemNormal->SetActive(!addable);
      const bool last = periodical->GetPassIndex() == periodical->GetMaximumPassIndex() - 1;
      const bool second = periodical->GetPassIndex() == periodical->GetMaximumPassIndex() - 2;
      const bool completed = periodical->IsPassCompleted();
      const bool grown = periodical->IsEventComplete();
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
    const auto periodical = Periodical();
    if (!periodical || LobbyEventPassStepData::GetAllData(_passKey).empty()) return;
    const int exp = periodical->GetPassEXP().Value();
    const auto& row = LobbyEventPassStepData::GetDataByExp(_passKey, exp);
    const auto* next = LobbyEventPassStepData::GetData(_passKey, row.Step + 1);
    if (_levelText) _levelText->SetText(Format("{0}", row.Step));
    if (_nextLevelText) _nextLevelText->SetText(Format("{0}", next ? next->Step : row.Step));
    std::string text;
    float value = 1;
    if (!next) {
      const auto* previous = LobbyEventPassStepData::GetData(_passKey, row.Step - 1);
      if (previous) text = Format("{0} / {0}", row.NeedXP - previous->NeedXP);
    } else {
      const int width = next->NeedXP - row.NeedXP;
      value = width > 0 ? static_cast<float>(exp - row.NeedXP) / static_cast<float>(width) : 1;
      text = Format("{0} / {1}", exp - row.NeedXP, width);
    }
    _bar->SetValue(std::clamp(value, 0.f, 1.f));
    if (_barText) _barText->SetText(text);
    if (_vipOn) _vipOn->SetActive(periodical->IsPassVip());
    if (_vipOff) _vipOff->SetActive(!periodical->IsPassVip());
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
        const float offset = std::max(0.f, (static_cast<float>(step) - 1) * StepPitch - StepPitch);
        _scroll->SetHorizontalPosition(travel > 0 ? std::min(1.f, offset / travel) : 0);
        return;
      }
    }
    _scroll->SetHorizontalPosition(1);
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
    if (_mode == SeasonStepGuideViewType::AfterPurchase) {
      key = "UISeasonStep_TutorialAfterPurchase";
    } else if (_mode == SeasonStepGuideViewType::AfterEvent) {
      const bool atTop = !LobbyEventPassStepData::GetAllData(_passKey).empty() &&
                         periodical->GetPassStep(_passKey) >= LobbyEventPassStepData::GetMaxStep(_passKey);
      key = !_unreceived.empty() ? "UISeasonStep_TutorialReceiveAll"
            : atTop              ? "UISeasonStep_TutorialPurchaseRecommendation"
                                 : "UISeasonStep_TutorialAfterEvent";
    }
    AppUtils::TermFormat(_guideText, key);
  }

  void OnReceiveAll() {
    if (_claiming.IsRunning()) return;
    _claiming = ReceiveAll();
  }

  Task<> ReceiveAll() {
    const auto periodical = Periodical();
    _guide->SetActive(false);
    if (_mode == SeasonStepGuideViewType::AfterEvent && periodical) {
      // Granted first, in one go; the cells then only show them flying.
      periodical->TryStartPastPassRewards();
      Refresh();
    }
    for (const auto& item : _items) {
      if (item->GetObject().IsActiveInHierarchy()) co_await item->GetEffectAsync(_unreceived);
    }
    _unreceived.clear();
    const bool afterEvent = _mode == SeasonStepGuideViewType::AfterEvent;
    _mode = SeasonStepGuideViewType::None;
    PassRewardClaimable() = true;
    if (!afterEvent || !periodical) co_return;
    periodical->TryResetLocalData(true);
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
  Ref<SceneObject> _guide, _payGroup, _itemInventory, _itemNormal, _eventComplete, _vipOn, _vipOff;
  Ref<Text> _guideText, _toGardenText, _description, _barText, _levelText, _nextLevelText;
  Ref<Button> _receiveAll, _book, _toGarden, _pay;
  Ref<Slider> _bar;
  std::string _passKey;
  SeasonStepGuideViewType _mode = SeasonStepGuideViewType::None;
  std::vector<std::pair<int, bool>> _unreceived;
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
class LoadingSlider_PeriodicalEventPass final : public Component {
 public:
  void Describe(Fields& f) override {
    f("Group", _group).Required();
    f("Bar", _bar).Required();
    f("Gain", _gain).Required();
    f("Rate", _rate).Required();
    f("Level", _level).Required();
    f("Title", _title);
    f("NextReward", _nextReward);
  }
  void SetEffectAsync(std::string lobbyEvent, int from, int to) { _run = Run(std::move(lobbyEvent), from, to); }

 private:
  static std::pair<int, int> Span(const std::string& key, int exp) {
    return LobbyEventPassStepData::GetStepCurrentMax(key, exp);
  }
  Task<> Run(std::string lobbyEvent, int from, int to) {
    const auto periodical = Periodical();
    const std::string key = periodical ? periodical->GetSeasonPassDataKeyFromUserData() : std::string();
    if (key.empty() || LobbyEventPassStepData::GetAllData(key).empty()) co_return ObjectPool::Despawn(GetObject());
    if (_title) AppUtils::TermFormat(_title, "SimpleNameKey_" + lobbyEvent);
    const auto [fromCurrent, fromMax] = Span(key, from);
    const auto [toCurrent, toMax] = Span(key, to);
    const auto fraction = [](int current, int max) {
      return max > 0 ? std::clamp(static_cast<float>(current) / static_cast<float>(max), 0.f, 1.f) : 1.f;
    };
    const auto& fromRow = LobbyEventPassStepData::GetDataByExp(key, from);
    const auto& toRow = LobbyEventPassStepData::GetDataByExp(key, to);
    _gain->SetText(Format("+{0}", to - from));
    _level->SetText(Format("{0}", fromRow.Step));
    _rate->SetText(Format("{0}/{1}", std::min(fromCurrent, fromMax), fromMax));
    ShowNext(key, fromRow.Step);
    _bar->SetValue(fraction(fromCurrent, fromMax));
    _group->SetAlpha(0);
    for (float t = 0; t < 0.25f; t += 1.f / 60) {
      _group->SetAlpha(t / 0.25f);
      co_await Wait::NextFrame();
    }
    _group->SetAlpha(1);
    const bool stepped = toRow.Step > fromRow.Step;
    if (stepped) {
      co_await Fill(_bar->Value(), 1, 0.5f);
      _level->SetText(Format("{0}", toRow.Step));
      ShowNext(key, toRow.Step);
      _bar->SetValue(0);
    }
    co_await Fill(_bar->Value(), fraction(toCurrent, toMax), stepped ? 0.5f : 1.f);
    _rate->SetText(Format("{0}/{1}", std::min(toCurrent, toMax), toMax));
    co_await Wait::Seconds(0.5);
    for (float t = 0; t < 0.25f; t += 1.f / 60) {
      _group->SetAlpha(1 - t / 0.25f);
      co_await Wait::NextFrame();
    }
    ObjectPool::Despawn(GetObject());
  }
  Task<> Fill(float from, float to, float seconds) {
    for (float t = 0; t < seconds; t += 1.f / 60) {
      _bar->SetValue(from + (to - from) * t / seconds);
      co_await Wait::NextFrame();
    }
    _bar->SetValue(to);
  }
  void ShowNext(const std::string& key, int step) {
    if (!_nextReward) return;
    const auto periodical = Periodical();
    const bool vip = periodical && periodical->IsPassVip();
    auto reward = LobbyEventPassStepData::GetReward(key, step + 1, vip);
    if (!reward) reward = LobbyEventPassStepData::GetReward(key, step, vip);
    if (reward) ShowReward(*_nextReward, reward);
  }

  Ref<CanvasGroup> _group;
  Ref<Slider> _bar;
  Ref<Text> _gain, _rate, _level, _title;
  Ref<ItemRewardView> _nextReward;
  Task<> _run;
};
REGISTER_COMPONENT(LoadingSlider_PeriodicalEventPass);

void ShowPeriodicalPassSlider(const Ref<Transform>& parent, std::string_view eventKey, int from, int to) {
  if (!parent) return;
  const char* name =
      eventKey == "Botanical_1" ? "Effect/LoadingSlider_BotanicGarden_1" : "Effect/LoadingSlider_BotanicGarden_0";
  const auto original = Resources::Load(name);
  if (!original) return;
  const auto slider = ObjectPool::Spawn(*original, parent);
  if (const auto view = slider ? slider->GetComponent<LoadingSlider_PeriodicalEventPass>() : nullptr) {
    view->SetEffectAsync(std::string(eventKey), from, to);
  }
}
