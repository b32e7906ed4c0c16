/*
 * Captures a camera's view into one shared sprite and shows that sprite elsewhere.
 * Generator_Room_Sprite reacts to events: changing scene makes a picture if there is none or
 * something was built, and a map's first opening renews an existing one. Renderer_Room_Sprite
 * reads the shared sprite when it starts, so the two components need no link to each other.
 */
#include "cooking/ui/sprites/room_snapshot.h"

#include "base/fields.h"
#include "base/singleton.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/render/image.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "events/building_events.h"
#include "events/extra_map_events.h"
#include "events/scene_events.h"
#include "framework/events/event_manager.h"
#include "platform/bitmap.h"

REGISTER_COMPONENT(Generator_Room_Sprite);
REGISTER_COMPONENT(Renderer_Room_Sprite);

namespace {

struct Snapshot {
  Sprite Last;
};

}  // namespace

Sprite& Generator_Room_Sprite::LastGeneratedSprite() { return Global<Snapshot>().Last; }

void Generator_Room_Sprite::Describe(Fields& f) {
  f("Width", Width);
  f("Height", Height);
}

void Generator_Room_Sprite::OnWake() {
  _camera = GetComponent<Camera>();
  // The camera rests until CreateSprite needs it. Without a camera the events still arrive, but
  // CreateSprite returns at once.
  if (_camera) _camera->SetEnabled(false);
  EventManager::Subscribe<Scenes_GoToScene>(this, &Generator_Room_Sprite::OnGoToScene);
  EventManager::Subscribe<BuildingMeta_ApplyBuild>(this, &Generator_Room_Sprite::OnApplyBuild);
  EventManager::Subscribe<ExtraMap_MapFirstOpen>(this, &Generator_Room_Sprite::OnMapFirstOpen);
}

void Generator_Room_Sprite::OnDestroy() {
  // Each subscription made in OnWake is undone here, so no event reaches a destroyed component.
  EventManager::Unsubscribe<Scenes_GoToScene>(this, &Generator_Room_Sprite::OnGoToScene);
  EventManager::Unsubscribe<BuildingMeta_ApplyBuild>(this, &Generator_Room_Sprite::OnApplyBuild);
  EventManager::Unsubscribe<ExtraMap_MapFirstOpen>(this, &Generator_Room_Sprite::OnMapFirstOpen);
}

// With no picture the answer is yes; with one it is no until OnApplyBuild sets the flag, which
// then stays set for this component's life.
bool Generator_Room_Sprite::CanCreateSprite() const { return !LastGeneratedSprite() || _mapUpdate; }

void Generator_Room_Sprite::OnGoToScene() {
  if (CanCreateSprite()) CreateSprite();
}

void Generator_Room_Sprite::OnMapFirstOpen() {
  // With no picture yet there is nothing to renew, and the next change of scene makes the first
  // one.
  if (LastGeneratedSprite()) CreateSprite();
}

void Generator_Room_Sprite::CreateSprite() {
  if (!_camera) return;
  // The camera draws only for this one picture.
  _camera->SetEnabled(true);
  // The default size gives 2048 × 523, or 1,071,104 pixels. The shared sprite is replaced only
  // after the capture.
  Sprite sprite = Sprite::FromBitmap(Display::Capture(*_camera, {Width, Height}), GetObject().Name(), {0.5f, 0.5f}, 1);
  _camera->SetEnabled(false);
  LastGeneratedSprite() = std::move(sprite);
}

// Reads the picture once per call; one made later shows only after another call.
void Renderer_Room_Sprite::SetSprite() {
  const Sprite& sprite = Generator_Room_Sprite::LastGeneratedSprite();
  if (!sprite) return;
  if (const Ref<SpriteRenderer> renderer = GetComponent<SpriteRenderer>()) renderer->SetSprite(sprite);
  if (const Ref<Image> image = GetComponent<Image>()) image->SetSprite(sprite);
}
