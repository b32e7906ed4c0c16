/*
 * Dumps the game state, undoes its Base64, parses the JSON and looks up controllers by name. A
 * number set beforehand gives the check a known value to find.
 */
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "base/json.h"
#include "cooking/state/economy/controller_balance.h"
#include "debug/qa/tool_single_dump.h"
#include "platform/encoding.h"
#include "support/cooking_test.h"

namespace {

using StateDump = CookingTest;

TEST_F(StateDump, ShowsEachControllerUnderItsNameButNoCredential) {
  StartCooking();
  Controller_Balance::Instance()->SetExtraLevelPoints(7);
  const JsonValue state = ParseJson(Base64::TryDecode(Tool_Single_Dump::GameStateInfo()).value());
  ASSERT_TRUE(state.is_object());
  EXPECT_EQ(state["balance"]["_extraLevelPoint"], 7) << DumpJson(state["balance"]);
  EXPECT_GT(state["lives"].value("_lives", 0), 0);
  // The entry must be there first, as the token's absence from a missing entry would prove
  // nothing.
  ASSERT_TRUE(state.contains("braincloud"));
  EXPECT_FALSE(state["braincloud"].contains("_raveToken"));
  EXPECT_EQ(state["loading"], JsonValue::object()) << "the loading controller shows nothing";
  EXPECT_EQ(state["tutorial"], JsonValue::object()) << "a controller that describes nothing is an empty map";
}

}  // namespace
