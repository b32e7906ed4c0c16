// The lobby's quest presentation: what a quest's opening or completion shows on the map.

#include <algorithm>

#include "base/date_time.h"
#include "base/frame_time.h"
#include "base/message_broker.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "lobby/characters/map_character_pos.h"
#include "lobby/features/quests/quest_data.h"
#include "lobby/map/map_controller.h"
#include "lobby/scene/camera_controller.h"
#include "lobby/scene/scene_game.h"
#include "lobby/scene/scene_messages.h"
#include "lobby/story/character_manager.h"
#include "lobby/story/characters/ai_character_facade.h"
#include "lobby/story/dialogue_controller.h"
#include "lobby/ui/hud/lobby_ui_controller.h"
#include "lobby/ui/hud/top_hud_controller.h"

namespace {

/// The first story scene starts without the wait that lets a change be seen first.
constexpr int FirstCutscene = 100;
constexpr const char* FlowerGardenEventArea = "FlowerGardenEvent";
constexpr const char* WeddingHallArea = "WeddingHall";

}  // namespace

// The result tells whether a transform was found to show, not whether anything happened: an empty
// `areaKey` can still start the dialogue and yet gives false. The quest index is passed as 0, so
// no `QuestEffectComplete` goes out this way.
Task<bool> SceneGame::TryQuestEventAsync(std::string areaKey, std::vector<int> objIndexes, std::vector<bool> objOnOff,
                                         int posIndex, int dialogue, std::string moveAreaKey, int moveObjIndex,
                                         std::string type, bool fromInit) {
  const Ref<Transform> target = mapManager->GetPlaceable(moveAreaKey, moveObjIndex);
  const Ref<Transform> shown =
      co_await DoQuestEventAsync(std::move(areaKey), std::move(objIndexes), std::move(objOnOff), posIndex, dialogue,
                                 std::move(type), target, fromInit, 0);
  co_return static_cast<bool>(shown);
}

Task<Ref<Transform>> SceneGame::DoQuestEventAsync(std::string areaKey, std::vector<int> objIndexes,
                                                  std::vector<bool> objOnOff, int posIndex, int dialogue,
                                                  std::string /*type*/, Ref<Transform> /*moveCameraTarget*/,
                                                  bool fromInit, int questIndex) {
  DoingQuest = true;
  // Taken before the camera and the objects move, so the time they use counts towards the shortest
  // wait before the dialogue.
  const double start = FrameTime::Time();
  Ref<Transform> result;
  if (!areaKey.empty()) {
    if (!mapManager->ContainsArea(areaKey)) {
      DoingQuest = false;
      co_return nullptr;
    }
    result = mapManager->GetPlaceable(areaKey, objIndexes.empty() ? -1 : objIndexes.front());
    if (cameraManager && result) cameraManager->MoveTo(result);
    // A `posIndex` of -1 leaves the main character alone, neither moved nor turned.
    if (const auto characters = CharacterManager::Instance(); characters && posIndex != -1) {
      if (const auto main = co_await characters->GetCharacterAsync(CharacterManager::MainCharacterKey)) {
        if (const auto position = mapManager->GetMapCharPos(areaKey, posIndex)) {
          const Vector3 from = main->GetTransform().Position();
          const Vector3 to = position->GetPos();
          const float dx = from.x - to.x;
          const float dy = from.y - to.y;
          // Compares squared distance on x and y only, so the limit is about 0.32 units. A gap of
          // 0.3 gives 0.09 and the character stays; 0.4 gives 0.16 and it teleports.
          if (dx * dx + dy * dy > 0.1f) characters->StartCharTeleport(main, position, DialogueExpressionType::IDLE);
        }
        // The character turns to the object even when it was close enough to stay or the area has
        // no such position.
        if (result) characters->StartCharRotate(main, result->Position());
      }
    }
    // Two areas whose changed objects stand wider than the default zoom shows. Neither ships yet, so with our
    // areas this never fires; it keeps their quests framed once they do.
    const auto names = [&](int index) { return std::ranges::find(objIndexes, index) != objIndexes.end(); };
    if (cameraManager && areaKey == FlowerGardenEventArea && (names(10) || names(11))) {
      cameraManager->UpdateScreenToMax();
    } else if (cameraManager && areaKey == WeddingHallArea && names(239)) {
      cameraManager->MoveTo(Vector3(-5.1f, -5.51f, 0));
      cameraManager->UpdateScreenToDefault();
    }
    for (size_t i = 0; i < objIndexes.size(); ++i) {
      // Skipped within the loop rather than removed from the list, so that `i` still matches each
      // object with its own state.
      if (objIndexes[i] == -1) continue;
      const bool onOff = i < objOnOff.size() ? objOnOff[i] : (!objOnOff.empty() && objOnOff.front());
      // Each change is waited for before the next begins, and each is told how many indexes the
      // quest names.
      co_await mapManager->StartChangePlaceableAsync(areaKey, objIndexes[i], onOff,
                                                     static_cast<int>(objIndexes.size()));
    }
  }
  if (dialogue != 0) {
    // If the changes took 0.4 seconds, 0.6 are left to wait; if they took 1.5, the result is
    // negative and the dialogue is started at once.
    const double left = MinDialogueQuestDuration - (FrameTime::Time() - start);
    if (left > 0 && dialogue != FirstCutscene && !fromInit) {
      // The suppressed wait gives true when it was cancelled, which means the lobby is gone, so
      // the method leaves before using any member again.
      if (co_await Wait::Seconds(left, CancellationToken()).SuppressCancellation()) co_return result;
    }
    // Not waited for: the quest counts as finished while the dialogue is still in its own delay.
    AsyncStartDialogue(dialogue).Forget();
  }
  if (questIndex > 0) MessageBroker::Publish(QuestEffectComplete{areaKey, questIndex});
  // Lowered before the message, so a listener that checks the flag already sees the quest as done.
  DoingQuest = false;
  MessageBroker::Publish(SceneGameQuestFinished{});
  co_return result;
}

