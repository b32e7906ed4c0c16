#include "cooking/ui/windows/window_system.h"

#include <map>
#include "base/strings.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/state/core/controller_locale.h"
#include "cooking/state/core/controller_pause.h"
#include "cooking/state/extra_maps/controller_large_ft.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/ui/boosters/booster_windows.h"
#include "cooking/ui/common_windows/help_windows.h"
#include "cooking/ui/common_windows/small_windows.h"
#include "cooking/ui/common_windows/window_lives.h"
#include "cooking/ui/common_windows/window_notice.h"
#include "cooking/ui/tournament/tournament_windows.h"
#include "cooking/ui/window_events/event_map_windows.h"
#include "cooking/ui/windows/back_button.h"
#include "cooking/ui/windows/cache_window.h"
#include "cooking/ui/windows/canvas_window.h"
#include "cooking/ui/windows/loader_window_content.h"
#include "cooking/ui/windows/manager_window.h"
#include "cooking/ui/windows/window_exceptions.h"
#include "engine/driver/screen_survey.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/application.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_streams.h"
#include "events/window_events.h"
#include "framework/context/memory_manager.h"
#include "framework/events/event_manager.h"
#include "support/cooking_test.h"
#include "utils/lobby/term_format.h"
#include "views/ui_view_controller.h"

namespace {

using enum NoticeMessageTypes;

/// In the table, but without a template.
class DailyTaskPopup final : public Window_Base {};
class UnlistedWindow final : public Window_Base {};

/// A window that depends on the scene, and counts how often it is told to refresh.
class SceneBoundWindow final : public Window_Base, public IWindowSceneSetup {
 public:
  void ReloadWindow() override { ++Reloads; }
  int Reloads = 0;
};

class WindowSystemTest : public CookingTest {
 protected:
  WindowSystemTest() { StartCooking(); }

