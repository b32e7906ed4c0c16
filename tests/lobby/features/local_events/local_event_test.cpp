/*
 * Drives the local events' record and controller through whole runs, with a clock the tests move
 * by hand and tables they may rewrite. One group uses a bare EventDataLocal: SetEvent opens a run,
 * Exp and Level are written straight to it, and TryFinishEvent moves the outcome into a history
 * kept per event. The other opens a lobby and goes through the controllers, so that completing
 * quest 100000 starts the lemon tree's run, experience raises its level, and an advanced clock
 * lets it end. State that must outlast a restart is checked by reopening the lobby from the
 * profile's JSON or from a recorded write.
 */
#include "lobby/features/local_events/local_event_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "analytics/analytics_controller.h"
#include "base/json.h"
#include "base/strings.h"
#include "boot/profile/user_data.h"
#include "economy/data_load.h"
#include "engine/content/content_files.h"
#include "lobby/board/merge_board_controller.h"
#include "lobby/board/records/merge_board_local.h"
#include "lobby/data/currencies_data.h"
#include "lobby/data/rows/event_rows.h"
#include "lobby/data/rows/quest_rows.h"
#include "lobby/features/local_events/event_data_local.h"
#include "lobby/features/local_events/event_quest_data.h"
#include "lobby/features/local_events/local_event_tables.h"
#include "lobby/features/quests/quest_controller.h"
#include "lobby/features/quests/quest_local.h"
#include "lobby/flow/screen_controller.h"
#include "lobby/shop/base_shop_data.h"
#include "lobby/shop/data_shop.h"
#include "lobby/shop/shop_local.h"
#include "lobby/shop/views/shop_popup.h"
#include "lobby/ui/rewards/get_reward_popup.h"
#include "support/fake_analytics.h"
#include "support/lobby_test.h"
#include "support/profile_writes.h"
#include "utils/lobby/game_time.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

// Looked up on each call rather than kept, since some tests reload the tables midway. The result
// is dereferenced unchecked, so the tables in use must hold a "Lemon" row.
const GameData::LocalEventData& Lemon() { return *GameData::Find<GameData::LocalEventData>("Lemon"); }

// Works on the record alone: no lobby is opened, so whatever changes in a run here is the doing of
// the record's own methods.
class LocalEventRecordTest : public EngineTest {
 protected:
  /// Reloads the tables with one text of a table file replaced.
  static void ReplaceInTable(const char* path, std::string_view text, std::string_view by) {
    const std::string table = ContentFiles::Read(path);
    // Text that is no longer in the table would make the replacement do nothing, and the test
    // would then run on the ordinary rows. A failed ASSERT leaves only this helper, not the test
    // that called it.
    ASSERT_TRUE(Strings::Contains(table, text)) << path;
    // The changed file has to be in place before the load below, which is what brings its text
    // into the tables.
    AddFile(path, Strings::Replace(table, text, by));
    DataLoad::InitFromResources();
  }
  EventDataLocal _record;
};

// The end itself still belongs to the run. With an OpenPeriod of 72 hours, the run is on at
// 72:00:00 after the opening and its reward is refused; at 72:00:01 both answers turn round.
TEST_F(LocalEventRecordTest, ARunIsOnThroughItsLastSecondAndCollectableOnlyAfter) {
  _record.SetEvent(Lemon(), 100000);
  EXPECT_EQ(_record.EndTime.Value(), _record.OpenTime.Value().AddHours(Lemon().OpenPeriod));
  Clock::Advance(TimeSpan::FromHours(Lemon().OpenPeriod));
  EXPECT_TRUE(_record.IsProgressDate());
  EXPECT_FALSE(_record.CheckGetReward());
  Clock::Advance(TimeSpan::FromSeconds(1));
  EXPECT_FALSE(_record.IsProgress());
  EXPECT_TRUE(_record.CheckGetReward());
}

// The board's quests of an earlier run are not the new run's: it starts with a record of its own, empty.
TEST_F(LocalEventRecordTest, EachRunStartsItsBoardsQuestsAfresh) {
  // The test keeps its own pointer to the old quest record, so it can tell a fresh record from the
  // same one emptied in place.
  const auto earlier = std::make_shared<QuestLocal>();
  earlier->Opened.Add(1030);
  earlier->Completed.Add(1010);
  earlier->BookmarkKey = "Lemon";
  _record.Quest = earlier;
  _record.SetEvent(Lemon(), 100000);
  ASSERT_TRUE(_record.Quest);
  EXPECT_NE(_record.Quest, earlier);
  EXPECT_TRUE(_record.Quest->Opened.empty());
  EXPECT_TRUE(_record.Quest->Completed.empty());
  EXPECT_FALSE(_record.Quest->BookmarkKey);
  EXPECT_EQ(earlier->Completed.Items(), std::vector{1010}) << "the earlier record is left as it was";
}

// Lemon's row has EventEndType 2 and five levels. IsProgressDate looks at the time and stays true,
// while IsProgress also turns false at level 5, which makes the reward collectable before the end
// time.
TEST_F(LocalEventRecordTest, ARunThatEndsAtItsTopLevelStopsThere) {
  _record.SetEvent(Lemon(), 100000);
  _record.Level = 5;
  EXPECT_TRUE(_record.IsProgressDate());
  EXPECT_FALSE(_record.IsProgress());
  EXPECT_TRUE(_record.CheckGetReward());
}

TEST_F(LocalEventRecordTest, ARunWithAnotherEndTypeRunsPastItsTopLevelToItsEnd) {
  ASSERT_EQ(LocalEventData::LocalEventDatas().front()->EventEndType, 2);
  // The text runs on into MarkObjIndex to narrow the match, as the end type alone could fit other
  // rows too. It must stay exactly as the table spells it.
  ReplaceInTable("tables/LocalEvent.json", R"("EventEndType": 2, "MarkObjIndex": 9)",
                 R"("EventEndType": 1, "MarkObjIndex": 9)");
  ASSERT_EQ(LocalEventData::LocalEventDatas().front()->EventEndType, 1) << "reloaded tables are read afresh";
  _record.SetEvent(Lemon(), 100000);
  // The same level 5 that ends a run of end type 2 has no such effect under type 1, where the
  // reward waits for the end time.
  _record.Level = 5;
  EXPECT_TRUE(_record.IsProgress());
  EXPECT_FALSE(_record.CheckGetReward());
}

