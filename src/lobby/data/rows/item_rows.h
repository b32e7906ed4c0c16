#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "economy/game_data.h"
#include "ids/item_type.h"
#include "lobby/data/rows/producer_rows.h"

namespace GameData {

/// What tapping an item gives.
struct ItemTapData final : Row {
  static constexpr std::string_view Schema = "ItemTap";
  void Describe(Fields& f) override;

  int Gold = 0;
  int Jewel = 0;
  int TimeSkip = 0;
  int Energy = 0;
  int XP = 0;
  int TimeBooster = 0;
  int Event_XP = 0;
  int HalloweenXP = 0;
  int Winter21XP = 0;
  int SeasonXP = 0;
  int LobbyEventXP = 0;
  std::string LobbyEventKey;
};

/// An item that becomes another once it has been fed its ingredients.
struct ItemMixerData final : Row {
  static constexpr std::string_view Schema = "ItemMixer";
  void Describe(Fields& f) override;
  void Check(RowCheck& check) const override;

  std::string Merge;
  std::vector<int> NeedCount;
  std::vector<std::string> NeedItem;
};

/// One item, keyed by its type's number. Other rows refer to it by `Name`.
struct ItemData final : Row {
  static constexpr std::string_view Schema = "Item";
  void Describe(Fields& f) override;
  void Check(RowCheck& check) const override;

  ::ItemType ItemType() const { return static_cast<::ItemType>(Type + Level); }
  std::vector<const ItemData*> GetAllMergeSpawnData() const;

  /// The category's value.
  int Type = 0;
  int Level = 0;
  std::string Name;
  /// What two of these become; empty at the end of a chain.
  std::string Merge;
  Link<ItemData> MergeSpawn1;
  Link<ItemData> MergeSpawn2;
  /// Below 1, it cannot be sold.
  int SaleGold = 0;
  /// The kind of confirmation before a sale; 0 for none.
  int SaleConform = 0;
  int UnlockJewel = 0;
  int InfoUnlockCoin = 0;
  /// Percent.
  int BubbleSpawnPer = 0;
  /// Below 1, it never comes in a bubble.
  int BubbleUnlockJewel = 0;
  /// Percent.
  int BubbleSpeedUpAd = 0;
  /// Seconds on the board until it turns into the target.
  int TimerChange = 0;
  std::string TimerChangeTarget;
  int LobbyEventPoint = 0;
  int PeriodicalEventPoint = 0;
  /// The event board that owns it; empty for the main board.
  std::string EventKey;
  Link<ChestData> Chest;
  Link<DisposableProductData> DisposableProduct;
  Link<ReachingProductData> ReachingProduct;
  Link<ReachingProductData> SelfReachingProduct;
  Link<ItemTapData> ItemTap;
  Link<ItemMixerData> ItemMixer;
};

/// The price of an inventory slot, keyed by the slot's number.
struct InventoryData final : Row {
  static constexpr std::string_view Schema = "Inventory";
  void Describe(Fields& f) override;

  int Gold = 0;
  int Amount = 0;
};

/// A chain's page in the item book, keyed by the category's name.
struct ItemCategoryData final : Row {
  static constexpr std::string_view Schema = "ItemCategory";
  void Describe(Fields& f) override;
  void Check(RowCheck& check) const override;

  ::BookTagType BookTagType = ::BookTagType::None;
  int CollectionJewel = 0;
  std::string NameKey;
  std::string DescriptionKey;
  /// Item names.
  std::vector<std::string> GoodsOutput;
  std::vector<std::string> GoodsSource;
};

}  // namespace GameData
