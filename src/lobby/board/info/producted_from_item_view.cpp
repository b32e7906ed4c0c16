/*
 * Works out which items can yield a chain and shows them as a row of tiles. FindItemSources runs
 * one SourceSearch over the product, chest and item tables. The passes share the Sources list, and
 * Admit lets in one item per category, so an earlier pass decides which item stands for a
 * category. SetView then fills the tiles from that list and hides the rest.
 */
#include "lobby/board/info/producted_from_item_view.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/ui/scroll_view.h"
#include "lobby/board/info/item_info_view.h"
#include "lobby/data/data_item.h"
#include "lobby/data/rows/item_rows.h"
#include "lobby/economy/item_data_utils.h"

REGISTER_COMPONENT(ProductedFromItemView);

using namespace GameData;

namespace {

/// Gathers the sources of one chain.
class SourceSearch {
 public:
  // Keeps a reference to the chain, so the vector must outlive the search. The first item alone
  // decides whether this is an event chain; an empty chain counts as an ordinary one.
  explicit SourceSearch(const std::vector<ItemType>& chain) : _chain(chain) {
    const ItemData* first = chain.empty() ? nullptr : DataItem::GetData(chain.front());
    _isEventChain = first && ItemDataUtils::IsEventItem(*first);
  }

  /// Takes the items that link to a row whose `names` hold a member.
  template <class Table, class Names, class... Links>
  void AddOwners(Names names, bool skipListedMembers, Links... links) {
    for (const Table& row : All<Table>()) {
      // With `skipListedMembers`, a chain member that is already in Sources no longer counts as a
      // yield, so a row that offers nothing else of the chain adds no owners.
      const bool yields = std::ranges::any_of(row.*names, [&](const std::string& name) {
        const ItemData* item = DataItem::GetDataByName(name);
        return IsMember(item) && !(skipListedMembers && std::ranges::count(Sources, item->ItemType()));
      });
      if (!yields) continue;
      for (const ItemData& item : All<ItemData>()) {
        if ((((item.*links).Key == row.Key) || ...)) Admit(item);
      }
    }
  }

  void AddRelatives(ItemCategory category) {
    for (const ItemData& item : All<ItemData>()) {
      // Merging inside the chain would otherwise make the chain its own source.
      if (DataItem::GetCategory(item.ItemType()) == category) continue;
      if (IsMember(item.MergeSpawn1.Get()) || IsMember(item.MergeSpawn2.Get()) ||
          IsMember(DataItem::GetDataByName(item.Merge)) || IsMember(DataItem::GetDataByName(item.TimerChangeTarget))) {
        Admit(item);
      }
    }
  }

  std::vector<ItemType> Sources;

 private:
  // Null counts as no member, so lookups by name can be passed in unchecked.
  bool IsMember(const ItemData* item) const { return item && std::ranges::count(_chain, item->ItemType()); }

  void Admit(const ItemData& item) {
    // An ordinary chain lists no event items; an event chain takes both kinds.
    if (!_isEventChain && ItemDataUtils::IsEventItem(item)) return;
    if (std::ranges::count(Sources, DataItem::GetCategory(item.ItemType()), DataItem::GetCategory)) return;
    Sources.push_back(item.ItemType());
  }

  const std::vector<ItemType>& _chain;
  bool _isEventChain = false;
};

}  // namespace

std::vector<ItemType> FindItemSources(ItemCategory category, const std::vector<ItemType>& chain) {
  // Experience falls out of every merge, so a list would say nothing.
  if (std::ranges::count(chain, ItemType::XP_01) || std::ranges::count(chain, ItemType::shijian_jingyanzhi_01)) {
    return {};
  }
  SourceSearch search(chain);
  search.AddOwners<ReachingProductData>(&ProducerRow::Items, true, &ItemData::ReachingProduct,
                                        &ItemData::SelfReachingProduct);
  search.AddOwners<DisposableProductData>(&ProducerRow::Items, true, &ItemData::DisposableProduct);
  search.AddOwners<DisposableProductData>(&DisposableProductData::Consumed, false, &ItemData::DisposableProduct);
  search.AddOwners<ChestData>(&ProducerRow::Items, true, &ItemData::Chest);
  search.AddRelatives(category);
  return search.Sources;
}

void ProductedFromItemView::Describe(Fields& f) {
  f("Tiles", _tiles);
  f("FromFriends", _fromFriends).Required();
  f("Scroll", _scroll).Required();
  f("TilesInView", _tilesInView);
}

void ProductedFromItemView::SetView(ItemCategory category, const std::vector<ItemType>& chain) {
  const std::vector<ItemType> sources = FindItemSources(category, chain);
  const bool isFromFriends = category == ItemCategory::qipao_liuxingyinyue;
  _fromFriends->SetActive(isFromFriends);
  for (size_t i = 0; i < _tiles.size(); ++i) {
    // The first tile becomes a question mark when there is neither a source nor the friends entry
    // to show.
    const bool isUnknown = i == 0 && sources.empty() && !isFromFriends;
    _tiles[i]->SetActive(i < sources.size() || isUnknown);
    if (isUnknown) _tiles[i]->SetUnknown();
    if (i >= sources.size()) continue;
    _tiles[i]->SetItemInfo(sources[i], false);
    _tiles[i]->HideExtras();
  }
  // The friends entry takes up one place: with room for 5, five sources do not scroll, but five
  // and the friends entry make 6 and do.
  _scroll->SetEnabled(sources.size() + isFromFriends > _tilesInView);
  _scroll->Content().SetAnchoredPosition({0, 0});
}
