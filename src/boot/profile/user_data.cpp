/*
 * Builds the profile, maps it to its save and publishes it as the current one. The constructor
 * makes the records whose types are known here, then asks the registry for those that features
 * own. Describe serves reading and writing alike and attaches the two callbacks that fill gaps
 * after a read and stamp versions before a write. Init then puts the profile where Instance finds
 * it and wakes those who wait. Features must have registered their records before the first
 * profile is constructed, or the lookup throws.
 */
#include "boot/profile/user_data.h"

#include <algorithm>
#include <string_view>

#include "analytics/app_event_data_local.h"
#include "backend/environment.h"
#include "base/format.h"
#include "base/message_broker.h"
#include "boot/profile/notification_local.h"
#include "boot/profile/profile_record.h"
#include "boot/profile/profile_records.h"
#include "framework/xml/xml_document.h"
#include "ids/item_type.h"
#include "social/social_records.h"
#include "utils/lobby/game_time.h"

// The save writes the kinds of `CollectionItems` and `ItemSold` by the names that ids/item_type.h gives them.
namespace {

/// In the order in which a new profile makes them.
constexpr std::string_view MadeRecords[] = {"Quest",
                                            "Shop",
                                            "Tutorial",
                                            "MapData",
                                            "EventDataLocal",
                                            "PurchaseData",
                                            "LobbyObjectData",
                                            "RewardHistory",
                                            "PiggyBankData",
                                            "PurchaseGroupDataLocal",
                                            "FlowerGardenLocal",
                                            "FlowerBoardQuestLocal",
                                            "TimeSkipRewardAdLocal",
                                            "LobbyEventLocal",
                                            "SeasonPass",
                                            "PeriodicalEventLocal",
                                            "EnergyBuff",
                                            "ProductBuff",
                                            "CookAdLocal",
                                            "SubscribeVIP",
                                            "NavigationInfo",
                                            "DialogueData",
                                            "QuestPassRateDataLocal"};

// Held through Global, so resetting the globals also drops the current profile.
struct CurrentProfile {
  std::shared_ptr<UserData> data;
};

// One name serves as both the registry key and the member's name in the save, so the two cannot
// drift apart. The field is returned so that the caller can chain options onto it.
FieldInfo& Record(Fields& f, UserData& user, std::string_view name) {
  return ProfileRecords::Of(name).Describe(user, f, name);
}

}  // namespace

// The reference is to the shared slot itself, which Init overwrites. Copy the pointer to hold on
// to one profile across an await.
const std::shared_ptr<UserData>& UserData::Instance() { return Global<CurrentProfile>().data; }

Task<> UserData::WaitUntilInstance() {
  // Returns at once if a profile is current; otherwise it resumes on the message that Init sends
  // after filling the slot, so Instance is set by then.
  if (!Instance()) co_await MessageBroker::Receive<UserDataInitialized>();
}

UserData::UserData()
    : Guild(std::make_shared<GuildLocal>()),
      Settings(std::make_shared<SettingsLocal>()),
      Notification(std::make_shared<NotificaltionLocal>()),
      AppEventData(std::make_shared<AppEventDataLocal>()),
      MailDataLocal(std::make_shared<::MailDataLocal>()),
      FriendsData(std::make_shared<FriendsDataLocal>()),
      ProfileData(std::make_shared<ProfileDataLocal>()),
      PostProcessDataLocal(std::make_shared<::PostProcessDataLocal>()),
      VelkasData(std::make_shared<VelkasDataLocal>()),
      GameLockSetting(std::make_shared<::GameLockSetting>()) {
  // Runs after the members are initialized, so a Make function may use the records created above.
  // Make is called without a null check: a name belongs in MadeRecords only if its registration
  // supplies one. Inventory and DictBoardLocals are collections that start empty, so they are
  // described below but not listed there.
  for (std::string_view name : MadeRecords) ProfileRecords::Of(name).Make(*this);
}

