#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/date_time.h"

class Fields;

/// A balance, and when it came about.
struct CurrencyHistoryData {
  void Describe(Fields& f);

  int value = 0;
  DateTime dateTime;
};

/// One line of a reward popup.
struct RewardHistoryData {
  void Describe(Fields& f);

  std::string key;
  int value = 0;
};

/// Something that the shop handed over.
struct ShopPurchasedItem {
  void Describe(Fields& f);

  std::string item;
  std::string shopKey;
  DateTime dateTime;
};

/// The latest gains and balances, saved with the profile so that support can retrace them.
struct RewardHistoryLocal {
  void Describe(Fields& f);

  void AddRewardQueue(std::vector<RewardHistoryData> rewards);
  void AddItemQueueHistory(std::string itemName);
  void AddShopItemQueueHistory(std::string item, std::string shopKey);
  void AddJewelHistory(int balance);
  void AddCoinHistory(int balance);
  void AddStarHistory(int balance);
  void AddVipPointHistory(int balance);
  void AddEnergyAddedHistory(int balance);

  std::vector<std::vector<RewardHistoryData>> RewardQueue;
  std::vector<std::string> ItemQueue;
  std::optional<std::vector<ShopPurchasedItem>> ShopItemQueue;
  std::vector<CurrencyHistoryData> JewelQueue;
  std::vector<CurrencyHistoryData> CoinQueue;
  std::vector<CurrencyHistoryData> StarQueue;
  std::vector<CurrencyHistoryData> VipPointQueue;
  std::vector<CurrencyHistoryData> EnergyQueue;
};
