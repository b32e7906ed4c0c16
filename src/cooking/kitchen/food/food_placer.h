#pragma once

#include <string>
#include <vector>

#include "base/enum.h"
#include "engine/render/sprite.h"
#include "engine/scene/event_list.h"

class AudioLink;
class FoodPlace;
class Group_Food_Place;
class Places_Additional_Check_Free;

/// The kitchen's source of one food: a crate, a dispenser, a machine's output. Each call fills its places by its
/// portion rule, once the level has started.
class FoodPlacer final : public Component {
 public:
  NAMED_MEMBER_ENUM(Types, StepByStep, AllByStep, ByCount);

  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;

  bool PlaceFood();
  void TryPlaceFood() { PlaceFood(); }
  /// A tap on it that the machine it feeds refuses, as while it is busy, is answered as a missed one.
  void AnswerRefusedTap();
  /// Adds a food of its type to what its busy places hold.
  void TryCombineFood();
  bool HasAnyFreePlaces() const;
  bool HasAnyBusyPlaces() const;
  bool IsPlaceGroupFree(const Group_Food_Place& group) const;
  std::vector<Ref<FoodPlace>> AllPlaces() const;

  std::string FoodType;
  Types Type = Types::StepByStep;
  bool AutoPlace = false;
  Ref<Places_Additional_Check_Free> AdditionalCheckForAutoPlace;
  int PortionCount = 1;
  bool AllowCountForCombine = false;
  std::vector<Ref<FoodPlace>> Places;
  std::vector<Ref<Group_Food_Place>> PlacesGroups;
  bool PartialGroupPlace = false;
  std::vector<Sprite> LevelSprs;
  std::vector<Ref<SceneObject>> LevelItems;
  Ref<AudioLink> OnPlaceSound;
  /// Heard with that answer.
  Ref<AudioLink> TapSound;
  EventList<> OnStartCooking;
  EventList<> OnEndCooking;

 private:
  void OnWake() override;
  void OnStart() override;
  void OnUpdate() override;

  bool StopsAt(int placed) const;

  float _startScale = 1;
};
