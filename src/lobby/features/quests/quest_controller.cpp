/*
 * Runs the story's quests: it opens them, tells when they can be completed, takes the price, gives
 * the reward and opens what follows. The Opened and Completed lists of the player's record hold
 * the state; observables, arrows and the quest list are worked out from them. Initialize first
 * repairs those lists against the tables, then CheckOpen opens missing follow-ups and resumes what
 * is owed. CompleteQuest changes the lists at once and leaves the map change, the dialogue and the
 * follow-ups to CompletePresentation, a coroutine that may run for long, so stories and
 * celebrations are recorded as owed until told.
 */
#include "lobby/features/quests/quest_controller.h"

#include "lobby/features/passes/periodical_event_controller.h"
#include "lobby/features/passes/periodical_event_progress.h"
#include "lobby/features/passes/season_pass_controller.h"
#include "lobby/features/passes/season_progress.h"
#include "lobby/features/seasonal/lobby_event_controller.h"
#include "lobby/features/seasonal/lobby_event_pass_progress.h"

#include <algorithm>
#include <array>
#include <ranges>

#include "analytics/app_event_data_local.h"
#include "analytics/events/account_reports.h"
#include "analytics/events/launch_funnel.h"
#include "analytics/events/lobby_reports.h"
#include "backend/environment.h"
#include "base/console.h"
#include "base/exception.h"
#include "base/format.h"
#include "base/message_broker.h"
#include "base/singleton.h"
#include "base/strings.h"
#include "boot/lobby_bindings.h"
#include "boot/profile/profile_records.h"
#include "boot/profile/user_data.h"
#include "boot/profile/user_profile_save_controller.h"
#include "boot/profile/user_profile_save_server_controller.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/core/game_state.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "events/board_events.h"
#include "lobby/board/item_collection_controller.h"
#include "lobby/board/merge_board_controller.h"
#include "lobby/board/popups/complete_area_popup.h"
#include "lobby/board/records/merge_board_local.h"
#include "lobby/board/records/merge_item_local.h"
#include "lobby/data/data_item.h"
#include "lobby/data/rows/event_rows.h"
#include "lobby/data/rows/item_rows.h"
#include "lobby/data/rows/quest_rows.h"
#include "lobby/delivery/download_popups.h"
#include "lobby/economy/fund_controller.h"
#include "lobby/economy/level_controller.h"
#include "lobby/economy/reward_controller.h"
#include "lobby/features/local_events/event_data_local.h"
#include "lobby/features/local_events/local_event_controller.h"
#include "lobby/features/local_events/quest_local_event.h"
#include "lobby/features/quests/custom_quest_controller.h"
#include "lobby/features/quests/quest_data.h"
#include "lobby/features/quests/quest_local.h"
#include "lobby/features/quests/quest_pass_rate_controller.h"
#include "lobby/features/rewards/additional_item_reward_controller.h"
#include "lobby/features/vip/piggy_bank_controller.h"
#include "lobby/features/vip/piggy_bank_data_local.h"
#include "lobby/features/vip/subscribe_vip_controller.h"
#include "lobby/flow/interactable_controller.h"
#include "lobby/flow/screen_controller.h"
#include "lobby/map/map_controller.h"
#include "lobby/map/map_data_local.h"
#include "lobby/scene/camera_controller.h"
#include "lobby/scene/quest_arrow_controller.h"
#include "lobby/scene/scene_game.h"
#include "lobby/shop/ads/interstitial_ads_controller.h"
#include "lobby/shop/shop_controller.h"
#include "lobby/sound/game_sound_controller.h"
#include "lobby/story/dialogue_controller.h"
#include "lobby/story/dialogue_data_local.h"
#include "lobby/ui/hud/lobby_ui_controller.h"
#include "lobby/ui/hud/top_hud_controller.h"
#include "lobby/ui/widgets/quest_widgets.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

const LobbyController<QuestController> Bound{LobbySlot::QuestController};

// Quest 5999 follows 1150 and 2070 together and opens with whichever is completed last.
// FollowUpsOf applies the pair; the constructor and CheckOpen test 1150 by itself.
constexpr int GateQuest = 1150;
constexpr int OtherGateQuest = 2070;
constexpr int GatedQuest = 5999;

const GameData::QuestData* Row(int id) { return QuestData::GetData(id); }

bool Holds(const ReactiveCollection<int>& list, int id) { return list.Contains(id); }

Observable<> CountChanges(const ReactiveCollection<int>& list) { return list.ObserveCountChanged(true).AsUnit(); }

/// Waits, as the player would, until no dialogue is on screen.
Task<> WaitForDialogueEnd(CancellationToken token) {
  co_await Wait::Until(
      [] { return !DialogueController::IsProgress() && !UIViewController::CheckView(ViewDB::FullDialogue); }, token);
}

bool IsOnLobbyScreen() {
  const auto screens = ScreenController::Instance();
  return screens && screens->ScreenState().Value() == ScreenState::Lobby;
}

/// An area's last task is celebrated, unless it only opens a local event.
bool EndsAreaWithCelebration(const GameData::QuestData& row) {
  // GetAreaCompleteProgress leaves event openers out of an area's total, so completing one in an
  // area already finished would otherwise celebrate that area again.
  return row.Type != "EventOpen" && row.LocalEvent.empty();
}

}  // namespace

QuestController::QuestController(Container& container)
    : _fund(container), _level(container), _reward(container), _passRate(container) {
  container.Fill(_user);
  Global<Ref<QuestController>>() = this;
  _quest = _user->Quest;
  _dialogueData = _user->DialogueData;

  // BatchFrame folds the Remove and Add of one completion into a single signal, and Share gives
  // the listeners one upstream subscription.
  _observableQuestOpenComplete =
      Streams::AnyOf(CountChanges(_quest->Opened), CountChanges(_quest->Completed)).BatchFrame().Share();
  // Gathers what can change the answers of IsQuestComplete and IsQuestItem: the lists, the board,
  // the player's level and stars, and the running event. Someone who makes those methods read
  // another value must add its stream here, or arrows and counters keep their old answer until
  // something else changes.
  _observableCheckQuest =
      Streams::AnyOf(CountChanges(_quest->Opened), CountChanges(_quest->Completed), MessageBroker::Receive<ItemSpawn>(),
                     MessageBroker::Receive<ItemRemove>(), MessageBroker::Receive<ItemMove>(),
                     MessageBroker::Receive<ItemEndMove>(), MessageBroker::Receive<QuestArrowSpawned>(),
                     Observable<int>(_user->Level).AsUnit(), Observable<int>(_user->Star).AsUnit(),
                     Observable<int>(_user->EventCoin).AsUnit(),
                     Observable<std::string>(_user->EventDataLocal->EventKey).AsUnit(),
                     Observable<int>(_user->EventDataLocal->Level).AsUnit())
          .BatchFrame()
          .Share();
  _completeCount = _observableCheckQuest
                       .Select([this] {
                         // Counts the opened quests that could be completed now. Openers of a
                         // local event are left out while an event is running or its rewards wait,
                         // and ids without a row are skipped before IsQuestComplete would log
                         // them.
                         return static_cast<int>(std::ranges::count_if(_quest->Opened, [this](int id) {
                           return Row(id) && IsQuestComplete(id) && !IsEventAlreadyProgress(id);
                         }));
                       })
                       .ToReadOnlyReactiveProperty(this);
  _initializeComplete = _initialized;

  // 5999 waits for 1150; an open 5999 without it came from an older build.
  if (!Holds(_quest->Completed, GateQuest) && Holds(_quest->Opened, GatedQuest)) _quest->Opened.Remove(GatedQuest);
}

Ref<QuestController> QuestController::Instance() { return Global<Ref<QuestController>>(); }