TEST_F(LocalEventRecordTest, AClockSetBackBeforeTheOpeningNeitherRunsNorEndsTheRun) {
  _record.SetEvent(Lemon(), 100000);
  // The top level is set on purpose: it would make the reward collectable within the run's dates,
  // so the refusal below comes from the clock standing an hour before the opening.
  _record.Level = 5;
  Clock::Set(Clock::UtcNow().AddHours(-1));
  EXPECT_FALSE(_record.IsProgress());
  EXPECT_FALSE(_record.CheckGetReward());
}

// The run ended two hours ago, so the first 30 minutes count from now. Twenty minutes later ten
// are left, and a further 30 are added to that end, giving now plus 40. Counting from the old end
// would leave a late player with no time at all.
TEST_F(LocalEventRecordTest, ProlongingCountsFromTheLaterOfTheEndAndNow) {
  _record.SetEvent(Lemon(), 100000);
  Clock::Advance(TimeSpan::FromHours(Lemon().OpenPeriod + 2));
  _record.ExpandEndTime(30);
  EXPECT_EQ(_record.EndTime.Value(), AppUtils::GetGameTime().AddMinutes(30));
  Clock::Advance(TimeSpan::FromMinutes(20));
  _record.ExpandEndTime(30);
  EXPECT_EQ(_record.EndTime.Value(), AppUtils::GetGameTime().AddMinutes(40));
}

TEST_F(LocalEventRecordTest, FinishingKeepsTheHistoryAndClearsTheRunOnce) {
  // An event with no history answers with level 1 and no finished runs, not with a failure or
  // level 0.
  EXPECT_EQ(_record.GetMaxLevel("Lemon"), 1);
  EXPECT_EQ(_record.GetPastCompleteCount("Lemon"), 0);
  _record.SetEvent(Lemon(), 100000);
  _record.Exp = 300;
  _record.Level = 3;
  _record.TryAddCustomKey("baolei_zhenxiang_01", 0);
  _record.AddDialogueSelection(7);
  // A finish hands back the id of the quest that opened the run, as given to SetEvent, and 0 when
  // there is no run. The caller can thus tell a real finish from a repeated call.
  EXPECT_EQ(_record.TryFinishEvent(), 100000);
  EXPECT_EQ(_record.EventKey.Value(), "");
  EXPECT_EQ(_record.Exp.Value(), 0);
  EXPECT_TRUE(_record.CustomKeyList.empty());
  EXPECT_FALSE(_record.ContainsDialogueSelection(7));
  EXPECT_EQ(_record.GetPastCompleteCount("Lemon"), 1);
  // Level was written directly, without experience, so it is the finish that carries level 3 into
  // the history.
  EXPECT_EQ(_record.GetReachMaxLevel("Lemon"), 3);
  EXPECT_EQ(_record.TryFinishEvent(), 0) << "nothing is open any more";
  EXPECT_EQ(_record.GetPastCompleteCount("Lemon"), 1);
}

// The best levels only ever rise; a finish clears the whole run, its times, quests and dialogue, and custom keys
// answer by presence and by value.
TEST_F(LocalEventRecordTest, BestLevelsOnlyRiseAndAFinishClearsTheWholeRun) {
  _record.SetEvent(Lemon(), 100000);
  _record.Level = 3;
  _record.TryFinishEvent();
  // The second run gets another quest id, so the value returned by its finish shows that this run
  // was closed and not the earlier one.
  _record.SetEvent(Lemon(), 100001);
  _record.Level = 2;
  _record.SetDialogueID(5);
  _record.NextDialogueQuestID = 6;
  _record.TryAddCustomKey("baolei_zhenxiang_02", 0);
  // A key stored with the value 0 still counts as present; presence and value are separate
  // questions.
  EXPECT_TRUE(_record.ContainsCustomKey("baolei_zhenxiang_02"));
  EXPECT_TRUE(_record.CheckCustomKeyValue("baolei_zhenxiang_02", 0));
  EXPECT_FALSE(_record.CheckCustomKeyValue("baolei_zhenxiang_02", 1));
  // Adding a key that is already there replaces its value: 0 becomes 1, although the method's name
  // begins with Try.
  _record.TryAddCustomKey("baolei_zhenxiang_02", 1);
  EXPECT_TRUE(_record.CheckCustomKeyValue("baolei_zhenxiang_02", 1));
  EXPECT_EQ(_record.TryFinishEvent(), 100001);
  EXPECT_EQ(_record.GetMaxLevel("Lemon"), 3);
  EXPECT_EQ(_record.GetReachMaxLevel("Lemon"), 3) << "a lower finish keeps the best";
  EXPECT_EQ(_record.GetPastCompleteCount("Lemon"), 2);
  // The clock has not moved since the finish, so the recorded time can be compared exactly with
  // the current one.
  EXPECT_EQ(_record.GetLatestFinishedTime("Lemon"), AppUtils::GetGameTime());
  EXPECT_EQ(_record.ProgressQuestID.Value(), 0);
  EXPECT_EQ(_record.DialogueQuestID.Value(), 0);
  EXPECT_EQ(_record.NextDialogueQuestID.Value(), 0);
  EXPECT_EQ(_record.OpenTime.Value(), DateTime::MinValue());
  EXPECT_EQ(_record.EndTime.Value(), DateTime::MinValue());
  EXPECT_FALSE(_record.ContainsCustomKey("baolei_zhenxiang_02"));
  EXPECT_FALSE(_record.IsProgress());
  // The cleared end time lies far in the past, yet nothing may be collected: a record without an
  // event has no reward, whatever its dates say.
  EXPECT_FALSE(_record.CheckGetReward());
}

