/*
 * Translates between the operation names that the game's calls use and the pair that travels in a
 * packet, and computes the signature of a packet's body. Both lookups scan the one table that
 * Operations holds: Find goes from the game's names to the wire pair and throws when there is no
 * match, while FindWire goes back from the wire pair and reports a miss as null. Signature does
 * not touch the table and depends only on its two arguments.
 */
#include "services/braincloud_wire.h"

#include <algorithm>

#include "base/exception.h"
#include "base/strings.h"
#include "platform/crypto.h"
#include "platform/encoding.h"

namespace BrainCloudWire {

// Hands out the table by reference, so the entries that Find and FindWire return point into it and
// stay valid as long as it does. Nothing may copy the table and then return a reference into the
// copy.
const std::vector<BrainCloudOperation>& Operations() {
  // Built on the first call and kept until the program ends. The entries are string views, so
  // their text must outlive the table, as string literals do. Order matters where several rows
  // share a wire pair: the four authentication rows all carry authenticationV2 and AUTHENTICATE,
  // and a search by that pair stops at AuthenticateAnonymous, the first of them.
  static const std::vector<BrainCloudOperation> operations = {
      {"BrainCloudWrapper", "AuthenticateAnonymous", "authenticationV2", "AUTHENTICATE"},
      {"BrainCloudWrapper", "AuthenticateExternal", "authenticationV2", "AUTHENTICATE"},
      {"BrainCloudWrapper", "AuthenticateFacebook", "authenticationV2", "AUTHENTICATE"},
      {"BrainCloudWrapper", "Reconnect", "authenticationV2", "AUTHENTICATE"},
      {"BrainCloudWrapper", "Logout", "playerState", "LOGOUT"},
      {"BrainCloudPlayerState", "UpdateName", "playerState", "UPDATE_NAME"},
      {"BrainCloudScript", "RunScript", "script", "RUN"},
      {"BrainCloudGlobalFile", "GetGlobalFileList", "globalFileV3", "GET_GLOBAL_FILE_LIST"},
      {"BrainCloudFriend", "ListFriends", "friend", "LIST_FRIENDS"},
      {"BrainCloudFriend", "AddFriends", "friend", "ADD_FRIENDS"},
      {"BrainCloudFriend", "RemoveFriends", "friend", "REMOVE_FRIENDS"},
      {"BrainCloudGroup", "ListGroupsWithMember", "group", "LIST_GROUPS_WITH_MEMBER"},
      {"BrainCloudGroup", "JoinGroup", "group", "JOIN_GROUP"},
      {"BrainCloudGroup", "ListGroupsPage", "group", "LIST_GROUPS_PAGE"},
      {"BrainCloudGroup", "UpdateGroupName", "group", "UPDATE_GROUP_NAME"},
      {"BrainCloudGroup", "CreateGroup", "group", "CREATE_GROUP"},
      {"BrainCloudGroup", "UpdateGroupMember", "group", "UPDATE_GROUP_MEMBER"},
      {"BrainCloudGroup", "LeaveGroup", "group", "LEAVE_GROUP"},
      {"BrainCloudGroup", "ReadGroup", "group", "READ_GROUP"},
      {"BrainCloudGroup", "DeleteGroup", "group", "DELETE_GROUP"},
      {"BrainCloudGroup", "ApproveGroupJoinRequest", "group", "APPROVE_GROUP_JOIN_REQUEST"},
      {"BrainCloudGroup", "RejectGroupJoinRequest", "group", "REJECT_GROUP_JOIN_REQUEST"},
      {"BrainCloudGroup", "RemoveGroupMember", "group", "REMOVE_GROUP_MEMBER"},
      {"BrainCloudGroup", "SetGroupOpen", "group", "SET_GROUP_OPEN"},
      {"BrainCloudGroup", "UpdateGroupSummaryData", "group", "UPDATE_GROUP_SUMMARY_DATA"},
      {"BrainCloudCustomEntity", "GetEntityPage", "customEntity", "GET_ENTITY_PAGE"},
      {"BrainCloudCustomEntity", "CreateEntity", "customEntity", "CREATE_ENTITY"},
      {"BrainCloudCustomEntity", "UpdateEntity", "customEntity", "UPDATE_ENTITY"},
      {"BrainCloudCustomEntity", "ReadSingleton", "customEntity", "READ_SINGLETON"},
      {"BrainCloudCustomEntity", "UpdateSingleton", "customEntity", "UPDATE_SINGLETON"},
      {"BrainCloudChat", "ChannelConnect", "chat", "CHANNEL_CONNECT"},
      {"BrainCloudChat", "ChannelDisconnect", "chat", "CHANNEL_DISCONNECT"},
      {"BrainCloudChat", "PostChatMessage", "chat", "POST_CHAT_MESSAGE"},
      {"BrainCloudChat", "GetSubscribedChannels", "chat", "GET_SUBSCRIBED_CHANNELS"},
      {"BrainCloudSocialLeaderboard", "GetGlobalLeaderboardPage", "leaderboard", "GET_GLOBAL_LEADERBOARD_PAGE"},
      {"BrainCloudSocialLeaderboard", "GetGlobalLeaderboardPageByVersion", "leaderboard",
       "GET_GLOBAL_LEADERBOARD_PAGE"},
      {"BrainCloudSocialLeaderboard", "GetGlobalLeaderboardView", "leaderboard", "GET_GLOBAL_LEADERBOARD_VIEW"},
      {"BrainCloudSocialLeaderboard", "GetGlobalLeaderboardViewByVersion", "leaderboard",
       "GET_GLOBAL_LEADERBOARD_VIEW"},
      {"BrainCloudSocialLeaderboard", "GetSocialLeaderboard", "leaderboard", "GET_SOCIAL_LEADERBOARD"},
      {"BrainCloudSocialLeaderboard", "GetSocialLeaderboardByVersion", "leaderboard", "GET_SOCIAL_LEADERBOARD"},
      {"BrainCloudSocialLeaderboard", "GetGroupSocialLeaderboard", "leaderboard", "GET_GROUP_SOCIAL_LEADERBOARD"},
      {"BrainCloudSocialLeaderboard", "GetGroupSocialLeaderboardByVersion", "leaderboard",
       "GET_GROUP_SOCIAL_LEADERBOARD"},
      {"BrainCloudSocialLeaderboard", "GetGroupLeaderboardView", "leaderboard", "GET_GROUP_LEADERBOARD_VIEW"},
      {"BrainCloudSocialLeaderboard", "GetGroupLeaderboardViewByVersion", "leaderboard", "GET_GROUP_LEADERBOARD_VIEW"},
      {"BrainCloudSocialLeaderboard", "PostScoreToLeaderboard", "leaderboard", "POST_SCORE"},
      {"BrainCloudSocialLeaderboard", "PostScoreToGroupLeaderboard", "leaderboard", "POST_GROUP_SCORE"},
      {"BrainCloudSocialLeaderboard", "PostScoreToDynamicLeaderboardUTC", "leaderboard", "POST_SCORE_DYNAMIC"},
      {"BrainCloudRTT", "EnableRTT", "rttRegistration", "REQUEST_CLIENT_CONNECTION"},
      // The in-process channel of the local services: what a web socket would have pushed since the last call.
      {"BrainCloudRTT", "Poll", "rttRegistration", "POLL_IN_PROCESS"},
  };
  return operations;
}

// Both names must match exactly, including case. For example, BrainCloudSocialLeaderboard with
// PostScoreToLeaderboard gives the row whose wire pair is leaderboard and POST_SCORE.
const BrainCloudOperation& Find(std::string_view service, std::string_view operation) {
  const auto& all = Operations();
  const auto found = std::ranges::find_if(
      all, [&](const BrainCloudOperation& entry) { return entry.Service == service && entry.Operation == operation; });
  // This test must come before the dereference below, since the end iterator refers to no entry.
  if (found == all.end()) {
    // The views are copied into strings because the message is built by string concatenation.
    throw ArgumentException("No wire operation for " + std::string(service) + "." + std::string(operation));
  }
  return *found;
}

// The reverse of Find, but not an exact inverse: GetGlobalLeaderboardPage and
// GetGlobalLeaderboardPageByVersion share one wire pair, so either call comes back as the former.
// Use the result for its wire names, not to tell which game call was made.
const BrainCloudOperation* FindWire(std::string_view wireService, std::string_view wireOperation) {
  const auto& all = Operations();
  const auto found = std::ranges::find_if(all, [&](const BrainCloudOperation& entry) {
    return entry.WireService == wireService && entry.WireOperation == wireOperation;
  });
  // Turns the iterator into a plain pointer into the static table, which the caller must not
  // delete. Null means an unknown pair and has to be checked before use.
  return found == all.end() ? nullptr : &*found;
}

// The digest covers the exact bytes of the body, so sign the text that is sent: the same JSON with
// other spacing or key order gives another signature.
std::string Signature(std::string_view body, std::string_view secret) {
  // Works on its own copy, since a view cannot be appended to. The secret goes after the body;
  // swapping the two would change the digest.
  std::string signed_(body);
  signed_ += secret;
  // An MD5 digest has 16 bytes, so the result is 32 hex digits. The case is fixed so that a plain
  // text comparison of two signatures works.
  return Strings::ToUpper(Hex::Encode(Crypto::Md5(signed_)));
}

}  // namespace BrainCloudWire
