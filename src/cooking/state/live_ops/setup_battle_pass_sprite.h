#pragma once

#include <vector>

#include "base/enum.h"
#include "engine/content/data_asset.h"
#include "engine/render/sprite.h"

/// A pass's themed pictures for the places of its windows, so one window template can wear each pass's look.
class Setup_Battle_Pass_Sprite final : public DataAsset {
 public:
  NAMED_MEMBER_ENUM(SpriteType, None, StartWindowLeftRewardIcon, StartWindowCenterRewardIcon,
                    StartWindowRightRewardIcon, StartWindowCharacterIcon, StartWindowLeftDecoration,
                    StartWindowRightDecoration, HelpWindowCharacterIcon);

  struct Item {
    SpriteType Type = SpriteType::None;
    Sprite Icon;

    void Describe(Fields& f);
  };

  void Describe(Fields& f) override;
  /// The first item's picture for the place, or none.
  Sprite GetSprite(SpriteType type) const;

  std::vector<Item> Items;
};
