#pragma once

#include <string>

#include "base/delegate.h"
#include "base/object.h"
#include "base/promise.h"

class Button;
class SceneObject;
class Text;

/// Setters for the parts of a window that its template may leave out: each does nothing without its part.
namespace ViewParts {

void SetShown(const Ref<SceneObject>& object, bool shown);
void SetText(const Ref<Text>& text, const std::string& value);
/// Makes `action` the button's only reaction, as a row that is set up again must not answer twice.
void Rebind(const Ref<Button>& button, Action<> action);

/// Failures are the controller's to log and announce; a window only stops.
template <class T>
void Quietly(const Promise<T>& promise) {
  promise.Catch([](const Failure&) {});
}

}  // namespace ViewParts
