/*
 * Picks an animation for the lobby's main character in answer to a change on the map, by the kind
 * of item and whether it appears or goes. Both functions look the character up afresh at each call
 * and do nothing while there is no manager or main character.
 */
#include "lobby/scene/lobby_characters.h"

#include "lobby/story/character_manager.h"
#include "lobby/story/characters/ai_character_facade.h"

namespace LobbyCharacters {

void React(bool appear, PlaceableItemType item) {
  const auto characters = CharacterManager::Instance();
  const auto main = characters ? characters->GetMainChar() : nullptr;
  if (!main) return;
  using enum PlaceableItemType;
  // Only a removal has gestures of its own; an appearing item, or a removed kind not listed here,
  // falls through to the clap below.
  if (!appear) {
    switch (item) {
      case Grass:
      case Bushes: return main->DoAnimation(AnimationTriggerType::ScissoringDown);
      case Tree: return main->DoAnimation(AnimationTriggerType::ScissoringUp);
      case Stone:
      case Rock:
      case Tile: return main->DoAnimation(AnimationTriggerType::Hammering);
      case Dust:
      case Leaves:
      case Branches:
      case Soil: return main->DoAnimation(AnimationTriggerType::Broom);
      case Flower: return main->DoAnimation(AnimationTriggerType::WaterPot);
      default: break;
    }
  }
  main->DoAnimation(AnimationTriggerType::Clap,
                    {AnimationTriggerType::Jumping, AnimationTriggerType::LookAround, AnimationTriggerType::Stretch});
}

void ReactPleased() {
  const auto characters = CharacterManager::Instance();
  if (const auto main = characters ? characters->GetMainChar() : nullptr) {
    main->DoAnimation(DialogueExpressionType::POSITIVE);
  }
}

}  // namespace LobbyCharacters
