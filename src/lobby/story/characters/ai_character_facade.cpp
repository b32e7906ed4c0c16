/*
 * Runs one pooled map character: loads its model, walks and turns it, and plays its gestures.
 * LoadModelAsync reuses or swaps the model and ends in SetDefaultValues, which binds the animation
 * controller and sets isLoaded. Move tweens one leg at a time between MoveStart and MoveComplete,
 * whose shared _moveCheck decides when the character is idle again, and goes on through
 * _nextPosQueue. While it stands, a single _timer plays random gestures. OnDespawn raises
 * _spawnCount, by which loads and walks notice after a wait that the object is no longer theirs.
 */
#include "lobby/story/characters/ai_character_facade.h"

#include <cmath>
#include <numbers>

#include "base/console.h"
#include "base/format.h"
#include "cooking/state/core/configs.h"
#include "engine/scene/operations.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/jitter.h"
#include "lobby/scene/ui_pools_manager.h"
#include "lobby/sound/game_sound_controller.h"
#include "lobby/story/characters/ai_char_model_spawner.h"
#include "lobby/story/characters/character_model.h"
#include "utils/lobby/app_spatial_utils.h"

REGISTER_COMPONENT(AICharacterFacade);

namespace {

constexpr const char* MetamorphosisEffect = "FX_Maggie1st_Change";

// A gesture now and then keeps a waiting character alive; tools and quiet talk are kept for the story.
constexpr AnimationTriggerType IdleGestures[] = {AnimationTriggerType::Afraid,     AnimationTriggerType::Broom,
                                                 AnimationTriggerType::Clap,       AnimationTriggerType::Cry,
                                                 AnimationTriggerType::Hammering,  AnimationTriggerType::Jumping,
                                                 AnimationTriggerType::LookAround, AnimationTriggerType::Stretch,
                                                 AnimationTriggerType::Surprise_A, AnimationTriggerType::Worry};

// Several expressions share a gesture: 4 and 19 both end in TriggerNegative. A value not listed
// leaves the controller alone, though DoAnimation still restarts the gesture timer.
void Play(AICharAnimationController& controller, DialogueExpressionType action) {
  switch (static_cast<int>(action)) {
    case 0:
    case 9:
    case 100:
    case 109:
    case 200:
    case 300:
    case 400: return controller.TriggerTalk_A();
    case 1:
    case 5:
    case 6:
    case 101:
    case 201:
    case 301:
    case 401: return controller.TriggerPositive();
    case 2:
    case 4:
    case 19:
    case 102:
    case 103:
    case 202:
    case 319: return controller.TriggerNegative();
    case 3:
    case 29:
    case 203: return controller.TriggerSurprise_A();
    case 39: return controller.TriggerJumping();
    default: return;  // surprise, shyness, spring looks and the angry dress have no gesture
  }
}

// Clap and Worry play the same positive and negative gestures that the dialogue expressions use.
void Play(AICharAnimationController& controller, AnimationTriggerType action) {
  switch (action) {
    case AnimationTriggerType::Afraid: return controller.TriggerAfraid();
    case AnimationTriggerType::Broom: return controller.TriggerBroom();
    case AnimationTriggerType::Clap: return controller.TriggerPositive();
    case AnimationTriggerType::Cry: return controller.TriggerCry();
    case AnimationTriggerType::Hammering: return controller.TriggerHammering();
    case AnimationTriggerType::Jumping: return controller.TriggerJumping();
    case AnimationTriggerType::LookAround: return controller.TriggerLookAround();
    case AnimationTriggerType::ScissoringDown: return controller.TriggerScissoringDown();
    case AnimationTriggerType::ScissoringUp: return controller.TriggerScissoringUp();
    case AnimationTriggerType::Stretch: return controller.TriggerStretch();
    case AnimationTriggerType::Surprise_A: return controller.TriggerSurprise_A();
    case AnimationTriggerType::WaterPot: return controller.TriggerWaterPot();
    case AnimationTriggerType::Worry: return controller.TriggerNegative();
    case AnimationTriggerType::Talk_A: return controller.TriggerTalk_A();
  }
}

}  // namespace

void AICharacterFacade::Describe(Fields& f) {
  f("charModelSpawner", _charModelSpawner).Required();
  f("modelPos", _modelPos).Required();
  f("rotatePos", _rotatePos).Required();
  f("walkSpeed", walkSpeed);
  f("runSpeed", runSpeed);
}

bool AICharacterFacade::Is3DModel() const { return _characterModelFacade && _characterModelFacade->is3DModel; }

