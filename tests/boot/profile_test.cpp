/*
 * Checks how a player's profile is read from JSON, repaired and written back, and how the records
 * kept in it count, merge and expire. Most tests load text through Read, and many write the result
 * out again and read it once more, to show that a repair holds and is not made twice. Tests that
 * reach the profile through User() call Init on it or open the lobby first. The clock starts at a
 * fixed moment and is moved by hand, which makes changes of day and week exact. The last tests
 * turn to the player's id and sign-in, with small fakes installed for the platform's side.
 */
#include <gmock/gmock.h>

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "analytics/app_event_data_local.h"
#include "backend/environment.h"
#include "backend/player_ids.h"
#include "base/format.h"
#include "boot/profile/notification_local.h"
#include "boot/profile/profile_records.h"
#include "cooking/state/live_ops/controller_advent_calendar.h"
#include "framework/log/crash_logger.h"
#include "lobby/board/records/merge_board_local.h"
#include "lobby/features/local_events/event_data_local.h"
#include "lobby/features/quests/quest_local.h"
#include "lobby/guide/guide_local.h"
#include "lobby/profile/user_profile_assistant.h"
#include "lobby/shop/shop_local.h"
#include "platform/data_folder.h"
#include "platform/key_value_store.h"
#include "platform/sign_in.h"
#include "support/lobby_test.h"
#include "utils/lobby/term_format.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class ProfileTest : public LobbyTest {
 protected:
  ProfileTest() { Clock::Set(DateTime(2027, 1, 2, 10, 0, 0)); }  // A Saturday.

  static std::shared_ptr<UserData> Read(const std::string& json) { return UserProfileSaveController::Load(json); }
};

TEST_F(ProfileTest, AbsentAndNullMembersGetTheirDefaults) {
  // Three cases in one text: a zero is a value and stays, a null number gets its default, and a
  // null object is built anew with the defaults of its own members.
  const JsonValue saved = ParseJson(ToJson(Read(R"({"Energy": 0, "Level": null, "Settings": null})")));
  const JsonValue expected = ParseJson(R"({"DataVersion": 25, "InternalVersion": 102, "Jewel": 100, "Energy": 0,
      "Level": 1, "InventoryAmount": 5, "LastStep": -1, "InduceRating": -1, "IsFirstPlay": 0, "MainBoardForceExpand": 0,
      "HSC": 0, "DLR": [], "FirstAccessDate": "2027-01-02T10:00:00"})");
  for (const auto& [name, value] : expected.items()) EXPECT_EQ(saved.at(name), value) << name;
  EXPECT_EQ(saved["FirstInstallVersion"], GlobalVars::VersionNumber());
  EXPECT_EQ(saved["Settings"]["OptionBGM"], true);
  EXPECT_EQ(saved["GameLockSetting"]["FirstPopLimits"], true);
  EXPECT_EQ(saved["DialogueData"], ParseJson(R"({"CompletedOneTime": [], "DialogueCompleteTime": {},
      "SkippedOpenQuestDialogue": {}, "OwedDialogue": []})"))
      << "the story's record starts empty";
  // The loop above looks only at the members it names; this count also notices a member that is
  // added, or one that starts or stops being written.
  EXPECT_EQ(saved.size(), 77u) << "80 members, less the two cooking documents and the camera";
}

TEST_F(ProfileTest, AProfileInPlayWritesNoMemberWhoseValueIsNull) {
  OpenLobby();
  // Letting the lobby run fills records that a freshly read profile leaves empty, so their members
  // are checked too.
  RunFrames(30);
  // Empty cells of a board stay null in their rows; only an object's members are left out.
  std::vector<std::string> nulls;
  // A lambda cannot name itself, so it is handed in as `self` to recurse. For an array the key is
  // the index, so a path shows which row holds the null.
  const auto walk = [&](const auto& self, const JsonValue& value, const std::string& path) -> void {
    for (const auto& [key, member] : value.items()) {
      const std::string inner = path + "/" + key;
      if (value.is_object() && member.is_null()) nulls.push_back(inner);
      if (member.is_structured()) self(self, member, inner);
    }
  };
  const JsonValue saved = ParseJson(ToJson(User()));
  walk(walk, saved, "");
  EXPECT_THAT(nulls, IsEmpty());
}