// A level is found by its event and number; a customer's needs come as item types with their counts; reloaded
// tables are read afresh.
TEST_F(LocalEventRecordTest, LevelsAndNeedsAreFoundByKeyAndReloadedTablesAreReadAfresh) {
  ASSERT_TRUE(EventLevelData::GetData("Lemon", 3));
  EXPECT_EQ(EventLevelData::GetData("Lemon", 3)->Level, 3);
  // Lemon's levels stop at 5, so a level past them gives null here. GetDataNextLevel, by contrast,
  // answers with the top row.
  EXPECT_FALSE(EventLevelData::GetData("Lemon", 9));
  EXPECT_EQ(EventQuestData::GetNeedItem(MergeBoardIdent::LemonTree, 1010),
            (std::vector<std::pair<ItemType, int>>{{ItemType::ningmeng_yezi_02, 1}}));
  // An unknown quest id on the lemon tree's board has no needs and gives an empty list.
  EXPECT_TRUE(EventQuestData::GetNeedItem(MergeBoardIdent::LemonTree, 999999).empty());
  ASSERT_EQ(Lemon().OpenPeriod, 72);
  // This read also fills the cached list before the tables change. Without it, the check after the
  // reload could pass on a list that had never been cached.
  const size_t rows = LocalEventData::LocalEventDatas().size();
  ReplaceInTable("tables/LocalEvent.json", R"("OpenPeriod": 72)", R"("OpenPeriod": 48)");
  EXPECT_EQ(LocalEventData::LocalEventDatas().size(), rows);
  EXPECT_EQ(LocalEventData::LocalEventDatas().front()->OpenPeriod, 48) << "the cache is dropped with the tables";
}

TEST_F(LocalEventRecordTest, AnOldSaveKeepsItsCountOfLemonRuns) {
  // The old form has one count with no event beside it. Migrate has to run after the read, and it
  // books those 4 runs on Lemon without inventing a best level.
  ReadJsonText(R"({"PastCompleteCount": 4})", FieldRefOf(_record));
  _record.Migrate();
  EXPECT_EQ(_record.GetPastCompleteCount("Lemon"), 4);
  EXPECT_EQ(_record.GetMaxLevel("Lemon"), 1);

  // Here the save holds both forms. The result is 6, the count kept per event: neither the old 4
  // nor the sum of 10, so the old field cannot count runs twice.
  EventDataLocal kept;
  ReadJsonText(R"({"PastCompleteCount": 4, "DetailLocals": {"Lemon": {"PastCompleteCount": 6}}})", FieldRefOf(kept));
  kept.Migrate();
  EXPECT_EQ(kept.GetPastCompleteCount("Lemon"), 6) << "a history kept per event wins over the old count";
}

// The record stores the event as text and the check compares it with the enumerator's name.
// Renaming an enumerator would therefore break its match with keys already in saved profiles.
TEST_F(LocalEventRecordTest, TheEventKeyIsTheNameOfTheEvent) {
  EXPECT_FALSE(_record.CheckEventKey(LocalEvent::Lemon)) << "no run";
  _record.SetEvent(Lemon(), 100000);
  EXPECT_TRUE(_record.CheckEventKey(LocalEvent::Lemon));
  EXPECT_FALSE(_record.CheckEventKey(LocalEvent::Fortress));
  EXPECT_EQ(static_cast<int>(LocalEvent::Fortress), 3);
}

/// The lemon tree's run, from its opening task to its end, in a lobby.
class LocalEventControllerTest : public LobbyTest {
 protected:
  // Quest 100000 stands open and not yet completed, so a test starts the run by completing it.
  // Tests that change the tables open the lobby again after the reload.
  void SetUp() override { OpenLobby(R"({"Quest": {"Completed": [1010, 2250, 2260], "Opened": [100000]}})"); }
  // The controller and the record are fetched at each use because several tests reopen the lobby
  // midway; a reference kept from before could belong to the earlier profile.
  static LocalEventController& Events() { return *LocalEventController::Instance(); }
  static EventDataLocal& Record() { return *User().EventDataLocal; }
  /// The offer reports since the last call, without the parameters every report carries.
  static std::string Offers(FakeAnalytics& analytics) {
    std::vector<std::string> lines;
    // The exchange takes the recorded calls out and leaves an empty list, so each use sees only
    // what was reported after the one before. The loop keeps the taken list alive until it ends.
    for (const AnalyticsCall& call : std::exchange(analytics.Calls, {})) {
      if (call.Name != "Trigger_offer") continue;
      std::string& line = lines.emplace_back(call.Name);
      for (const auto& [key, value] : call.Values) {
        // Two offers would read "Trigger_offer offer_id=A price=$1 | Trigger_offer offer_id=B
        // price=$2", so a test compares the number of reports and their content in one string.
        if (key == "offer_id" || key == "price") line += " " + key + "=" + value.ToString();
      }
    }
    return Strings::Join(" | ", lines);
  }
};