void QuestController::Initialize() {
  // The board editor lays out boards; the player's lists stay as they were loaded.
  if (GlobalVars::BoardEditor()) return;
  // Tables without quests would make every saved id look deleted, and throw the player's progress away.
  if (GameData::All<GameData::QuestData>().empty()) return;
  // The order matters: deleted ids go first and the rollback adds its completions next, so that
  // CheckOpen walks a repaired list and opens the follow-ups of the quests just added.
  // CheckDefault may still be playing its opening while the others run; _isOpeningDefaults tells
  // CheckOpen so.
  CheckDefault().Forget();
  RemoveDeletedDatas();
  RollbackRemovedDatas();
  CheckOpen().Forget();
}

Task<> QuestController::CheckDefault() {
  _isOpeningDefaults = false;
  for (const int id : {DefaultQuest}) {
    if (Holds(_quest->Opened, id) || Holds(_quest->Completed, id)) continue;
    // Raised while the default quest's opening plays. CheckOpen then places no arrow for that
    // quest, since OpenQuest places it after the opening.
    _isOpeningDefaults = true;
    co_await OpenQuest(id, true);
  }
  _isOpeningDefaults = false;
}

void QuestController::RemoveDeletedDatas() {
  std::string log = "Deleted Quest\n";
  bool removed = false;
  for (ReactiveCollection<int>* list : {&_quest->Completed, &_quest->Opened}) {
    // Walks a copy, because Remove changes the list itself. An id without a row can be neither
    // shown nor completed, so it leaves both lists; the log goes out once, with the removed ids
    // together.
    for (const int id : std::vector<int>(list->Items())) {
      if (Row(id)) continue;
      list->Remove(id);
      log += Format("{0}\n", id);
      removed = true;
    }
  }
  if (removed) Console::Error(log);
}

void QuestController::RollbackRemovedDatas() {
  // A reference into the player's record, so setting it marks the repair as done for later starts
  // too. It runs once per player.
  auto& done = _user->PostProcessDataLocal->WreckShipQuestRollback;
  if (done) return;
  done = true;
  for (const auto& data : _user->QuestPassRateDataLocal->Datas) {
    // The range takes in 91000 and stops before 93000, so 92999 is still looked at. Quests already
    // completed need no repair.
    if (data.Id < 91000 || data.Id >= 93000 || Holds(_quest->Completed, data.Id)) continue;
    // A recorded Clear is enough to count the quest as completed. Without one, its follow-ups are
    // the evidence: if it names two and both are opened or completed, it must have been done.
    bool move = data.Status == QuestPassRateDataLocal::Status::Clear;
    if (const auto* row = Row(data.Id); !move && row) {
      move = std::ranges::all_of(row->CompleteOpenQuest, [this](int next) {
        return Holds(_quest->Opened, next) || Holds(_quest->Completed, next);
      });
    }
    if (!move) continue;
    _quest->Opened.Remove(data.Id);
    _quest->Completed.Add(data.Id);
  }
}

// Tells whether the map already shows what completing the quest would bring, in which case
// OpenQuest completes it on the spot. Without a scene, a map or the area loaded there is nothing
// to compare, and the answer is false, so the quest opens normally.
bool QuestController::IsUnchangedLobby(const GameData::QuestData& row) const {
  auto* map = MapController::Instance();
  if (!SceneGame::Instance() || !map || !map->ContainsArea(row.CompleteAreaKey)) return false;
  for (size_t i = 0; i < row.CompleteObjIndexes.size(); ++i) {
    const int index = row.CompleteObjIndexes[i];
    // An index of -1 stands for no object, so the map cannot show this quest as done. An empty
    // list has nothing to differ and ends as unchanged; the quest content check reports such rows.
    if (index == -1) return false;
    if (_user->MapData->CheckMapChanged(row.CompleteAreaKey, index, row.CompleteStateOf(i))) return false;
  }
  return true;
}

bool QuestController::IsUnchangedLobbyAtStart(int id) const {
  if (Holds(_quest->Completed, id) || Holds(_quest->Opened, id)) return false;
  const auto* row = Row(id);
  // A deleted quest answers true after logging; the OpenQuest call that follows in CheckOpen finds
  // no row either and opens nothing.
  if (!row) {
    Console::Error(Format("Deleted Quest: {0}", id));
    return true;
  }
  return IsUnchangedLobby(*row);
}

bool QuestController::IsFollowUpReady(int id, const QuestLocal& quest) {
  const auto* row = Row(id);
  if (!row) {
    Console::Error(Format("Deleted Quest: {0}", id));
    return true;
  }
  // Each quest named in NeedCompleteQuestToOpen must be completed; being opened is not enough.
  // With needs of 10 and 20 and only 10 completed the answer is false, and with no needs it is
  // true.
  return std::ranges::all_of(row->NeedCompleteQuestToOpen, [&](int need) { return quest.Completed.Contains(need); });
}

Task<> QuestController::CheckOpen() {
  // Walks a copy: OpenQuest can add to Completed on the way, and the replay below suspends this
  // loop for as long as a dialogue lasts.
  for (const int sourceId : std::vector<int>(_quest->Completed.Items())) {
    const auto* source = Row(sourceId);
    if (!source) continue;
    for (const int next : source->CompleteOpenQuest) {
      // Skips follow-ups that are already in a list and those still waiting for another quest; the
      // latter open when that other quest is completed.
      if (Holds(_quest->Opened, next) || Holds(_quest->Completed, next) || !IsFollowUpReady(next, *_quest)) continue;
      if (IsUnchangedLobbyAtStart(next)) {
        OpenQuest(next, false).Forget();
      } else if (next != GatedQuest || Holds(_quest->Completed, GateQuest)) {
        OpenQuest(next, true).Forget();
      }
    }
    if (source->CompleteSelectableQuest.empty()) continue;
    // The options are alternatives, so one that is opened, completed or already standing on the
    // map settles the choice. The search stops there, and the others stay closed.
    bool chosen = false;
    for (const int option : source->CompleteSelectableQuest) {
      if (Holds(_quest->Opened, option) || Holds(_quest->Completed, option)) {
        chosen = true;
      } else if (IsUnchangedLobbyAtStart(option)) {
        OpenQuest(option, false).Forget();
        chosen = true;
      }
      if (chosen) break;
    }
    if (chosen) continue;
    if (const auto scene = SceneGame::Instance()) {
      // The choice is made in the completion dialogue, which opens what it names; no tap may start another
      // quest's walk before the replay has brought it up.
      const auto lock = InteractableController::Instance()->LockUI();
      if (MapController::Instance() && MapController::Instance()->ContainsArea(source->CompleteAreaKey)) {
        co_await scene->DoQuestEventAsync(source->CompleteAreaKey, source->CompleteObjIndexes, source->CompleteObjOnOff,
                                          source->CompletePosIndex, source->CompleteDialogue, source->Type, nullptr,
                                          true, 0);
      }
    } else {
      // Without a scene there is no dialogue to choose in, so the first option is taken and the
      // story can go on.
      OpenQuest(source->CompleteSelectableQuest.front(), true).Forget();
    }
  }
  if (SceneGame::Instance()) {
    // A game closed before an area's last task had been told still owes its dialogue, and the celebration after it.
    for (const int id : std::vector<int>(_quest->Completed.Items())) {
      const auto* row = Row(id);
      // Asks for the celebration again only where this task's dialogue is still owed and its area
      // is finished. TryShowAreaCompletePopup ignores a second request for an area it is already
      // waiting on, so the loop over OwedCelebration may name the same area.
      if (row && row->CompleteDialogue > 0 && _dialogueData->IsOwed(row->CompleteDialogue) &&
          IsAreaCompleted(row->AreaGroupKey) && EndsAreaWithCelebration(*row)) {
        TryShowAreaCompletePopup(row->AreaGroupKey, row->CompleteDialogue).Forget();
      }
    }
    // The dialogue was told, but the game closed before the celebration filled.
    for (const std::string& area : std::vector<std::string>(_quest->OwedCelebration.Items()))
      TryShowAreaCompletePopup(area, 0).Forget();
    // Arrows are not part of the lists and have to be placed again at each start. False tells
    // PlaceArrow that the quest is not newly opened, so no QuestOpenEventEnd goes out for it.
    for (const int id : std::vector<int>(_quest->Opened.Items())) {
      const auto* row = Row(id);
      if (!row || (_isOpeningDefaults && id == DefaultQuest)) continue;
      if (IsVisible(*row)) {
        PlaceArrow(*row, false);
      } else if (EventKeyOf(*row) == "CityMan") {
        PlaceArrowOnceCompleted(id, LocalEventController::CityManRepeatOpenID, false);
      }
    }
  }
  // Set last, after a pending choice has been replayed, so listeners learn of it when the repaired
  // quests and their arrows have been dealt with.
  _initialized = true;
}

