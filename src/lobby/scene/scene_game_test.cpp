// The testers' entry points of the lobby's map: the renovation walked forward and back, quests passed, a few counters
// reset and reports of areas, quests and dialogues. Each acts only behind the debug gate.

#include <algorithm>
#include <set>

#include "base/format.h"
#include "boot/profile/user_data.h"
#include "boot/profile/user_profile_save_controller.h"
#include "cooking/map/cheats.h"
#include "cooking/state/core/debug_hooks.h"
#include "economy/game_data.h"
#include "engine/render/canvas.h"
#include "engine/scene/operations.h"
#include "engine/scene/scene_object.h"
#include "lobby/board/records/merge_board_local.h"
#include "lobby/characters/map_character_pos.h"
#include "lobby/data/rows/quest_rows.h"
#include "lobby/data/rows/story_rows.h"
#include "lobby/features/quests/quest_controller.h"
#include "lobby/features/quests/quest_local.h"
#include "lobby/map/interaction_objects.h"
#include "lobby/map/map_area_facade.h"
#include "lobby/map/map_controller.h"
#include "lobby/map/placeable_obj_facade.h"
#include "lobby/map/reward_ads_interactions.h"
#include "lobby/scene/camera_controller.h"
#include "lobby/scene/scene_game.h"
#include "lobby/scene/speech_bubble_mark.h"
#include "lobby/scene/ui_pools_manager.h"
#include "lobby/shop/shop_local.h"
#include "platform/data_folder.h"
#include "platform/file_system.h"
#include "platform/key_value_store.h"
#include "social/social_records.h"
#include "utils/lobby/app_utils.h"

namespace {

using GameData::QuestData;

// The same text names the pool item that ShowTestMarker spawns, so the two have to change
// together.
constexpr const char* MarkerName = "Test_MapLogger";
// The reports measure places for this one character. The error text in NearestCharacterPosIndex
// spells the name out by itself, so change both together.
constexpr const char* ReportCharacter = "Maggie";

// One string for the life of the process, built on first use. SetNewMap fills it and later calls
// reuse it, so an area settled once is not looked up again.
std::string& NewMap() {
  static std::string newMap;
  return newMap;
}

// Asked again at each call, so switching the cheats off also stops an action that was registered
// while they were on.
bool Gate() { return Cheats::IsEnabled(); }

// Throws when there is no map controller as well as when the area is not loaded, so a report ends
// there instead of printing a wrong index. The caller gets a plain reference that does not hold
// the area, so it should be used at once.
MapAreaFacade& LoadedArea(const std::string& key) {
  const Ref<MapAreaFacade> area =
      MapController::Instance() ? MapController::Instance()->GetMapAreaFacade(key) : nullptr;
  if (!area) throw KeyNotFoundException(Format("The area {0} is not loaded", key));
  return *area;
}

// The range is checked before the list is indexed: with 5 decorations, 0 to 4 pass while -1 and 5
// throw.
Vector3 PlaceableAt(const MapAreaFacade& area, int index) {
  if (index < 0 || index >= area.PlaceableCount()) {
    throw InvalidOperationException(Format("The area {0} has no decoration {1}", area.GetName(), index));
  }
  return area.placeableObjList[index]->GetTransform().Position();
}

/// Event openers name -1: they finish on no decoration, so they have no place to stand by.
bool HasCompletionObject(const QuestData& quest) {
  return !quest.CompleteObjIndexes.empty() && quest.CompleteObjIndexes.front() >= 0;
}

/// The position index of the quest's first completion object in its area.
int QuestPositionIndex(const QuestData& quest) {
  // Callers must first have had true from HasCompletionObject: front() on an empty list is
  // undefined, and a leading -1 would make PlaceableAt throw.
  const MapAreaFacade& area = LoadedArea(quest.CompleteAreaKey);
  return SceneGame::NearestCharacterPosIndex(area, PlaceableAt(area, quest.CompleteObjIndexes.front()));
}

// Writes the area's name, then one tab-separated line per decoration: index, object name, start
// state and nearest place. The start state is inverted, 0 where InitOnOff is true and 1 where it
// is false. An area that has decorations but no place for the character throws, and the whole
// report is lost.
std::string AreaReport(const std::vector<Ref<MapAreaFacade>>& areas) {
  std::string report = "阅读所有区域信息\n";
  for (const Ref<MapAreaFacade>& area : areas) {
    report += area->GetName() + "\n";
    for (int i = 0; i < area->PlaceableCount(); ++i) {
      const Ref<PlaceableObjFacade>& item = area->placeableObjList[i];
      report += Format("\t{0}\t{1}\t{2}\t{3}\n", i, item->GetObject().Name(), item->InitOnOff() ? 0 : 1,
                       SceneGame::NearestCharacterPosIndex(*area, item->GetTransform().Position()));
    }
  }
  return report;
}

// Does not ask Gate itself, so a caller must do that first. Without a quest controller it does
// nothing.
void Complete(int id) {
  if (const Ref<QuestController> quests = QuestController::Instance()) quests->CompleteQuest_Force(id);
}

/// Everything under `folder` but the files of `open` and their companions.
void RemoveContents(const std::string& folder, const std::vector<std::string>& open) {
  FileSystem& files = FileSystem::Current();
  // Tells whether an open file lies beneath a folder, which must then be entered rather than
  // deleted. The caller adds the slash so that a sibling with the same beginning does not count:
  // for the open file /d/save/a, /d/save/ matches and /d/sa/ does not.
  const auto holds = [&](const std::string& path) {
    return std::ranges::any_of(open, [&](const std::string& kept) { return !kept.empty() && kept.starts_with(path); });
  };
  for (const std::string& name : files.ListFiles(folder)) {
    const std::string path = Path::Combine(folder, name);
    // Open files are spared by prefix, which covers their companions: with /d/a.db open,
    // /d/a.db-wal stays and /d/b.db goes. The test for an empty kept path matters, since every
    // path starts with an empty string and no file would be deleted.
    if (!std::ranges::any_of(open, [&](const std::string& kept) { return !kept.empty() && path.starts_with(kept); }))
      files.Delete(path);
  }
  for (const std::string& name : files.ListFolders(folder)) {
    const std::string path = Path::Combine(folder, name);
    holds(path + "/") ? RemoveContents(path, open) : files.Delete(path);
  }
}

}  // namespace

