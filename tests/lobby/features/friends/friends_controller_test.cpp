/*
 * Checks the conversion of backend friend models into lobby records, for an empty list and for
 * vectors of both the base and the derived pointer type.
 */
#include "lobby/features/friends/friends_controller.h"

#include <gtest/gtest.h>

#include "backend/friends/user_model.h"

namespace {

// One lobby record per friend, in order, each with its name, id, level and last save; an empty list gives none.
TEST(FriendDataTest, ConvertingKeepsTheOrderAndTakesEachFriendsNameIdLevelAndLastSave) {
  EXPECT_TRUE(UserModelExtension::ConvertData(std::vector<std::shared_ptr<UserModel>>{}).empty());
  auto first = std::make_shared<UserModel::Friend>();
  first->Id = "a";
  first->Name = "Ann";
  first->Level = 3;
  first->SaveTimestamp = DateTime(2027, 1, 4, 10, 0, 0);
  auto second = std::make_shared<UserModel::Friend>();
  second->Id = "b";
  // The element type is deduced as the derived Friend pointer; the later call passes base pointers
  // and must work the same.
  const auto converted = UserModelExtension::ConvertData(std::vector{first, second});
  ASSERT_EQ(converted.size(), 2u);
  EXPECT_EQ(converted[0].UniqueID, "a");
  EXPECT_EQ(converted[0].Name, "Ann");
  EXPECT_EQ(converted[0].Level, 3);
  EXPECT_EQ(converted[0].LatestAccessTime, first->SaveTimestamp.Ticks());
  EXPECT_EQ(converted[0].presentUID, -1);
  EXPECT_TRUE(converted[0].Interactions.empty());
  // The record points at the very model it was made from, not at a copy.
  EXPECT_EQ(converted[0].User.get(), first.get());
  EXPECT_EQ(converted[1].UniqueID, "b");
  // Reversed input shows that the order follows the list and not the ids.
  const auto plain = UserModelExtension::ConvertData(std::vector<std::shared_ptr<UserModel>>{second, first});
  ASSERT_EQ(plain.size(), 2u);
  EXPECT_EQ(plain[0].UniqueID, "b");
}

}  // namespace
