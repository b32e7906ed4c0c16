// The season pass's popups: its steps ("SeasonStep"), its quests ("SeasonQuest"), its purchase
// ("SeasonPassPurchase"), and its button in the event column.

#include <algorithm>
#include <any>
#include <functional>
#include <utility>
#include <vector>

#include "base/format.h"
#include "base/frame_time.h"
#include "base/task.h"
#include "boot/profile/user_data.h"
#include "boot/profile/user_profile_save_controller.h"
#include "boot/profile/user_profile_save_server_controller.h"
#include "cooking/map/cheats.h"
#include "economy/game_data.h"
#include "engine/injection/container.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_streams.h"
#include "lobby/board/merge_board_controller.h"
#include "lobby/board/popups/view_list.h"
#include "lobby/data/data_item.h"
#include "lobby/data/rows/decoration_rows.h"
#include "lobby/data/rows/event_rows.h"
#include "lobby/economy/get_effect_controller.h"
#include "lobby/economy/reward_keys.h"
#include "lobby/features/passes/pass_step_state.h"
#include "lobby/features/passes/season_pass_controller.h"
#include "lobby/features/passes/season_pass_local.h"
#include "lobby/features/passes/views/pass_reward_look.h"
#include "lobby/features/passes/views/season_board_entry.h"
#include "lobby/features/passes/views/season_step_level_icon_view.h"
#include "lobby/features/quests/quest_data.h"
#include "lobby/features/quests/views/quest_small_views.h"
#include "lobby/flow/screen_controller.h"
#include "lobby/map/lobby_object_controller.h"
#include "lobby/shop/billing/billing_controller.h"
#include "lobby/shop/data_shop.h"
#include "lobby/shop/shop_controller.h"
#include "lobby/sound/game_sound_controller.h"
#include "lobby/ui/dialogs/dialog_popup.h"
#include "lobby/ui/hud/event_column.h"
#include "lobby/ui/lobby_clicks.h"
#include "lobby/ui/widgets/scroll_to_row.h"
#include "lobby/utils/reactive_assistant.h"
#include "utils/lobby/term_format.h"
#include "utils/lobby/time_util.h"
#include "views/base_popup.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

constexpr const char* StepView = "SeasonStep";
constexpr const char* QuestView = "SeasonQuest";
constexpr const char* PurchaseView = "SeasonPassPurchase";
constexpr const char* PassShopKey = "WinterSeasonPass_0";

using StepRow = GameData::SeasonPassStepData;

UserData* User() { return UserData::Instance().get(); }

/// One picture and its words in a row.
struct Slot {
  Ref<Image> Icon;
  Ref<Text> Label;
  void Set(const std::string& name, int count, const std::string& text) const {
    // The slot's plate goes with its picture.
    if (const auto plate = Icon->GetTransform().Parent()) plate->GetObject().SetActive(!name.empty());
    if (name.empty()) return;
    // Season experience is no reward key of the shop's: it has the lobby's experience star.
    Icon->SetSprite(name == "SeasonXP" ? Sprite::Find("icons/xp") : ShopDataUtils::TryGetSprite(name, count));
    Label->SetText(text);
  }
};

void ShowIf(const Ref<SceneObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void Save() {
  if (const auto& user = UserData::Instance()) UserProfileSaveController::Save(*user, true);
}

/// Goes to the season board.
void EnterBoard() {
  UIViewController::Instance()->HideAll();
  EnterSeasonBoard();
}

}  // namespace

/// One reward of a season step. A tap on one that cannot be taken shakes it, and a locked pass reward offers the pass.
class SeasonStepRewardView final : public Component {
 public:
  void Describe(Fields& f) override {
    f("Icon", _icon).Required();
    f("Frame", _frame);
    f("Count", _count).Required();
    f("Received", _received).Required();
    f("Accept", _accept).Required();
    f("Lock", _lock);
    f("Tap", _tap);
    f("IsVip", _isVip);
    f("Fixed", _fixed);
    f("GoVip", _goVip);
    f("GoFree", _goFree);
  }

  /// Flies the shown reward to the counters, as a reward taken, and then shows it taken.
  void FlyReward() {
    if (!GetObject().IsActiveInHierarchy()) return;
    if (const auto effects = GetEffectController::Instance())
      effects->Get(_icon->GetSprite(), _icon->GetTransform().Position());
    SetData(_step, _changed);
  }
  bool IsVip() const { return _isVip; }

  void SetData(int step, std::function<void()> changed) {
    _step = step;
    _changed = std::move(changed);
    const auto* row = GameData::Find<StepRow>(step);
    UserData* user = User();
    const std::string& name = row ? (_isVip ? row->RewardVip : row->Reward) : std::string();
    GetObject().SetActive(!name.empty() && user);
    if (name.empty() || !user) return;
    // A fixed slot's template draws its reward itself.
    if (!_fixed) {
      const int amount = _isVip ? row->RewardVipCount : row->RewardCount;
      _icon->SetSprite(ShopDataUtils::TryGetSprite(name, amount));
      if (_frame) _frame->SetSize({PassRewardLook::FrameEdge(name), PassRewardLook::FrameEdge(name)});
      _count->SetText(PassRewardLook::CountText(name, amount));
    }
    for (const auto& object : _goVip) ShowIf(object, _isVip);
    for (const auto& object : _goFree) ShowIf(object, !_isVip);
    const SeasonPassLocal& local = *user->SeasonPass;
    const bool received = SeasonPassSteps::IsAlreadyAcceptReward(local, step, _isVip);
    const bool takeable = SeasonPassSteps::GetStepState(*user, step) == SeasonPassStepState::Unlock &&
                          SeasonPassSteps::RewardStep(local) >= step && (!_isVip || local.IsVip.Value());
    _received->SetActive(received);
    _accept->GetObject().SetActive(takeable && !received);
    ShowIf(_lock, _isVip && !local.IsVip.Value());
  }