// Opens a quest and plays its opening, with its arrow and list entry coming afterwards. An opened
// quest is left alone, and a completed one can open again only if its RepeatType is not 0.
Task<> QuestController::OpenQuest(int id, bool fromInit) {
  if (Holds(_quest->Opened, id)) co_return;
  const auto* row = Row(id);
  if (!row) {
    Console::Error(Format("Quest ID:{0} No data!", id));
    co_return;
  }
  if (Holds(_quest->Completed, id) && row->RepeatType == 0) co_return;

  if (row->RepeatType == 0 && IsUnchangedLobby(*row)) {
    // The map shows it done already: it completes itself, without price or reward.
    _quest->Completed.Add(id);
    // Each follow-up goes through the same test, so a run of quests whose objects stand already
    // collapses at once. If quests 1, 2 and 3 follow each other and the map shows 1 and 2 as done,
    // both go to Completed and 3 is the one that opens.
    std::vector<AnyTask> next;
    for (const int follow : row->CompleteOpenQuest) next.push_back(OpenQuest(follow, fromInit));
    co_await Wait::All(next);
    co_return;
  }

  // Added before the first wait, so a second call for this id during the opening returns at the
  // top instead of playing it twice.
  _quest->Opened.Add(id);
  if (_passRate.Value()) _passRate->SetStatus(MergeBoardIdent::Main, id, QuestPassRateDataLocal::Status::Start);
  // Board items needed by the quest are registered with the collection; currencies resolve to no
  // item and are passed over.
  for (const std::string& name : row->NeedItem) {
    const auto need = QuestData::Resolve(name);
    if (need.item != ItemType::None && ItemCollectionController::Instance()) {
      ItemCollectionController::Instance()->AddCollectionQuest(need.item);
    }
  }

  if (const auto scene = SceneGame::Instance()) {
    co_await UIViewController::Instance()->WaitUntilHide("EventCityManReward");
    // The scope lives until this coroutine leaves the block, so the controls stay locked through
    // the opening and are freed on the early returns too.
    const auto lock = InteractableController::Instance()->LockUI();
    auto* map = MapController::Instance();
    if (!map) co_return;
    if (!map->ContainsArea(row->CompleteAreaKey)) {
      // The area has still to come: the player is offered its download, and the opening plays once it is here.
      TryOpenDownloadViewAsync(id, {this, [this, id, fromInit] { PlayOpening(id, fromInit).Forget(); }}).Forget();
      co_return;
    }
    co_await PlayOpening(id, fromInit);
    // The story has been told, but a quest hidden by the local events gets no arrow and no list
    // entry for now.
    if (!IsVisible(*row)) {
      // An event's entry that waits for its story: its arrow comes with the quest that lets the event run again.
      const std::string event = EventKeyOf(*row);
      if (event == "CityMan") PlaceArrowOnceCompleted(id, LocalEventController::CityManRepeatOpenID, true);
      if (event == "Fortress") PlaceArrowOnceCompleted(id, LocalEventController::FortressRepeatOpenID, true);
      co_return;
    }
    PlaceArrow(*row, true);
  } else {
    // No map to play the opening on: the quest goes straight to the player, and the lobby's next start tells its
    // story.
    DialogueController::Owe(row->OpenDialogue);
  }
  if (const auto lobbyUI = LobbyUIController::Instance(); lobbyUI && lobbyUI->WidgetQuest) {
    lobbyUI->WidgetQuest->Add({id});
  }
}

// Also runs from the download's callback, long after OpenQuest has ended, so the row and the scene
// are looked up afresh and may be gone.
Task<> QuestController::PlayOpening(int id, bool fromInit) {
  const auto* row = Row(id);
  const auto scene = SceneGame::Instance();
  if (!row || !scene) co_return;
  // The first object that completion will change serves as the target; -1 stands for a quest that
  // names none.
  const int target = row->CompleteObjIndexes.empty() ? -1 : row->CompleteObjIndexes.front();
  // Owed before it is played, so an opening that is cut short is still on record as untold.
  DialogueController::Owe(row->OpenDialogue);
  co_await scene->TryQuestEventAsync(row->OpenAreaKey, row->OpenObjIndexes, row->OpenObjOnOff, row->OpenPosIndex,
                                     row->OpenDialogue, row->CompleteAreaKey, target, row->Type, fromInit);
}

// Offers the download once the player is back in the lobby and nothing else is on screen. Each
// wait can outlast the state that the one before it found, so idleness is asked for again after
// the quest scenes and dialogues have ended.
Task<> QuestController::TryOpenDownloadViewAsync(int id, Action<> onCompleted) {
  const auto scene = SceneGame::Instance();
  if (!scene) co_return;
  const CancellationToken token = SceneGame::CancellationToken();
  co_await Wait::Until([] { return IsOnLobbyScreen(); }, token);
  if (scene->ShowingQuest) {
    co_await scene->WaitShowingQuestFinishedAsync();
    co_await Wait::NextFrame();
    co_await WaitUntilIdleForDownload(token);
  }
  co_await scene->WaitDoingQuestFinishedAsync();
  co_await WaitForDialogueEnd(token);
  co_await WaitUntilIdleForDownload(token);
  const auto* row = Row(id);
  // The waits also end when the scene goes away; a popup opened then would belong to no lobby.
  if (token.IsCancellationRequested() || !row) co_return;
  // Copied, because the popup's callbacks run after this coroutine has finished.
  const std::string area = row->CompleteAreaKey;
  const int dialogue = row->OpenDialogue;
  // Turned down, the opening's dialogue is owed to the area for when it is entered.
  DownloadAssetsPopup::Open(
      {.OnHide = {this, [this, area, dialogue] { _dialogueData->AddSkippedOpenQuestDialogue(area, dialogue); }},
       .TargetMapArea = area,
       .OnCompleteHide = std::move(onCompleted)});
}

Task<> QuestController::WaitUntilIdleForDownload(CancellationToken token) {
  // The pause lets views that follow one another appear before the screen is judged to be empty.
  co_await Wait::Seconds(1.5f);
  co_await Wait::Until(
      [] {
        const auto views = UIViewController::Instance();
        const auto hud = LobbyUIController::Instance();
        // A missing HUD counts as idle, a missing view controller does not: without the latter the
        // popup could not be told apart from others on screen.
        return views && views->IsEmpty() && !UIViewController::CheckView(ViewDB::GetReward) &&
               (!hud || hud->GetCount() == 0);
      },
      token);
}

