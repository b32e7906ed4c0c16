/*
 * Turns presses and drags in the kitchen into moves of food. Control_Swipe measures a drag and
 * tells its handlers, which can include a Combiner_Tap, whether it was a good swipe; Combiner_Tap
 * then offers the food of a place to combine places until one takes it. The two groups call
 * TryCombine on a list of combiners, one with an optional filter by food type and the other
 * limited by the number of open places. Sequence_Tap stands apart: it counts button presses in
 * order, and OnUpdate resets it once the finished or wrong result has been taken away.
 */
#include "cooking/kitchen/taps/combiner_taps.h"

#include <algorithm>
#include <cmath>

#include "cooking/kitchen/food/combine_place.h"
#include "cooking/kitchen/food/food.h"
#include "cooking/kitchen/food/food_place.h"
#include "cooking/kitchen/food/food_placer.h"
#include "cooking/kitchen/food/place_trash.h"
#include "cooking/kitchen/taps/mover_state_path.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "engine/render/canvas.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "framework/log/log.h"

REGISTER_COMPONENT(Control_Swipe);
REGISTER_COMPONENT(Combiner_Tap);
REGISTER_COMPONENT(Combiner_TapGroup);
REGISTER_COMPONENT(TapConditionalCombinerGroup);
REGISTER_COMPONENT(Sequence_Tap);

namespace {

void ShowLast(const Ref<SceneObject>& object, bool show) {
  if (!object) return;
  object->SetActive(show);
  object->GetTransform().SetAsLastSibling();
}

}  // namespace

void Control_Swipe::Describe(Fields& f) {
  f("SwipeHandler", SwipeHandler);
  f("MinSwipeLength", MinSwipeLength);
  f("IgnoreLength", IgnoreLength);
  f("Direction", Direction);
  f("CursorObject", CursorObject);
}

void Control_Swipe::OnWake() {
  _handler.clear();
  // Entries that are not swipe handlers are dropped without a log. The list is built only here, so
  // later changes to SwipeHandler do not reach it.
  for (const Ref<Component>& component : SwipeHandler) {
    if (auto* handler = dynamic_cast<ISwipeHandler*>(component.Get())) _handler.push_back(handler);
  }
}

Vector3 Control_Swipe::WorldPoint(const PointerEvent& e) { return Canvas::ScreenToWorld(GetTransform(), e.Position); }

bool Control_Swipe::NotSwipe() const {
  // A zero start stands for no drag in progress; OnEndDrag puts it back.
  if (_beginPos == Vector3()) return true;
  return std::hypot(_currentPos.x - _beginPos.x, _currentPos.y - _beginPos.y) < IgnoreLength;
}

void Control_Swipe::OnBeginDrag(const PointerEvent& e) {
  _beginPos = WorldPoint(e);
  _currentPos = _beginPos;
  for (ISwipeHandler* handler : std::vector(_handler)) handler->OnSwipeStart();
}

void Control_Swipe::OnDrag(const PointerEvent& e) {
  _currentPos = WorldPoint(e);
  if (!CursorObject) return;
  CursorObject->SetActive(true);
  CursorObject->GetTransform().SetPosition(_currentPos);
}

void Control_Swipe::OnEndDrag(const PointerEvent& e) {
  _currentPos = WorldPoint(e);
  bool success = false;
  if (_beginPos != Vector3()) {
    const Vector3 d = _currentPos - _beginPos;
    if (d.Length() >= MinSwipeLength) {
      // An overlay canvas's world runs down the screen, a camera's up it.
      const float up = Canvas::ScreenToWorld(GetTransform(), e.Position - Vector2(0, 1)).y - _currentPos.y;
      // The longer axis decides, and a tie counts as vertical. Multiplying by up makes a positive
      // sign mean up the screen on both kinds of canvas: d = (30, -120) with up = -1 gives 120, so
      // Up, while up = 1 gives -120, so Down.
      const SwipeDirection way = std::abs(d.x) > std::abs(d.y)
                                     ? (d.x > 0 ? SwipeDirection::Right : SwipeDirection::Left)
                                     : (d.y * up > 0 ? SwipeDirection::Up : SwipeDirection::Down);
      success = way == Direction && !NotSwipe();
    }
  }
  for (ISwipeHandler* handler : std::vector(_handler)) handler->OnSwipeComplete(success);
  // Cleared only after the handlers ran, so they can still ask NotSwipe about this drag.
  _beginPos = {};
  _currentPos = {};
  if (CursorObject) CursorObject->SetActive(false);
}

