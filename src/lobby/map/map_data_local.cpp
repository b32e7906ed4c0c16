/*
 * Keeps what the player changed on the lobby's map: per area key, the on/off state of placeable
 * objects and the look of decoration spots, beside a set of named counters. Area access goes
 * through GetMapSaveData, which creates a missing record, so even a read can add an entry. Writers
 * change the shared record and then set it under its key again.
 */
#include "lobby/map/map_data_local.h"

#include "lobby/map/map_controller.h"
#include "lobby/scene/scene_game.h"
#include "utils/lobby/game_time.h"

ChangeableObjData::ChangeableObjData(std::string dataKey, int imageIndex)
    : DataKey(std::move(dataKey)), ImageIndex(imageIndex), SaveTime(AppUtils::GetGameTime()) {}

void ChangeableObjData::Describe(Fields& f) {
  f("DataKey", DataKey);
  f("ImageIndex", ImageIndex);
  f("SaveTime", SaveTime);
}

void MapSaveData::Describe(Fields& f) {
  f("key", key);
  f("Get", Get);
  f("ChangeableObjDatas", ChangeableObjDatas);
}

void MapSaveData::SetChangeable(int index, std::string dataKey, int imageIndex) {
  ChangeableObjDatas.Set(index, ChangeableObjData(std::move(dataKey), imageIndex));
}

bool MapAdditionalDataLocal::CheckValue(const std::string& key, int value) {
  // For an unknown name, a check against 0 gives true and one against 1 gives false; both leave an
  // entry behind.
  if (!ETCDatas.Contains(key)) ETCDatas.Add(key, 0);
  return ETCDatas.At(key) == value;
}

void MapAdditionalDataLocal::SetValue(const std::string& key, int value) {
  if (!ETCDatas.Contains(key)) ETCDatas.Add(key, 0);
  ETCDatas.Set(key, value);
}

MapDataLocal::MapDataLocal() : MapAdditionalData(std::make_shared<MapAdditionalDataLocal>()) {}

void MapDataLocal::Describe(Fields& f) {
  f("MapSaveDatas", MapSaveDatas);
  f("MapAdditionalData", MapAdditionalData);
}

std::shared_ptr<MapSaveData> MapDataLocal::GetMapSaveData(const std::string& key) {
  // A stored null pointer counts as missing and is replaced, so callers can use the result
  // unchecked.
  if (const auto* found = MapSaveDatas.Find(key); found && *found) return *found;
  auto created = std::make_shared<MapSaveData>(key);
  MapSaveDatas.Set(key, created);
  return created;
}

void MapDataLocal::SetMapSaveData(const std::string& key, int index, bool onOff) {
  const auto area = GetMapSaveData(key);
  area->AddData(index, onOff);
  // AddData has already changed the shared record; this puts the same pointer back, so the write
  // also passes through the dictionary.
  MapSaveDatas.Set(key, area);
}

bool MapDataLocal::CheckMapChanged(const std::string& key, int index, bool onOff) {
  const auto area = GetMapSaveData(key);
  // Find tells an object saved as off from one never saved, which GetData would merge into false.
  if (const bool* saved = area->Get.Find(index)) return *saved != onOff;
  const Ref<SceneGame> lobby = SceneGame::Instance();
  // With no map to ask, only index -1 counts as shown: asking for on gives false for -1 and true
  // for 3.
  const bool shown = lobby && lobby->mapManager ? lobby->mapManager->GetPlaceableOnOff(key, index) : index == -1;
  return shown != onOff;
}

void MapDataLocal::SetChangeable(const std::string& key, int index, std::string dataKey, int imageIndex) {
  const auto area = GetMapSaveData(key);
  area->SetChangeable(index, std::move(dataKey), imageIndex);
  MapSaveDatas.Set(key, area);
}

void MapDataLocal::RemoveChangeable(const std::string& key, int index) {
  const auto area = GetMapSaveData(key);
  area->RemoveChangeable(index);
  MapSaveDatas.Set(key, area);
}

const ChangeableObjData* MapDataLocal::GetChangeable(const std::string& key, int index) {
  // Points into the area's record, so don't hold it across a RemoveChangeable of the same spot.
  return GetMapSaveData(key)->GetChangeable(index);
}
