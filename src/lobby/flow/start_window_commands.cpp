// The script step that a returning player takes first: closing the windows that open by themselves.

#include <memory>
#include <string>
#include <vector>

#include "base/format.h"
#include "base/math.h"
#include "base/message_broker.h"
#include "base/strings.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/ui/window_events/helper_window.h"
#include "cooking/ui/window_events/start_window_budget.h"
#include "cooking/ui/windows/controller_window.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/driver/screen_survey.h"
#include "engine/driver/script.h"
#include "engine/scene/scene_object.h"
#include "engine/views/ui_view.h"
#include "lobby/flow/first_view_controller.h"
#include "lobby/story/dialogue_controller.h"
#include "views/ui_view_controller.h"

namespace {

/// The queue looks again every few frames, and a run's notice waits for the next idle moment: this long with nothing
/// on screen means that nothing more comes by itself.
constexpr float QuietSeconds = 4;
/// A window that is still there this long after the back key does not close by it.
constexpr float CloseSeconds = 3;
/// The start-up pass waits for the quests and for the newest configuration.
constexpr float PassLimitSeconds = 60;

/// The window on top, lobby popup or map window; none when nothing is open.
struct Top {
  std::string Name;
  Ref<UIView> View;
  Ref<Controller_Window> Window;

  bool IsOpen() const { return !Name.empty(); }
  /// Closing or closed: one pack popup may follow another under the same name.
  bool IsLeaving() const {
    const Ref<UIViewController> views = UIViewController::Instance();
    if (View) return View->IsHiding() || View->IsHidden() || !views || !views->Contains(View);
    return !Manager_Window::Instance().HasWindows() || Manager_Window::Instance().CurrentWindow() != Window ||
           !Window->IsVisible();
  }
};

Top TopWindow() {
  // The stack keeps a popup that opened under a later one's show; the one a player sees is the last still visible.
  if (const Ref<UIViewController> views = UIViewController::Instance()) {
    const auto& stack = views->AllStack().Items();
    for (auto view = stack.rbegin(); view != stack.rend(); ++view)
      if (*view && !(*view)->IsHidden()) return {.Name = (*view)->ViewName(), .View = *view};
  }
  if (Manager_Window::Instance().HasWindows()) {
    if (const Ref<Controller_Window> window = Manager_Window::Instance().CurrentWindow())
      return {.Name = window->GetObject().Name(), .Window = window};
  }
  return {};
}

/// The close button of a lobby popup or of a map window, if it shows one.
std::string CloseButton(const std::string& window) {
  const ScreenSurvey survey;
  for (const std::string& path : {window + "/Panel/Close", window + "/Page/Panel/Close"})
    if (!survey.Find(path).empty()) return path;
  return {};
}

/// A dialogue or a lesson is the script's own business; it takes the screen from the windows, which come after it.
bool IsStoryOrLessonOn() {
  const auto dialogue = DialogueController::Instance();
  const auto& tutorial = Controller_Tutorial::Instance();
  return (dialogue && dialogue->isProgress) || (tutorial && tutorial->IsTutorialActive());
}

bool IsPassOver() { return !FirstViewController::IsFirstForcePopup() && !Helper_Window::IsStartUpPassRunning(); }

// Scripts that start in the lobby take this step rather than walk a fixed row of windows, so that how many open and
// in what order stays the game's to decide. It fails when more than MOST opened: a visit opens few by itself, save for
// the testers who meet every start window.
void CloseStartWindows(Script& script) {
  std::vector<std::string> closed;
  float waited = 0;
  for (;;) {
    if (!script.RunUntil([] { return TopWindow().IsOpen(); }, QuietSeconds)) {
      if (IsPassOver() || IsStoryOrLessonOn()) break;
      if ((waited += QuietSeconds) >= PassLimitSeconds)
        script.Fail(Format("the lobby's start-up pass did not end within {0} s", PassLimitSeconds));
      continue;
    }
    script.RunUntil([] { return !UIView::IsAnyMoving(); }, CloseSeconds);
    const Top window = TopWindow();
    if (!window.IsOpen()) continue;
    closed.push_back(window.Name);
    // As a player does: its close button, where it has one, else the back key.
    const std::string button = CloseButton(window.Name);
    // A pack popup may go and come back at once with the next pack, so its leaving is told by the stack.
    const auto popped = std::make_shared<bool>(false);
    const Disposable watch = MessageBroker::Receive<UIViewPop>().Subscribe(
        [popped, view = window.View](const UIViewPop& pop) { *popped = *popped || pop.UIView == view; });
    script.Run(button.empty() ? std::string("back") : "tap " + button);
    const bool left = script.RunUntil([&] { return *popped || window.IsLeaving(); }, CloseSeconds);
    watch.Dispose();
    if (!left)
      script.Fail(Format("'{0}' does not close by {1}", window.Name, button.empty() ? "the back key" : button));
  }
  script.Print("closed: " + (closed.empty() ? std::string("none") : Strings::Join(", ", closed)));
  const int most = script.Count() > 0                           ? Math::ToInt(script.Number(0))
                   : StartWindowBudget::MeetsEveryStartWindow() ? static_cast<int>(closed.size())
                                                                : StartWindowBudget::MostPerVisit;
  if (static_cast<int>(closed.size()) > most) {
    script.Fail(Format("{0} windows opened by themselves, more than {1}: {2}", closed.size(), most,
                       Strings::Join(", ", closed)));
  }
}

const ScriptCommand Close{"close-start-windows", "[MOST]", CloseStartWindows};

}  // namespace
