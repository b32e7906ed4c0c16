#pragma once

#include <memory>
#include <optional>
#include <string>

#include "base/date_time.h"
#include "base/enum.h"
#include "base/json.h"
#include "base/reactive_collection.h"
#include "base/reactive_dictionary.h"
#include "base/reactive_property.h"
#include "events/profile_events.h"
#include "ids/merge_board_ident.h"

// Only declared, so that a change to one record rebuilds only those who look inside it.
struct AppEventDataLocal;
struct CookAdLocal;
struct DialogueDataLocal;
struct EnergyBuffLocal;
struct EventDataLocal;
struct FlowerBoardQuestLocal;
struct FlowerGardenLocal;
struct FriendsDataLocal;
struct GameLockSetting;
struct GuideLocal;
struct GuildLocal;
struct LobbyEventLocal;
struct LobbyObjectDataLocal;
struct MailDataLocal;
struct MapDataLocal;
struct MergeBoardLocal;
struct MergeItemLocal;
struct NavigationInfo;
struct NotificaltionLocal;
struct PeriodicalEventLocal;
struct PiggyBankDataLocal;
struct PostProcessDataLocal;
struct PurchaseDataLocal;
struct PurchaseGroupDataLocal;
struct ProductBuffLocal;
struct ProfileDataLocal;
struct QuestLocal;
struct QuestPassRateDataLocal;
struct RewardHistoryLocal;
struct SeasonPassLocal;
struct SettingsLocal;
struct ShopLocal;
struct SubscribeVIPDataLocal;
struct TimeSkipRewardAdLocal;
struct VelkasDataLocal;
DECLARE_NAMED_ENUM(ItemCategory);
DECLARE_NAMED_ENUM(ItemType);

/// Everything the game remembers about one player. Features change their members in place; see docs/profile.md.
///
/// No record pointer is ever empty. A record whose type belongs to a feature is made and described as the feature
/// registers it (profile_record.h). A `RawJson` member belongs to a feature that is not written yet, and goes through
/// a load and a save untouched.
struct UserData : std::enable_shared_from_this<UserData> {
  static constexpr int CompatibleDataVersion = 25;
  static constexpr int AlterableInternalVersion = 102;

  /// The current profile; empty until the lobby has loaded one.
  static const std::shared_ptr<UserData>& Instance();
  static Task<> WaitUntilInstance();

  /// For the JSON reader. A new player's profile comes from `UserProfileSaveController::InitUserData`.
  UserData();
  UserData(const UserData&) = delete;
  UserData& operator=(const UserData&) = delete;

  void Describe(Fields& f);
  /// Makes this the current profile.
  void Init();

  // The lobby, which knows the boards, quests and shop, defines these three.
  /// The saved board, which starts from its layout when it is first asked for.
  std::shared_ptr<MergeBoardLocal> Board(MergeBoardIdent ident);
  int CompletedQuestCount() const;
  int ShopPurchaseCount(std::string_view key) const;
  /// Replays the payment service's history into the profile. The lobby's shop, which knows the products, defines
  /// these two.
  Task<> StartRestorePurchase();
  /// Grants again the lasting effect of one bought product.
  Task<> Restore(std::string productID, DateTime utc);

