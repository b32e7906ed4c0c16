#include "cooking/ui/window_events/helper_window.h"

#include <algorithm>

#include "base/frame_time.h"
#include "base/singleton.h"
#include "cooking/map/map_starter.h"
#include "cooking/state/economy/controller_immortality.h"
#include "cooking/state/extra_maps/controller_extra_map.h"
#include "cooking/state/extra_maps/helper_extra_content_download.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/ui/window_events/event_battle_pass_windows.h"
#include "cooking/ui/window_events/event_black_friday_start_window.h"
#include "cooking/ui/window_events/event_charity_windows.h"
#include "cooking/ui/window_events/event_extra_map_end_window.h"
#include "cooking/ui/window_events/event_extra_map_start_window.h"
#include "cooking/ui/window_events/event_live_ops_windows.h"
#include "cooking/ui/window_events/event_notice_windows.h"
#include "cooking/ui/window_events/event_offer_preview_window.h"
#include "cooking/ui/window_events/event_region_congrats_window.h"
#include "cooking/ui/window_events/event_reward_windows.h"
#include "cooking/ui/window_events/lobby_state.h"
#include "cooking/ui/window_events/start_window_budget.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/input/input.h"
#include "engine/scene/scene_object.h"
#include "events/marathon_events.h"
#include "events/scene_events.h"
#include "framework/events/event_manager.h"
#include "views/ui_view_controller.h"

namespace {

struct WindowEvents {
  // Highest priority first. Loops go over copies, since an event may reload the state and so replace the lists.
  std::vector<Ref<Event_Base_Window>> Plain;
  std::vector<Ref<Event_Base_Start_Window>> Starts;
  Ref<Helper_Window> Helper;
  bool IsSetup = false;
};

WindowEvents& Events() { return Global<WindowEvents>(); }

template <class Event>
void Insert(std::vector<Ref<Event>>& events, Ref<Event> event) {
  const auto lower =
      std::ranges::find_if(events, [&](const Ref<Event>& other) { return other->Priority < event->Priority; });
  events.insert(lower, std::move(event));
}

/// A popup that is due once; see `Helper_Window::Enqueue`.
class Event_Once_Window final : public Event_Base_Window {
 public:
  Event_Once_Window(int priority, Delegate<bool()> show) : Event_Base_Window(priority), _show(std::move(show)) {
    HaveToShow = true;
  }

  void CheckEvent() override {
    if (_show.IsOrphaned()) HaveToShow = false;
  }
  bool TryShow() override {
    if (!_show) {
      HaveToShow = false;
      return false;
    }
    if (!_show()) return false;
    HaveToShow = false;
    return true;
  }
  bool IsSpent() const override { return !HaveToShow; }

 private:
  Delegate<bool()> _show;
};

void DropSpent() {
  std::erase_if(Events().Plain, [](const Ref<Event_Base_Window>& event) { return event->IsSpent(); });
}

struct StartUpPass {
  bool Running = false;
};

/// Whether the player has touched the idle screen since it last became idle: a window closed, a screen arrived.
struct PlayerAtWork {
  bool Pressed = false;
  /// When the screen last became quiet; below zero while it is not.
  double QuietSince = -1;
};

/// A press this soon after the screen became quiet is the tail of what just ended: the last tap through a dialogue,
/// a second tap on a window that was closing.
constexpr double TailSeconds = 0.6;

bool IsScreenQuiet() {
  if (!Helper_Window::IsOnIdleMap() || Manager_Window::Instance().HasWindows()) return false;
  // A won level's reward flies to its counters first, and the map's own windows follow it.
  if (const Ref<MapStarter>& map = MapStarter::Instance(); map && map->IsHoldingPopups()) return false;
  return !Input::IsTyping();
}

/// Taps that a lesson or a guide asks for are theirs, not a start of the player's own business.
bool IsLessonAtWork() {
  if (const auto& tutorial = Controller_Tutorial::Instance(); tutorial && tutorial->IsTutorialActive()) return true;
  return LobbyState::IsTakingUpLessons() || LobbyState::IsGuideSpeaking();
}

/// A press on the quiet screen is aimed at what the player sees there; a popup that opened a moment before it would
/// take it. So once the player has begun to act, what waits in the queue waits for the next quiet screen.
void WatchPlayer() {
  PlayerAtWork& player = Global<PlayerAtWork>();
  const double now = FrameTime::Now(TimeMode::Unscaled);
  if (!IsScreenQuiet() || IsLessonAtWork()) {
    player.Pressed = false;
    player.QuietSince = -1;
    return;
  }
  if (player.QuietSince < 0) player.QuietSince = now;
  if (now - player.QuietSince >= TailSeconds && Input::WasPointerPressed()) player.Pressed = true;
}

bool HasAnyPositivePriorityWindowToShow() {
  return std::ranges::any_of(Events().Plain, [](const auto& event) {
    if (!event->HaveToShow || event->Priority < 0) return false;
    // One that waits on its button for a later visit holds nothing back meanwhile.
    const std::string_view entry = event->StartEntry();
    return entry.empty() || StartWindowBudget::MayOpen(entry);
  });
}

/// Of the due ones with the highest priority.
Ref<Event_Base_Start_Window> FindNewestStartEvent() {
  Ref<Event_Base_Start_Window> newest;
  DateTime newestStart;
  std::optional<int> priority;
  for (const Ref<Event_Base_Start_Window>& event : Events().Starts) {
    if (!event->HaveToShow || event->Priority != priority.value_or(event->Priority)) continue;
    priority = event->Priority;
    if (const DateTime start = event->GetStartTime(); start > newestStart) {
      newest = event;
      newestStart = start;
    }
  }
  return newest;
}

}  // namespace

