/*
 * Restores the lobby map from the profile, loads further areas on demand and answers questions
 * about areas, placeables and character positions. Init registers the scene's areas and, once
 * UserData exists, Initialized applies saved states, then completed quests, then changeable spots,
 * and raises the shared IsInitialized flag. Init_MapArea takes a single area through the same
 * three steps before registering it. Look-ups go through mapAreaList by area key and give null or
 * false for an area that is not loaded. The nearest-position searches keep their candidates in
 * mutable lists, filled from const methods.
 */
#include "lobby/map/map_controller.h"
#include "lobby/map/reward_ads_interactions.h"

#include <algorithm>

#include "base/message_broker.h"
#include "base/singleton.h"
#include "boot/profile/user_data.h"
#include "boot/profile/user_profile_save_controller.h"
#include "boot/profile/user_profile_save_server_controller.h"
#include "boot/title/title_views.h"
#include "cooking/state/core/configs.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/operations.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "lobby/characters/map_character_pos.h"
#include "lobby/data/rows/event_rows.h"
#include "lobby/data/rows/map_data.h"
#include "lobby/delivery/addressable_controller.h"
#include "lobby/features/passes/lobby_event_pass_step_data.h"
#include "lobby/features/quests/quest_local.h"
#include "lobby/features/seasonal/lobby_event_controller.h"
#include "lobby/features/seasonal/lobby_event_local.h"
#include "lobby/map/changeable_press_interaction_obj.h"
#include "lobby/map/lobby_object_controller.h"
#include "lobby/map/map_data_local.h"
#include "lobby/map/map_download_obj.h"
#include "lobby/map/map_tables.h"
#include "lobby/map/placeable_obj_facade.h"
#include "lobby/scene/quest_arrow_controller.h"
#include "lobby/scene/scene_game.h"
#include "lobby/scene/ui_pools_manager.h"
#include "utils/lobby/app_utils.h"

REGISTER_COMPONENT(MapController);

namespace {

constexpr const char* MainCharacter = "Maggie";
// Counts as entered even without a saved record; see GetNearestMapCharPos.
constexpr const char* StartArea = "CH_Hall";

struct InitializedFlag {
  ReactiveProperty<bool> value{false};
};

}  // namespace

void MapController::Describe(Fields& f) {
  // The field called mapAreaList fills _sceneAreas, not the member of that name. The member is the
  // run-time list, which Init fills from _sceneAreas and Init_MapArea extends.
  f("mapAreaList", _sceneAreas);
  f("mapParent", mapParent);
  f("mapDownloadObjs", mapDownloadObjs);
  f("appearOrderY", timings.appearOrderY);
  f("appearOrderY_Repeat", timings.appearOrderY_Repeat);
  f("appearScaleTime", timings.appearScaleTime);
  f("appearFadeTime", timings.appearFadeTime);
  f("appearMoveTime", timings.appearMoveTime);
  f("appearCutOffTime", timings.appearCutOffTime);
  f("disappearOrderY", timings.disappearOrderY);
  f("disappearScaleValue_Smaller", timings.disappearScaleValue_Smaller);
  f("disappearScaleTime_Smaller", timings.disappearScaleTime_Smaller);
  f("disappearScaleValue_Larger", timings.disappearScaleValue_Larger);
  f("disappearScaleTime_Larger", timings.disappearScaleTime_Larger);
  f("disappearFadeTime", timings.disappearFadeTime);
  f("disappearCutOffTime", timings.disappearCutOffTime);
  f("childPlaceableWaitTimeMinForce", childPlaceableWaitTimeMinForce);
  f("childPlaceableWaitTimeMin", childPlaceableWaitTimeMin);
  f("childPlaceableWaitTimeMax", childPlaceableWaitTimeMax);
}

void MapController::DescribeOperations(Operations& op) {
  op("TestSpawn", &MapController::TestSpawn);
  op("SetAllPlaceables", &MapController::SetAllPlaceables);
}

MapController* MapController::Instance() {
  const Ref<SceneGame> lobby = SceneGame::Instance();
  return lobby && lobby->mapManager ? lobby->mapManager.Get() : nullptr;
}

ReactiveProperty<bool>& MapController::IsInitialized() { return Global<InitializedFlag>().value; }