void Combiner_Tap::Describe(Fields& f) {
  f("SpecificPlace", SpecificPlace);
  f("SpecificPlaces", SpecificPlaces);
  f("Animation_ScaleEnabled", Animation_ScaleEnabled);
  f("FoodSrcPlace", FoodSrcPlace);
  f("isAllowTrashFood", isAllowTrashFood);
  f("useCurrentPlace", useCurrentPlace);
}

void Combiner_Tap::DescribeOperations(Operations& op) { op("TryCombine", &Combiner_Tap::TryCombine); }

void Combiner_Tap::OnStart() {
  _place = GetComponent<FoodPlace>();
  if (!_place) Log::TraceError(Tag_Cooking_Log::Kitchen, this, "TapCombined. Wrong description!");
}

void Combiner_Tap::TryCombine() {
  const Ref<FoodPlace>& source = FoodSrcPlace ? FoodSrcPlace : _place;
  const Ref<Food> food = source ? source->Food() : nullptr;
  if (!food) return;
  // Burnt food stops here even when no can takes it; with isAllowTrashFood off it is offered to
  // combine places like other food.
  if (food->Status == Food::Statuses::Overcook && isAllowTrashFood) {
    for (const Ref<PlaceTrash>& can : std::vector(PlaceTrash::Instances())) {
      if (can && can->TryTrashFood(food, false)) break;
    }
    return;
  }
  Ref<Combine_Place> taker;
  // Records the first taker and reports whether there is one, which lets none_of and any_of below
  // stop at it, so the food is not offered again once it was taken.
  const auto tries = [&](const Ref<Combine_Place>& target) {
    if (target && target->TryCombine(food)) taker = target;
    return static_cast<bool>(taker);
  };
  // SpecificPlace is exclusive: if it refuses, nothing else is tried. SpecificPlaces is only a
  // first choice, and an empty list or refusals all round lead on to the current place or to the
  // full search.
  if (SpecificPlace) {
    tries(SpecificPlace);
  } else if (std::ranges::none_of(SpecificPlaces, tries)) {
    if (useCurrentPlace) {
      tries(_place ? _place->Combine_Place() : nullptr);
    } else {
      std::vector<Ref<Combine_Place>> sorted = Combine_Place::Instances();
      // Highest PlacePriority first, with a missing place as 0. The stable sort keeps the registry
      // order for ties: priorities 5, 9, 5 are tried as 9, the first 5, the second 5.
      std::ranges::stable_sort(sorted, [](const Ref<Combine_Place>& a, const Ref<Combine_Place>& b) {
        const int pa = a->Place() ? a->Place()->PlacePriority : 0, pb = b->Place() ? b->Place()->PlacePriority : 0;
        return pa > pb;
      });
      std::ranges::any_of(sorted, tries);
    }
  }
  if (taker && Animation_ScaleEnabled) ShakeKitchenObject(taker->GetTransform());
}

void Combiner_TapGroup::Describe(Fields& f) {
  f("CheckFood", CheckFood);
  f("FoodTypes", FoodTypes);
  f("Combiner_Taps", Combiner_Taps);
}

void Combiner_TapGroup::DescribeOperations(Operations& op) { op("TryCombine", &Combiner_TapGroup::TryCombine); }