// Compares squared distances, which order the places as true distances would: offsets of (3, 4, 0)
// and (0, 0, 6) give 25 and 36, so the first wins. On a tie min_element keeps the earlier place.
// The result is the place's own GetIndex(), not its position in the list.
int SceneGame::NearestCharacterPosIndex(const MapAreaFacade& area, Vector3 pos) {
  const std::vector<Ref<MapCharacterPos>> positions = area.GetAllCharacterPos(ReportCharacter);
  // On an empty list min_element returns the end, which must not be dereferenced below.
  if (positions.empty())
    throw InvalidOperationException(Format("The area {0} has no place for Maggie", area.GetName()));
  const auto nearest = std::ranges::min_element(positions, {}, [&](const Ref<MapCharacterPos>& candidate) {
    const Vector3 d = candidate->GetTransform().Position() - pos;
    return d.x * d.x + d.y * d.y + d.z * d.z;
  });
  return (*nearest)->GetIndex();
}

// The newest area is the completion area of the last quest row, so the order of the table decides
// it. While the result is empty, for want of rows or of an area in the last one, each call looks
// again; once filled it stays.
const std::string& SceneGame::SetNewMap() {
  std::string& newMap = NewMap();
  if (newMap.empty()) {
    const auto all = GameData::All<QuestData>();
    if (!all.empty()) newMap = all[all.size() - 1].CompleteAreaKey;
  }
  return newMap;
}

