#include "boot/profile/user_data.h"

#include <algorithm>

#include "analytics/app_event_data_local.h"
#include "backend/environment.h"
#include "base/format.h"
#include "base/message_broker.h"
#include "boot/profile/notification_local.h"
#include "boot/profile/profile_records.h"
#include "cooking/state/live_ops/controller_advent_calendar.h"
#include "economy/reward_history_local.h"
#include "economy/subscribe_vip_data_local.h"
#include "engine/localization/localization.h"
#include "framework/xml/xml_document.h"
#include "lobby/board/records/feature_records.h"
#include "lobby/board/records/merge_board_local.h"
#include "lobby/delivery/i2_loader.h"
#include "lobby/economy/energy_buff_local.h"
#include "lobby/features/cook_ad/cook_ad_local.h"
#include "lobby/features/flower_garden/flower_board_quest_local.h"
#include "lobby/features/flower_garden/flower_garden_local.h"
#include "lobby/features/local_events/event_data_local.h"
#include "lobby/features/passes/periodical_event_local.h"
#include "lobby/features/passes/season_pass_local.h"
#include "lobby/features/quests/quest_local.h"
#include "lobby/features/quests/quest_pass_rate_data_local.h"
#include "lobby/features/seasonal/lobby_event_local.h"
#include "lobby/features/vip/piggy_bank_data_local.h"
#include "lobby/guide/guide_local.h"
#include "lobby/guide/navigation_info.h"
#include "lobby/map/lobby_object_data_local.h"
#include "lobby/map/map_data_local.h"
#include "lobby/shop/ads/time_skip_reward_ad_local.h"
#include "lobby/shop/billing/purchase_data_local.h"
#include "lobby/shop/data_shop.h"
#include "lobby/shop/shop_local.h"
#include "lobby/story/dialogue_data_local.h"
#include "social/social_records.h"
#include "utils/lobby/game_time.h"

namespace {

constexpr int BoardExpansionQuest = 1010;
constexpr int StarterPackSlots = 5;

struct CurrentProfile {
  std::shared_ptr<UserData> data;
};

void ReplaceRetiredItems(const auto& items) {
  for (const std::shared_ptr<MergeItemLocal>& item : items) {
    if (item && item->ItemType == ItemType::Emptyzhongzi_xiaodai_04) item->ItemType = ItemType::xian_01;
  }
}

}  // namespace

const std::shared_ptr<UserData>& UserData::Instance() { return Global<CurrentProfile>().data; }

Task<> UserData::WaitUntilInstance() {
  if (!Instance()) co_await MessageBroker::Receive<UserDataInitialized>();
}

UserData::UserData()
    : Quest(std::make_shared<QuestLocal>()),
      Shop(std::make_shared<ShopLocal>()),
      Tutorial(std::make_shared<GuideLocal>()),
      Guild(std::make_shared<GuildLocal>()),
      Settings(std::make_shared<SettingsLocal>()),
      Notification(std::make_shared<NotificaltionLocal>()),
      MapData(std::make_shared<MapDataLocal>()),
      AppEventData(std::make_shared<AppEventDataLocal>()),
      MailDataLocal(std::make_shared<::MailDataLocal>()),
      EventDataLocal(std::make_shared<::EventDataLocal>()),
      FriendsData(std::make_shared<FriendsDataLocal>()),
      ProfileData(std::make_shared<ProfileDataLocal>()),
      PurchaseData(std::make_shared<PurchaseDataLocal>()),
      LobbyObjectData(std::make_shared<LobbyObjectDataLocal>()),
      RewardHistory(std::make_shared<RewardHistoryLocal>()),
      PiggyBankData(std::make_shared<PiggyBankDataLocal>()),
      PurchaseGroupDataLocal(std::make_shared<::PurchaseGroupDataLocal>()),
      PostProcessDataLocal(std::make_shared<::PostProcessDataLocal>()),
      VelkasData(std::make_shared<VelkasDataLocal>()),
      FlowerGardenLocal(std::make_shared<::FlowerGardenLocal>()),
      FlowerBoardQuestLocal(std::make_shared<::FlowerBoardQuestLocal>()),
      TimeSkipRewardAdLocal(std::make_shared<::TimeSkipRewardAdLocal>()),
      LobbyEventLocal(std::make_shared<::LobbyEventLocal>()),
      SeasonPass(std::make_shared<SeasonPassLocal>()),
      PeriodicalEventLocal(std::make_shared<::PeriodicalEventLocal>()),
      EnergyBuff(std::make_shared<EnergyBuffLocal>()),
      ProductBuff(std::make_shared<ProductBuffLocal>()),
      CookAdLocal(std::make_shared<::CookAdLocal>()),
      SubscribeVIP(std::make_shared<SubscribeVIPDataLocal>()),
      GameLockSetting(std::make_shared<::GameLockSetting>()),
      NavigationInfo(std::make_shared<::NavigationInfo>()) {
  DialogueData = std::make_shared<DialogueDataLocal>();
  QuestPassRateDataLocal = std::make_shared<::QuestPassRateDataLocal>();
}