// The scene's areas are registered before the wait, so look-ups by key find them from the start,
// though their saved state is applied only in Initialized.
Task<> MapController::Init() {
  for (const Ref<MapAreaFacade>& area : _sceneAreas) mapAreaList.Add(area);
  co_await Wait::NextFrame();
  if (UserData::Instance()) {
    Initialized();
  } else {
    // The profile is not there yet, so the restore hangs on its message. First() lets one message
    // through, and Init itself ends without waiting for it.
    MessageBroker::Receive<UserDataInitialized>().First().Subscribe(
        this, [this](const UserDataInitialized&) { Initialized(); });
  }
}

void MapController::Initialized() {
  // std::exchange sets the flag and returns its old value, so a second call leaves here before any
  // step is repeated.
  if (std::exchange(_initializedOnce, true)) return;
  RewardAdsInteractions::Instance().Init_InteractionAsync(*this);
  Init_After220510();
  // The placeables' own states go on first and the completed quests after them. Both passes call
  // SetPlaceableItem on the same objects and the later call stands, so swapping them would let
  // CheckOnOff() overrule a quest.
  for (const Ref<MapAreaFacade>& area : mapAreaList) {
    if (area) Initialize_ToMap(*area);
  }
  Initialize_ToQuest(nullptr);
  for (const Ref<MapAreaFacade>& area : mapAreaList) {
    if (area) Initialize_Changeable(*area);
  }
  // Raised only after all the passes, so that whoever waits for the flag finds placeables and
  // spots already restored.
  IsInitialized() = true;
  if (const Ref<StartGameCanvas> title = StartGameCanvas::Instance()) title->TryDestroy();
}

void MapController::Init_After220510() {
  const auto events = LobbyEventController::Instance();
  const auto& user = UserData::Instance();
  if (!events || !user || !user->LobbyEventLocal) return;
  for (const LobbyEvent kind : {LobbyEvent::Easter_0, LobbyEvent::Spring_0}) {
    const std::string key = LobbyEventController::KeyOf(kind);
    const GameData::LobbyEventData* row = LobbyEventController::GetRow(key);
    const auto data = row ? user->LobbyEventLocal->GetLobbyEventData(row->Key) : nullptr;
    if (!data) continue;
    // Only a paid pass of an event whose shop has closed is settled here; a running one is the pass popup's.
    const DateTime shopEnd = row->GetShopEndDate();
    if (!(shopEnd < AppUtils::GetGameTime() && data->EventEndTime > shopEnd && events->IsVip(row->Key))) continue;
    std::string piece;
    std::vector<std::string> decorations;
    // The decorations are picked out before TryStartPastPassRewards is called, because this list
    // holds only rewards not yet received. The call also fills piece, which is read after the
    // loop.
    for (const auto& [step, paid] : events->GetAllUnreceivedPassRewards(row->Key, &piece)) {
      const auto reward = LobbyEventPassStepData::GetReward(row->PassKey(), step, paid);
      if (reward && reward->RewardType == LobbyRewardType::LobbyItem)
        decorations.push_back(std::get<std::string>(reward->Reward));
    }
    // The event's show piece stands for its golden step.
    if (!piece.empty() && std::ranges::count(decorations, piece) == 0) decorations.push_back(piece);
    // Called even when no decorations were found, since the pass may hold rewards of other types.
    events->TryStartPastPassRewards(row->Key);
    if (const auto objects = LobbyObjectController::Instance()) {
      // Rewards that our decorations do not know are granted but have no spot to stand on.
      for (const std::string& decoration : decorations) {
        if (LobbyObjectController::IsLobbyObject(decoration)) objects->StartChange(decoration);
      }
    }
  }
}

// Applies each placeable's own on or off state. A null entry is reported and skipped but keeps its
// place, so the indexes after it still mean the same placeables to quests and save data.
void MapController::Initialize_ToMap(MapAreaFacade& area) {
  for (int i = 0; i < area.PlaceableCount(); ++i) {
    const Ref<PlaceableObjFacade>& placeable = area.placeableObjList[static_cast<size_t>(i)];
    if (!placeable) {
      AppUtils::Error(Format("placeableObj is null! {0}, {1}", area.GetName(), i));
      continue;
    }
    area.SetPlaceableItem(placeable->CheckOnOff(), i);
  }
}

