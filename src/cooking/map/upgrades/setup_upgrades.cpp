/*
 * Describes each upgrade's picture set to the field system and finds one by name with a linear
 * scan.
 */
#include "cooking/map/upgrades/setup_upgrades.h"

#include "base/fields.h"
#include "engine/scene/component_registry.h"

REGISTER_COMPONENT(Setup_Upgrades);

void Setup_Upgrades::Upgrade::Describe(Fields& f) {
  f("UpgradeName", UpgradeName).Required();
  f("ChildUpgrades", ChildUpgrades);
  f("UpgradeType", UpgradeType);
  f("LevelSprs", LevelSprs);
}

void Setup_Upgrades::Describe(Fields& f) { f("Upgrades", _upgrades); }

const Setup_Upgrades::Upgrade& Setup_Upgrades::FindUpgrade(std::string_view name) const {
  // Static, so the reference returned on a miss outlives the call; its empty name makes IsEmpty()
  // true.
  static const Upgrade None;
  for (const Upgrade& upgrade : _upgrades) {
    if (upgrade.UpgradeName == name) return upgrade;
  }
  return None;
}
