/*
 * Exercises the flower order board without driving its screen: how an order's row is drawn, how
 * its amounts come from ranges, how deliveries add up to gifts, and how the phase follows the days
 * of the week. Tests write straight into the profile's board record, call the table helpers, the
 * delivery functions or the quest controller, and read the outcome back from the same record. The
 * record, the loaded tables and the clock are shared state, so the level, the table or the date
 * has to be set before the call that looks at it. The last test also replays the saved profile, to
 * see what a kill would leave.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/message_broker.h"
#include "economy/game_data.h"
#include "events/board_events.h"
#include "lobby/data/data_item.h"
#include "lobby/features/flower_garden/flower_board_quest_controller.h"
#include "lobby/features/flower_garden/flower_board_quest_local.h"
#include "lobby/features/flower_garden/flower_delivery.h"
#include "lobby/features/flower_garden/flower_tables.h"
#include "lobby/features/passes/periodical_event_controller.h"
#include "support/board_test.h"
#include "support/profile_writes.h"

namespace {

using enum ItemType;

// Record() and Orders() look their object up at each call, so a test that opens the lobby again
// with another profile reads the new record and not a reference kept from the old one.
class FlowerBoardOrdersTest : public BoardTest {
 protected:
  void SetUp() override { OpenLobby(); }
  static FlowerBoardQuestLocal& Record() { return *User().FlowerBoardQuestLocal; }
  static FlowerBoardQuestController& Orders() { return *FlowerBoardQuestController::Instance(); }
  // The parsed time is dereferenced unchecked, so the text must be a valid date.
  static void At(const char* time) { Clock::Set(*DateTime::TryParse(time)); }
};

// The step into the range is rounded, not the sum. Rate 0.5 of 3 to 6 is a step of 1.5, which goes
// to 2 and gives 5; rounding 4.5 itself to the even neighbour would give 4. A range of one number
// gives that number whatever the rate, and an empty one gives 0.
TEST_F(FlowerBoardOrdersTest, AnOrderTakesTheSamePointOfEachRange) {
  DataFlowerBoard order;
  struct Case {
    float rate;
    std::vector<int> range;
    int value;
  };
  // Halves go to the even neighbour.
  for (const auto& [rate, range, value] :
       {Case{0.5f, {3, 6}, 5}, Case{0.25f, {3, 6}, 4}, Case{0.1f, {3, 6}, 3}, Case{0.9f, {7}, 7}, Case{0.9f, {}, 0}}) {
    order.Rate = rate;
    EXPECT_EQ(order.GetValue(range), value) << rate;
  }
}

TEST_F(FlowerBoardOrdersTest, ANewOrderAsksForSomethingElseThanTheOneItReplaces) {
  const auto* previous = FlowerBoardTaskDataUtils::GetData(1);
  ASSERT_TRUE(previous);
  // The draw is random, so one call proves little; thirty calls make a repeat of the old flower
  // very likely to show.
  for (int i = 0; i < 30; ++i) {
    const int id = FlowerBoardTaskDataUtils::GetNewQuestID(0, 1);
    ASSERT_TRUE(FlowerBoardTaskDataUtils::GetData(id));
    EXPECT_NE(FlowerBoardTaskDataUtils::GetData(id)->NeedItem, previous->NeedItem);
    // QuestLevel[0] is the row's lowest level, so no order may ask for more than the delivery has
    // reached.
    EXPECT_LE(FlowerBoardTaskDataUtils::GetData(id)->QuestLevel[0], Record().Level.Value());
  }
}

// A new order comes from the rows whose levels hold the delivery's level and whose slots hold its slot; asked to
// replace an order, it takes another flower where it can, and the same flower where none other may come.
TEST_F(FlowerBoardOrdersTest, ANewOrderComesFromTheRowsOfTheDeliveryLevelAndTheSlot) {
  // Rows 1, 2 and 4 want the same flower and differ in their levels. Row 3 alone wants another
  // flower, and its AppearableBoard holds it to slot 4; a row without that list may come in the
  // slots tried here.
  GameData::Load(R"({"FlowerBoardQuest": [
      {"Key": "1", "Id": 1, "AppearChance": 1, "NeedItem": "hua_baihe_04", "QuestLevel": [1, 2]},
      {"Key": "2", "Id": 2, "AppearChance": 1, "NeedItem": "hua_baihe_04", "QuestLevel": [3, 5]},
      {"Key": "3", "Id": 3, "AppearChance": 1, "NeedItem": "hua_baihe_05", "QuestLevel": [3, 5], "AppearableBoard": [4]},
      {"Key": "4", "Id": 4, "AppearChance": 1, "NeedItem": "hua_baihe_04", "QuestLevel": [4, 4]}]})");
  Record().Level = 4;
  for (int i = 0; i < 20; ++i) {
    // An old id of 0 means that nothing is replaced. Level 4 rules out row 1, and slot 0 rules out
    // row 3.
    EXPECT_THAT(FlowerBoardTaskDataUtils::GetNewQuestID(0, 0), testing::AnyOf(2, 4))
        << "the rows of level 4 for slot 0";
    EXPECT_THAT(FlowerBoardTaskDataUtils::GetNewQuestID(0, 2), testing::AnyOf(2, 4))
        << "the same flower, as no other may come";
    // In slot 4 the rows 2, 3 and 4 all fit, but order 2 is being replaced, so its flower is
    // passed over and row 3 is all that remains.
    EXPECT_EQ(FlowerBoardTaskDataUtils::GetNewQuestID(4, 2), 3) << "another flower";
  }
  // Level 6 lies above the upper level of each row, and 0 is the answer when nothing fits.
  Record().Level = 6;
  EXPECT_EQ(FlowerBoardTaskDataUtils::GetNewQuestID(0, 0), 0) << "no row for the level";
  Record().Level = 1;
  EXPECT_EQ(FlowerBoardTaskDataUtils::GetNewQuestID(0, 1), 1) << "a single row is taken, whatever it asks for";
}

// Moving to phase 1 leaves the level and the count alone. Moving to phase 0 begins a new round:
// the level goes to the table's setting, the count to 0, PlayCount rises and one NewLevel message
// goes out.
TEST_F(FlowerBoardOrdersTest, DeliveriesCountOnlyWhileTheDeliveryIsOpenAndEachNewPhaseStartsAgain) {
  int newLevels = 0;
  MessageBroker::Receive<FlowerBoardUpdate>().Subscribe(Get("Context").Get(), [&](const FlowerBoardUpdate& update) {
    newLevels += update.Type == FlowerBoardUpdate::UpdateType::NewLevel;
  });
  Record().SendCount = 5;
  Record().Level = 3;
  Record().SetOpenType(1);
  EXPECT_EQ(std::tuple(Record().Level.Value(), Record().SendCount.Value(), newLevels), std::tuple(3, 5, 0));
  Record().SetOpenType(0);
  EXPECT_EQ(std::tuple(Record().Level.Value(), Record().SendCount.Value(), Record().PlayCount, newLevels),
            std::tuple(FlowerBoardTaskDataUtils::Setting("2ndLevel"), 0, 1, 1));

  Record().SetOpenedQuest(0, 1);
  // OpenType is written directly here and below, which changes the phase without the fresh start
  // that SetOpenType(0) brings, so the count that follows comes from CompleteQuest alone.
  Record().OpenType = 1;
  Record().CompleteQuest(0);
  EXPECT_EQ(Record().SendCount.Value(), 0);
  EXPECT_TRUE(Record().Opened.Get(0)->IsComplete);
  Record().OpenType = 0;
  Record().SetOpenedQuest(1, 1);
  Record().CompleteQuest(1);
  // The count grows by the number of flowers the order took, not by one for each order.
  EXPECT_EQ(Record().SendCount.Value(), Record().Opened.Get(1)->NeedItemCount());
}

TEST_F(FlowerBoardOrdersTest, ARowOfThreeTakesOnlySoManyAdvertOrders) {
  for (int slot = 0; slot < 9; ++slot) Record().SetOpenedQuest(slot, 4);
  // Slots 0 to 2 form the first row. One advert cool-down in it is enough to fill the row, so slot
  // 2 may not offer an advert while slot 3, the first of the next row, may.
  Record().Opened.Get(0)->isAdsCoolTime = true;
  EXPECT_EQ(Record().GetCurrentAdsQuests(1), 100) << "the row holds its fill";
  EXPECT_EQ(Record().GetCurrentAdsQuests(4), 1);
  EXPECT_TRUE(Record().CanSeeAds());
  EXPECT_FALSE(FlowerBoardTaskDataUtils::IsAdsType(*Record().Opened.Get(2), Record()));
  EXPECT_TRUE(FlowerBoardTaskDataUtils::IsAdsType(*Record().Opened.Get(3), Record()));
}

TEST_F(FlowerBoardOrdersTest, OnlyOpenOrdersWithTheirFlowersToHandAreAvailable) {
  // A new grid of seven rows replaces the stored board, so no flower left on it can make an order
  // available.
  User().Board(MergeBoardIdent::FlowerGarden)->BoardItems = {Coord::MaxColumns, 7};
  for (int slot = 0; slot < 3; ++slot) Record().SetOpenedQuest(slot, 1);
  Record().SetOpenedQuest(3, 999);  // a kind that the table does not know
  const ItemType need = Record().Opened.Get(0)->NeedItemType();
  // Rate 0 takes the low end of the order's range, which keeps the need as small as the table
  // allows.
  for (int slot = 0; slot < 3; ++slot) Record().Opened.Get(slot)->Rate = 0;
  Record().Opened.Get(2)->IsComplete = true;
  Record().Opened.Get(2)->NextQuestTime = Clock::Now().AddMinutes(30);
  EXPECT_EQ(Orders().GetAvailableQuestCount(), 0);
  // A flower counts as asked for even while none is on the board; availability is a separate
  // question.
  EXPECT_TRUE(Orders().IsQuestItem(need));

  MergeBoardController::Instance()->Init(MergeBoardIdent::FlowerGarden);
  RunSeconds(0.6);
  Put(need, {0, 0});
  // One flower makes two orders available, since each is checked on its own against the board.
  // Slot 2 is already delivered, and slot 3 has no row behind it.
  EXPECT_EQ(Orders().GetAvailableQuestCount(), 2);
  EXPECT_FALSE(Record().Opened.Get(3)->HasData());
  // The update replaces an order whose row is unknown but leaves a delivered one whose cool-down
  // has not run out.
  Orders().UpdateFlowerBoardQuests();
  EXPECT_TRUE(Record().Opened.Get(3)->HasData());
  EXPECT_TRUE(Record().Opened.Get(2)->IsComplete) << "its cool-down still runs";
}

TEST_F(FlowerBoardOrdersTest, TheWeekOpensOnMondayAndRestsFromThursday) {
  // 2027-01-05 is a Tuesday.
  At("2027-01-05T10:00:00");
  Record().OpenType = FlowerDelivery::IsPeriodical;
  Record().CompleteTime = *DateTime::TryParse("2027-01-04T00:00:00");
  Record().Level = 4;
  // The stored end, the 4th, has passed by the 5th, so the call picks the phase for a Tuesday:
  // delivery until the end of Wednesday, with the level set back from 4.
  FlowerDelivery::SetCompleteTime(Record());
  EXPECT_EQ(Record().OpenType.Value(), FlowerDelivery::IsProgress);
  EXPECT_EQ(Record().CompleteTime, *DateTime::TryParse("2027-01-06T23:59:59"));
  EXPECT_EQ(Record().Level.Value(), FlowerBoardTaskDataUtils::Setting("2ndLevel"));

  // Without the botanic event, Thursday to Saturday wait for the next Monday.
  At("2027-01-07T10:00:00");
  FlowerDelivery::ChangeOpenDateType(Record());
  EXPECT_EQ(Record().OpenType.Value(), FlowerDelivery::OnCoolTime);
  EXPECT_EQ(Record().CompleteTime, *DateTime::TryParse("2027-01-11T00:00:00"));
  // A first opening on a Friday waits for Monday with the delivery's phase; the next look decides anew.
  Record().CompleteTime = DateTime::MinValue();
  Record().OpenType = FlowerDelivery::IsProgress;
  At("2027-01-08T10:00:00");
  // MinValue marks an end that was never set. This call fills in the time only and leaves the
  // phase as it was.
  FlowerDelivery::SetCompleteTime(Record());
  EXPECT_EQ(Record().CompleteTime, *DateTime::TryParse("2027-01-11T00:00:00"));
  EXPECT_EQ(Record().OpenType.Value(), FlowerDelivery::IsProgress);
  // The stored end is still three days off, yet the second call changes the phase, because a
  // Friday is no day of delivery.
  FlowerDelivery::SetCompleteTime(Record());
  EXPECT_EQ(Record().OpenType.Value(), FlowerDelivery::OnCoolTime) << "without the botanic event, a break to Monday";

  // A Sunday belongs to the coming week.
  At("2027-01-10T10:00:00");
  // The call goes by the date alone: the old end, Monday the 11th, has not been reached, and the
  // phase changes all the same.
  FlowerDelivery::ChangeOpenDateType(Record());
  EXPECT_EQ(Record().OpenType.Value(), FlowerDelivery::IsProgress);
  EXPECT_EQ(Record().CompleteTime, *DateTime::TryParse("2027-01-13T23:59:59"));
}

TEST_F(FlowerBoardOrdersTest, WithTheBotanicSeasonOnThursdayRestsUntilFridayAndTheWeekendIsTheSeasons) {
  // 2027-01-07 is a Thursday of the lotus season.
  At("2027-01-07T10:00:00");
  // The lobby is opened again after the clock is set, so that the season is judged by this date
  // and by the completed quest in the profile.
  OpenLobby(R"({"Quest": {"Completed": [71999]}})");
  ASSERT_TRUE(PeriodicalEventController::Instance()->IsEventEnabled());
  FlowerDelivery::ChangeOpenDateType(Record());
  EXPECT_EQ(Record().OpenType.Value(), FlowerDelivery::OnCoolTime);
  EXPECT_EQ(Record().CompleteTime, *DateTime::TryParse("2027-01-08T00:00:00"));
  // One second past the end of the break is enough for the season to take over until Monday.
  At("2027-01-08T00:00:01");
  FlowerDelivery::ChangeOpenDateType(Record());
  EXPECT_EQ(Record().OpenType.Value(), FlowerDelivery::IsPeriodical);
  EXPECT_EQ(Record().CompleteTime, *DateTime::TryParse("2027-01-11T00:00:00"));
}

TEST_F(FlowerBoardOrdersTest, GiftsComeOneLevelAtATime) {
  Record().OpenType = 0;
  Record().Level = 1;
  const int first = FlowerDelivery::GetNextNeedExp(1);
  const int second = FlowerDelivery::GetNextNeedExp(2);
  // The count pays for exactly two gifts with one flower over. Each call takes only the need of
  // its own level, so the rest is second + 1 after the first and 1 after the second, too little
  // for a third.
  Record().SendCount = first + second + 1;
  const int energy = User().Energy.Value();
  EXPECT_TRUE(FlowerDelivery::TryGetReward(Record()));
  EXPECT_EQ(std::pair(Record().Level.Value(), Record().SendCount.Value()), std::pair(2, second + 1));
  EXPECT_TRUE(FlowerDelivery::TryGetReward(Record()));
  EXPECT_EQ(std::pair(Record().Level.Value(), Record().SendCount.Value()), std::pair(3, 1));
  EXPECT_FALSE(FlowerDelivery::TryGetReward(Record()));
  EXPECT_GT(User().Energy.Value(), energy) << "the second level's gift is energy";

  const int top = FlowerDelivery::MaxLevel();
  Record().Level = top;
  // The count equals the need exactly, which is enough. At the top there is no next row, so the
  // need is read from the top row itself and the level stays where it is.
  Record().SendCount = FlowerDelivery::GetNextNeedExp(top);
  EXPECT_EQ(FlowerDelivery::GetNextNeedExp(top),
            GameData::Find<GameData::FlowerBoardLevelData>(std::to_string(top))->NeedExp);
  EXPECT_TRUE(FlowerDelivery::TryGetReward(Record()));
  EXPECT_EQ(Record().Level.Value(), top) << "the highest gift repeats";
}

// The gift flies as it is taken, so it is on the disk by then, with the level it moves to.
TEST_F(FlowerBoardOrdersTest, AGiftIsSavedWithItsLevelAsItIsTaken) {
  Record().OpenType = 0;
  Record().Level = 1;
  Record().SendCount = FlowerDelivery::GetNextNeedExp(1);
  const int gold = User().Gold.Value();
  const std::vector<std::string> states = KillStates([] { EXPECT_TRUE(FlowerDelivery::TryGetReward(Record())); });
  // KillStates gives the profile as it stood before the action and after each write, so two states
  // mean a single write.
  ASSERT_EQ(states.size(), 2u) << "one write";
  // Opening the lobby from the last state shows what a player would find if the game were killed
  // right after the gift.
  OpenLobby(states.back());
  EXPECT_EQ(std::pair(User().Gold.Value(), Record().Level.Value()), std::pair(gold + 200, 2))
      << "the first gift is gold";
}

}  // namespace
