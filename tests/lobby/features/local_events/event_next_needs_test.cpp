#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "base/message_broker.h"
#include "economy/data_load.h"
#include "economy/game_data.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "events/board_events.h"
#include "lobby/features/local_events/event_data_local.h"
#include "support/lobby_test.h"

namespace {

class EventNextNeedsTest : public LobbyTest {
 protected:
  static bool Shown(std::string_view path) { return Get(path)->IsActiveSelf(); }
  static std::string Rows() {
    std::string rows;
    for (const char* row : {"Needs/Need1", "Needs/Need2", "Needs/Need3"}) rows += Shown(row) ? '1' : '0';
    return rows;
  }
};

// The city's story after its line 11, before its choices, has two quests ahead: 13, changed here to ask for 50
// jewels and for what is neither an item nor a currency, and 26, the last, which asks for two things.
TEST_F(EventNextNeedsTest, ShowsOneNeedForEachOfTheNextThreeQuestsFromTheBoardOrThePurse) {
  auto tables = nlohmann::ordered_json::parse(DataLoad::JoinSources());
  for (auto& row : tables["LocalEventDialogueQuest"]) {
    if (row["Key"] == "CityMan_13") row["NeedItem"] = {"Diamond", "Moonbeams"}, row["NeedItemCount"] = {50, 1};
  }
  GameData::Load(tables.dump());
  OpenLobby(R"({"Jewel": 20, "EventDataLocal": {"EventKey": "CityMan", "OpenTime": "2020-01-01T00:00:00",
                "EndTime": "2099-01-01T00:00:00", "ProgressQuestID": 23999, "DialogueQuestID": 11}})",
            "<Object name='Next' use='lobby/local_events/next_needs'/>");
  RunFrames(2);
  EXPECT_EQ(Rows(), "110") << "a row for each quest ahead";
  EXPECT_TRUE(Shown("Next/Card"));
  EXPECT_EQ(Get<Text>("Need1/Count")->GetText(), "50") << "fifty jewels, twenty in the purse";
  EXPECT_TRUE(Shown("Need1/Count"));
  const auto errors = TakeErrors();
  ASSERT_FALSE(errors.empty()) << "the second row's need is logged, and the row stays";
  for (const auto& error : errors) EXPECT_NE(error.find("The value of Moonbeams is incorrect"), std::string::npos);

  // Only the last quest is left: one row, though it asks for two things.
  User().EventDataLocal->DialogueQuestID = 22;
  MessageBroker::Publish(ItemRemove{});
  RunFrames(2);
  EXPECT_EQ(Rows(), "100");

  User().EventDataLocal->DialogueQuestID = 27;
  MessageBroker::Publish(ItemRemove{});
  RunFrames(2);
  EXPECT_EQ(Rows(), "000");
  EXPECT_FALSE(Shown("Next/Card"));
}

}  // namespace
