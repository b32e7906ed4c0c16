#pragma once

#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "ids/level_type.h"

class Button;
struct EventLevelInfo;
class CanvasGroup;
class Image;
class Level;
class Preview_Reward_Items;
struct ExtraContent_MapUpgrade;
struct Map_LevelsInitialized;
class Text;
struct Window_Hide;

/// A reward step on an event's road: reached or still to come, with a hint of its prize. Reads the large food truck
/// (or the renovation event) and changes nothing.
class Checkpoint_Extra_Map final : public Component {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;
  /// Authoring: the first prize hint among its children becomes its own.
  void SetupHintFromChildren();
  /// Authoring: where a checkpoint sits on its node.
  void SetupDefaultPosition();

  ::LevelType LevelType = ::LevelType::ExtraContent;
  int RewardIndex = 0;
  Ref<SceneObject> ActiveState, InactiveState;
  bool HideCompleted = false;
  bool SkipAnim = false;
  Ref<Preview_Reward_Items> Preview;

 private:
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnWindowHide(const Window_Hide& e);
  void OnClick();
  void Draw();
  void StopTaps();
  int LastRewardLevel() const;

  Ref<Button> _button;
  Ref<CanvasGroup> _cg;
  Tween _seq;
};

/// The marker of the renovation's extra shift: it moves onto that level's node once the map's levels are set up.
class Mark_Extra_Shift final : public Component {
 private:
  void OnWake() override;
  void OnDestroy() override;
  void OnLevelsInitialized(const Map_LevelsInitialized&);
};

/// Objects of a level node that show whether the node is completed.
class Animation_Level_Dependent final : public Component {
 public:
  void Describe(Fields& f) override;

  std::vector<Ref<SceneObject>> IncompleteObjects, CompleteObjects;

 private:
  void OnStart() override;

  Ref<Level> _level;
};

/// The prize at an event road's end: a tap shows what the event's last step gives.
class Show_Event_End_Window final : public Component {
 public:
  void Describe(Fields& f) override;
  void OnClick();

  ::LevelType LevelType = ::LevelType::ExtraMap;

 private:
  void OnStart() override;
};

/// The pieces of a food court region that come with its progress.
class Progress_Event_Region final : public Component {
 public:
  void Describe(Fields& f) override;

  int RegionIndex = 0;
  std::vector<Ref<SceneObject>> ProgressItems;
  std::vector<int> LvlIndexes;
  std::vector<Ref<SceneObject>> Animations;

 private:
  void OnStart() override;
};

/// A food court stall's picture: the one its region has on the content server, once downloaded.
class Content_Food_Court final : public Component {
 public:
  void Describe(Fields& f) override;

  int RegionIndex = 0;

 private:
  void OnStart() override;
};

/// The diner's one play target: it offers the next level by itself when the map opens and after each reward
/// collected, and asks for lives only when tapped.
class DinerLevel final : public Component {
 public:
  void Describe(Fields& f) override;
  void TryOpenForPlay(bool force = false);
  void TryOpenForPlayForce() { TryOpenForPlay(true); }

  Ref<class Autopark_Diner> Autopark;
  float AutoPlayDelay = 2.3f;

 private:
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnWindowHide(const Window_Hide& e);

  Tween _sequence;
};

/// The renovation's single play button, for the event's current level, beside the scenery it rebuilds.
class Button_Play_Level final : public Component {
 public:
  void Describe(Fields& f) override;
  void TryOpenForPlay(bool force);
  void TryOpenForPlayForce() { TryOpenForPlay(true); }
  bool LevelAvailiable() const { return _level != nullptr; }
  /// Read by the build window, which warns before a hard level.
  bool IsDifficultLevel() const;

  Ref<Button> PlayButton;
  Ref<Text> LevelText;
  Ref<Image> HardPlay;

 private:
  void OnWake() override;
  void OnStart() override;

  const EventLevelInfo* _level = nullptr;
};

/// The scenery of one upgrade category: the object named after the bought upgrade shows.
class Visualizer_Map_Upgrade final : public Component {
 public:
  void Describe(Fields& f) override;

  std::string Category;
  std::vector<Ref<SceneObject>> Upgrades;
  Ref<Button> UpgradeButton;

 private:
  void OnStart() override;
  void OnDestroy() override;
  void OnMapUpgrade(const ExtraContent_MapUpgrade& e);
  void ShowCurrent();
};

/// The gift box that a reward level's hint wears.
struct LvlBox {
  void Describe(Fields& f);

  int level = 0;
  Sprite BoxSprite;
};

/// The hint of a step's prize, carried by the car of that level.
class Hint_Diner_Reward final : public Component {
 public:
  void Describe(Fields& f) override;
  bool IsRewardLevel(int level) const;
  /// The diner step paid at that level, or -1.
  int GetRewardStepIndex(int level) const;
  void Setup(int level);

  /// Its own place on a car, taken as it wakes.
  Vector3 Offset;
  std::vector<LvlBox> LevelBoxes;

 private:
  void OnWake() override;

  Ref<Preview_Reward_Items> _rewardItemsPreview;
};

/// One car of the diner's queue: as it drives, and as it stands parked.
struct Automobile {
  void Describe(Fields& f);

  Sprite MovingSprite, ParkedSprite;
};

/// The cars queueing for the diner, one more parked for each level won.
class Autopark_Diner final : public Component {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;
  void Setup(int currAuto);
  /// The move for the current level was shown already, so the cars stand where it left them.
  bool Instant() const;
  void HideAll();
  void SetupParkedCars(int currAuto);
  void SetupMovingCars(int currAuto);
  void StartMoving();
  void DoMove(int index, bool instant);
  /// A setup tool: the cars in a new random order, each slot and place showing one.
  void RandomSort();

  /// The car of level L is model L modulo their count.
  std::vector<Automobile> Automobiles;
  /// In driving order; the last is the car park's entrance.
  std::vector<Ref<Image>> MovePoints;
  std::vector<Ref<Image>> ParkedCars;
  Ref<Hint_Diner_Reward> RewardHint;

 private:
  void OnDestroy() override { _sequence.Kill(); }
  int Models() const { return static_cast<int>(Automobiles.size()); }

  std::vector<Vector3> _moveDestinations;
  TweenSequence _sequence;
};

/// A small number drawn as one of its digit pictures.
class Counter_Image final : public Component {
 public:
  void Describe(Fields& f) override;
  void Setup(int number);
  const Ref<Image>& Counter();

  std::vector<Sprite> NumberSprites;

 private:
  Ref<Image> _counter;
};

/// The diner's count of levels won.
class Counter_Diner_Image final : public Component {
 private:
  void OnStart() override;
};

/// A light of the diner that fades on and off.
class Animation_Light final : public Component {
 public:
  void Describe(Fields& f) override;
  void ChangeCondition(bool changeTo, bool force);
  void SwapCondition() { ChangeCondition(!TurnOn, false); }

  bool TurnOn = true;
  float Duration = 1;
  bool Loop = false;
  float OnDelay = 0, OffDelay = 0;

 private:
  void OnWake() override;
  void OnEnable() override { ChangeCondition(TurnOn, true); }
  void OnDisable() override { _seq.Kill(); }

  Ref<Image> _lightImage;
  Tween _seq;
};

/// Brings the map's camera to the diner.
class Control_Diner_Camera final : public Component {
 public:
  float PositionX() const;
  void CenterMapOnDiner();

 private:
  void OnWake() override;
  void OnStart() override;
};
