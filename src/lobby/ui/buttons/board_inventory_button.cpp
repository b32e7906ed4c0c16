#include "lobby/ui/buttons/board_inventory_button.h"

#include "base/unbuilt.h"
#include "engine/scene/scene_object.h"
#include "lobby/sound/game_sound_controller.h"

REGISTER_COMPONENT(BoardInventoryButton);

namespace {

bool TryStore(Transform& /*itemView*/) {
  UNBUILT("merge board: be a DropZone; ItemInventoryController::CheakToPush, then Push of the view's record");
  return false;
}

}  // namespace

bool BoardInventoryButton::Drop(Transform& itemView) {
  if (!TryStore(itemView)) return false;
  GameSoundController::Instance()->PlaySfx(SFX::xu_faming_zai);
  return true;
}
