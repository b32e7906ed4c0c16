/*
 * Collects the upgrades recommended for a level and shows whether the first of them can be bought.
 * Init rebuilds the list from the region's config and sorts it, and SetState then picks one of two
 * looks and starts the pulse. ResetSequences ends the pulse, at the start of each Init and when
 * the component is disabled.
 */
#include "cooking/ui/play_window/helper_upgrade.h"

#include <algorithm>

#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/campaign/controller_upgrades.h"
#include "cooking/state/config/city_config.h"
#include "cooking/state/config/region_info.h"
#include "cooking/ui/animation/helper_tween.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"

REGISTER_COMPONENT(Helper_Upgrade);

void Helper_Upgrade::Describe(Fields& f) {
  f("ActiveState", ActiveState).Required();
  f("DisabledState", DisabledState).Required();
  f("UpgradeButton", UpgradeButton).Required();
}

void Helper_Upgrade::Init(const LevelId& levelId) {
  // SetState does not run for an empty list, so an earlier pulse has to be stopped here.
  ResetSequences();
  _levelId = levelId;
  _regionId = levelId.RegionId();
  _upgrades.clear();
  const Controller_City& cities = *Controller_City::Instance();
  const Controller_Upgrades& upgrades = *Controller_Upgrades::Instance();
  _regionInfo = cities.GetRegion(_regionId);
  if (_regionInfo) {
    for (const auto& [name, upgrade] : _regionInfo->Upgrades) {
      // With three entries in Levels, an upgrade at level 3 is complete and is skipped.
      if (upgrades.GetUpgradeLevel(_regionId, name) >= std::ssize(upgrade.Levels) ||
          !upgrades.IsUpgradeRecommended(_regionId, levelId, name))
        continue;
      Info_Recom_Upgrade info{.Name = name};
      // Without a step the three numbers stay 0, which sorts the upgrade ahead of those with
      // positive values.
      if (const SubUpgradeInfo* step = upgrades.GetUpgradeRecommendedInfo(_regionId, name)) {
        info.MinLevel = step->RecommendedLevel;
        info.Priority = step->RecommendedPriority;
        info.Price = step->Price.Gold;
      }
      _upgrades.push_back(std::move(info));
    }
  }
  GetObject().SetActive(!_upgrades.empty());
  if (!_upgrades.empty()) {
    // Ascending and stable: (level 2, priority 1, price 500) precedes (2, 3, 100), and ties keep
    // the config's order.
    std::ranges::stable_sort(_upgrades);
    const CityInfo* city = cities.GetCityByName(_regionId.CityName());
    SetState((city && city->HasSpoonsUpgrade) || upgrades.IsCanUpgrade(_regionId, _upgrades.front().Name));
  }
  UpgradeButton->SetActive(!IsFullUpgraded() && !levelId.IsCustomLevel());
}

bool Helper_Upgrade::IsFullUpgraded() const { return Controller_Upgrades::Instance()->IsFullUpgraded(_regionId); }

void Helper_Upgrade::SetState(bool isActive) {
  ActiveState->SetActive(isActive);
  DisabledState->SetActive(!isActive);
  if (!isActive) return;
  // One cycle is 0.75 s of shaking and 0.5 s of rest, 1.25 s in all.
  constexpr float ShakeSeconds = 0.75f, Pause = 0.5f, Strength = 0.1f;
  _mainSequence = Helper_Tween::ReplaceSequence(this, _mainSequence)
                      .Append(Tween::ShakeScale(&UpgradeButton->GetTransform(), Strength, ShakeSeconds,
                                                {.Vibrato = 1, .Randomness = 0, .FadeOut = true}))
                      .AppendInterval(Pause)
                      .SetLoops(-1);
}

void Helper_Upgrade::ResetSequences() {
  _mainSequence = Helper_Tween::ResetSequence(_mainSequence);
  // A shake stopped midway would leave the button at an odd size.
  if (UpgradeButton) UpgradeButton->GetTransform().SetLocalScale({1, 1, 1});
}
