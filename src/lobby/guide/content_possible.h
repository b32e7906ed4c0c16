#pragma once

/// Which features the player has come far enough to see.
class IContentPossible {
 public:
  static constexpr int QuestIdUnlockItem = 1030;
  static constexpr int QuestIdFriendsOpen = 1170;
  static constexpr int QuestIdShopOpen = 2250;
  static constexpr int QuestIdBookOpen = 1130;

  static bool PossibleFriends();
  static bool PossibleShopSale();
  static bool PossibleGuild();
  static bool PossibleBook();
  /// With the guides, this opens together with `PossibleShopSale`.
  static bool PossibleItemSale() { return IsUnguided(); }
  static bool PossibleBubble() { return IsUnguided(); }
  static bool PossibleUnlockItem() { return IsUnguided(); }

 private:
  /// For what only the guide itself holds back.
  static bool IsUnguided();
};