// Events and their boards name each other; a finish is counted for the analytics; a repeat opening of a story event
// waits, once its top is reached, for the quest that brings it back.
TEST_F(LocalEventControllerTest, EventsAndBoardsNameEachOtherFinishesAreCountedAndARepeatOpeningWaits) {
  using enum MergeBoardIdent;
  for (const auto& [key, board] : {std::pair{"Lemon", LemonTree}, {"CityMan", CityMan}, {"Fortress", Fortress}}) {
    EXPECT_EQ(LocalEventController::GetBoardIdent(key), board) << key;
    EXPECT_EQ(LocalEventController::GetEventKey(board), key) << key;
  }
  EXPECT_EQ(LocalEventController::GetBoardIdent(""), Main);
  // An unknown key falls back to the main board instead of failing, so a caller that needs an
  // event board has to tell Main apart.
  EXPECT_EQ(LocalEventController::GetBoardIdent("Elsewhere"), Main);
  EXPECT_EQ(LocalEventController::GetEventKey(Main), "");
  EXPECT_EQ(LocalEventController::GetEventKey(static_cast<MergeBoardIdent>(3)), "");

  // The fake goes in before the analytics start, and the Firebase check is answered before the run
  // is played. The calls are cleared just before the finish, so the list holds that step's reports
  // alone.
  FakeAnalytics& analytics = FakeAnalytics::Install();
  AnalyticsController::RuntimeInit();
  analytics.FinishFirebaseCheck(AnalyticsKit::Available);
  QuestController::Instance()->CompleteQuest(100000);
  Clock::Advance(TimeSpan::FromHours(Record().GetData()->OpenPeriod + 1));
  analytics.Calls.clear();
  Events().CheckEventFinished();
  std::vector<std::string> counted;
  for (const AnalyticsCall& call : analytics.Calls) {
    if (call.Name == "EVENT_CURRENCY")
      counted.push_back(call.Values.At("EVENT_KEY").ToString() + " " + call.Values.At("EVENT_COUNT").ToString());
  }
  // The count already includes the run being finished: the first finish reports 1, not 0.
  EXPECT_EQ(counted, std::vector<std::string>{"Lemon 1"});
  EXPECT_EQ(Record().EventKey.Value(), "");

  // Quest 23999 opens the city's event again. It goes through three states: the top never reached,
  // open; the top reached, closed; the quest CityManRepeatOpenID completed as well, open again.
  const auto* repeat = GameData::Find<GameData::QuestData>(23999);
  ASSERT_TRUE(repeat);
  EXPECT_TRUE(Events().IsOpenedEventOpenQuest(repeat)) << "the city's top never reached";
  Record().SetReachMaxLevel("CityMan", EventLevelData::GetMaxLevel("CityMan"));
  EXPECT_FALSE(Events().IsOpenedEventOpenQuest(repeat)) << "at its top: waits for the quest that brings it back";
  User().Quest->Completed.Add(LocalEventController::CityManRepeatOpenID);
  EXPECT_TRUE(Events().IsOpenedEventOpenQuest(repeat));
  EXPECT_TRUE(Events().IsOpenedEventOpenQuest(GameData::Find<GameData::QuestData>(100000))) << "no repeat";
  // A null quest passes as well, so the answer can block a repeat opening but does not stand for
  // the quest's existence.
  EXPECT_TRUE(Events().IsOpenedEventOpenQuest(nullptr));
}

TEST_F(LocalEventControllerTest, AnOfferIsReportedOncePerPeriod) {
  FakeAnalytics& analytics = FakeAnalytics::Install();
  // The clock stands still throughout, so the given periods decide, not the present time. The
  // second starts at +1h, inside the stored one ending at +2h, and is dropped whole without
  // lengthening it. The third starts at +3h, after that end, so it is reported and replaces it.
  const DateTime now = AppUtils::GetGameTime();
  // Throws away whatever was reported while the lobby opened, so the next string holds only this
  // test's offers.
  Offers(analytics);
  Record().TryAddActivityData("Pack", now, now.AddHours(2), "$1");
  EXPECT_EQ(Offers(analytics), "Trigger_offer offer_id=Pack price=$1");
  Record().TryAddActivityData("Pack", now.AddHours(1), now.AddHours(3), "$1");
  EXPECT_EQ(Offers(analytics), "") << "already reported in this period";
  EXPECT_EQ(Record().ActivityEventData.EventActivityEventDic.at("Pack").endTime, now.AddHours(2));
  Record().TryAddActivityData("Pack", now.AddHours(3), now.AddHours(5), "$1");
  EXPECT_EQ(Offers(analytics), "Trigger_offer offer_id=Pack price=$1");
  EXPECT_EQ(Record().ActivityEventData.EventActivityEventDic.at("Pack").endTime, now.AddHours(5));
}

TEST_F(LocalEventControllerTest, TheOpeningTaskStartsTheLemonTreesRun) {
  // Starts at a real row, not null, so the check below proves that a false answer also clears the
  // caller's pointer.
  const GameData::LocalEventData* running = &Lemon();
  EXPECT_FALSE(QuestController::Instance()->IsEventAlreadyProgress(100010, &running));
  EXPECT_EQ(running, nullptr) << "no run yet";
  ASSERT_TRUE(QuestController::Instance()->CompleteQuest(100000));
  EXPECT_EQ(Record().EventKey.Value(), "Lemon");
  EXPECT_EQ(Record().ProgressQuestID.Value(), 100000);
  EXPECT_EQ(Record().EndTime.Value() - Record().OpenTime.Value(), TimeSpan::FromHours(Lemon().OpenPeriod));
  EXPECT_TRUE(Events().IsProgress());
  // The quest asked about is 100010, the repeated opening, while 100000 started the run: the match
  // is by event, not by quest.
  EXPECT_TRUE(QuestController::Instance()->IsEventAlreadyProgress(100010, &running));
  ASSERT_NE(running, nullptr);
  EXPECT_EQ(running->Key, "Lemon") << "the run under way, for the cell's notice";
  EXPECT_FALSE(QuestController::Instance()->IsEventAlreadyProgress(1020, &running)) << "not an event's opening";
  EXPECT_EQ(running, nullptr);
}

// The lemon tree's sale tab opens with its run: closed before, the shop keeps it once the run is on.
TEST_F(LocalEventControllerTest, TheEventsShopTabOpensWithItsRun) {
  const std::vector<BaseShopData> list{{.Key = "Lemonade", .TabID = Lemon().ShopTabKey},
                                       {.Key = "Plain", .TabID = "Boxes"}};
  ASSERT_EQ(Lemon().ShopTabKey, "EventSale_Lemon");
  const auto keys = [&] {
    // The filter removes items from the list it is given, so each call works on a copy and the
    // second one starts again with both items.
    auto shown = list;
    DataShop::ApplyTabOpenCondition(shown);
    std::vector<std::string> names;
    for (const BaseShopData& data : shown) names.push_back(data.Key);
    return names;
  };
  EXPECT_EQ(keys(), std::vector<std::string>{"Plain"});
  ASSERT_TRUE(QuestController::Instance()->CompleteQuest(100000));
  ASSERT_TRUE(Events().IsProgress());
  // Asserted first so that a missing tab below cannot be put down to a level under the row's
  // OpenedLevel.
  ASSERT_GE(Events().Level(), Lemon().OpenedLevel);
  EXPECT_EQ(keys(), (std::vector<std::string>{"Lemonade", "Plain"}));
}

