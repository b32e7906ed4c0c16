#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cooking/state/config/upgrade_info.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"

/// How a region's upgrades look: a picture for each of their levels.
class Setup_Upgrades final : public Component {
 public:
  struct Upgrade {
    void Describe(Fields& f);
    bool IsEmpty() const { return UpgradeName.empty() || LevelSprs.empty(); }

    std::string UpgradeName;
    std::vector<std::string> ChildUpgrades;
    UpgradeTypes UpgradeType = UpgradeTypes::Time;
    /// From level 0, the one before the first purchase.
    std::vector<Sprite> LevelSprs;
  };

  void Describe(Fields& f) override;
  /// An empty entry when there is none of that name.
  const Upgrade& FindUpgrade(std::string_view name) const;

 private:
  std::vector<Upgrade> _upgrades;
};