void QuestController::PlaceArrow(const GameData::QuestData& row, bool isOpened) {
  auto* arrows = QuestArrowController::Instance();
  if (!arrows) return;
  // The callbacks keep the id and look the row up again when the arrow is tapped; the row
  // reference belongs to the caller.
  const int id = row.Id;
  arrows->SpawnQuestArrow(
      row, ObservableQuestComplete(id), [] { return InteractableController::Instance()->InteractableUI().Value(); }, id,
      {this,
       [this, id] {
         const auto* quest = Row(id);
         if (!quest) return;
         if (const auto scene = SceneGame::Instance()) {
           scene->CheckAndLoadSceneGame(quest->CompleteAreaKey,
                                        quest->CompleteObjIndexes.empty() ? -1 : quest->CompleteObjIndexes.front());
         }
         ShowQuestInfoView(*quest);
       }},
      isOpened);
  // Sent for a quest that has just opened, not for arrows restored at start or placed later with
  // isOpened false.
  if (isOpened) MessageBroker::Publish(QuestOpenEventEnd{id});
}

bool QuestController::IsVisible(const GameData::QuestData& row) const {
  const auto events = LocalEventController::Instance();
  // The local events decide which of their opening quests may show; where no such controller
  // exists, nothing is hidden.
  return !events || events->IsOpenedEventOpenQuest(&row);
}

std::string QuestController::EventKeyOf(const GameData::QuestData& row) {
  if (row.LocalEvent.empty()) return {};
  const auto* event = GameData::Find<GameData::LocalEventData>(row.LocalEvent);
  return event ? event->Key : std::string();
}

void QuestController::PlaceArrowOnceCompleted(int id, int gate, bool isOpened) {
  // First ends the subscription with the first change that finds the gate completed, so the arrow
  // is placed once. The quest may have been completed or rolled back while it waited, hence the
  // second look at Opened.
  _observableQuestOpenComplete.First([this, gate] { return Holds(_quest->Completed, gate); })
      .Subscribe(this, [this, id, isOpened] {
        if (const auto* row = Row(id); row && Holds(_quest->Opened, id)) PlaceArrow(*row, isOpened);
      });
}

void QuestController::ShowQuestInfoView(const GameData::QuestData& row) {
  // A quest that asks for a level alone has no needs to list in this view.
  if (row.NeedItem.empty()) return;
  UIViewController::ShowView(ViewDB::QuestInfoItem, row.Id);
}

// Does not ask IsQuestComplete; the caller has to do so before. False means that there is no such
// row or that a quest of RepeatType 0 was completed before, and nothing has changed then.
bool QuestController::CompleteQuest(int id) {
  const auto* row = Row(id);
  if (!row || (Holds(_quest->Completed, id) && row->RepeatType == 0)) return false;
  if (const auto sound = GameSoundController::Instance()) sound->PlaySfx(SFX::QuestSuccess);
  // The task marked done, its stars spent and its rewards reach the disk in one write: a level reached on the way
  // saves the kitchens, which must not take the mark without the rest.
  std::optional<Group_Claim> claim(std::in_place, GameState::Instance());
  _quest->Opened.Remove(id);
  // A repeatable quest may be in the list from an earlier round. Adding it again would count it
  // twice in the totals that ReportCompletion sends.
  if (!Holds(_quest->Completed, id)) _quest->Completed.Add(id);
  if (const auto gifts = AdditionalItemRewardController::Instance()) gifts->CompleteQuestId(id);
  // The default quest is free, whatever its row says; the content check likewise leaves its price
  // out of the campaign's sum.
  if (id != DefaultQuest) {
    // A quest without needs has no entry 0, and costs nothing.
    if (const int price = QuestData::StarPrice(*row); price > 0)
      _fund->UseStar(price, AnalyticsController::StarSpent::Quest);
    if (id == FlowerBoardQuest) {
      if (const auto& tutorial = Controller_Tutorial::Instance()) tutorial->TryBeginTutorial("FlowerGameplay", 0);
    }
  }
  RemoveMainBoardItem(id);
  GetReward(id);
  _user->PiggyBankData->AddVipBank(PiggyBankController::GetTaskAmassDiamond(), false);
  _fund->AddCurrency(Currencies::VipPoint, SubscribeVIPController::GetPointByQuest(),
                     {AnalyticsController::VipPointEarnedBy::Quest});
  // Inside the claim, so the event's start is saved together with the completion that caused it.
  if (row->Type == "EventOpen") OpenLocalEvent(*row);
  // Started while the claim is held: it marks the completion dialogue as owed before its first
  // wait, so that mark joins the same write.
  CompletePresentation(id, true).Forget();
  // Asked after the id has joined Completed, so the quest that finishes the area counts itself. In
  // an area of 8, the eighth completion gives 8 of 8 and celebrates.
  const bool celebrates = IsAreaCompleted(row->AreaGroupKey) && EndsAreaWithCelebration(*row);
  if (celebrates && !_quest->OwedCelebration.Contains(row->AreaGroupKey))
    _quest->OwedCelebration.Add(row->AreaGroupKey);
  // Ends the group, so the cloud request and the reports below come after the completion has been
  // put together in full.
  claim.reset();
  if (const auto cloud = UserProfileSaveServerController::Instance()) cloud->RequestAsync();
  ReportCompletion(id, false);

  if (celebrates) TryShowAreaCompletePopup(row->AreaGroupKey, row->CompleteDialogue).Forget();
  // Comes after the save, as it may leave the lobby for the event's board. OpenLocalEvent has
  // already stored the event that is entered.
  if (row->Type == "EventOpen") EnterLocalEvent(*row);
  _passRate->SetStatus(MergeBoardIdent::Main, id, QuestPassRateDataLocal::Status::Clear);
  return true;
}

void QuestController::OpenLocalEvent(const GameData::QuestData& row) {
  const auto* event = GameData::Find<GameData::LocalEventData>(row.LocalEvent);
  if (!event) return;
  // The quest's id is kept with the event, so the quest list can later name the quest that opened
  // it.
  _user->EventDataLocal->SetEvent(*event, row.Id);
  _passRate->IncCategoryCount(LocalEventController::GetBoardIdent(event->Key));
}

void QuestController::EnterLocalEvent(const GameData::QuestData& row) {
  const auto* event = GameData::Find<GameData::LocalEventData>(row.LocalEvent);
  if (!event) return;
  const MergeBoardIdent board = LocalEventController::GetBoardIdent(event->Key);
  // A task that still has its story to tell leaves the player on the map; the event's sign leads there later.
  const bool plain = row.CompleteDialogue == 0 && std::ranges::all_of(row.CompleteOpenQuest, [](int next) {
                       const auto* follow = GameData::Find<GameData::QuestData>(next);
                       return follow && follow->OpenDialogue == 0;
                     });
  const auto screens = ScreenController::Instance();
  if (!plain || !screens || !MergeBoardController::Instance() || !SceneGame::Exist()) return;
  const std::string key = event->Key;
  screens->Transition(ScreenState::MissionGame, [board, key] {
    // The board is set up before its dialogue view is shown on top. The closure holds copies,
    // since the transition runs it after this method has returned.
    if (const auto boards = MergeBoardController::Instance()) boards->Init(board);
    if (key == "CityMan") UIViewController::ShowView(ViewDB::CityManDialogue);
    if (key == "Fortress") UIViewController::ShowView(ViewDB::FortressDialogue);
  });
}

bool QuestController::IsEventAlreadyProgress(int id, const GameData::LocalEventData** running) const {
  // Cleared first, so a caller that passes a pointer reads null on the early return as well.
  if (running) *running = nullptr;
  const auto* row = Row(id);
  if (!row || row->Type != "EventOpen" || row->LocalEvent.empty()) return false;
  // Under way, or over with its key still saved while its rewards wait.
  const auto* event = _user->EventDataLocal->GetData();
  // Any saved event counts, not just the one this row would open, so one event's opener is held
  // back while another event is unfinished.
  if (running) *running = event;
  return event != nullptr;
}