Helper_Window& Helper_Window::Instance() {
  Ref<Helper_Window>& helper = Events().Helper;
  if (!helper) helper = SceneObject::Create("[Helper_Window]")->AddComponent<Helper_Window>();
  if (!Events().IsSetup) Setup();
  return *helper;
}

void Helper_Window::Setup() {
  Events().IsSetup = true;
  AddWindowEvent(MakeRef<Event_Extra_Map_End_Window>());
  AddStartWindowEvent(MakeRef<Event_Extra_Map_Start_Window>());
  AddWindowEvent(MakeRef<Event_Battle_Pass_End_Window>());
  AddWindowEvent(MakeRef<Event_Battle_Pass_Window>());
  AddWindowEvent(MakeRef<Event_BlackFriday_Event_Start_Window>());
  AddWindowEvent(MakeRef<Event_Offer_Preview_Window>());
  AddWindowEvent(MakeRef<Event_Charity_Event_End_Window>());
  // The features' own popups that no controller of theirs registers.
  AddWindowEvent(MakeRef<Event_Vanity_Bundle_Preview>());
  AddWindowEvent(MakeRef<Event_Welcome_Back_Reward_Window>());
  AddWindowEvent(MakeRef<Window_Play_Points_RewardEvent>());
  AddWindowEvent(MakeRef<Event_Booster_Hint_Window>());
  AddWindowEvent(MakeRef<Event_Region_Congrats_Window>());
  AddWindowEvent(MakeRef<Event_Advent_Calendar_Window>());
  AddWindowEvent(MakeRef<Event_Advent_Calendar_End_Window>());
  AddWindowEvent(MakeRef<Event_Chef_Card_Completed_Window>());
  AddWindowEvent(MakeRef<Event_Chef_Card_Window>());
  AddWindowEvent(MakeRef<Event_Clans_Tournaments_Start_Window>());
  AddWindowEvent(MakeRef<Event_Download_Error_Window>());
  AddWindowEvent(MakeRef<Event_Save_Warning_Window>());
}

void Helper_Window::ResetHelper() {
  Events().Plain.clear();
  Events().Starts.clear();
  Events().IsSetup = false;
}

void Helper_Window::AddWindowEvent(Ref<Event_Base_Window> event) { Insert(Events().Plain, std::move(event)); }

void Helper_Window::AddStartWindowEvent(Ref<Event_Base_Start_Window> event) {
  Insert(Events().Starts, std::move(event));
}

void Helper_Window::Enqueue(int priority, Delegate<bool()> show) {
  AddWindowEvent(MakeRef<Event_Once_Window>(priority, std::move(show)));
  // Shown in the scene that asks, even one without a cooking map.
  Instance();
}

bool Helper_Window::IsOnIdleMap() {
  if (!LobbyState::IsOnQuietMap()) return false;
  const Ref<UIViewController> views = UIViewController::Instance();
  return !views || views->GetStackCount() == 0;
}

bool Helper_Window::IsIdle() {
  // A popup that opened under a held finger would take its press, or cut a drag of the map short.
  return IsScreenQuiet() && !Input::IsPointerHeld() && !Global<PlayerAtWork>().Pressed;
}

bool Helper_Window::MayOpenByItself() {
  if (!IsIdle() || Manager_Window::Instance().HasAnyActiveWindows()) return false;
  if (const auto& tutorial = Controller_Tutorial::Instance(); tutorial && tutorial->IsTutorialActive()) return false;
  if (LobbyState::IsTakingUpLessons()) return false;
  // A guide's box speaks until it is tapped; a guide's hand only hints, and leaves by itself when a popup shows.
  if (LobbyState::IsGuideSpeaking()) return false;
  // Endless lives just won fly in first; a popup would hide them.
  const auto& lives = Controller_Immortality::Instance();
  const auto& extraMap = Controller_Extra_Map::Instance();
  return !lives || lives->IsReward_Immortalityed() || (extraMap && extraMap->NeedToEndLastEvent());
}

bool& Helper_Window::IsStartUpPassRunning() { return Global<StartUpPass>().Running; }

void Helper_Window::LoadExtraContent(const std::string& city) {
  Helper_Window& helper = Instance();
  helper._loadedEventContent = {};
  helper._extraContentLoading = true;
  Helper_Extra_Content_Download::TryGetContentUI(city, "Window_Event_Start", "ExtraContent_" + city,
                                                 {&helper, [&helper, city](const Ref<SceneObject>& content) {
                                                    helper._loadedEventContent = content;
                                                    helper._lastLoadedContentName = city;
                                                    helper._extraContentLoading = false;
                                                    helper.CheckConcreteEvent("Event_Extra_Map_Start_Window");
                                                  }});
}