// Replays the completed quests onto the map in their stored order, so where two quests touch the
// same placeable the later one decides. Quests of an area that is not loaded are passed over here
// and applied when Init_MapArea brings that area in.
void MapController::Initialize_ToQuest(const MapAreaFacade* only) {
  const auto& user = UserData::Instance();
  if (!user || !user->Quest) return;
  for (const int id : user->Quest->Completed) {
    const GameData::QuestData* row = QuestRowOf(id);
    if (!row) continue;
    const std::string areaKey = QuestAreaOf(*row);
    if (only && areaKey != only->GetName()) continue;
    // Init_MapArea calls this before it adds the new area to mapAreaList, so a look-up by key
    // would not find it. The given area is therefore used directly, and the cast is needed because
    // SetPlaceableItem is not const.
    const Ref<MapAreaFacade> area = only ? Ref<MapAreaFacade>(const_cast<MapAreaFacade*>(only)) : mapAreaList[areaKey];
    if (!area) continue;
    const std::vector<int> indexes = QuestObjIndexesOf(*row);
    for (size_t i = 0; i < indexes.size(); ++i) {
      // -1 names the area's opening object, which has no switch. i still advances, so states stay
      // matched to indexes: with {2, -1, 5}, placeable 2 takes state 0 and placeable 5 takes state
      // 2.
      if (indexes[i] == -1) continue;
      const bool onOff = QuestObjStateOf(*row, i);
      area->SetPlaceableItem(onOff, indexes[i]);
      // The quest's result is written to the save data as well, so the record agrees with what the
      // map now shows.
      user->MapData->SetMapSaveData(areaKey, indexes[i], onOff);
    }
  }
}

void MapController::SpawnQuestArrow(const GameData::QuestData& row) {
  const Ref<SceneGame> lobby = SceneGame::Instance();
  if (lobby && lobby->questMarkManager) lobby->questMarkManager->SpawnOpenedQuestArrow(row);
}

void MapController::Initialize_Changeable(MapAreaFacade& area) {
  const auto& user = UserData::Instance();
  for (int k = 0; k < area.ChangeableCount(); ++k) {
    const Ref<ChangeablePressInteractionObj>& spot = area.changeableObjList[static_cast<size_t>(k)];
    if (!spot) continue;
    // Asking for the area's record makes one: an area with spots counts as entered from then on.
    if (user) user->MapData->GetMapSaveData(area.GetName());
    // Spots are saved under their position in changeableObjList, so reordering that list would
    // hand a saved choice to another spot. A spot without a record, or any spot when there is no
    // profile, is rolled back instead.
    const ChangeableObjData* saved = user ? user->MapData->GetChangeable(area.GetName(), k) : nullptr;
    saved ? spot->TryChange(*saved, false) : spot->Rollback(true);
  }
}

// Meant for a key that is not registered yet. It does not check this itself, and a second call
// would add another copy of the area while look-ups went on finding the first. If the asset cannot
// be loaded, it logs an error and registers nothing.
void MapController::Init_MapArea(const std::string& areaKey, bool fromObj) {
  _areaKey = areaKey;
  const Ref<MapAreaFacade> asset = AddressableController::Instance().LoadAsset<MapAreaFacade>(areaKey);
  if (!asset) {
    AppUtils::Error(areaKey + " 无法运用区域可寻址!");
    return;
  }
  // The area hangs under mapParent or, when none is set, under the controller itself. The local
  // position given below is relative to that parent.
  const Ref<MapAreaFacade> area = Instantiate(asset, mapParent ? mapParent : Ref<Transform>(&GetTransform()));
  Initialize_ToMap(*area);
  Initialize_ToQuest(area.Get());
  Initialize_Changeable(*area);
  area->GetTransform().SetLocalPosition(area->GetPos());
  // Added only once its state and position are set, so a look-up by key does not meet a
  // half-restored area.
  mapAreaList.Add(area);
  if (const auto& user = UserData::Instance()) {
    // Arrows are spawned here for quests that are already open, but only for those that belong to
    // the new area.
    for (const int id : user->Quest->Opened) {
      if (const GameData::QuestData* row = QuestRowOf(id); row && QuestAreaOf(*row) == areaKey) SpawnQuestArrow(*row);
    }
  }
  // Has to come after mapAreaList.Add, because UpdateMapDownloadObj returns at once for an area
  // that is not registered. With fromObj set, the marker is left alone here.
  if (!fromObj) UpdateMapDownloadObj(areaKey);
  AddAreaKey(areaKey);
}