// Completes a quest without its price: no stars are spent and no board items taken, and neither
// the additional gifts nor the piggy bank are touched. The reward and the VIP points are given as
// usual, and no advert follows.
bool QuestController::CompleteQuest_Force(int id) {
  const auto* row = Row(id);
  if (!row || (Holds(_quest->Completed, id) && row->RepeatType == 0)) return false;
  // A quest forced before it was opened has no Start on record, so one is written here and the
  // Clear at the end has its beginning.
  if (!Holds(_quest->Opened, id))
    _passRate->SetStatus(MergeBoardIdent::Main, id, QuestPassRateDataLocal::Status::Start);
  if (const auto sound = GameSoundController::Instance()) sound->PlaySfx(SFX::QuestSuccess);
  // As a paid completion: the mark, the rewards and the VIP points in one write.
  std::optional<Group_Claim> claim(std::in_place, GameState::Instance());
  _quest->Opened.Remove(id);
  if (!Holds(_quest->Completed, id)) _quest->Completed.Add(id);
  GetReward(id);
  _fund->AddCurrency(Currencies::VipPoint, SubscribeVIPController::GetPointByQuest(),
                     {AnalyticsController::VipPointEarnedBy::Quest});
  if (row->Type == "EventOpen") OpenLocalEvent(*row);
  claim.reset();
  CompletePresentation(id, false).Forget();
  ReportCompletion(id, true);
  // A forced completion moves the story on as a paid one does: the area celebrates, and an event's task opens it.
  if (IsAreaCompleted(row->AreaGroupKey) && EndsAreaWithCelebration(*row)) {
    if (!_quest->OwedCelebration.Contains(row->AreaGroupKey)) _quest->OwedCelebration.Add(row->AreaGroupKey);
    TryShowAreaCompletePopup(row->AreaGroupKey, row->CompleteDialogue).Forget();
  }
  if (row->Type == "EventOpen") EnterLocalEvent(*row);
  _passRate->SetStatus(MergeBoardIdent::Main, id, QuestPassRateDataLocal::Status::Clear);
  return true;
}

void QuestController::ReportCompletion(int id, bool forced) {
  const int count = _quest->Completed.Count();
  // Expects the id to be in Completed by now: with five quests completed, this report gets 4 and
  // LogEvent_MissionGame_QuestClear gets 5.
  AnalyticsController::ReportProgressQuestFinished(count - 1);
  AnalyticsController::ReportProgressQuestIdFinished(id);
  AnalyticsController::ReportQuestFinished(id);
  if (!forced) {
    AnalyticsController::LogDBEvent(AnalyticsController::AppEventType::quest_clear);
    AnalyticsController::LogEvent_MissionGame_QuestClear(count);
  }
  _user->AppEventData->TrySendItemGeneratedCount();
  _user->AppEventData->TrySendItemMergedCount();
  // A forced completion moves the area on as well, so the main task hears of it too.
  const auto* row = Row(id);
  // Building the groups once creates the list of folded keys, which the next line dereferences.
  if (!_foldedQuestGroupKeys) GetQuestGroupDatas();
  const std::string fold = Strings::Join(";", *_foldedQuestGroupKeys);
  // Both callers have found the row before they report, so it is used here without a test.
  const auto [total, completed] = GetAreaCompleteProgress(row->AreaGroupKey);
  // A whole percentage, cut rather than rounded: 3 of 8 gives 0.375 and reports 37. The test of
  // total avoids a division by zero.
  const int progress =
      total > 0 ? static_cast<int>(std::clamp(static_cast<float>(completed) / total, 0.0f, 1.0f) * 100) : 0;
  AnalyticsController::LogEvent_MAIN_TASK(id, row->AreaGroupKey, fold, progress);
}

// Lists what a completion opens. The id must already be in Completed, because IsFollowUpReady
// counts it among the conditions of its follow-ups.
std::vector<int> QuestController::FollowUpsOf(int id) const {
  const auto* row = Row(id);
  std::vector<int> next;
  if (!row) return next;
  // With 2070 done first, completing 1150 adds 5999 to its own follow-ups. With 1150 still open,
  // completing 2070 holds 5999 back. With 1150 done first, 2070 takes the general branch. Should
  // 5999 be listed twice, the second OpenQuest call returns early.
  if (id == GateQuest && Holds(_quest->Completed, OtherGateQuest) && !Holds(_quest->Completed, GatedQuest)) {
    next = row->CompleteOpenQuest;
    next.push_back(GatedQuest);
  } else if (id == OtherGateQuest && !Holds(_quest->Completed, GateQuest)) {
    for (const int follow : row->CompleteOpenQuest) {
      if (follow != GatedQuest) next.push_back(follow);
    }
  } else {
    for (const int follow : row->CompleteOpenQuest) {
      if (IsFollowUpReady(follow, *_quest)) next.push_back(follow);
    }
  }
  return next;
}

Task<> QuestController::CompletePresentation(int id, bool withAdvert) {
  const auto* row = Row(id);
  // Owed before the completion is saved: a game closed during the change on the map or the dialogue tells it again.
  DialogueController::Owe(row->CompleteDialogue);
  // The lobby's controls wait while the area changes and the next tasks open.
  std::optional<InteractableController::Scope> lock;
  // Held in an optional so that it can be released before the coroutine ends: the wait for the
  // advert must not keep the controls locked.
  lock.emplace(InteractableController::Instance()->LockUI());
  if (const auto scene = SceneGame::Instance()) {
    if (auto* arrows = QuestArrowController::Instance()) arrows->DespawnQuestArrow(*row);
    // Before the scene plays, so that the screen is already set for the next dialogue when this
    // quest's change is over.
    SetLetterBoxAhead(*row);
    co_await scene->DoQuestEventAsync(row->CompleteAreaKey, row->CompleteObjIndexes, row->CompleteObjOnOff,
                                      row->CompletePosIndex, row->CompleteDialogue, row->Type, nullptr, false, id);
  } else if (row->CompleteDialogue > 0) {
    // Without a map to play the change on, the story is still told.
    if (const auto dialogue = DialogueController::Instance()) {
      co_await dialogue->StartDiaglogue(row->CompleteDialogue, false);
      co_await WaitForDialogueEnd({});
    }
    MessageBroker::Publish(QuestEffectComplete{row->CompleteAreaKey, id});
  }
  // Follow-ups open after the change and the dialogue have ended, so stories do not overlap. They
  // are awaited together, which keeps the lock until the last opening is over.
  std::vector<AnyTask> next;
  for (const int follow : FollowUpsOf(id)) next.push_back(OpenQuest(follow, false));
  co_await Wait::All(next);
  lock.reset();
  if (!withAdvert || !InterstitialAdsController::InterstitialAdsEnable()) co_return;
  // An advert never cuts into the story.
  co_await WaitForDialogueEnd(SceneGame::CancellationToken());
  co_await InterstitialAdsController::TryAsyncShowAd(1.0f);
}

// Takes the quest's needs apart from the star price, which CompleteQuest has spent through the
// fund. Nothing is checked first: a board with fewer items gives what it has.
void QuestController::RemoveMainBoardItem(int id) {
  const auto board = _user->Board(MergeBoardIdent::Main);
  bool removed = false;
  for (const auto& [need, count] : QuestData::GetNeedItem(id)) {
    if (need.item == ItemType::None) {
      if (const auto shop = ShopController::Instance()) shop->ConsumeCurrency(need.currency, count);
      continue;
    }
    int emptied = 0;
    for (int y = 0; y < board->BoardItems.Height() && emptied < count; ++y) {
      for (int x = 0; x < board->BoardItems.Width() && emptied < count; ++x) {
        // A reference into the board's record, so clearing it below empties the cell itself.
        auto& cell = board->BoardItems.At(x, y);
        if (!cell || !cell->IsNormal(need.item)) continue;
        cell = nullptr;
        ++emptied;
      }
    }
    removed |= emptied > 0;
  }
  // One message for the whole quest, sent when the cells are empty, so listeners that count again
  // see the new board.
  if (removed) MessageBroker::Publish(ItemRemove{});
}

