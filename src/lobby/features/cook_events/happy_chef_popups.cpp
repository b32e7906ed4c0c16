// The happy chef's lobby popups, "HappyChefStart", "HappyChef" and "HappyChefEnd", its progress bar and step marks,
// and its button in the event column.

#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/config/city_config.h"
#include "cooking/state/config/defs_config.h"
#include "cooking/state/core/controller_defs.h"
#include "cooking/state/live_ops/controller_happy_chef.h"
#include "cooking/ui/happy_chef/happy_chef_windows.h"
#include "engine/injection/container.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "events/happy_chef_events.h"
#include "framework/events/event_manager.h"
#include "lobby/features/cook_events/event_timer_label.h"
#include "lobby/ui/hud/event_column.h"
#include "lobby/ui/lobby_clicks.h"
#include "lobby/ui/regional/regional_entry.h"
#include "views/base_popup.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

// Looked up afresh at each call and may be null, so callers test it before use.
Controller_Happy_Chef* Chef() { return Controller_Happy_Chef::Instance().Get(); }

/// The step of a streak; -1 below every step.
int StepOf(int progress) {
  // A missing controller also gives -1, the same answer as a streak that has reached no step.
  const auto* step = Chef() ? Chef()->FindStepInfo(progress) : nullptr;
  return step ? step->Index : -1;
}

}  // namespace

/// One step's mark in the popup: lit while the streak stands on it.
class HappyChef_ProgressStep final : public Component {
 public:
  void Describe(Fields& f) override {
    f("StepIndex", _stepIndex);
    f("Positive", _positive).Required();
    f("Negative", _negative).Required();
  }

 private:
  // The mark is chosen as it is enabled, and a streak that moves while it stays enabled does not
  // redraw it. With _stepIndex 2, a streak on step 2 lights the positive side; one on step 1 or 3
  // shows the negative, as does a missing controller.
  void OnEnable() override {
    const bool current = Chef() && StepOf(Chef()->CurrentProgress()) == _stepIndex;
    _positive->SetActive(current);
    _negative->SetActive(!current);
  }

  int _stepIndex = 0;
  Ref<SceneObject> _positive, _negative;
};
REGISTER_COMPONENT(HappyChef_ProgressStep);

/// Announces the event; seen once.
class HappyChefStartPopup final : public BasePopup {
 public:
  void Describe(Fields& f) override {
    BasePopup::Describe(f);
    f("Timer", _timerText).Required();
  }
  void DescribeOperations(Operations& op) override {
    BasePopup::DescribeOperations(op);
    op("OnClickJump", &HappyChefStartPopup::OnClickJump);
  }
  void Show(bool instant, const ViewArguments& arguments) override {
    BasePopup::Show(instant, arguments);
    auto* chef = Chef();
    if (!chef) return;
    // The label skips a text whose minutes match the last one written. Reopened at the same minute
    // count, it would keep its old text, so the memory is dropped before this first write.
    _timer.Forget();
    _timer.Update(*_timerText, true, chef->EventTimer());
    // Cleared on showing rather than on closing, so the announcement counts as seen however the
    // player leaves it.
    if (chef->CanFirstWindowShow()) chef->SetCanFirstWindowShow(false);
  }

 private:
  // Ticks arrive only while the popup is enabled, which is why Show writes the time itself instead
  // of waiting for the next one.
  void OnEnable() override { EventManager::Subscribe(this, &HappyChefStartPopup::OnTimer); }
  void OnDisable() override { EventManager::Unsubscribe(this, &HappyChefStartPopup::OnTimer); }
  void OnTimer(const HappyChef_TimerChanged& e) { _timer.Update(*_timerText, true, e.Time); }

  void OnClickJump() {
    Hide();
    UIViewController::ShowView(ViewDB::HappyChef);
  }

  Ref<Text> _timerText;
  EventTimerLabel _timer;
};
REGISTER_COMPONENT(HappyChefStartPopup);

