/*
 * Runs story dialogues in the lobby, one line at a time and one group after another. Request waits
 * until the lobby is free, checks the cool time, then queues the group or hands it to
 * StartNextDialogue, which loads a line, locks the lobby and shows the line, moving characters
 * first when it asks for that. An index with no line ends the group: what was told is settled,
 * then the next waiting group starts or FinishDialogue gives the lobby back. Because these tasks
 * wait often, the state they rely on is checked again after a wait.
 */
#include "lobby/story/dialogue_controller.h"

#include <algorithm>
#include <set>

#include "analytics/events/launch_funnel.h"
#include "base/console.h"
#include "base/frame_time.h"
#include "base/message_broker.h"
#include "base/singleton.h"
#include "boot/profile/user_data.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "engine/scene/scene_object.h"
#include "lobby/characters/map_character_pos.h"
#include "lobby/data/rows/story_rows.h"
#include "lobby/features/quests/quest_controller.h"
#include "lobby/guide/navigator.h"
#include "lobby/map/map_controller.h"
#include "lobby/scene/camera_controller.h"
#include "lobby/scene/scene_game.h"
#include "lobby/story/character_manager.h"
#include "lobby/story/characters/ai_character_facade.h"
#include "lobby/story/dialogue_data_local.h"
#include "lobby/story/full_dialogue_view.h"
#include "lobby/ui/cooking_status.h"
#include "lobby/ui/hud/lobby_ui_controller.h"
#include "lobby/ui/hud/top_hud_controller.h"
#include "lobby/ui/level/progress_level_up.h"
#include "lobby/ui/rewards/ui_event_handle_manage.h"
#include "views/ui_view_controller.h"

REGISTER_COMPONENT(DialogueController);

namespace {

constexpr const char* CameraLock = "Dialogue";
constexpr int NavigationHintGroup = 10105;

Ref<FullDialogueView> DialogueView(bool create) {
  return create ? UIViewController::GetView<FullDialogueView>(ViewDB::FullDialogue, false)
                : UIViewController::CheckView<FullDialogueView>(ViewDB::FullDialogue);
}

// A name the enum does not know is logged and played as IDLE, so a slip in the table does not stop
// the line.
DialogueExpressionType ParseExpression(const std::string& name) {
  if (const auto parsed = ParseDialogueExpression(name)) return *parsed;
  Console::Error("Dialogue expression " + name + " is unknown");
  return DialogueExpressionType::IDLE;
}

/// The level-up display of the reward hub is not playing.
bool IsLevelUpIdle() {
  // A missing hub or display counts as idle; otherwise the waits on this would not end in a lobby
  // without one.
  const auto hub = UIEventHandleManage::Instance();
  return !hub || !hub->ProgressLevelUp || !hub->ProgressLevelUp->GetObject().IsActiveInHierarchy();
}

CancellationToken LobbyToken() { return SceneGame::CancellationToken(); }

}  // namespace

void DialogueController::Describe(Fields& f) { f("TextSpeed", TextSpeed); }

Ref<DialogueController> DialogueController::Instance() { return Global<Ref<DialogueController>>(); }

bool DialogueController::IsProgress() {
  const auto instance = Instance();
  return instance && instance->isProgress;
}

bool DialogueController::IsHeldBack() { return !IsLevelUpIdle() || CookingStatus::IsTutorialActive(); }

void DialogueController::OnWake() { Global<Ref<DialogueController>>() = this; }

void DialogueController::OnDestroy() {
  // Cleared only if it is still this one: a newer controller may have woken before the old one was
  // destroyed.
  if (Global<Ref<DialogueController>>().Get() == this) Global<Ref<DialogueController>>() = nullptr;
}

// A line is either one record under its plain key or a set of options under the key with _0, _1
// and so on. Options are read up to the first gap, so with _0, _1 and _3 present two are returned.
// An empty result means the group has no such index, which callers take as its end.
DialogueController::Line DialogueController::GetDiaglogueData(int group, int index) {
  const std::string key = GameData::DialogueData::LineKey(group, index);
  if (const auto* single = GameData::Find<GameData::DialogueData>(key)) return {single};
  Line options;
  for (int k = 0; k < SelectableMax; ++k) {
    const auto* option = GameData::Find<GameData::DialogueData>(key + "_" + std::to_string(k));
    if (!option) break;
    options.push_back(option);
  }
  return options;
}

