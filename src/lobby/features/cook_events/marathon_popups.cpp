// The serve streak's lobby popups, "Marathon" and the choice, break, consolation and rules popups, and its button in
// the event column.

#include "cooking/state/live_ops/controller_marathon.h"
#include "cooking/ui/rewards/reward_components.h"
#include "engine/injection/container.h"
#include "engine/render/text.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "events/marathon_events.h"
#include "framework/events/event_manager.h"
#include "lobby/features/cook_events/event_timer_label.h"
#include "lobby/ui/hud/event_column.h"
#include "lobby/ui/lobby_clicks.h"
#include "utils/lobby/term_format.h"
#include "views/base_popup.h"
#include "views/prop_item.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

// May be null; each popup and button function below tests it before use.
Controller_Marathon* Streak() { return Controller_Marathon::Instance().Get(); }

}  // namespace

/// The event's steps with their prizes, the streak so far and the time left; its play button leads to the target.
class MarathonPopup final : public BasePopup {
 public:
  // All the fields are marked Required, which is why the methods below use them without null
  // tests. Making one optional means guarding its uses.
  void Describe(Fields& f) override {
    BasePopup::Describe(f);
    f("Time", _txtTime).Required();
    f("Gears", _txtsGear).Required();
    f("Progress", _sliProgress).Required();
    f("ProgressText", _txtProgress).Required();
    f("Item", _item).Required();
    f("StepTips", _rectsStepTip).Required();
    f("CloseTips", _boxClose).Required();
    f("Rule", _btnRule).Required();
  }
  void DescribeOperations(Operations& op) override {
    BasePopup::DescribeOperations(op);
    op("Click_ShowTips", &MarathonPopup::Click_ShowTips);
    op("Click_JumpLevel", &MarathonPopup::Click_JumpLevel);
  }
  void Inject(Container& container) override {
    BasePopup::Inject(container);
    _btnRule->OnClick.Add(this, [] { UIViewController::ShowView(ViewDB::MarathonTips); });
    // Subscribed from injection until destruction, not just while shown, so the label is kept up
    // to date behind the scenes. That is why Show neither writes the time nor makes the timer
    // forget its last minute.
    EventManager::Subscribe(this, &MarathonPopup::OnTimer);
  }

  void Show(bool instant, const ViewArguments& arguments) override {
    BasePopup::Show(instant, arguments);
    if (auto* marathon = Streak()) marathon->ApplyNoticeAppear();
    UpdateView();
  }

 private:
  void OnDestroy() override { EventManager::Unsubscribe(this, &MarathonPopup::OnTimer); }
  void OnTimer(const Marathon_TimerChange& e) { _timer.Update(*_txtTime, e.IsAvailable, e.Timer); }

  void UpdateView() {
    auto* marathon = Streak();
    // Without a running event's config nothing is redrawn, and the popup keeps what it last held.
    if (!marathon || !marathon->CurEventConfig()) return;
    // Built at each showing: the reward pictures may come after the first.
    BuildTips(*marathon);
    // Each showing starts with the tips closed, whichever one was open when the popup was last
    // hidden.
    Click_ShowTips(-1);
    const std::string event = marathon->CurEventName();
    // The label's place in the template is its step number, so the labels must be listed in step
    // order.
    for (size_t k = 0; k < _txtsGear.size(); ++k)
      _txtsGear[k]->SetText(ToText(marathon->GetLevelCountStep(event, static_cast<int>(k))));
    const int last = marathon->CurMaxLevelCount();
    // The bar takes a share of the whole: 6 of 15 levels gives 0.4 and the text "6/15". The casts
    // come before the division, as whole numbers would cut it to 0, and a count of 0 skips the
    // division.
    _sliProgress->SetValue(last > 0 ? static_cast<float>(marathon->CurProgress()) / static_cast<float>(last) : 0);
    _txtProgress->SetText(Format("{0}/{1}", marathon->CurProgress(), last));
  }

