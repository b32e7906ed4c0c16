#pragma once

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "base/geometry.h"
#include "engine/scene/component.h"

class ChangeablePressInteractionObj;
class ChangeableShowAppearEffect;
class QuestDialogueOnObjVisible;
class MapCameraPos;
class MapCharacterPos;
class PlaceableObjFacade;
class RewardAdsInteractionObj;
class SceneObject;
class Sprite;
class SpriteRenderer;

/// An area's key, and where it lies under the map.
struct MapAreaContent {
  void Describe(Fields& f);

  std::string name;
  Vector3 localPos;
};

/// The root of one area of the lobby's map: its renovations, spots and positions, by index.
class MapAreaFacade final : public Component {
 public:
  void Describe(Fields& f) override;

  const std::string& GetName() const { return mapAreaContainer.name; }
  void SetName(std::string name) { mapAreaContainer.name = std::move(name); }
  Vector3 GetPos() const { return mapAreaContainer.localPos; }
  void SetLocalPos();

  const std::vector<Ref<MapCharacterPos>>& GetAllCharacterPos() const { return mapCharacterPosList; }
  std::vector<Ref<MapCharacterPos>> GetAllCharacterPos(const std::string& characterKey) const;
  /// None when the area has no standing positions; past the end, the last.
  Ref<MapCharacterPos> GetCharacterPos(int index) const;

  /// Past the end: the last. None when the area has no placeables.
  Ref<PlaceableObjFacade> GetPlaceableItem(int index) const;
  void SetPlaceableItem(bool onOff, int index);
  /// Not clamped: none outside the list.
  const struct PlaceableObjContent* GetPlaceableItemData(int index) const;
  Task<> StartPlaceableItemAsync(bool onOff, int index, int placeableObjCount);
  int PlaceableCount() const { return static_cast<int>(placeableObjList.size()); }

  /// Puts one of the area's advert gifts on offer, never the same twice running.
  void StartShowAdsObj(std::mt19937& random);

  Ref<ChangeablePressInteractionObj> GetChangeableItem(int index) const;
  void SetChangeableItemOff(int index);
  Ref<ChangeableShowAppearEffect> GetChangeableShowAppearEffect(int index) const;
  int ChangeableCount() const { return static_cast<int>(changeableObjList.size()); }

  MapAreaContent mapAreaContainer;
  std::vector<Ref<PlaceableObjFacade>> placeableObjList;
  std::vector<Ref<ChangeablePressInteractionObj>> changeableObjList;
  /// Where its advert gifts pop up.
  std::vector<Ref<RewardAdsInteractionObj>> adsInteractionObjList;
  Ref<Transform> areaOpenObj;
  std::vector<Ref<MapCameraPos>> mapCameraPosList;
  std::vector<Ref<MapCharacterPos>> mapCharacterPosList;
  std::vector<Ref<SceneObject>> objAlwaysEnable;
  std::vector<Ref<ChangeableShowAppearEffect>> changeableShowAppearEffects;
  /// Tells the area's opening dialogue once the area is seen, when it was put off.
  Ref<QuestDialogueOnObjVisible> questDialogueOnObjVisible;
  /// The area's picture in quest and map views.
  Ref<SpriteRenderer> MainSprite;
  int randomAdsObj = -1;

 private:
  void OnWake() override;
};

/// The areas of the map in the order they were registered. Look-ups by key take the first.
class MapAreaList {
 public:
  const std::vector<Ref<MapAreaFacade>>& Get() const { return _data; }
  Ref<MapAreaFacade> operator[](const std::string& name) const;
  Ref<MapAreaFacade> Find(const std::function<bool(const MapAreaFacade&)>& predicate) const;
  bool Contains(const std::string& name) const { return static_cast<bool>((*this)[name]); }
  bool TryGetValue(const std::string& name, Ref<MapAreaFacade>& mapArea) const;
  void Add(const Ref<MapAreaFacade>& area) { _data.push_back(area); }
  std::vector<std::string> GetNames() const;
  void Clear() { _data.clear(); }
  bool Remove(const Ref<MapAreaFacade>& area);
  /// Every area whose object bears that name.
  bool Remove(const std::string& areaKey);
  int Count() const { return static_cast<int>(_data.size()); }
  auto begin() const { return _data.begin(); }
  auto end() const { return _data.end(); }

  std::vector<Ref<MapAreaFacade>> _data;
};
