/*
 * Sends friend-list requests through the call runner and returns its promises, with listing alone
 * unwrapping data from the reply.
 */
#include "backend/braincloud/friend_service.h"

#include <nlohmann/json.hpp>

namespace {
const std::string Service = "BrainCloudFriend";
}

// The platform is sent by its enumerator's name, so renaming an enumerator changes the request.
Promise<Dto::PlayerFriends> FriendService::ListFriends(FriendPlatform platform, bool includeSummaryData) {
  return _api
      .Call<Dto::DataResponse<Dto::PlayerFriends>>(
          _wrapper, Service, "ListFriends",
          {{"friendPlatform", EnumName(platform)}, {"includeSummaryData", includeSummaryData}})
      .Then([](const Dto::DataResponse<Dto::PlayerFriends>& response) { return response.data; });
}

Promise<> FriendService::AddFriends(const std::vector<std::string>& profileIds) {
  return _api.Call(_wrapper, Service, "AddFriends", {{"profileIds", profileIds}});
}

Promise<> FriendService::RemoveFriends(const std::vector<std::string>& profileIds) {
  return _api.Call(_wrapper, Service, "RemoveFriends", {{"profileIds", profileIds}});
}