  int DataVersion = 0;
  int InternalVersion = 0;
  ReactiveProperty<int> Gold;
  ReactiveProperty<int> Jewel{100};
  /// All experience ever earned.
  ReactiveProperty<int> Exp;
  ReactiveProperty<int> Level{1};
  /// Experience within the current level.
  ReactiveProperty<int> CurrentExp;
  ReactiveProperty<int> Energy{100};
  ReactiveProperty<int> Star;
  ReactiveProperty<DateTime> LastEnergyChargeTime;
  ReactiveCollection<std::shared_ptr<MergeItemLocal>> Inventory;
  ReactiveProperty<int> InventoryAmount{5};
  ReactiveProperty<int> InventoryAmountStarterPack;
  ReactiveProperty<int> InventoryAmountPeriodicalEvent;
  std::shared_ptr<QuestLocal> Quest;
  std::shared_ptr<ShopLocal> Shop;
  std::shared_ptr<GuideLocal> Tutorial;
  DateTime DateTimeSave;
  std::shared_ptr<GuildLocal> Guild;
  std::shared_ptr<SettingsLocal> Settings;
  std::shared_ptr<NotificaltionLocal> Notification;
  std::shared_ptr<MapDataLocal> MapData;
  ReactiveProperty<int> LastStep{-1};
  std::shared_ptr<AppEventDataLocal> AppEventData;
  /// The stars given in the rating prompt, or -1.
  ReactiveProperty<int> InduceRating{-1};
  std::shared_ptr<::MailDataLocal> MailDataLocal;
  std::shared_ptr<::EventDataLocal> EventDataLocal;
  ReactiveProperty<DateTime> EnergyBoosterEndTime;
  ReactiveProperty<int> EventCoin;
  /// 1 gives the main board its ninth row. Negative only while a profile without it is being read.
  ReactiveProperty<int> MainBoardForceExpand{-1};
  std::shared_ptr<FriendsDataLocal> FriendsData;
  std::shared_ptr<ProfileDataLocal> ProfileData;
  /// When each named view was first shown.
  ReactiveDictionary<std::string, DateTime> FirstViewTime;
  std::shared_ptr<DialogueDataLocal> DialogueData;
  std::shared_ptr<PurchaseDataLocal> PurchaseData;
  std::shared_ptr<LobbyObjectDataLocal> LobbyObjectData;
  std::shared_ptr<RewardHistoryLocal> RewardHistory;
  std::shared_ptr<PiggyBankDataLocal> PiggyBankData;
  std::shared_ptr<::PurchaseGroupDataLocal> PurchaseGroupDataLocal;
  std::shared_ptr<::PostProcessDataLocal> PostProcessDataLocal;
  ReactiveDictionary<ItemType, int> CollectionItems;
  ReactiveCollection<ItemCategory> CollectionCategories;
  std::shared_ptr<VelkasDataLocal> VelkasData;
  ReactiveDictionary<ItemType, int> ChangeableItems;
  /// The last quest whose additional item was granted.
  int AdditionalItemReward = 0;
  /// The highest build that has saved this profile.
  int GameVersion = 0;
  int FirstInstallVersion = 0;
  /// 0 until the first play is recorded, then 1.
  int IsFirstPlay = 0;
  DateTime FirstAccessDate;
  std::shared_ptr<::QuestPassRateDataLocal> QuestPassRateDataLocal;
  ReactiveDictionary<MergeBoardIdent, std::shared_ptr<MergeBoardLocal>> DictBoardLocals;
  std::vector<ItemType> ItemSold;
  std::shared_ptr<::FlowerGardenLocal> FlowerGardenLocal;
  std::shared_ptr<::FlowerBoardQuestLocal> FlowerBoardQuestLocal;
  std::shared_ptr<::TimeSkipRewardAdLocal> TimeSkipRewardAdLocal;
  std::shared_ptr<::LobbyEventLocal> LobbyEventLocal;
  std::shared_ptr<SeasonPassLocal> SeasonPass;
  std::shared_ptr<::PeriodicalEventLocal> PeriodicalEventLocal;
  std::shared_ptr<EnergyBuffLocal> EnergyBuff;
  std::shared_ptr<ProductBuffLocal> ProductBuff;
  /// The cooking mode's two XML documents. Empty texts are not written.
  std::string CookLocalSaveData;
  std::string CookSaveData;
  std::string RegAppVersion;
  std::shared_ptr<::CookAdLocal> CookAdLocal;
  int HelpShiftConversationStartedCount = 0;
  /// The reward links already claimed.
  ReactiveCollection<std::string> DeepLinkReward;
  ReactiveProperty<int> VipPoint;
  std::shared_ptr<SubscribeVIPDataLocal> SubscribeVIP;
  ReactiveProperty<bool> HasVipAppear;
  /// The cooking tutorials begun and not finished.
  OrderedMap<std::string, int> LastPlayTutorialInfo;
  std::shared_ptr<::GameLockSetting> GameLockSetting;
  std::shared_ptr<::NavigationInfo> NavigationInfo;
  bool IsReceivedBoosterProtect = false;
  bool IsReceivedBoosterSellDouble = false;
  bool IsReceivedBoosterFreeze = false;
  bool IsReceivedBoosterQuickly = false;
  bool IsReceivedBoosterWaiter = false;
  bool IsReceivedBoosterSugar = false;
  std::string CameraPosition;
  /// In UTC.
  DateTime LastLoginTime;

 private:
  void OnDeserialized();
  void OnSerializing();

  UnknownMembers _unknown;
};

namespace UserDataExtension {

/// "(name,value)" for each gold balance in the current profile's cooking document; empty if that cannot be read.
std::string GetAllGoldInfo();

}  // namespace UserDataExtension