  void BuildTips(const Controller_Marathon& marathon) {
    // Takes the old items out of the list before destroying them, so no destroyed item stays in
    // it. Without this step each showing would add another set of pictures beside the last.
    for (const auto& item : std::exchange(_tipItems, {})) {
      if (item) item->GetObject().Destroy();
    }
    const std::string event = marathon.CurEventName();
    for (size_t k = 0; k < _rectsStepTip.size(); ++k) {
      const int step = static_cast<int>(k);
      // A step without a reward starts from an empty one, so that its immortality minutes can
      // still be shown.
      RewardInfo reward = marathon.GetReward(event, step).value_or(RewardInfo());
      // The timed booster is configured apart from the rest and joins the local copy as one more
      // booster, its amount being the minutes: 30 adds an entry of 30, 0 adds none.
      if (const int minutes = marathon.GetReward_Immortality(event, step); minutes > 0)
        reward.Boosters.emplace_back(BoosterName::Immortality, minutes);
      for (const IRewardComponent& component : Controller_Marathon::GetIRewardCompents(reward)) {
        for (const auto& row : component.rewardsType()) {
          const Ref<PropItem> item = Instantiate(_item, Ref<Transform>(&_rectsStepTip[k]->GetTransform()));
          // A copy takes over the template item's active state, so it is switched on in case the
          // template is kept hidden.
          item->SetActive(true);
          item->Init(row.Icon, std::nullopt, row.Caption());
          // Remembered for the next rebuild, which destroys just what is listed here.
          _tipItems.push_back(item);
        }
      }
    }
  }

  /// -1 closes every tip.
  void Click_ShowTips(int index) {
    // At most one tip is open: with three tips, index 1 turns on the second and turns off the
    // others. The close box shows along with it.
    for (size_t k = 0; k < _rectsStepTip.size(); ++k) _rectsStepTip[k]->SetActive(static_cast<int>(k) == index);
    _boxClose->SetActive(index != -1);
  }

  void Click_JumpLevel() {
    Hide();
    if (auto* marathon = Streak()) marathon->JumpRegionalLevel();
  }

  Ref<Text> _txtTime;
  std::vector<Ref<Text>> _txtsGear;
  Ref<Slider> _sliProgress;
  Ref<Text> _txtProgress;
  Ref<PropItem> _item;
  std::vector<Ref<SceneObject>> _rectsStepTip;
  Ref<SceneObject> _boxClose;
  Ref<Button> _btnRule;
  std::vector<Ref<PropItem>> _tipItems;
  EventTimerLabel _timer;
};
REGISTER_COMPONENT(MarathonPopup);

/// A step is reached: take its prize and end the event, or go on for a bigger one. The end button asks again.
class MarathonChiocePopup final : public BasePopup {
 public:
  void Describe(Fields& f) override {
    BasePopup::Describe(f);
    f("ConfirmButton", _confirm).Required();
    f("EndButton", _end).Required();
    f("Step", _step);
    f("Words", _words);
  }
  void Inject(Container& container) override {
    BasePopup::Inject(container);
    // Wired at injection rather than in Show, where each showing would add another listener and
    // one tap would answer several times.
    _confirm->OnClick.Add(this, &MarathonChiocePopup::GoOn);
    _end->OnClick.Add(this, [this] {
      // Nothing is decided yet: the choice is sent from the next popup, so the streak is untouched
      // until the player answers there.
      Hide();
      UIViewController::ShowView(ViewDB::MarathonChioceEnd);
    });
  }
  void Show(bool instant, const ViewArguments& arguments) override {
    BasePopup::Show(instant, arguments);
    // A missing controller reads as a streak of 0. Both labels are optional and are tested before
    // they are written.
    const int progress = Streak() ? Streak()->CurProgress() : 0;
    if (_step) _step->SetText(ToText(progress));
    if (_words) AppUtils::TermFormat(_words, "MarathonChioce_Words", progress);
  }

 private:
  void GoOn() {
    if (auto* marathon = Streak()) {
      // False means going on, true taking the prize. The choice is recorded before the jump, so
      // the player does not leave with it still open.
      marathon->DoRewardChoice(false);
      marathon->JumpRegionalLevel();
    }
    Hide();
  }

