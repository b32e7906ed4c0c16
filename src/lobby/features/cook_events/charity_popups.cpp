// The charity drive's lobby popups, "Charity", "CharityStart", "CharityEnd" and "CharityTips", the prize bubbles of
// its steps, and its button in the event column.

#include "base/task.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/live_ops/controller_charity_event.h"
#include "cooking/ui/rewards/reward_components.h"
#include "engine/injection/container.h"
#include "engine/render/text.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/jitter.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "events/charity_events.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"
#include "lobby/features/cook_events/event_timer_label.h"
#include "lobby/ui/hud/event_column.h"
#include "lobby/ui/lobby_clicks.h"
#include "lobby/ui/regional/regional_entry.h"
#include "utils/lobby/term_format.h"
#include "views/base_popup.h"
#include "views/prop_item.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

// Every access to the drive's controller here goes through this lookup. It can return null, so
// callers test the result, and nobody stores the pointer beyond one function or one round of a
// loop.
Controller_Charity_Event* Drive() { return Controller_Charity_Event::Instance().Get(); }

/// The shared total seems to tick up by itself, as if others gave too.
constexpr float CounterUpdateMin = 0.4f, CounterUpdateMax = 2.0f;
/// The bubble of the last step shows the prize of a player with this many wins.
constexpr int RankPreviewPoints = 1000;

/// Another bubble opened.
struct OnClickCharityRewardItem {
  // Carries the step of the bubble being toggled, so that bubble can recognise its own message and
  // ignore it.
  int Index = 0;
};

}  // namespace

/// A step's prize, in a bubble that closes by itself; one at a time.
class CharityRewardItem final : public Component {
 public:
  void Describe(Fields& f) override {
    f("Step", _step);
    f("Content", _content).Required();
    f("Template", _template).Required();
  }
  void DescribeOperations(Operations& op) override { op("ShowOrHide", &CharityRewardItem::ShowOrHide); }
  // Subscribed here and released in OnDestroy, not on enable and disable, so the subscription does
  // not follow the bubble's visibility.
  void Inject(Container&) override { EventManager::Subscribe(this, &CharityRewardItem::OnOtherClick); }

  void ShowOrHide() {
    // The wanted state is read before the event goes out. The event closes bubbles with another
    // step, while this one skips its own index, so a second tap on an open bubble still closes it.
    const bool show = !GetObject().IsActiveSelf();
    EventManager::Fire(OnClickCharityRewardItem{_step});
    SetActive(show);
  }

 private:
  void OnDestroy() override { EventManager::Unsubscribe(this, &CharityRewardItem::OnOtherClick); }
  // Opening does the work: activation rebuilds the content and starts a new three-second
  // countdown, whichever caller activated the bubble.
  void OnEnable() override {
    Build();
    _autoHide = HideLater();
  }
  // The countdown belongs to one opening. Emptying the handle on every close keeps an early close
  // from leaving an old countdown in it for the next opening.
  void OnDisable() override { _autoHide = {}; }
  void OnOtherClick(const OnClickCharityRewardItem& e) {
    if (e.Index != _step) SetActive(false);
  }

  Task<> HideLater() {
    co_await Wait::Seconds(3);
    SetActive(false);
  }

  /// At each opening: the reward pictures may come after the first.
  void Build() {
    // The list is emptied before its old entries are destroyed, so _items holds nothing stale even
    // when the method returns early for lack of a controller. Entries that are already gone are
    // skipped.
    for (const auto& item : std::exchange(_items, {})) {
      if (item) item->GetObject().Destroy();
    }
    auto* charity = Drive();
    if (!charity) return;
    const std::string event = charity->CurEventName();
    // A step without a reward becomes an empty RewardInfo, so the code below still runs and the
    // last step can still add its rank prize.
    RewardInfo reward = charity->GetReward(event, _step).value_or(RewardInfo());
    // Steps count from zero: with a maximum of 5, the last one is step 4.
    const bool last = _step == charity->GetMaxStep() - 1;
    if (last) {
      if (const RewardInfo* rank = charity->GetRankRewardInfo(RankPreviewPoints)) reward = reward + *rank;
    }
    for (const IRewardComponent& component :
         reward.GetIRewardComponents(charity->GetReward_Immortality(event, _step))) {
      for (const auto& row : component.rewardsType()) {
        // Each reward row gets its own clone under _content. The clone is activated explicitly, so
        // the template itself can stay inactive in the scene.
        const Ref<PropItem> item = Instantiate(_template, Ref<Transform>(&_content->GetTransform()));
        item->SetActive(true);
        // The last step's boosters depend on the player's rank.
        item->Init(row.Icon, std::nullopt, last && row.TypeStr == "Boosters" ? "1-3" : row.Caption());
        _items.push_back(item);
      }
    }
  }

