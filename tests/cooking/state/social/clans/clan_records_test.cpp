/*
 * Checks, without starting the game, how the kinds of clan chat messages and the clans' JSON data
 * blocks are read from text and written back.
 */
#include "cooking/state/social/clans/clan_records.h"

#include <gtest/gtest.h>

#include "base/json.h"
#include "support/logged_errors.h"

namespace {

// A chat message's kind is read by its name, in any letter case; any other word is a plain message, and said.
TEST(ClanRecords, AMessageKindIsReadByItsNameInAnyCaseAndElseIsAPlainMessage) {
  const struct {
    const char* text;
    Content_MessageType kind;
    bool known;
  } cases[] = {
      {"Help", Content_MessageType::Help, true},
      {"help", Content_MessageType::Help, true},
      {"HELP", Content_MessageType::Help, true},
      {"BattlePassNotice", Content_MessageType::BattlePassNotice, true},
      {"sticker", Content_MessageType::Sticker, true},
      {"Shout", Content_MessageType::Message, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Starts at a kind that no case expects, so the comparison below shows that TryParse wrote its
    // result even when it returned false: "Shout" gives false and Message.
    Content_MessageType kind = Content_MessageType::Notice;
    EXPECT_EQ(Content_MessageTypeFactory::TryParse(c.text, kind), c.known);
    EXPECT_EQ(kind, c.kind);
    // Created after TryParse has run, so it counts what Parse logs: one error naming "Shout", and
    // none for a known word.
    LoggedErrors errors;
    EXPECT_EQ(Content_MessageTypeFactory::Parse(c.text), c.kind);
    EXPECT_EQ(errors.Count("Shout"), c.known ? 0 : 1);
  }
  EXPECT_EQ(Content_MessageTypeFactoryExtensions::ConvertToString(Content_MessageType::BattlePassNotice),
            "BattlePassNotice");
  // A value without a name is written as its number instead of failing.
  EXPECT_EQ(Content_MessageTypeFactoryExtensions::ConvertToString(static_cast<Content_MessageType>(42)), "42");
}

// The server's scripts may leave out the help counters; they read as none, and the day splits as written.
TEST(ClanRecords, AClansDataBlockReadsWhatTheScriptsWroteAndDefaultsTheRest) {
  // The block has no counters at all, so the number must read as 0 and both splits as empty maps.
  const auto bare = FromJson<Container_Cooking_Group_Data>(R"({"help_requests": {"m1": ["p1", "p2"]}})");
  EXPECT_EQ(bare.help_requests.at("m1"), (std::vector<std::string>{"p1", "p2"}));
  EXPECT_EQ(bare.help_requests_counters.total_count, 0);
  EXPECT_TRUE(bare.help_requests_counters.total_count_days_split.empty());
  EXPECT_TRUE(bare.help_requests_counters.user_help_count_days_split.empty());
  const auto counted = FromJson<Container_Cooking_Group_Data>(R"({"help_requests_counters": {"total_count": 3,
    "total_count_days_split": {"d1": 2, "d2": 1}, "user_help_count_days_split": {"p1": {"d1": 2}}}})");
  EXPECT_EQ(counted.help_requests_counters.total_count, 3);
  EXPECT_EQ(counted.help_requests_counters.total_count_days_split.at("d2"), 1);
  EXPECT_EQ(counted.help_requests_counters.user_help_count_days_split.at("p1").at("d1"), 2);
  // Compared as text, so the key names and their order are both fixed here.
  EXPECT_EQ(DumpJson(Dto_Send_Clan_Help{"g", "m"}.ToJsonValue()), R"({"group_id":"g","message_id":"m"})");
}

}  // namespace
