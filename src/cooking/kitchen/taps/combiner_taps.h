#pragma once

#include <string>
#include <vector>

#include "base/enum.h"
#include "engine/input/pointer.h"
#include "engine/scene/component.h"
#include "engine/scene/event_list.h"
#include "engine/tween/tween.h"

class Button;
class Combine_Place;
class FoodPlace;
class FoodPlacer;
class Group_Food_Place;

/// Hears a swipe of the control it lies under.
class ISwipeHandler {
 public:
  virtual ~ISwipeHandler() = default;
  virtual void OnSwipeStart() {}
  virtual void OnSwipeComplete(bool success) = 0;
};

NAMED_ENUM(SwipeDirection, None, Up, Down, Right, Left);

/// A drag that counts as a swipe when it is long enough and goes the right way. Its handlers hear it in their order.
class Control_Swipe final : public Component, public IDragHandler {
 public:
  void Describe(Fields& f) override;
  void OnBeginDrag(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnEndDrag(const PointerEvent& e) override;
  /// No press is held, or the finger has hardly moved from it.
  bool NotSwipe() const;

  std::vector<Ref<Component>> SwipeHandler;
  /// In world units.
  float MinSwipeLength = 100;
  float IgnoreLength = 10;
  SwipeDirection Direction = SwipeDirection::Right;
  /// Follows the finger while it is down.
  Ref<SceneObject> CursorObject;

 private:
  void OnWake() override;
  Vector3 WorldPoint(const PointerEvent& e);

  std::vector<ISwipeHandler*> _handler;
  Vector3 _beginPos;
  Vector3 _currentPos;
};

/// Moves the food of one place straight into a combine place, or burnt food into the trash.
class Combiner_Tap final : public Component, public ISwipeHandler {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;
  void OnSwipeComplete(bool success) override {
    if (success) TryCombine();
  }
  void TryCombine();
  const Ref<FoodPlace>& Place() const { return _place; }

  Ref<Combine_Place> SpecificPlace;
  std::vector<Ref<Combine_Place>> SpecificPlaces;
  bool Animation_ScaleEnabled = true;
  Ref<FoodPlace> FoodSrcPlace;
  bool isAllowTrashFood = true;
  bool useCurrentPlace = false;

 private:
  void OnStart() override;

  Ref<FoodPlace> _place;
};

/// Lets the combiners of listed foods act.
class Combiner_TapGroup final : public Component {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;
  void TryCombine();

  bool CheckFood = false;
  std::vector<std::string> FoodTypes;
  std::vector<Ref<Combiner_Tap>> Combiner_Taps;
};

/// Lets as many combiners act as there are open places, and empties the rest.
class TapConditionalCombinerGroup final : public Component {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;
  int FreePlacesCount() const;
  void TryCombine();

  Ref<Group_Food_Place> PlaceGroup;
  std::vector<std::string> IgnoreFilters;
  std::vector<Ref<Combiner_Tap>> Combiner_Taps;
};

/// The press animation of one stage of a tap sequence, and how long it keeps the buttons off.
struct Anim_Tap_Sequence {
  Ref<SceneObject> Anim;
  float LockTime = 0;
  void Describe(Fields& f);
};

/// A row of buttons to press in order; a wrong press makes a wrong result that must be taken away.
class Sequence_Tap final : public Component {
 public:
  void Describe(Fields& f) override;
  void OnTap(int index);
  void ResetState();
  /// The wiring that the content check asks for.
  bool CheckDescription() const;
  int TapCount() const { return _tapCount; }
  bool IsLocked() const { return _locked; }
  bool IsReady() const { return _ready; }

  std::vector<Ref<Button>> StageButtons;
  std::vector<Ref<SceneObject>> StageObjs;
  std::vector<Ref<SceneObject>> StageEndObjs;
  std::vector<Anim_Tap_Sequence> StageAnims;
  Ref<Group_Food_Place> CheckGroup;
  EventList<> CorrectSeqAction;
  EventList<> WrongSeqAction;
  Ref<FoodPlace> WrongPlace;
  Ref<FoodPlacer> WrongPlacer;
  bool IsTapWrongPlace = false;

 private:
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override {
    _seq.Complete(false);
    _seq.Kill();
  }
  /// True when the press did something.
  bool ApplyTap(int index);
  bool TryStartAnim(int index);
  void Refuse(int index);
  void SetButtonsEnabled(bool enabled);
  bool AllEmpty() const;

  TweenSequence _seq;
  int _tapCount = 0;
  bool _locked = false;
  bool _ready = false;
  bool _lostOne = false;
};
