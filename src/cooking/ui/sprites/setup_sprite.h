#pragma once

#include <vector>

#include "base/enum.h"
#include "engine/content/data_asset.h"
#include "engine/render/sprite.h"

class SceneObject;

/// The pictures that differ from city to city.
NAMED_ENUM(Sprite_DependType, None, MoneyIcon_White, MoneyIcon_Brown, MoneyIcon_Target, MoneyIcon_Mini,
           Replay_PeopleBig = 9, Grind_Level, MoneyIcon_Inactive, MoneyIcon_Active, ExtraContentPoint,
           RenovateMapToken);
NAMED_ENUM(CityContainerType, None, Replay_Region);

struct Sprite_Region {
  int RegionIndex = 0;
  ::Sprite Sprite;
  void Describe(Fields& f);
};

/// One kind of picture: for the whole city, for single regions, or both.
struct Sprite_Depend {
  Sprite_DependType Type{};
  ::Sprite Sprite;
  std::vector<Sprite_Region> Sprite_Regions;
  void Describe(Fields& f);
};

struct Item_Container {
  CityContainerType Type{};
  Ref<SceneObject> Template;
  void Describe(Fields& f);
};

/// The artwork of one city. `Controller_Sprite_Setup` falls back on the default city for what is missing here.
class Setup_Sprite final : public DataAsset {
 public:
  void Describe(Fields& f) override;

  Sprite GetSpriteInternal(Sprite_DependType type) const;
  Sprite GetSpriteForRegionInternal(Sprite_DependType type, int regionIndex) const;
  Ref<SceneObject> GetContainer(CityContainerType type) const;

  std::vector<Sprite_Depend> Sprites;
  std::vector<Item_Container> Containers;
  Sprite Helper_Loading;

 private:
  void OnLoaded() override;
};
