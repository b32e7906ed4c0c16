/*
 * Keeps the size, safe area and orientation in one shared state that the static accessors read and
 * the setters replace.
 */
#include "engine/render/screen.h"

#include "base/singleton.h"

namespace {

struct ScreenState {
  Vector2Int Size{Screen::DefaultWidth, Screen::DefaultHeight};
  Rect SafeArea{0, 0, Screen::DefaultWidth, Screen::DefaultHeight};
  ScreenOrientation Orientation = ScreenOrientation::Portrait;
};

ScreenState& State() { return Global<ScreenState>(); }

}  // namespace

int Screen::Width() { return State().Size.x; }
int Screen::Height() { return State().Size.y; }
Vector2 Screen::Size() { return State().Size.ToFloat(); }
Rect Screen::Bounds() { return Rect::FromMinMax({}, Size()); }
Rect Screen::SafeArea() { return State().SafeArea; }
ScreenOrientation Screen::Orientation() { return State().Orientation; }

// The size is stored first because Bounds() reads it back for the safe area. A smaller safe area
// must be set after this call, and the orientation stays as it was.
void Screen::SetSize(int width, int height) {
  State().Size = {width, height};
  SetSafeArea(Bounds());
}

void Screen::SetSafeArea(const Rect& area) { State().SafeArea = area; }
void Screen::SetOrientation(ScreenOrientation orientation) { State().Orientation = orientation; }