// The lemon tree's stall ends no later than the run that opened it.
TEST_F(LocalEventControllerTest, TheEventsStallEndsNoLaterThanItsRun) {
  ASSERT_TRUE(QuestController::Instance()->CompleteQuest(100000));
  ASSERT_TRUE(Events().IsProgress());
  ShopPopup::Open(Lemon().ShopTabKey, ShopFrom::MissionGameEvent);
  RunSeconds(1);
  const auto shop = UIViewController::CheckView<ShopPopup>(ViewDB::Shop);
  ASSERT_TRUE(shop);
  ASSERT_TRUE(std::ranges::any_of(shop->Tabs(), [](const auto& tab) { return tab.first == DataShop::EventSale; }));
  ShopItemBoardCollection& stock = User().Shop->GetBoard(MergeBoardIdent::LemonTree);
  // The stock is made to outlast the run by three days, and the refresh has to pull it back to the
  // run's end. A shop reopened after the run would otherwise still hold its goods.
  stock.End = Record().EndTime.Value().AddDays(3);
  shop->RefreshActiveCellViews();
  EXPECT_NEAR((stock.End - Record().EndTime.Value()).TotalSeconds(), 0, 1);
  TakeErrors();
}

TEST_F(LocalEventControllerTest, TheOpeningTasksWriteHoldsTheRunItOpened) {
  // KillStates runs the action and gives the saved profiles that a kill on the way could leave
  // behind. Reopening from the last one shows what the writes hold, not what was only in memory.
  const std::vector<std::string> states = KillStates([] { QuestController::Instance()->CompleteQuest(100000); });
  OpenLobby(states.back());
  EXPECT_TRUE(User().Quest->Completed.Contains(100000));
  EXPECT_EQ(Record().EventKey.Value(), "Lemon") << "the task is paid only with the run it opens";
  EXPECT_EQ(Record().ProgressQuestID.Value(), 100000);
}

TEST_F(LocalEventControllerTest, TheRunningEventIsDividedFromTheTasksUnderIt) {
  const auto types = [](bool loadEvent) {
    std::vector<std::string> types;
    for (const auto& entry : QuestController::Instance()->GetSortProgresses(loadEvent)) types.push_back(entry->Type());
    return types;
  };
  EXPECT_EQ(std::ranges::count(types(true), "EventBorder"), 0) << "no divider without an event";
  QuestController::Instance()->CompleteQuest(100000);
  const auto listed = types(true);
  const auto event = std::ranges::find(listed, "OpenedEvent");
  ASSERT_NE(event, listed.end());
  // Both positions are asserted before event[1] is read, since reading past the end of the list is
  // undefined.
  ASSERT_NE(event + 1, listed.end());
  EXPECT_EQ(event[1], "EventBorder") << "right after the event, before the tasks";
  EXPECT_EQ(std::ranges::count(types(false), "EventBorder"), 0) << "only a list that shows the event divides it";
}

TEST_F(LocalEventControllerTest, WhenTheTimeIsUpOnlyAnEventBoardSendsThePlayerBack) {
  OpenGameScene(R"({"Quest": {"Completed": [1010, 2250, 2260]}})");
  // This profile has no opening quest to complete, so the run is put straight into the record.
  Record().SetEvent(Lemon(), 100000);
  const auto screens = ScreenController::Instance();
  const auto boards = MergeBoardController::Instance();
  boards->Init(MergeBoardIdent::Main);
  screens->TransitionForce(ScreenState::MissionGame);
  RunSeconds(2);
  Clock::Advance(TimeSpan::FromHours(Lemon().OpenPeriod + 1));
  // The time is up by now, and two seconds give a repeated check room to fire. The player must
  // stay, because the board in play is the main one.
  RunSeconds(2);
  EXPECT_EQ(screens->ScreenState().Value(), ScreenState::MissionGame) << "the main board has no end";
  boards->Init(MergeBoardIdent::LemonTree);
  RunSeconds(1.1);  // the screen's fade, and not a tick more
  EXPECT_EQ(screens->ScreenState().Value(), ScreenState::Lobby)
      << "entering the ended event's board sends back at once";
}

TEST_F(LocalEventControllerTest, ExperienceRaisesTheLevelThroughTheTable) {
  QuestController::Instance()->CompleteQuest(100000);
  Events().AddEventXp(99);
  EXPECT_EQ(Events().Level(), 1);
  // 99 and 161 make 260, past the start of level 3 at 250 and short of level 4 at 450. The bar
  // therefore shows (260 - 250) / (450 - 250) = 0.05, counted within the level and not from zero.
  Events().AddEventXp(161);
  EXPECT_EQ(Events().Level(), 3) << "260 experience, over two thresholds at once";
  // The best level rises as soon as experience brings it, while the run is still on; no finish is
  // needed for it.
  EXPECT_EQ(Record().GetMaxLevel("Lemon"), 3);
  EXPECT_EQ(Events().StartExp(), 250);
  EXPECT_EQ(Events().NextExp(), 450);
  EXPECT_FLOAT_EQ(Events().LevelUpPercent(), 0.05f);
  Events().AddEventXp(1000);
  // At the top there is no further threshold: NextExp stays at the top's own 700 and the share is
  // held at 1, however far the experience goes beyond.
  EXPECT_TRUE(Events().IsReachMaxLevel());
  EXPECT_EQ(Events().NextExp(), 700);
  EXPECT_FLOAT_EQ(Events().LevelUpPercent(), 1);
}

TEST_F(LocalEventControllerTest, RewardsOfEveryLevelReachedAddUp) {
  QuestController::Instance()->CompleteQuest(100000);
  Events().AddEventXp(700);
  // 700 experience is exactly the start of level 5, so the list covers all five levels. Equal
  // rewards are merged into one entry, whose second value is the sum.
  const auto rewards = Events().GetRewardList();
  // Coins come at levels 2, 4 and 5; jewels at 3 and 5.
  const auto coins = std::ranges::find(rewards, LocalEventReward{ItemType::None, Currencies::Coin},
                                       &std::pair<LocalEventReward, int>::first);
  ASSERT_NE(coins, rewards.end());
  EXPECT_EQ(coins->second, 150 + 250 + 400);
  EXPECT_EQ(rewards.front().first.Currency, Currencies::Coin) << "in order of first appearance";
}

