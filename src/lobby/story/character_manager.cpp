/*
 * Keeps one pooled character per key on the lobby map and sends it to a place near the camera
 * target. Init lists the allowed keys and places the main character; CheckCameraChange runs a
 * per-frame watcher that calls MoveCharactersOnUpdate once the target has settled. From there a
 * character passes through GetCharacterAsync, which spawns it or waits for it, then Gates and
 * IsNearEnough, then StartCharMove. _characters holds which object belongs to a key, and
 * _characterMapPos where it was last sent. Loading and walking suspend, so both check afterwards
 * that the object is still theirs.
 */
#include "lobby/story/character_manager.h"

#include <algorithm>

#include "base/date_time.h"
#include "base/observable.h"
#include "base/singleton.h"
#include "boot/profile/user_data.h"
#include "cooking/state/core/configs.h"
#include "engine/scene/operations.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/jitter.h"
#include "lobby/characters/map_character_pos.h"
#include "lobby/data/rows/story_rows.h"
#include "lobby/features/quests/quest_local.h"
#include "lobby/flow/screen_controller.h"
#include "lobby/map/map_controller.h"
#include "lobby/scene/camera_controller.h"
#include "lobby/scene/scene_game.h"
#include "lobby/scene/ui_pools_manager.h"
#include "lobby/story/characters/ai_character_facade.h"
#include "lobby/story/dialogue_controller.h"
#include "lobby/ui/hud/top_hud_controller.h"
#include "platform/device.h"

REGISTER_COMPONENT(CharacterManager);

namespace {

constexpr const char* CharacterTemplate = "AICharacter";
// Compared with a squared distance, so 36 stands for six units; at exactly six a character no
// longer counts as near.
constexpr float NearEnoughSquared = 36;

}  // namespace

void CharacterManager::Describe(Fields& f) {
  f("characterSpeed", _characterSpeed);
  f("characterRunSpeed", _characterRunSpeed);
  f("characterSortingOrder", _characterSortingOrder);
  f("Root", _characterRoot);
  f("cameraPosOffset", _cameraPosOffset);
}

Ref<CharacterManager> CharacterManager::Instance() { return Global<Ref<CharacterManager>>(); }

void CharacterManager::OnWake() { Global<Ref<CharacterManager>>() = this; }

// The watcher ends here and is not brought back by the enable: the next Init or finished dialogue starts it again.
void CharacterManager::OnDisable() { CheckCameraChange(false); }

void CharacterManager::OnDestroy() {
  _changeChecker.Dispose();
  // Cleared only while it is still this one: a newer manager that woke in the meantime stays
  // registered.
  if (Global<Ref<CharacterManager>>().Get() == this) Global<Ref<CharacterManager>>() = nullptr;
}

// The entry exists from the spawn on, so the character returned may still be loading its model.
Ref<AICharacterFacade> CharacterManager::GetMainChar() const { return _characters.GetOr(MainCharacterKey, nullptr); }

void CharacterManager::RemoveCharactersLowMemory(std::vector<std::string>& list, int systemMemoryMb) {
  // The division is in floating point: 2048 gives 2.0 and keeps the list, 2047 falls just short
  // and leaves only Brown.
  if (systemMemoryMb / 1024.0 < 2.0) std::erase_if(list, [](const std::string& key) { return key != "Brown"; });
}

Task<> CharacterManager::Init() {
  // Rebuilt on each call, so a key that CheckAndMoveChar struck off gets another chance.
  _characterList.clear();
  for (const auto& row : GameData::All<GameData::CharacterData>()) {
    // The main character stays off the list: GetCharacterAsync admits its key separately, and low
    // memory must not remove it.
    if (row.SpawnCharacter && row.Prefab != MainCharacterKey) _characterList.push_back(row.Prefab);
  }
  RemoveCharactersLowMemory(_characterList, Device::Current().MemoryMegabytes());
  if (_isLoaded) {
    CheckCameraChange(true);
    co_return;
  }
  // Set before the wait, so that a second Init during that frame takes the short way above.
  _isLoaded = true;
  co_await Wait::NextFrame(SceneGame::CancellationToken());
  if (!co_await CheckAndMoveMainChar()) CheckCameraChange(true);
}