TEST_F(ProfileTest, WhatThisBuildDoesNotKnowSurvivesASave) {
  const JsonValue saved = ParseJson(ToJson(Read(R"({"Later": {"x": [1, null, 2.5]}, "GameVersion": 99999})")));
  EXPECT_EQ(saved["Later"], ParseJson(R"({"x": [1, null, 2.5]})"));
  // A version above this build's is kept, while the 1 in the next test is raised to the current
  // one.
  EXPECT_EQ(saved["GameVersion"], 99999);
  EXPECT_EQ(saved["IsFirstPlay"], 1) << "it comes from another build";
}

// The save comparison reads these, so a write must never carry what it was read with.
TEST_F(ProfileTest, EveryWriteStampsItsTimeAndVersionsAndRaisesAnOlderBuilds) {
  const auto profile =
      Read(R"({"DataVersion": 20, "InternalVersion": 102, "GameVersion": 1, "DateTimeSave": "2026-12-01T08:00:00"})");
  // Moving the clock makes the time of writing differ from both the stored date and the moment of
  // loading, so only a fresh stamp can pass.
  Clock::Advance(TimeSpan::FromHours(1));
  // A wrong value in memory must not reach the save: the write puts 102 in its place.
  profile->InternalVersion = 7;
  const JsonValue saved = ParseJson(ToJson(profile));
  EXPECT_EQ(saved["DateTimeSave"], ParseJson(ToJson(Clock::Now())));
  EXPECT_EQ(saved["DataVersion"], 25);
  EXPECT_EQ(saved["InternalVersion"], 102);
  EXPECT_EQ(saved["GameVersion"], GlobalVars::VersionNumber());
}

// The title stops a device whose older store holds a profile too new for this build.
TEST_F(ProfileTest, TheLegacyStoreGivesTheDataVersionItHoldsOrNone) {
  EXPECT_EQ(UserProfileSaveController::GetSaveUserDataVersion(), 0);
  {
    // The block ends this store's life before the profile code opens the same file.
    KeyValueStore legacy(DataFolder::PathOf("SaveFile.db"));
    legacy.SetString("UserData", R"({"DataVersion": 26, "Gold": 3})");
    legacy.Flush();
  }
  EXPECT_EQ(UserProfileSaveController::GetSaveUserDataVersion(), 26);
  {
    KeyValueStore legacy(DataFolder::PathOf("SaveFile.db"));
    legacy.SetString("UserData", "{oops");
    legacy.Flush();
  }
  // Text that cannot be parsed counts as holding no version, just like an absent store, but leaves
  // an error that quotes it.
  EXPECT_EQ(UserProfileSaveController::GetSaveUserDataVersion(), 0);
  EXPECT_THAT(TakeErrors(),
              testing::Contains(testing::HasSubstr("UserData(DataFormatVersion) Json Load Error : {oops")));
}

TEST_F(ProfileTest, OldProfilesAreRevisedOnce) {
  // InternalVersion 102 marks the profile as already revised, so the finished quest 1010 changes
  // nothing. The second text has the same quest but no version, and is revised.
  const auto current =
      Read(R"({"Level": 3, "InternalVersion": 102, "MainBoardForceExpand": 0, "Quest": {"Completed": [1010]}})");
  EXPECT_FALSE(current->GameLockSetting->ProfileTutorialComplete);
  EXPECT_EQ(current->MainBoardForceExpand.Value(), 0);
  // IsOldPlayer is given no profile and its answer changes with the next Read, so it has to be
  // asked here.
  EXPECT_FALSE(Controller_Advent_Calendar::IsOldPlayer());

  const auto old = Read(R"({"Level": 3, "Quest": {"Completed": [1010]}})");
  EXPECT_TRUE(old->GameLockSetting->ProfileTutorialComplete);
  EXPECT_EQ(old->MainBoardForceExpand.Value(), 1);
  EXPECT_TRUE(Controller_Advent_Calendar::IsOldPlayer()) << "the calendar hands out the days it missed";
}

