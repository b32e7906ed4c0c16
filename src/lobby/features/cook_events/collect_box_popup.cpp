// The gift calendar's lobby popup, "CollectBox", its day cells, and its button in the event column.

#include <functional>

#include "cooking/state/live_ops/controller_advent_calendar.h"
#include "cooking/ui/advent/advent_calendar_windows.h"
#include "cooking/ui/rewards/reward_components.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/injection/container.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "events/login_reward_events.h"
#include "framework/events/event_manager.h"
#include "lobby/ui/hud/event_column.h"
#include "lobby/ui/lobby_clicks.h"
#include "utils/lobby/term_format.h"
#include "views/base_popup.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

Controller_Advent_Calendar* Calendar() { return Controller_Advent_Calendar::Instance().Get(); }

}  // namespace

/// One day of the calendar: today's gift to open, one opened, or one still ahead (or missed).
class Item_Advent_Calendar_Reward final : public Component {
 public:
  void Describe(Fields& f) override {
    f("Current", _current).Required();
    f("Next", _next).Required();
    f("Complete", _complete).Required();
    f("ClaimButton", _claimButton).Required();
    f("Day", _day).Required();
    f("CompleteMask", _completeMask).Required();
    f("DayBg", _dayBg).Required();
    f("NormalFontColor", _normalFontColor);
    f("CurrentFontColor", _currentFontColor);
    f("SpecialFontColor", _specialFontColor);
    f("NormalOutlineColor", _normalOutlineColor);
    f("CurrentOutlineColor", _currentOutlineColor);
    f("SpeicalOutlineColor", _specialOutlineColor);
    f("NormalDayBg", _normalDayBg);
    f("CurrentDayBg", _currentDayBg);
    f("SpecialDayBg", _specialDayBg);
  }

  void Setup(int index, std::function<void(int)> onClaim) {
    _index = index;
    _onClaim = std::move(onClaim);
    _claimButton->OnClick.Clear();
    _claimButton->OnClick.Add(this, &Item_Advent_Calendar_Reward::Claim);
    auto* calendar = Calendar();
    const int today = calendar ? calendar->CurrentEventDay() : 0;
    const bool open = calendar && calendar->CheckDayReward(index);
    const bool skipped = calendar && calendar->CheckSkippedReward(index);
    _current->SetActive(open && !skipped && index <= today);
    const bool complete = !skipped && index <= today && !open;
    _complete->SetActive(complete);
    _completeMask->SetActive(complete);
    _next->SetActive(index > today || skipped);
    _day->SetText(AppUtils::TermFormat("14day_reward_2", index + 1));
    GetTransform().SetLocalAngles({});
    // Today's look is for a gift still to open: a gift just claimed keeps its opened look.
    if (index == today && open) {
      _current->SetActive(true);
      _complete->SetActive(false);
      _day->SetColor(_currentFontColor);
      _day->SetOutlineColor(_currentOutlineColor);
      _dayBg->SetSprite(_currentDayBg);
    } else if ((index + 1) % 7 == 0) {
      _day->SetColor(_specialFontColor);
      _day->SetOutlineColor(_specialOutlineColor);
      _dayBg->SetSprite(_specialDayBg);
    } else {
      _day->SetColor(_normalFontColor);
      _day->SetOutlineColor(_normalOutlineColor);
      _dayBg->SetSprite(_normalDayBg);
    }
  }

  void DrawComplete() {
    _current->SetActive(false);
    _complete->SetActive(true);
    _next->SetActive(false);
    _completeMask->SetActive(false);
  }

 private:
  void Claim() {
    auto* calendar = Calendar();
    if (!calendar || !calendar->CheckDayReward(_index) ||
        Manager_Window::Instance().HasActiveWindowType(WindowType::Window_Small_Reward))
      return;
    if (_onClaim) _onClaim(_index);
    DrawComplete();
    Setup(_index, _onClaim);
  }

  Ref<SceneObject> _current, _next, _complete, _completeMask;
  Ref<Button> _claimButton;
  Ref<Text> _day;
  Ref<Image> _dayBg;
  Color _normalFontColor, _currentFontColor, _specialFontColor;
  Color _normalOutlineColor, _currentOutlineColor, _specialOutlineColor;
  Sprite _normalDayBg, _currentDayBg, _specialDayBg;
  std::function<void(int)> _onClaim;
  int _index = 0;
};
REGISTER_COMPONENT(Item_Advent_Calendar_Reward);

/// The calendar's days; today's gift is claimed here and shown in the reward popup.
class CollectBoxPopup final : public BasePopup {
 public:
  void Describe(Fields& f) override {
    BasePopup::Describe(f);
    f("TimerText", _timerText);
    f("Items", _items);
  }
  void Show(bool instant, const ViewArguments& arguments) override {
    BasePopup::Show(instant, arguments);
    Setup();
  }

 private:
  void OnEnable() override { EventManager::Subscribe(this, &CollectBoxPopup::UpdateEventTimer); }
  void OnDisable() override { EventManager::Unsubscribe(this, &CollectBoxPopup::UpdateEventTimer); }

  void Setup() {
    const int days = Calendar() ? Calendar()->DaysCount() : 0;
    for (size_t i = 0; i < _items.size(); ++i) {
      // A shorter calendar shows fewer days.
      _items[i]->SetActive(static_cast<int>(i) < days);
      _items[i]->Setup(static_cast<int>(i), [this](int index) { OnClaimButton(index); });
    }
  }

  void OnClaimButton(int index) {
    auto* calendar = Calendar();
    if (!calendar) return;
    LobbyClicks::PlaySound();
    _lastUsedRewardIndex = index;
    calendar->SetDayReward(index);
    if (const std::optional<RewardInfo> combined = calendar->CombineAvailableRewards()) {
      // The gift that ends the calendar has a window of its own, which flies it to the counters.
      if (calendar->IsEventLastDay()) {
        Manager_Window::Instance().ShowWindow<Window_Advent_Calendar_End>(
            [reward = *combined](Window_Advent_Calendar_End& window) { window.Show(reward, {}); });
      } else {
        // A gift's coins are a set sum, so they show their count rather than the lobby's "?".
        UIViewController::ShowView(ViewDB::CookReward, Setup_Event_PrizeRewards::ComponentsOf(*combined, 0, {}));
      }
      calendar->ApplyCombineReward(_lastUsedRewardIndex);
    }
    Setup();
  }

  void UpdateEventTimer(const AdventCalendar_TimerChanged& e) {
    if (!_timerText) return;
    const int minutes = e.Time.Span.Minutes();
    if (std::exchange(_lastEventMinutes, minutes) == minutes) return;
    // Days and hours from the fifth whole day on, hours and minutes before that.
    _timerText->SetText(e.Time.PrettyShortInBattlePass());
  }

  Ref<Text> _timerText;
  std::vector<Ref<Item_Advent_Calendar_Reward>> _items;
  int _lastEventMinutes = -1;
  int _lastUsedRewardIndex = 0;
};
REGISTER_COMPONENT(CollectBoxPopup);

namespace {

bool IsCalendarLive() { return Calendar() && Calendar()->FindCurrentEventInfo(); }

std::optional<DateTime> CalendarEndsAt() {
  if (!IsCalendarLive()) return std::nullopt;
  return Calendar()->SavedState().Info_Event_Progress.End();
}

// The button's own CollectBoxButton writes its time, lights its gift mark and opens the calendar; the column only
// places it and shows its timer while the calendar runs.
const EventColumnEntry CalendarEntry{"CollectBox", {.IsLive = &IsCalendarLive, .EndsAt = &CalendarEndsAt}};

}  // namespace