// The names are strings kept apart from the method pointers, so renaming a method leaves its
// registered name as it was.
void SceneGame::DescribeOperations(Operations& op) {
  op("Test_LoadTitleScene", &SceneGame::Test_LoadTitleScene);
  op("Test_SetAllFakeUnFriends", &SceneGame::Test_SetAllFakeUnFriends);
  op("Test_EnergyBoosterPurchaseCnt", &SceneGame::Test_EnergyBoosterPurchaseCnt);
  op("Test_Restore", &SceneGame::Test_Restore);
  op("Test_OpenQuestForce", &SceneGame::Test_OpenQuestForce);
  op("Test_CompleteQuestForce", &SceneGame::Test_CompleteQuestForce);
  op("Test_LoadNextQuest", &SceneGame::Test_LoadNextQuest);
  op("Test_RollbackQuest", &SceneGame::Test_RollbackQuest);
  op("Test_RollbackObjects", &SceneGame::Test_RollbackObjects);
  op("Test_AddRewardAdsShownCount", &SceneGame::Test_AddRewardAdsShownCount);
  op("Test_CameraSizeDefault", &SceneGame::Test_CameraSizeDefault);
  op("Test_CameraSizeMax", &SceneGame::Test_CameraSizeMax);
  op("Test_CameraSizeMin", &SceneGame::Test_CameraSizeMin);
  op("Test_ConsoleStart", &SceneGame::Test_ConsoleStart);
  op("Test_ConsoleDestroy", &SceneGame::Test_ConsoleDestroy);
  op("Test_StackItem", &SceneGame::Test_StackItem);
  op("ApplicationAddressableVar", &SceneGame::ApplicationAddressableVar);
  op("RemoveAllDatas", &SceneGame::RemoveAllDatas);
}

void SceneGame::OnStart() { Test_ConsoleStart(); }

void SceneGame::Test_LoadTitleScene() {
  if (Gate()) LoadTitleScene().Forget();
}

void SceneGame::ApplicationAddressableVar(const std::string& key) {
  if (Gate() && mapManager) mapManager->Init_MapAreaAsync(key).Forget();
}

void SceneGame::RemoveAllDatas() {
  if (!Gate()) return;
  try {
    // The stores are emptied first, which also retires this run's profile saves: nothing removed is written back.
    UserProfileSaveController::DeleteAll();
    // Their files stay, empty, since they are open; so does the folder, on which this copy of the game holds its
    // claim.
    std::vector<std::string> open;
    for (const KeyValueStore* store : {&KeyValueStore::Preferences(), &KeyValueStore::Profile()})
      open.push_back(store->FilePath());
    RemoveContents(DataFolder::Root(), open);
  } catch (const std::exception& error) {
    // A failure ends the clearing where it happened: what was removed before stays removed, and
    // the error goes to the log instead of the caller.
    AppUtils::LogException(error);
  }
}

// The hook is optional, and without it nothing is added. Adding does not ask the gate; the action
// does so through Test_LoadTitleScene at the moment it is chosen.
void SceneGame::Test_ConsoleStart() {
  if (const auto add = DebugHooks::Registered().AddConsoleAction) {
    add(*this, "回到标题场景", {this, [this] { Test_LoadTitleScene(); }});
  }
}

void SceneGame::Test_ConsoleDestroy() {
  if (const auto remove = DebugHooks::Registered().RemoveConsoleActions) remove(*this);
}

// Decorations

void SceneGame::Test_LoadNextObjects(bool loadDesc, bool isNew) {
  if (!Gate() || !mapManager) return;
  const std::string& newMap = SetNewMap();
  for (const Ref<MapAreaFacade>& area : mapManager->mapAreaList) {
    if (!area || (isNew && area->GetName() != newMap)) continue;
    for (int i = 0; i < area->PlaceableCount(); ++i) {
      const Ref<PlaceableObjFacade>& item = area->placeableObjList[i];
      // Equal states mean that the decoration is still as it started, so it is the next to flip;
      // one whose states differ has been changed already. With InitOnOff and CheckOnOff both
      // false, for instance, it is changed to true.
      if (!item || item->CheckOnOff() != item->InitOnOff()) continue;
      (isNew ? nextNew : next).push({area->GetName(), i});
      if (loadDesc) ShowTestMarker(area->GetName(), i, item->GetTransform());
      // The flip was recorded before the change starts, and the return below keeps it to one
      // decoration a call, so one call of Test_RollbackObjects answers one call of this.
      mapManager->StartChangePlaceableAsync(area->GetName(), i, !item->InitOnOff(), 0).Forget();
      return;
    }
  }
}