void UserData::Describe(Fields& f) {
  f("DataVersion", DataVersion);
  f("InternalVersion", InternalVersion);
  f("Gold", Gold);
  f("Jewel", Jewel);
  f("Exp", Exp);
  f("Level", Level);
  f("CurrentExp", CurrentExp);
  f("Energy", Energy);
  f("Star", Star);
  f("LastEnergyChargeTime", LastEnergyChargeTime);
  f("Inventory", Inventory);
  f("InventoryAmount", InventoryAmount);
  f("InventoryAmountStarterPack", InventoryAmountStarterPack);
  f("InventoryAmountPeriodicalEvent", InventoryAmountPeriodicalEvent);
  f("Quest", Quest);
  f("Shop", Shop);
  f("Tutorial", Tutorial);
  f("DateTimeSave", DateTimeSave);
  f("Guild", Guild);
  f("Settings", Settings);
  f("Notification", Notification);
  f("MapData", MapData);
  f("LastStep", LastStep);
  f("AppEventData", AppEventData);
  f("InduceRating", InduceRating);
  f("MailDataLocal", MailDataLocal);
  f("EventDataLocal", EventDataLocal);
  f("EnergyBoosterEndTime", EnergyBoosterEndTime);
  f("EventCoin", EventCoin);
  f("MainBoardForceExpand", MainBoardForceExpand);
  f("FriendsData", FriendsData);
  f("ProfileData", ProfileData);
  f("FirstViewTime", FirstViewTime);
  f("DialogueData", DialogueData);
  f("PurchaseData", PurchaseData);
  f("LobbyObjectData", LobbyObjectData);
  f("RewardHistory", RewardHistory);
  f("PiggyBankData", PiggyBankData);
  f("PurchaseGroupDataLocal", PurchaseGroupDataLocal);
  f("PostProcessDataLocal", PostProcessDataLocal);
  f("CollectionItems", CollectionItems);
  f("CollectionCategories", CollectionCategories);
  f("VelkasData", VelkasData);
  f("ChangeableItems", ChangeableItems);
  f("AdditionalItemReward", AdditionalItemReward);
  f("GameVersion", GameVersion);
  f("FirstInstallVersion", FirstInstallVersion);
  f("IsFirstPlay", IsFirstPlay);
  f("FirstAccessDate", FirstAccessDate);
  f("QuestPassRateDataLocal", QuestPassRateDataLocal);
  f("DictBoardLocals", DictBoardLocals);
  f("ItemSold", ItemSold);
  f("FlowerGardenLocal", FlowerGardenLocal).EmptyWhenAbsent();
  f("FlowerBoardQuestLocal", FlowerBoardQuestLocal).EmptyWhenAbsent();
  f("TimeSkipRewardAdLocal", TimeSkipRewardAdLocal);
  f("LobbyEventLocal", LobbyEventLocal).EmptyWhenAbsent();
  f("SeasonPass", SeasonPass).EmptyWhenAbsent();
  f("PeriodicalEventLocal", PeriodicalEventLocal).EmptyWhenAbsent();
  f("EnergyBuff", EnergyBuff);
  f("ProductBuff", ProductBuff);
  f("CookLocalSaveData", CookLocalSaveData).SkipDefault();
  f("CookSaveData", CookSaveData).SkipDefault();
  f("RegAppVersion", RegAppVersion);
  f("CookAdLocal", CookAdLocal);
  f("HSC", HelpShiftConversationStartedCount);
  f("DLR", DeepLinkReward);
  f("VipPoint", VipPoint);
  f("SubscribeVIP", SubscribeVIP);
  f("HasVipAppear", HasVipAppear);
  f("LastPlayTutorialInfo", LastPlayTutorialInfo);
  f("GameLockSetting", GameLockSetting);
  f("NavigationInfo", NavigationInfo);
  f("IsReceivedBoosterProtect", IsReceivedBoosterProtect);
  f("IsReceivedBoosterSellDouble", IsReceivedBoosterSellDouble);
  f("IsReceivedBoosterFreeze", IsReceivedBoosterFreeze);
  f("IsReceivedBoosterQuickly", IsReceivedBoosterQuickly);
  f("IsReceivedBoosterWaiter", IsReceivedBoosterWaiter);
  f("IsReceivedBoosterSugar", IsReceivedBoosterSugar);
  f("CameraPosition", CameraPosition).SkipDefault();
  f("LastLoginTime", LastLoginTime);
  f.KeepUnknown(_unknown);
  f.AfterRead([this] { OnDeserialized(); });
  f.BeforeWrite([this] { OnSerializing(); });
}

