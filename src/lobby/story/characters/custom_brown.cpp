#include "lobby/story/characters/custom_brown.h"

#include "base/message_broker.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "lobby/characters/map_character_pos.h"
#include "lobby/map/map_area_facade.h"
#include "lobby/map/map_controller.h"
#include "lobby/scene/camera_controller.h"
#include "lobby/scene/scene_game.h"
#include "lobby/story/character_manager.h"
#include "lobby/story/characters/ai_character_facade.h"
#include "lobby/ui/hud/lobby_ui_controller.h"
#include "lobby/ui/hud/top_hud_controller.h"
#include "lobby/ui/views/ui_view_controller.h"
#include "lobby/ui/views/view_db.h"

namespace {

constexpr float PointSeconds = 1.2f;

Ref<MapCharacterPos> Position(int index) {
  auto* map = MapController::Instance();
  if (!map) return nullptr;
  const auto area = map->GetMapAreaFacade(CustomBrown::AreaKey);
  return area ? area->GetCharacterPos(index) : nullptr;
}

}  // namespace

Ref<AICharacterFacade> CustomBrown::Character() const { return GetObject().GetComponent<AICharacterFacade>(); }

void CustomBrown::TriggerStart() {
  _isRunning = true;
  if (const auto top = TopHudController::Instance()) top->Push(CutsceneKey, TopUIType::Empty);
  if (const auto lobbyUI = LobbyUIController::Instance()) lobbyUI->Push(CutsceneKey, LobbyBtnType::Default);
  if (auto* camera = CameraController::Main()) {
    camera->SetLetterBox(1);
    camera->AllowPanAndZoom(CutsceneKey, false);
    camera->PushQuestArrow(CutsceneKey);
  }
  const auto target = Position(PointPos);
  const auto character = Character();
  const auto characters = CharacterManager::Instance();
  // Without the spot there is nothing to watch: hand the lobby back at once rather than leave it locked.
  if (!target || !character || !characters) return OnArrived();
  if (auto* camera = CameraController::Main()) {
    camera->UpdateScreenToMin();
    camera->SetTarget(Ref<Transform>(&GetTransform()));
  }
  characters->StartCharMove(character, target, DialogueExpressionType::IDLE2, {this, &CustomBrown::TriggerPoint})
      .Forget();
}

void CustomBrown::TriggerPoint() {
  if (const auto character = Character()) character->DoAnimation(AnimationTriggerType::LookAround);
  _point.Kill();
  _point = Tween::After(this, PointSeconds, {this, &CustomBrown::OnPointEnd});
}

void CustomBrown::OnPointEnd() {
  const auto back = Position(BackPos);
  const auto character = Character();
  if (!back || !character) return OnArrived();
  const Vector3 to = back->GetTransform().Position();
  character->MoveTo({to.x, to.y, 0}, false, {this, &CustomBrown::OnArrived}).Forget();
}

void CustomBrown::OnArrived() {
  if (!std::exchange(_isRunning, false)) return;
  auto* camera = CameraController::Main();
  if (camera) camera->SetTarget(nullptr);
  if (!SceneGame::Exist()) return;
  if (const auto top = TopHudController::Instance()) top->Pop(CutsceneKey);
  if (const auto lobbyUI = LobbyUIController::Instance()) lobbyUI->Pop(CutsceneKey);
  if (camera) {
    camera->AllowPanAndZoom(CutsceneKey, true);
    camera->ResetLetterBox(1);
    camera->PopQuestArrow(CutsceneKey);
  }
  MessageBroker::Publish(FortressCutSceneCompleted{});
  if (camera) camera->UpdateScreenToDefault();
  if (UIViewController::CheckView(ViewDB::EventFortressReward)) UIViewController::HideView(ViewDB::EventFortressReward);
}
REGISTER_COMPONENT(CustomBrown);
