#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "base/message_broker.h"
#include "boot/profile/profile_records.h"
#include "economy/data_load.h"
#include "economy/game_data.h"
#include "ids/item_type.h"
#include "lobby/data/rows/decoration_rows.h"
#include "lobby/features/local_events/event_data_local.h"
#include "lobby/map/lobby_object_data_local.h"
#include "lobby/settings/profile_image_controller.h"
#include "support/lobby_test.h"
#include "utils/lobby/term_format.h"

namespace {

using testing::ElementsAre;

/// The shipped pictures, with five more: one won with nothing asked, one for level 10 alone, one for level 10 and a
/// lemon that a quest asked for, one that asks for every kind of thing, and one for a placed decoration.
class ProfileImagesTest : public LobbyTest {
 protected:
  void SetUp() override {
    LobbyTest::SetUp();
    auto tables = nlohmann::ordered_json::parse(DataLoad::JoinSources());
    auto& rows = tables["ProfileImage"];
    rows.push_back({{"Key", "Free"}, {"Index", 40}, {"Order", 3}, {"ConditionList", nlohmann::json::array()}});
    rows.push_back({{"Key", "Ten"}, {"Index", 41}, {"Order", 0}, {"ConditionList", {1}}, {"NeedLevel", 10}});
    rows.push_back({{"Key", "TenAndLemon"},
                    {"Index", 42},
                    {"Order", 4},
                    {"ConditionList", {1, 3}},
                    {"NeedLevel", 10},
                    {"NeedItems", {"ningmeng_yezi_03"}}});
    rows.push_back({{"Key", "Everything"},
                    {"Index", 43},
                    {"Order", 9},
                    {"ConditionList", {1, 3, 4, 5, 6, 2, 0}},
                    {"NeedLevel", 12},
                    {"NeedItems", {"ningmeng_yezi_03", "ningmeng_yezi_04"}},
                    {"NeedLobbyObjects", {"Deco_Hall_Planter_Geraniums", "Deco_Hall_Planter_Lavender"}},
                    {"NeedLocalEvents", {"Lemon"}},
                    {"NeedCompleteArea", {"CH_Hall"}},
                    {"NeedCompleteQuests", {1010, 1020}}});
    rows.push_back({{"Key", "Geraniums"},
                    {"Index", 44},
                    {"Order", 10},
                    {"ConditionList", {4}},
                    {"NeedLobbyObjects", {"Deco_Hall_Planter_Geraniums"}}});
    GameData::Load(tables.dump());
  }
  static ProfileImageController& Images() { return *ProfileImageController::Instance(); }
  static std::vector<int> Owned() { return User().ProfileData->ProfileImageList.Items(); }
  static std::vector<int> Recent() { return User().ProfileData->RecentProfileImageList.Items(); }
};

// The start-up pass wins what asks for nothing; a level reached wins, in that frame, every picture that lists the
// level and whose every condition holds; one that also asks for an item waits for it, and the built-in pictures are
// owned without being won.
TEST_F(ProfileImagesTest, APictureIsWonOnceEveryConditionHoldsWhenALevelItListsIsReached) {
  OpenLobby(R"({"Level": 9, "CollectionItems": {"ningmeng_yezi_03": 2}})");
  EXPECT_THAT(Owned(), ElementsAre(40));
  EXPECT_TRUE(Images().HasImage(35)) << "built in";

  User().Level = 10;
  EXPECT_THAT(Owned(), ElementsAre(40, 41));
  EXPECT_THAT(Recent(), ElementsAre(40, 41)) << "a lemon only seen as a quest's target is not discovered";

  User().CollectionItems.Set(ItemType::ningmeng_yezi_03, 1);
  User().Level = 11;
  EXPECT_THAT(Owned(), ElementsAre(40, 41, 42));
}

TEST_F(ProfileImagesTest, OwnedPicturesComeFirstEachGroupByItsOrder) {
  OpenLobby(R"({"Level": 10})");
  std::vector<std::string> keys;
  for (const auto* row : Images().GetOrderedList()) keys.push_back(row->Key);
  // Equal orders keep the table's: the shipped rows stand before the test's.
  EXPECT_THAT(keys, ElementsAre("Newcomer", "Ten", "Free", "Lemonade", "Reporter", "Gardener", "Barista", "TenAndLemon",
                                "Champion", "Everything", "Geraniums"));
}

TEST_F(ProfileImagesTest, ALockedPictureTellsEachOfItsConditionsOnALine) {
  OpenLobby("{}");
  EXPECT_EQ(Images().GetDescription(42),
            AppUtils::TermFormat("Toast_Profile_Level", 10) + "\n" +
                AppUtils::TermFormat("Toast_Profile_Item", AppUtils::TermFormat("ItemName_ningmeng_yezi_03")));
  // Every kind of condition, each named as the player reads it.
  EXPECT_EQ(Images().GetDescription(43),
            "Reach level 12\n"
            "Discover: Glass of Lemonade, Jug of Lemonade\n"
            "Place: Geranium pot, Lavender barrel\n"
            "Finish the event: Lemonade Stand\n"
            "Finish: The Hall\n"
            "Finish: Clear the doorway\n");
}

// Placing a decoration and finishing a local event win the pictures that ask for them, without a new start.
TEST_F(ProfileImagesTest, PlacedObjectsAndFinishedEventsWinTheirPicturesAtOnce) {
  OpenLobby("{}");
  User().LobbyObjectData->AddObject("Deco_Hall_Planter_Geraniums");
  MessageBroker::Publish(AddLobbyObject{"Deco_Hall_Planter_Geraniums"});
  EXPECT_THAT(Owned(), ElementsAre(40, 44));

  User().EventDataLocal->DetailLocals["Lemon"].PastCompleteCount = 1;
  User().EventDataLocal->EventKey = "CityMan";
  EXPECT_THAT(Owned(), ElementsAre(40, 44, 1));
}

}  // namespace