void Combiner_TapGroup::TryCombine() {
  for (const Ref<Combiner_Tap>& combiner : std::vector(Combiner_Taps)) {
    if (!combiner || !combiner->IsActiveInHierarchy()) continue;
    if (CheckFood) {
      const Ref<FoodPlace> own = combiner->GetComponent<FoodPlace>();
      const Ref<Food> food = own ? own->Food() : nullptr;
      if (!food || std::ranges::find(FoodTypes, food->Type) == FoodTypes.end()) continue;
    }
    combiner->TryCombine();
  }
}

void TapConditionalCombinerGroup::Describe(Fields& f) {
  f("PlaceGroup", PlaceGroup);
  f("IgnoreFilters", IgnoreFilters);
  f("Combiner_Taps", Combiner_Taps);
}

void TapConditionalCombinerGroup::DescribeOperations(Operations& op) {
  op("TryCombine", &TapConditionalCombinerGroup::TryCombine);
}

int TapConditionalCombinerGroup::FreePlacesCount() const {
  if (!PlaceGroup) return 0;
  return static_cast<int>(std::ranges::count_if(PlaceGroup->Places, [this](const Ref<FoodPlace>& place) {
    if (!place || !place->IsActiveInHierarchy()) return false;
    // A place whose food is on IgnoreFilters counts as open though it is occupied.
    return place->IsFree() ||
           (place->Food() && std::ranges::find(IgnoreFilters, place->Food()->Type) != IgnoreFilters.end());
  }));
}

void TapConditionalCombinerGroup::TryCombine() {
  // Counted once, before a combiner moves food, and then one is used up per active combiner,
  // whether or not its food was taken. With 2 open places and 3 active combiners, the first two
  // act and the third has its FoodSrcPlace freed. With none open the method leaves before it frees
  // anything.
  int open = FreePlacesCount();
  if (open == 0) return;
  for (const Ref<Combiner_Tap>& combiner : std::vector(Combiner_Taps)) {
    if (!combiner || !combiner->IsActiveInHierarchy()) continue;
    if (open > 0) {
      combiner->TryCombine();
      --open;
    } else if (combiner->FoodSrcPlace) {
      combiner->FoodSrcPlace->FreePlace();
    }
  }
}

void Anim_Tap_Sequence::Describe(Fields& f) {
  f("Anim", Anim);
  f("LockTime", LockTime);
}

void Sequence_Tap::Describe(Fields& f) {
  f("StageButtons", StageButtons);
  f("StageObjs", StageObjs);
  f("StageEndObjs", StageEndObjs);
  f("StageAnims", StageAnims);
  f("CheckGroup", CheckGroup);
  f("CorrectSeqAction", CorrectSeqAction);
  f("WrongSeqAction", WrongSeqAction);
  f("WrongPlace", WrongPlace);
  f("WrongPlacer", WrongPlacer);
  f("IsTapWrongPlace", IsTapWrongPlace);
}

void Sequence_Tap::OnStart() {
  for (int i = 0; i < static_cast<int>(StageButtons.size()); ++i) {
    if (StageButtons[i]) StageButtons[i]->OnClick.Add(this, [this, i] { OnTap(i); });
  }
  ResetState();
}

bool Sequence_Tap::AllEmpty() const { return !CheckGroup || CheckGroup->IsAllFree(); }

bool Sequence_Tap::CheckDescription() const {
  if (CheckGroup && WrongPlace && WrongPlacer) return true;
  Log::TraceError(Tag_Cooking_Log::Kitchen, this, "Sequence_Tap: Wrong description!");
  return false;
}

void Sequence_Tap::OnTap(int index) {
  const bool open = AllEmpty() && !_locked;
  // The animation goes first because it applies the tap itself when its time is up; ApplyTap runs
  // at once only if no animation started.
  if (open && (TryStartAnim(index) || ApplyTap(index))) return;
  Refuse(index);
}

void Sequence_Tap::Refuse(int index) {
  // A press that does nothing still answers: its button wobbles.
  if (index < 0 || index >= static_cast<int>(StageButtons.size()) || !StageButtons[index]) return;
  Transform& button = StageButtons[index]->GetTransform();
  Tween::KillOn(&button, true);
  ShakeKitchenObject(button);
}