void UserData::Init() {
  Global<CurrentProfile>().data = shared_from_this();
  // A language that comes in a bundle of its own has no texts, and so cannot be chosen, until it is loaded.
  const std::string& saved = Settings->SelectedLanguage;
  I2Loader::Load(saved.empty() ? Localization::Language() : saved, true);
  if (!saved.empty()) Localization::SetLanguage(saved);
  PurchaseData->CalcVip();
  MessageBroker::Publish(UserDataInitialized{});
}

int UserData::CompletedQuestCount() const { return Quest->Completed.Count(); }

int UserData::ShopPurchaseCount(std::string_view key) const {
  // Tables of a test may lack the entry, and a profile must load all the same.
  return DataShop::GetData(key) ? Shop->GetPurchaseCount(std::string(key)) : 0;
}

std::shared_ptr<MergeBoardLocal> UserData::Board(MergeBoardIdent ident) {
  if (!DictBoardLocals.GetOr(ident)) DictBoardLocals.Set(ident, MergeBoardLocal::CreateFirst(ident));
  const auto board = DictBoardLocals.At(ident);
  board->BoardIdent = ident;
  return board;
}

void UserData::OnDeserialized() {
  if (!PurchaseData) PurchaseData = std::make_shared<PurchaseDataLocal>();
  if (!PurchaseGroupDataLocal) PurchaseGroupDataLocal = std::make_shared<::PurchaseGroupDataLocal>();
  if (!EventDataLocal) EventDataLocal = std::make_shared<::EventDataLocal>();
  EventDataLocal->Migrate();
  Board(MergeBoardIdent::Main);
  if (GameVersion == 0) GameVersion = GlobalVars::VersionNumber();
  if (DataVersion == 0) DataVersion = CompatibleDataVersion;
  if (DateTimeSave == DateTime()) DateTimeSave = Clock::Now();
  if (FirstInstallVersion == 0) FirstInstallVersion = GlobalVars::VersionNumber();
  if (FirstAccessDate == DateTime()) FirstAccessDate = AppUtils::GetGameTime();
  // A profile carried over from an earlier build has been played.
  if (IsFirstPlay == 0 && FirstInstallVersion != GameVersion) IsFirstPlay = 1;
  if (RegAppVersion.empty()) RegAppVersion = GlobalVars::Version();
  if (std::exchange(InternalVersion, AlterableInternalVersion) != AlterableInternalVersion) Revise();
  Repair();
}

void UserData::Revise() {
  if (Level.Value() >= 3) GameLockSetting->ProfileTutorialComplete = true;
  Controller_Advent_Calendar::IsOldPlayer() = true;
}

void UserData::Repair() {
  if (MainBoardForceExpand.Value() < 0) {
    const bool hasExpanded = Quest->Completed.Contains(BoardExpansionQuest);
    MainBoardForceExpand = hasExpanded ? 1 : 0;
    if (hasExpanded && DataShop::GetData("BoardExpand_0")) Shop->AddPurchaseCount("BoardExpand_0");
  }
  if (const auto board = DictBoardLocals.GetOr(MergeBoardIdent::Main)) {
    for (const auto& column : board->BoardItems.StoredValue()) ReplaceRetiredItems(column);
    ReplaceRetiredItems(board->Stack);
    ReplaceRetiredItems(Inventory);
  }
  // A save from before the guide was recorded: a player with progress is past the board's first lesson, and the
  // new player's scripted products would replace the board's own chances for them.
  if (Tutorial->IsEmpty() && (Level.Value() > 1 || !Quest->Completed.empty())) Tutorial->SkipBoardLesson();
  if (ShopPurchaseCount("StarterPack_0") >= 1 && InventoryAmountStarterPack.Value() == 0) {
    InventoryAmountStarterPack = StarterPackSlots;
    InventoryAmount = InventoryAmount.Value() - StarterPackSlots;
  }
}

void UserData::OnSerializing() {
  DateTimeSave = Clock::Now();
  DataVersion = CompatibleDataVersion;
  InternalVersion = AlterableInternalVersion;
  GameVersion = std::max(GameVersion, GlobalVars::VersionNumber());
}

std::string UserDataExtension::GetAllGoldInfo() {
  const auto& user = UserData::Instance();
  if (!user || user->CookSaveData.empty()) return {};
  try {
    const XmlDocument document = XmlDocument::Parse(user->CookSaveData);
    std::string info;
    for (const XmlNode gold : document.Node().SelectNodes("/root/balance/gold")) {
      info += Format("({0},{1})", gold.GetAttrValue("name", ""), gold.GetAttrValue("value", ""));
    }
    return info;
  } catch (const XmlException&) {
    return {};
  }
}