void Helper_Window::TryShowWindow_Collect() {
  Helper_Window& helper = Instance();
  if (!helper.CollectAction || !MapStarter::Instance()) return;
  if (Manager_Window::Instance().HasActiveWindowType(WindowType::Window_Collect)) return;
  MapStarter::Instance()->ShowWindow_Collect(std::exchange(helper.CollectAction, {}));
}

bool Helper_Window::CanShowWindow() const { return IsIdle(); }

bool Helper_Window::CanShowWindowSafety() const { return MayOpenByItself(); }

void Helper_Window::CheckWindowEvents() {
  for (const auto& event : std::vector(Events().Plain)) event->CheckEvent();
  for (const auto& event : std::vector(Events().Starts)) event->CheckEvent();
}

void Helper_Window::CheckConcreteEvent(std::string_view className) {
  std::vector<Ref<Event_Base_Window>> events = Events().Plain;
  events.insert(events.end(), Events().Starts.begin(), Events().Starts.end());
  for (const Ref<Event_Base_Window>& event : events) {
    const Event_Base_Window& candidate = *event;
    if (::TypeName(typeid(candidate)) == className) return event->CheckEvent();
  }
}

void Helper_Window::OnEnable() {
  Global<PlayerAtWork>() = {};
  EventManager::Subscribe<Scene_PostStarted>(this, &Helper_Window::OnScenePostStarted);
  EventManager::Subscribe<Marathon_EventChange>(this, &Helper_Window::OnMarathonChange);
  EventManager::Subscribe<Marathon_EventActiveChange>(this, &Helper_Window::OnMarathonActiveChange);
}

void Helper_Window::OnDisable() {
  EventManager::Unsubscribe<Scene_PostStarted>(this, &Helper_Window::OnScenePostStarted);
  EventManager::Unsubscribe<Marathon_EventChange>(this, &Helper_Window::OnMarathonChange);
  EventManager::Unsubscribe<Marathon_EventActiveChange>(this, &Helper_Window::OnMarathonActiveChange);
}

void Helper_Window::OnScenePostStarted() {
  // A new screen is met afresh: what the player did on the last one is no reason to keep its popups back.
  Global<PlayerAtWork>() = {};
}

void Helper_Window::OnMarathonChange() {
  for (const char* event : {"Event_Marathon_Choice_Window", "Event_Marathon_End_Window",
                            "Event_Marathon_Fail_Reward_Window", "Event_Marathon_Start_Window"})
    CheckConcreteEvent(event);
}

void Helper_Window::OnMarathonActiveChange() {
  for (const char* event : {"Event_Marathon_End_Window", "Event_Marathon_Start_Window"}) CheckConcreteEvent(event);
}

void Helper_Window::OnUpdate() {
  WatchPlayer();
  if (!IsOnIdleMap() || IsStartUpPassRunning() || --_updateCounter > 0) return;
  _updateCounter = UpdateEveryNthFrame;
  // An open window keeps the popups back, not the checks: when it closes, the next one goes by fresh flags.
  if (IsIdle()) TryShowAny();
  // The features' checks ask the cooking state; a lobby without it shows only the popups queued once.
  if (Controller_Tutorial::Instance()) CheckWindowEvents();
  DropSpent();
}

void Helper_Window::TryShowAny() {
  if (TryShowWindow(Pass::IgnoringTutorial) || !CanShowWindowSafety()) return;
  if (TryShowWindow(Pass::Normal) || TryShowStartWindowForEvent()) return;
  if (!HasAnyPositivePriorityWindowToShow()) TryShowWindow(Pass::Negative);
}

bool Helper_Window::TryShowWindow(Pass pass) {
  for (const auto& event : std::vector(Events().Plain)) {
    const bool isInPass =
        (event->Priority < 0) == (pass == Pass::Negative) && (pass != Pass::IgnoringTutorial || event->IgnoreTutorial);
    if (!isInPass || !event->HaveToShow) continue;
    const std::string_view entry = event->StartEntry();
    // A start window past the visit's few waits on its button, marked, for the rest of the day.
    if (!entry.empty() && !StartWindowBudget::MayOpen(entry)) {
      StartWindowBudget::Wait(entry);
      continue;
    }
    if (event->TryShow()) {
      if (!entry.empty()) StartWindowBudget::Opened(entry);
      return true;
    }
  }
  return false;
}

bool Helper_Window::TryShowStartWindowForEvent() {
  const Ref<Event_Base_Start_Window> newest = FindNewestStartEvent();
  if (!newest) return false;
  if (!StartWindowBudget::MayOpen(newest->StartEntry())) {
    StartWindowBudget::Wait(newest->StartEntry());
    return false;
  }
  if (!newest->TryShow()) return false;
  StartWindowBudget::Opened(newest->StartEntry());
  newest->HaveToShow = false;
  newest->ApplyAppear();
  for (const auto& event : std::vector(Events().Starts)) {
    if (std::exchange(event->HaveToShow, false)) event->ApplyAppear();
  }
  return true;
}