void Sequence_Tap::SetButtonsEnabled(bool enabled) {
  for (const Ref<Button>& button : StageButtons) {
    if (button) button->SetInteractable(enabled);
  }
}

bool Sequence_Tap::TryStartAnim(int index) {
  const Ref<Controller_Level>& level = Controller_Level::Instance();
  if (level && level->HasCurBooster(BoosterName::ChefHelping)) return false;
  // Only the expected press animates, unless wrong presses count too.
  if (StageAnims.empty() || (index != _tapCount && !IsTapWrongPlace)) return false;
  // Stages beyond the list share its last entry: with two entries, index 4 uses entry 1.
  const Anim_Tap_Sequence& entry = StageAnims[std::clamp<size_t>(index, 0, StageAnims.size() - 1)];
  const Ref<Mover_State_Path> mover = entry.Anim ? entry.Anim->GetComponent<Mover_State_Path>() : nullptr;
  if (!mover) return false;
  mover->Replay();
  // The buttons stay off for LockTime, since the tap is not counted until the callback; a press in
  // between would be judged against the old _tapCount.
  SetButtonsEnabled(false);
  _seq.Complete(false);
  _seq.Kill();
  _seq = TweenSequence(this).AppendInterval(entry.LockTime).AppendCallback({this, [this, index] {
                                                                              ApplyTap(index);
                                                                              SetButtonsEnabled(true);
                                                                            }});
  return true;
}

bool Sequence_Tap::ApplyTap(int index) {
  if (index == _tapCount) {
    // With three buttons, presses 0, 1 and 2 bring the count to 3: the action fires, _ready is set
    // and the count returns to 0. _ready lets OnUpdate reset the row once CheckGroup is empty.
    if (++_tapCount >= static_cast<int>(StageButtons.size())) {
      CorrectSeqAction();
      _ready = true;
      _tapCount = 0;
    }
    if (const Ref<Controller_Tutorial>& tutorial = Controller_Tutorial::Instance()) tutorial->EmitEvent("pan_add_food");
    if (index < static_cast<int>(StageObjs.size())) ShowLast(StageObjs[index], true);
    return true;
  }
  // Without IsTapWrongPlace a wrong press is merely refused. With it the row locks, and _tapCount
  // stays as it is until ResetState clears it.
  if (_locked || !IsTapWrongPlace) return false;
  WrongSeqAction();
  if (WrongPlace) WrongPlace->SetActive(true);
  if (WrongPlacer) WrongPlacer->TryPlaceFood();
  _locked = true;
  return true;
}

void Sequence_Tap::ResetState() {
  for (size_t i = 0; i < StageButtons.size() && i < StageObjs.size(); ++i) ShowLast(StageObjs[i], false);
  for (const Ref<SceneObject>& object : StageEndObjs) ShowLast(object, false);
  if (CheckGroup) {
    for (const Ref<FoodPlace>& place : CheckGroup->Places) {
      if (place && place->IsBusy()) place->FreePlace();
    }
  }
  if (WrongPlace) {
    if (WrongPlace->IsBusy()) WrongPlace->FreePlace();
    WrongPlace->SetActive(false);
  }
  _lostOne = _locked = _ready = false;
  _tapCount = 0;
}

void Sequence_Tap::OnUpdate() {
  if (_locked && WrongPlace && WrongPlace->IsFree()) ResetState();
  if (_ready && AllEmpty()) ResetState();
  if (_lostOne || StageEndObjs.empty() || !CheckGroup) return;
  const auto busy =
      std::ranges::count_if(CheckGroup->Places, [](const Ref<FoodPlace>& place) { return place && place->IsBusy(); });
  // Exactly one busy place swaps the stage objects for the end objects, for instance when a group
  // of three has lost two. _lostOne keeps that from repeating each frame until ResetState clears
  // it.
  if (busy != 1) return;
  for (const Ref<SceneObject>& object : StageEndObjs) ShowLast(object, true);
  for (const Ref<SceneObject>& object : StageObjs) ShowLast(object, false);
  _lostOne = true;
}
