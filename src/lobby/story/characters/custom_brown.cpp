/*
 * Plays a short cutscene in which a character walks to a fixed spot, points and runs back while
 * the lobby is locked. TriggerStart takes the HUD and camera, and each step starts the next by
 * callback: the walk's reports call TriggerPoint, a timer calls OnPointEnd, and the run back calls
 * OnArrived. TriggerStart and OnPointEnd also go to OnArrived when a place or character is
 * missing, so the lock is undone in one place, and _isRunning lets that happen once per start.
 */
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
#include "lobby/story/characters/character_model.h"
#include "lobby/ui/hud/lobby_ui_controller.h"
#include "lobby/ui/hud/top_hud_controller.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

// The models have no clips: the point is held this long, which stands for its clip's end.
constexpr float PointSeconds = 1.2f;

Ref<MapCharacterPos> Position(int index) {
  auto* map = MapController::Instance();
  if (!map) return nullptr;
  const auto area = map->GetMapAreaFacade(CustomBrown::AreaKey);
  return area ? area->GetCharacterPos(index) : nullptr;
}

}  // namespace

void CustomBrown::Describe(Fields& f) {
  f("_aiCharModelFacade", _aiCharModelFacade).Required();
  f("_cameraFollowObj", _cameraFollowObj).Required();
}

Ref<AICharacterFacade> CustomBrown::Character() const {
  return _aiCharModelFacade ? _aiCharModelFacade->GetAICharacterFacade() : nullptr;
}

void CustomBrown::TriggerStart() {
  // Set before the early exit below: OnArrived does nothing while this is false, and could not
  // give back what is locked here.
  _isRunning = true;
  if (const auto top = TopHudController::Instance()) top->Push(CutsceneKey, TopUIType::Empty);
  if (const auto lobbyUI = LobbyUIController::Instance()) lobbyUI->Push(CutsceneKey, LobbyBtnType::Default);
  if (auto* camera = CameraController::Main()) {
    camera->SetLetterBox(1);
    camera->AllowPanAndZoom(CutsceneKey, false);
    camera->PushQuestArrow(CutsceneKey);
  }
  _target = Position(PointPos);
  const auto character = Character();
  const auto characters = CharacterManager::Instance();
  // Without the spot there is nothing to watch: hand the lobby back at once rather than leave it locked.
  if (!_target || !character || !characters) return OnArrived();
  if (!_animationController) _animationController = character->GetAnimationController();
  if (auto* camera = CameraController::Main()) camera->UpdateScreenToMin();
  if (_cameraFollowObj) _cameraFollowObj->Follow(true);
  characters->StartCharMove(character, _target, DialogueExpressionType::IDLE2, {this, &CustomBrown::TriggerPoint})
      .Forget();
}

void CustomBrown::TriggerPoint() {
  // Each leg of the way reports its end; the cat points once, up at the fort.
  const auto character = Character();
  if (!character || !_target || !_isRunning) return;
  const Vector3 at = character->GetTransform().Position();
  const Vector3 fort = _target->GetPos();
  // Depth is left out, since only the place on the map counts. A leg that ends 0.5 units short is
  // passed over until the next report; one that ends 0.005 away points.
  if (Distance(Vector3(at.x, at.y, 0), Vector3(fort.x, fort.y, 0)) > 0.01f) return;
  if (_animationController) _animationController->TriggerPoint();
  // A second report at the spot starts the hold afresh instead of ending it twice.
  _point.Kill();
  _point = Tween::After(this, PointSeconds, {this, &CustomBrown::OnPointEnd});
}

void CustomBrown::OnPointEnd() {
  // The pose is set here because MoveToForce leaves it alone; OnArrived takes it off again, even
  // when there is nowhere to run to.
  if (_animationController) _animationController->SetRunBack(true);
  const auto back = Position(BackPos);
  const auto character = Character();
  if (!back || !character) return OnArrived();
  const Vector3 to = back->GetPos();
  // Back the way it came, still facing the fort, in its own run.
  character->MoveToForce({to.x, to.y, 0}, false, false, {this, &CustomBrown::OnArrived}).Forget();
}

void CustomBrown::OnArrived() {
  // Reads and clears the flag in one step, so a second call leaves here and nothing is popped
  // twice.
  if (!std::exchange(_isRunning, false)) return;
  if (_animationController) _animationController->SetRunBack(false);
  auto* camera = CameraController::Main();
  if (_cameraFollowObj) {
    _cameraFollowObj->Follow(false);
  } else if (camera) {
    camera->SetTarget(nullptr);
  }
  // Without the game scene the HUD keys stay pushed and no completion is published.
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
