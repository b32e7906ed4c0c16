#include "lobby/map/lobby_object_controller.h"

#include "base/message_broker.h"
#include "base/singleton.h"
#include "base/unbuilt.h"
#include "boot/composition/lobby_bindings.h"
#include "boot/profile/user_data.h"
#include "engine/injection/container.h"
#include "lobby/data/rows/decoration_rows.h"
#include "lobby/features/quests/quest_local.h"
#include "lobby/map/changeable_press_interaction_obj.h"
#include "lobby/map/lobby_object_data_local.h"
#include "lobby/map/map_controller.h"
#include "lobby/map/map_data_local.h"
#include "lobby/scene/camera_controller.h"
#include "utils/lobby/app_utils.h"

namespace {

const LobbyController<LobbyObjectController> Bound{LobbySlot::LobbyObjectController};

// The winery's front gate stands on a base of its own, at the spot before it.
constexpr const char* Winery = "MapWinery";
constexpr int FrontGateSpot = 4;
constexpr const char* FrontGateBase = "Default_FrontGate_CustomBase";

/// Decorations that were once granted without the base they stand on.
constexpr std::pair<const char*, const char*> RepairedPairs[] = {
    {"Christmas_0_Mansion_PoolDeco", "Christmas_0_Mansion_PoolBase"},
    {"Christmas_0_Mansion_TotalFlowersDeco", "Christmas_0_Mansion_TotalFlowers"}};

}  // namespace

LobbyObjectController::LobbyObjectController(Container& container) {
  Global<Ref<LobbyObjectController>>() = this;
  std::shared_ptr<UserData> user;
  container.Fill(user);
  _lobbyObjectData = user->LobbyObjectData;
  _mapData = user->MapData;
  _questLocal = user->Quest;
  UNBUILT("lobby decorations: owned decorations wait for their spot's NeedCompleteQuest, then TrySetLobbyObject");
  for (const auto& [owned, base] : RepairedPairs) {
    if (_lobbyObjectData->HaveObject(owned)) AddLobbyObject(base);
  }
}

Ref<LobbyObjectController> LobbyObjectController::Instance() { return Global<Ref<LobbyObjectController>>(); }

const GameData::LobbyObjectData* LobbyObjectController::IsLobbyObject(const std::string& key) {
  return GameData::Find<GameData::LobbyObjectData>(key);
}

void LobbyObjectController::AddLobbyObject(std::string_view key) {
  const std::string name(key);
  const GameData::LobbyObjectData* record = IsLobbyObject(name);
  if (!record) return AppUtils::Error("Lobby object " + name + " key value error");
  if (record->MapArea == Winery && record->ChangeableIndex == FrontGateSpot) {
    _lobbyObjectData->AddObject(FrontGateBase);
    _mapData->SetChangeable(Winery, FrontGateSpot - 1, FrontGateBase, 0);
    if (MapController* map = MapController::Instance(); map && map->GetChangeable(Winery, FrontGateSpot - 1)) {
      if (const ChangeableObjData* saved = _mapData->GetChangeable(Winery, FrontGateSpot - 1)) {
        map->GetChangeable(Winery, FrontGateSpot - 1)->TryChange(*saved, false);
      }
    }
    if (!record->AdditionalLobbyObject.empty()) _lobbyObjectData->AddObject(record->AdditionalLobbyObject);
  }
  _lobbyObjectData->AddObject(name);
  MessageBroker::Publish(::AddLobbyObject{name});
}

bool LobbyObjectController::StartChange(const std::string& key) {
  if (!IsLobbyObject(key)) {
    AppUtils::Error("Lobby object " + key + " conversion failed");
    return false;
  }
  UNBUILT("lobby decorations: the spot's image of the decoration, its NeedCompleteQuest, SetChangeable and TryChange");
  return false;
}

Task<> LobbyObjectController::TrySetLobbyObject(const GameData::LobbyObjectData* record, Action<> /*afterFinished*/,
                                                Action<> afterFailed) {
  if (!record) co_return;
  UNBUILT("lobby decorations: the placement on an open spot, or the wait for its quests and dialogue 9999010");
  if (afterFailed) afterFailed();
}

bool LobbyObjectController::IsCurrentSelected(const std::string& key) const {
  const GameData::LobbyObjectData* record = IsLobbyObject(key);
  if (!record) return false;
  const ChangeableObjData* saved = _mapData->GetChangeable(record->MapArea, record->ChangeableIndex);
  return saved && saved->DataKey == key;
}

void LobbyObjectController::ShowChangeEffect(const std::string& key) {
  const GameData::LobbyObjectData* record = IsLobbyObject(key);
  if (!record || !_lobbyObjectData->HaveObject(key)) return;
  _mapData->SetChangeable(record->MapArea, record->ChangeableIndex, key, 0);
  MapController* map = MapController::Instance();
  const Ref<Transform> spot = map ? map->GetChangeableTransform(record->MapArea, record->ChangeableIndex) : nullptr;
  if (!spot) return;
  if (CameraController* camera = CameraController::Main()) camera->MoveTo(spot);
  if (const ChangeableObjData* saved = _mapData->GetChangeable(record->MapArea, record->ChangeableIndex)) {
    map->GetChangeable(record->MapArea, record->ChangeableIndex)->TryChange(*saved, true);
  }
}
