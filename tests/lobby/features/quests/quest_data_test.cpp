/*
 * Checks how a quest row's needs and rewards are read from the loaded table, what the saved quest
 * lists look like as JSON, and which group a decoration spot maps to. The first test loads a small
 * table of its own, so its ids and counts have meaning only there. Lookups that find nothing give
 * an empty or unset result, while malformed rows throw FormatException.
 */
#include "lobby/features/quests/quest_data.h"

#include "base/exception.h"
#include "base/json.h"
#include "economy/game_data.h"
#include "lobby/features/quests/quest_local.h"
#include "support/engine_test.h"

namespace {

using QuestDataTest = EngineTest;
using Need = QuestData::Need;
using Item = QuestData::QuestItemData;

TEST_F(QuestDataTest, NeedsAreItemsBeforeCurrenciesAndRewardsArePairsOfNameAndCount) {
  // An item that is named like a currency is the item.
  GameData::Load(R"({"Item": [{"Key": "601", "Type": 600, "Level": 1, "Name": "Star"}],
    "Quest": [{"Key": "1", "Id": 1, "NeedItem": ["Star", "Coin"], "NeedItemCount": [3, 50],
               "Reward": ["Coin-100", "Diamond-5"]},
              {"Key": "2", "Id": 2},
              {"Key": "3", "Id": 3, "NeedItem": ["Nothing"], "NeedItemCount": [1], "Reward": ["Coin"]},
              {"Key": "4", "Id": 4, "NeedItem": ["Coin", "Star"], "NeedItemCount": [1], "Reward": ["Coin-lots"]},
              {"Key": "5", "Id": 5, "NeedItem": ["coin"], "NeedItemCount": [1]}]})");
  // Star matches the name of the Item row and comes back as an item, count 3. Coin matches no
  // item, so it falls through to the currency, count 50. The order of the row is kept.
  const auto needs = QuestData::GetNeedItem(1);
  ASSERT_EQ(needs.size(), 2u);
  EXPECT_EQ(std::pair(needs[0].first.item, needs[0].second), std::pair(ItemType::Tile_01, 3));
  EXPECT_EQ(std::pair(needs[1].first.currency, needs[1].second), std::pair(Currencies::Coin, 50));
  EXPECT_EQ(needs[1].first.item, ItemType::None);

  const auto rewards = QuestData::GetReward(1);
  ASSERT_TRUE(rewards);
  EXPECT_EQ(*rewards, RewardData::Parse({"Coin", "Diamond"}, {100, 5}));

  // Without a row or a list, nothing at all rather than an empty list.
  EXPECT_TRUE(QuestData::GetNeedItem(99).empty());
  EXPECT_FALSE(QuestData::GetReward(99));
  EXPECT_FALSE(QuestData::GetReward(2));

  // Broken rows are the table's fault, and are told, not mended.
  for (const int broken : {3, 4}) {
    SCOPED_TRACE(broken);
    // Row 3 needs a name that is neither item nor currency; row 4 lists two needs but a single
    // count.
    EXPECT_THROW(QuestData::GetNeedItem(broken), FormatException);
    // Row 3's reward has no count after the name, and row 4's count is not a number.
    EXPECT_THROW(QuestData::GetReward(broken), FormatException);
  }
  // A currency is named exactly as the table spells it.
  EXPECT_THROW(QuestData::GetNeedItem(5), FormatException);
}

TEST_F(QuestDataTest, TheSavedListsLeaveOutAnUnsetFavourite) {
  QuestLocal quest;
  quest.Opened.Add(1020);
  quest.Completed.Add(1010);
  // An unset BookmarkKey is left out altogether, whereas the empty OwedCelebration list is still
  // written.
  EXPECT_EQ(ToJson(quest), R"({"Opened":[1020],"Completed":[1010],"OwedCelebration":[]})");
  EXPECT_FALSE(FromJson<QuestLocal>(ToJson(quest)).BookmarkKey);
  quest.BookmarkKey = "CH_Hall";
  EXPECT_EQ(FromJson<QuestLocal>(ToJson(quest)).BookmarkKey, "CH_Hall");
}

TEST_F(QuestDataTest, ADecorationSpotBelongsToItsAreasGroup) {
  // The names alone do not give the rule: FlowerGardenEvent joins FlowerGarden, but
  // FlowerGardenCustom is a group of its own.
  for (const auto& [spot, group] :
       {std::pair("CentralRoad", "MapWinery"), std::pair("Pool", "Terrarium"), std::pair("KioskLeft", "Kiosk"),
        std::pair("KioskRight", "Kiosk"), std::pair("OrchardFrontGate", "LemonOrchard"),
        std::pair("OrchardBackGate", "LemonOrchard"), std::pair("LemonOrchard_1", "LemonOrchard"),
        std::pair("LemonOrchard_2", "LemonOrchard"), std::pair("FlowerGardenEvent", "FlowerGarden"),
        std::pair("FlowerGardenCustom", "FlowerGardenCustom"), std::pair("MazeRoad", "MazeGarden"),
        std::pair("MansionCentralStatue", "Mansion"), std::pair("MansionRightGazebo", "Mansion"),
        std::pair("MansionLeftPool", "Mansion"), std::pair("MansionOutside", "Mansion"),
        std::pair("MainsionBackGarden", "Mansion")}) {
    EXPECT_EQ(QuestData::TryGetAreaKey(spot), group) << spot;
  }
  // A group's name is not by itself a spot, so Kiosk finds nothing although KioskLeft and
  // KioskRight lead to it.
  EXPECT_FALSE(QuestData::TryGetAreaKey("Kiosk"));
  EXPECT_FALSE(QuestData::TryGetAreaKey("kioskLeft")) << "keys are exact";
}

}  // namespace