  int _step = 0;
  Ref<SceneObject> _content;
  Ref<PropItem> _template;
  std::vector<Ref<PropItem>> _items;
  Task<> _autoHide;
};
REGISTER_COMPONENT(CharityRewardItem);

/// The shared total against its steps, the player's own wins, and the claim of what they have earned.
class CharityPopup final : public BasePopup {
 public:
  void Describe(Fields& f) override {
    BasePopup::Describe(f);
    f("TargetProgress", _targetProgress).Required();
    f("SelfProgress", _selfProgress).Required();
    f("Timer", _timerText).Required();
    f("ProgressText", _progressText).Required();
    f("ProgressFx", _progressFx).Required();
    f("ProgressCheck", _progressCheck).Required();
    f("ProgressReached", _progressReached);
    f("ProgressSlider", _progressSlider).Required();
    f("Negative", _negativeBtn).Required();
    f("Receive", _receiveBtn).Required();
    f("RewardItems", _rewardItems);
  }
  void DescribeOperations(Operations& op) override {
    BasePopup::DescribeOperations(op);
    op("OnClickTips", &CharityPopup::OnClickTips);
    op("OnClickReceive", &CharityPopup::OnClickReceive);
  }
  void Inject(Container& container) override {
    BasePopup::Inject(container);
    _receiveBtn->OnClick.Add(this, &CharityPopup::OnClickReceive);
  }

  void Show(bool instant, const ViewArguments& arguments) override {
    BasePopup::Show(instant, arguments);
    Setup();
    // Runs after Setup and does not depend on its outcome, so the popup starts with its bubbles
    // closed even when Setup returned early.
    for (const auto& item : _rewardItems) item->SetActive(false);
  }

 private:
  void OnEnable() override {
    EventManager::Subscribe(this, &CharityPopup::OnTimer);
    EventManager::Subscribe(this, &CharityPopup::OnEventChange);
  }
  void OnDisable() override {
    EventManager::Unsubscribe(this, &CharityPopup::OnTimer);
    EventManager::Unsubscribe(this, &CharityPopup::OnEventChange);
    // The counter task lives no longer than the popup is enabled. Setup, reached through Show, is
    // the one place that starts it again.
    _counter = {};
  }

  void Setup() {
    auto* charity = Drive();
    const auto* event = charity ? charity->CurEventConfig() : nullptr;
    if (!event) return;
    // The labels are paired with the configured steps by index, so the counts must match. On a
    // mismatch the error is logged and the timer, the progress and the counter are all left
    // untouched; changing the number of steps therefore means changing the template too.
    if (_progressText.size() != event->Steps.size()) {
      Log::TraceError(LogTag::Common, "步骤数量不一致！");
      return;
    }
    for (size_t i = 0; i < _progressText.size(); ++i) _progressText[i]->SetText(ToText(event->Steps[i].Value));
    _timer.Forget();
    _timer.Update(*_timerText, charity->IsTimerAvailable(), charity->EventTimer());
    UpdateProgress();
    _counter = Counter();
  }

  void UpdateProgress() {
    auto* charity = Drive();
    // Without an active drive the widgets keep their last state; nothing is cleared.
    if (!charity || !charity->IsEventActive()) return;
    AppUtils::TermFormat(_selfProgress, "Integra_text_6", charity->CurProgress());
    const int target = charity->GetTargetValue();
    // The cast avoids integer division: 250 of 1000 gives 0.25, not 0. A target of zero shows an
    // empty bar instead of dividing by zero.
    _progressSlider->SetValue(target > 0 ? static_cast<float>(charity->CurValue()) / static_cast<float>(target) : 0);
    // Says whether a claim is waiting. It switches the negative object off and allows the step
    // effects below; the receive button is not switched here, because its handler deals with both
    // cases.
    const bool due = charity->NeedGiveReward();
    _negativeBtn->SetActive(!due);
    const int claimed = charity->CurRewardedStep(), reached = charity->CurRewardStep();
    const auto* event = charity->CurEventConfig();
    for (size_t c = 0; c < _progressFx.size(); ++c) {
      const int step = static_cast<int>(c);
      // Both bounds are inclusive step indices. With claimed 1, reached 3 and a reward due, steps
      // 0 and 1 get the check and steps 2 and 3 the effect. The size test allows for a list
      // shorter than _progressFx, whose length sets the loop.
      if (c < _progressCheck.size()) _progressCheck[c]->SetActive(step <= claimed);
      // Marked: reached since the last claim.
      _progressFx[c]->SetActive(due && step > claimed && step <= reached);
      // A goal the drive has passed shows it, whether or not this player has a share of it yet.
      if (c < _progressReached.size()) {
        // Compares the shared total, not the player's wins, and meeting the goal exactly counts: a
        // total of 500 passes a step of 500.
        const bool passed = event && c < event->Steps.size() && charity->CurValue() >= event->Steps[c].Value;
        _progressReached[c]->SetActive(passed);
      }
    }
  }