TEST_F(LocalEventControllerTest, CollectingFinishesTheRunOnceAndRemovesItsBoard) {
  QuestController::Instance()->CompleteQuest(100000);
  // The board is asked for first, so that the removal checked at the end is not that of a board
  // nobody ever touched.
  User().Board(MergeBoardIdent::LemonTree);
  Events().AddEventXp(260);
  const int gold = User().Gold.Value();
  // Called during the run, collecting must change nothing: the key stays, and the gold is still
  // there to be earned after the end.
  Events().GetReward();
  EXPECT_EQ(Record().EventKey.Value(), "Lemon") << "a running run is not finished";
  Clock::Advance(TimeSpan::FromHours(Lemon().OpenPeriod + 1));
  Events().GetReward();
  EXPECT_EQ(Record().EventKey.Value(), "");
  EXPECT_EQ(Record().GetPastCompleteCount("Lemon"), 1);
  // With no run open, the level answers 1, the same as at the start of a run.
  EXPECT_EQ(Events().Level(), 1);
  EXPECT_FALSE(User().DictBoardLocals.GetOr(MergeBoardIdent::LemonTree));
  EXPECT_GT(User().Gold.Value(), gold);
  // The next opening is looked for a few frames after the collection, not straight after the call.
  RunFrames(3);
  EXPECT_TRUE(User().Quest->Opened.Contains(100010)) << "the next run's opening";
}

// The run's end marks its rewards taken: a kill after any write of the collection finds them paid with that end, or
// neither. Experience that brings a level saves the profile on its way, so the top level pays some here.
TEST_F(LocalEventControllerTest, AKillAfterAnyWriteOfTheCollectionLeavesTheRunPaidAndEndedOrNeither) {
  constexpr const char* Path = "tables/LocalEventLevel.json";
  // The replaced row must match the table letter for letter, or no experience would be paid at the
  // top and the save it causes on the way would go untested.
  AddFile(
      Path,
      Strings::Replace(
          ContentFiles::Read(Path),
          R"("Lemon_5", "Level": 5, "Exp": 700, "EventKey": "Lemon", "Reward": ["Diamond", "Coin"], "RewardCount": [15, 400])",
          R"("Lemon_5", "Level": 5, "Exp": 700, "EventKey": "Lemon", "Reward": ["Diamond", "XP", "Coin"], "RewardCount": [15, 20, 400])"));
  DataLoad::InitFromResources();
  // SetUp opened a lobby on the ordinary tables, so it is opened again once the changed ones are
  // loaded.
  OpenLobby(R"({"Quest": {"Completed": [1010, 2250, 2260], "Opened": [100000]}})");
  QuestController::Instance()->CompleteQuest(100000);
  Events().AddEventXp(700);
  Clock::Advance(TimeSpan::FromHours(Lemon().OpenPeriod + 1));
  // Puts the ended but uncollected run on record first, so the states gathered below start from
  // exactly the values in before.
  UserProfileSaveController::Instance()->Save(true);
  const auto read = [] {
    return std::tuple(User().Gold.Value(), User().Jewel.Value(), User().Level.Value(), Record().EventKey.Value(),
                      Record().GetPastCompleteCount("Lemon"));
  };
  const auto before = read();
  const std::vector<std::string> states = KillStates([] { Events().GetReward(); });
  // Read before the loop, because each OpenLobby there replaces the profile these values come
  // from.
  const auto after = read();
  // If collecting changed nothing, every state would equal before and the loop would prove
  // nothing.
  ASSERT_NE(before, after);
  for (size_t k = 0; k < states.size(); ++k) {
    OpenLobby(states[k]);
    const auto now = read();
    // A half-done collection matches neither tuple: gold already raised with the run still named
    // "Lemon", for example, would be paid again at the next collection.
    EXPECT_TRUE(now == before || now == after)
        << "after write " << k << " of " << states.size() - 1 << ": gold " << std::get<0>(now) << ", jewels "
        << std::get<1>(now) << ", level " << std::get<2>(now) << ", run '" << std::get<3>(now) << "', ended "
        << std::get<4>(now);
  }
}

TEST_F(LocalEventControllerTest, OnlyTheFirstOpeningOfAnEventStaysOpen) {
  // 100000 and 100010 both open the lemon tree's event. Loading keeps 100000 once and drops its
  // copy and 100010; 2270 opens no event and stays.
  OpenLobby(R"({"Quest": {"Completed": [1010, 2250, 2260], "Opened": [100000, 2270, 100010, 100000]}})");
  const auto& opened = User().Quest->Opened.Items();
  EXPECT_EQ(std::ranges::count(opened, 100000), 1);
  EXPECT_EQ(std::ranges::count(opened, 100010), 0);
  EXPECT_EQ(std::ranges::count(opened, 2270), 1);
}

TEST_F(LocalEventControllerTest, AtStartARunningEventDropsItsOtherOpeningsAndAFinishedOneGetsItsRepeatBack) {
  QuestController::Instance()->CompleteQuest(100000);
  // Forced in by hand, to give the start a second opening to clear away while the run is on.
  User().Quest->Opened.Add(100010);
  OpenLobby(ToJson(User()));
  EXPECT_FALSE(User().Quest->Opened.Contains(100010)) << "the lemon tree runs already";

  // Finishing on the record alone skips the controller, so no new opening is added here. Only the
  // next start can bring 100010 back, which is what this checks.
  Record().TryFinishEvent();
  OpenLobby(ToJson(User()));
  EXPECT_EQ(std::ranges::count(User().Quest->Opened.Items(), 100010), 1) << "the next run's opening";
  EXPECT_TRUE(User().Quest->Completed.Contains(100000));
}

TEST_F(LocalEventControllerTest, ARestartKeepsTheRunAndItsEnd) {
  QuestController::Instance()->CompleteQuest(100000);
  Events().AddEventXp(120);
  // The end is kept as a moment in time: a restart must restore it, not count a new period from
  // the moment of loading.
  const DateTime end = Record().EndTime.Value();
  OpenLobby(ToJson(User()));
  EXPECT_EQ(Record().EventKey.Value(), "Lemon");
  EXPECT_EQ(Record().EndTime.Value(), end);
  EXPECT_EQ(Events().Level(), 2);
}

