// The script command that shows one template alone.

#include <algorithm>

#include "base/strings.h"
#include "engine/content/resources.h"
#include "engine/driver/script.h"
#include "engine/render/camera.h"
#include "engine/render/canvas.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scenes.h"

namespace {

constexpr Color Backdrop{0.42f, 0.55f, 0.6f, 1};
constexpr float Margin = 1.1f;

/// Game components expect the game around them, so only those that make the looks may wake.
void KeepOnlyLooks(SceneObject& root) {
  root.SetActive(true);
  for (const Ref<Component>& component : root.GetComponentsInChildren<Component>(Inactive::Include)) {
    const Component& body = *component;
    const RegisteredType* type = RegisteredType::Find(typeid(body));
    if (!type) continue;
    if (!Strings::Contains(type->File(), "src/engine/") && !Strings::Contains(type->File(), "src/utils/")) {
      component->DestroyComponentNow();
    }
  }
}

void Frame(Camera& camera, SceneObject& root) {
  std::optional<Rect> bounds;
  for (const Ref<SpriteRenderer>& sprite : root.GetComponentsInChildren<SpriteRenderer>()) {
    bounds = bounds ? bounds->Union(sprite->WorldBounds()) : sprite->WorldBounds();
  }
  if (!bounds || bounds->IsEmpty()) return;
  camera.GetTransform().SetPosition({bounds->Center(), -10});
  camera.SetOrthographicSize(std::max(bounds->height, bounds->width / camera.Aspect()) / 2 * Margin);
}

/// A template's name is its path under the content root: words and spaces between slashes, never a step out of it nor
/// a character that a file system or a shell would read as more than a letter.
bool IsTemplateName(std::string_view name) {
  if (name.empty() || name.starts_with(' ') || name.ends_with(' ')) return false;
  for (const std::string_view part : Strings::SplitViews(name, '/')) {
    if (part.empty() || part == "." || part == "..") return false;
  }
  return std::ranges::none_of(name, [](char c) {
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7f ||
           std::string_view("\\\"'`$*?|;&<>").find(c) != std::string_view::npos;
  });
}

void Preview(Script& script) {
  // Unquoted, a name with spaces arrives as several words; it is the rest of the line as written.
  const std::string name = script.Count() == 1 ? script.Text(0) : script.Rest(0);
  if (!IsTemplateName(name)) script.Fail("\"" + name + "\" is not a template's name");
  const Ref<SceneObject> original = Resources::Get(name);
  Scenes::UnloadAll();
  Scenes::OpenEmpty("Preview");

  Ref<Camera> camera;
  if (!original->GetComponentInChildren<Camera>()) {
    camera = SceneObject::Create("Camera")->AddComponent<Camera>();
    camera->GetTransform().SetPosition({0, 0, -10});
    camera->SetBackground(Backdrop);
  }
  Ref<Transform> parent;
  const bool inWorld = original->GetComponentInChildren<SpriteRenderer>().IsSet();
  if (!inWorld) parent = &SceneObject::Create("Canvas")->AddComponent<Canvas>()->GetTransform();

  const Ref<SceneObject> copy = InstantiateWith(original, parent, &KeepOnlyLooks);
  script.Step();
  // A view may have hidden itself as it started.
  copy->Call("Show");
  if (inWorld && camera) Frame(*camera, *copy);
  script.Step();
}

const ScriptCommand PreviewCommand{"preview", "TEMPLATE...", Preview};

}  // namespace
