/*
 * Keeps a count of portions that triggers use up and a refill restores. The capacity comes from
 * the machine's current upgrade level at start, and each change of the count ends in one method
 * that picks which fill-state objects are visible. Triggers come from a scene operation or, in
 * automatic mode, from every update. Ringing the bell is separate from refilling: it only animates
 * and does not touch the count.
 */
#include "cooking/kitchen/mechanics/trigger_limited_use.h"

#include "base/fields.h"
#include "cooking/kitchen/food/defs_kitchen.h"
#include "cooking/kitchen/food/food_placer.h"
#include "cooking/state/config/machine_info.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/operations.h"
#include "engine/scene/scene_object.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"

REGISTER_COMPONENT(Trigger_Limited_Use);

namespace {

void Show(const Ref<SceneObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

void Trigger_Limited_Use::Describe(Fields& f) {
  f("MachineType", MachineType).CustomValue(Defs_Kitchen::MachineAttribute);
  f("RefillOnlyEmpty", RefillOnlyEmpty);
  f("AutoTrigger", AutoTrigger);
  f("EmptyOnStart", EmptyOnStart);
  f("EmptyState", EmptyState);
  f("FilledState", FilledState);
  f("Bell", Bell);
  f("BellLight", BellLight);
  f("TargetPlacer", TargetPlacer);
  f("OnTrigger", OnTrigger);
  f("InsideFullState", InsideFullState);
  f("InsideHalfState", InsideHalfState);
  f("InsideMinState", InsideMinState);
  f("MinInsideCount", MinInsideCount);
}

void Trigger_Limited_Use::DescribeOperations(Operations& op) {
  op("TryTrigger", &Trigger_Limited_Use::TryTrigger);
  op("Refill", &Trigger_Limited_Use::Refill);
  op("OnStartRefill", &Trigger_Limited_Use::OnStartRefill);
}

bool Trigger_Limited_Use::CheckDescription() const {
  if (!MachineType.empty()) return true;
  Log::TraceError(Tag_Cooking_Log::Kitchen, this, "Trigger_Limited_Use. Wrong description!");
  return false;
}

void Trigger_Limited_Use::OnStart() {
  // The check only logs; setup goes on, and the capacity stays 0 unless a machine record is found.
  CheckDescription();
  _useCount = 0;
  if (const Ref<Controller_Level>& level = Controller_Level::Instance()) {
    if (const MachineInfo* info = level->FindCurMachineInfo(MachineType)) {
      // A negative upgrade level is treated as 0, and one beyond the table leaves the capacity at
      // 0. With three levels, upgrade 1 reads the second entry, and upgrade 3 reads none.
      const int upgrade = std::max(0, level->FindCurUpgradeLevel(MachineType));
      if (upgrade < static_cast<int>(info->Levels.size())) _useCount = info->Levels[upgrade].Portions;
    }
  }
  _remUseCount = EmptyOnStart ? 0 : _useCount;
  SetStates();
}

void Trigger_Limited_Use::OnUpdate() {
  if (AutoTrigger) TryTrigger();
}

// Stops a ring in progress, so the sequence does not outlive the component that started it.
void Trigger_Limited_Use::OnDestroy() { _seq.Kill(); }

void Trigger_Limited_Use::TryTrigger() {
  if (_remUseCount <= 0) {
    const Ref<Controller_Level>& level = Controller_Level::Instance();
    if (level && level->CurCityName() == "Casablanca") {
      Controller_Tutorial::Instance()->TryBeginTutorial("CasablancaEmptyBox", 0);
    }
    return;
  }
  // Without a placer a portion is spent only if something listens to OnTrigger. The listener runs
  // before the count drops here, so RemainingUses() still includes the portion being taken.
  if (!TargetPlacer) {
    // Content wires its action; code may listen as well.
    if (OnTrigger.IsWired() || !OnTrigger.IsEmpty()) {
      OnTrigger();
      --_remUseCount;
    }
  } else if (TargetPlacer->PlaceFood()) {
    --_remUseCount;
    OnTrigger();
  }
  SetStates();
}

// Sets the count to full instead of adding to it: 2 of 5 becomes 5. With RefillOnlyEmpty the same
// box stays at 2 until it runs out.
void Trigger_Limited_Use::Refill() {
  if (RefillOnlyEmpty && _remUseCount > 0) return;
  _remUseCount = _useCount;
  SetStates();
}

void Trigger_Limited_Use::SetStates() {
  Show(FilledState, _remUseCount > 0);
  Show(EmptyState, _remUseCount <= 0);
  // The box empties in steps: full, half, nearly empty, empty.
  enum class Inside { Full, Half, Min, None } inside = Inside::Full;
  // Later tests override earlier ones, so they must run from fullest to emptiest. With a capacity
  // of 5 and MinInsideCount 1, the integer half is 2: counts 5 to 3 show full, 2 half, 1 nearly
  // empty, and 0 hides all three inside states.
  if (_remUseCount <= _useCount / 2) inside = Inside::Half;
  if (_remUseCount <= MinInsideCount) inside = Inside::Min;
  if (_remUseCount <= 0) inside = Inside::None;
  Show(InsideFullState, inside == Inside::Full);
  Show(InsideHalfState, inside == Inside::Half);
  Show(InsideMinState, inside == Inside::Min);
}

void Trigger_Limited_Use::OnStartRefill() {
  // The light goes out even when there is no bell to ring.
  Show(BellLight, false);
  if (!Bell) return;
  Transform& bell = *Bell;
  // A ring that is still going finishes first, so that the bell goes back to where it hangs.
  _seq.Kill(true);
  const float home = bell.LocalPosition().y;
  // The bell rises by 100, swings and comes back down in 2.4 s altogether. The first and last
  // turns cover half the angle of the middle ones in half the time, which keeps the swing speed
  // even.
  _seq = TweenSequence(this)
             .Append(Tween::LocalMoveY(bell, home + 100, 0.4f))
             .Append(Tween::LocalRotate(bell, -10.f, 0.2f))
             .Append(Tween::LocalRotate(bell, 10.f, 0.4f))
             .Append(Tween::LocalRotate(bell, -10.f, 0.4f))
             .Append(Tween::LocalRotate(bell, 10.f, 0.4f))
             .Append(Tween::LocalRotate(bell, 0.f, 0.2f))
             .Append(Tween::LocalMoveY(bell, home, 0.4f));
}