 private:
  void Inject(Container&) override {
    // Presses close together are one press: a second would ask for the same reward again.
    ReactiveAssistant::OnClickSoundAsObservable(_accept, 0.25f).Subscribe(this, &SeasonStepRewardView::OnAccept);
    if (_tap) _tap->OnClick.Add(this, &SeasonStepRewardView::OnTap);
  }
  void OnAccept() {
    if (UserData* user = User(); user && SeasonPassSteps::AcceptReward(*user, _step, _isVip)) {
      Save();
      if (_changed) _changed();
    }
  }
  void OnTap() {
    if (_accept->GetObject().IsActiveSelf()) return;
    PassRewardLook::Shake(_tap->GetTransform());
    const auto pass = SeasonPassController::Instance();
    if (_isVip && pass && !pass->IsVip()) UIViewController::ShowView(PurchaseView);
  }

  Ref<Image> _icon;
  Ref<Transform> _frame;
  Ref<Text> _count;
  Ref<SceneObject> _received, _lock;
  Ref<Button> _accept, _tap;
  bool _isVip = false, _fixed = false;
  std::vector<Ref<SceneObject>> _goVip, _goFree;
  int _step = 0;
  std::function<void()> _changed;
};
REGISTER_COMPONENT(SeasonStepRewardView);

/// The season's experience toward a step: from the step reached to it, or full with its mark once reached.
class SeasonQuestStepSeasonExpSliderView final : public Component {
 public:
  void Describe(Fields& f) override {
    f("GoalLevels", _textGoalLevels);
    f("Exp", _textExp);
    f("CompleteText", _textComplete);
    f("Complete", _goComplete);
  }
  void Inject(Container&) override {
    Bar().SetInteractable(false);
    Bar().SetValue(0);
  }
  void SetData(int target) {
    const auto* goal = GameData::Find<StepRow>(target);
    UserData* user = User();
    if (!goal || !user) return;
    for (const auto& text : _textGoalLevels) text->SetText(std::to_string(target));
    const int exp = user->SeasonPass->Exp.Value();
    const auto* reached = GameData::Find<StepRow>(SeasonPassSteps::RewardStep(*user->SeasonPass));
    if (!reached || goal->Step <= reached->Step) {
      Complete();
      GetObject().SetActive(false);
      return;
    }
    ShowIf(_goComplete, false);
    if (_textComplete) _textComplete->GetObject().SetActive(false);
    const int gained = exp - reached->NeedXP, span = goal->NeedXP - reached->NeedXP;
    Bar().SetValue(static_cast<float>(gained) / static_cast<float>(span));
    if (_textExp) _textExp->SetText(Format("{0}/{1}", gained, span));
    GetObject().SetActive(true);
  }
  void Complete() {
    Bar().SetValue(1);
    ShowIf(_goComplete, true);
    if (_textComplete) _textComplete->GetObject().SetActive(true);
    if (_textExp) _textExp->SetText(std::string());
  }

 private:
  Slider& Bar() { return *GetComponent<Slider>(); }

  std::vector<Ref<Text>> _textGoalLevels;
  Ref<Text> _textExp, _textComplete;
  Ref<SceneObject> _goComplete;
};
REGISTER_COMPONENT(SeasonQuestStepSeasonExpSliderView);

/// The season level that the next step asks: a check once reached, else the experience still to come.
class SeasonStepMissionViewNeedLevelView final : public Component {
 public:
  void Describe(Fields& f) override {
    f("Level", _textLevel);
    f("Bar", _bar).Required();
    f("Check", _check).Required();
  }
  void SetData(int step) {
    UserData* user = User();
    if (!user) return;
    if (_textLevel) _textLevel->SetText(std::to_string(step));
    const bool reached = SeasonPassSteps::RewardStep(*user->SeasonPass) >= step;
    _check->SetActive(reached);
    _bar->SetData(step);
    _bar->GetObject().SetActive(!reached);
  }

 private:
  Ref<Text> _textLevel;
  Ref<SeasonQuestStepSeasonExpSliderView> _bar;
  Ref<SceneObject> _check;
};
REGISTER_COMPONENT(SeasonStepMissionViewNeedLevelView);

/// One item that the next step asks of the season board: its picture and level, how many the board holds, a check
/// once it holds enough.
class SeasonStepMissionViewNeedItemView final : public Component {
 public:
  void Describe(Fields& f) override {
    f("Icon", _icon).Required();
    f("Count", _textCount).Required();
    f("Info", _objInfo);
    f("Complete", _goComplete).Required();
    f("ItemLevel", _itemLevel);
  }
  void SetData(const SeasonQuestProgress::Need& need) {
    const auto* data = DataItem::GetDataByName(need.Name);
    _icon->SetSprite(ShopDataUtils::TryGetSprite(need.Name, need.Goal));
    if (_itemLevel) {
      _itemLevel->GetObject().SetActive(data != nullptr);
      if (data) _itemLevel->SetText(ToText(DataItem::GetLevel(DataItem::GetItemType(need.Name))));
    }
    const bool complete = need.Cur >= need.Goal;
    ShowIf(_objInfo, !complete);
    _textCount->GetObject().SetActive(!complete);
    _goComplete->SetActive(complete);
    _textCount->SetText(Format("{0}/{1}", need.Cur, need.Goal));
  }

 private:
  Ref<Image> _icon;
  Ref<Text> _textCount, _itemLevel;
  Ref<SceneObject> _objInfo, _goComplete;
};
REGISTER_COMPONENT(SeasonStepMissionViewNeedItemView);