  Task<> Counter() {
    // The controller is looked up again after every wait, since it may be gone or the drive over
    // by then; either one ends the loop. The first text is written before any waiting.
    for (auto* charity = Drive(); charity && charity->IsEventActive(); charity = Drive()) {
      AppUtils::TermFormat(_targetProgress, "Integra_text_5", Format("{0:#,##0}", charity->CurValue()),
                           Format("{0:#,##0}", charity->GetTargetValue()));
      co_await Wait::Seconds(Jitter::Range(CounterUpdateMin, CounterUpdateMax));
    }
  }

  void OnTimer(const CharityEvent_TimerChange& e) {
    const int minutes = e.Timer.Span.Minutes();
    // The label is rewritten when the minute changes; timer events within the same minute refresh
    // the progress instead.
    if (minutes == _shownMinutes) return UpdateProgress();
    _shownMinutes = minutes;
    _timer.Update(*_timerText, e.IsAvailable, e.Timer);
  }

  void OnEventChange(const CharityEvent_EventChange&) {
    // The popup has nothing to show once the drive is over, so it closes; any other change redraws
    // the progress.
    if (!Drive() || !Drive()->IsEventActive()) return Hide();
    UpdateProgress();
  }

  /// Nothing due: go and win levels.
  void OnClickReceive() {
    auto* charity = Drive();
    if (!charity || !charity->NeedGiveReward()) {
      // With no reward to claim, the same button leads to the player's current city. Without a
      // progress controller the click does nothing.
      const auto& progress = Controller_Progress::Instance();
      if (progress) JumpToRegional(progress->CurrentCityName());
      return;
    }
    Hide();
    // The rewards are read before the claim is completed, so the reward view shows what was due at
    // the click. An empty result still completes the claim and merely skips that view.
    const auto components = charity->GetReward();
    charity->CompleteEventWithReward();
    if (components) UIViewController::ShowView(ViewDB::CookReward, *components);
  }

  // This opens the start popup, so closing that one runs its ApplyEventAppear call again, also
  // during a drive the player has already joined.
  void OnClickTips() { UIViewController::ShowView(ViewDB::CharityStart); }

  Ref<Text> _targetProgress, _selfProgress, _timerText;
  std::vector<Ref<Text>> _progressText;
  std::vector<Ref<SceneObject>> _progressFx, _progressCheck, _progressReached;
  Ref<Slider> _progressSlider;
  Ref<SceneObject> _negativeBtn;
  Ref<Button> _receiveBtn;
  std::vector<Ref<CharityRewardItem>> _rewardItems;
  EventTimerLabel _timer;
  // Starts at a value that matches no minute of a running countdown, so the first timer event
  // writes the label.
  int _shownMinutes = -1;
  Task<> _counter;
};
REGISTER_COMPONENT(CharityPopup);

/// Announces the drive; closing it counts as joining.
class CharityStartPopup final : public BasePopup {
 public:
  void Describe(Fields& f) override {
    BasePopup::Describe(f);
    f("Timer", _timerText).Required();
  }
  void DescribeOperations(Operations& op) override {
    BasePopup::DescribeOperations(op);
    op("OnClickStart", &CharityStartPopup::OnClickStart);
  }
  void Show(bool instant, const ViewArguments& arguments) override {
    BasePopup::Show(instant, arguments);
    _timer.Forget();
    if (auto* charity = Drive()) _timer.Update(*_timerText, charity->IsTimerAvailable(), charity->EventTimer());
  }