// The names in quotes are the save format. Renaming a C++ member is harmless, but changing its
// quoted name would cut it off from the value in existing saves.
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
  Record(f, *this, "Inventory");
  f("InventoryAmount", InventoryAmount);
  f("InventoryAmountStarterPack", InventoryAmountStarterPack);
  f("InventoryAmountPeriodicalEvent", InventoryAmountPeriodicalEvent);
  Record(f, *this, "Quest");
  Record(f, *this, "Shop");
  Record(f, *this, "Tutorial");
  f("DateTimeSave", DateTimeSave);
  f("Guild", Guild);
  f("Settings", Settings);
  f("Notification", Notification);
  Record(f, *this, "MapData");
  f("LastStep", LastStep);
  f("AppEventData", AppEventData);
  f("InduceRating", InduceRating);
  f("MailDataLocal", MailDataLocal);
  Record(f, *this, "EventDataLocal");
  f("EnergyBoosterEndTime", EnergyBoosterEndTime);
  f("EventCoin", EventCoin);
  f("MainBoardForceExpand", MainBoardForceExpand);
  f("FriendsData", FriendsData);
  f("ProfileData", ProfileData);
  f("FirstViewTime", FirstViewTime);
  Record(f, *this, "DialogueData");
  Record(f, *this, "PurchaseData");
  Record(f, *this, "LobbyObjectData");
  Record(f, *this, "RewardHistory");
  Record(f, *this, "PiggyBankData");
  Record(f, *this, "PurchaseGroupDataLocal");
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
  Record(f, *this, "QuestPassRateDataLocal");
  Record(f, *this, "DictBoardLocals");
  f("ItemSold", ItemSold);
  Record(f, *this, "FlowerGardenLocal").EmptyWhenAbsent();
  Record(f, *this, "FlowerBoardQuestLocal").EmptyWhenAbsent();
  Record(f, *this, "TimeSkipRewardAdLocal");
  Record(f, *this, "LobbyEventLocal").EmptyWhenAbsent();
  Record(f, *this, "SeasonPass").EmptyWhenAbsent();
  Record(f, *this, "PeriodicalEventLocal").EmptyWhenAbsent();
  Record(f, *this, "EnergyBuff");
  Record(f, *this, "ProductBuff");
  f("CookLocalSaveData", CookLocalSaveData).SkipDefault();
  f("CookSaveData", CookSaveData).SkipDefault();
  f("RegAppVersion", RegAppVersion);
  Record(f, *this, "CookAdLocal");
  // This member and the next have short names in the save that differ from their C++ names.
  f("HSC", HelpShiftConversationStartedCount);
  f("DLR", DeepLinkReward);
  f("VipPoint", VipPoint);
  Record(f, *this, "SubscribeVIP");
  f("HasVipAppear", HasVipAppear);
  f("LastPlayTutorialInfo", LastPlayTutorialInfo);
  f("GameLockSetting", GameLockSetting);
  Record(f, *this, "NavigationInfo");
  f("IsReceivedBoosterProtect", IsReceivedBoosterProtect);
  f("IsReceivedBoosterSellDouble", IsReceivedBoosterSellDouble);
  f("IsReceivedBoosterFreeze", IsReceivedBoosterFreeze);
  f("IsReceivedBoosterQuickly", IsReceivedBoosterQuickly);
  f("IsReceivedBoosterWaiter", IsReceivedBoosterWaiter);
  f("IsReceivedBoosterSugar", IsReceivedBoosterSugar);
  f("CameraPosition", CameraPosition).SkipDefault();
  f("LastLoginTime", LastLoginTime);
  f.KeepUnknown(_unknown);
  // Waits until the members are read, because OnDeserialized tells a missing value by its default.
  // Both callbacks capture this, so they must not outlive the profile.
  f.AfterRead([this] { OnDeserialized(); });
  f.BeforeWrite([this] { OnSerializing(); });
}

void UserData::Init() {
  // Throws std::bad_weak_ptr unless a shared_ptr already owns the profile. The slot is filled
  // first so that the hook and the listeners see this profile through Instance, and the message
  // goes last so that listeners find the hook's work done.
  Global<CurrentProfile>().data = shared_from_this();
  if (const auto hook = ProfileRecords::Hooks().BecomingCurrent) hook(*this);
  MessageBroker::Publish(UserDataInitialized{});
}

void UserData::OnDeserialized() {
  // Zero or a default time stands for a value that the save did not have. This line must come
  // before the first-play test, which compares GameVersion with FirstInstallVersion.
  if (GameVersion == 0) GameVersion = GlobalVars::VersionNumber();
  if (DataVersion == 0) DataVersion = CompatibleDataVersion;
  if (DateTimeSave == DateTime()) DateTimeSave = Clock::Now();
  // A save with GameVersion 40 but no install version, read by build 45, gets 45 here; the two
  // differ, so the test below marks it as played. With both missing, both become 45 and
  // IsFirstPlay stays 0.
  if (FirstInstallVersion == 0) FirstInstallVersion = GlobalVars::VersionNumber();
  if (FirstAccessDate == DateTime()) FirstAccessDate = AppUtils::GetGameTime();
  // A profile carried over from an earlier build has been played.
  if (IsFirstPlay == 0 && FirstInstallVersion != GameVersion) IsFirstPlay = 1;
  if (RegAppVersion.empty()) RegAppVersion = GlobalVars::Version();
  // Stores the current revision and compares the one it replaced: 101, or 0 from a save without
  // the member, counts as revised, while 102 does not. The test is for any difference.
  const bool revised = std::exchange(InternalVersion, AlterableInternalVersion) != AlterableInternalVersion;
  // Only a revised save is changed, so a player at level 3 on the current revision keeps the
  // stored flag.
  if (revised && Level.Value() >= 3) GameLockSetting->ProfileTutorialComplete = true;
  // Comes last so that the features see the filled-in values and stamped versions. The hook is
  // optional.
  if (const auto hook = ProfileRecords::Hooks().AfterRead) hook(*this, revised);
}

// Runs for each write through Describe, even one that is only for display, so a caller that must
// not alter the save time has to put it back afterwards.
void UserData::OnSerializing() {
  DateTimeSave = Clock::Now();
  DataVersion = CompatibleDataVersion;
  // With this stamp, the next read by a build of the same revision is not treated as revised.
  InternalVersion = AlterableInternalVersion;
  // Never goes down: a profile saved by build 50 and then by build 45 keeps 50. The two versions
  // above are overwritten even if they were higher.
  GameVersion = std::max(GameVersion, GlobalVars::VersionNumber());
}

std::string UserDataExtension::GetAllGoldInfo() {
  const auto& user = UserData::Instance();
  // No profile and an empty document both give an empty text, without trying to parse.
  if (!user || user->CookSaveData.empty()) return {};
  try {
    const XmlDocument document = XmlDocument::Parse(user->CookSaveData);
    std::string info;
    for (const XmlNode gold : document.Node().SelectNodes("/root/balance/gold")) {
      // Entries follow each other without a separator: gold a with 5 and gold b with 7 give
      // "(a,5)(b,7)". A missing attribute leaves its place empty.
      info += Format("({0},{1})", gold.GetAttrValue("name", ""), gold.GetAttrValue("value", ""));
    }
    return info;
  } catch (const XmlException&) {
    // An XML error discards entries already collected, so the caller gets no partial list. Other
    // exceptions pass through.
    return {};
  }
}