/// What the next step asks, under its row: the season level and the board's items, and a press that unlocks it, or
/// one that goes to the board to gather them.
class SeasonStepMissionView final : public Component {
 public:
  void Describe(Fields& f) override {
    f("Group", _canvasGroup).Required();
    f("Unlock", _buttonUnlock).Required();
    f("Play", _buttonPlay).Required();
    f("Lock", _buttonLock).Required();
    f("NeedLevel", _needLevel).Required();
    f("NeedItems", _needItems).Required();
  }

  /// `unlocked` hears the step that was unlocked.
  void SetData(int step, std::function<void(int)> unlocked) {
    _step = step;
    _unlocked = std::move(unlocked);
    Tween::KillOn(_canvasGroup);
    UserData* user = User();
    const auto state = user ? SeasonPassSteps::GetStepState(*user, step) : SeasonPassStepState::Lock;
    const bool next = state == SeasonPassStepState::CurrentPossibleUnlock || state == SeasonPassStepState::CurrentLock;
    GetObject().SetActive(next);
    if (!next) return;
    _canvasGroup->SetAlpha(0);
    Tween::Fade(_canvasGroup, 1, 0.3f);
    const auto pass = SeasonPassController::Instance();
    const bool board = pass && pass->IsShowLobbyIcon();
    _buttonPlay->GetObject().SetActive(state == SeasonPassStepState::CurrentLock && board);
    _buttonUnlock->GetObject().SetActive(state == SeasonPassStepState::CurrentPossibleUnlock);
    _buttonLock->GetObject().SetActive(state == SeasonPassStepState::CurrentLock && !board);
    _needLevel->SetData(step);
    const auto needs = SeasonPassSteps::GetNeedItemInfos(*user, step);
    // As many slots as both have: a step asking more than the template holds shows its first needs.
    for (size_t i = 0; i < _needItems.size(); ++i) {
      if (!_needItems[i]) continue;
      _needItems[i]->GetObject().SetActive(i < needs.size());
      if (i < needs.size()) _needItems[i]->SetData(needs[i]);
    }
  }

 private:
  void Inject(Container&) override {
    // Presses close together are one press.
    ReactiveAssistant::OnClickSoundAsObservable(_buttonUnlock, 0.25f).Subscribe(this, &SeasonStepMissionView::OnUnlock);
    ReactiveAssistant::OnClickSoundAsObservable(_buttonPlay, 0.25f).Subscribe(this, &SeasonStepMissionView::OnPlay);
  }
  void OnUnlock() {
    UserData* user = User();
    if (!user || !SeasonPassSteps::TryUnlockStep(*user, _step)) return;
    Save();
    if (_unlocked) _unlocked(_step);
  }
  void OnPlay() {
    const auto pass = SeasonPassController::Instance();
    if (pass && !pass->IsShowLobbyIcon()) return;
    UIViewController::HideView(StepView);
    EnterBoard();
  }

  Ref<CanvasGroup> _canvasGroup;
  Ref<Button> _buttonUnlock, _buttonPlay, _buttonLock;
  Ref<SeasonStepMissionViewNeedLevelView> _needLevel;
  std::vector<Ref<SeasonStepMissionViewNeedItemView>> _needItems;
  int _step = 0;
  std::function<void(int)> _unlocked;
};
REGISTER_COMPONENT(SeasonStepMissionView);

/// A step row's ground: one look while its step is unlocked, another while it is not.
class SeasonStepBGView final : public Component {
 public:
  void Describe(Fields& f) override {
    f("BGUnlocked", _goBGUnlocked);
    f("BGLocked", _goBGLocked);
  }
  void SetData(int step) {
    UserData* user = User();
    const bool unlocked = user && SeasonPassSteps::IsUnlocked(*user->SeasonPass, step);
    ShowIf(_goBGUnlocked, unlocked);
    ShowIf(_goBGLocked, !unlocked);
  }

 private:
  Ref<SceneObject> _goBGUnlocked, _goBGLocked;
};
REGISTER_COMPONENT(SeasonStepBGView);

/// One step of the season pass: its number, its two rewards, and for the next step what unlocks it.
class SeasonStepItemView final : public Component {
 public:
  void Describe(Fields& f) override {
    f("LevelIcon", _stepLevelIcon).Required();
    f("BG", _stepBG);
    f("Free", _free).Required();
    f("Vip", _vip).Required();
    f("Mission", _mission).Required();
  }

  void SetData(int step, const std::function<void()>& changed, const std::function<void(int)>& unlockedStep) {
    _shownStep = step;
    UserData* user = User();
    if (!user) return;
    _stepLevelIcon->SetData(step);
    if (_stepBG) _stepBG->SetData(step);
    _mission->SetData(step, unlockedStep);
    _free->SetData(step, changed);
    _vip->SetData(step, changed);
  }
  SeasonStepRewardView& Reward(bool isVip) const { return isVip ? *_vip : *_free; }
  int GetStep() const { return _shownStep; }

 private:
  int _shownStep = 0;
  Ref<SeasonStepLevelIconView> _stepLevelIcon;
  Ref<SeasonStepBGView> _stepBG;
  Ref<SeasonStepRewardView> _free, _vip;
  Ref<SeasonStepMissionView> _mission;
};
REGISTER_COMPONENT(SeasonStepItemView);

