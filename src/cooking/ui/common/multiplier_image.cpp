/*
 * Lays copies of one template out in a row and tracks them in two lists: the icons of the current
 * row, and all made since the last reset. Setup drops the current row from its list and builds
 * anew, but hidden icons stay alive until Reset, which disabling also triggers.
 */
#include "cooking/ui/common/multiplier_image.h"

#include "engine/render/image.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"

REGISTER_COMPONENT(Multiplier_Image);

void Multiplier_Image::Describe(Fields& f) {
  f("Offset", Offset);
  f("Template", Template).Required();
}

void Multiplier_Image::Setup(const Sprite& sprite, int count) {
  Clear();
  // With Offset 40, three icons stand at -40, 0 and 40 from the template, two at -20 and 20. A
  // count of zero or less leaves the row empty.
  for (int i = 0; i < count; ++i) AddByOffset(sprite, Offset * (i - (count - 1) / 2.f));
}

Ref<Image> Multiplier_Image::AddByOffset(const Sprite& sprite, float offset) {
  const Ref<Image> icon = Instantiate(Template, &GetTransform());
  icon->SetActive(true);
  if (sprite) icon->SetSprite(sprite);
  icon->GetTransform().SetLocalPosition(Template->GetTransform().LocalPosition() + Vector3(offset, 0, 0));
  icon->GetTransform().SetAsFirstSibling();
  _made.push_back(icon);
  return _instances.emplace_back(icon);
}

void Multiplier_Image::Clear() {
  for (const Ref<Image>& icon : std::exchange(_instances, {})) {
    if (icon) icon->SetActive(false);
  }
}

void Multiplier_Image::OnDisable() { Reset(); }

void Multiplier_Image::Reset() {
  Clear();
  for (const Ref<Image>& icon : std::exchange(_made, {})) {
    if (icon) icon->DestroyObject();
  }
}
