#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "base/date_time.h"
#include "base/fields.h"
#include "base/ordered_map.h"
#include "base/reactive_dictionary.h"

/// The look chosen for one decoration spot, and when it was chosen: planted flowers grow from that moment.
struct ChangeableObjData {
  ChangeableObjData() = default;
  /// Stamped with the game time.
  ChangeableObjData(std::string dataKey, int imageIndex);

  void Describe(Fields& f);
  bool IsDefault() const { return ImageIndex == -1; }

  std::string DataKey;
  int ImageIndex = 0;
  DateTime SaveTime;
};

/// What the player has changed in one area of the map.
struct MapSaveData {
  MapSaveData() = default;
  explicit MapSaveData(std::string areaKey) : key(std::move(areaKey)) {}

  void Describe(Fields& f);

  void AddData(int index, bool onOff) { Get.Set(index, onOff); }
  /// False for an object never saved.
  bool GetData(int index) const { return Get.GetOr(index, false); }
  void RemoveData(int index) { Get.Remove(index); }
  void SetChangeable(int index, std::string dataKey, int imageIndex);
  void RemoveChangeable(int index) { ChangeableObjDatas.Remove(index); }
  /// None when the spot shows its default look.
  const ChangeableObjData* GetChangeable(int index) const { return ChangeableObjDatas.Find(index); }

  std::string key;
  /// Placeable objects by index.
  OrderedMap<int, bool> Get;
  OrderedMap<int, ChangeableObjData> ChangeableObjDatas;
};

/// Named counters of one-off map sequences; a missing name reads as 0.
struct MapAdditionalDataLocal {
  void Describe(Fields& f) { f("ETCDatas", ETCDatas); }

  /// A missing key is first stored as 0.
  bool CheckValue(const std::string& key, int value);
  void SetValue(const std::string& key, int value);

  ReactiveDictionary<std::string, int> ETCDatas;
};

/// The saved state of the lobby's map, by area key.
struct MapDataLocal {
  MapDataLocal();
  void Describe(Fields& f);

  /// Never none: an area without a record gets an empty one.
  std::shared_ptr<MapSaveData> GetMapSaveData(const std::string& key);
  void SetMapSaveData(const std::string& key, int index, bool onOff);
  /// Whether `onOff` differs from the saved state, or else from what the map shows now.
  bool CheckMapChanged(const std::string& key, int index, bool onOff);
  void SetChangeable(const std::string& key, int index, std::string dataKey, int imageIndex);
  void RemoveChangeable(const std::string& key, int index);
  const ChangeableObjData* GetChangeable(const std::string& key, int index);

  ReactiveDictionary<std::string, std::shared_ptr<MapSaveData>> MapSaveDatas;
  std::shared_ptr<MapAdditionalDataLocal> MapAdditionalData;
};