TEST_F(ProfileTest, PastLocalEventsAreCountedForTheLemonTreeOnce) {
  const auto old = Read(R"({"EventDataLocal": {"PastCompleteCount": 3}})");
  EXPECT_EQ(old->EventDataLocal->DetailLocals.at("Lemon").PastCompleteCount, 3);
  // An entry for Lemon that already exists keeps its 1 and is not overwritten with the old total
  // of 3.
  const auto kept = Read(R"({"EventDataLocal": {"PastCompleteCount": 3,
      "DetailLocals": {"Lemon": {"PastCompleteCount": 1}}}})");
  EXPECT_EQ(kept->EventDataLocal->DetailLocals.at("Lemon").PastCompleteCount, 1);
  // Without an old total no entry is created.
  EXPECT_FALSE(Read("{}")->EventDataLocal->DetailLocals.contains("Lemon"));
}

TEST_F(ProfileTest, RepairsThatCountPurchasesAreMadeOnceAndHoldAfterTheirSave) {
  const auto expanded = Read(R"({"Quest": {"Completed": [1010]}})");
  EXPECT_EQ(expanded->ShopPurchaseCount("BoardExpand_0"), 1);
  // The saved text still lists quest 1010, the reason for the repair, so a repair that did not see
  // its own result would count a second purchase.
  const auto expandedAgain = Read(ToJson(expanded));
  EXPECT_EQ(expandedAgain->ShopPurchaseCount("BoardExpand_0"), 1);
  EXPECT_EQ(expandedAgain->MainBoardForceExpand.Value(), 1);

  // The starter pack's slots move to a counter of their own.
  const auto packed = Read("{}");
  packed->Shop->AddPurchaseCount("StarterPack_0");
  packed->InventoryAmount = 12;
  // The pack's five slots leave the amount once: 12 becomes 7 and 5. Made again on the second
  // pass, the repair would leave 2. `read` is declared outside the range so that each pass works
  // on the save of the one before.
  for (auto read = Read(ToJson(packed)); const int pass : {1, 2}) {
    EXPECT_EQ(read->InventoryAmount.Value(), 7) << pass;
    EXPECT_EQ(read->InventoryAmountStarterPack.Value(), 5) << pass;
    read = Read(ToJson(read));
  }
}

TEST_F(ProfileTest, ARetiredItemIsReplacedWhereverItLies) {
  const auto old = Read("{}");
  const auto retired = [] { return MergeItemLocalFactory::CreateDefault(ItemType::Emptyzhongzi_xiaodai_04); };
  const auto board = std::make_shared<MergeBoardLocal>(MergeBoardIdent::Main, 2, 2);
  board->BoardItems.At(1, 1) = retired();
  board->InsertStack(retired());
  old->DictBoardLocals.Set(MergeBoardIdent::Main, board);
  old->Inventory.Add(retired());

  // The items were put in after the profile's own load, so it takes a save and another read for
  // the replacement to see them.
  const auto repaired = Read(ToJson(old));
  const MergeBoardLocal& main = *repaired->DictBoardLocals.At(MergeBoardIdent::Main);
  for (const auto& item : {main.BoardItems.At(1, 1), main.Stack[0], repaired->Inventory[0]}) {
    EXPECT_EQ(item->ItemType, ItemType::xian_01);
  }
}

TEST_F(ProfileTest, OnlyANewPlayerGetsTheBoardsScriptedProducts) {
  // Three kinds of new player: no guide recorded, an empty one without progress, and one with a
  // finished quest whose guide already records a step.
  for (const char* json : {"{}", R"({"Tutorial": {}})", R"({"Quest": {"Completed": [1010]}, "Tutorial":
      {"TutorialStep": {"ProductItem1": false}}})"}) {
    const auto profile = Read(json);
    EXPECT_EQ(profile->Tutorial->FixedGardenToolbox.size(), 20u) << json;
    EXPECT_EQ(profile->Tutorial->FixedBlueChest01.size(), 10u) << json;
  }
  // Saves from before the guide was recorded, of players who have played on.
  for (const char* json : {R"({"Level": 2})", R"({"Quest": {"Completed": [1010]}, "Tutorial": {}})"}) {
    const auto old = Read(json);
    // The emptied lists must also survive a save; if they were read back as absent, the products
    // would be handed out after all.
    const auto again = Read(ToJson(old));
    for (const auto& profile : {old, again}) {
      const GuideLocal& guide = *profile->Tutorial;
      EXPECT_THAT(guide.FixedGardenToolbox, IsEmpty()) << json;
      EXPECT_THAT(guide.FixedBlueChest01, IsEmpty()) << json;
      EXPECT_THAT(guide.FixedBrwonChest01, IsEmpty()) << json;
      for (const TutorialStep step : {TutorialStep::ProductItem1, TutorialStep::OpenChest}) {
        // Find gives a pointer that may be null, so a step that was not recorded fails the check
        // without being dereferenced.
        const GuideFlag* flag = guide.TutorialStep.Find(step);
        EXPECT_TRUE(flag && (*flag)->Value()) << json << " " << ToText(step);
      }
    }
  }
}