// The key is taken by value because the coroutine still needs it after the download, when the
// caller's string may be gone. A failed download returns false before anything is instantiated.
Task<bool> MapController::Init_MapAreaAsync(std::string areaKey, Progress onDownloadProgress) {
  AddressableController& content = AddressableController::Instance();
  // The area and its atlas are requested together, so the area is not built before its pictures
  // have arrived.
  const AddressableController::Keys targets{areaKey, content.GetAtlasDownloadKey(areaKey)};
  if (!co_await content.DownloadResources(targets, {}, onDownloadProgress)) {
    AppUtils::Error(areaKey + " 区域可寻址下载失败!");
    co_return false;
  }
  Init_MapArea(areaKey, false);
  co_return true;
}

// May load the area as a side effect, so it is more than a query. Use ContainsArea to ask without
// changing the map.
bool MapController::ContainsArea_Download(const std::string& areaKey) {
  if (ContainsArea(areaKey)) return true;
  if (AddressableController::Instance().NeedResourceDownload(areaKey)) return false;
  Init_MapArea(areaKey, false);
  return true;
}

Ref<Transform> MapController::GetArea(const std::string& areaKey) const {
  const Ref<MapAreaFacade> area = mapAreaList[areaKey];
  return area ? Ref<Transform>(&area->GetTransform()) : nullptr;
}

// Builds the list on first use if there is none yet, keeping each name once in registration order.
// RemoveArea does not take keys out of it, so a key can outlast its area and callers must test the
// area they look up. The reference is to the live list, so do not call AddAreaKey while looping
// over it.
const std::vector<std::string>& MapController::GetAllAreaList() const {
  if (!_allAreaList) {
    _allAreaList.emplace();
    for (const std::string& name : mapAreaList.GetNames()) {
      if (std::ranges::count(*_allAreaList, name) == 0) _allAreaList->push_back(name);
    }
  }
  return *_allAreaList;
}

void MapController::AddAreaKey(const std::string& key) {
  if (!_allAreaList) _allAreaList.emplace();
  if (std::ranges::count(*_allAreaList, key) == 0) _allAreaList->push_back(key);
}

Ref<Transform> MapController::GetPlaceable(const std::string& areaKey, int index) const {
  const Ref<MapAreaFacade> area = mapAreaList[areaKey];
  if (!area) return nullptr;
  if (index == -1) return area->areaOpenObj;
  const Ref<PlaceableObjFacade> placeable = area->GetPlaceableItem(index);
  return placeable ? Ref<Transform>(&placeable->GetTransform()) : nullptr;
}

// Unlike GetPlaceable, it does not fall back to the last entry. With four placeables, index 4 is
// false here, while GetPlaceable gives placeable 3. Index -1 is true as soon as the area is
// loaded.
bool MapController::GetPlaceableOnOff(const std::string& areaKey, int index) const {
  const Ref<MapAreaFacade> area = mapAreaList[areaKey];
  if (!area) return false;
  if (index == -1) return true;
  if (index >= area->PlaceableCount()) return false;
  const Ref<PlaceableObjFacade> placeable = area->GetPlaceableItem(index);
  return placeable && placeable->CheckOnOff();
}

Task<> MapController::StartChangePlaceableAsync(std::string areaKey, int index, bool onOff, int placeableObjCount) {
  if (const auto& user = UserData::Instance()) {
    // The record is written even when the area is not loaded; in that case there is simply nothing
    // to play below.
    user->MapData->SetMapSaveData(areaKey, index, onOff);
    if (UserProfileSaveController* save = UserProfileSaveController::Instance()) save->Save(true);
    // Not awaited, so the renovation does not wait for the request to finish.
    if (const auto cloud = UserProfileSaveServerController::Instance()) cloud->RequestAsync();
  }
  if (const Ref<MapAreaFacade> area = mapAreaList[areaKey]) {
    co_await area->StartPlaceableItemAsync(onOff, index, placeableObjCount);
  }
}

Ref<ChangeablePressInteractionObj> MapController::GetChangeable(const std::string& areaKey, int index) const {
  const Ref<MapAreaFacade> area = mapAreaList[areaKey];
  return area ? area->GetChangeableItem(index) : nullptr;
}

