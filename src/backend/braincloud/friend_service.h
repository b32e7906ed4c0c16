/*
 * Lists, adds and removes a player's friends through promises, over a back-end wrapper that it
 * borrows.
 */
#pragma once

#include <string>
#include <vector>

#include "backend/braincloud/braincloud_calls.h"
#include "backend/braincloud/braincloud_records.h"
#include "base/enum.h"
#include "base/promise.h"

NAMED_ENUM(FriendPlatform, All, brainCloud, Facebook);

/// The back end's own friend list of the player, by profile id.
class FriendService {
 public:
  explicit FriendService(BrainCloudWrapper& wrapper) : _wrapper(wrapper) {}

  Promise<Dto::PlayerFriends> ListFriends(FriendPlatform platform, bool includeSummaryData);
  Promise<> AddFriends(const std::vector<std::string>& profileIds);
  Promise<> RemoveFriends(const std::vector<std::string>& profileIds);

 private:
  // Held by reference, so the wrapper must outlive this service.
  BrainCloudWrapper& _wrapper;
  ApiCallRunner _api;
};
