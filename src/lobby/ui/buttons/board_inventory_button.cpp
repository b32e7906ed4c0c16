#include "lobby/ui/buttons/board_inventory_button.h"

#include "base/unbuilt.h"
#include "engine/injection/container.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "lobby/board/item_inventory_controller.h"
#include "lobby/board/items/item_content.h"
#include "lobby/board/view/item_facade.h"
#include "lobby/sound/game_sound_controller.h"
#include "lobby/ui/lobby_clicks.h"
#include "lobby/ui/views/ui_view_controller.h"
#include "lobby/ui/views/view_db.h"

REGISTER_COMPONENT(BoardInventoryButton);

void BoardInventoryButton::Inject(Container& container) {
  container.Fill(_inventory);
  UNBUILT("lobby guides: ObsPossibleInventory also holds it back, and GuideHand messages point at it");
  _inventory->EnableInventory().Subscribe(this, &Component::SetActive);
  GetComponent<Button>()->OnClick.Add(this, &BoardInventoryButton::OnClick);
}

void BoardInventoryButton::OnClick() {
  LobbyClicks::Count(MissiongameButtonCategory::Inventory);
  LobbyClicks::PlaySound();
  UIViewController::ShowView(ViewDB::Inventory);
}

bool BoardInventoryButton::Drop(ItemFacade& dragged) {
  if (!_inventory->CheakToPush(dragged.Item())) return false;
  _inventory->Push(dragged.Item()->ItemLocal());
  GameSoundController::Instance()->PlaySfx(SFX::xu_faming_zai);
  return true;
}