Task<bool> AICharacterFacade::LoadModelAsync(std::string key) {
  // Despawned meanwhile, the object is the pool's and may already be loading someone else: this load is over.
  const int spawn = _spawnCount;
  co_await Wait::NextFrame();
  if (spawn != _spawnCount) co_return false;
  bool failed = false;
  try {
    // A load that merely yields no model ends here; only one that throws is tried again below.
    if (!co_await LoadModel(key)) co_return false;
  } catch (const Exception& error) {
    Console::Error(Format("Model {0} failed to load: {1}", key, error.what()));
    // C++ allows no co_await inside a catch block, so the retry waits until after it.
    failed = true;
  }
  if (failed) {
    // A load that failed half-way may have left a broken model: it goes, and the key is loaded once more afresh.
    if (_characterModelFacade) _characterModelFacade->GetObject().Destroy();
    _characterModelFacade = co_await SpawnModel(key);
    if (!_characterModelFacade) co_return false;
  }
  // Asked again after the load: an object that went back to the pool meanwhile must not be shown
  // or marked as loaded.
  if (spawn != _spawnCount) co_return false;
  // OnDespawn hides the kept model, so a reused one has to be switched on as well.
  _characterModelFacade->GetObject().SetActive(true);
  _modelPos->SetLocalPosition({0, 0, Is3DModel() ? 100.0f : 0.0f});
  SetDefaultValues(key);
  co_return true;
}

Task<Ref<AICharModelFacade>> AICharacterFacade::SpawnModel(std::string key) {
  if (!_charModelSpawner) co_return nullptr;
  const Ref<SceneObject> model = co_await _charModelSpawner->LoadAsyncCharacterModelAsync(key, _rotatePos, {});
  co_return model ? model->GetComponent<AICharModelFacade>() : nullptr;
}

Task<bool> AICharacterFacade::LoadModel(std::string key) {
  // Under an unchanged key the present model is kept, which is what spares a returning pooled
  // character the load.
  if (!_characterModelFacade || _currentKey != key) {
    const Ref<AICharModelFacade> model = co_await SpawnModel(key);
    if (!model) co_return false;
    // The old model goes only once the new one is there, so a key without a model leaves the
    // character as it was.
    if (_characterModelFacade) _characterModelFacade->GetObject().Destroy();
    _characterModelFacade = model;
  }
  co_return true;
}

void AICharacterFacade::SetDefaultValues(const std::string& key) {
  _characterModelFacade->SetCharacter(this);
  _characterModelFacade->SetSortingOrder(sortingOrder);
  const bool cat = key == "Brown";
  // False without a controller too, as a dynamic_cast of null gives null. When a pooled Brown
  // becomes Maggie, cat is false, hasCat is true and isLoaded is false, so the controller is
  // replaced.
  const bool hasCat = dynamic_cast<CatAnimationController*>(_animationController.get()) != nullptr;
  // A change of costume keeps the gestures; a pooled character handed to another takes the new one's.
  if (!_animationController || (!isLoaded && cat != hasCat)) {
    if (cat) {
      _animationController = std::make_unique<CatAnimationController>();
    } else {
      _animationController = std::make_unique<AICharAnimationController>();
    }
  }
  // Bound again even when the controller is kept, since the model under it may be new.
  _animationController->Bind(this, _characterModelFacade);
  _animationController->SetWalk(false);
  _currentKey = key;
  // Comes last, because it releases the callers who wait in GetCharacterAsync for a finished
  // character.
  isLoaded = true;
}

void AICharacterFacade::TeleportTo(Vector3 pos) {
  // A running tween would pull the character back onto its path. The Move waiting on it is
  // released by the kill and finishes as if it had arrived, still calling its onComplete.
  _moveTweener.Kill();
  GetTransform().SetPosition(pos);
  _characterMoveState = CharacterMoveState::Idle;
  _nextPosQueue.clear();
  if (_animationController) _animationController->SetWalk(false);
}

Task<> AICharacterFacade::StartFade(bool onOff, float duration, Action<> onComplete) {
  if (!_characterModelFacade) co_return;
  // True runs the value from 1 down to 0, false from 0 up to 1.
  co_await _characterModelFacade->StartFade(onOff ? 1.0f : 0.0f, onOff ? 0.0f : 1.0f, duration, std::move(onComplete));
}

void AICharacterFacade::SetFadeForce(bool onOff) {
  // True sets 1, which is where StartFade(true) begins and not where it ends.
  if (_characterModelFacade) _characterModelFacade->SetFade(onOff ? 1.0f : 0.0f);
}

