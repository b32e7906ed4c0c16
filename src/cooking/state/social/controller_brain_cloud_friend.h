#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "backend/braincloud/braincloud_records.h"
#include "backend/braincloud/friend_service.h"
#include "cooking/state/model/user_info.h"

/// Makes the back end's friend list follow the social friends. The two ids of a friend meet in the shared player
/// states: a friend whose state is not known yet is neither added nor kept from removal.
class Controller_Brain_Cloud_Friend {
 public:
  /// The other id of a player, from the cached shared states; empty when none is known.
  using IdLookup = std::function<std::optional<std::string>(const std::string&)>;

  Controller_Brain_Cloud_Friend();

  void SyncFriends();

  static std::vector<std::string> CollectFriendsToAdd(const std::vector<UserInfo>& raveFriends,
                                                      const std::vector<Dto::PlayerFriend>& brainCloudFriends,
                                                      const IdLookup& brainCloudIdOfRaveId);
  static std::vector<std::string> CollectFriendsToRemove(const std::vector<UserInfo>& raveFriends,
                                                         const std::vector<Dto::PlayerFriend>& brainCloudFriends,
                                                         const IdLookup& raveIdOfBrainCloudId);
  static bool IsAddedToBrainCloud(const std::vector<Dto::PlayerFriend>& brainCloudFriends,
                                  const std::string& brainCloudId);
  static bool IsAddedToRave(const std::vector<UserInfo>& raveFriends, const std::string& raveId);

 private:
  FriendService _friendService;
};
