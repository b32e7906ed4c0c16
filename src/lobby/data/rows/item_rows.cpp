/*
 * Ties the columns of the item, mixer, tap, category and inventory rows to their members, and
 * tests rows that depend on other data. Describe hands Fields each column's name with the member
 * for it, and Check reports through RowCheck. Rows refer to one another by item name, so the
 * checks on Name hold up the rest.
 */
#include "lobby/data/rows/item_rows.h"

#include "base/fields.h"
#include "engine/localization/localization.h"
#include "lobby/data/data_item.h"
#include "lobby/data/row_check.h"

namespace GameData {
namespace {

// No code refers to these objects by name, and the unnamed namespace hides them from other files,
// so they matter only for what constructing them does.
const Kind<InventoryData> InventorySlots;
const Kind<ItemData> Items;
const Kind<ItemCategoryData> Categories;
const Kind<ItemTapData> Taps;
const Kind<ItemMixerData> Mixers;

}  // namespace

void ItemTapData::Describe(Fields& f) {
  f("Gold", Gold);
  f("Jewel", Jewel);
  f("TimeSkip", TimeSkip);
  f("Energy", Energy);
  f("XP", XP);
  f("TimeBooster", TimeBooster);
  f("Event_XP", Event_XP);
  f("HalloweenXP", HalloweenXP);
  f("Winter21XP", Winter21XP);
  f("SeasonXP", SeasonXP);
  f("LobbyEventXP", LobbyEventXP);
  f("LobbyEventKey", LobbyEventKey);
}

void ItemMixerData::Describe(Fields& f) {
  f("Merge", Merge);
  f("NeedCount", NeedCount);
  f("NeedItem", NeedItem);
}

void ItemMixerData::Check(RowCheck& check) const {
  check.Item(Merge);
  check.Items(NeedItem);
  // The two lists are parallel: NeedCount[i] belongs to NeedItem[i].
  check.Require(NeedItem.size() == NeedCount.size(), "each needed item needs one count");
}

void ItemData::Describe(Fields& f) {
  f("Type", Type);
  f("Level", Level);
  f("Name", Name);
  f("Merge", Merge);
  f("MergeSpawn1", MergeSpawn1);
  f("MergeSpawn2", MergeSpawn2);
  f("SaleGold", SaleGold);
  f("SaleConform", SaleConform);
  f("UnlockJewel", UnlockJewel);
  f("InfoUnlockCoin", InfoUnlockCoin);
  f("BubbleSpawnPer", BubbleSpawnPer);
  f("BubbleUnlockJewel", BubbleUnlockJewel);
  f("BubbleSpeedUpAd", BubbleSpeedUpAd);
  f("TimerChange", TimerChange);
  f("TimerChangeTarget", TimerChangeTarget);
  f("LobbyEventPoint", LobbyEventPoint);
  f("PeriodicalEventPoint", PeriodicalEventPoint);
  f("EventKey", EventKey);
  f("Chest", Chest);
  f("DisposableProduct", DisposableProduct);
  f("ReachingProduct", ReachingProduct);
  f("SelfReachingProduct", SelfReachingProduct);
  f("ItemTap", ItemTap);
  f("ItemMixer", ItemMixer);
}

void ItemData::Check(RowCheck& check) const {
  // Type 60 with Level 3 needs the key "63". Type 61 with Level 2 gives the same sum, but GetLevel
  // sees only that sum, so at most one of the two splits can pass.
  check.Require(Key == std::to_string(Type + Level) && DataItem::GetLevel(ItemType()) == Level,
                "the key must be Type, a multiple of 30, plus Level");
  check.Require(!IsDefined(ItemType()) || Name == EnumName(ItemType()), "the name must be " + EnumName(ItemType()));
  // The lookup must lead back to this very row; when two rows share a name, it can't return both,
  // so a duplicate is reported.
  check.Require(DataItem::FindDataByName(Name) == this, "another item has this name");
  check.Item(Merge);
  check.Item(TimerChangeTarget);
  check.Icon("AtlasMissionGame", Name);
  check.Term("ItemName_" + Name);
  check.Term("ItemDesc_" + Name);
  // A player tells items apart by name: two that do not merge must never look like twins on their cards.
  if (const auto shown = Localization::Find("ItemName_" + Name)) {
    for (const ItemData& other : All<ItemData>()) {
      if (&other != this && Localization::Find("ItemName_" + other.Name) == shown) {
        check.Require(false, "named " + *shown + " like " + other.Name);
      }
    }
  }
}

std::vector<const ItemData*> ItemData::GetAllMergeSpawnData() const {
  // The result holds zero to two rows, MergeSpawn1 first, and callers needn't test for null. Two
  // links to one row give it twice.
  std::vector<const ItemData*> spawns{MergeSpawn1.Get(), MergeSpawn2.Get()};
  std::erase(spawns, nullptr);
  return spawns;
}

void InventoryData::Describe(Fields& f) {
  f("Gold", Gold);
  f("Amount", Amount);
}

void ItemCategoryData::Describe(Fields& f) {
  f("BookTagType", BookTagType);
  f("CollectionJewel", CollectionJewel);
  f("NameKey", NameKey);
  f("DescriptionKey", DescriptionKey);
  f("GoodsOutput", GoodsOutput);
  f("GoodsSource", GoodsSource);
}

void ItemCategoryData::Check(RowCheck& check) const {
  // The key must name a category with at least a first item.
  check.Require(DataItem::GetFirstData(DataItem::GetItemCategoryInfo(Key)), "no chain of items has this name");
  check.Term(NameKey);
  check.Term(DescriptionKey);
  check.Items(GoodsOutput);
  check.Items(GoodsSource);
}

}  // namespace GameData
