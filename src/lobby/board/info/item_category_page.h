#pragma once

#include "engine/scene/component.h"
#include "lobby/data/item_type.h"

class ItemChainView;
class ProductedFromItemView;
class ScrollView;
class Slider;
class Text;
namespace GameData {
struct ItemCategoryData;
}

/// The handbook's layout for one chain alone, with an overlay that tells where it comes from.
class ItemCategoryPage final : public Component {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;

  void Show(const GameData::ItemCategoryData& page, ItemType selected);
  void OnOffFromItems(bool on);

 private:
  void OnDisable() override { OnOffFromItems(false); }
  void SetReward(const GameData::ItemCategoryData& page, ItemType member);
  void OnInfoButtonClicked();
  void OnProductedListBGClicked();

  Ref<Text> _description;
  Ref<Slider> _progress;
  Ref<Text> _progressText;
  Ref<SceneObject> _complete;
  Ref<SceneObject> _unclaimed;
  Ref<Text> _rewardCount;
  Ref<ItemChainView> _chain;
  Ref<ScrollView> _scroll;
  Ref<SceneObject> _overlay;
  Ref<ProductedFromItemView> _sources;
};