/// The steps of the season: experience, time left, and the way to the season board, its quests and its pass.
class SeasonStepPopup final : public BasePopup {
 public:
  void Describe(Fields& f) override {
    BasePopup::Describe(f);
    f("Row", _row).Required();
    f("Timer", _timer);
    f("Exp", _exp).Required();
    f("Bar", _bar).Required();
    f("StepText", _stepText).Required();
    f("GuidePanel", _guidePanel);
    f("Guide", _guide);
    f("Scroll", _scroll);
    f("Bottom", _buttonBottom);
  }
  void DescribeOperations(Operations& op) override {
    BasePopup::DescribeOperations(op);
    op("Play", &SeasonStepPopup::Play);
    op("Quests", &SeasonStepPopup::Quests);
    op("ReceiveAll", &SeasonStepPopup::ReceiveAll);
    op("Help", &SeasonStepPopup::Help);
  }
  void Inject(Container& container) override {
    BasePopup::Inject(container);
    // Presses close together are one press.
    if (_buttonBottom) {
      ReactiveAssistant::OnClickSoundAsObservable(_buttonBottom, 0.25f).Subscribe(this, &SeasonStepPopup::MoveToBottom);
    }
  }
  /// Opened by name alone, or with a guide: after the season's event, or after the pass was bought there.
  void Show(bool instant, const ViewArguments& arguments) override {
    _situation = SeasonStepGuideViewType::None;
    if (!arguments.empty()) {
      if (const auto* guide = std::any_cast<int>(&arguments[0]))
        _situation = static_cast<SeasonStepGuideViewType>(*guide);
    }
    ShowIf(_guidePanel, false);
    BasePopup::Show(instant, arguments);
    Refresh();
    // It opens on the unlocked step, or with a guide a step before the highest reward still waiting.
    if (UserData* user = User()) {
      const SeasonPassLocal& local = *user->SeasonPass;
      const auto waiting = SeasonPassSteps::HaveUnreceivedRewards(local, false);
      const bool guided = _situation != SeasonStepGuideViewType::None;
      _moving = MoveToStep(guided && waiting ? std::max(0, *waiting - 1) : local.UnlockStep.Value(), 0);
    }
  }
  /// After the event it stays until its rewards have flown.
  bool CanHide() const override { return _situation != SeasonStepGuideViewType::AfterEvent; }

  /// Set when the after-event guide opened the purchase; the purchase reopens the steps with its own guide then.
  static bool& PurchaseAfterEvent() {
    static bool flag = false;
    return flag;
  }

 private:
  // Quests completed above it, or the board, move its steps while it stays open beneath.
  void OnStartShow() override {
    BasePopup::OnStartShow();
    Refresh();
    if (UserData* user = User()) {
      const SeasonPassLocal& local = *user->SeasonPass;
      _watch.Dispose();
      _watch = Streams::AnyOf(local.Exp.AsUnit(), local.UnlockStep.AsUnit(), local.QuestCompleted.ObserveAnyChange())
                   .BatchFrame()
                   .Subscribe(this, [this] { Refresh(); });
    }
  }
  void OnStartHide() override {
    BasePopup::OnStartHide();
    _watch.Dispose();
    if (!_receivedLobbyObject.empty()) _presentation = PresentLobbyObject();
  }

  /// A decoration among the rewards goes to its spot once this and every view above the lobby have closed; not while
  /// the pass is on offer, so that it is tried again at the next close.
  Task<> PresentLobbyObject() {
    co_await Wait::NextFrame();
    if (_receivedLobbyObject.empty() || UIViewController::CheckView(PurchaseView)) co_return;
    const auto views = UIViewController::Instance();
    if (views && !views->IsEmpty()) co_await views->WaitUntilHideAll(1);
    if (_receivedLobbyObject.empty()) co_return;
    const std::string key = std::exchange(_receivedLobbyObject, std::string());
    if (views) views->HideAll();
    const auto place = [key] {
      const auto* row = GameData::Find<GameData::LobbyObjectData>(key);
      if (const auto objects = LobbyObjectController::Instance(); row && objects)
        objects->TrySetLobbyObject(row, {}, {}).Forget();
    };
    if (const auto screens = ScreenController::Instance()) screens->Transition(ScreenState::Lobby, {screens, place});
  }

  // Noted before anything is granted, so that the receive-all flies exactly what the guide speaks of.
  void OnFinishedShow() override {
    BasePopup::OnFinishedShow();
    UserData* user = User();
    if (_situation == SeasonStepGuideViewType::None || !user) return;
    std::string lobbyObject;
    if (auto waiting = SeasonPassSteps::GetAllUnreceivedRewards(*user->SeasonPass, lobbyObject); !waiting.empty())
      _unreceived = std::move(waiting);
    if (!lobbyObject.empty()) _receivedLobbyObject = lobbyObject;
    SeasonPassSteps::TryStartPastRewards(*user);
    Save();
    Refresh();
    SetGuide(_situation);
  }

  void SetGuide(SeasonStepGuideViewType type) {
    _guideType = type;
    if (!_guidePanel || !_guide) return;
    const SeasonPassLocal& local = *User()->SeasonPass;
    const char* term = "UISeasonStep_TutorialAfterEvent";
    if (type == SeasonStepGuideViewType::AlreadyPurchased) term = "UISeasonStep_TutorialAlreadyPurchased";
    if (type == SeasonStepGuideViewType::AfterPurchase) term = "UISeasonStep_TutorialAfterPurchase";
    if (type == SeasonStepGuideViewType::AfterEvent && !_unreceived.empty()) term = "UISeasonStep_TutorialReceiveAll";
    if (type == SeasonStepGuideViewType::AfterEvent && _unreceived.empty() &&
        local.UnlockStep.Value() >= SeasonPassSteps::MaxStep()) {
      term = "UISeasonStep_TutorialPurchaseRecommendation";
    }
    _guidePanel->SetActive(true);
    // Typed out at thirty letters a second, as the lobby's dialogues are.
    const std::string words = AppUtils::TermFormat(term);
    Tween::KillOn(_guide, true);
    Tween::Type(_guide, words, static_cast<float>(words.size()) / 30.f);
  }

