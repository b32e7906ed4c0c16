/*
 * Checks each reference before use; Rebind clears all the button's click handlers, including those
 * added elsewhere, before it adds the new one.
 */
#include "cooking/ui/common/view_parts.h"

#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"

void ViewParts::SetShown(const Ref<SceneObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void ViewParts::SetText(const Ref<Text>& text, const std::string& value) {
  if (text) text->SetText(value);
}

void ViewParts::Rebind(const Ref<Button>& button, Action<> action) {
  if (!button) return;
  button->OnClick.Clear();
  button->OnClick.Add(std::move(action));
}
