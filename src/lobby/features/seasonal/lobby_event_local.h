#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/date_time.h"
#include "base/fields.h"
#include "base/observable.h"
#include "base/ordered_map.h"
#include "base/reactive_collection.h"
#include "base/reactive_dictionary.h"
#include "base/reactive_property.h"

/// The purchases of one item of an event's shop.
struct LobbyEventShopData {
  void Describe(Fields& f);

  int PurchaseCount = 0;
  DateTime LatestPurchaseTime;
  DateTime LatestResetTime;

 private:
  UnknownMembers _unknown;
};

/// When one group of an event's shop is open, and how far its opening was announced (it only grows).
struct LobbyEventShopGroup {
  LobbyEventShopGroup() = default;
  LobbyEventShopGroup(std::string groupKey, DateTime openTime, DateTime endTime)
      : GroupKey(std::move(groupKey)), OpenTime(openTime), EndTime(endTime) {}
  void Describe(Fields& f);

  bool AfterOpen() const;

  std::string GroupKey;
  DateTime OpenTime;
  DateTime EndTime;
  int OpenType = 0;

 private:
  UnknownMembers _unknown;
};

/// What the player did in one seasonal event. The pass members exist only for pass events, and stay absent otherwise.
struct LobbyEventData {
  /// For the reader, which then takes the stored key.
  LobbyEventData();
  explicit LobbyEventData(std::string eventKey);
  void Describe(Fields& f);

  void AddPurchaseCount(std::string_view shopKey);
  /// Looking an item up leaves its entry; a daily item starts again on a later calendar day.
  int GetPurchaseCount(std::string_view shopKey);
  DateTime GetLatestResetTime(std::string_view shopKey);
  bool IsPurchased(std::string_view shopKey) const;
  /// The bought decorations of that event and shop group.
  std::vector<std::string> GetLobbyObjectShopDatas(std::string_view eventKey, std::string_view groupKey) const;
  bool IsGetReward(std::string_view groupKey, int level);
  void AddGetReward(std::string_view groupKey, int level);
  void SetPassVip();
  /// The step that the points reach on the event's pass.
  int GetRewardPassStep() const;
  /// The step, at once and whenever the points move it.
  Observable<int> ObserveRewardStep() const;
  bool IsEventEnd() const;
  bool IsPassEvent() const;

  std::string EventKey;
  DateTime EventStartTime;
  ReactiveProperty<int> EventPoint;
  int PassDialogue = 0;
  int FlowerCount = 0;
  bool BoosterOnOff = false;
  int BoosterCount = 0;
  DateTime BoosterStartTime;
  DateTime MultipleEndTime;
  DateTime EventEndTime;
  ReactiveDictionary<std::string, std::shared_ptr<LobbyEventShopData>> LobbyEventShopDatas;
  std::shared_ptr<std::vector<int>> GetReward;
  std::shared_ptr<OrderedMap<std::string, std::vector<int>>> GetRewardGroup;
  std::shared_ptr<OrderedMap<std::string, std::shared_ptr<LobbyEventShopGroup>>> ShopGroups;
  std::shared_ptr<ReactiveProperty<bool>> IsVip;
  std::shared_ptr<ReactiveCollection<int>> GetRewardStep;
  std::shared_ptr<ReactiveCollection<int>> GetRewardStepVip;

 private:
  /// A pass event gets its pass members, also when its row came back after the record was saved.
  void AddPassMembers();
  /// Every run of an event kind shares the kind's steps.
  std::string EventKeyOfPass() const;
  std::shared_ptr<LobbyEventShopData> Entry(std::string_view shopKey);

  UnknownMembers _unknown;
};

/// The profile's seasonal events, one record for each event the player touched, in the order they were made.
struct LobbyEventLocal {
  void Describe(Fields& f);

  std::shared_ptr<LobbyEventData> GetLobbyEventData(std::string_view eventKey) const;
  std::shared_ptr<LobbyEventData> TryAddLobbyEventData(std::string_view eventKey);
  ReactiveProperty<int>& GetEventPoint(std::string_view eventKey);
  bool HasEventPoint(std::string_view eventKey, int point);
  void AddEventPoint(std::string_view eventKey, int point);
  /// Checks nothing: the spender asks `HasEventPoint` first.
  void UseEventPoint(std::string_view eventKey, int point);
  /// Counts it, and gives a decoration row's object to the player.
  void PurchaseItem(std::string_view eventKey, std::string_view shopKey);
  int GetPurchaseCount(std::string_view eventKey, std::string_view shopKey);
  bool GetBooster(std::string_view eventKey) const;
  void SetBoosterOnOff(std::string_view eventKey, bool onOff);
  int GetBoosterCount(std::string_view eventKey) const;
  void AddBoosterCount(std::string_view eventKey);
  std::optional<std::string> GetOnBoosterEvent() const;
  int GetFlowerCount(std::string_view eventKey) const;
  void SetFlowerCount(std::string_view eventKey, int count);
  void SetMultipleEndTime(std::string_view eventKey, DateTime endTime);
  DateTime GetMultipleEndTime(std::string_view eventKey) const;
  /// Replaces a group in its place, or appends a new one: the order is the order in which groups open.
  void SetShopProgresses(std::string_view eventKey, const LobbyEventShopGroup& shopGroup);
  const OrderedMap<std::string, std::shared_ptr<LobbyEventShopGroup>>* GetShopGroups(std::string_view eventKey) const;
  std::shared_ptr<LobbyEventShopGroup> GetShopGroupData(std::string_view eventKey, std::string_view groupKey) const;
  bool IsShopGroupOpened(std::string_view eventKey, std::string_view groupKey) const;
  std::vector<std::string> GetShopGroupKeys(std::string_view eventKey) const;
  /// None after the last; the first for a key that is not there.
  std::optional<std::string> GetNextShopGroupKey(std::string_view eventKey, std::string_view groupKey) const;
  void SetShopGroupOpened(std::string_view eventKey, std::string_view groupKey, int value);
  void SetPassDialogue(std::string_view eventKey, int passDialogue);
  bool IsPassVip(std::string_view eventKey);
  void SetPassVip(std::string_view eventKey);
  /// Fires when either received list changes; none for an event without a pass.
  std::optional<Observable<Unit>> GetObservablePassReceived(std::string_view eventKey);

  bool HasSeenHalloweenNotice = false;
  ReactiveDictionary<std::string, std::shared_ptr<LobbyEventData>> LobbyEventDatas;

 private:
  UnknownMembers _unknown;
};