void QuestController::GetReward(int id) {
  const auto rewards = QuestData::GetReward(id);
  if (!rewards) return;
  for (const RewardData& reward : *rewards)
    _reward->GetReward(reward, AnalyticsController::EarnedBy::QuestReward, 2.0f);
}

void QuestController::SetLetterBoxAhead(const GameData::QuestData& row) {
  auto* map = MapController::Instance();
  // Looks for a follow-up that will speak as soon as this quest's scene is over: ready to open,
  // with an opening dialogue and its area on the map. If there is none, the camera and the HUD are
  // left as they are.
  const bool ahead = std::ranges::any_of(row.CompleteOpenQuest, [&](int next) {
    const auto* follow = Row(next);
    return follow && IsFollowUpReady(next, *_quest) && follow->OpenDialogue != 0 && map &&
           map->ContainsArea(follow->CompleteAreaKey);
  });
  if (!ahead) return;
  if (auto* camera = CameraController::Main()) camera->SetLetterBox(1.0f);
  if (const auto top = TopHudController::Instance()) top->Push("DialogueView", TopUIType::Empty);
  if (const auto lobbyUI = LobbyUIController::Instance()) lobbyUI->Push("DialogueView", LobbyBtnType::Default);
}

// Waits until the lobby is free, then celebrates the area. The key is taken by value because the
// coroutine outlives the caller's string, and an area that is already waiting is not queued twice.
Task<> QuestController::TryShowAreaCompletePopup(std::string areaKey, int dialogue) {
  const auto scene = SceneGame::Instance();
  if (!scene || std::ranges::find(_celebrating, areaKey) != _celebrating.end()) co_return;
  // Erased again by the deleter of the shared pointer below. A shared_ptr made from nullptr with a
  // deleter still calls it, so the entry goes on each way out of the coroutine.
  _celebrating.push_back(areaKey);
  // Also when the wait is cancelled with the scene.
  const std::shared_ptr<void> done(nullptr, [this, areaKey](void*) { std::erase(_celebrating, areaKey); });
  const CancellationToken token = SceneGame::CancellationToken();
  co_await Wait::Until([] { return IsOnLobbyScreen(); }, token);
  co_await scene->WaitDoingQuestFinishedAsync();
  // The task's dialogue starts a moment after the map has changed, and it puts every popup away.
  co_await Wait::Until(
      [this, dialogue] {
        // Also ends when the scene is gone or its dialogues are switched off, since an owed
        // dialogue would then not be played and the wait would not end.
        return !_dialogueData->IsOwed(dialogue) || !SceneGame::Exist() || SceneGame::Instance()->Test_DialogueOff;
      },
      token);
  co_await WaitForDialogueEnd(token);
  // The celebration waits its turn behind the popups and HUD changes that the completion brought.
  co_await Wait::Until(
      [] {
        const auto views = UIViewController::Instance();
        const auto hud = LobbyUIController::Instance();
        return IsOnLobbyScreen() && views && views->IsEmpty() && !UIViewController::CheckView(ViewDB::GetReward) &&
               hud && hud->GetCount() == 0;
      },
      token);
  // Leaves the area in OwedCelebration, from where CheckOpen takes it up at the next start.
  if (token.IsCancellationRequested()) co_return;
  // An area taken back before its turn is owed nothing.
  if (IsAreaCompleted(areaKey)) CompleteArea::TryShow(areaKey);
  _quest->OwedCelebration.Remove(areaKey);
}

// Takes a completed quest back and opens it again. A quest that was not completed is just opened.
Task<> QuestController::RollbackQuest_Force(int id) {
  if (Holds(_quest->Completed, id)) {
    _quest->Completed.Remove(id);
    const auto* row = Row(id);
    if (row) {
      for (size_t i = 0; i < row->CompleteObjIndexes.size(); ++i) {
        if (row->CompleteObjIndexes[i] == -1) continue;
        if (auto* map = MapController::Instance()) {
          // Each object goes to the opposite of its completed state, one after the other. This has
          // to be finished before OpenQuest at the end, or IsUnchangedLobby would find the objects
          // done and complete the quest again.
          co_await map->StartChangePlaceableAsync(row->CompleteAreaKey, row->CompleteObjIndexes[i],
                                                  !row->CompleteStateOf(i), 0);
        }
      }
      for (const int next : row->CompleteOpenQuest) {
        // Follow-ups that are opened close along with their arrows; those already completed stay
        // completed.
        if (!Holds(_quest->Opened, next)) continue;
        _quest->Opened.Remove(next);
        const auto* follow = Row(next);
        if (auto* arrows = QuestArrowController::Instance(); arrows && follow) arrows->DespawnQuestArrow(*follow);
      }
    }
  }
  co_await OpenQuest(id, false);
}

int QuestController::GetQuestEventPoints(int id) {
  const auto* row = QuestData::GetData(id);
  return row ? SumNeedEventPoints(row->NeedItem, row->NeedItemCount) : 0;
}

// An item adds its event points for each piece; a name without an item row adds its plain count.
// Three items of 5 points and a currency need of 10 make 25. Items without points add nothing, and
// entries beyond the shorter list are ignored.
int QuestController::SumNeedEventPoints(const std::vector<std::string>& needs, const std::vector<int>& counts) {
  int points = 0;
  for (size_t i = 0; i < needs.size() && i < counts.size(); ++i) {
    if (const auto* item = DataItem::FindDataByName(needs[i])) {
      if (item->LobbyEventPoint > 0) points += item->LobbyEventPoint * counts[i];
    } else {
      points += counts[i];
    }
  }
  return points;
}

bool QuestController::IsQuestClear(int id) const { return Holds(_quest->Completed, id); }

int QuestController::CurrentLevel(const GameData::QuestData& row) const {
  // A row that names an event is measured by the highest level reached in that event, the others
  // by the player's own level.
  return row.NeedEvent.empty() ? _user->Level.Value() : _user->EventDataLocal->GetMaxLevel(row.NeedEvent);
}

bool QuestController::IsQuestComplete(int id) const {
  const auto* row = Row(id);
  if (!row) {
    Console::Error(Format("Quest ID error {0}", id));
    return false;
  }
  // With needs, the star price alone decides; level and visibility are not asked.
  if (!row->NeedItem.empty()) return _fund->EnoughStar(QuestData::StarPrice(*row));
  // A NeedLevel of 0 or 1 asks for nothing. With 5, level 4 fails and level 5 passes on to the
  // question of visibility.
  if (row->NeedLevel > 1 && CurrentLevel(*row) < row->NeedLevel) return false;
  return IsVisible(*row);
}

bool QuestController::IsQuestItem(ItemType type) const {
  for (const int id : _quest->Opened) {
    const auto* row = Row(id);
    // Needs of a hidden quest do not mark items, since the player cannot see what they would be
    // for.
    if (!row || !IsVisible(*row)) continue;
    for (const std::string& name : row->NeedItem) {
      if (DataItem::GetItemType(name) == type) return true;
    }
  }
  const auto custom = CustomQuestController::Instance();
  return custom && custom->IsQuestItem(type);
}

bool QuestController::IsEventCoinQuest(const GameData::QuestData& row) {
  return std::ranges::find(row.NeedItem, "EventCoin") != row.NeedItem.end();
}

std::vector<int> QuestController::GetOpenedQuestList() const { return _quest->Opened.Items(); }

