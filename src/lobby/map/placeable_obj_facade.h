#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"

class MapAreaFacade;
class PlaceableChildFacade;
class PlaceableObjFacade;

struct PlaceableObjContent {
  void Describe(Fields& f);

  /// Its place in the area, for reports.
  int index = 0;
  bool IsOverwrite = false;
  Ref<PlaceableObjFacade> OverwriteTarget;
};

/// One renovation of an area: parts that a quest switches on or off together, one after another.
class PlaceableObjFacade final : public Component {
 public:
  void Describe(Fields& f) override;

  /// All parts at once.
  void SetPlaceable(const MapAreaFacade& area, bool onOff);
  /// Part after part; ends after the last wait, while the last parts may still be moving.
  Task<> StartPlaceableAsync(bool onOff, bool isMin);
  /// The wait between two parts.
  static float GetDelay(bool isMin, int count);
  /// "3_Tree_Big_After" becomes "Tree_Big".
  static std::string RemoveNameAdditional(std::string_view name, bool isChild);

  const std::vector<Ref<PlaceableChildFacade>>& GetChildList() const { return placeableChildList; }
  bool CheckOnOff() const { return currentOnOff; }
  bool InitOnOff() const { return initOnOff; }
  const PlaceableObjContent& GetData() const { return _placeableObjContainer; }

  /// In switching order. Empty: the parts below it, found when it wakes.
  std::vector<Ref<PlaceableChildFacade>> placeableChildList;
  /// What the template shows, until the map is restored.
  bool currentOnOff = false;
  /// How it stands before any quest.
  bool initOnOff = false;
  bool forceOnOff = false;

 private:
  void OnWake() override;

  PlaceableObjContent _placeableObjContainer;
};
