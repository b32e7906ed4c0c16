/*
 * Decides once, at start, from the level's locked kits whether the object stays on, and runs
 * Action if it does. The results stay readable afterwards but do not follow later changes.
 */
#include "cooking/kitchen/mechanics/kit_based_activator.h"

#include <algorithm>

#include "cooking/state/flow/controller_level.h"
#include "framework/log/log.h"

REGISTER_COMPONENT(KitBasedActivator);

void KitBasedActivator::Describe(Fields& f) {
  f("Kits", Kits);
  f("EnableCondition", EnableCondition);
  f("Action", Action);
}

void KitBasedActivator::OnStart() {
  for (const std::string& kit : Kits) {
    if (kit.empty()) Log::TraceError(Tag_Cooking_Log::Kitchen, this, "KitBasedActivation: Wrong description!");
  }
  const Ref<Controller_Level>& level = Controller_Level::Instance();
  // Without a level no kit counts as locked.
  const auto locked = [&](const std::string& kit) { return level && level->IsCurKitLocked(kit); };
  // With two kits and one locked, both flags are false and only ANY_UNLOCKED holds. An empty list
  // makes both true, so ANY_UNLOCKED then fails while the other two conditions hold.
  _allUnlocked = std::ranges::none_of(Kits, locked);
  _allLocked = std::ranges::all_of(Kits, locked);
  const bool active = (EnableCondition == Condition::ALL_UNLOCKED && _allUnlocked) ||
                      (EnableCondition == Condition::ANY_UNLOCKED && !_allLocked) ||
                      (EnableCondition == Condition::ALL_LOCKED && _allLocked);
  SetActive(active);
  if (active) Action();
}
