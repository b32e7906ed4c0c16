#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "base/date_time.h"
#include "base/reactive_collection.h"
#include "base/reactive_property.h"
#include "ids/item_type.h"

class Fields;
namespace GameData {
struct FlowerBoardQuestData;
}

/// One order of the flower board. Its numbers lie at the same point, `Rate`, of each range of its row.
struct DataFlowerBoard {
  DataFlowerBoard() = default;
  /// A new open order of that kind.
  explicit DataFlowerBoard(int questId);
  void Describe(Fields& f);

  const GameData::FlowerBoardQuestData* GetData() const;
  bool HasData() const { return GetData() != nullptr; }
  ItemType NeedItemType() const;
  int NeedItemCount() const;
  int RewardXP() const;
  int RewardCoin() const;
  int RewardSeed() const;
  int Cooltime() const;
  int RefreshCost() const;
  /// The point `Rate` of [low, high], rounded half to even; a single entry is itself, none is 0.
  int GetValue(const std::vector<int>& range) const;
  bool IsRefreshJewel() const { return !isAdsCoolTime; }
  bool CanComplete() const;
  /// Starts the cool-down, and gives how many were delivered.
  int Complete();
  int GetQuestEventPoints() const;
  int GetQuestPeriodicalEventPoints() const;

  int Index = 0;
  int QuestID = 0;
  bool IsComplete = false;
  DateTime OpenTime;
  DateTime NextQuestTime;
  bool isAdsCoolTime = false;
  float Rate = 0;
  ItemType RewardItemType{};
};

/// The orders, found by their slot number rather than their place in the list.
struct DataFlowerBoardList {
  void Describe(Fields& f);

  std::shared_ptr<DataFlowerBoard> Get(int slot) const;
  void Set(int slot, std::shared_ptr<DataFlowerBoard> order);
  void Add(std::shared_ptr<DataFlowerBoard> order) { _data.Add(std::move(order)); }
  void Clear() { _data.Clear(); }
  int Count() const { return _data.Count(); }

  ReactiveCollection<std::shared_ptr<DataFlowerBoard>> _data;
};

/// The flower board's orders and its weekly delivery.
struct FlowerBoardQuestLocal {
  void Describe(Fields& f);

  void SetOpenedQuest(int slot, int questId);
  void CompleteQuest(int slot);
  /// Any phase but the cool-down starts a new delivery, even when it is the phase already set.
  void SetOpenType(int phase);
  bool CanSeeAds() const;
  void AddAdsCount();
  void ResetAdsTime();
  /// 100 when the slot's row of three has its fill of advert orders, else the advert orders of all slots.
  int GetCurrentAdsQuests(int slot) const;

  ReactiveProperty<int> Level{1};
  ReactiveProperty<int> SendCount;
  ReactiveProperty<bool> IsNew;
  ReactiveProperty<int> OpenType;
  DateTime CompleteTime;
  DataFlowerBoardList Opened;
  int PlayCount = 0;
  DateTime AdsSeenLatestTime;
  int AdsSeenCount = 0;
};
