#include "cooking/ui/common/object_change_sticking.h"

#include "base/fields.h"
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
  const float aspect = static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height());
  if (aspect <= BorderAspectRatio) return transform.SetAnchors(Anchor, Anchor);
  transform.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  if (!PosAnchor) return;
  const Vector3 at = PosAnchor->LocalPosition();
  transform.SetAnchoredPosition({at.x, at.y});
}