void SceneGame::Test_RollbackObjects(bool isNew) {
  if (!Gate() || !mapManager) return;
  // The two histories are separate: a flip made with isNew is undone by a rollback with isNew.
  std::stack<std::pair<std::string, int>>& flips = isNew ? nextNew : next;
  if (flips.empty()) return;
  // This is a copy, since pop destroys the stack's own entry. The entry is spent even when the
  // decoration is not found below, so the next call goes on to the flip before it.
  const auto [key, index] = flips.top();
  flips.pop();
  if (key.empty() && index == 0) return;
  const Ref<Transform> placeable = mapManager->GetPlaceable(key, index);
  if (!placeable) return;
  ShowTestMarker(key, index, *placeable);
  if (const Ref<PlaceableObjFacade> item = placeable->GetObject().GetComponent<PlaceableObjFacade>()) {
    // Goes to the start state rather than to the opposite of the current one, so a repeated
    // rollback cannot turn the decoration the wrong way.
    mapManager->StartChangePlaceableAsync(key, index, item->InitOnOff(), 0).Forget();
  }
}

// The marker is spawned under the decoration to take over its place, and moved to another parent
// afterwards. Without pools or a marker to spawn it is left out, and the callers carry on with the
// flip.
void SceneGame::ShowTestMarker(const std::string& key, int index, Transform& decoration) {
  if (!gamePools) return;
  const Ref<SpeechBubbleMark> marker =
      gamePools->Spawn<SpeechBubbleMark>(MarkerName, true, Ref<Transform>(&decoration));
  if (!marker) return;
  marker->SetText_Force(Format("{0}区域 {1} : {2}", key, index, decoration.GetObject().Name()), 3);
  // Off the decoration, which a flip may hide, and where it stands in the world.
  Transform& holder = SceneGameCanvas ? SceneGameCanvas->GetTransform() : GetTransform();
  marker->GetTransform().SetParent(Ref<Transform>(&holder), true);
  // Changing the parent while keeping the world placement can alter the local scale to make up for
  // the parents' scales, so it is set back to 1 last.
  marker->GetTransform().SetLocalScale({1, 1, 1});
}

// Reports

std::string SceneGame::GetAllAreaDatas_AddCharPos() {
  if (!Gate() || !mapManager) return {};
  return AreaReport(mapManager->mapAreaList.Get());
}

std::string SceneGame::GetNewAreaDatas_AddCharPos() {
  if (!Gate() || !mapManager) return {};
  const std::string& newMap = SetNewMap();
  std::vector<Ref<MapAreaFacade>> areas;
  for (const Ref<MapAreaFacade>& area : mapManager->mapAreaList) {
    if (area && area->GetName() == newMap) areas.push_back(area);
  }
  // When the newest area is not loaded the list is empty, and the report holds its heading alone.
  return AreaReport(areas);
}

std::string SceneGame::Test_GetQuestCompleteCharcaterPos() {
  if (!Gate()) return {};
  std::string report = "完成任务时的角色位置\n";
  for (const QuestData& quest : GameData::All<QuestData>()) {
    // A quest without a completion object gets 0. Any other needs its area loaded, since
    // QuestPositionIndex throws otherwise and no report is returned.
    report += HasCompletionObject(quest) ? Format("{0}\t{1}\n", quest.Id, QuestPositionIndex(quest))
                                         : Format("{0}\t0\n", quest.Id);
  }
  return report;
}

std::string SceneGame::Test_GetDialogueCharcaterPos() {
  if (!Gate()) return {};
  std::string report = "对话框中的字符位置\n";
  for (const GameData::DialogueData& dialogue : GameData::All<GameData::DialogueData>()) {
    const QuestData* quest = nullptr;
    if (dialogue.Key != "Talk___") {
      for (const QuestData& row : GameData::All<QuestData>()) {
        // The first row that names the dialogue's group wins, whether the quest opens or completes
        // with it, so a group shared by two quests is reported for the earlier row.
        if (row.OpenDialogue == dialogue.Group || row.CompleteDialogue == dialogue.Group) {
          quest = &row;
          break;
        }
      }
    }
    // A quest without completion objects has no place to stand by: its line names the area alone.
    if (!quest) {
      report += dialogue.Key + "\n";
    } else if (!HasCompletionObject(*quest)) {
      report += Format("{0}\t\"{1}\"\n", dialogue.Key, quest->CompleteAreaKey);
    } else {
      report += Format("{0}\t\"{1}\"\t{2}\n", dialogue.Key, quest->CompleteAreaKey, QuestPositionIndex(*quest));
    }
  }
  return report;
}

// Counters and the board

void SceneGame::Test_SetAllFakeUnFriends() {
  const std::shared_ptr<UserData>& user = UserData::Instance();
  if (Gate() && user && user->FriendsData) user->FriendsData->FakeFriendSaveDatas.Clear();
}

