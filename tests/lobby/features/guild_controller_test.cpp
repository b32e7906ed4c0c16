/*
 * Looks up toast keys for single error codes: 9001, 9002 and 9015 each have a key of their own,
 * while 9000, 9016 and 0 lie outside that run and fall back to "error".
 */
#include <gtest/gtest.h>

#include "lobby/features/guild/guild_controller.h"

namespace {

TEST(GuildController, ErrorCodesMapToTheirToastsAndOthersToError) {
  const std::pair<int, const char*> cases[] = {{9001, "GuildErrorMessage_NotFound"},
                                               {9002, "GuildJoinErrorLost"},
                                               {9015, "GuildErrorMessage_Busy"},
                                               {9000, "error"},
                                               {9016, "error"},
                                               {0, "error"}};
  for (const auto& [code, key] : cases) EXPECT_EQ(GuildController::GetGuildToastMessageKey(code), key) << code;
}

}  // namespace