TEST_F(LocalEventControllerTest, TheTablesAnswerByEventLevelAndExperience) {
  struct Case {
    int exp, level;
  };
  // Below every level's experience the top level answers, as the table's last row.
  for (const auto [exp, level] : {Case{-1, 5}, Case{0, 1}, Case{99, 1}, Case{260, 3}, Case{700, 5}, Case{5000, 5}}) {
    // The row is checked before it is dereferenced below. Of the cases, 99 is still level 1, while
    // 700 meets the top's threshold exactly and already counts as level 5.
    ASSERT_TRUE(EventLevelData::GetDataByExp("Lemon", exp)) << exp;
    EXPECT_EQ(EventLevelData::GetDataByExp("Lemon", exp)->Level, level) << exp;
  }
  EXPECT_EQ(EventLevelData::GetDataNextLevel("Lemon", 4)->Level, 5);
  EXPECT_EQ(EventLevelData::GetDataNextLevel("Lemon", 5)->Level, 5) << "the top stands for the level past it";
  EXPECT_EQ(EventLevelData::GetMaxLevel("Lemon"), 5);
  EXPECT_EQ(EventLevelData::GetMaxLevel(""), 1);
  EXPECT_TRUE(EventLevelData::GetAllItems("").empty());
  EXPECT_EQ(EventLevelData::GetDataByExp("", 100), nullptr);
  EXPECT_ANY_THROW(EventQuestData::GetData(MergeBoardIdent::CityMan, 1)) << "only the lemon tree has customers";

  const auto opened = [] {
    std::vector<std::string> keys;
    for (const auto* row : LocalEventData::GetAllOpenedList()) keys.push_back(row->Key);
    return keys;
  };
  // The full list ignores the player's level and holds three events; the opened list is filtered
  // by it at each call, so the fort appears as soon as the level is 2.
  EXPECT_EQ(LocalEventData::LocalEventDatas().size(), 3);
  User().Level = 1;
  EXPECT_EQ(opened(), (std::vector<std::string>{"Lemon", "CityMan"})) << "the fort opens at level 2";
  User().Level = 2;
  EXPECT_EQ(opened(), (std::vector<std::string>{"Lemon", "CityMan", "Fortress"}));
}

// The first finish at the top level opens its own quests as well; a later one at the top only the usual ones.
TEST_F(LocalEventControllerTest, OnlyTheFirstFinishAtTheTopOpensTheTopsQuests) {
  constexpr const char* Path = "tables/Quest.json";
  // Both lemon-tree openings, the first and the repeated one, end on the same words.
  const std::string ending = R"("Desc": "Quest_Desc_100000", "EventEndOpenQuest": [100010])";
  const std::string quests = ContentFiles::Read(Path);
  // Two different positions prove that the words occur at least twice. Both openings need the
  // addition, since the runs below start from 100000 once and from 100010 twice.
  ASSERT_NE(quests.find(ending), quests.rfind(ending));
  AddFile(Path, Strings::Replace(quests, ending, ending + R"(, "EventEndMaxLevelOpenQuest": [80030])"));
  DataLoad::InitFromResources();
  OpenLobby(R"({"Quest": {"Completed": [1010, 2250, 2260], "Opened": [100000]}})");
  // Plays one run from opening to finish. The clock goes past the period and the cool time
  // together, and the frames let the finish put the next opening in place before the following run
  // needs it.
  const auto run = [](int opening, int exp) {
    ASSERT_TRUE(QuestController::Instance()->CompleteQuest(opening));
    Events().AddEventXp(exp);
    Clock::Advance(TimeSpan::FromHours(Lemon().OpenPeriod + Lemon().Cooltime + 1));
    Events().CheckEventFinished();
    RunFrames(3);
  };
  ASSERT_FALSE(User().Quest->Opened.Contains(80030));
  // 300 experience lies between 250 and 450, so the run ends at level 3. It leaves 100010 open for
  // the next run but no top reached, so the first finish at the top is still to come.
  run(100000, 300);
  EXPECT_FALSE(User().Quest->Opened.Contains(80030)) << "level 3 is not the top";
  run(100010, 700);
  EXPECT_TRUE(User().Quest->Opened.Contains(80030)) << "the first finish at the top";
  // Taken out so that its absence after the third run means it was not opened again, not merely
  // that it was never added twice.
  User().Quest->Opened.Remove(80030);
  run(100010, 700);
  EXPECT_FALSE(User().Quest->Opened.Contains(80030)) << "the top was reached before";
  EXPECT_TRUE(User().Quest->Opened.Contains(100010));
}

TEST_F(LocalEventControllerTest, TheCitysEndIsItsFailureItsResultOrAtARepeatedTopThePlainRewards) {
  const auto* city = GameData::Find<GameData::LocalEventData>("CityMan");
  // Shows the end of one city run for a given experience and an earlier best level. The history is
  // cleared each time so that no case sees the one before; 1 means none, which is also the
  // default.
  const auto ends = [&](int exp, int reachedBefore) {
    UIViewController::Instance()->HideAll();
    RunSeconds(1);
    Record().DetailLocals.clear();
    if (reachedBefore > 1) Record().SetReachMaxLevel("CityMan", reachedBefore);
    Record().SetEvent(*city, 23999);
    Events().AddEventXp(exp);
    Clock::Advance(TimeSpan::FromHours(city->OpenPeriod + 1));
    Events().ShowEventEndPopup();
    RunSeconds(1);
    std::string shown;
    for (const char* view : {ViewDB::EventCityManFailed, ViewDB::EventCityManReward, ViewDB::GetReward}) {
      // Every listed view on screen is added to the string, so two popups opened together would
      // fail the comparison as well.
      if (UIViewController::CheckView(view)) shown += view;
    }
    // Ends the run by hand, whichever popup was shown, so the next case sets its event on a record
    // with no run open.
    Record().TryFinishEvent();
    return shown;
  };
  // This run's result is judged before the history: 500 fails with or without an earlier top. Only
  // a run that reaches the top, at 1000, goes on to ask whether it was reached before.
  EXPECT_EQ(ends(500, 1), ViewDB::EventCityManFailed);
  EXPECT_EQ(ends(1000, 1), ViewDB::EventCityManReward);
  EXPECT_EQ(ends(1000, 3), ViewDB::GetReward);
  EXPECT_EQ(ends(500, 3), ViewDB::EventCityManFailed) << "short of the top this run";
}

