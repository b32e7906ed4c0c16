#include "cooking/ui/common/object_change_sticking.h"

#include <algorithm>

#include "base/fields.h"
#include "engine/render/display.h"
#include "engine/render/screen.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"

REGISTER_COMPONENT(Object_Change_Sticking);

void Object_Change_Sticking::Describe(Fields& f) {
  f("Anchor", Anchor);
  f("BorderAspectRatio", BorderAspectRatio);
  f("PosAnchor", PosAnchor);
}

void Object_Change_Sticking::Setup() {
  Transform& transform = GetTransform();
  // The window's shape too: the screen keeps its portrait size and is letterboxed into a wide window.
  const float aspect = std::max(Display::AspectRatio(), static_cast<float>(Screen::Width()) / Screen::Height());
  if (aspect <= BorderAspectRatio) return transform.SetAnchors(Anchor, Anchor);
  if (!PosAnchor) return transform.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  // Take the mark's anchors rather than its local position: that is measured from a parent that may not be laid
  // out yet, and goes stale when the window changes, so a mark at an edge would land near the middle.
  transform.SetAnchors(PosAnchor->AnchorMin(), PosAnchor->AnchorMax());
  transform.SetAnchoredPosition(PosAnchor->AnchoredPosition());
}