  void ReceiveAll() {
    if (_busy) return;
    UserData* user = User();
    if (!user) return;
    const SeasonPassLocal& local = *user->SeasonPass;
    ShowIf(_guidePanel, false);
    if (_guideType == SeasonStepGuideViewType::AfterEvent && local.IsVip.Value())
      return SetGuide(SeasonStepGuideViewType::AlreadyPurchased);
    if (_guideType == SeasonStepGuideViewType::AfterPurchase) {
      if (const auto effects = GetEffectController::Instance())
        effects->SpawnDespawnEffect("FX_Paperconfetti", GetEffectController::Anchor(HudAnchor::Parent));
    }
    _busy = true;
    const bool offerPass = _guideType == SeasonStepGuideViewType::AfterEvent && local.UnlockStep.Value() > 0;
    _receiving = ReceiveAllAsync(offerPass);
  }

  Task<> ReceiveAllAsync(bool offerPass) {
    // A season that no lobby event ends has granted nothing yet: the press takes what waits, so that nothing flies
    // that was not given.
    if (UserData* user = User()) SeasonPassSteps::AcceptAllRewards(*user);
    Refresh();
    // Row after row: the free reward, then a tenth later the golden one; a golden one alone holds the row a little
    // longer. A tenth separates the rows.
    const auto listed = [this](int step, bool isVip) {
      return std::ranges::count(_unreceived, std::pair(step, isVip)) > 0;
    };
    for (const auto& view : _rows.Shown()) {
      if (!view || !view->GetObject().IsActiveInHierarchy()) continue;
      const int step = view->GetStep();
      const bool free = listed(step, false), paid = listed(step, true);
      if (!free && !paid) continue;
      if (free) {
        view->Reward(false).FlyReward();
        co_await Wait::Seconds(0.1);
        if (paid) view->Reward(true).FlyReward();
      } else {
        view->Reward(true).FlyReward();
        co_await Wait::Seconds(0.125);
      }
      co_await Wait::Seconds(0.1);
    }
    _unreceived.clear();
    Save();
    if (_situation == SeasonStepGuideViewType::AfterEvent) _situation = SeasonStepGuideViewType::None;
    _busy = false;
    Refresh();
    if (offerPass) {
      PurchaseAfterEvent() = true;
      UIViewController::ShowView(PurchaseView);
    }
  }

  void OnUpdate() override {
    if (!IsShown() || (_untilTick -= FrameTime::Delta()) > 0) return;
    _untilTick = 1;
    if (const auto pass = SeasonPassController::Instance(); pass && _timer) {
      const TimeSpan left = pass->GetRemainTime();
      _timer->SetText(left > TimeSpan() ? TimeUtil::ToDayTimeString(left) : AppUtils::TermFormat("SeasonStep_Over"));
    }
  }

  void Refresh() {
    UserData* user = User();
    if (!user) return;
    const SeasonPassLocal& local = *user->SeasonPass;
    std::vector<const StepRow*> steps;
    for (const StepRow& row : GameData::All<StepRow>()) steps.push_back(&row);
    _rows.Original = _row;
    const auto shown = _rows.Show(steps.size());
    for (size_t i = 0; i < shown.size(); ++i) {
      shown[i]->GetObject().SetName(Format("Step{0}", steps[i]->Step));
      shown[i]->SetData(steps[i]->Step, [this] { Refresh(); }, [this](int step) { OnStepUnlocked(step); });
    }
    const int reached = SeasonPassSteps::RewardStep(local);
    const auto* current = GameData::Find<StepRow>(reached);
    const auto* next = GameData::Find<StepRow>(reached + 1);
    const int exp = local.Exp.Value();
    if (current && next) {
      _exp->SetText(Format("{0}/{1}", exp - current->NeedXP, next->NeedXP - current->NeedXP));
      _bar->SetValue(static_cast<float>(exp - current->NeedXP) / static_cast<float>(next->NeedXP - current->NeedXP));
    } else {
      _exp->SetText(std::string());
      _bar->SetValue(1);
    }
    // The bar runs toward the next step, so its badge names that one, as the board's and the quest list's do.
    _stepText->SetText(next ? std::to_string(reached + 1) : std::string("MAX"));
    _untilTick = 0;
  }

  void Play() {
    LobbyClicks::PlaySound();
    EnterBoard();
  }

  /// Redrawn where it stands, then on to the step just unlocked, whose rewards can now be taken, with what the next
  /// one asks under it; once all are unlocked, to the step before the last, so that the list ends on the last.
  void OnStepUnlocked(int step) {
    const float at = _scroll ? _scroll->VerticalPosition() : 1;
    Refresh();
    if (_scroll) _scroll->SetVerticalPosition(at);
    const int maxStep = SeasonPassSteps::MaxStep();
    _moving = MoveToStep(step >= maxStep ? std::max(0, maxStep - 1) : step, 1);
  }

  /// Puts the step's row at the top of the list, gliding there over `seconds`.
  Task<> MoveToStep(int step, float seconds) {
    co_await Wait::NextFrame();
    if (!_scroll) co_return;
    const auto shown = _rows.Shown();
    const auto row = std::ranges::find_if(
        shown, [&](const auto& view) { return view->GetObject().Name() == Format("Step{0}", step); });
    if (row == shown.end()) co_return;
    Glide(ScrollPositionOfRowTop(*_scroll, (*row)->GetTransform()), seconds);
  }
  void MoveToBottom() { Glide(0, 1); }
  void Glide(float to, float seconds) {
    Tween::KillOn(_scroll);
    if (seconds <= 0) return _scroll->SetVerticalPosition(to);
    Tween::To(_scroll, {_scroll.Get(), &ScrollView::VerticalPosition},
              {_scroll.Get(), [scroll = _scroll](float position) { scroll->SetVerticalPosition(position); }}, to,
              seconds)
        .SetEase(Ease::InOutQuart);
  }

  void Quests() {
    LobbyClicks::PlaySound();
    UIViewController::ShowView(QuestView);
  }

