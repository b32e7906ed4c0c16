#pragma once

#include "base/disposable.h"
#include "engine/scene/component.h"
#include "ids/item_type.h"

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
  /// Opens the overlay of sources, or closes it three seconds from now.
  void OnInfoButtonClicked(bool onOff);
  /// Opens or closes the overlay at once.
  void OnOffFromItems(bool on);

 private:
  void SetReward(const GameData::ItemCategoryData& page, ItemType member);
  void OnInfoButtonPressed() { OnInfoButtonClicked(true); }
  void CloseFromItems() { OnOffFromItems(false); }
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
  Disposable _infoBtnTimer;
};
