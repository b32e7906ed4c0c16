/*
 * Compares the social friend list with the back end's and sends the differences as additions and
 * removals. SyncFriends fetches the back end's list, reads the social one once the answer is
 * there, and hands both, with two id lookups, to the static collect functions, which touch no
 * service and keep no state. Additions and removals go out as separate requests, each with its own
 * failure handler, so one failing does not hold back the other.
 */
#include "cooking/state/social/controller_brain_cloud_friend.h"

#include "backend/braincloud/braincloud_connectors.h"
#include "cooking/state/core/features.h"
#include "cooking/state/social/controller_shared_state.h"
#include "cooking/state/social/controller_social.h"
#include "framework/log/log.h"

Controller_Brain_Cloud_Friend::Controller_Brain_Cloud_Friend() : _friendService(BrainCloudWrapperHolder::Instance()) {}

bool Controller_Brain_Cloud_Friend::IsAddedToBrainCloud(const std::vector<Dto::PlayerFriend>& brainCloudFriends,
                                                        const std::string& brainCloudId) {
  return std::ranges::any_of(brainCloudFriends,
                             [&](const Dto::PlayerFriend& friend_) { return friend_.playerId == brainCloudId; });
}

bool Controller_Brain_Cloud_Friend::IsAddedToRave(const std::vector<UserInfo>& raveFriends, const std::string& raveId) {
  return std::ranges::any_of(raveFriends, [&](const UserInfo& friend_) { return friend_.RaveId == raveId; });
}

std::vector<std::string> Controller_Brain_Cloud_Friend::CollectFriendsToAdd(
    const std::vector<UserInfo>& raveFriends, const std::vector<Dto::PlayerFriend>& brainCloudFriends,
    const IdLookup& brainCloudIdOfRaveId) {
  std::vector<std::string> ids;
  for (const UserInfo& friend_ : raveFriends) {
    // With social friends A, B and C, where A maps to 1, B to 2 and C to nothing, and a back end
    // list holding just 1, the result is 2: A is listed already and C has to wait until its id is
    // known.
    const std::optional<std::string> id = brainCloudIdOfRaveId(friend_.RaveId);
    if (id && !IsAddedToBrainCloud(brainCloudFriends, *id)) ids.push_back(*id);
  }
  return ids;
}

std::vector<std::string> Controller_Brain_Cloud_Friend::CollectFriendsToRemove(
    const std::vector<UserInfo>& raveFriends, const std::vector<Dto::PlayerFriend>& brainCloudFriends,
    const IdLookup& raveIdOfBrainCloudId) {
  std::vector<std::string> ids;
  // Without social friends there is nothing to follow: an empty list is no reason to drop anybody.
  if (raveFriends.empty()) return ids;
  for (const Dto::PlayerFriend& friend_ : brainCloudFriends) {
    const std::optional<std::string> raveId = raveIdOfBrainCloudId(friend_.playerId);
    // Removal needs a known social id that is missing from the social list. A listed friend whose
    // id cannot be looked up stays.
    if (raveId && !IsAddedToRave(raveFriends, *raveId)) ids.push_back(friend_.playerId);
  }
  return ids;
}

void Controller_Brain_Cloud_Friend::SyncFriends() {
  if (!Features::BrainCloudFriendsSync()) return;
  _friendService.ListFriends(FriendPlatform::All, false)
      .Then([this](const Dto::PlayerFriends& listed) {
        const Ref<Controller_Social>& social = Controller_Social::Instance();
        if (!social) return;
        const std::vector<UserInfo> raveFriends = social->UserFriends();
        const Ref<Controller_Shared_State>& shared = Controller_Shared_State::Instance();
        const auto brainCloudIdOf = [&](const std::string& raveId) -> std::optional<std::string> {
          // Without the shared state controller both lookups find nothing, so both result lists
          // stay empty and no request is sent.
          const auto state = shared ? shared->TryGetSharedStateForRaveId(raveId) : nullptr;
          return state ? std::optional(state->BrainCloudId) : std::nullopt;
        };
        const auto raveIdOf = [&](const std::string& brainCloudId) -> std::optional<std::string> {
          const auto state = shared ? shared->TryGetSharedStateForBrainCloudId(brainCloudId) : nullptr;
          return state ? std::optional(state->RaveId) : std::nullopt;
        };
        const auto toAdd = CollectFriendsToAdd(raveFriends, listed.friends, brainCloudIdOf);
        const auto toRemove = CollectFriendsToRemove(raveFriends, listed.friends, raveIdOf);
        // The back end is asked only when there is something to change.
        if (!toAdd.empty())
          _friendService.AddFriends(toAdd).Catch([](const Failure& e) { Log::TraceException(e, true); });
        if (!toRemove.empty()) {
          _friendService.RemoveFriends(toRemove).Catch([](const Failure& e) { Log::TraceException(e, true); });
        }
      })
      .Catch([](const Failure& error) { Log::TraceException(error, true); });
}