  static Manager_Window& Windows() { return Manager_Window::Instance(); }
  static Window_System& System() { return *Context_Cooking::Instance().Windows; }
  static Starter_Common& Opener() { return *Starter_Common::AbstractInstance(); }
  static std::string Top() { return Windows().CurrentWindow() ? Windows().CurrentWindow()->Name() : ""; }
  static bool IsDimmed() { return Windows().Background()->IsActiveSelf(); }
  static void Settle() { RunSeconds(1.5); }
  template <class T>
  static Ref<Controller_Window> Open() {
    Windows().ShowWindow<T>();
    Settle();
    return Windows().CurrentWindow();
  }
  static void CloseTop() {
    Windows().CurrentWindow()->Hide();
    Settle();
  }
  void ExpectError(std::string_view text) {
    std::string all;
    for (const std::string& error : TakeErrors()) all += error + "\n";
    EXPECT_NE(all.find(text), std::string::npos) << all;
  }
};

class WindowBundleTest : public CookingTest {};

// A city's windows come from the first fitting bundle of its own tag, else of the later tag, in catalogue order; an
// event city has its own; any other city has none and says so.
TEST_F(WindowBundleTest, EachKindOfCityFindsItsWindowsBundle) {
  constexpr std::string_view Table = "<bundles>";
  std::string defs = ContentFiles::Read("Configs/Configs/DefsConfig.xml");
  SetDefs(defs.insert(defs.find(Table) + Table.size(),
                      R"(<bundle name="prague_map" tag="pr_startup"><scene name="Map_Prague"/></bundle>
      <bundle name="windows_map_prague" tag="pr_startup"/><bundle name="Windows_Kitchen_Late" tag="post_startup"/>)"));
  StartCooking();
  using enum WindowContentType;
  const std::string truck = Controller_Large_FT::Instance()->LargeFoodTruckName();
  const struct {
    WindowContentType Type;
    std::string City, Bundle;
  } cases[] = {
      {Common, "", "windows"},
      {Common_Startup, "Prague", "windows_startup"},
      {Map, "Prague", "windows_map_prague"},
      {Kitchen, "Prague", "Windows_Kitchen_Late"},
      {Map, truck, "windows_" + Strings::ToLower(truck)},
      {Common, "Nowhere", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Resolver_Window_Bundle::GetBundleName(c.Type, c.City), c.Bundle) << c.City;
  const std::vector<std::string> errors = TakeErrors();
  ASSERT_EQ(errors.size(), 1);
  EXPECT_NE(errors[0].find("can't find city bundle for city: 'Nowhere'"), std::string::npos) << errors[0];
  EXPECT_THROW(Resolver_Window_Bundle::GetBundleName(Resources, ""), NotSupportedException);
}

TEST_F(WindowSystemTest, TheGameWaitsForAWindowFromABundleAndTwoRequestsOpenOne) {
  Windows().ShowWindow<Window_Lives>();
  Windows().ShowWindow<Window_Lives>();
  EXPECT_TRUE(Windows().HasWindows());
  EXPECT_TRUE(Controller_Pause::Instance()->IsPaused());
  Settle();
  EXPECT_EQ(FindComponents<Window_Lives>().size(), 1);
  EXPECT_TRUE(Windows().CurrentWindow()->IsVisible());
  EXPECT_FALSE(Controller_Pause::Instance()->IsPaused());
  EXPECT_TRUE(IsDimmed());

  RunScript("tap Window_Lives/Page/Panel/Close\nwait 1");
  EXPECT_FALSE(FindComponent<Window_Lives>(Inactive::Include));
  EXPECT_FALSE(Windows().HasWindows() || Windows().HasAnyActiveWindows() || IsDimmed());
}

TEST_F(WindowSystemTest, AMissingTemplateOrRowGetsItsErrorAndLeavesTheGameUsable) {
  Open<DailyTaskPopup>();
  ExpectError("Failed to load window: 'DailyTaskPopup'");
  Open<UnlistedWindow>();
  ExpectError("Failed to load window: 'UnlistedWindow'");
  EXPECT_FALSE(Windows().HasWindows() || Controller_Pause::Instance()->IsPaused());

  Windows().ShowWindow<Window_Dialog>([](Window_Dialog&) { throw InvalidOperationException("bad data"); });
  Settle();
  ExpectError("Failed to load window: 'Window_Dialog'");
  EXPECT_FALSE(Windows().HasAnyActiveWindows());
  EXPECT_TRUE(Open<Window_Dialog>());
}

// The dim is cached like a window but has no window of its own to open; asking for it must not take it away.
TEST_F(WindowSystemTest, ACachedTemplateThatIsNoWindowIsRefusedAndKept) {
  Windows().ShowWindow<Background_Window>();
  ExpectError("Manager_Window.TryLoadFromCache(Background_Window): Invalid Controller!");
  EXPECT_FALSE(Windows().HasWindows() || Controller_Pause::Instance()->IsPaused());
  Open<Window_Lives>();
  EXPECT_TRUE(IsDimmed());

  // A window without its controller could never close, so it is not kept.
  System().Cache->Save("Window_Dialog", Spawn("<Object name='Bare'><Window_Dialog/></Object>"));
  ExpectError("Cache_Window.Save: can't find window controller on 'Bare'!");
  EXPECT_FALSE(System().Cache->Contains("Window_Dialog"));
}

// Only a window the game can do without fails its load quietly; any other says it will be tried again.
TEST_F(WindowBundleTest, AFailedLoadAsksForAReloadUnlessTheWindowIsSkippable) {
  for (const char* window : {"Window_Tournament_League_Info", "Window_Tournament_Help"})
    AddFile(Format("cooking/windows/map/{0}.xml", window), "<Object name=");
  StartCooking();
  Manager_Window::Instance().ShowWindow<Window_Tournament_League_Info>();
  Manager_Window::Instance().ShowWindow<Window_Tournament_Help>();
  RunSeconds(1);
  std::string all;
  for (const std::string& error : TakeErrors()) all += error + "\n";
  EXPECT_NE(all.find("Failed to load window: 'Window_Tournament_League_Info'"), std::string::npos) << all;
  EXPECT_EQ(all.find("HandleWindowLoadingError(Window_Tournament_League_Info)"), std::string::npos) << all;
  EXPECT_NE(all.find("HandleWindowLoadingError(Window_Tournament_Help): try reload."), std::string::npos) << all;
  EXPECT_FALSE(Manager_Window::Instance().HasWindows());
}

// A built-in window whose template cannot be read is told as it is preloaded, and stays out of the cache; the
// others are cached all the same. A class the table lacks is never ready.
TEST_F(WindowBundleTest, ABrokenBuiltInTemplateIsToldAndLeftOutOfTheCache) {
  AddFile("UI/Common/Window_Incompatible_Save.xml", "<Object name=");
  StartCooking();
  Manager_Window::Instance().PrepareForSceneLoading();
  RunSeconds(1.5);
  std::string all;
  for (const std::string& error : TakeErrors()) all += error + "\n";
  EXPECT_NE(all.find("Failed to cache window: 'Window_Incompatible_Save'"), std::string::npos) << all;
  Window_System& windows = *Context_Cooking::Instance().Windows;
  EXPECT_FALSE(windows.Cache->Contains("Window_Incompatible_Save"));
  EXPECT_TRUE(windows.Cache->Contains("Window_Force_Update"));

  EXPECT_FALSE(ILoader_Window_Content::Instance().IsWindowReady(WindowClass::Of<UnlistedWindow>()));
  all.clear();
  for (const std::string& error : TakeErrors()) all += error + "\n";
  EXPECT_NE(all.find("Loader_Window_Content.IsWindowReady: unknown window type: UnlistedWindow"), std::string::npos)
      << all;
}

TEST_F(WindowSystemTest, OneQueuedEntryRunsEachTimeTheStackEmpties) {
  // The collect window hurries its items for what is announced here, so only a real wait may be announced.
  std::vector<std::type_index> announced;
  EventManager::Subscribe<Window_WindowEnqueued>(this, [&](const auto& e) { announced.push_back(e.Type); });
  EventManager::Subscribe<Window_ActionEnqueued>(this, [&](const auto&) { announced.push_back(typeid(void)); });
  int calls = 0;
  Windows().EnqueueCallback([&] { ++calls; });
  EXPECT_EQ(calls, 1);
  Windows().ShowOrEnqueueSingleWindow<Window_Lives>();
  Settle();
  EXPECT_TRUE(announced.empty()) << "both ran at once";
  CloseTop();

  Open<Window_Lives>();
  Windows().ShowOrEnqueueSingleWindow<Window_Lives>();
  EXPECT_TRUE(Windows().IsQueueEmpty()) << "it is on top already";
  Windows().ShowOrEnqueueSingleWindow<Window_Dialog>();
  Windows().ShowOrEnqueueSingleWindow<Window_Question>();
  Windows().EnqueueCallback([&] { ++calls; });
  EXPECT_EQ(Windows().QueueSize(), 2) << "the question is dropped";
  EXPECT_EQ(announced, (std::vector<std::type_index>{typeid(Window_Dialog), typeid(void)}));

  CloseTop();
  EXPECT_EQ(Top(), "Window_Dialog");
  EXPECT_TRUE(IsDimmed());
  EXPECT_EQ(calls, 1);
  CloseTop();
  EXPECT_EQ(calls, 2);
  EXPECT_FALSE(Windows().HasWindows());
}

// A missing callback or window is the caller's fault: told, and nothing is queued or counted.
TEST_F(WindowSystemTest, AMissingCallbackOrWindowIsToldAndChangesNothing) {
  Open<Window_Lives>();
  Windows().EnqueueCallback({});
  ExpectError("Manager_Window.EnqueueCallback: callback is null!");
  EXPECT_TRUE(Windows().IsQueueEmpty());
  Windows().AddActiveWindow(nullptr);
  ExpectError("Manager_Window.AddActiveWindow: controller is null!");
  Windows().RemoveActiveWindow(nullptr);
  ExpectError("Manager_Window.RemoveActiveWindow: controller is null!");
  CloseTop();
  EXPECT_FALSE(Windows().HasWindows() || Windows().HasAnyActiveWindows());
}

// Asked again from under another window, a window already open is not opened a second time.
TEST_F(WindowSystemTest, AWindowOpenUnderAnotherIsNotOpenedTwice) {
  Open<Window_Lives>();
  Open<Window_Dialog>();
  Windows().ShowWindow<Window_Lives>();
  Settle();
  EXPECT_EQ(FindComponents<Window_Lives>().size(), 1);
  EXPECT_EQ(Top(), "Window_Dialog");
}

TEST_F(WindowSystemTest, ClosingAWindowUnderAnotherLeavesTheTopOneInCharge) {
  const Ref<Controller_Window> lower = Open<Window_Lives>();
  Open<Window_Dialog>();
  lower->Hide();
  Settle();
  ExpectError("Try to hide non-top window (Window_Lives instead of Window_Dialog)");
  EXPECT_EQ(Top(), "Window_Dialog");
  RunScript("tap 10,10\nwait 1");
  EXPECT_FALSE(Windows().HasAnyActiveWindows() || IsDimmed());
}

// The window beneath comes to the front as it takes charge again, and the one that closes is put back over it, so
// that its closing is seen rather than hidden behind it.
TEST_F(WindowSystemTest, AClosingWindowIsDrawnOverTheOneItUncovers) {
  const Ref<Controller_Window> lower = Open<Window_Lives>();
  const Ref<Controller_Window> upper = Open<Window_Dialog>();
  ASSERT_EQ(lower->GetTransform().Parent(), upper->GetTransform().Parent());
  upper->Hide();
  RunFrames(1);
  ASSERT_TRUE(upper->GetObject().IsActiveInHierarchy()) << "still on its way out";
  EXPECT_EQ(Top(), "Window_Lives");
  EXPECT_GT(upper->GetTransform().SiblingIndex(), lower->GetTransform().SiblingIndex());
  Settle();
}

// Under a window that wants no dim the dim is put away, not forgotten: the next window that wants one brings it back.
TEST_F(WindowSystemTest, TheDimComesBackForTheNextWindowThatWantsIt) {
  const Ref<Controller_Window> lower = Open<Window_Lives>();
  Windows().ShowWindow<Window_Dialog>([](Window_Dialog& window) {
    const Ref<Controller_Window> controller = window.GetComponent<Controller_Window>();
    controller->WithBackground = false;
    controller->Show();
  });
  Settle();
  lower->Hide();
  Settle();
  ExpectError("Try to hide non-top window");
  EXPECT_FALSE(IsDimmed());
  Windows().CurrentWindow()->Hide();
  EXPECT_FALSE(Windows().Background()->IsFadingOut()) << "a put-away dim has nothing to fade";
  Settle();
  Open<Window_Lives>();
  EXPECT_TRUE(IsDimmed());
}

// A window with a sorting canvas of its own would otherwise be drawn under the dim, or the dim over the window below.
TEST_F(WindowSystemTest, TheDimSortsJustBelowAWindowThatSortsItself) {
  Windows().ShowWindow<Window_Dialog>([](Window_Dialog& window) {
    const Ref<Controller_Window> controller = window.GetComponent<Controller_Window>();
    controller->OverrideCanvas = window.GetObject().AddComponent<Canvas>();
    controller->OverrideCanvas->SetSortingOrder(5);
    controller->Show();
  });
  Settle();
  const Ref<Canvas> dim = Windows().Background()->OverrideCanvas;
  EXPECT_TRUE(dim->OverridesSorting());
  EXPECT_EQ(dim->SortingOrder(), 4);

  Open<Window_Lives>();
  EXPECT_FALSE(dim->OverridesSorting()) << "a window that does not sort itself keeps the dim in sibling order";
  EXPECT_EQ(dim->SortingOrder(), -1);
}

// Fading out after the last window closed, the dim still takes the taps, so a quick tap presses nothing under it; a
// script's tap waits for it to go, as a player does.
TEST_F(WindowSystemTest, TheDimTakesTheTapsUntilItHasFadedOut) {
  Spawn("<Object name='Floor'><Canvas/><Object name='Under' stretch='both'><Image/><Button/></Object></Object>");
  int clicks = 0;
  Streams::PointerClicks(*Get("Under")).Subscribe(Get("Under").Get(), [&] { ++clicks; });
  const Vector2 corner{-520, -940};
  Open<Window_Lives>();
  Windows().CurrentWindow()->Hide();
  RunSeconds(0.1);
  ASSERT_TRUE(Windows().Background()->IsFadingOut());
  Tap(corner);
  EXPECT_EQ(clicks, 0) << "the fading dim let a tap through";
  RunSeconds(0.5);
  EXPECT_FALSE(IsDimmed());
  Tap(corner);
  EXPECT_EQ(clicks, 1);

  Open<Window_Lives>();
  Windows().CurrentWindow()->Hide();
  RunFrames(1);
  RunScript("tap 10,950");
  EXPECT_EQ(clicks, 2);
  EXPECT_FALSE(IsDimmed());
}

TEST_F(WindowSystemTest, AWindowThatOpensOverAHeldFingerTakesItsPress) {
  const Ref<Controller_Window> lower = Open<Window_Lives>();
  const std::vector<ScreenSurvey::Entry> close = ScreenSurvey().Find("Panel/Close");
  ASSERT_EQ(close.size(), 1u);
  const std::optional<Vector2> point = ScreenSurvey::ReachablePoint(close.front());
  ASSERT_TRUE(point);
  Send({InputEvent::Type::Down, *point});
  Open<Window_Dialog>();
  Release();
  Settle();
  EXPECT_EQ(Top(), "Window_Dialog");
  EXPECT_TRUE(lower->IsActiveInHierarchy()) << "the covered window's close button took the press";
  EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(WindowSystemTest, ASuspendedWindowComesBackToItsPlaceAndACachedOneBackIntoSight) {
  const Ref<Controller_Window> parent = Open<Window_Lives>();
  parent->EndAnim = Controller_Window::EndAnimType::ToLeft;
  parent->Suspend();
  parent->Hide();
  EXPECT_TRUE(parent->IsSuspended());
  const Ref<Controller_Window> child = Open<Window_Notice>();
  CloseTop();
  EXPECT_TRUE(parent->IsVisible());
  EXPECT_NEAR(parent->GetTransform().AnchoredPosition().x, 0, 1);

  child->StartAnim = Controller_Window::StartAnimType::RotateScaleUp;
  EXPECT_EQ(Open<Window_Notice>(), child);
  EXPECT_EQ(child->GetComponent<CanvasGroup>()->Alpha(), 1);
}

/// How many of the top-window subscriptions are `window`'s own, once those dropped have been swept.
int TopWindowWatches(const Controller_Window& window) {
  EventManager::CleanUp();
  int count = 0;
  for (EventHandler* handler : EventManager::Handlers()) {
    if (handler->PayloadType() != typeid(Window_TopWindowChange)) continue;
    for (const EventHandler::Watcher& watcher : handler->Watchers()) count += watcher.Owner.Body() == &window;
  }
  return count;
}

TEST_F(WindowSystemTest, AWindowStepsAsideOnlyForTheChildItOpenedAndNotAfterThatOneFailedToLoad) {
  const Ref<Controller_Window> parent = Open<Window_Lives>();
  // Each failed load ends the wait.
  for (int i = 0; i < 3; ++i) {
    parent->OpenOver([] { Windows().ShowWindow<DailyTaskPopup>(); });
    EXPECT_EQ(TopWindowWatches(*parent), 1) << "it waits for the child";
    Settle();
    ExpectError("Failed to load window: 'DailyTaskPopup'");
    EXPECT_TRUE(parent->IsVisible());
    EXPECT_EQ(TopWindowWatches(*parent), 0) << "the failed load left it listening";
  }
  Open<Window_Dialog>();
  EXPECT_EQ(Top(), "Window_Dialog");
  EXPECT_TRUE(parent->IsVisible()) << "it went on waiting for the child that never came";
  CloseTop();

  parent->OpenOver([] { Windows().ShowWindow<Window_Dialog>(); });
  EXPECT_TRUE(parent->IsVisible()) << "the child is still loading";
  Settle();
  EXPECT_TRUE(parent->IsSuspended());
  CloseTop();
  EXPECT_TRUE(parent->IsVisible());
  EXPECT_EQ(Top(), "Window_Lives");

  // Another window's load, on its way already, fails first: the child still comes, and this one steps aside for it.
  Windows().ShowWindow<DailyTaskPopup>();
  parent->OpenOver([] { Windows().ShowWindow<Window_Dialog>(); });
  Settle();
  ExpectError("Failed to load window: 'DailyTaskPopup'");
  EXPECT_EQ(Top(), "Window_Dialog");
  EXPECT_TRUE(parent->IsSuspended());
  CloseTop();
  EXPECT_TRUE(parent->IsVisible());
}

TEST_F(WindowSystemTest, TheBackKeyClosesWhatAllowsItAndOtherwiseReachesTheScene) {
  int sceneBacks = 0;
  BackButton::AddCallback([&] { ++sceneBacks; });
  Open<Window_Lives>();
  Opener().OpenWindow_Notice(conflict_confirmation);
  RunScript("wait 1\nback\ntap 10,10\nwait 1");
  bool after = false;
  Windows().TryToHideAllWindows([&] { after = true; });
  EXPECT_EQ(Top(), "Window_Notice");
  EXPECT_TRUE(after) << "what waits for the windows goes on even when one of them stays";

  RunScript("tap BigVariant/Body/Ok\nwait 1\nback\nwait 1");
  EXPECT_EQ(Top(), "");

  // Whatever its template says, a collect window would lose its rewards to the back key.
  Open<Window_Lives>()->Type = WindowType::Window_Collect;
  RunScript("back\nwait 1");
  EXPECT_EQ(Top(), "Window_Lives");
  Windows().CurrentWindow()->Type = WindowType::Window_Lives;
  RunScript("back\nwait 1");
  EXPECT_EQ(Top(), "");
  EXPECT_EQ(sceneBacks, 0);
  EXPECT_TRUE(UIViewController::Instance()->IsEmpty()) << "the lobby must not offer to quit";
  RunScript("back");
  EXPECT_EQ(sceneBacks, 1);

  // A lesson leads the player's hand: the back key must not take a window or the scene from under it.
  Controller_Tutorial::Instance()->ForceBeginTutorialForDebug("KitchenSuperCombo");
  Open<Window_Lives>();
  RunScript("back\nwait 1");
  EXPECT_EQ(Top(), "Window_Lives");
  CloseTop();
  RunScript("back");
  EXPECT_EQ(sceneBacks, 1);
}

TEST_F(WindowSystemTest, AWindowMovesOnlyAlongItsStatesAndSaysSoOnce) {
  const Ref<Controller_Window> window = Open<Window_Dialog>();
  std::vector<WindowState> changes;
  EventManager::Subscribe<Window_StateChange>(this, [&](const Window_StateChange& e) { changes.push_back(e.State); });
  window->Show();
  EXPECT_TRUE(changes.empty()) << "a shown window does not show again";
  window->ForceShow();
  EXPECT_EQ(changes, (std::vector{WindowState::Appear, WindowState::Shown}));

  changes.clear();
  window->Suspend();
  window->Hide();
  EXPECT_TRUE(window->IsSuspended()) << "only a window on screen hides";
  window->WakeUp();
  EXPECT_EQ(changes, (std::vector{WindowState::Suspended, WindowState::Shown}));
  CloseTop();

  // A listener that closes it again at once: the manager never hears of the opening.
  changes.clear();
  EventManager::Subscribe<Window_Appear>(this, [&](const Window_Appear& e) { e.Window->ForceHide(); });
  Open<Window_Dialog>();
  EXPECT_EQ(changes, (std::vector{WindowState::Disappear, WindowState::Hidden}));
  EXPECT_FALSE(Windows().HasWindows());
}

// Windows, the map and the kitchen follow these notices in the order they come; a forced show and hide run through
// all of theirs in one call, the manager's own notices nested inside the state change that causes them.
TEST_F(WindowSystemTest, AForcedShowAndHideTellEveryStepInOrderWithTheManagersNested) {
  std::string heard;
  const auto name = [](const Ref<Controller_Window>& window) { return window ? window->Name() : std::string("none"); };
  EventManager::Subscribe<Window_Appear>(this,
                                         [&](const Window_Appear& e) { heard += "appear " + name(e.Window) + "; "; });
  EventManager::Subscribe<Window_Show>(this, [&](const Window_Show& e) { heard += "show " + name(e.Window) + "; "; });
  EventManager::Subscribe<Window_Disapper>(
      this, [&](const Window_Disapper& e) { heard += "disappear " + name(e.Window) + "; "; });
  EventManager::Subscribe<Window_Hide>(this, [&](const Window_Hide& e) { heard += "hide " + name(e.Window) + "; "; });
  EventManager::Subscribe<Window_TopWindowChange>(
      this, [&](const Window_TopWindowChange& e) { heard += "top " + name(e.Window) + "; "; });
  EventManager::Subscribe<Window_StateChange>(
      this, [&](const Window_StateChange& e) { heard += Format("state {0} {1}; ", ToText(e.State), e.Force); });
  const Ref<Controller_Window> lives = Open<Window_Lives>();
  const Ref<Controller_Window> dialog = Open<Window_Dialog>();
  dialog->ForceHide();
  dialog->ForceShow();
  heard.clear();
  lives->Suspend();
  dialog->ForceHide();
  EXPECT_EQ(heard,
            "state Suspended False; disappear Window_Dialog; top Window_Lives; show Window_Lives; state Shown False; "
            "state Disappear False; hide Window_Dialog; state Hidden False; ")
      << "the window beneath is woken inside the closing one's disappearing";
  heard.clear();
  int queued = 0;
  Windows().EnqueueCallback([&] {
    heard += "queued; ";
    ++queued;
  });
  lives->ForceHide();
  EXPECT_EQ(heard, "disappear Window_Lives; queued; state Disappear False; hide Window_Lives; state Hidden False; ")
      << "the last window hands over to the queue, and no window is on top";
  EXPECT_EQ(queued, 1);
  heard.clear();
  dialog->ForceShow();
  EXPECT_EQ(heard,
            "appear Window_Dialog; top Window_Dialog; state Appear True; show Window_Dialog; state Shown False; ");
  heard.clear();
  dialog->Kill();
  EXPECT_EQ(heard, "hide Window_Dialog; state Hidden False; ") << "killed, it skips its disappearing";
  EXPECT_FALSE(Windows().HasWindows()) << "and still leaves the stack";
}

TEST_F(WindowSystemTest, AWindowFromAboveSaysItIsShownHalfwayThroughItsMove) {
  const Ref<Controller_Window> window = Open<Window_Notice>();
  CloseTop();
  window->StartAnim = Controller_Window::StartAnimType::FromTop;
  Windows().ShowWindow<Window_Notice>();
  ASSERT_EQ(Windows().CurrentWindow(), window) << "it was cached";
  // The kit's windows move for 0.32 s and wait 0.2 s more.
  RunSeconds(0.3f);
  EXPECT_FALSE(window->IsVisible());
  RunSeconds(0.1f);
  EXPECT_TRUE(window->IsVisible()) << "not after the whole move";
}

// With the default timings each opening says it is shown once its move is over and half a second more; one from
// above at half its move.
TEST_F(WindowSystemTest, EachOpeningSaysItIsShownAtItsOwnTime) {
  using Anim = Controller_Window::StartAnimType;
  const std::pair<Anim, double> cases[] = {{Anim::NoAnim, 0.5},      {Anim::ScaleUp, 0.755},   {Anim::FromLeft, 1},
                                           {Anim::FromRight, 1},     {Anim::FromTop, 0.75},    {Anim::FromDown, 1},
                                           {Anim::RotateScaleUp, 1}, {Anim::EventStartShow, 1}};
  for (const auto& [anim, shownAt] : cases) {
    const Ref<Controller_Window> window =
        Spawn(Format("<Object><Controller_Window Type='Window_Dialog' StartAnim='{0}'/></Object>", ToText(anim)))
            ->GetComponent<Controller_Window>();
    window->Show();
    RunSeconds(shownAt - 0.05);
    EXPECT_FALSE(window->IsVisible()) << ToText(anim);
    RunSeconds(0.1);
    EXPECT_TRUE(window->IsVisible()) << ToText(anim);
    window->ForceHide();
    RunFrames(2);
    EXPECT_FALSE(window) << "not cached, it goes";
  }
}

// Either of a window's close buttons closes it with its animation.
TEST_F(WindowSystemTest, EitherCloseButtonClosesTheWindow) {
  for (const char* button : {"Close", "AlsoClose"}) {
    const Ref<Controller_Window> window =
        Spawn(
            "<Object><Controller_Window Type='Window_Dialog' HideButton='@Close' OptionalHideButton='@AlsoClose'/>"
            "<Object name='Close'><Button/></Object><Object name='AlsoClose'><Button/></Object></Object>")
            ->GetComponent<Controller_Window>();
    window->Show();
    Settle();
    ASSERT_EQ(Windows().CurrentWindow(), window);
    window->GetTransform().Find(button)->GetObject().GetComponent<Button>()->OnClick.Invoke();
    EXPECT_EQ(window->State(), WindowState::Disappear) << button;
    Settle();
    EXPECT_FALSE(window) << button;
    EXPECT_FALSE(Windows().HasWindows());
  }
}

TEST_F(WindowSystemTest, TheBackKeyWaitsForWindowsStillInTheQueueAndOnlyTheTopCallbackLeaves) {
  int first = 0, second = 0;
  const Action<> one{this, [&] { ++first; }}, two{this, [&] { ++second; }};
  BackButton::AddCallback(one);
  BackButton::AddCallback(two);
  BackButton::RemoveCallback(one);
  ExpectError("Try to remove non-top callback");

  Windows().ShowWindow<Window_Lives>();
  RunScript("back");
  EXPECT_EQ(first + second, 0) << "a window is on its way";
  Settle();
  ASSERT_EQ(Top(), "Window_Lives");
  RunScript("back\nwait 1\nback");
  EXPECT_EQ(Top(), "");
  EXPECT_EQ(second, 1);
  BackButton::RemoveCallback(two);
  RunScript("back");
  EXPECT_EQ(first, 1);
}

TEST_F(WindowSystemTest, QuittingLeavesTheWindowsAsTheyAre) {
  Open<Window_Lives>();
  Windows().OnApplicationQuit();
  Windows().OnSceneUnloaded();
  EXPECT_EQ(Top(), "Window_Lives");
  EXPECT_TRUE(Windows().CurrentWindow()->IsVisible());
}

TEST_F(WindowSystemTest, ADialogAnswersOnlyThroughItsButtons) {
  for (const auto& [command, expected] : {std::pair{"tap Yes", "yes"}, {"tap No", "no"}, {"tap 10,10", ""}}) {
    std::string answer;
    bool wasClosing = false;
    Windows().ShowWindow<Window_Dialog>([&](Window_Dialog& dialog) {
      dialog.Show("Leave?", {this, [&] { answer = "yes", wasClosing = !Windows().CurrentWindow(); }},
                  {this, [&] { answer = "no", wasClosing = !Windows().CurrentWindow(); }});
    });
    Settle();
    Windows().CurrentWindow()->BackgroundHide = true;
    RunScript(command);
    Settle();
    EXPECT_EQ(answer, expected) << command;
    EXPECT_EQ(wasClosing, !answer.empty()) << "the answer comes once the window is on its way out";
    EXPECT_EQ(Top(), "");
  }
}

TEST_F(WindowSystemTest, ASceneChangeClearsTheStackAndDropsWhatWasLoading) {
  int finished = 0;
  Open<Window_Lives>()->SetHidingCallBack([&](Controller_Window&) { ++finished; });
  Windows().ShowWindow<Window_Dialog>();
  Windows().OnSceneUnloaded();
  Windows().PrepareForSceneLoading();
  EXPECT_FALSE(Controller_Pause::Instance()->IsPaused());
  Settle();
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(Windows().HasWindows() || Windows().HasAnyActiveWindows() || IsDimmed());

  Opener().ShowWindow_Booster_Lock(BoosterName::Waiter);
  EXPECT_EQ(Top(), "Window_Booster_Lock") << "it was preloaded";
}

TEST_F(WindowSystemTest, AReplacedManagerLetsGo) {
  Open<Window_Notice>();
  Windows().ShowWindow<Window_Dialog>();
  Context_Cooking::Instance().ReinitManager_Window();
  Settle();
  EXPECT_FALSE(Controller_Pause::Instance()->IsPaused());
  Open<Window_Notice>();
  CloseTop();
  EXPECT_EQ(FindComponents<Background_Window>(Inactive::Include).size(), 1);
}

// A new scene tells every cached window that depends on it to refresh itself; the others are left alone.
TEST_F(WindowSystemTest, ASceneStartRefreshesTheCachedWindowsThatDependOnIt) {
  System().Cache->Save(
      "SceneBoundWindow",
      Spawn("<Object name='Bound'><Controller_Window Type='Window_Dialog'/><SceneBoundWindow/></Object>"));
  const std::optional<CacheItem> item = System().Cache->Load("SceneBoundWindow");
  ASSERT_TRUE(item);
  const Ref<SceneBoundWindow> window = item->SceneObject->GetComponent<SceneBoundWindow>();
  ASSERT_TRUE(window);
  Windows().PrepareForSceneLoading();
  EXPECT_EQ(window->Reloads, 0) << "not before the scene loads";
  Windows().RefreshSceneRelatedWindows();
  EXPECT_EQ(window->Reloads, 1);
  Settle();
}

TEST_F(WindowSystemTest, LowMemoryDropsClosedBundleWindowsOnlyWhereThatIsSwitchedOn) {
  Windows().PrepareForSceneLoading();
  Settle();
  MemoryManager::Instance().TrySafeClearMemory(true);
  EXPECT_TRUE(System().Cache->Contains("Window_Booster_Lock"));

  const auto invalidator =
      MakeRef<Invalidator_Window_Cache>(System().Setup, System().Manager, System().Cache, Settings_Window_Cache{true});
  MemoryManager::Instance().TrySafeClearMemory(true);
  EXPECT_FALSE(System().Cache->Contains("Window_Booster_Lock"));
  EXPECT_TRUE(System().Cache->Contains("Window_Notice"));

  // What is on screen or waiting its turn stays.
  Windows().PrepareForSceneLoading();
  Settle();
  ASSERT_TRUE(System().Cache->Contains("Window_Upgrade_Notice") && System().Cache->Contains("Window_Machine_Info"));
  Opener().ShowWindow_Booster_Lock(BoosterName::Waiter);
  Windows().ShowOrEnqueueSingleWindow<Window_Upgrade_Notice>();
  Open<Window_Lives>();
  ASSERT_EQ(Top(), "Window_Lives") << "the booster's window is on screen under it";
  MemoryManager::Instance().TrySafeClearMemory(true);
  EXPECT_TRUE(System().Cache->Contains("Window_Booster_Lock"));
  EXPECT_TRUE(System().Cache->Contains("Window_Upgrade_Notice"));
  EXPECT_FALSE(System().Cache->Contains("Window_Machine_Info"));
}

// A window kept in the cache stays in memory for good, and a skippable one fails without asking for a reload; each
// family's count tells a window put in the wrong bundle.
TEST_F(WindowSystemTest, TheTableKnowsWhereEachWindowLivesAndWhichToKeep) {
  std::map<WindowContentType, int> perType;
  std::vector<std::string> cached, skippable;
  for (const auto& [name, info] : System().Setup.Windows) {
    ++perType[info.Type];
    if (info.IsCached) cached.push_back(name);
    if (info.IsSkippable) skippable.push_back(name);
  }
  using enum WindowContentType;
  EXPECT_EQ(perType, (std::map<WindowContentType, int>{
                         {Resources, 7}, {Common_Startup, 21}, {Common, 8}, {Map, 83}, {Kitchen, 9}}));
  EXPECT_EQ(cached,
            (std::vector<std::string>{"Window_Booster_Lock", "Window_Machine_Info", "Window_Upgrade_Notice",
                                      "Window_Upgrade_For_Spoons", "WinWindow", "LoseWindow", "Window_Lose_Use_Booster",
                                      "Window_Pause", "Window_Recommendation_Upgrade", "ShopWindow", "Window_Replay"}));
  EXPECT_EQ(skippable, (std::vector<std::string>{"Window_Event_Start", "Window_Holiday_Reward",
                                                 "Window_Restaurant_Complete", "Window_Tournament_Start",
                                                 "Window_Tournament_League_Info", "Window_City_Postcard",
                                                 "Window_Charity_Event_Start", "Window_Charity_Event_Help"}));
  EXPECT_EQ(System().Setup.Windows.At("Window_Lives").Identifier, "Window_Lives");
  EXPECT_EQ(System().Setup.Windows.At("Window_Collect").Identifier, "UI/CityMap/Window_Collect");

  // A content is looked for in the bundle of its own type, so a content filed under another would never be found.
  std::map<WindowContentType, std::vector<std::string>> contents;
  for (const auto& [name, info] : System().Setup.Contents) {
    contents[info.Type].push_back(name);
    EXPECT_EQ(info.Identifier, name);
  }
  EXPECT_EQ(contents[Common], (std::vector<std::string>{"SpriteSettings", "PlayWindow"}));
  EXPECT_EQ(contents[Map].size(), 14u);
  EXPECT_EQ(contents[Kitchen], (std::vector<std::string>{"Window_Leave_Event_Level", "Window_Open_Road_Branch",
                                                         "Window_Pause", "LoseWindow", "WinWindow"}));
}

TEST_F(WindowSystemTest, NamedContentIsFoundByNameParameterAndCity) {
  EXPECT_EQ(System().Setup.Windows.size(), 128);
  EXPECT_EQ(System().Setup.Contents.size(), 21);
  EXPECT_THROW(Setup_Window_Content().Add("A").Add("A"), ArgumentException);

  ILoader_Window_Content& loader = ILoader_Window_Content::Instance();
  EXPECT_TRUE(loader.LoadCommonContent("Nothing", "x").Error().As<Exception_Window_Content_Info_Not_Found>());
  ExpectError("LoadContent Failed");
  const Failure error = loader.LoadCityContent("WinWindow", "Atlantis").Error();
  ASSERT_TRUE(error.As<Exception_Window_Bundle_Not_Ready>());
  EXPECT_NE(error.Message().find("'WinWindow_Atlantis'"), std::string::npos);
  ExpectError("can't find city bundle for city: 'Atlantis'");

  // Whether an event's own dressing ships is known without asking for it, and so without an error.
  EXPECT_TRUE(loader.HasExtraContent("Window_Event_End", "Diner", "ExtraContent_Diner"));
  EXPECT_FALSE(loader.HasExtraContent("Window_Event_End", "NewYork", "ExtraContent_NewYork"));
  EXPECT_FALSE(loader.HasExtraContent("Nothing", "Diner", "ExtraContent_Diner"));
  std::vector<bool> dressed;
  for (const char* town : {"Diner", "NewYork"})
    EventMapWindows::LoadTownEndContent(
        town, {this, [&dressed](const Ref<SceneObject>& content) { dressed.push_back(static_cast<bool>(content)); }});
  for (int frame = 0; frame < 120 && dressed.size() < 2; ++frame) RunFrames(1);
  EXPECT_EQ(dressed, (std::vector<bool>{false, true})) << "the bare answer comes at once, the dressing once loaded";
}

TEST_F(WindowSystemTest, ANoticeIsAnsweredOnceHoweverItCloses) {
  const std::pair<const char*, bool> ways[] = {
      {"tap BigVariant/Body/Ok", true}, {"tap BigVariant/Close", false}, {"tap 10,10", false}};
  std::vector<bool> told;
  const ListenerToken token =
      EventManager::Subscribe<Window_Notice_Action>(this, [&told](const Window_Notice_Action& e) {
        if (e.Type == factory_full) told.push_back(e.Confirm);
      });
  for (const auto& [command, expected] : ways) {
    std::vector<bool> answers;
    told.clear();
    Opener().OpenWindow_Notice(factory_full, [&](bool answer) { answers.push_back(answer); });
    Settle();
    RunScript(command);
    Settle();
    EXPECT_EQ(answers, std::vector{expected}) << command;
    EXPECT_EQ(told, std::vector{expected}) << command << ": the rest of the game hears the answer once too";
  }
  EventManager::Unsubscribe<Window_Notice_Action>(token);
}

// The window is cached, so the warning's red must not stay for the next notice.
// A notice whose answer changes the scene waits for one of its buttons: neither the back key nor the dim closes it.
TEST_F(WindowSystemTest, ANoticeThatMustBeAnsweredIgnoresTheBackKeyAndTheDim) {
  BackButton::AddCallback([] {});
  for (const auto& [type, closable] : {std::pair{download_error_window, false},
                                       {download_error_window_no_internet, false},
                                       {download_error_startup, false},
                                       {download_error_loading, false},
                                       {download_error_map, true},
                                       {factory_full, true}}) {
    Opener().OpenWindow_Notice(type);
    Settle();
    RunScript("back\nwait 1");
    EXPECT_EQ(Top(), closable ? "" : "Window_Notice") << EnumName(type);
    if (closable) continue;
    RunScript("tap 10,10\nwait 1");
    EXPECT_EQ(Top(), "Window_Notice") << EnumName(type);
    Windows().OnSceneUnloaded();
  }
}

TEST_F(WindowSystemTest, OnlyAWarningMakesItsConfirmingButtonRed) {
  for (const auto& [type, sprite] : {std::pair{leave_level, "ui/button_red"},
                                     {factory_full, "ui/button_green"},
                                     {quit, "ui/button_red"},
                                     {no_money, "ui/button_green"}}) {
    Opener().OpenWindow_Notice(type);
    Settle();
    EXPECT_EQ(Get<Image>("BigVariant/Body/Ok")->GetSprite().Name(), sprite) << EnumName(type);
    CloseTop();
  }
}

TEST_F(WindowSystemTest, EveryNoticeHasItsText) {
  for (const NoticeMessageTypes type : EnumValues<NoticeMessageTypes>()) {
    Opener().OpenWindow_NoticeWith(type, {.FormatValue = "7"});
    const std::string text = Get<Text>("BigVariant/Body/Column/Description")->GetText();
    EXPECT_TRUE(text.find(' ') != std::string::npos && text.find_first_of("{<") == std::string::npos) << text;
    // Only where the game tries again does the button say so.
    const bool retries = type == download_error_startup || type == download_error_startup_no_internet ||
                         type == download_error_map || type == download_error_map_no_internet;
    if (type != leave_level) {
      EXPECT_EQ(
          Get<Text>("BigVariant/Body/Ok/Label")->GetText(),
          Controller_Locale::Trans(retries ? "Common.Window_Notice.ButtonAgain" : "Common.Window_Notice.ButtonOk"))
          << EnumName(type);
    }
    EXPECT_EQ(Get("BigVariant/Body/Column/BrokenLife")->IsActiveSelf(), type == leave_level) << EnumName(type);
    Windows().OnSceneUnloaded();
  }

  // A map's or a window's failed download says what a failed loading says; leaving a level speaks of the life lost.
  const auto description = [](NoticeMessageTypes type) {
    Opener().OpenWindow_Notice(type);
    const std::string text = Get<Text>("BigVariant/Body/Column/Description")->GetText();
    Windows().OnSceneUnloaded();
    return text;
  };
  EXPECT_EQ(description(download_error_map), description(download_error_loading));
  EXPECT_EQ(description(download_error_window), description(download_error_loading));
  EXPECT_EQ(description(download_error_window_no_internet), description(download_error_loading_no_internet));
  EXPECT_EQ(description(download_error_map_no_internet), description(download_error_loading_no_internet));
  EXPECT_EQ(description(leave_level), AppUtils::TermFormat("level_lose_hp_2"));
  Opener().OpenWindow_Notice(leave_level);
  EXPECT_EQ(Get<Text>("BigVariant/Body/Ok/Label")->GetText(), AppUtils::TermFormat("level_lose_hp_3"));
  EXPECT_EQ(Get<Text>("BigVariant/Title/Label")->GetText(), AppUtils::TermFormat("level_lose_hp_1"));
  Windows().OnSceneUnloaded();
}

// Quitting is the one answer that leaves the game, and only on a yes.
TEST_F(WindowSystemTest, TheQuitNoticeQuitsOnlyOnAYes) {
  for (const auto& [command, quits] : {std::pair{"tap BigVariant/Close", false}, {"tap BigVariant/Body/Ok", true}}) {
    Opener().OpenWindow_Notice(quit);
    Settle();
    RunScript(command);
    Settle();
    EXPECT_EQ(Application::IsQuitRequested(), quits) << command;
    EXPECT_EQ(Top(), "") << command;
  }
}

// The small layout shows alone and carries the message in the colour asked for.
TEST_F(WindowSystemTest, TheSmallLayoutShowsAloneInTheColourAskedFor) {
  const Color blue{0, 0, 1, 1};
  Opener().OpenWindow_NoticeWith(no_money, {.Layout = NoticeWindowType::SmallWindow, .DescriptionColor = blue});
  Settle();
  EXPECT_FALSE(Get("BigVariant")->IsActiveSelf());
  ASSERT_TRUE(Get("SmallVariant")->IsActiveSelf());
  const Ref<Text> description = Get<Text>("SmallVariant/Body/Column/Description");
  EXPECT_EQ(description->GetText(), Controller_Locale::Trans("Common.Window_Notice.MessageTypes.no_money"));
  EXPECT_EQ(description->GetColor(), blue);
  CloseTop();

  Opener().OpenWindow_Notice(no_money);
  Settle();
  EXPECT_TRUE(Get("BigVariant")->IsActiveSelf() && !Get("SmallVariant")->IsActiveSelf()) << "the window is reused";
  EXPECT_EQ(Get<Text>("BigVariant/Body/Column/Description")->GetColor(),
            (Color{0xa5 / 255.f, 0x58 / 255.f, 0x2e / 255.f, 1}));
  CloseTop();
}

// The question names the closed level by its number in the whole town, counted from one.
TEST_F(WindowSystemTest, TheQuestionNamesTheLevelByItsNumberInTheTown) {
  const LevelId level("NewYork", 1, 3);
  Windows().ShowWindow<Window_Question>([level](Window_Question& window) { window.Show(level); });
  Settle();
  ASSERT_EQ(Top(), "Window_Question");
  EXPECT_EQ(Get<Text>("Window_Question/Page/Panel/Title/Label")->GetText(),
            Controller_Locale::TransFormat("MapUI.QuestionWndow.LevelText", 14));
  EXPECT_EQ(FindComponent<Window_Question>()->ShownLevel, level);
  CloseTop();
}

// A handful of gems goes in one tap; more are spent only after the notice's yes, and closing it spends nothing.
TEST_F(WindowSystemTest, GemsBeyondAHandfulAreSpentOnlyAfterAYes) {
  int spent = 0;
  Opener().ConfirmGems(Starter_Common::GemsSpentWithoutAsking, [&] { ++spent; });
  Settle();
  EXPECT_EQ(spent, 1);
  EXPECT_EQ(Top(), "");
  for (const auto& [command, expected] : {std::pair{"tap BigVariant/Close", 1}, {"tap BigVariant/Body/Ok", 2}}) {
    Opener().ConfirmGems(60, [&] { ++spent; });
    Settle();
    ASSERT_EQ(Top(), "Window_Notice");
    EXPECT_NE(Get<Text>("BigVariant/Body/Column/Description")->GetText().find("60"), std::string::npos);
    RunScript(command);
    Settle();
    EXPECT_EQ(spent, expected) << command;
  }
}

// The answered form: a no, or closing, answers false, so that a waiting purchase ends instead of hanging.
TEST_F(WindowSystemTest, TheGemQuestionAnswersEitherWay) {
  EXPECT_TRUE(Opener().AskGems(Starter_Common::GemsSpentWithoutAsking).Value());
  for (const auto& [command, expected] : {std::pair{"tap BigVariant/Close", false}, {"tap BigVariant/Body/Ok", true}}) {
    const Promise<bool> answer = Opener().AskGems(90);
    Settle();
    EXPECT_TRUE(answer.IsPending());
    RunScript(command);
    Settle();
    ASSERT_TRUE(answer.IsResolved()) << command;
    EXPECT_EQ(answer.Value(), expected) << command;
  }
}

}  // namespace

REGISTER_COMPONENT(SceneBoundWindow);
