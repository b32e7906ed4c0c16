/*
 * Holds one stack of callbacks for the whole program and picks what a press of the back key does.
 * Callers add theirs and take them off in reverse order. Update runs the top callback but leaves
 * it on the stack, so the same one answers the next press until its owner removes it.
 */
#include "cooking/ui/windows/back_button.h"

#include <vector>

#include "base/exception.h"
#include "base/singleton.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/input/input.h"
#include "engine/scene/component.h"
#include "engine/scene/component_registry.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"

namespace {

// Mark the way back out of extra content in its templates; they hold no data and do nothing.
class ECBack final : public Component {};
class Back_Extra_Content final : public Component {};

struct BackCallbacks {
  std::vector<Action<>> Stack;
};

std::vector<Action<>>& Callbacks() { return Global<BackCallbacks>().Stack; }

std::string Describe(const Action<>& callback) {
  const Object* owner = callback.Owner().Body();
  return owner ? TypeName(typeid(*owner)) : "a function";
}

}  // namespace

REGISTER_COMPONENT(ECBack);
REGISTER_COMPONENT(Back_Extra_Content);

void BackButton::AddCallback(Action<> callback) { Callbacks().push_back(std::move(callback)); }

// On an empty stack this does nothing, so a removal that comes after ClearCallbacks is harmless.
// Any other mismatch is logged and the stack stays as it was.
void BackButton::RemoveCallback(const Action<>& callback) {
  if (Callbacks().empty()) return;
  if (Callbacks().back() == callback) return Callbacks().pop_back();
  Log::TraceErrorFormat(LogTag::Common, "Try to remove non-top callback ({0} instead of {1}).", Describe(callback),
                        Describe(Callbacks().back()));
}

void BackButton::ClearCallbacks() { Callbacks().clear(); }

void BackButton::Update() {
  // With an empty stack the key does nothing, even if a window is open.
  if (Callbacks().empty() || !Input::WasBackPressed() || Controller_Tutorial::Instance()->IsTutorialActive()) return;
  Manager_Window& windows = Manager_Window::Instance();
  windows.HasWindows() ? windows.TryToHideByBackButton() : Callbacks().back()();
}