TEST_F(ProfileTest, GoldInfoIsEmptyForAMalformedDocument) {
  // Init makes this the profile that User() returns, which the calls below work on.
  Read("{}")->Init();
  // An entry of zero is listed too, so B must appear in the result.
  User().CookSaveData = "<root><balance><gold name='A' value='5'/><gold name='B' value='0'/></balance></root>";
  EXPECT_EQ(UserDataExtension::GetAllGoldInfo(), "(A,5)(B,0)");
  User().CookSaveData = "<root><balance>";
  EXPECT_EQ(UserDataExtension::GetAllGoldInfo(), "");
}

TEST_F(ProfileTest, ProgressDecidesBetweenSavesAndThenTheDate) {
  struct Save {
    const char* quests;
    int exp, slots, minute;
    /// The starter pack's five slots are counted apart.
    bool pack = false;
  };
  const auto read = [](Save save) {
    // Doubled braces stand for literal ones in a format string, and the minute is padded to two
    // digits to keep the date well formed.
    const auto profile = Read(fmt::format(R"({{"Quest": {{"Completed": [{}]}}, "Exp": {}, "InventoryAmount": {},
        "DateTimeSave": "2027-01-01T10:{:02}:00"}})",
                                          save.quests, save.exp, save.slots, save.minute));
    // Set after the read, because reading a save with this purchase would take the five slots out
    // of the amount. Here 12 must stay 12, with five counted on top.
    if (save.pack) {
      profile->Shop->AddPurchaseCount("StarterPack_0");
      profile->InventoryAmountStarterPack = 5;
    }
    return profile;
  };
  // In order of weight: more quests beat 900 experience, then 10 experience beats 9 despite a
  // later cloud date, then six slots beat five. With equal progress a cloud save six minutes newer
  // still leaves the device chosen; at seven the cloud is picked, but not with certainty. In the
  // last row 12 slots and the pack's 5 make 17, which beats 16.
  const struct {
    Save device, cloud;
    bool picksDevice, isCertain, deviceIsLatest;
  } cases[] = {
      {{"1", 900, 9, 30}, {"1, 2", 100, 5, 0}, false, true, false},
      {{"1", 10, 5, 0}, {"1", 9, 9, 30}, true, true, true},
      {{"1", 10, 5, 0}, {"1", 10, 6, 0}, false, true, true},
      {{"1", 10, 5, 0}, {"1", 10, 5, 6}, true, true, true},
      {{"1", 10, 5, 0}, {"1", 10, 5, 7}, false, false, false},
      {{"1", 10, 12, 0, true}, {"1", 10, 16, 0}, true, true, true},
  };
  for (const auto& c : cases) {
    // The pointer difference is the row's index, so a failure tells which case it belongs to.
    SCOPED_TRACE(&c - cases);
    const auto device = read(c.device), cloud = read(c.cloud);
    const auto [chosen, isCertain] = UserProfileAssistant::LatestComparison(device, cloud);
    EXPECT_EQ(chosen == device, c.picksDevice);
    EXPECT_EQ(isCertain, c.isCertain);
    // This check does not follow the slots: in the third row the cloud is chosen for its extra
    // slot, yet the device still counts as the latest.
    EXPECT_EQ(UserProfileAssistant::LocalIsLatest(*device, cloud.get()), c.deviceIsLatest);
  }
}