void SceneGame::Test_EnergyBoosterPurchaseCnt() {
  const std::shared_ptr<UserData>& user = UserData::Instance();
  if (!Gate() || !user || !user->Shop) return;
  const auto& items = user->Shop->GetDailyItems("Energy").Items;
  // Find gives null for an absent key, and the entry it points to may itself be empty, so both are
  // tested before the reset.
  if (const auto* item = items.Find("EnergyBooster_0"); item && *item) (*item)->ResetPurchaseCount();
}

// The purchase is granted as the store's restore would grant it, so it stays behind the gate.
void SceneGame::Test_Restore(const std::string& value) {
  const std::shared_ptr<UserData>& user = UserData::Instance();
  if (Gate() && user) user->Restore(value, Clock::UtcNow()).Forget();
}

void SceneGame::Test_StackItem(ItemType) {
  const std::shared_ptr<UserData>& user = UserData::Instance();
  if (!Gate() || !user) return;
  // Always this one test item, as testers expect.
  const auto item = MergeItemLocalFactory::CreateDefault(ItemType::Emptyzhongzi_xiaodai_04);
  user->Board(MergeBoardIdent::Main)->InsertStackLast(item);
}

void SceneGame::Test_AddRewardAdsShownCount() {
  const std::shared_ptr<UserData>& user = UserData::Instance();
  if (!Gate() || !user || !user->Shop) return;
  // The count is raised before the message is published, so a listener that reads it finds the new
  // value.
  user->Shop->AddPurchaseCount("AdsInteraction_0");
  const std::vector<std::string>& areas = RewardAdsInteractions::Instance().GetCurrentAdsInteractionArea();
  if (!areas.empty()) MapObjInteraction::Publish(MapObjInteraction::MapObjType::RewardAds, areas.front());
}

// Test_CameraOff blocks this command and the two after it, as does a missing camera manager.
void SceneGame::Test_CameraSizeDefault() {
  if (Gate() && cameraManager && !Test_CameraOff) cameraManager->UpdateScreenToDefault();
}

void SceneGame::Test_CameraSizeMax() {
  if (Gate() && cameraManager && !Test_CameraOff) cameraManager->UpdateScreenToMax();
}

void SceneGame::Test_CameraSizeMin() {
  if (Gate() && cameraManager && !Test_CameraOff) cameraManager->UpdateScreenToMin();
}

// Quests

void SceneGame::Test_OpenQuestForce(int id) {
  if (!Gate()) return;
  if (const Ref<QuestController> quests = QuestController::Instance()) quests->OpenQuest(id, false).Forget();
}

void SceneGame::Test_CompleteQuestForce(int id) {
  if (Gate()) Complete(id);
}

// Completes what leads up to `quest`, and `quest` itself if `include` is set. Prerequisites are
// gathered in waves, each looking up those of the wave before. If 30 needs 20 and 20 needs 10, the
// stack becomes 30, 20, 10, and the completions run 10, 20 and then, with `include`, 30.
void SceneGame::Test_PassAllQuset(int quest, bool include) {
  if (!Gate()) return;
  if (Test_QuestData.empty()) {
    // Filled once and kept as pointers to the rows, so the quest table must stay in place while
    // the scene lives.
    for (const QuestData& row : GameData::All<QuestData>()) {
      if (row.Key != "Quest_0000") Test_QuestData.push_back(&row);
    }
  }
  std::vector<int> stack{quest};
  std::vector<int> frontier{quest};
  while (true) {
    std::vector<int> collected;
    const auto collect = [&](int id) {
      if (std::ranges::find(collected, id) == collected.end()) collected.push_back(id);
    };
    for (const int id : frontier) {
      // A prerequisite is found in three ways: a quest that lists this one among those it opens,
      // one that this quest's own row requires, and one whose first selectable quest is this one.
      for (const QuestData* row : Test_QuestData) {
        if (std::ranges::find(row->CompleteOpenQuest, id) != row->CompleteOpenQuest.end()) collect(row->Id);
      }
      if (const QuestData* own = GameData::Find<QuestData>(id)) {
        for (const int need : own->NeedCompleteQuestToOpen) collect(need);
      }
      for (const QuestData* row : Test_QuestData) {
        if (!row->CompleteSelectableQuest.empty() && row->CompleteSelectableQuest.front() == id) collect(row->Id);
      }
    }
    // Dropping what is already on the stack is what ends the loop: quests that require each other
    // would otherwise be collected for ever.
    std::erase_if(collected, [&](int id) { return std::ranges::find(stack, id) != stack.end(); });
    if (collected.empty()) break;
    stack.insert(stack.end(), collected.begin(), collected.end());
    frontier = std::move(collected);
  }
  // The deepest prerequisites come off the stack first.
  for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
    if (*it != quest || include) Complete(*it);
  }
}

