#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/geometry.h"
#include "base/reactive_property.h"
#include "base/task.h"
#include "engine/scene/component.h"
#include "lobby/map/appear_timings.h"
#include "lobby/map/map_area_facade.h"

class ChangeablePressInteractionObj;
class ChangeableShowAppearEffect;
class MapCharacterPos;
class MapDownloadObj;
class PlaceableObjFacade;
struct UserData;
namespace GameData {
struct QuestData;
}

/// The lobby's map: its areas, what the player has renovated in them, and the timing of renovations.
class MapController final : public Component {
 public:
  using Progress = Action<float>;

  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;

  /// None outside the lobby.
  static MapController* Instance();
  /// True once the saved map has been restored; it stays true for the rest of the run.
  static ReactiveProperty<bool>& IsInitialized();

  /// Restores the saved map once the profile is there; ends before that.
  Task<> Init();
  /// Loads the area's template by key and registers it.
  void Init_MapArea(const std::string& areaKey, bool fromObj);
  Task<bool> Init_MapAreaAsync(std::string areaKey, Progress onDownloadProgress = {});

  bool ContainsArea(const std::string& areaKey) const { return mapAreaList.Contains(areaKey); }
  /// Loads the area if its content is at hand; false only while it must still be downloaded.
  bool ContainsArea_Download(const std::string& areaKey);
  Ref<MapAreaFacade> GetMapAreaFacade(const std::string& areaKey) const { return mapAreaList[areaKey]; }
  Ref<Transform> GetArea(const std::string& areaKey) const;
  const MapAreaList& GetAllAreaDataList() const { return mapAreaList; }
  const std::vector<std::string>& GetAllAreaList() const;
  void AddAreaKey(const std::string& key);

  /// Index -1 is the area's opening object; an index past the end gives the last.
  Ref<Transform> GetPlaceable(const std::string& areaKey, int index) const;
  bool GetPlaceableOnOff(const std::string& areaKey, int index) const;
  /// Saves the switch first, then plays it.
  Task<> StartChangePlaceableAsync(std::string areaKey, int index, bool onOff, int placeableObjCount);

  Ref<ChangeablePressInteractionObj> GetChangeable(const std::string& areaKey, int index) const;
  Ref<Transform> GetChangeableTransform(const std::string& areaKey, int index) const;
  void SetChangeableOff(const std::string& areaKey, int index);
  Ref<ChangeableShowAppearEffect> GetChangeableShowAppearEffect(const std::string& areaKey, int index) const;

  /// The nearest place open to the main character, over the areas it may enter.
  Ref<MapCharacterPos> GetNearestMapCharPos(Vector3 pos, const std::vector<Ref<MapCharacterPos>>& exceptPos = {}) const;
  Ref<MapCharacterPos> GetNearestMapCharPos_Character(const std::string& characterKey, Vector3 pos,
                                                      const std::vector<Ref<MapCharacterPos>>& exceptPos = {}) const;
  Ref<MapCharacterPos> GetNearestMapCharPos(const std::string& areaName, Vector3 pos) const;
  Ref<MapCharacterPos> GetMapCharPos(const std::string& area, int index) const;

  /// The camera goes to the quest that opens the city.
  void JumpNeedMap(const std::string& cityName, Action<> callBack);

  void UpdateMapDownloadObj();
  void UpdateMapDownloadObj(const std::string& key);
  Ref<MapDownloadObj> GetMapDownObj(const std::string& key) const;
  void RemoveArea(const std::string& areaKey);
  /// For testers, behind the debug gate: loads an area by key, downloading it first.
  void TestSpawn(std::string areaKey);
  /// For testers, behind the debug gate: every placeable at once, without its animation.
  void SetAllPlaceables(bool onOff);

  MapAreaList mapAreaList;
  Ref<Transform> mapParent;
  std::vector<Ref<MapDownloadObj>> mapDownloadObjs;
  AppearTimings timings;
  float childPlaceableWaitTimeMinForce = 0.01f;
  float childPlaceableWaitTimeMin = 0.02f;
  float childPlaceableWaitTimeMax = 0.25f;

 private:
  void Initialized();
  /// Settles the paid passes of two past events that were left with rewards to take.
  void Init_After220510();
  void Initialize_ToMap(MapAreaFacade& area);
  /// Every registered area when `only` is none.
  void Initialize_ToQuest(const MapAreaFacade* only);
  void Initialize_Changeable(MapAreaFacade& area);
  void SpawnQuestArrow(const GameData::QuestData& row);
  bool IsMovableArea(const std::string& characterKey, const std::string& areaKey) const;
  static Ref<MapCharacterPos> Nearest(std::vector<Ref<MapCharacterPos>> candidates, Vector3 pos,
                                      const std::vector<Ref<MapCharacterPos>>& exceptPos);

  std::vector<Ref<MapAreaFacade>> _sceneAreas;
  mutable std::vector<Ref<MapCharacterPos>> _allCharacterPosList;
  mutable std::vector<std::pair<std::string, std::vector<Ref<MapCharacterPos>>>> _charactersPosDict;
  mutable std::optional<std::vector<std::string>> _allAreaList;
  std::string _areaKey;
  bool _initializedOnce = false;
};