void CharacterManager::CheckCameraChange(bool onOff) {
  // Disposing first keeps it to one subscription, however often the watcher is switched on.
  _changeChecker.Dispose();
  _changeChecker = {};
  if (!onOff) return;
  // Positions pass only while the lobby is shown, the camera has a target and the main character
  // stands still. Debounce then holds a position back until no other has followed it for its
  // interval, so a drag across the map ends in one call. A camera moved during a walk is noticed
  // when the walk ends, as its position then differs from the last one let through.
  _changeChecker = Streams::EveryFrame()
                       .Where([this] {
                         auto* camera = CameraController::Main();
                         const auto screens = ScreenController::Instance();
                         const auto main = GetMainChar();
                         return camera && camera->GetTarget() && screens &&
                                screens->ScreenState().Value() == ScreenState::Lobby && !(main && main->CheckMoving());
                       })
                       .Select([] { return CameraController::Main()->GetTarget()->Position(); })
                       .DistinctUntilChanged()
                       .Debounce(1)
                       .Subscribe(this, [this](Vector3) { MoveCharactersOnUpdate().Forget(); });
}

Task<Ref<AICharacterFacade>> CharacterManager::GetCharacterAsync(std::string key) {
  if (key.empty()) co_return nullptr;
  if (key != MainCharacterKey && std::ranges::find(_characterList, key) == _characterList.end()) co_return nullptr;
  // A pooled object outlives its despawn, so "still ours" is whether the key still holds it, not whether it exists.
  const auto ours = [this, key](const Ref<AICharacterFacade>& character) {
    return character && _characters.GetOr(key, nullptr) == character;
  };
  if (const auto* existing = _characters.Find(key)) {
    // Copied out, since the map may change during the wait and the pointer from Find may not
    // outlast that.
    const Ref<AICharacterFacade> character = *existing;
    // Losing the key ends the wait too: after a despawn or a failed load, isLoaded might never
    // come.
    co_await Wait::Until([&] { return !ours(character) || character->isLoaded; }, SceneGame::CancellationToken());
    co_return ours(character) ? character : nullptr;
  }
  const auto scene = SceneGame::Instance();
  const Ref<Transform> parent = _characterRoot ? _characterRoot : Ref<Transform>(&GetTransform());
  const Ref<AICharacterFacade> character =
      scene && scene->gamePools ? scene->gamePools->Spawn<AICharacterFacade>(CharacterTemplate, true, parent) : nullptr;
  if (!character) co_return nullptr;
  character->walkSpeed = _characterSpeed;
  character->runSpeed = _characterRunSpeed;
  character->sortingOrder = _characterSortingOrder;
  // Entered before the model loads, so that a second call for this key waits above instead of
  // spawning a twin.
  _characters.Set(key, character);
  const auto* row = GameData::Find<GameData::CharacterData>(key);
  const bool loaded = co_await character->LoadModelAsync(row ? row->Prefab : key);
  // Despawned while its model loaded: the object is the pool's again, perhaps already someone else's.
  if (!ours(character)) co_return nullptr;
  if (!loaded) {
    // Frees the key for a later attempt and lets callers waiting on this load go with none.
    _characters.Remove(key);
    Release(character);
    co_return nullptr;
  }
  co_return character;
}

bool CharacterManager::IsNearEnough(const AICharacterFacade& character, const MapCharacterPos& position) const {
  // One that was never placed stands wherever it was made, which may happen to be near.
  if (!_characterMapPos.Contains(character.Key())) return false;
  // Measured from the last destination, not from where the character is on its way. Offsets of 3
  // and 4 give 25, which is near; 6 and 1 give 37, which is not.
  const Vector3 delta = position.GetPos() - character.finalPos;
  return delta.x * delta.x + delta.y * delta.y + delta.z * delta.z < NearEnoughSquared;
}

bool CharacterManager::CheckMoveCoolTime(DateTime since) { return (Clock::Now() - since).TotalSeconds() > 2.0; }

// Both CheckAndMove methods rely on the camera test: they dereference the target afterwards
// unchecked, with no await in between.
bool CharacterManager::Gates(const AICharacterFacade* character) const {
  const auto scene = SceneGame::Instance();
  auto* camera = CameraController::Main();
  return !DialogueController::IsProgress() && scene && !scene->DoingQuest && character &&
         CheckMoveCoolTime(character->moveCoolTime) && camera && camera->GetTarget();
}

