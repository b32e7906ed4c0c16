#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/date_time.h"
#include "base/enum.h"
#include "ids/merge_board_ident.h"
#include "platform/replaceable.h"

DECLARE_NAMED_ENUM(ItemType);
struct AppEventDataLocal;
struct DataGuild;

/// What the reports ask of other features, so that the event families stay apart from them and a test can describe
/// a player in a few lines. Everything here may be asked without a profile. The answers are the composition's
/// (composition/report_sources.cpp): only the top of the game sees every feature.
class ReportSources : public Replaceable<ReportSources> {
 public:
  /// What the profile says of the player.
  struct PlayerFacts {
    int Level = 0;
    int Gold = 0;
    int Jewel = 0;
    int Star = 0;
    int Energy = 0;
    int EventCoin = 0;
    int VipPoint = 0;
    int CompletedQuests = 0;
    DateTime FirstAccessDate;
    DateTime LastLoginTime;
    /// 1 once the main board has its ninth row.
    int MainBoardForceExpand = 0;
    int HelpShiftConversations = 0;
    std::string RegAppVersion;
    std::string NickName;
    int ProfileChanges = 0;
    int NicknameChanges = 0;
    int Friends = 0;
    bool IsFullOfFriends = false;
  };
  /// From the shop record and the purchase history.
  struct PaymentFacts {
    bool IsPayUser = false;
    int TotalPayCount = 0;
    int TotalUSD = 0;
    float TotalUSDSpent = 0;
    bool IsPurchasedSubscribe = false;
    /// Empty once the use of its currency has been reported.
    std::string LastPayItem;
    DateTime LastPayTime;
    int PayCount = 0;
    int LastPayJewel = 0;
    int LastPayCoin = 0;
  };
  /// An entry of the lobby's shop.
  struct ShopEntryFacts {
    std::string Key;
    float InAppUSD = 0;
    /// The servers' word for how it is paid: "cash", "coin" or "package".
    std::string ServerPurchaseType;
  };
  /// Something sold for money.
  struct PricedProduct {
    std::string Key;
    float InAppUSD = 0;
    std::vector<std::string> ItemKey = {};
  };
  struct LocalEventFacts {
    std::string EventKey;
    DateTime OpenTime;
    bool IsProgress = false;
    MergeBoardIdent Board = MergeBoardIdent::Main;
    int CompletedQuests = 0;
    int PastClearDialogueQuests = 0;
    int LemonActivityNum = 0;
    int CurrentLemonActivityId = 0;
  };
  struct LobbyEventFacts {
    /// None if the player has no record of the event.
    std::optional<DateTime> EventStartTime;
    int BoosterCount = 0;
    /// Purchases in its shop, of offers that hold items and of those that do not.
    int ItemPurchases = 0;
    int DecorationPurchases = 0;
  };
  /// What the profile's record and the VIP table say of the player's VIP.
  struct VipFacts {
    /// The subscription's state as last stored, and whether that is `True`.
    std::string CachedStatus;
    bool IsCachedVip = false;
    int Level = 0;
  };
  /// What the subscription's controller says.
  struct SubscriptionFacts {
    bool HasVip = false;
    DateTime ExpireDate;
    std::string Status;
  };
  /// The current pass of the periodical event.
  struct PeriodicalPassFacts {
    DateTime StartTime;
    DateTime EndTime;
    int Index = 0;
    int ParticipatedCount = 0;
    int Step = 0;
    bool IsVip = false;
  };

  /// What the quest table says of a quest.
  struct QuestFacts {
    std::string AreaGroupKey;
    std::vector<int> NeedItemCount;
    /// 0 for a quest that is done once.
    int RepeatType = 0;
    std::string CityKey;
    std::string Desc;
  };

  /// What the item table says of a kind.
  struct ItemFacts {
    /// What a tap on the item gives.
    struct Tap {
      int Gold = 0;
      int Xp = 0;
      int EventXp = 0;
    };

    std::string Name;
    /// None for an item that is not tapped.
    std::optional<Tap> Tapped;
  };