TEST_F(ProfileTest, AnEventsBoardCanBeRemovedButNeverTheMainOne) {
  const auto user = Read("{}");
  // Asking for a board creates it, which gives the first removal something to remove.
  user->Board(MergeBoardIdent::LemonTree);
  EXPECT_FALSE(UserProfileAssistant::RemoveBoard(*user, MergeBoardIdent::Main));
  EXPECT_TRUE(user->DictBoardLocals.GetOr(MergeBoardIdent::Main));
  EXPECT_TRUE(UserProfileAssistant::RemoveBoard(*user, MergeBoardIdent::LemonTree));
  EXPECT_FALSE(UserProfileAssistant::RemoveBoard(*user, MergeBoardIdent::LemonTree)) << "it is gone already";
}

TEST_F(ProfileTest, CountersStartAgainAtMidnightAndOnSunday) {
  DailyDataLocal daily;
  WeeklyDataLocal weekly;
  const auto addAfter = [&](double hours) {
    Clock::Advance(TimeSpan::FromHours(hours));
    return std::pair(daily.AddDailyCount(), weekly.AddWeeklyCount());
  };
  // From Saturday 10:00, 13 hours lead to 23:00 on the same day, and one more to midnight, when
  // both counters restart. A day later only the daily one does.
  EXPECT_EQ(addAfter(0), std::pair(1, 1));
  EXPECT_EQ(addAfter(13), std::pair(2, 2));
  EXPECT_EQ(addAfter(1), std::pair(1, 1)) << "Sunday";
  EXPECT_EQ(addAfter(24), std::pair(1, 2)) << "Monday";
  // Nine days back from Monday is an earlier Saturday; the counters go on from 1 and 2 instead of
  // restarting.
  EXPECT_EQ(addAfter(-24 * 9), std::pair(2, 3)) << "a clock set back";
}