// Both HUD parts are pushed under the dialogue's key, and `LeaveStoryView` has to pop the same
// one. A part that does not exist is passed over.
void SceneGame::EnterStoryView() {
  if (cameraManager) cameraManager->SetLetterBox(1.0f);
  if (const auto top = TopHudController::Instance()) top->Push(DialogueController::DialogueHudKey, TopUIType::Empty);
  if (const auto lobbyUI = LobbyUIController::Instance())
    lobbyUI->Push(DialogueController::DialogueHudKey, LobbyBtnType::Default);
}

// `AsyncStartDialogue` also calls this without having entered the view, when a lesson holds the
// dialogue back.
void SceneGame::LeaveStoryView() {
  if (cameraManager) cameraManager->ResetLetterBox(1.0f);
  if (const auto top = TopHudController::Instance()) top->Pop(DialogueController::DialogueHudKey);
  if (const auto lobbyUI = LobbyUIController::Instance()) lobbyUI->Pop(DialogueController::DialogueHudKey);
}

Task<> SceneGame::AsyncStartDialogue(int dialogueId) {
  co_await Wait::Seconds(2);
  // A lesson that holds the dialogue back may point at the HUD: the dialogue then enters the story view itself, once
  // its first line shows.
  if (!DialogueController::IsProgress() && DialogueController::IsHeldBack()) {
    LeaveStoryView();
  } else {
    EnterStoryView();
  }
  // The view is entered before this call, so the check after it has to undo that when no dialogue
  // came of it. While one is in progress, the view stays.
  if (const auto dialogues = DialogueController::Instance()) co_await dialogues->StartDiaglogue(dialogueId, false);
  // A dialogue that has already played once stays away, and must not leave the lobby without its buttons.
  if (!DialogueController::IsProgress()) LeaveStoryView();
}

// Setting the same value again does nothing, so the finished message goes out only when the flag
// really falls from true to false.
void SceneGame::SetShowingQuest(bool onOff) {
  if (ShowingQuest == onOff) return;
  ShowingQuest = onOff;
  if (!onOff) MessageBroker::Publish(SceneGameShowingQuestFinished{});
}

// The flag is tested first because the wait is for the next message: asked after a quest had
// ended, it would otherwise last until another one finished.
Task<> SceneGame::WaitDoingQuestFinishedAsync() {
  if (DoingQuest) co_await MessageBroker::Receive<SceneGameQuestFinished>().First().ToTask();
}

Task<> SceneGame::WaitShowingQuestFinishedAsync() {
  if (ShowingQuest) co_await MessageBroker::Receive<SceneGameShowingQuestFinished>().First().ToTask();
}