void AICharacterFacade::MoveStart(Vector3 pos, bool rotate, bool walkFlag) {
  // Counts moves begun and not yet completed; the matching decrement is in MoveComplete, or in
  // Move when a queued point follows.
  if (++_moveCheck > 0) {
    // No idle gesture may break into a walk; MoveComplete starts the timer again.
    _timer.Kill();
    if (walkFlag && _animationController) _animationController->SetWalk(true);
    _characterMoveState = CharacterMoveState::Moving;
  }
  if (rotate) RotateTo(pos);
  _moveTweener.Kill();
}

void AICharacterFacade::MoveComplete(bool walkFlag) {
  // With two moves overlapping, the second raises the count to 2 and kills the first tween. The
  // first then ends with 1 left and returns here, so the character stays in its moving state until
  // the second brings the count to 0.
  if (--_moveCheck > 0) return;
  _moveCheck = 0;
  if (walkFlag && _animationController) _animationController->SetWalk(false);
  _characterMoveState = CharacterMoveState::Idle;
  DOIntervalAnimation(true);
}

Task<> AICharacterFacade::MoveTo(Vector3 pos, bool isWalk, Action<> onComplete) {
  return Move(pos, isWalk, false, true, std::move(onComplete));
}

// Forced means that the walk animation is neither switched on nor off; tween, count and queue work
// as in MoveTo.
Task<> AICharacterFacade::MoveToForce(Vector3 pos, bool isWalk, bool isRotate, Action<> onComplete) {
  return Move(pos, isWalk, true, isRotate, std::move(onComplete));
}

Task<> AICharacterFacade::Move(Vector3 pos, bool isWalk, bool force, bool isRotate, Action<> onComplete) {
  const Vector3 from = GetTransform().Position();
  // Already there: the move is finished at once, without touching the count or the state.
  if (from == pos) {
    if (onComplete) onComplete();
    if (!force) DOIntervalAnimation(true);
    co_return;
  }
  const int spawn = _spawnCount;
  MoveStart(pos, isRotate, !force);
  const float speed = isWalk ? walkSpeed : runSpeed;
  bool ended = false;
  // Duration is distance over speed: at a walkSpeed of 0.7 a distance of 2.1 lasts 3, at a
  // runSpeed of 2.8 it lasts 0.75. The speed in use must therefore not be zero.
  _moveTweener = Tween::Move(this, pos, Distance(from, pos) / speed)
                     .SetEase(Ease::Linear)
                     .OnComplete(this, [&ended] { ended = true; })
                     .OnKill(this, [&ended] { ended = true; });
  // Arrival and kill both set the flag, so a leg cut short by a teleport or a newer move does not
  // wait for ever.
  co_await Wait::Until([&] { return ended; });
  // OnDespawn has already reset count and state, so the walk leaves them alone and drops its
  // onComplete.
  if (spawn != _spawnCount) co_return;
  if (!_nextPosQueue.empty()) {
    // Queued points are walked, however the first leg went.
    const Vector3 next = _nextPosQueue.front();
    _nextPosQueue.pop_front();
    // Gives back this leg's count before MoveTo adds its own: 1 to 0 to 1. Otherwise each queued
    // point would leave one behind, and MoveComplete would not reach idle.
    --_moveCheck;
    // Handing onComplete on makes it run after the last queued point rather than after this leg.
    co_await MoveTo(next, true, std::move(onComplete));
    co_return;
  }
  // Must precede onComplete: it sets the short gesture wait, which would otherwise overwrite the
  // longer one set by an animation played in the callback.
  MoveComplete(!force);
  if (onComplete) onComplete();
}

void AICharacterFacade::RotateTo(Vector3 pos) {
  const Vector3 from = GetTransform().Position();
  // atan2 covers -180 to 180 degrees, and the next step brings it to 0 to 360: a point straight
  // below gives -90, so 270.
  float angle = std::atan2(pos.y - from.y, pos.x - from.x) * 180 / std::numbers::pi_v<float>;
  if (angle < 0) angle += 360;
  if (_animationController) _animationController->SetAngle(angle);
  // A model in the round turns to face the way, tipped towards the viewer.
  if (Is3DModel() && _rotatePos) _rotatePos->SetAngles(AppUtils::LookAt3DtoYAxis((pos - from).Normalized(), 60));
}

void AICharacterFacade::DoAnimation(DialogueExpressionType action) {
  if (!_animationController) return;
  Play(*_animationController, action);
  DOIntervalAnimation(false);
}