TEST_F(ProfileTest, ActivityIsSummedUntilItsBatchIsDue) {
  Read("{}")->Init();
  AppEventDataLocal& events = *User().AppEventData;
  const auto play = [&] {
    events.AddEnergyConsumeCount(MergeBoardIdent::Main, 2);
    events.AddObjectMoved(MergeBoardIdent::Main, true);
    events.AddMissionGameDailyData(MissiongameButtonCategory::Inventory);
  };
  for (int i = 0; i < 60; ++i) play();
  const JsonValue saved = ParseJson(ToJson(events));
  // Sixty plays spend 120 energy, and the 2 of the first play are no longer in the sum.
  EXPECT_EQ(saved["EnergyConsumeCount"]["Main"], 118) << "the first spend went at once";
  EXPECT_EQ(saved["LobbyDailyData"]["MissionGameButtonClicked"]["Inventory"], 60);
  EXPECT_EQ(saved["LobbyDailyData"]["InventoryClicked"], 55);

  Clock::Advance(TimeSpan::FromMinutes(2));
  play();
  // This play finds the batch due: the energy sum is emptied and the button count starts over with
  // this one click. The day's count of moves is not part of that and goes on to 61.
  EXPECT_THAT(events.EnergyConsumeCount, IsEmpty());
  EXPECT_EQ(events.LobbyDailyData.MissionGameButtonClicked.At(MissiongameButtonCategory::Inventory), 1);
  EXPECT_EQ(events.MissionGameDailyData.MovedDatas.At("Main_Empty").Count, 61);

  Clock::Advance(TimeSpan::FromDays(1));
  play();
  EXPECT_EQ(events.MissionGameDailyData.MovedDatas.At("Main_Empty").Count, 1);

  // Play time stops at its ceiling, however much more is added.
  events.AddPlayTime(5'999'990);
  events.AddPlayTime(3600);
  EXPECT_EQ(events.PlayTimeSec, 6'000'000);
  EXPECT_EQ(events.GetPlayTime(), 100'000);
}

// A sum that is only read or cleared is never created; a progress step is held once; the advert icon's counts, the
// connections and the interstitial adverts start again on a new day, the connections keeping the day before's.
TEST_F(ProfileTest, TheCountersKeepTheirKeysAndStepsOnceAndStartAgainOnANewDay) {
  Read("{}")->Init();
  AppEventDataLocal& events = *User().AppEventData;
  EXPECT_EQ(events.GetCountOnly("Spin"), 0);
  events.ClearCountOnly("Spin");
  EXPECT_FALSE(events.AppEventSumValues.Contains("Spin"));
  // GetCount adds one before it answers and creates the entry; GetCountOnly reads without doing
  // either.
  EXPECT_EQ(events.GetCount("Spin"), 1);
  EXPECT_EQ(events.GetCount("Spin"), 2);
  events.ClearCountOnly("Spin");
  EXPECT_EQ(events.GetCountOnly("Spin"), 0);
  // Clearing an entry that exists sets it to zero but keeps its key.
  EXPECT_TRUE(events.AppEventSumValues.Contains("Spin"));
  for (const int step : {3, 5, 3}) events.AddFirstProgress(step);
  EXPECT_THAT(events.FirstProgress, ElementsAre(3, 5));

  events.LobbyRewardAds_AddExposeCount();
  events.LobbyRewardAds_AddClickCount();
  events.LobbyRewardAds_AddExposeCount();
  events.AddConnectDailyCount();
  EXPECT_EQ(events.AddConnectDailyCount(), 2);
  events.LogInterstitialAdsPlayed();
  events.LogInterstitialAdsPlayed();
  EXPECT_EQ(events.GetInterstitialAdsCount(), 2);
  EXPECT_EQ(events.InterstitialAdsPlayedDate, Clock::Now());
  EXPECT_EQ(events.LobbyRewardAds_ExposeCount, 2);
  EXPECT_EQ(events.LobbyRewardAds_ClickCount, 1);

  Clock::Advance(TimeSpan::FromDays(1));
  // Merely reading on a new day gives 0, without an advert having been logged first.
  EXPECT_EQ(events.GetInterstitialAdsCount(), 0);
  // The first exposure of the day resets the clicks as well, although only the exposures are added
  // to.
  events.LobbyRewardAds_AddExposeCount();
  EXPECT_EQ(events.LobbyRewardAds_ExposeCount, 1);
  EXPECT_EQ(events.LobbyRewardAds_ClickCount, 0);
  EXPECT_EQ(events.AddConnectDailyCount(), 1);
  EXPECT_EQ(events.YesterdayConnectCount, 2);
}

// One entry per item and board, and per board and kind of move; a repeat only counts up.
TEST_F(ProfileTest, TheDaysBoardCountersKeepOneEntryPerItemAndBoard) {
  Read("{}")->Init();
  AppEventDataLocal& events = *User().AppEventData;
  for (const auto board : {MergeBoardIdent::Main, MergeBoardIdent::Main, MergeBoardIdent::FlowerGarden}) {
    events.AddObjectMerged("hua_shui_02", board);
    events.AddObjectGenerated("hua_shui_01", board);
    // The flag tells a move to an empty cell from an exchange. Main gets two of the first kind
    // here and one of the second below, FlowerGarden one exchange, hence three entries.
    events.AddObjectMoved(board, board == MergeBoardIdent::Main);
  }
  events.AddObjectMoved(MergeBoardIdent::Main, false);
  const auto& day = events.MissionGameDailyData;
  for (const auto* counters : {&day.MergedDatas, &day.GeneratedDatas}) {
    ASSERT_EQ(counters->size(), 2u);
    const std::string item = counters == &day.MergedDatas ? "hua_shui_02" : "hua_shui_01";
    // An entry's key joins the item's name and the board's, so the same item on two boards is
    // counted apart.
    const auto& main = counters->At(item + "_Main");
    EXPECT_EQ(std::tuple(main.ObjectName, main.BoardType, main.Count), std::tuple(item, "Main", 2));
    EXPECT_EQ(counters->At(item + "_FlowerGarden").Count, 1);
  }
  ASSERT_EQ(day.MovedDatas.size(), 3u);
  EXPECT_EQ(day.MovedDatas.At("Main_Empty").Count, 2);
  EXPECT_EQ(day.MovedDatas.At("Main_Change").Count, 1);
  const auto& garden = day.MovedDatas.At("FlowerGarden_Change");
  EXPECT_EQ(std::tuple(garden.BoardType, garden.ToEmpty, garden.Count), std::tuple("FlowerGarden", false, 1));
}

TEST_F(ProfileTest, ItemsAreCountedOnlyForNewPlayers) {
  Read("{}")->Init();
  AppEventDataLocal& events = *User().AppEventData;
  for (int i = 0; i < 3; ++i) events.AddItemMergedCount(static_cast<ItemType>(31 + i), 1, 1);
  EXPECT_EQ(events.ItemMergedCount.GetOr("Gold", 0), 2);
  EXPECT_EQ(events.ItemMergedWebCount, 2);

  // With 31 quests finished the player no longer counts as new: further merges add nothing, and
  // what had been gathered is cleared.
  for (int quest = 0; quest < 31; ++quest) User().Quest->Completed.Add(quest);
  for (int i = 0; i < 2; ++i) events.AddItemMergedCount(static_cast<ItemType>(31), 1, 1);
  EXPECT_THAT(events.ItemMergedCount, IsEmpty());
  EXPECT_EQ(events.ItemMergedWebCount, 0);
}

TEST_F(ProfileTest, SmallRecordsKeepNoDuplicatesAndNothingExpired) {
  ProfileDataLocal profile;
  profile.AddProfileImage(std::vector{5});
  // Image 35 belongs to everyone, so it is not stored as owned, but it is still marked as recent.
  profile.AddProfileImage(std::vector{5, 6, 35});
  EXPECT_THAT(profile.ProfileImageList.Items(), ElementsAre(5, 6));
  EXPECT_THAT(profile.RecentProfileImageList.Items(), ElementsAre(5, 5, 6, 35));

  MailDataLocal mails;
  mails.AddMid(1, 0, MailRewardType::HasReward);
  mails.AddMid(1, 0, MailRewardType::None);
  // Its expiry passed a second ago, so it is not kept. The first mail's expiry of 0 is not taken
  // as past, and the repeat of its id leaves its reward type as it was.
  mails.AddMid(2, Clock::Now().AddSeconds(-1).Ticks(), MailRewardType::None);
  EXPECT_EQ(ToJson(mails), R"({"Mid":[{"Id":1,"ExpiredDateTicks":0,"RewardType":1}]})");

  NotificaltionLocal reminders;
  reminders.AddNotification(LocalPushType::Energy, DateTime(5));
  // A second reminder of the same kind replaces the first, so 7 is saved and not 5.
  reminders.AddNotification(LocalPushType::Energy, DateTime(7));
  EXPECT_EQ(ParseJson(ToJson(reminders))["notifications"]["200"]["showTime"], 7);
}

TEST_F(ProfileTest, EachReminderSaysWhatItIsFor) {
  NotificaltionLocal reminders;
  reminders.AddNotification(LocalPushType::Chest, DateTime(5));
  reminders.AddNotification(LocalPushType::Energy, DateTime(5));
  const NotificationItem& chest = reminders.notifications.At(static_cast<int>(LocalPushType::Chest));
  const NotificationItem& energy = reminders.notifications.At(static_cast<int>(LocalPushType::Energy));
  EXPECT_EQ(chest.titleText, AppUtils::TermFormat("App_Name"));
  EXPECT_EQ(chest.viewText, AppUtils::TermFormat("Notification_Chest"));
  EXPECT_EQ(energy.viewText, AppUtils::TermFormat("Notification_Energy"));
  // Rules out that both terms gave one and the same text, which the comparisons above would let
  // through.
  EXPECT_NE(chest.viewText, energy.viewText);
}

TEST_F(ProfileTest, FourImagesAreEveryonesAndChangesAreCountedUpTo999) {
  ProfileDataLocal profile;
  for (const int index : {0, 35, 36, 37}) EXPECT_TRUE(profile.ContainsProfileImage(index)) << index;
  for (const int index : {1, 34, 38}) EXPECT_FALSE(profile.ContainsProfileImage(index)) << index;
  for (int i = 0; i < 1000; ++i) {
    // A thousand changes go one past the ceiling of 999.
    profile.AddNickNameChangeCount();
    // `i % 3` gives a different image from the call before, so that it counts as a change.
    profile.SetProfileImage(i % 3);
  }
  EXPECT_EQ(profile.nickNameChangeCount.Value(), 999);
  EXPECT_EQ(profile.profileChangeCount.Value(), 999);

  // A list marks every image in it as recent, owned before or not; one image alone only when it is new.
  profile.AddProfileImage(std::vector{5});
  profile.AddProfileImage(std::vector{5, 6});
  // Image 6 is owned by now, so this call adds nothing. The recent list is 5 from the first call,
  // then 5 and 6 from the second.
  profile.AddProfileImage(std::vector{6});
  EXPECT_EQ(profile.ProfileImageList.Items(), (std::vector{5, 6}));
  EXPECT_EQ(profile.RecentProfileImageList.Items(), (std::vector{5, 5, 6}));
  profile.ClearRecentProfileList();
  EXPECT_TRUE(profile.RecentProfileImageList.Items().empty());
}

TEST_F(ProfileTest, OnlyOneProviderIsLinkedAtATime) {
  LoginPlatformController::Instance().SetGoogleId("g");
  LoginPlatformController::Instance().SetFacebookId("f");
  // A new controller has only what was stored, so this shows that linking Facebook also removed
  // the stored Google id.
  const LoginPlatformController restarted;
  EXPECT_EQ(restarted.GoogleId(), "");
  EXPECT_EQ(restarted.CurrentPlatformId(), "f");
  EXPECT_EQ(restarted.CurrentPlarformType(), "Facebook");
}

TEST_F(ProfileTest, ThePlayersIdIsAnnouncedOnceAFrameHoweverOftenItIsSetAndAGoogleSignInBringsNobody) {
  UidController& uid = UidController::Instance();
  EXPECT_TRUE(uid.EmptyId());
  int signals = 0;
  auto listening = UidController::UserIdUpdate::Receive().Subscribe([&] { ++signals; });
  uid.SetId("first");
  uid.SetId("second");
  // Setting an id only marks the change; the signal waits for the next frame, which sends one for
  // both calls.
  EXPECT_EQ(signals, 0);
  RunFrames();
  EXPECT_EQ(signals, 1);
  EXPECT_EQ(UidController().Id(), "second");

  // An account deleted leaves the empty text, which a restart reads as no id.
  uid.SetId("");
  RunFrames();
  EXPECT_EQ(signals, 2);
  EXPECT_TRUE(UidController().EmptyId());
  // The callback holds a reference to a local counter, so it is withdrawn before the test ends.
  listening.Dispose();

  Task<PlatformLogin> google = LoginPlatformController::Instance().LoginGoogle();
  // The login is answered a frame later and not inside the call, with an empty user id for nobody.
  EXPECT_FALSE(google.IsCompleted());
  RunFrames();
  ASSERT_TRUE(google.IsCompleted());
  EXPECT_EQ(google.Result().UserId, "");
}

// The crash reports carry the player's id, and a player still signed in to Facebook is not asked again.
TEST_F(ProfileTest, TheCrashReportsKnowThePlayerAndASignedInFacebookUserSeesNoDialog) {
  struct Reporter final : CrashlyticsPlugin {
    void SetUserId(const std::string& id) override { Ids.push_back(id); }
    std::vector<std::string> Ids;
  };
  // Install takes over the reporter and returns a reference, through which the test can still read
  // the ids it received.
  const Reporter& reporter = CrashlyticsPlugin::Install(std::make_unique<Reporter>());
  UidController::Instance().SetId("p-1");
  UidController::Instance().SetId("");
  EXPECT_THAT(reporter.Ids, ElementsAre("p-1")) << "no id is no id to report";

  struct SignedIn final : SignInKit {
    PlatformLogin CurrentFacebookUser() const override { return {"fb-1", "token"}; }
    // Answers at once with an empty login, so an unwanted dialog shows up as a wrong user and a
    // count of 1 and not as a task that never ends.
    void LoginFacebook(const std::string&, const Done& done) override {
      ++Dialogs;
      done({});
    }
    int Dialogs = 0;
  };
  const SignedIn& kit = SignInKit::Install(std::make_unique<SignedIn>());
  const Task<PlatformLogin> login = LoginPlatformController::Instance().LoginFacebook();
  // No frame has run: a user who is already known completes the login inside the call.
  ASSERT_TRUE(login.IsCompleted());
  EXPECT_EQ(login.Result().UserId, "fb-1");
  EXPECT_EQ(kit.Dialogs, 0);
}

}  // namespace
