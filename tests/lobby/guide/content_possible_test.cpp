/*
 * Checks which quests and levels open the lobby's features, both as direct answers from
 * IContentPossible and as signals that can be subscribed to. The fixture loads a small quest
 * table, and each test then opens a lobby whose profile gives the quest lists or the level.
 */
#include "lobby/guide/content_possible.h"

#include "economy/game_data.h"
#include "lobby/features/quests/quest_controller.h"
#include "support/lobby_test.h"

namespace {

// The rows differ only in key and id, so a feature's answer can turn only on the state of its
// quest.
constexpr const char* Tables = R"({"Quest": [
  {"Key": "1010", "Id": 1010, "AreaGroupKey": "Hall", "NeedItem": ["Star"], "NeedItemCount": [1]},
  {"Key": "1030", "Id": 1030, "AreaGroupKey": "Hall", "NeedItem": ["Star"], "NeedItemCount": [1]},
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
  EXPECT_FALSE(IContentPossible::PossibleUnlockItem());

  // Quest 1130 is completed both here and in the next profile, and the book is open in both,
  // although 1140 is open only here.
  OpenLobby(R"({"Quest": {"Opened": [1140], "Completed": [1130]}})");
  EXPECT_TRUE(IContentPossible::PossibleBook());
  EXPECT_FALSE(IContentPossible::PossibleFriends());
  EXPECT_FALSE(IContentPossible::PossibleShopSale());

  OpenLobby(R"({"Quest": {"Opened": [], "Completed": [1030, 1130, 1170, 2250]}})");
  EXPECT_TRUE(IContentPossible::PossibleBook());
  EXPECT_TRUE(IContentPossible::PossibleFriends());
  EXPECT_TRUE(IContentPossible::PossibleShopSale());
  EXPECT_TRUE(IContentPossible::PossibleUnlockItem());
}

// The friends' and guild's signals give the state at once and again when it changes.
TEST_F(ContentPossibleTest, TheFriendsAndGuildSignalsFollowTheirQuestAndLevel) {
  OpenLobby(R"({"Level": 5})");
  std::vector<bool> friends, guild;
  // The subscriptions are declared after the vectors they fill by reference, so they are destroyed
  // first.
  const Disposable a = IContentPossible::ObsPossibleFriends().Subscribe([&](bool open) { friends.push_back(open); });
  const Disposable b = IContentPossible::ObsPossibleGuild().Subscribe([&](bool open) { guild.push_back(open); });
  QuestController::Instance()->CompleteQuest_Force(1170);
  User().Level = 6;
  // Level 6 opens the guild. Level 7 changes the level but not the answer, so the list must not
  // gain a second true.
  User().Level = 7;
  EXPECT_EQ(friends, (std::vector<bool>{false, true}));
  EXPECT_EQ(guild, (std::vector<bool>{false, true}));
}

}  // namespace
