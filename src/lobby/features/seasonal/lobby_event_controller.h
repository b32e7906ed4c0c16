#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "analytics/events/live_event_reports.h"
#include "base/date_time.h"
#include "base/enum.h"
#include "base/geometry.h"
#include "base/observable.h"
#include "engine/injection/service.h"
#include "ids/item_type.h"
#include "lobby/features/passes/pass_step_state.h"

NAMED_ENUM(LobbyEvent, Halloween_0, Christmas_0, Spring_0, Easter_0, Summer_0, Anniversary1st, Default = 999);
/// Flags: a row's `EventType` is one of them.
NAMED_ENUM(LobbyEventType, None = 0, EventPoint = 1, EventPass = 2, JustEvent = 4);

namespace GameData {
struct LobbyEventData;
struct LobbyEventShopData;
}  // namespace GameData
class ProductBuffController;
struct LobbyEventLocal;
struct UserData;

/// Published when an event's points grow.
struct LobbyEventPointEarnedMsg {
  std::string Key;
  LobbyEventType EventType = LobbyEventType::None;
};

/// Runs the seasonal events: their windows, points, shop and pass. An event goes by the key of its run (its
/// `LobbyEvent` row); each run is of a kind, whose views, pass steps and texts it uses. Lists hold run keys, in the
/// order of the table.
class LobbyEventController final : public Service {
 public:
  using Category = AnalyticsController::EventPointEarnedCategory;

  explicit LobbyEventController(Container& container);
  ~LobbyEventController() override;

  /// None outside the lobby.
  static Ref<LobbyEventController> Instance();
  static const GameData::LobbyEventData* GetRow(std::string_view eventKey);
  static std::optional<LobbyEvent> KindOf(std::string_view eventKey);
  /// The run of that kind that a player meets now: the one whose notice-to-shop-end window holds today, else the
  /// last one begun; empty when there is none. The name of a kind is also taken for a run of it.
  static std::string KeyOf(LobbyEvent kind);
  static std::string KeyOf(std::string_view keyOrKind);
  /// From the table alone, for those who ask before there is an instance.
  static std::vector<std::string> GetCurrentFlowerEventsForce();

  // Windows.
  bool AfterFirstStartDate(const GameData::LobbyEventData& row) const;
  /// All its start quests are done, or it counts as opened.
  bool IsStarted(const GameData::LobbyEventData& row) const;
  bool CanEarnEventPoint(std::string_view eventKey) const;
  bool CanEarnEventPoint(LobbyEvent kind) const { return CanEarnEventPoint(KeyOf(kind)); }
  bool CanEarnEventPoint(LobbyEventType type, std::string_view eventKey) const;
  /// Of any event.
  bool CanEarnEventPoint() const { return !GetCurrentEvents().empty(); }
  /// At subscription, after every quest opened or completed, and at every change of day.
  Observable<bool> ObservableCanEarnEventPoint(LobbyEvent kind) const;
  Observable<bool> ObservableCanEarnEventPoint() const;
  /// The shop's window is open and the event has started for the player.
  bool CanUseEventPoint(std::string_view eventKey) const;
  bool CanUseEventPoint() const;
  std::vector<std::string> GetCurrentEvents() const;
  std::vector<std::string> GetCurrentEvents(Category category) const;
  std::vector<std::string> GetCurrentEvents(LobbyEventType type) const;
  std::vector<std::string> GetCurrentFlowerEvents() const;
  /// Whether any current event takes points of that kind.
  bool AcceptsPoints(Category category) const { return !GetCurrentEvents(category).empty(); }
  /// The shop's end, or a player's own end, fixed on the first ask once the points have begun.
  DateTime GetEventEndTime(std::string_view eventKey) const;
  /// The same without fixing anything: the minimum date while a personal end is not set.
  DateTime TryGetEventEndTime(std::string_view eventKey) const;
  /// Until the end while the shop can be used; zero otherwise.
  TimeSpan GetRemainTime(std::string_view eventKey) const;
  bool CanMultiplePoint() const;
  /// Whether a purchase of that product earns the event's multiplied points: not the events' own packs, which
  /// carry their points already.
  bool IsApplyMultiple(std::string_view eventKey, std::string_view productId) const;
  /// What a purchase of that product earns the event: doubled in its multiplier window.
  int PurchasePoints(std::string_view eventKey, int points, std::string_view productId) const;
  /// What a purchase's points come to in each running shop event, with the picture of that event's points, as the
  /// purchase grants them: its reward window lists them beside the items.
  std::vector<std::pair<std::string, int>> PurchasePointRewards(int points, std::string_view productId) const;

