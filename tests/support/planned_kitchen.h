/*
 * Generates a sublevel from region data alone, and sets campaign progress to a given level.
 * Generate notes the region and passes the kitchen itself to the generator, for which
 * DescribeMachines lists that region's machines. The result stays in the one generator, so a
 * further Generate call works on the same object.
 */
#pragma once

#include "cooking/balance/generator/generator_level_info.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/campaign/controller_progress.h"
#include "framework/xml/xml_document.h"

/// A kitchen without a scene: each timed machine of the region makes the cooked foods of its kit.
class PlannedKitchen final : public IBalancedKitchen {
 public:
  const Generator_Level_Info& Generate(const SubLevelId& id) {
    _region = id.LevelId().RegionId();
    _generator.TryGenerate(_region, id, this);
    return _generator;
  }

  const Generator_Level_Info& LevelInfoGenerator() const override { return _generator; }
  Generator_Level_Info& LastGeneration() { return _generator; }

  std::vector<KitchenMachine> DescribeMachines() const override {
    const RegionInfo& region = *Controller_City::Instance()->GetRegion(_region);
    std::vector<KitchenMachine> variants;
    for (const auto& [name, machine] : region.Machines) {
      KitchenMachine variant{.Name = name, .Type = name, .KitType = machine.Kit};
      for (const auto& [foodName, food] : region.Foods) {
        // Only foods made from other foods count as products; a raw one has an empty Foods list.
        if (food.Kit == machine.Kit && !food.Foods.empty()) variant.Produces.push_back(foodName);
      }
      // Each upgrade level gives one variant: two levels add two entries, the second with
      // UpgradeLevel one higher.
      for (const SubMachineInfo& level : machine.Levels) {
        variant.AutoBalanceIgnore = level.Time.IsZero();
        variant.Portions = level.Portions;
        variants.push_back(variant);
        ++variant.UpgradeLevel;
      }
    }
    return variants;
  }

 private:
  RegionId _region;
  Generator_Level_Info _generator;
};

/// Puts the player at a level, with all before it won.
inline void ReachLevel(const LevelId& levelId) {
  Controller_Progress& progress = *Controller_Progress::Instance();
  progress.Load(XmlDocument::CreateFrom(Progress::State{levelId, {levelId, 0}}).Root());
  // For global index 3 this marks levels 0, 1 and 2, each as one past its last sublevel.
  for (int i = 0; i < levelId.GlobalIndex(); ++i) {
    const LevelId earlier = LevelId::FromGlobalIndex(i);
    progress.FindLevelState(earlier)->MaxSubLevel = earlier.MaxSublevel() + 1;
  }
}