std::vector<Ref<MapCharacterPos>> CharacterManager::GetCharacterPosList() const { return _characterMapPos.Values(); }

// True means that no walk was called for or possible, false that one was handed to StartCharMove
// and awaited; Init starts the watcher only on true.
Task<bool> CharacterManager::CheckAndMoveMainChar() {
  const auto character = co_await GetCharacterAsync(MainCharacterKey);
  if (!Gates(character.Get())) co_return true;
  auto* map = MapController::Instance();
  const Vector3 query = CameraController::Main()->GetTarget()->Position() + _cameraPosOffset;
  const auto position = map ? map->GetNearestMapCharPos(query, GetCharacterPosList()) : nullptr;
  if (!position || IsNearEnough(*character, *position)) co_return true;
  co_await StartCharMove(character, position, DialogueExpressionType::IDLE, {});
  co_return false;
}

Task<bool> CharacterManager::CheckAndMoveChar(std::string key) {
  if (key == MainCharacterKey) co_return false;
  const auto* row = GameData::Find<GameData::CharacterData>(key);
  if (!row) co_return false;
  const auto& user = UserData::Instance();
  // A character with no required quests is unlocked at once, as all_of holds for an empty list;
  // without user data any requirement fails.
  const bool unlocked = std::ranges::all_of(row->NeedCompleteQuets,
                                            [&](int quest) { return user && user->Quest->Completed.Contains(quest); });
  if (!unlocked) co_return false;
  const auto character = co_await GetCharacterAsync(row->Prefab);
  if (!character) {
    co_await Wait::NextFrame();
    // No character came, so later camera stops skip this key until Init builds the list again.
    std::erase(_characterList, key);
    co_return true;
  }
  if (!Gates(character.Get())) co_return true;
  auto* map = MapController::Instance();
  const Vector3 query = CameraController::Main()->GetTarget()->Position() + _cameraPosOffset;
  const auto position = map ? map->GetNearestMapCharPos_Character(key, query, GetCharacterPosList()) : nullptr;
  if (!position || IsNearEnough(*character, *position)) co_return true;
  co_await StartCharMove(character, position, DialogueExpressionType::IDLE, {});
  co_return false;
}

Task<> CharacterManager::MoveCharactersOnUpdate() {
  if (!SceneGame::Instance()) co_return;
  if (const auto top = TopHudController::Instance(); top && top->ContainsKey("FortressCutscene")) co_return;
  if (const auto screens = ScreenController::Instance();
      screens && screens->ScreenState().Value() == ScreenState::MissionGame) {
    co_return;
  }
  // Awaited with its walk, so the others are sent only afterwards; they then go side by side.
  co_await CheckAndMoveMainChar();
  for (const std::string& key : std::vector<std::string>(_characterList)) CheckAndMoveChar(key).Forget();
}

Task<> CharacterManager::StartCharMove(Ref<AICharacterFacade> character, Ref<MapCharacterPos> posData,
                                       DialogueExpressionType action, Action<> onComplete) {
  if (!posData || !character) co_return;
  // A despawn raises this count. Comparing it after an await shows whether the object still serves
  // this walk, which the reference alone cannot, as a pooled object lives on.
  const int spawn = character->SpawnCount();
  _characterMapPos.Set(character->Key(), posData);
  // Sent again to the same spot, the character does not fade. The fade is not awaited and runs
  // while it walks.
  if (character->finalPos != posData->GetPos()) {
    character->SetFinalPos(posData->GetPos());
    character->StartFade(false, 2.0f, {}).Forget();
  }
  // IDLE lets the place choose the expression if it has any for this character; any other action
  // is kept as given.
  if (action == DialogueExpressionType::IDLE) {
    if (const auto choices = posData->GetExpressions(character->Key())) {
      // The last of several is never drawn, as the positions were authored that way.
      action = (*choices)[choices->size() == 1 ? 0 : Jitter::Index(static_cast<int>(choices->size()) - 1)];
    }
  }
  const Transform& place = posData->GetTransform();
  // A place without children is simply stood on; one with children is walked from point 0 onwards.
  if (place.ChildCount() == 0) {
    const Vector3 at = posData->GetPos();
    character->TeleportTo({at.x, at.y, 0});
    // A model in the round would otherwise stand side on.
    if (character->Is3DModel()) character->RotateTo(character->GetTransform().Position() + Vector3(1, -1, 0));
    character->DoAnimation(action);
    character->DOIntervalAnimation(false);
    // A caller waiting on the arrival (a cutscene holding the lobby) would wait for ever: standing there is arriving.
    if (onComplete) onComplete();
  } else {
    const Vector3 start = posData->GetPosition(0);
    // The walk begins at point 0 wherever the character stood, and the teleport also drops the
    // tween and queue of an earlier walk.
    character->TeleportTo({start.x, start.y, 0});
    for (int i = 1; i < posData->GetTotalCount(); ++i) {
      // Despawned on the way: the rest of the path is no longer this walk's to give.
      if (!character || character->SpawnCount() != spawn) co_return;
      const Vector3 point = posData->GetPosition(i);
      const Vector3 target{point.x, point.y, 0};
      if (!character->CheckMoving()) {
        co_await character->MoveTo(target, true, {this, [character, action, onComplete] {
                                                    if (character) character->DoAnimation(action);
                                                    if (onComplete) onComplete();
                                                  }});
      } else {
        // A move is still under way: the point joins the queue, which Move takes from the front as
        // a leg ends.
        character->AddMovePosQueue(target);
      }
    }
  }
  // Stamped at the end, so the cooldown in Gates runs from the arrival and not from the start of
  // the walk.
  if (character && character->SpawnCount() == spawn) character->moveCoolTime = Clock::Now();
}

