#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "ids/item_type.h"

class ItemInfoView;
class ScrollView;

/// Where a chain's items come from, at most one item of each other chain: producers, then chests, then merges.
std::vector<ItemType> FindItemSources(ItemCategory category, const std::vector<ItemType>& chain);

/// A row of a chain's sources. Those beyond its tiles are not shown.
class ProductedFromItemView final : public Component {
 public:
  void Describe(Fields& f) override;

  void SetView(ItemCategory category, const std::vector<ItemType>& chain);

 private:
  std::vector<Ref<ItemInfoView>> _tiles;
  Ref<SceneObject> _fromFriends;
  Ref<ScrollView> _scroll;
  unsigned _tilesInView = 5;
};
