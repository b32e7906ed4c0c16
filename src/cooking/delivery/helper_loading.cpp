/*
 * Puts the loading picture of the given type on all images found among this component's children.
 */
#include "cooking/delivery/helper_loading.h"

#include "cooking/state/flow/controller_sprite_setup.h"
#include "cooking/ui/sprites/setup_sprite.h"
#include "engine/render/image.h"
#include "engine/scene/scene_object.h"

REGISTER_COMPONENT(Helper_Loading);

void Helper_Loading::Init(const std::string& loadingType) {
  const auto setup = Controller_Sprite_Setup::Instance()->GetSetup_Sprite(loadingType, false);
  // Without a setup or picture the images keep their sprite and enabled state.
  if (!setup || !setup->Helper_Loading) return;
  for (const Ref<Image>& image : GetComponentsInChildren<Image>()) {
    image->SetSprite(setup->Helper_Loading);
    image->SetEnabled(true);
  }
}