Ref<Transform> MapController::GetChangeableTransform(const std::string& areaKey, int index) const {
  if (areaKey.empty()) return nullptr;
  const Ref<ChangeablePressInteractionObj> spot = GetChangeable(areaKey, index);
  return spot ? Ref<Transform>(&spot->GetTransform()) : nullptr;
}

void MapController::SetChangeableOff(const std::string& areaKey, int index) {
  if (const Ref<MapAreaFacade> area = mapAreaList[areaKey]) area->SetChangeableItemOff(index);
}

Ref<ChangeableShowAppearEffect> MapController::GetChangeableShowAppearEffect(const std::string& areaKey,
                                                                             int index) const {
  const Ref<MapAreaFacade> area = mapAreaList[areaKey];
  return area ? area->GetChangeableShowAppearEffect(index) : nullptr;
}

// Takes the candidates by value, because it erases and sorts them while callers pass in their
// cached lists. Squared lengths give the same order as true distances without the root: offsets of
// 3 and -2 along one axis give 9 and 4, so the second wins. At equal distance the earlier
// candidate wins, and null is returned when none is left.
Ref<MapCharacterPos> MapController::Nearest(std::vector<Ref<MapCharacterPos>> candidates, Vector3 pos,
                                            const std::vector<Ref<MapCharacterPos>>& exceptPos) {
  std::erase_if(candidates, [&](const Ref<MapCharacterPos>& c) { return !c || std::ranges::count(exceptPos, c) > 0; });
  if (candidates.empty()) return nullptr;
  std::ranges::stable_sort(candidates, {},
                           [&](const Ref<MapCharacterPos>& c) { return (c->GetPos() - pos).LengthSquared(); });
  return candidates.front();
}

Ref<MapCharacterPos> MapController::GetNearestMapCharPos(Vector3 pos,
                                                         const std::vector<Ref<MapCharacterPos>>& exceptPos) const {
  // Gathered when the list is empty and reused afterwards. A search that found nothing is
  // therefore tried again on the next call.
  if (_allCharacterPosList.empty()) {
    const auto& user = UserData::Instance();
    for (const std::string& key : GetAllAreaList()) {
      const Ref<MapAreaFacade> area = mapAreaList[key];
      // Contains is used because GetMapSaveData would create the record, and merely asking would
      // then mark the area as entered.
      const bool entered = key == StartArea || (user && user->MapData->MapSaveDatas.Contains(key));
      if (!area || !entered) continue;
      for (const Ref<MapCharacterPos>& p : area->GetAllCharacterPos(MainCharacter)) _allCharacterPosList.push_back(p);
    }
  }
  return Nearest(_allCharacterPosList, pos, exceptPos);
}

// An unknown character may go nowhere, and one with an empty area list may go everywhere.
// Otherwise the area must be listed and its condition met.
bool MapController::IsMovableArea(const std::string& characterKey, const std::string& areaKey) const {
  const auto* row = CharacterRowOf(characterKey);
  if (!row) return false;
  const auto& areas = CharacterMovableAreas(*row);
  if (areas.empty()) return true;
  const auto found = std::ranges::find(areas, areaKey);
  if (found == areas.end()) return false;
  const auto& conditions = CharacterMovableConditions(*row);
  const size_t at = static_cast<size_t>(found - areas.begin());
  const auto& user = UserData::Instance();
  // Conditions are matched to areas by position, and 1 asks for a saved record of the area. With
  // areas {A, B} and conditions {0, 1}, A is open at once and B only when it has a record. An area
  // beyond the end of the conditions has none, and without a profile the record is not asked for.
  return !(at < conditions.size() && conditions[at] == 1 && user && !user->MapData->MapSaveDatas.Contains(areaKey));
}

Ref<MapCharacterPos> MapController::GetNearestMapCharPos_Character(
    const std::string& characterKey, Vector3 pos, const std::vector<Ref<MapCharacterPos>>& exceptPos) const {
  if (!CharacterRowOf(characterKey)) return nullptr;
  auto cached = std::ranges::find(_charactersPosDict, characterKey, &decltype(_charactersPosDict)::value_type::first);
  // A character with an empty list is looked up afresh, so one that had no positions earlier can
  // gain some when areas open.
  if (cached == _charactersPosDict.end() || cached->second.empty()) {
    std::vector<Ref<MapCharacterPos>> list;
    for (const std::string& key : GetAllAreaList()) {
      const Ref<MapAreaFacade> area = mapAreaList[key];
      if (!area || !IsMovableArea(characterKey, key)) continue;
      for (const Ref<MapCharacterPos>& p : area->GetAllCharacterPos(characterKey)) list.push_back(p);
    }
    if (cached == _charactersPosDict.end()) {
      _charactersPosDict.emplace_back(characterKey, std::move(list));
      // emplace_back may move the vector's storage and leave the old iterator invalid, so it is
      // taken again from the end.
      cached = _charactersPosDict.end() - 1;
    } else {
      cached->second = std::move(list);
    }
  }
  return Nearest(cached->second, pos, exceptPos);
}

