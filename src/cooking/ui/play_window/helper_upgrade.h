#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "ids/level_id.h"

class Button;
struct RegionInfo;

/// One upgrade that a level recommends, in the order of buying: by level, then priority, then price.
struct Info_Recom_Upgrade {
  std::string Name;
  int MinLevel = 0;
  int Priority = 0;
  int Price = 0;

  auto operator<=>(const Info_Recom_Upgrade& other) const {
    return std::tie(MinLevel, Priority, Price) <=> std::tie(other.MinLevel, other.Priority, other.Price);
  }
  bool operator==(const Info_Recom_Upgrade& other) const { return (*this <=> other) == 0; }
};

/// The level-start window's hint that the region's kitchen has an upgrade to buy; it pulses the upgrade button
/// while the first one is affordable.
class Helper_Upgrade final : public Component {
 public:
  void Describe(Fields& f) override;

  void Init(const LevelId& levelId);
  void ResetSequences();
  bool IsFullUpgraded() const;
  const std::vector<Info_Recom_Upgrade>& Upgrades() const { return _upgrades; }

  Ref<SceneObject> ActiveState;
  Ref<SceneObject> DisabledState;
  Ref<Button> UpgradeButton;

 private:
  void OnDisable() override { ResetSequences(); }
  void SetState(bool isActive);

  std::vector<Info_Recom_Upgrade> _upgrades;
  LevelId _levelId;
  RegionId _regionId;
  const RegionInfo* _regionInfo = nullptr;
  TweenSequence _mainSequence;
};