// At a repeated top the city's plain rewards end the run once they close; a gift opened for another reason leaves
// the run alone.
TEST_F(LocalEventControllerTest, TheCitysPlainRewardsAtARepeatedTopEndTheRunWhenTheyClose) {
  const auto* city = GameData::Find<GameData::LocalEventData>("CityMan");
  const auto close = [] {
    RunSeconds(2);
    const auto popup = GetRewardPopup::Instance();
    ASSERT_TRUE(popup && popup->IsShown());
    // Starting the timer sets off the popup's closing, and the second that follows leaves time for
    // whatever is tied to it.
    popup->StartTimer();
    RunSeconds(1);
  };
  Record().SetReachMaxLevel("CityMan", EventLevelData::GetMaxLevel("CityMan"));
  Record().SetEvent(*city, 23999);
  Events().AddEventXp(1000);
  Clock::Advance(TimeSpan::FromHours(city->OpenPeriod + 1));
  // The same popup, opened for a gift while the city's run is over and waiting to be collected.
  // Everything needed to end the run is there except the link to its end, so the key must survive
  // the closing.
  UIViewController::GetView<GetRewardPopup>(ViewDB::GetReward, false)
      ->SetViewDelayed({CurrenciesData::GetDiamondIcon(5), 5}, 2);
  close();
  EXPECT_EQ(Record().EventKey.Value(), "CityMan");

  // This time the controller opens the popup, so the same closing collects and clears the run.
  Events().ShowEventEndPopup();
  close();
  EXPECT_EQ(Record().EventKey.Value(), "");
}

// The run's jewels are reported as the event's, and each board's end popup is its own event's.
TEST_F(LocalEventControllerTest, TheRunsJewelsAreReportedAsTheEventsAndEachBoardOpensItsOwnEnd) {
  // An ordinary open quest beside 100000, so the list has something to leave out.
  User().Quest->Opened.Add(2270);
  std::vector<int> openings;
  for (const auto* row : Events().GetQuestsOpenableEvent()) openings.push_back(row->Id);
  EXPECT_EQ(openings, std::vector<int>{100000}) << "only the quests that open an event";

  QuestController::Instance()->CompleteQuest(100000);
  Events().AddEventXp(700);
  Clock::Advance(TimeSpan::FromHours(Lemon().OpenPeriod + 1));
  // Hides whatever is open and waits before asking for a board's end, so a popup from the call
  // before cannot be counted for this one.
  const auto shown = [](MergeBoardIdent board) {
    UIViewController::Instance()->HideAll();
    RunSeconds(1);
    Events().ShowEventEndPopup(board);
    RunSeconds(1);
    std::string views;
    for (const char* view : {ViewDB::EventLevel, ViewDB::EventFortressReward, ViewDB::EventFortressFailed,
                             ViewDB::EventCityManFailed, ViewDB::EventCityManReward}) {
      if (UIViewController::CheckView(view)) views += view;
    }
    return views;
  };
  EXPECT_EQ(shown(MergeBoardIdent::Main), "");
  EXPECT_EQ(shown(MergeBoardIdent::LemonTree), ViewDB::EventLevel);
  // The run is the lemon tree's, at its top with 700 experience. The board picks the fort's popup,
  // and the run's level picks its reward form over the failed one.
  EXPECT_EQ(shown(MergeBoardIdent::Fortress), ViewDB::EventFortressReward) << "the run's own top, by the board";
  UIViewController::Instance()->HideAll();
  RunSeconds(1);

  FakeAnalytics& analytics = FakeAnalytics::Install();
  AnalyticsController::RuntimeInit();
  analytics.FinishFirebaseCheck(AnalyticsKit::Available);
  // Leaves only the reports made by the collection that follows.
  analytics.Calls.clear();
  Events().GetReward();
  std::vector<std::string> jewels;
  for (const AnalyticsCall& call : analytics.Calls) {
    if (call.Name == "JEWEL_EARNED")
      jewels.push_back(call.Values.At("EARNED_BY").ToString() + " " + call.Values.At("CATEGORY_DETAIL").ToString() +
                       " " + call.Values.At("HOW_MANY_JEWELS").ToString());
  }
  // Level 3 gives 5 jewels and level 5 gives 15; they arrive as one report of 20, not one for each
  // level.
  EXPECT_EQ(jewels, std::vector<std::string>{"LocalEvent Lemon 20"}) << "levels 3 and 5 together";
}

// The views hear once of the end that stood when the lobby opened, at that moment, and of nothing in between.
TEST_F(LocalEventControllerTest, TheEndThatStoodAtTheStartIsSignalledOnceWhenItComes) {
  Record().SetEvent(Lemon(), 100000);
  // The end is set three seconds ahead and the lobby reopened from that profile, so this is the
  // end it finds at its start.
  Record().EndTime = AppUtils::GetGameTime() + TimeSpan::FromSeconds(3);
  OpenLobby(ToJson(User()));
  // The subscription is given the receiver's address and a reference to the counter, so both are
  // declared here to last through every run of the clock below.
  Object receiver;
  int signals = 0;
  Events().observableCheckEvent().Subscribe(&receiver, [&signals] { ++signals; });
  // Counted from the start: nothing at 2 seconds, one signal by 4 as the end at 3 has passed, and
  // still one at 7.
  RunSeconds(2);
  EXPECT_EQ(signals, 0);
  RunSeconds(2);
  EXPECT_EQ(signals, 1) << "the end came";
  RunSeconds(3);
  EXPECT_EQ(signals, 1);
  Record().EndTime = AppUtils::GetGameTime() + TimeSpan::FromSeconds(3);
  RunFrames(2);
  EXPECT_EQ(signals, 2) << "a moved end is a change of its own";
  // The moved end, three seconds after it was set, has gone by here without a signal. Code that
  // needs to know of a prolonged run's end cannot rely on this signal.
  RunSeconds(4);
  EXPECT_EQ(signals, 2) << "only the end of the start is waited for";
}

}  // namespace