std::map<ItemType, int> QuestController::GetQuestNeedList() const {
  std::map<ItemType, int> needs;
  for (const int id : _quest->Opened.Items()) {
    const auto* row = GameData::Find<GameData::QuestData>(id);
    if (!row) continue;
    for (size_t i = 0; i < row->NeedItem.size() && i < row->NeedItemCount.size(); ++i) {
      if (const auto* item = DataItem::FindDataByName(row->NeedItem[i]))
        needs[item->ItemType()] += row->NeedItemCount[i];
    }
  }
  return needs;
}

std::pair<int, int> QuestController::GetAreaCompleteProgress(const std::string& areaKey) const {
  int total = 0;
  int completed = 0;
  for (const auto& row : GameData::All<GameData::QuestData>()) {
    // Quests that open a local event stay out of both numbers, so an area can be finished without
    // them.
    if (row.AreaGroupKey != areaKey || (row.Type == "EventOpen" && !row.LocalEvent.empty())) continue;
    ++total;
    completed += Holds(_quest->Completed, row.Id) ? 1 : 0;
  }
  return {total, completed};
}

bool QuestController::IsAreaCompleted(const std::string& areaKey) const {
  const auto [total, completed] = GetAreaCompleteProgress(areaKey);
  // An unknown key finds no rows, and 0 of 0 does not count as completed.
  return total > 0 && completed == total;
}

// The result includes the quest's own row and is empty for an unknown id. The pointers lead into
// the table and are not owned by the caller.
std::vector<const GameData::QuestData*> QuestController::GetDesignateAreaAllQuest(int id) const {
  std::vector<const GameData::QuestData*> rows;
  const auto* self = Row(id);
  if (!self) return rows;
  for (const auto& row : GameData::All<GameData::QuestData>()) {
    if (row.AreaGroupKey == self->AreaGroupKey) rows.push_back(&row);
  }
  return rows;
}

bool QuestController::IsAreaQuestAnyOpened(int id) const {
  return std::ranges::any_of(GetDesignateAreaAllQuest(id),
                             [this](const auto* row) { return Holds(_quest->Opened, row->Id); });
}

bool QuestController::IsAreaQuestAnyClear(int id) const {
  return std::ranges::any_of(GetDesignateAreaAllQuest(id),
                             [this](const auto* row) { return Holds(_quest->Completed, row->Id); });
}

// Takes the first match in table order. An area without quests is logged and gives null, which
// callers have to test.
const GameData::QuestData* QuestController::GetFirstQuestByAreaKey(const std::string& areaKey) const {
  for (const auto& row : GameData::All<GameData::QuestData>()) {
    if (row.AreaGroupKey == areaKey) return &row;
  }
  Console::Error("未找到区域建筑：" + areaKey);
  return nullptr;
}

std::pair<int, int> QuestController::GetSameTaskGroupCompletedProgress(const std::string& taskKey) const {
  // A quest outside any task group reads as one step not yet done, so the total is not 0 there.
  if (taskKey.empty()) return {1, 0};
  int total = 0;
  int completed = 0;
  for (const auto& row : GameData::All<GameData::QuestData>()) {
    if (row.TaskKey != taskKey) continue;
    ++total;
    completed += Holds(_quest->Completed, row.Id) ? 1 : 0;
  }
  return {total, completed};
}

std::string QuestController::GetAreaGroupKeyByCityName(const std::string& city) {
  for (const auto& row : GameData::All<GameData::QuestData>()) {
    if (row.CityKey == city) return row.AreaGroupKey;
  }
  return {};
}

Observable<bool> QuestController::ObservableQuestComplete(int id) const {
  return _observableCheckQuest.Select([this, id] { return IsQuestComplete(id); });
}

Observable<bool> QuestController::ObservableIsQuestItem(ItemType type) const {
  return _observableCheckQuest.Select([this, type] { return IsQuestItem(type); });
}

Observable<bool> QuestController::ObservableQuestClear(int id) const {
  // The number of completed quests is just the signal; each change of it looks this id up again.
  return _quest->Completed.ObserveCountChanged(true).Select([this, id](int) { return Holds(_quest->Completed, id); });
}

Observable<bool> QuestController::ObservableQuestClearOr(int id1, int id2) const {
  return _quest->Completed.ObserveCountChanged(true).Select(
      [this, id1, id2](int) { return Holds(_quest->Completed, id1) || Holds(_quest->Completed, id2); });
}

std::shared_ptr<QuestProgressItem> QuestController::GetQuestProgressItem(const GameData::QuestData& row) const {
  auto entry = std::make_shared<QuestProgressItem>();
  entry->QuestId = row.Id;
  const auto board = _user->Board(MergeBoardIdent::Main);
  const auto needs = QuestData::GetNeedItem(row.Id);
  for (size_t i = 0; i < needs.size(); ++i) {
    // Copied out of the list, because need may be replaced on the next line.
    auto [need, goal] = needs[i];
    // Need 0 is the star price, though an item shares the star's name: counted on the board it would never be held.
    if (i == 0 && QuestData::StarPrice(row) > 0) need = {.currency = Currencies::Star};
    QuestItem item{.Currencies = need.currency, .Type = need.item, .Goal = goal};
    int held = 0;
    if (need.item != ItemType::None) {
      held = board->GetNormalItemCount(need.item);
    } else if (need.currency == Currencies::Star) {
      // The shop does not count stars; the fund does.
      held = _fund->Star().Value();
    } else if (const auto shop = ShopController::Instance()) {
      held = shop->GetCurrentCurrency(need.currency);
    }
    // Capped for display: 7 held of 5 asked shows 5 of 5.
    item.Cur = std::min(held, goal);
    entry->Items.push_back(item);
  }
  entry->Complete = {row.CompleteAreaKey, row.CompleteObjIndexes, row.CompleteObjOnOff, row.CompletePosIndex,
                     row.CompleteDialogue};
  entry->Open = {row.OpenAreaKey, row.OpenObjIndexes, row.OpenObjOnOff, row.OpenPosIndex, row.OpenDialogue};
  entry->SetType(row.Type);
  return entry;
}

std::shared_ptr<QuestProgressLevel> QuestController::GetQuestProgressLevel(const GameData::QuestData& row) const {
  auto entry = std::make_shared<QuestProgressLevel>();
  entry->QuestId = row.Id;
  entry->LevelCur = CurrentLevel(row);
  entry->LevelGoal = row.NeedLevel;
  entry->TargetEvent = row.NeedEvent;
  entry->Complete = {row.CompleteAreaKey, row.CompleteObjIndexes, row.CompleteObjOnOff, row.CompletePosIndex,
                     row.CompleteDialogue};
  entry->Open = {row.OpenAreaKey, row.OpenObjIndexes, row.OpenObjOnOff, row.OpenPosIndex, row.OpenDialogue};
  entry->SetType(row.Type);
  return entry;
}

// Opens quests that wait for a cooking stage rather than for another quest. It runs on each build
// of the quest list, so it must not open anything twice.
void QuestController::TryAddUnlockQuest() {
  const auto& progress = Controller_Progress::Instance();
  const auto& cities = Controller_City::Instance();
  if (!progress || !cities) return;
  for (const auto& row : GameData::All<GameData::QuestData>()) {
    // One opened or completed quest shows that the area has begun, and its other rows are skipped.
    // OpenQuest lists its quest before it first waits, so a later row of the same area sees it in
    // this very loop.
    if (row.NeedStage.empty() || IsAreaQuestAnyOpened(row.Id) || IsAreaQuestAnyClear(row.Id)) continue;
    const auto parts = Strings::Split(row.NeedStage, '_');
    // The stage has three parts, the city's name and two indexes counted from 0: City_0_4 is the
    // fifth level of the first region. An underscore inside the name would make four parts and
    // throw below.
    const auto region = parts.size() == 3 ? Strings::TryParseInt(parts[1]) : std::nullopt;
    const auto level = parts.size() == 3 ? Strings::TryParseInt(parts[2]) : std::nullopt;
    if (!region || !level) throw FormatException(Format("Quest {0} has the stage {1}", row.Id, row.NeedStage));
    const CityInfo* city = cities->GetCityByName(parts[0]);
    // A city that is still closed or unknown is passed over before its indexes are checked.
    if (!progress->IsCityOpened(parts[0]) || !city) continue;
    const auto& regions = city->Regions;
    // Checked from left to right, so the region is known to exist before its levels are counted.
    // With 3 regions the last valid index is 2.
    if (*region < 0 || *region >= static_cast<int>(regions.size()) || *level < 0 ||
        *level >= static_cast<int>(regions[*region].Levels.size())) {
      throw FormatException(Format("Quest {0} names a stage past the city's end: {1}", row.Id, row.NeedStage));
    }
    if (progress->GetLevelMaxSubLevel(regions[*region].Levels[*level].Id) > 0) OpenQuest(row.Id, false).Forget();
  }
}

