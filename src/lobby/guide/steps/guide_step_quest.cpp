/*
 * Follows single quests through the user's set of completed quests and the quest controller. The
 * first step may wait for a preceding flag, then listens for completion and for screen changes; on
 * reaching the lobby with the quest payable, it has the scene find the quest's object and puts the
 * hand there. The second step only listens for completion. In both, setting the flag ends the
 * subscriptions.
 */
#include "lobby/guide/steps/guide_step_quest.h"

#include "boot/profile/user_data.h"
#include "lobby/data/rows/quest_rows.h"
#include "lobby/features/quests/quest_controller.h"
#include "lobby/features/quests/quest_data.h"
#include "lobby/features/quests/quest_local.h"
#include "lobby/flow/screen_controller.h"
#include "lobby/guide/guide_hand_click.h"
#include "lobby/scene/scene_game.h"

namespace {

bool IsCompleted(int questId) { return UserData::Instance()->Quest->Completed.Contains(questId); }

Observable<int> CompletedCount() { return UserData::Instance()->Quest->Completed.ObserveCountChanged(true); }

}  // namespace

GuideStepQuestComplete::GuideStepQuestComplete(GuideStepIdentity identity, int questId,
                                               std::optional<GuidePreSolving> preSolving,
                                               std::optional<GuideAppEventV2> appEvent2)
    : _identity(std::move(identity)), _questId(questId), _preSolving(preSolving), _appEvent2(appEvent2) {}

void GuideStepQuestComplete::Initialize() {
  const Observable<bool> life = GuideSteps::FirstTrue(_identity.Property);
  if (_preSolving) {
    GuideSteps::FirstTrue(_preSolving->PreSolving).TakeUntil(life).Subscribe(this, [this, life](bool) {
      Register(life);
    });
  } else {
    Register(life);
  }
}

void GuideStepQuestComplete::Register(const Observable<bool>& observableLife) {
  // The count says only that the set changed, so the quest's own id is checked. This comes before
  // the controller check below, so the step can finish even without a quest controller.
  CompletedCount().TakeUntil(observableLife).Subscribe(this, [this](int) {
    if (IsCompleted(_questId)) Finish();
  });
  const auto quests = QuestController::Instance();
  if (!quests) return;
  const auto toBoard = ScreenController::Instance()->ScreenState().Where(
      [](ScreenState screen) { return screen == ScreenState::MissionGame; });
  Streams::AnyOf(toBoard, quests->ObservableQuestComplete(_questId))
      .Debounce(0.3)
      .TakeUntil(observableLife)
      .Subscribe(this, [this] {
        if (Possible()) Run();
      });
  // Waits one frame after the screen value changes before looking at the lobby. The controller is
  // fetched again because this runs long after `Register` has returned.
  ScreenController::Instance()
      ->ScreenState()
      .DelayFrames(1)
      .TakeUntil(observableLife)
      .Subscribe(this, [this](ScreenState screen) {
        const auto quests = QuestController::Instance();
        if (screen == ScreenState::Lobby && quests && quests->IsQuestComplete(_questId)) LobbyMoveToQuest();
      });
}

bool GuideStepQuestComplete::Possible() const {
  const auto quests = QuestController::Instance();
  return GuideSteps::IsBoardScreen() && quests && quests->IsQuestComplete(_questId);
}

// Needs the quest's row, a live scene and at least one object index; the empty check guards
// `front()`. If any is lacking, or the scene returns no target, no hand appears, but the progress
// report is still sent.
void GuideStepQuestComplete::LobbyMoveToQuest() {
  const auto* row = QuestData::GetData(_questId);
  const auto scene = SceneGame::Instance();
  if (row && scene && !row->CompleteObjIndexes.empty()) {
    if (const auto target = scene->CheckAndLoadSceneGame(row->CompleteAreaKey, row->CompleteObjIndexes.front())) {
      GuideHandClick::Spawn(target);
    }
  }
  if (_appEvent2) _appEvent2->ReportProgress();
}

// Has no preceding step to wait for, so it watches from initialization.
void GuideStepQuestClear::Initialize() {
  const Observable<bool> life = GuideSteps::FirstTrue(_identity.Property);
  CompletedCount().TakeUntil(life).Subscribe(this, [this](int) {
    if (IsCompleted(_questId)) Finish();
  });
}