// Both references must be set. The place is not entered in _characterMapPos, so IsNearEnough takes
// a character that was only ever teleported as never placed, and a later camera stop may send it
// on.
void CharacterManager::StartCharTeleport(const Ref<AICharacterFacade>& character, const Ref<MapCharacterPos>& posData,
                                         DialogueExpressionType action) {
  if (character->finalPos != posData->GetPos()) {
    character->SetFinalPos(posData->GetPos());
    character->StartFade(false, 2.0f, {}).Forget();
  }
  const Vector3 at = posData->GetPos();
  character->TeleportTo({at.x, at.y, 0});
  character->DoAnimation(action);
  character->DOIntervalAnimation(true);
  character->moveCoolTime = Clock::Now();
}

void CharacterManager::StartCharRotate(const Ref<AICharacterFacade>& character, Vector3 point) {
  character->RotateTo(point);
}

void CharacterManager::DespawnExceptMain() {
  for (const std::string& key : _characters.Keys()) {
    if (key != MainCharacterKey) DespawnCharacter(key);
  }
}

void CharacterManager::DespawnCharacter(const std::string& key) {
  const Ref<AICharacterFacade> character = _characters.At(key);
  if (character) {
    // Must come before the release: it raises the spawn count and ends the tween, so a walk in
    // progress lets go before the pool can hand the object out.
    character->OnDespawn();
    Release(character);
  }
  _characters.Remove(key);
}

void CharacterManager::Release(const Ref<AICharacterFacade>& character) {
  // Back to the lobby's pools with its model: handed out again to the same character, it loads nothing. A lobby that
  // is going has no pools to take it.
  const auto scene = SceneGame::Instance();
  if (scene && scene->gamePools) {
    scene->gamePools->Despawn(&character->GetTransform());
  } else {
    character->GetObject().Destroy();
  }
}

Task<> CharacterManager::StartMainCharMoveAsync(std::string areaKey, int charIndex, Action<> onComplete) {
  const auto character = co_await GetCharacterAsync(MainCharacterKey);
  auto* map = MapController::Instance();
  const auto position = character && map ? map->GetMapCharPos(areaKey, charIndex) : nullptr;
  if (!position) co_return;
  // Sent off before the walk is awaited, so that camera and character travel together.
  if (auto* camera = CameraController::Main()) camera->MoveTo(&position->GetTransform());
  co_await StartCharMove(character, position, DialogueExpressionType::IDLE, std::move(onComplete));
}

void CharacterManager::Test_MoveCharacterToNearestCamera() {
  // Passes the same gates as the watcher: in a dialogue or during the cooldown nothing moves.
  if (Configs::Current().EnableDebugGUI) CheckAndMoveMainChar().Forget();
}

void CharacterManager::DescribeOperations(Operations& op) {
  op("Test_MoveCharacterToNearestCamera", &CharacterManager::Test_MoveCharacterToNearestCamera);
}
