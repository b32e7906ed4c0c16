#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/enum.h"
#include "engine/content/data_asset.h"
#include "engine/render/sprite.h"

/// What a reward slot shows.
NAMED_ENUM(ViewModelType, Default, Gold, Real, ExtraLevelPoints, Avatar, Booster, ChallengeCardTarget, CustomContent,
           BuildPoints, ChestTicket, BattlePassPoints, Marathon);

/// The pictures of rewards, by name. Where a name is listed twice, the first counts.
class Setup_Reward_Icon final : public DataAsset {
 public:
  struct Item {
    std::string Name;
    Sprite Icon, SmallIcon;

    void Describe(Fields& f);
  };

  void Describe(Fields& f) override;
  const Item* Find(std::string_view name) const;

  std::vector<Item> Items;
};

/// The badges of rewards, by type.
class Setup_Reward_Icon_Type final : public DataAsset {
 public:
  struct Item {
    ViewModelType RewardType{};
    Sprite Icon;

    void Describe(Fields& f);
  };

  void Describe(Fields& f) override;
  Sprite GetByType(ViewModelType type) const;

  std::vector<Item> Items;
};