// Completes the first open quest or, with `isNew`, the first open one of the newest area. If none
// fits, the area's quest with the lowest id is completed although it is not open. With no quest
// open at all it does nothing, whatever `isNew` says.
void SceneGame::Test_LoadNextQuest(bool isNew) {
  const std::shared_ptr<UserData>& user = UserData::Instance();
  if (!Gate() || !user || !user->Quest || user->Quest->Opened.Count() == 0) return;
  const auto& opened = user->Quest->Opened;
  if (!isNew) return Complete(opened[0]);
  const std::string& newMap = SetNewMap();
  for (int i = 0; i < opened.Count(); ++i) {
    const int id = opened[i];
    std::string area;
    // For these ids the area is set here and the row's own CompleteAreaKey is not consulted. An id
    // without a row keeps an empty area.
    if (id == 2190 || id == 2200 || id == 2230) {
      area = "MansionCentralStatue";
    } else if (id == 2250) {
      area = "FlowerGardenEvent";
    } else if (const QuestData* row = GameData::Find<QuestData>(id)) {
      area = row->CompleteAreaKey;
    }
    if (area != newMap) continue;
    if (id != 0) return Complete(id);
    break;
  }
  if (gameDataQuestDatas.empty()) {
    for (const QuestData& row : GameData::All<QuestData>()) gameDataQuestDatas.push_back(&row);
  }
  const QuestData* first = nullptr;
  for (const QuestData* row : gameDataQuestDatas) {
    if (row->CompleteAreaKey.empty() || row->CompleteAreaKey != newMap) continue;
    // The lowest id counts, not the first row: rows 310 and 305 give 305.
    if (!first || row->Id < first->Id) first = row;
  }
  if (!first) throw InvalidOperationException(Format("No quest belongs to the newest area {0}", newMap));
  // Two areas have a fixed quest to complete in place of their lowest id.
  Complete(first->CompleteAreaKey == "FlowerGardenEvent" ? 2250
           : first->CompleteAreaKey == "WeddingHall"     ? 48999
                                                         : first->Id);
}

// Rolls back the last entry of the completed list or, with `isNew`, the last one that belongs to
// the newest area, found by walking from the end.
void SceneGame::Test_RollbackQuest(bool isNew) {
  const std::shared_ptr<UserData>& user = UserData::Instance();
  if (!Gate() || !user || !user->Quest || user->Quest->Completed.Count() == 0) return;
  const auto& completed = user->Quest->Completed;
  int id = completed[completed.Count() - 1];
  if (isNew) {
    const std::string& newMap = SetNewMap();
    id = 0;
    for (int i = completed.Count() - 1; i >= 0; --i) {
      const QuestData* row = GameData::Find<QuestData>(completed[i]);
      if (row && row->CompleteAreaKey == newMap) {
        id = completed[i];
        break;
      }
    }
    // Here 0 stands for no match, so nothing is rolled back when the newest area has no completed
    // quest.
    if (id == 0) return;
  }
  if (const Ref<QuestController> quests = QuestController::Instance()) quests->RollbackQuest_Force(id).Forget();
}

void SceneGame::ForceClearQuestByAreaGroup(const std::string& areaKey) {
  if (!Gate()) return;
  std::vector<int> ids;
  for (const QuestData& row : GameData::All<QuestData>()) {
    // Event openers that name a local event are left out; an EventOpen row with an empty
    // LocalEvent is still completed.
    if (row.AreaGroupKey == areaKey && !(row.Type == "EventOpen" && !row.LocalEvent.empty())) ids.push_back(row.Id);
  }
  // The ids are gathered first, so the walk over the table is over before any completion runs.
  for (const int id : ids) Complete(id);
}