 private:
  void OnEnable() override {
    EventManager::Subscribe(this, &CharityStartPopup::OnTimer);
    EventManager::Subscribe(this, &CharityStartPopup::OnActiveChange);
  }
  void OnDisable() override {
    EventManager::Unsubscribe(this, &CharityStartPopup::OnTimer);
    EventManager::Unsubscribe(this, &CharityStartPopup::OnActiveChange);
  }
  // Unlike CharityPopup, this passes every timer event straight to the label, without comparing
  // minutes first.
  void OnTimer(const CharityEvent_TimerChange& e) { _timer.Update(*_timerText, e.IsAvailable, e.Timer); }
  void OnActiveChange(const CharityEvent_EventActiveChange&) {
    if (!Drive() || !Drive()->IsEventActive()) Hide();
  }
  // Placed on the hide hook and not in OnClickStart, so leaving the popup without pressing start
  // counts as well.
  void OnStartHide() override {
    BasePopup::OnStartHide();
    if (auto* charity = Drive()) charity->ApplyEventAppear();
  }
  void OnClickStart() {
    Hide();
    UIViewController::ShowView(ViewDB::Charity);
  }

  Ref<Text> _timerText;
  EventTimerLabel _timer;
};
REGISTER_COMPONENT(CharityStartPopup);

/// How the last drive went for the player, with what it granted by itself when it ran out.
class CharityEndPopup final : public BasePopup {
 public:
  void Describe(Fields& f) override {
    BasePopup::Describe(f);
    f("CurrentPoint", _currentPoint).Required();
    f("RankText", _rankText).Required();
    f("ButtonText", _btnText).Required();
    f("Receive", _receive).Required();
  }
  void Inject(Container& container) override {
    BasePopup::Inject(container);
    _receive->OnClick.Add(this, &CharityEndPopup::OnClickReceive);
  }

  void Show(bool instant, const ViewArguments& arguments) override {
    BasePopup::Show(instant, arguments);
    auto* charity = Drive();
    // Without a controller the texts, the rewards and the close lock all stay as they were.
    if (!charity) return;
    const int points = charity->GetLastProgress();
    AppUtils::TermFormat(_currentPoint, "Integra_over_3", points);
    AppUtils::TermFormat(_rankText, "Integra_over_4", charity->GetLastEventRankPercent(points));
    charity->SetCanEndWindowShow(false);
    if (const auto& granted = charity->UnclaimedExpiredRewardComponents()) {
      // Rewards still held from an earlier showing are kept and the new ones appended: 2 held and
      // 3 granted show as 5. The copy is made before the controller is called again below, as
      // granted may refer to its own list.
      if (!_rewards) _rewards.emplace();
      _rewards->insert(_rewards->end(), granted->begin(), granted->end());
      charity->SetupUnclaimedExpiredRewardComponents();
      AppUtils::TermFormat(_btnText, "Integra_button_2");
      _usableClaimButton = true;
    } else {
      _rewards.reset();
      AppUtils::TermFormat(_btnText, "Integra_button_3");
    }
  }
  /// Only its button closes it while it has rewards to show.
  bool CanHide() const override { return !_usableClaimButton; }

 private:
  void OnClickReceive() {
    // The lock behind CanHide is released before the popup is hidden.
    _usableClaimButton = false;
    HideForce();
    // The exchange empties _rewards as it hands them over, so a later showing cannot add to
    // rewards that were already presented.
    if (_rewards && !_rewards->empty()) UIViewController::ShowView(ViewDB::CookReward, *std::exchange(_rewards, {}));
  }

  Ref<Text> _currentPoint, _rankText, _btnText;
  Ref<Button> _receive;
  std::optional<std::vector<IRewardComponent>> _rewards;
  // Set when a showing has rewards to present, cleared by the button.
  bool _usableClaimButton = false;
};
REGISTER_COMPONENT(CharityEndPopup);

/// The rules; the template says them.
class CharityTipsPopup final : public BasePopup {};
REGISTER_COMPONENT(CharityTipsPopup);

namespace {

// The shared gate for the column entry: the end time, the badge and the click all ask it again on
// each call, so none of them relies on a remembered state.
bool IsCharityLive() { return Drive() && Drive()->IsEventActive(); }

std::optional<DateTime> CharityEndsAt() {
  const auto* event = IsCharityLive() ? Drive()->CurEventConfig() : nullptr;
  return event ? std::optional(event->EndTime()) : std::nullopt;
}

// A flag rather than a count: several unclaimed steps still give 1.
int CharityBadge() { return IsCharityLive() && Drive()->NeedGiveReward() ? 1 : 0; }

void OpenCharity() {
  LobbyClicks::PlaySound();
  // Checked again at the click, because the drive may have ended while its button was still on
  // screen. The sound plays either way.
  if (IsCharityLive()) UIViewController::ShowView(ViewDB::Charity);
}

const EventColumnEntry CharityEntry{
    "Charity", {.IsLive = &IsCharityLive, .EndsAt = &CharityEndsAt, .Badge = &CharityBadge, .Open = &OpenCharity}};

}  // namespace
