#pragma once

#include "base/observable.h"

/// Which features the player has come far enough to see.
class IContentPossible {
 public:
  static constexpr int QuestIdUnlockItem = 1030;
  static constexpr int QuestIdInventory = 1030;
  static constexpr int QuestIdFriendsOpen = 1170;
  static constexpr int QuestIdShopOpen = 2250;
  static constexpr int QuestIdBookOpen = 1130;

  static bool PossibleFriends();
  static bool PossibleShopSale();
  static bool PossibleGuild();
  static bool PossibleBook();
  /// Selling board items opens together with the shop's sales.
  static bool PossibleItemSale() { return PossibleShopSale(); }
  /// Bubbles wait until the toolbox's scripted products are all out.
  static bool PossibleBubble();
  static bool PossibleUnlockItem();
  /// The backpack opens with its quest; everything is open outside the lobby.
  static Observable<bool> ObsPossibleInventory();
  static Observable<bool> ObsPossibleBook();
  static Observable<bool> ObsPossibleShopSale();
  static Observable<bool> ObsPossibleFriends();
  /// Follows the player's level, which opens the guilds.
  static Observable<bool> ObsPossibleGuild();
  /// The quest buttons may always show; their boards decide where.
  static Observable<bool> ObsPossibleQuestButton();
};