// Collects what the group can lead to, depth first: an option's branch is listed before the option
// after it. If group 10 branches to 20 and 20 back to 10, the second visit to 10 returns at once,
// and records already listed are not added again.
DialogueController::Line DialogueController::GetTotalDiaglues(int group) {
  Line all;
  std::set<int> walked;  // branches that lead back would otherwise never end
  std::function<void(int)> walk = [&](int start) {
    if (!walked.insert(start).second) return;
    for (int index = FirstIndex;; ++index) {
      const Line line = GetDiaglogueData(start, index);
      if (line.empty()) return;
      for (const auto* record : line) {
        if (std::ranges::find(all, record) == all.end()) all.push_back(record);
        if (record->SelectingGroup >= 1) walk(record->SelectingGroup);
      }
    }
  };
  walk(group);
  return all;
}

// Counts the quests of every branch, whichever the player would choose, each once and in the order
// first met.
std::vector<int> DialogueController::GetOpenQuests(int group) {
  std::vector<int> quests;
  for (const auto* record : GetTotalDiaglues(group)) {
    for (const int quest : record->OpenQuest) {
      if (std::ranges::find(quests, quest) == quests.end()) quests.push_back(quest);
    }
  }
  return quests;
}

bool DialogueController::IsTutorial(int group, int index) {
  return (group == LevelUpTutorialGroup && index == LevelUpTutorialIndex) ||
         (group == ChangeableTutorialGroup && index == ChangeableTutorialIndex) ||
         (group == MysteryIslandTutorialGroup && index == MysteryIslandTutorialIndex);
}

bool DialogueController::ShowsOnly(int group, int index) const {
  return _currentDialogueDatas.size() == 1 && _currentDialogueDatas.front()->Group == group &&
         _currentDialogueDatas.front()->Index == index;
}

// The waits run in turn: level-up display, tutorial, profile window. A group that opens with a
// tutorial line skips the second, so it can play while the tutorial is active.
Task<> DialogueController::AsyncDelay(int group) {
  const auto token = LobbyToken();
  co_await Wait::Until(IsLevelUpIdle, token);
  if (!IsTutorial(group, FirstIndex)) co_await Wait::Until([] { return !CookingStatus::IsTutorialActive(); }, token);
  if (UIViewController::CheckView(ViewDB::SetProfile)) {
    co_await UIViewController::Instance()->WaitUntilHide(ViewDB::SetProfile);
  }
}

// Asks what PassesCoolTime asks but marks nothing, so it can be called freely. A cool time of 0
// always plays, a negative one such as -1 plays once, and a positive one is checked against the
// last telling. A group that opens with options has no cool time; one without a first line may not
// play.
bool DialogueController::MayPlay(int group) {
  const Line first = GetDiaglogueData(group, FirstIndex);
  if (first.empty()) return false;
  if (first.size() != 1) return true;
  const auto& user = UserData::Instance();
  const int coolTime = first.front()->CoolTime;
  if (!user || coolTime == 0) return true;
  return coolTime < 0 ? !user->DialogueData->IsCompletedOneTime(group)
                      : !user->DialogueData->IsCompletedCoolTime(group, coolTime);
}

void DialogueController::Owe(int group) {
  const auto& user = UserData::Instance();
  if (group > 0 && user && user->DialogueData && MayPlay(group)) user->DialogueData->Owe(group);
}

void DialogueController::TellOwed() {
  const auto& user = UserData::Instance();
  if (!user || !user->DialogueData) return;
  // Walks a copy, because a request may lead to Settle, which changes the owed list.
  for (const int group : std::vector<int>(user->DialogueData->OwedDialogue.Items())) {
    Request(group, false, true).Forget();
  }
}

// Under way means begun and not yet read to its end, or still in the queue.
bool DialogueController::IsUnderWay(int group) const {
  return std::ranges::find(_chain, group) != _chain.end() ||
         std::ranges::find(_waitingDialogue, group) != _waitingDialogue.end();
}