void AICharacterFacade::DoAnimation(AnimationTriggerType action) {
  if (!_animationController) return;
  Play(*_animationController, action);
  DOIntervalAnimation(false);
}

void AICharacterFacade::DoAnimation(AnimationTriggerType randomAction,
                                    const std::vector<AnimationTriggerType>& alternatives) {
  // One index more than there are alternatives: with two of them, 0 and 1 pick from the list and 2
  // picks randomAction. An empty list always plays randomAction.
  const int pick = Jitter::Index(static_cast<int>(alternatives.size()) + 1);
  DoAnimation(pick == static_cast<int>(alternatives.size()) ? randomAction : alternatives[pick]);
}

void AICharacterFacade::DOIntervalAnimation(bool fromIdle) {
  // Keeps it to one pending gesture. The callback ends in DoAnimation, which comes back here with
  // false, so gestures repeat every 7 after a first wait of 5, until a move, disable or despawn
  // kills the timer.
  _timer.Kill();
  _timer = Tween::After(this, fromIdle ? 5.0f : 7.0f, {this, [this] {
                                                         const int pick =
                                                             Jitter::Index(static_cast<int>(std::size(IdleGestures)));
                                                         DoAnimation(IdleGestures[pick]);
                                                       }});
}

void AICharacterFacade::OnDisable() { _timer.Kill(); }

void AICharacterFacade::OnDespawn() {
  // Cleared so that SetDefaultValues may give the next owner another kind of controller, and so
  // that callers wait for its own load.
  isLoaded = false;
  finalPos = {};
  // Whoever takes it from the pool next gets a character standing still: a walk under way ends quietly, as it would
  // had the object been destroyed, and the last placement's cooldown does not hold the next one back.
  ++_spawnCount;
  _nextPosQueue.clear();
  // The count has to be raised before this kill, as the Move that it releases compares the count
  // to leave quietly.
  _moveTweener.Kill();
  _timer.Kill();
  // An abandoned Move does not reach MoveComplete, so its share of the count is cleared here.
  _moveCheck = 0;
  _characterMoveState = CharacterMoveState::Idle;
  if (_animationController) _animationController->SetWalk(false);
  moveCoolTime = DateTime::MinValue();
  // The kept model shows again once it is loaded for its next owner: until then it would stand at the pool's spot,
  // as whoever had the object last.
  if (_characterModelFacade) _characterModelFacade->GetObject().SetActive(false);
}

Task<> AICharacterFacade::StartMetamorphosis(std::string key) {
  if (!_animationController || !_characterModelFacade) co_return;
  _animationController->TriggerDressUp();
  if (const auto pools = UIPoolsManager::Instance()) {
    if (const auto effect = pools->Spawn(MetamorphosisEffect, true, _modelPos)) effect->SetLocalPosition({});
  }
  if (const auto sound = GameSoundController::Instance()) sound->PlaySfx(SFX::xu_qunzi_zhuanhuan);
  CompletionSource<bool> dressed;
  // The old model has to play its part to the end before the load replaces it, so the swap waits
  // for this event.
  _characterModelFacade->SetAnimationEvent(AICharModelFacade::AnimationEvent::OnDressUpEnd,
                                           {this, [dressed] { dressed.TrySetResult(true); }});
  co_await dressed;
  // isLoaded is still true here, so the controller is kept and only bound to the new model. If no
  // model is found, the old one stays and plays the second half.
  co_await LoadModelAsync(key);
  if (!_animationController || !_characterModelFacade) co_return;
  _animationController->TriggerDressUpEquip();
  CompletionSource<bool> equipped;
  // Set anew on the model now in place, as the first handler was given to the one before the load.
  _characterModelFacade->SetAnimationEvent(AICharModelFacade::AnimationEvent::OnDressUpEquipEnd,
                                           {this, [equipped] { equipped.TrySetResult(true); }});
  co_await equipped;
}

void AICharacterFacade::Test_Metamorphosis(std::string key) {
  if (Configs::Current().EnableDebugGUI) StartMetamorphosis(std::move(key)).Forget();
}

void AICharacterFacade::Test_Rollback(std::string key) {
  if (Configs::Current().EnableDebugGUI) TestRollback(std::move(key)).Forget();
}

// The same swap as in a metamorphosis, without effect, sound or gestures.
Task<> AICharacterFacade::TestRollback(std::string key) { co_await LoadModelAsync(std::move(key)); }

void AICharacterFacade::DescribeOperations(Operations& op) {
  op("Test_Metamorphosis", &AICharacterFacade::Test_Metamorphosis);
  op("Test_Rollback", &AICharacterFacade::Test_Rollback);
}