  // Points.
  int GetEventPoint(std::string_view eventKey) const;
  /// Adds to every current event that takes the category, flying from `position`.
  void AddCurrentEventPoint(int count, int questId, Vector3 position, Category category);
  void AddCurrentEventPoint(int count, int questId = 0, Vector3 position = {}) {
    AddCurrentEventPoint(count, questId, position, Category::ETC);
  }
  /// A board item's tap, for the event of that key or kind.
  void AddCurrentEventPoint(int count, std::string_view eventKey, Vector3 position);
  void AddCurrentFlowerEventPoint(int points, int count, ItemType type, int questId, Vector3 position,
                                  Category category);
  void AddEventPoint(std::string_view eventKey, int points, Vector3 position);
  /// A purchase's points, to every current event that takes them from the shop; its popup shows them.
  void JustAddCurrentEventPoint(int points, std::string_view productId);
  /// False, changing nothing, when the event holds fewer.
  bool UseEventPoint(std::string_view eventKey, int points, std::string_view shopKey,
                     AnalyticsController::EventPointSpentCategory category);
  /// The points a purchase earned, flying from where it was bought; it adds nothing.
  void ShowEventPointAddFX(int points, std::string_view inAppKey, Vector3 from, Category category);
  /// The points of a flower that boosts a current flower event, if it is one.
  std::optional<int> IsBoosterFlower(ItemType type) const;
  std::string GetCurrencyName(std::string_view eventKey) const;
  /// Whether the event's start dialogue was played; false without its record.
  bool HasPassDialogue(std::string_view eventKey) const;

  // Shop.
  enum class ShopResult { Bought, SoldOut, NeedMorePoints, Decoration };
  static std::vector<const GameData::LobbyEventShopData*> GetShopList();
  bool IsShopItemLocked(std::string_view eventKey, std::string_view shopKey) const;
  bool IsShopItemPurchasable(std::string_view eventKey, std::string_view shopKey) const;
  int GetPurchasableLobbyObjectCount(std::string_view eventKey, std::string_view groupKey) const;
  bool IsFreeTutorialShopItem(std::string_view shopKey) const;
  /// An item row is granted, counted and paid; a decoration row is left to its purchase popup, which pays and
  /// places it (`BuyDecoration`).
  ShopResult TryPurchase(std::string_view shopKey);
  bool BuyDecoration(std::string_view shopKey);

  // The pass of a pass event.
  int GetRewardPassStep(std::string_view eventKey) const;
  bool IsMaxStep(LobbyEvent kind) const;
  SeasonPassStepState GetStepState(std::string_view eventKey, int step) const;
  bool IsAlreadyAcceptReward(std::string_view eventKey, int step, bool isVip) const;
  bool IsVip(std::string_view eventKey) const;
  bool AcceptReward(std::string_view eventKey, int step, bool isVip);
  /// The highest reached step with a reward still to take (VIP ones only while VIP).
  std::optional<int> HaveUnreceivedRewardsWithoutVip(std::string_view eventKey) const;
  /// Steps 0 to the reached one, free before VIP, with rewards not yet taken; and a decoration among them.
  std::vector<std::pair<int, bool>> GetAllUnreceivedPassRewards(std::string_view eventKey,
                                                                std::string* lobbyObjectKey = nullptr) const;
  /// Once the points are over, grants every reward still waiting, without popups.
  void TryStartPastPassRewards(std::string_view eventKey);
  void SetPassVip(std::string_view eventKey);
  /// After a purchase or a shop buy: the profile forced to disk, and a server save asked for.
  static void SaveEverywhere();

  // The end.
  struct Exchange {
    int Points = 0;
    int Coins = 0;
  };
  /// The leftover points become coins, up to the cap, and are spent. A pass event keeps them: they are its steps.
  Exchange ExchangeAtEnd(std::string_view eventKey);
  /// Whether the end popup leads on to the pass: rewards wait, or the VIP pass is still offered for 36 hours.
  bool NeedToShowPassAfterEnd(std::string_view eventKey) const;

 private:
  LobbyEventLocal& Local() const;
  bool IsPointDate(const GameData::LobbyEventData& row) const;
  bool IsShopEventDate(const GameData::LobbyEventData& row) const;
  bool Accepts(const GameData::LobbyEventData& row, Category category) const;
  Observable<> Changes() const;

  std::shared_ptr<UserData> _user;
  Ref<ProductBuffController> _buff;
};