  void Help() {
    LobbyClicks::PlaySound();
    UIViewController::ShowView("TutorialSeasonPass");
  }

  Ref<SeasonStepItemView> _row;
  Ref<Text> _timer, _exp, _stepText, _guide;
  Ref<Slider> _bar;
  Ref<SceneObject> _guidePanel;
  Ref<ScrollView> _scroll;
  Ref<Button> _buttonBottom;
  ViewList<SeasonStepItemView> _rows;
  Task<> _moving;
  float _untilTick = 0;
  Disposable _watch;
  SeasonStepGuideViewType _situation = SeasonStepGuideViewType::None, _guideType = SeasonStepGuideViewType::None;
  std::vector<std::pair<int, bool>> _unreceived;
  std::string _receivedLobbyObject;
  bool _busy = false;
  Task<> _receiving, _presentation;
};
REGISTER_COMPONENT(SeasonStepPopup);

/// One season quest: what it asks of the season board, what it pays, and its completion once the board holds it.
class SeasonQuestItemView final : public Component {
 public:
  void Describe(Fields& f) override {
    f("Need1", _needs[0]).Required();
    f("Need2", _needs[1]).Required();
    f("Reward1Icon", _rewards[0].Icon).Required();
    f("Reward1Text", _rewards[0].Label).Required();
    f("Reward2Icon", _rewards[1].Icon).Required();
    f("Reward2Text", _rewards[1].Label).Required();
    f("Complete", _complete).Required();
    f("NotYet", _notYet);
    f("Words", _words);
  }
  void SetData(const SeasonQuestProgress& progress, std::function<void()> changed) {
    _id = progress.Id;
    _changed = std::move(changed);
    // The pictures alone do not say what the quest wants: its line names it.
    std::string names;
    for (size_t i = 0; i < progress.Items.size() && i < std::size(_needs); ++i) {
      const auto resolved = QuestData::Resolve(progress.Items[i].Name);
      if (resolved.item == ItemType::None) continue;
      names += (names.empty() ? "" : AppUtils::TermFormat("SeasonQuest_And")) + DataItem::GetNameLoc(resolved.item);
    }
    if (_words) _words->SetText(names.empty() ? "" : AppUtils::TermFormat("SeasonQuest_Bring", names));
    // The lines are the lobby quests' own; a season quest belongs to no local event, so none takes a tint.
    for (size_t i = 0; i < std::size(_needs); ++i) {
      _needs[i]->GetObject().SetActive(i < progress.Items.size());
      if (i >= progress.Items.size()) continue;
      const auto& need = progress.Items[i];
      const auto resolved = QuestData::Resolve(need.Name);
      _needs[i]->SetData({.Currencies = resolved.currency,
                          .Type = resolved.item,
                          .Cur = std::min(need.Cur, need.Goal),
                          .Goal = need.Goal},
                         nullptr);
    }
    const auto* row = GameData::Find<GameData::SeasonPassQuestData>(progress.Id);
    for (size_t i = 0; i < std::size(_rewards); ++i) {
      const bool has = row && i < row->Reward.size() && i < row->RewardCount.size();
      _rewards[i].Set(has ? row->Reward[i] : std::string(), has ? row->RewardCount[i] : 0,
                      has ? Format("x{0}", row->RewardCount[i]) : "");
    }
    _complete->GetObject().SetActive(progress.IsComplete());
    ShowIf(_notYet, !progress.IsComplete());
  }

 private:
  void OnEnable() override {
    _complete->OnClick.Clear();
    _complete->OnClick.Add(this, &SeasonQuestItemView::OnComplete);
  }
  void OnComplete() {
    LobbyClicks::PlaySound();
    UserData* user = User();
    if (!user || !SeasonPassQuests::IsQuestComplete(*user, _id) || !SeasonPassQuests::CompleteQuest(*user, _id)) return;
    Save();
    // What the quest paid flies from its pictures to the counters.
    if (const auto effects = GetEffectController::Instance()) {
      for (const Slot& reward : _rewards) {
        if (reward.Icon->GetObject().IsActiveInHierarchy())
          effects->Get(reward.Icon->GetSprite(), reward.Icon->GetTransform().Position());
      }
    }
    if (_changed) _changed();
  }

  Ref<QuestScrollerRowCellItemItemInfoView> _needs[2];
  Slot _rewards[2];
  Ref<Button> _complete;
  Ref<SceneObject> _notYet;
  Ref<Text> _words;
  int _id = 0;
  std::function<void()> _changed;
};
REGISTER_COMPONENT(SeasonQuestItemView);