std::vector<std::shared_ptr<IQuestProgress>> QuestController::GetSortProgresses(bool loadEvent) {
  // Comes first, so that a quest unlocked by a stage just played is in the list built below.
  // Reading the list can therefore change the player's record.
  TryAddUnlockQuest();
  std::vector<std::shared_ptr<IQuestProgress>> entries;
  for (const int id : _quest->Opened) {
    const auto* row = Row(id);
    // Hidden quests are left out, as are quests with neither needs nor a level above 1, which have
    // nothing to show as progress.
    if (!row || !IsVisible(*row)) continue;
    if (!row->NeedItem.empty()) {
      entries.push_back(GetQuestProgressItem(*row));
    } else if (row->NeedLevel > 1) {
      entries.push_back(GetQuestProgressLevel(*row));
    }
  }
  // The running local event heads the list, while it runs and while its result waits.
  const EventDataLocal& event = *_user->EventDataLocal;
  if (const auto* eventRow = event.GetData(); loadEvent && eventRow && (event.IsProgress() || event.CheckGetReward())) {
    // The last argument tells that the event is over and its result is waiting; the border entry
    // goes in with it.
    entries.push_back(std::make_shared<QuestLocalEvent>(event.ProgressQuestID.Value(), *eventRow, !event.IsProgress()));
    entries.push_back(std::make_shared<EventBorderVisible>());
  }
  if (const auto custom = CustomQuestController::Instance()) {
    for (auto& entry : custom->GetCurrentQuestProgresses()) entries.push_back(std::move(entry));
  }
  // Added before the flower pass's row, which sorts as high: the season's comes first.
  if (const auto season = SeasonPassController::Instance(); season && season->IsEnableSeasonPass().Value()) {
    entries.push_back(std::make_shared<SeasonProgressVisible>());
  }
  if (const auto events = LobbyEventController::Instance()) {
    const std::string spring = LobbyEventController::KeyOf(LobbyEvent::Spring_0);
    if (!spring.empty() && events->CanEarnEventPoint(LobbyEventType::EventPass, spring)) {
      entries.push_back(std::make_shared<LobbyEventPassProgressVisible>(spring));
    }
  }
  if (const auto periodical = PeriodicalEventController::Instance(); periodical && periodical->IsPassEnabled()) {
    entries.push_back(std::make_shared<PeriodicalEventProgressVisible>());
  }
  // Higher SortOrder first, then the smaller id: orders 10, 20 and 10 with ids 5, 7 and 3 come out
  // as 7, 3, 5. Entries equal in both keep the order in which they were added.
  std::ranges::stable_sort(entries, [](const auto& a, const auto& b) {
    if (a->SortOrder() != b->SortOrder()) return a->SortOrder() > b->SortOrder();
    return a->Id() < b->Id();
  });
  return entries;
}

std::vector<QuestGroup> QuestController::GetQuestGroupDatas() {
  const bool firstBuild = !_foldedQuestGroupKeys;
  // Created before anything else, because SetQuestGroupFold below calls back into this method
  // while the list is missing and would recurse without end.
  if (firstBuild) _foldedQuestGroupKeys.emplace();
  const std::string bookmark = _quest->BookmarkKey.value_or("");
  std::vector<QuestGroup> groups;
  for (const auto& entry : GetSortProgresses(true)) {
    const auto* row = Row(entry->Id());
    const auto* custom = dynamic_cast<const ICustomQuestProgress*>(entry.get());
    const std::string area = custom && !dynamic_cast<const QuestProgressLevel*>(entry.get())
                                 ? custom->AreaKey
                                 : (row ? row->AreaGroupKey : "");
    const bool isLevel = dynamic_cast<const QuestProgressLevel*>(entry.get()) != nullptr;
    // Event entries and those without an area stand as groups of their own, with no area key to
    // fold or bookmark.
    if (entry->Type() == "EventOpen" || entry->Type() == "OpenedEvent" || area.empty()) {
      groups.emplace_back(entry);
      continue;
    }
    // A level quest keeps its area key but gets a group to itself; the search below passes over
    // such groups, so item quests do not join it.
    if (isLevel) {
      groups.emplace_back(entry, area);
      continue;
    }
    auto joined = std::ranges::find_if(groups, [&](const QuestGroup& group) {
      return group.AreaKey == area && (!group.First() || !dynamic_cast<const QuestProgressLevel*>(group.First()));
    });
    if (joined != groups.end()) {
      joined->Add(entry);
      continue;
    }
    QuestGroup& group = groups.emplace_back(entry, area, !bookmark.empty() && bookmark == area);
    // On later builds an area is expanded unless its key is in the folded list.
    if (!firstBuild) group.IsExpanded = std::ranges::find(*_foldedQuestGroupKeys, area) == _foldedQuestGroupKeys->end();
  }
  // The first build starts with each keyed area marked as folded. It runs after the loop, when the
  // set of areas is known.
  if (firstBuild) {
    for (const QuestGroup& group : groups) {
      if (!group.AreaKey.empty()) SetQuestGroupFold(group.AreaKey, true);
    }
  }
  // Stable, so groups with the same order stay in the sequence of their first entries.
  std::ranges::stable_sort(groups, std::ranges::greater(), &QuestGroup::SortOrder);
  return groups;
}

void QuestController::SetQuestGroupFold(const std::string& areaKey, bool fold) {
  // A fold asked for before any list was built first triggers the build, which folds the areas;
  // the change below then applies on top of that.
  if (!_foldedQuestGroupKeys) GetQuestGroupDatas();
  auto& keys = *_foldedQuestGroupKeys;
  const auto found = std::ranges::find(keys, areaKey);
  // Tested against the search, so a key is stored once and unfolding an unknown area does nothing.
  if (fold && found == keys.end()) keys.push_back(areaKey);
  if (!fold && found != keys.end()) keys.erase(found);
}

std::optional<std::string> QuestController::GetBookmarkKey() const { return _quest->BookmarkKey; }

void QuestController::SetBookmarkGroup(std::optional<std::string> areaKey) { _quest->BookmarkKey = std::move(areaKey); }

void QuestController::AppEventQuestListAction(int type, const QuestGroup& group) {
  static constexpr std::array<std::string_view, 3> Actions{"FAVORITE", "FOLD", "UNFOLD"};
  // Type 0 gives FAVORITE and 2 gives UNFOLD; a value outside the array, such as 3 or -1, reports
  // an empty action.
  const std::string_view action = type >= 0 && type < static_cast<int>(Actions.size()) ? Actions[type] : "";
  std::vector<std::string> ids;
  for (const auto& entry : group.dataList) ids.push_back(ToText(entry->Id()));
  AnalyticsController::LogEvent_QUEST_LIST_ACTION(action, group.AreaKey, Strings::Join(";", ids));
}