/// The streak and its steps; the bar fills from the last level's start to now.
class HappyChefPopup final : public BasePopup {
 public:
  void Describe(Fields& f) override {
    BasePopup::Describe(f);
    f("Progress", _progress).Required();
    f("Timer", _timerText);
  }
  void DescribeOperations(Operations& op) override {
    BasePopup::DescribeOperations(op);
    op("OnClickPlay", &HappyChefPopup::OnClickPlay);
  }
  void Show(bool instant, const ViewArguments& arguments) override {
    BasePopup::Show(instant, arguments);
    auto* chef = Chef();
    if (!chef) return;
    _progress->Init();
    _progress->UpdateView(false);
    // This flag also lights the badge on the column's button, so opening the popup puts the badge
    // out.
    if (chef->CanProgressWindowShow()) chef->SetCanProgressWindowShow(false);
    chef->OnViewShowed();
    // The timer is optional here, unlike in the start popup, so both places that write it test the
    // label first.
    if (_timerText) {
      _timer.Forget();
      _timer.Update(*_timerText, true, chef->EventTimer());
    }
  }

 private:
  void OnEnable() override { EventManager::Subscribe(this, &HappyChefPopup::OnTimer); }
  void OnDisable() override { EventManager::Unsubscribe(this, &HappyChefPopup::OnTimer); }
  void OnTimer(const HappyChef_TimerChanged& e) {
    if (_timerText) _timer.Update(*_timerText, true, e.Time);
  }

  /// The player's city, or the one they completed while the next is closed; the last town that ships once they have
  /// passed it.
  void OnClickPlay() {
    const auto& progress = Controller_Progress::Instance();
    const auto& defs = Controller_Defs::Instance();
    // Without progress there is no city to go to; the tap does nothing and the popup stays open.
    if (!progress) return;
    std::string city = progress->CurrentCityName();
    if (!progress->IsTargetCityOpened(city)) city = progress->CompletedCityName();
    if (defs && defs->HasDefs()) {
      const auto& cities = defs->Defs().Cities;
      // Gives a town's place in the list. A name that is not found gets the list's size, so it
      // counts as lying after every listed town.
      const auto at = [&](std::string_view name) {
        return std::ranges::find(cities, name, &MetaCityInfo::Name) - cities.begin();
      };
      const std::string last = defs->LastShippedCityName();
      // Compares with the current city, not with the fallback chosen above, so the last shipped
      // town replaces either. With the last shipped at place 2 and the current at 4, 2 < 4 picks
      // the last shipped; with both at 2 the choice stands.
      if (!last.empty() && at(last) < at(progress->CurrentCityName())) city = last;
    }
    Hide();
    JumpToRegional(city);
  }

  Ref<Bar_Happy_Chef_Progress> _progress;
  Ref<Text> _timerText;
  EventTimerLabel _timer;
};
REGISTER_COMPONENT(HappyChefPopup);

/// The event is over; seen once.
class HappyChefEndPopup final : public BasePopup {
 public:
  void Show(bool instant, const ViewArguments& arguments) override {
    BasePopup::Show(instant, arguments);
    if (auto* chef = Chef()) chef->SetCanEndWindowShow(false);
  }
};
REGISTER_COMPONENT(HappyChefEndPopup);

namespace {

bool IsHappyChefLive() { return Chef() && Chef()->IsEventActive(); }

// No time is given when the event is not live or its info is not found, and the short circuit
// keeps a null controller from being used.
std::optional<DateTime> HappyChefEndsAt() {
  const auto* event = IsHappyChefLive() ? Chef()->FindCurrentEventInfo() : nullptr;
  return event ? std::optional(event->EndTime()) : std::nullopt;
}

// Stays at 1 while the progress popup still has something to show, and drops to 0 once
// HappyChefPopup::Show clears the flag.
int HappyChefBadge() { return IsHappyChefLive() && Chef()->CanProgressWindowShow() ? 1 : 0; }

void OpenHappyChef() {
  LobbyClicks::PlaySound();
  UIViewController::ShowView(ViewDB::HappyChef);
}

// Designated initializers must follow the order in which the fields are declared, so keep this
// order when adding one.
const EventColumnEntry HappyChefEntry{
    "HappyChef",
    {.IsLive = &IsHappyChefLive, .EndsAt = &HappyChefEndsAt, .Badge = &HappyChefBadge, .Open = &OpenHappyChef}};

}  // namespace