/// The next step at the head of the quests: what it asks of the board and of the season's experience. Once it has all,
/// a press goes to the steps, where it is unlocked.
class SeasonQuestStepScrollerCellItemView final : public Component {
 public:
  void Describe(Fields& f) override {
    f("Step", _textStep).Required();
    f("NeedItem1", _items[0]).Required();
    f("NeedItem2", _items[1]);
    f("Button", _buttonComplete).Required();
    f("Complete", _goComplete).Required();
    f("InComplete", _goInComplete).Required();
    f("Level", _sliderLevel).Required();
    f("XpBadge", _xpBadge);
    f("Words", _words);
  }
  void Inject(Container&) override {
    Streams::Clicks(*_buttonComplete)
        .ThrottleFirst(0.25)
        .Subscribe(this, &SeasonQuestStepScrollerCellItemView::OnClick);
  }
  void SetData(const UserData& user, int step) {
    _step = step;
    _textStep->SetText(std::to_string(step));
    const auto needs = SeasonPassSteps::GetNeedItemInfos(user, step);
    // Unnamed, the row read as a quest already handed in: it says it is the pass's step and wants items of its own.
    std::string names;
    for (const auto& need : needs) {
      const auto resolved = QuestData::Resolve(need.Name);
      if (resolved.item == ItemType::None) continue;
      names += (names.empty() ? "" : AppUtils::TermFormat("SeasonQuest_And")) + DataItem::GetNameLoc(resolved.item);
    }
    if (_words) {
      _words->SetText(names.empty() ? AppUtils::TermFormat("SeasonQuest_Step", step)
                                    : AppUtils::TermFormat("SeasonQuest_StepBring", step, names));
    }
    for (size_t i = 0; i < std::size(_items); ++i) {
      if (!_items[i]) continue;
      _items[i]->GetObject().SetActive(i < needs.size());
      if (i < needs.size()) _items[i]->SetData(needs[i]);
    }
    _complete = SeasonPassSteps::RewardStep(*user.SeasonPass) >= step &&
                std::ranges::all_of(needs, [](const auto& need) { return need.Cur >= need.Goal; });
    _goComplete->SetActive(_complete);
    _goInComplete->SetActive(!_complete);
    _sliderLevel->SetData(step);
    // The bar hides once the step's experience is reached; its badge alone would read as a bar gone missing.
    ShowIf(_xpBadge, _sliderLevel->GetObject().IsActiveSelf());
  }

 private:
  void OnClick() {
    LobbyClicks::PlaySound();
    if (!_complete) return;
    UIViewController::Instance()->HideAll();
    UIViewController::ShowView(StepView);
  }

  Ref<Text> _textStep;
  Ref<SeasonStepMissionViewNeedItemView> _items[2];
  Ref<Button> _buttonComplete;
  Ref<SceneObject> _goComplete, _goInComplete;
  Ref<SeasonQuestStepSeasonExpSliderView> _sliderLevel;
  Ref<SceneObject> _xpBadge;
  Ref<Text> _words;
  int _step = 0;
  bool _complete = false;
};
REGISTER_COMPONENT(SeasonQuestStepScrollerCellItemView);

/// The season board's next step, then its open quests, those that can be completed first; and the way to the steps,
/// marked while a reward of them waits.
class SeasonQuestPopup final : public BasePopup {
 public:
  void Describe(Fields& f) override {
    BasePopup::Describe(f);
    f("Row", _row).Required();
    f("Step", _stepRow).Required();
    f("StepButton", _buttonSeasonStep).Required();
    f("RewardAvailable", _goRewardAvailable).Required();
    f("RewardUnavailable", _goRewardUnavailable);
    f("Scroll", _scroll);
  }
  void DescribeOperations(Operations& op) override {
    BasePopup::DescribeOperations(op);
    op("Play", &SeasonQuestPopup::Play);
  }
  void Inject(Container& container) override {
    BasePopup::Inject(container);
    Streams::Clicks(*_buttonSeasonStep).ThrottleFirst(0.25).Subscribe(this, [this] {
      LobbyClicks::PlaySound();
      Hide();
      UIViewController::ShowView(StepView);
    });
    const auto& user = UserData::Instance();
    if (!user) return;
    const std::shared_ptr<SeasonPassLocal> local = user->SeasonPass;
    Streams::AnyOf(local->UnlockStep.AsUnit(), local->IsVip.AsUnit(), local->GetRewardStep.ObserveAnyChange(),
                   local->GetRewardStepVip.ObserveAnyChange())
        .StartWith()
        .Subscribe(this, [this, local] {
          const bool available = SeasonPassSteps::RewardAvailable(*local);
          _goRewardAvailable->SetActive(available);
          ShowIf(_goRewardUnavailable, !available);
        });
  }

 private:
  void OnStartShow() override {
    BasePopup::OnStartShow();
    Refresh();
  }
  void Refresh() {
    UserData* user = User();
    if (!user) return;
    const int next = user->SeasonPass->UnlockStep.Value() + 1;
    const bool stepLeft = user->SeasonPass->UnlockStep.Value() < SeasonPassSteps::MaxStep();
    _stepRow->GetObject().SetActive(stepLeft);
    if (stepLeft) _stepRow->SetData(*user, next);
    const auto progresses = SeasonPassQuests::GetSortProgresses(*user);
    _rows.Original = _row;
    const auto shown = _rows.Show(progresses.size());
    for (size_t i = 0; i < shown.size(); ++i) {
      shown[i]->GetObject().SetName(Format("Quest{0}", progresses[i].Id));
      shown[i]->SetData(progresses[i], [this] { Refresh(); });
    }
    // A change in what can be completed brings the list back to its top, where those quests are.
    const int completable = static_cast<int>(std::ranges::count_if(progresses, &SeasonQuestProgress::IsComplete));
    if (_scroll && completable != std::exchange(_completable, completable)) _scroll->SetVerticalPosition(1);
  }
  void Play() {
    LobbyClicks::PlaySound();
    EnterBoard();
  }

  Ref<SeasonQuestItemView> _row;
  Ref<SeasonQuestStepScrollerCellItemView> _stepRow;
  Ref<Button> _buttonSeasonStep;
  Ref<SceneObject> _goRewardAvailable, _goRewardUnavailable;
  Ref<ScrollView> _scroll;
  ViewList<SeasonQuestItemView> _rows;
  int _completable = -1;
};
REGISTER_COMPONENT(SeasonQuestPopup);

