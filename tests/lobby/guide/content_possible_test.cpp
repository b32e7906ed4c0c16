#include "lobby/guide/content_possible.h"

#include "lobby/data/game_data.h"
#include "support/lobby_test.h"

namespace {

constexpr const char* Tables = R"({"Quest": [
  {"Key": "1010", "Id": 1010, "AreaGroupKey": "Hall", "NeedItem": ["Star"], "NeedItemCount": [1]},
  {"Key": "1130", "Id": 1130, "AreaGroupKey": "Hall", "NeedItem": ["Star"], "NeedItemCount": [1]},
  {"Key": "1140", "Id": 1140, "AreaGroupKey": "Hall", "NeedItem": ["Star"], "NeedItemCount": [1]},
  {"Key": "1170", "Id": 1170, "AreaGroupKey": "Hall", "NeedItem": ["Star"], "NeedItemCount": [1]},
  {"Key": "2250", "Id": 2250, "AreaGroupKey": "Hall", "NeedItem": ["Star"], "NeedItemCount": [1]}
]})";

class ContentPossibleTest : public LobbyTest {
 protected:
  void SetUp() override {
    LobbyTest::SetUp();
    GameData::Load(Tables);
  }
};

// Each feature opens with its own quest, and no earlier.
TEST_F(ContentPossibleTest, FeaturesOpenWithTheirQuests) {
  OpenLobby();
  EXPECT_FALSE(IContentPossible::PossibleBook());
  EXPECT_FALSE(IContentPossible::PossibleFriends());
  EXPECT_FALSE(IContentPossible::PossibleShopSale());

  OpenLobby(R"({"Quest": {"Opened": [1140], "Completed": [1130]}})");
  EXPECT_TRUE(IContentPossible::PossibleBook());
  EXPECT_FALSE(IContentPossible::PossibleFriends());
  EXPECT_FALSE(IContentPossible::PossibleShopSale());

  OpenLobby(R"({"Quest": {"Opened": [], "Completed": [1130, 1170, 2250]}})");
  EXPECT_TRUE(IContentPossible::PossibleBook());
  EXPECT_TRUE(IContentPossible::PossibleFriends());
  EXPECT_TRUE(IContentPossible::PossibleShopSale());
}

}  // namespace