// Checks and marks in one call: for a one-time group the first call returns true and the next
// false. Call it only when the dialogue is about to be told or queued, and use MayPlay merely to
// ask.
bool DialogueController::PassesCoolTime(int group) {
  const Line first = GetDiaglogueData(group, FirstIndex);
  if (first.size() != 1) return true;
  const int coolTime = first.front()->CoolTime;
  if (coolTime == 0) return true;
  const auto& user = UserData::Instance();
  if (!user) {
    // Marked once the profile arrives.
    MessageBroker::Receive<UserDataInitialized>().First().Subscribe(this, [group, coolTime] {
      const auto& record = UserData::Instance()->DialogueData;
      if (coolTime < 0) {
        record->AddCompletedOneTime(group);
      } else if (!record->IsCompletedCoolTime(group, coolTime)) {
        record->AddCompletedCoolTime(group);
      }
    });
    return true;
  }
  const auto& record = user->DialogueData;
  if (coolTime < 0) {
    if (record->IsCompletedOneTime(group)) return false;
    record->AddCompletedOneTime(group);
    return true;
  }
  if (record->IsCompletedCoolTime(group, coolTime)) return false;
  record->AddCompletedCoolTime(group);
  return true;
}

Task<> DialogueController::StartDiaglogue(int group, bool force) { return Request(group, force, false); }

Task<> DialogueController::Request(int group, bool force, bool owed) {
  const auto scene = SceneGame::Instance();
  // The testers' switch that hides the quest marks silences the story too.
  if (!scene || scene->Test_DialogueOff || GetPassing()) co_return;
  if (group == 100) AnalyticsController::ReportProgress(AnalyticsController::FirstProgress::First_Cutscene_Started);
  // The cool time is checked after this wait, not before. Of two unforced requests for a one-time
  // group that wait here together, the first makes the mark and the second is turned away by it.
  co_await AsyncDelay(group);
  if (owed) {
    // Its one-time mark was made when it first began, and must not hold it back now; another request may have told
    // it meanwhile.
    const auto& user = UserData::Instance();
    if (!user || !user->DialogueData->IsOwed(group) || IsUnderWay(group)) co_return;
    // Called for its mark alone; the answer is ignored, since an owed group plays either way.
    PassesCoolTime(group);
  } else if (!force && !PassesCoolTime(group)) {
    co_return;
  }
  if (const auto view = DialogueView(false); view && view->GetView() && view->GetView()->IsHiding()) {
    co_await Wait::Seconds(0.4, LobbyToken());
  }
  // A forced request goes past the queue and takes over from the dialogue in progress. A queued
  // group has already passed its cool time and is not checked again when its turn comes.
  if (isProgress && !force) {
    if (std::ranges::find(_waitingDialogue, group) == _waitingDialogue.end()) _waitingDialogue.push_back(group);
    co_return;
  }
  // Set before the waits below, so that unforced requests arriving during them queue up instead of
  // starting a second dialogue.
  isProgress = true;
  if (scene && !scene->GetObject().IsActiveInHierarchy()) {
    // A board is on screen: the dialogue waits for the map.
    scene->AddResetEvent({this, [this, group] { StartDiaglogue(group, true).Forget(); }});
    co_return;
  }
  // The fortress's reward is taken first.
  if (UIViewController::CheckView(ViewDB::EventFortressReward)) {
    co_await UIViewController::Instance()->WaitUntilHide(ViewDB::EventFortressReward);
  }
  co_await StartNextDialogue(group, FirstIndex);
}

// Shows one line of a group, or ends the group when the index has none. FirstIndex marks a group's
// start, which clears its skipped area and adds it to _chain. Groups entered through a branch join
// the same chain, so all of them are settled together at the end.
Task<> DialogueController::StartNextDialogue(int group, int index) {
  _currentDialogueDatas = GetDiaglogueData(group, index);
  if (!_currentDialogueDatas.empty()) EnterDialogueMode();
  const auto& user = UserData::Instance();
  if (user && index == FirstIndex) {
    if (user->DialogueData->HaveSkippedDialogueArea(group)) user->DialogueData->RemoveSkippedDialogueArea(group);
  }
  if (index == FirstIndex && std::ranges::find(_chain, group) == _chain.end()) _chain.push_back(group);
  if (_currentDialogueDatas.empty()) {
    // Read to its end, and so no longer owed.
    for (const int told : std::exchange(_chain, {})) {
      if (user) user->DialogueData->Settle(told);
    }
    if (_waitingDialogue.empty()) {
      if (const auto view = DialogueView(false); view && view->IsShown()) view->Finish();
      FinishDialogue(group);
    } else {
      // Moves straight on without FinishDialogue: the lobby stays locked, isProgress stays true,
      // and the quests gathered so far are kept until the last waiting group ends.
      const int next = _waitingDialogue.front();
      _waitingDialogue.pop_front();
      StartNextDialogue(next, FirstIndex).Forget();
    }
    co_return;
  }
  MovingCharacter = false;
  const GameData::DialogueData& first = *_currentDialogueDatas.front();
  if (!first.MoveCharacters.empty() && first.MoveCharacters.front() != "0" && !first.AreaName.empty()) {
    co_await MoveAndShow(&first);
  } else {
    co_await ShowLine();
  }
}

