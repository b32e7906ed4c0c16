/*
 * Turns the backend's user records into the lobby's friend entries, one for each and in the same
 * order.
 */
#include "lobby/features/friends/friends_controller.h"

#include "backend/friends/user_model.h"

// The user must not be null. The entry shares the record and keeps its own copies of the fields
// read here.
FriendData::FriendData(const std::shared_ptr<UserModel>& user)
    : User(user),
      Name(user->Name),
      UniqueID(user->Id),
      Level(user->Level),
      LatestAccessTime(user->SaveTimestamp.Ticks()) {}

std::vector<FriendData> UserModelExtension::ConvertData(const std::vector<std::shared_ptr<UserModel>>& users) {
  std::vector<FriendData> friends;
  for (const auto& user : users) friends.emplace_back(user);
  return friends;
}

std::vector<FriendData> UserModelExtension::ConvertData(const std::vector<std::shared_ptr<UserModel::Friend>>& users) {
  std::vector<FriendData> friends;
  for (const auto& user : users) friends.emplace_back(user);
  return friends;
}