/// Sells the season's pass through the store; it opens the VIP rewards of the steps reached. After the season it is
/// still sold, once the player has confirmed.
class SeasonPassPurchasePopup final : public BasePopup {
 public:
  void Describe(Fields& f) override {
    BasePopup::Describe(f);
    f("Price", _price).Required();
    f("BuyButton", _buyButton).Required();
    f("Default", _goDefault).Required();
    f("AfterEvent", _goAfterEvent).Required();
  }
  void DescribeOperations(Operations& op) override {
    BasePopup::DescribeOperations(op);
    op("Buy", &SeasonPassPurchasePopup::OnPurchaseButtonClicked);
    op("TestShowEffect", &SeasonPassPurchasePopup::TestShowEffect);
  }
  /// Opened with a shop key, it sells that product; the season's pass otherwise.
  void Show(bool instant, const ViewArguments& arguments) override {
    const auto* key = arguments.empty() ? nullptr : std::any_cast<std::string>(&arguments[0]);
    _product = DataShop::GetData(key ? *key : std::string(PassShopKey));
    BasePopup::Show(instant, arguments);
    const bool afterEvent = SeasonStepPopup::PurchaseAfterEvent();
    _goDefault->SetActive(!afterEvent);
    _goAfterEvent->SetActive(afterEvent);
    const auto& data = _product;
    const auto billing = BillingController::Instance();
    const std::string price = data && billing ? billing->LocalizedPriceStr(data->InAppKey) : std::string();
    _price->SetText(price.empty() ? AppUtils::TermFormat("Shop_Unavailable") : price);
    // A tap meant for the view below must not buy.
    _buyButton->SetInteractable(false);
    _enable = EnableAfter(0.5);
  }

 private:
  void OnStartHide() override {
    BasePopup::OnStartHide();
    SeasonStepPopup::PurchaseAfterEvent() = false;
  }
  Task<> EnableAfter(double seconds) {
    co_await Wait::Seconds(seconds);
    _buyButton->SetInteractable(BillingController::StoreSells());
  }

  void OnPurchaseButtonClicked() {
    if (_purchase.IsRunning()) return;
    const auto pass = SeasonPassController::Instance();
    if (pass && pass->IsEnableSeasonPass().Value()) {
      _purchase = Purchase();
      return;
    }
    // The season is over, but its rewards still wait for the pass: it is sold once the player says so.
    const auto request = UIViewController::GetView<RequestPopup>(ViewDB::Request, false);
    if (!request) return;
    request->DialogForgetNo("UISeasonPassPurchase_EventEnd", "NameKey_GoldenTicket", "SeasonPassPopup_btn_activate",
                            "Text_Cancel",
                            {this,
                             [this] {
                               if (!_purchase.IsRunning()) _purchase = Purchase();
                             }},
                            {});
  }

  Task<> Purchase() {
    if (const auto sound = GameSoundController::Instance()) sound->PlaySfx(SFX::xu_changjiande_dianji);
    const auto shop = ShopController::Instance();
    // The product shown, or the season's pass when the popup shows none.
    const auto data = _product ? _product : DataShop::GetData(PassShopKey);
    if (!shop || !data) co_return;
    if (!co_await shop->TryPurchase(*data, GetObject().Name())) co_return;
    // A product may also pay the running seasonal event's points, which fly from the button.
    if (const auto events = LobbyEventController::Instance()) {
      events->ShowEventPointAddFX(data->LobbyEventPoint, data->InAppKey, _buyButton->GetTransform().Position(),
                                  AnalyticsController::EventPointEarnedCategory::Shop);
    }
    _buyButton->SetInteractable(false);
    // A bought pass must survive a lost device: the cloud copy follows at once.
    Save();
    if (const auto cloud = UserProfileSaveServerController::Instance()) cloud->RequestAsync();
    SeasonPassAfterPurchase();
  }

  void TestShowEffect() {
    if (Cheats::IsEnabled()) SeasonPassAfterPurchase();
  }

  Ref<Text> _price;
  Ref<Button> _buyButton;
  Ref<SceneObject> _goDefault, _goAfterEvent;
  std::optional<BaseShopData> _product;
  Task<> _enable, _purchase;
};
REGISTER_COMPONENT(SeasonPassPurchasePopup);

/// Opens the season pass's purchase.
class SeasonPassPurchaseButton final : public Component {
 public:
  void Inject(Container&) override {
    if (const auto button = GetComponent<Button>()) {
      Streams::Clicks(*button).Subscribe(this, [] {
        LobbyClicks::PlaySound();
        UIViewController::ShowView(PurchaseView);
      });
    }
  }
};
REGISTER_COMPONENT(SeasonPassPurchaseButton);

void SeasonPassAfterPurchase() {
  const bool afterEvent = SeasonStepPopup::PurchaseAfterEvent();
  UIViewController::Instance()->HideAll();
  if (afterEvent) {
    UIViewController::ShowView(StepView, static_cast<int>(SeasonStepGuideViewType::AfterPurchase));
  } else {
    UIViewController::ShowView(StepView);
  }
  if (const auto effects = GetEffectController::Instance())
    effects->SpawnDespawnEffect("FX_Paperconfetti", GetEffectController::Anchor(HudAnchor::Parent));
}

namespace {

bool IsSeasonLive() {
  const auto pass = SeasonPassController::Instance();
  return pass && pass->IsShowLobbyIcon();
}

std::optional<DateTime> SeasonEndsAt() {
  const auto pass = SeasonPassController::Instance();
  if (!pass || !pass->IsEnableSeasonPass().Value()) return std::nullopt;
  return SeasonPassController::GetEndTime();
}

int SeasonBadge() {
  UserData* user = User();
  if (!user) return 0;
  const auto progresses = SeasonPassQuests::GetSortProgresses(*user);
  return static_cast<int>(std::ranges::count_if(progresses, &SeasonQuestProgress::IsComplete));
}

void OpenSeason() {
  LobbyClicks::PlaySound();
  UIViewController::ShowView(StepView);
}

const EventColumnEntry SeasonEntry{
    "SeasonPass", {.IsLive = &IsSeasonLive, .EndsAt = &SeasonEndsAt, .Badge = &SeasonBadge, .Open = &OpenSeason}};

}  // namespace