// Finds all the stops first, then visits them in order. The line is shown after the first stop, so
// later characters walk without holding it back. The record is the line this task belongs to;
// after a wait it is compared with the current one, and the task gives up if another has taken its
// place.
Task<> DialogueController::MoveAndShow(const GameData::DialogueData* record) {
  const GameData::DialogueData& first = *record;
  struct Stop {
    Ref<AICharacterFacade> character;
    Ref<MapCharacterPos> position;
  };
  std::vector<Stop> stops;
  std::string area;
  auto* map = MapController::Instance();
  const auto characters = CharacterManager::Instance();
  for (size_t j = 0; j < first.MoveCharacters.size(); ++j) {
    // "0" or a missing name keeps the area before it: with the names Harbor and 0, both characters
    // go to places in Harbor.
    if (j < first.AreaName.size() && first.AreaName[j] != "0") area = first.AreaName[j];
    if (first.AreaIndex.empty() || j >= first.AreaIndex.size()) continue;
    const Ref<MapCharacterPos> position = map ? map->GetMapCharPos(area, first.AreaIndex[j]) : nullptr;
    if (!position) break;
    if (first.MoveCharacters[j] == "Camera") {
      stops.push_back({nullptr, position});
    } else if (characters) {
      const auto character = co_await characters->GetCharacterAsync(first.MoveCharacters[j]);
      if (!IsCurrent(record)) co_return;
      if (character) stops.push_back({character, position});
    }
  }
  if (stops.empty()) co_return co_await ShowLine();
  const DialogueExpressionType expression = ParseExpression(first.Expression);
  for (size_t j = 0; j < stops.size(); ++j) {
    const Stop& stop = stops[j];
    if (!stop.character) {
      if (auto* camera = CameraController::Main()) camera->MoveTo(&stop.position->GetTransform());
      if (j == 0) co_await ShowLine();
      continue;
    }
    MovingCharacter = true;
    if (j == 0) {
      if (auto* camera = CameraController::Main()) camera->MoveTo(&stop.position->GetTransform());
    }
    // A character whose final position is already this place is not sent again, and the line
    // follows at once.
    if (stop.character && stop.character->finalPos != stop.position->GetPos()) {
      co_await characters->StartCharMove(stop.character, stop.position, expression, {});
      // Skipped or cut off while they walked: the line is over, and showing it now would put up an empty view.
      if (!IsCurrent(record)) {
        // If another line has taken over, the flag is that line's to set; it is cleared here only
        // when no line is left.
        if (_currentDialogueDatas.empty()) MovingCharacter = false;
        co_return;
      }
    }
    if (j == 0) {
      MovingCharacter = false;
      co_await ShowLine();
    } else if (j == stops.size() - 1) {
      MovingCharacter = false;
    }
  }
}

void DialogueController::StartSpeechBubble() {
  if (_currentDialogueDatas.empty()) return;
  const auto& first = *_currentDialogueDatas.front();
  const auto characters = CharacterManager::Instance();
  if (!characters) return;
  if (const auto* character = characters->GetCharacters().Find(first.Actor); character && *character) {
    (*character)->DoAnimation(ParseExpression(first.Expression));
  }
}

// Compares addresses, not contents: the record stands for its line, and for a choice the first
// option stands for the whole set.
bool DialogueController::IsCurrent(const GameData::DialogueData* record) const {
  return !_currentDialogueDatas.empty() && _currentDialogueDatas.front() == record;
}

