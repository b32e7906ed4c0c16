#pragma once

// The least of the lobby's friends that the rest of the game reads. The friends screens do not ship: friends live on
// the game server (backend/friends) and are not shown.

#include <memory>
#include <string>
#include <vector>

#include "base/ordered_map.h"

#include "backend/friends/user_model.h"

/// One friend as the lobby keeps them.
struct FriendData {
  FriendData() = default;
  explicit FriendData(const std::shared_ptr<UserModel>& user);

  /// What the player and the friend did for each other, by kind.
  OrderedMap<std::string, int64_t> Interactions;
  std::shared_ptr<UserModel> User;
  std::string Name;
  std::string UniqueID;
  int Level = 0;
  /// Ticks of the friend's last save, local time.
  int64_t LatestAccessTime = 0;
  int presentUID = -1;
};

namespace UserModelExtension {
std::vector<FriendData> ConvertData(const std::vector<std::shared_ptr<UserModel>>& users);
std::vector<FriendData> ConvertData(const std::vector<std::shared_ptr<UserModel::Friend>>& users);
}  // namespace UserModelExtension

class FriendsController {
 public:
  /// Gems for a nickname change after the free one.
  static constexpr int NicknameChangeCost = 100;
};