Ref<MapCharacterPos> MapController::GetNearestMapCharPos(const std::string& areaName, Vector3 pos) const {
  const Ref<MapAreaFacade> area = mapAreaList[areaName];
  return area ? Nearest(area->GetAllCharacterPos(MainCharacter), pos, {}) : nullptr;
}

Ref<MapCharacterPos> MapController::GetMapCharPos(const std::string& area, int index) const {
  const Ref<MapAreaFacade> found = mapAreaList[area];
  return found ? found->GetCharacterPos(index) : nullptr;
}

// Goes from the city to its first quest, from that quest to its area group, and from there to the
// first map row of the group, whose MoveObjIndex is passed on with the quest's area.
void MapController::JumpNeedMap(const std::string& cityName, Action<> callBack) {
  // With no area of the town to move to, the caller goes on from where the map stands.
  const auto goOn = [&callBack] {
    if (callBack) callBack();
  };
  const GameData::QuestData* quest = FirstQuestOfCity(cityName);
  if (!quest) return goOn();
  const std::string group = QuestAreaGroupOf(*quest);
  const GameData::MapData* map = nullptr;
  for (const GameData::MapData& row : GameData::All<GameData::MapData>()) {
    if (row.AreaGroupKey == group) {
      map = &row;
      break;
    }
  }
  if (!map) return goOn();
  if (const Ref<SceneGame> lobby = SceneGame::Instance()) {
    // callBack is copied into this lambda because it may run after JumpNeedMap has returned. goOn
    // can hold it by reference, as it is only called before the return.
    lobby->CheckAndLoadSceneGameWithCallback(QuestAreaOf(*quest), map->MoveObjIndex, 1, Action<>(this, [callBack] {
                                               if (callBack) callBack();
                                             }));
  }
}

// Rechecks the markers whose area is already loaded. Forget() starts each check without waiting
// for it.
void MapController::UpdateMapDownloadObj() {
  for (const Ref<MapDownloadObj>& marker : mapDownloadObjs) {
    if (marker && ContainsArea(marker->MapKey)) marker->CheckObject(false).Forget();
  }
}

void MapController::UpdateMapDownloadObj(const std::string& key) {
  if (!ContainsArea(key)) return;
  for (const Ref<MapDownloadObj>& marker : mapDownloadObjs) {
    if (marker && marker->MapKey == key) marker->CheckObject(false).Forget();
  }
}

Ref<MapDownloadObj> MapController::GetMapDownObj(const std::string& key) const {
  for (const Ref<MapDownloadObj>& marker : mapDownloadObjs) {
    if (marker && marker->MapKey == key) return marker;
  }
  return nullptr;
}

void MapController::RemoveArea(const std::string& areaKey) {
  const Ref<MapAreaFacade> area = mapAreaList[areaKey];
  if (!area) return;
  if (const auto pools = UIPoolsManager::Instance()) pools->Despawn(&area->GetTransform());
  // areaKey was matched against GetName(), while this Remove compares Name(), so the name is read
  // from the area that was found.
  mapAreaList.Remove(area->Name());
}

void MapController::TestSpawn(std::string areaKey) {
  if (Configs::Current().EnableDebugGUI) Init_MapAreaAsync(std::move(areaKey)).Forget();
}

// Changes only what the map shows: unlike StartChangePlaceableAsync, it does not call
// SetMapSaveData or ask for a save.
void MapController::SetAllPlaceables(bool onOff) {
  if (!Configs::Current().EnableDebugGUI) return;
  for (const Ref<MapAreaFacade>& area : mapAreaList) {
    if (!area) continue;
    for (int i = 0; i < area->PlaceableCount(); ++i) area->SetPlaceableItem(onOff, i);
  }
}
