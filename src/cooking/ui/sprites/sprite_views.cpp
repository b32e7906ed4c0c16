/*
 * Components that put a configured picture on the object they sit on. The city-dependent ones
 * first find the artwork of the scene that is running, then ask Controller_Sprite_Setup for the
 * picture of their kind. The shared one needs no city and goes straight to the controller.
 */
#include "cooking/ui/sprites/sprite_views.h"

#include "cooking/kitchen/starter_kitchen.h"
#include "cooking/map/handlers/map_handler.h"
#include "cooking/map/map_starter.h"
#include "cooking/map/upgrades/starter_upgrades.h"
#include "cooking/state/flow/controller_sprite_setup.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"

namespace {

Controller_Sprite_Setup& Setups() { return *Controller_Sprite_Setup::Instance(); }

}  // namespace

REGISTER_COMPONENT(Image_Depend);
REGISTER_COMPONENT(Mesh_Depend_Text_Sub);
REGISTER_COMPONENT(Sprite_Shared);

// The order is a priority: if several of these starters exist at once, the map's artwork wins over
// the kitchen's, and that over the upgrade screen's.
Ref<Setup_Sprite> Image_Depend::GetSetup() {
  if (MapStarter::Instance()) return MapStarter::Instance()->Setup_Sprite;
  if (Starter_Kitchen::Instance()) return Starter_Kitchen::Instance()->Setup_Sprite;
  if (Starter_Upgrades::Instance()) return Starter_Upgrades::Instance()->Setup_Sprite;
  return {};
}

void Image_Depend::Describe(Fields& f) {
  f("Type", Type).Required();
  f("SetNativeSize", SetNativeSize);
}

void Image_Depend::ForceInit() {
  if (const Ref<Setup_Sprite> setup = GetSetup()) return SetupSprite(Setups().GetSprite_Depend(setup, Type));
  // Outside those scenes the artwork is requested by the current city's name, and SetFromSetup
  // finishes the work when it arrives.
  if (Controller_Sprite_Setup::Instance())
    Setups().GetSetup_SpriteAsync(CityHelper::CurCityName(), {this, &Image_Depend::SetFromSetup});
}

void Image_Depend::SetFromSetup(const Ref<Setup_Sprite>& setup) const {
  if (!setup) return;
  // Unlike the direct path in ForceInit, an empty sprite is dropped here, so a sprite renderer
  // keeps what it shows.
  if (const Sprite sprite = Setups().GetSprite_Depend(setup, Type)) SetupSprite(sprite);
}

void Image_Depend::SetupForRegion(const RegionId& region) const {
  const Ref<Setup_Sprite> setup = GetSetup();
  if (!setup) return Log::TraceError(Tag_Cooking_Log::UI, this, "Can't setup Sprite_Depend!");
  SetupSprite(Setups().GetSprite_DependForRegion(setup, Type, region.RegionIndex()));
}

void Image_Depend::SetupSprite(const Sprite& sprite) const {
  // The renderer and the image are handled separately, so an object that has both gets the picture
  // on both.
  if (const Ref<SpriteRenderer> renderer = GetComponent<SpriteRenderer>()) renderer->SetSprite(sprite);
  const Ref<Image> image = GetComponent<Image>();
  if (!image || !sprite) return;
  image->SetSprite(sprite);
  if (SetNativeSize) image->SetNativeSize();
}

void Mesh_Depend_Text_Sub::Init(Text& text) const {
  const Ref<Setup_Sprite> setup = Image_Depend::GetSetup();
  // The list has a single sprite, which is why the text refers to it by index 0. Without artwork
  // or a picture the text keeps the sprites it had.
  if (const Sprite icon = setup ? Setups().GetSprite_Depend(setup, Type) : Sprite()) text.SetSprites({icon});
}

void Sprite_Shared::Describe(Fields& f) {
  f("Type", Type).Required();
  f("SetNativeSize", SetNativeSize);
  f("PreserveAspect", PreserveAspect);
}

void Sprite_Shared::OnWake() {
  // "None" is a kind that nothing draws, so it can only be a slip of the template.
  if (Type == Sprite_SharedType::None) Log::TraceError(Tag_Cooking_Log::UI, this, "Sprite_Shared.Type isn't set!");
}

// Without a picture the image is left untouched, enabled or not. Otherwise it is enabled last, so
// one that starts disabled appears only once its type, sprite and size are set.
void Sprite_Shared::InitNaturally() const {
  const Ref<Image> image = GetComponent<Image>();
  if (!image) return;
  const Sprite sprite = Controller_Sprite_Setup::Instance() ? Setups().GetSprite_Shared(Type) : Sprite();
  if (!sprite) return Log::TraceErrorFormat(Tag_Cooking_Log::UI, this, "Can't find sprite for {0}", Type);
  image->SetType(Setups().GetSprite_SharedImageType(Type));
  image->SetSprite(sprite);
  image->SetPreserveAspect(PreserveAspect);
  // Must follow SetSprite, because the native size is that of the sprite.
  if (SetNativeSize) image->SetNativeSize();
  image->SetEnabled(true);
}