Task<> DialogueController::ShowLine() {
  if (_currentDialogueDatas.empty()) co_return;
  if (_currentDialogueDatas.size() == 1 && _currentDialogueDatas.front()->IsSpeechBubble) StartSpeechBubble();
  const auto view = DialogueView(true);
  if (!view) co_return;
  // A view already up only changes to the new line; the delay and waits of PutUpView are for a
  // view that has yet to appear.
  if (view->IsShown()) {
    view->ResetView(0);
    co_return;
  }
  // Put up without waiting: the caller's task ends before the view is visible.
  PutUpView(view).Forget();
}

Task<> DialogueController::PutUpView(Ref<FullDialogueView> view) {
  const auto token = LobbyToken();
  // Cancellation comes back as a value here instead of ending the task at this point.
  const bool cancelled = co_await Wait::Seconds(0.4, token).SuppressCancellation();
  co_await Wait::Until([&] { return !view || !view->GetView()->IsVisible(); }, token);
  co_await Wait::Until(IsLevelUpIdle, token);
  // The dialogue may have ended while the view waited to go up.
  if (cancelled || !view || _currentDialogueDatas.empty()) co_return;
  view->Show();
  view->ResetImages();
  view->ResetView(0);
  view->Active = true;
}

// Called for each line, not once per dialogue, and needs a current line, since it reads the first
// record. The top HUD is pushed only onto an empty stack, so later lines do not pile up entries,
// and the level-up tutorial leaves it as it is.
void DialogueController::EnterDialogueMode() {
  if (const auto views = UIViewController::Instance()) views->HideAllExcept(ViewDB::FullDialogue);
  const auto top = TopHudController::Instance();
  if (_currentDialogueDatas.front()->Group != LevelUpTutorialGroup && top && top->GetCount() == 0) {
    top->Push(DialogueHudKey, TopUIType::Empty);
  }
  if (const auto lobbyUI = LobbyUIController::Instance()) lobbyUI->Push(DialogueHudKey, LobbyBtnType::Default);
  if (const auto characters = CharacterManager::Instance()) characters->CheckCameraChange(false);
  if (auto* camera = CameraController::Main()) {
    camera->SetLetterBox(1);
    camera->AllowPanAndZoom(CameraLock, false);
  }
  // With a choice on screen, the quests of all its options are gathered, before one is picked.
  for (const auto* record : _currentDialogueDatas) {
    _openQuests.insert(_openQuests.end(), record->OpenQuest.begin(), record->OpenQuest.end());
  }
}

// Undoes the locks of EnterDialogueMode and no more: isProgress and the gathered quests are left
// to the caller, and no finish is published.
void DialogueController::FinishDialogue() {
  // Cut off from outside, what was begun stays owed.
  _chain.clear();
  if (const auto top = TopHudController::Instance()) top->Pop(DialogueHudKey);
  if (const auto lobbyUI = LobbyUIController::Instance()) lobbyUI->Pop(DialogueHudKey);
  if (const auto characters = CharacterManager::Instance()) {
    characters->DespawnExceptMain();
    characters->CheckCameraChange(true);
  }
  if (auto* camera = CameraController::Main()) {
    camera->ResetLetterBox(1);
    camera->AllowPanAndZoom(CameraLock, true);
  }
}

void DialogueController::FinishDialogue(int group) {
  FinishDialogue();
  MessageBroker::Publish(DialogueFinish{group});
  isProgress = false;
  // Emptied before the quests are opened, so a dialogue that one of them starts gathers into a
  // fresh list.
  const std::vector<int> quests = std::exchange(_openQuests, {});
  if (const auto controller = QuestController::Instance()) {
    for (const int quest : quests) controller->OpenQuest(quest, false).Forget();
  }
  DialogueFinishEvent::OnDialogueFinish(group);
  if (group == 101 || group == 102)
    AnalyticsController::ReportProgress(AnalyticsController::FirstProgress::Intro_Cutscene_Ended);
}

void DialogueFinishEvent::OnDialogueFinish(int group) {
  if (group == NavigationHintGroup) Handle10105();
}

void DialogueFinishEvent::Handle10105() {
  NavigationStarter::AsyncDelayStartNavigation(NavigationStep::Dialogue10105, true, 0.5f, true);
}

// For 5 seconds new requests are dropped, not queued: called at 100, it lasts until 105, and a
// second call at 103 moves that to 108. Owed groups dropped this way stay owed.
void DialogueController::Test_TryTempPass() { _passUntil = FrameTime::RealTime() + 5; }

bool DialogueController::GetPassing() const { return FrameTime::RealTime() < _passUntil; }
