#pragma once

#include <string>
#include <vector>

#include "base/promise.h"
#include "cooking/state/model/extra_target_type.h"
#include "engine/animation/animation_clip.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"

class Image;

/// What each league gives the map's button: the box of a place's reward, by place, and the box of the goals.
class Tournament_City_Map_UI final : public Component {
 public:
  void Describe(Fields& f) override;

  std::vector<Sprite> PrizeBoxSprites;
  Sprite IndividualPrizeBoxSprite;
};

/// What each league gives the rating window: its background, the prize of the reward panel by place, and the rows'
/// reward boxes by place.
class Content_Tournament_Rating_Window final : public Component {
 public:
  void Describe(Fields& f) override;

  Ref<Image> Back;
  std::vector<Sprite> GetRewardPrizeSprites, BoxRewardSprites;
};

/// What each league gives the reward window: the clips of its prizes.
class Content_Tournament_Reward_Window final : public Component {
 public:
  void Describe(Fields& f) override;

  ClipSet PrizeSwfClipAsset;
};

/// The picture of one tournament target.
struct Image_Tournament_Target {
  void Describe(Fields& f);

  ExtraTargetType Target = ExtraTargetType::Unknown;
  ::Sprite Sprite;
};

/// Shows the one of its holders that belongs to what the running tournament counts.
class Content_Tournament final : public Component {
 public:
  struct Item_Tournament_Content {
    void Describe(Fields& f);

    ExtraTargetType Type = ExtraTargetType::Unknown;
    Ref<SceneObject> Holder;
  };

  void Describe(Fields& f) override;
  void SetForType(ExtraTargetType type);

 private:
  void OnStart() override;

  std::vector<Item_Tournament_Content> _content;
};

namespace TournamentLeagueContent {
/// The league's own content of a window, "league" and its number.
Promise<Ref<SceneObject>> Load(const std::string& name, int league);
}  // namespace TournamentLeagueContent