  Ref<Button> _confirm, _end;
  Ref<Text> _step, _words;
};
REGISTER_COMPONENT(MarathonChiocePopup);

/// Are you sure: the prize now, or go on after all.
class MarathonChioceEndPopup final : public BasePopup {
 public:
  void Describe(Fields& f) override {
    BasePopup::Describe(f);
    f("ConfirmButton", _confirm).Required();
    f("EndButton", _end).Required();
  }
  void Inject(Container& container) override {
    BasePopup::Inject(container);
    // The same answer as GoOn in the choice popup; a change to what going on means belongs in
    // both.
    _confirm->OnClick.Add(this, [this] {
      if (auto* marathon = Streak()) {
        marathon->DoRewardChoice(false);
        marathon->JumpRegionalLevel();
      }
      Hide();
    });
    // The queue of the lobby map then grants the prize and shows it.
    _end->OnClick.Add(this, [this] {
      // Records the choice and closes, with no jump to a level, unlike the other button.
      if (auto* marathon = Streak()) marathon->DoRewardChoice(true);
      Hide();
    });
  }

 private:
  Ref<Button> _confirm, _end;
};
REGISTER_COMPONENT(MarathonChioceEndPopup);

/// The streak was broken; seen, the event runs on from 0.
class MarathonFailPopup final : public BasePopup {
 public:
  void Describe(Fields& f) override {
    BasePopup::Describe(f);
    f("Ok", _ok).Required();
  }
  void Inject(Container& container) override {
    BasePopup::Inject(container);
    // The popup closes even without a controller; only the jump depends on it.
    _ok->OnClick.Add(this, [this] {
      Hide();
      if (auto* marathon = Streak()) marathon->JumpRegionalLevel();
    });
  }
  void Show(bool instant, const ViewArguments& arguments) override {
    BasePopup::Show(instant, arguments);
    // The break is acknowledged on showing, not on the Ok button, so leaving the popup another way
    // counts too.
    if (auto* marathon = Streak()) marathon->ApplyStreakBreakAppear();
  }

 private:
  Ref<Button> _ok;
};
REGISTER_COMPONENT(MarathonFailPopup);

/// Time ran out with a streak worth the consolation, which closing the popup grants.
class MarathonSmallPrizePopup final : public BasePopup {
  void OnStartHide() override {
    BasePopup::OnStartHide();
    // The grant hangs on the start of hiding, not on one button, so whatever way of closing leads
    // here pays it. The need is asked at this moment, so a hide with nothing owed grants nothing.
    if (auto* marathon = Streak(); marathon && marathon->NeedGiveConsolationReward())
      marathon->CompleteEventWithConsolationReward();
  }
};
REGISTER_COMPONENT(MarathonSmallPrizePopup);

/// The rules; the template says them.
class MarathonTipsPopup final : public BasePopup {};
REGISTER_COMPONENT(MarathonTipsPopup);

namespace {

bool IsMarathonLive() { return Streak() && Streak()->IsEventActive(); }

// Gives no time once the event is inactive, which also keeps a null controller from being used.
std::optional<DateTime> MarathonEndsAt() {
  if (!IsMarathonLive()) return std::nullopt;
  return Streak()->GetCurrentEventEndTime();
}

// Calls the player back when a choice or the final reward is waiting; both at once still count as
// 1.
int MarathonBadge() {
  return IsMarathonLive() && (Streak()->NeedShowChoice() || Streak()->NeedGiveFinalReward()) ? 1 : 0;
}

void OpenMarathon() {
  LobbyClicks::PlaySound();
  UIViewController::ShowView(ViewDB::Marathon);
}

const EventColumnEntry MarathonEntry{
    "Marathon", {.IsLive = &IsMarathonLive, .EndsAt = &MarathonEndsAt, .Badge = &MarathonBadge, .Open = &OpenMarathon}};

}  // namespace