  static std::unique_ptr<ReportSources> CreateDefault();
  virtual ~ReportSources() = default;

  virtual bool HasProfile() const;
  /// Whether a lobby has opened; its saving outlives it.
  virtual bool HasOpenedLobby() const;
  /// These throw without a profile.
  virtual PlayerFacts Player() const;
  /// The counters the reports keep in the profile.
  virtual AppEventDataLocal& Counters() const;
  virtual int ShopPurchaseCount(std::string_view shopKey) const;
  /// Marks the profile as played, and gives the mark it had.
  virtual int MarkFirstPlay();
  virtual void SetLastLoginTime(DateTime utc);
  /// Forced; nothing before the first lobby.
  virtual void SaveProfile();
  /// "(name,value)" for each gold balance in the profile's cooking document; empty if that cannot be read.
  virtual std::string SavedCookingGoldInfo() const;

  virtual PaymentFacts Payments() const;
  virtual void ClearLastPayItem();
  virtual int PurchaseGroup() const;
  virtual bool OwnsBoardExpansion() const;
  virtual std::optional<ShopEntryFacts> ShopEntry(std::string_view shopKey) const;
  virtual std::optional<PricedProduct> InAppProduct(std::string_view shopKey) const;
  virtual std::string ShopKeyOf(std::string_view productId) const;
  virtual std::optional<PricedProduct> CookingProduct(std::string_view productId) const;
  virtual std::string IsoCurrencyCode(std::string_view shopKey) const;
  virtual std::string OrderIdOf(std::string_view receipt) const;

  /// None without the cooking state.
  virtual std::optional<std::string> CookingGoldInfo() const;
  virtual int CookingGold(std::string_view city) const;
  /// None without the lobby's scene.
  virtual std::optional<float> CameraZoom() const;

  virtual std::optional<QuestFacts> Quest(int id) const;
  /// The profile's open quests, in its order, and the quest area it bookmarks. They throw without a profile.
  virtual std::vector<int> OpenedQuests() const;
  virtual std::string QuestBookmark() const;
  /// The groups of the quest list that belong to an area. None without the quest controller.
  virtual std::optional<int> QuestAreaCount() const;
  /// All of its quests, and those cleared.
  virtual std::pair<int, int> AreaCompleteProgress(std::string_view areaKey) const;

  /// None for a kind that the item table doesn't list.
  virtual std::optional<ItemFacts> Item(ItemType type) const;

  /// The empty cells of a board as it is saved, or else as it would start. It throws without a profile.
  virtual int EmptyCells(MergeBoardIdent board) const;

  /// `None` before a board is loaded.
  virtual MergeBoardIdent Board() const;
  virtual bool IsBoardScreenShown() const;

  virtual LocalEventFacts LocalEvent() const;
  /// Of the current event if the key is empty.
  virtual int PastCompleteCount(std::string_view eventKey) const;
  virtual std::optional<int> LemonQuestEventCoins(int questId) const;
  virtual void ClearLemonActivity();
  virtual LobbyEventFacts LobbyEvent(std::string_view eventKey) const;
  virtual bool IsEnergyBooster(std::string_view eventKey) const;
  virtual int OpenedFactoryCount() const;
  /// None unless the key names the periodical event.
  virtual std::optional<PeriodicalPassFacts> PeriodicalPass(std::string_view eventKey) const;
  /// What the player owns of the chain that the periodical event is about.
  virtual int64_t PeriodicalItemPoints(std::string_view eventKey) const;

  virtual VipFacts Vip() const;
  /// None without the subscription's controller.
  virtual std::optional<SubscriptionFacts> Subscription() const;
  /// The open quests, as "description (id); ", and each area's cleared and total quests. They read quests through
  /// `Quest` and areas through `AreaCompleteProgress`.
  virtual std::string TaskProgress() const;
  virtual std::string AreaProgress() const;

  virtual int NicknameChangeCost() const;
  virtual std::string GuildId() const;
  virtual const DataGuild* Guild() const;
};
