/*
 * Carries the friend features over the network: friend lists, blocks, invitations, notifications,
 * profiles, visits and gifts. Calls of the protocol itself go through Send or the client's
 * Request, the game's own procedures through Call, which gives a status and a payload that is
 * still JSON text. They share the session of NakamaSessionApi; only GetFriends and
 * GetNotifications log in first, so the other methods need an earlier login. An Exception during
 * an exchange becomes a failure value, but GetMetadata and the helpers Call and Send let it
 * through.
 */
#include "backend/nakama/nakama_friend_api.h"

#include <nlohmann/json.hpp>

#include "backend/nakama/nakama_session_api.h"
#include "base/singleton.h"
#include "framework/log/debug.h"
#include "platform/encoding.h"

namespace {

constexpr int FriendPageLimit = 20;

// Repeats the name for each value: "ids" with "a" and "b" gives "?ids=a&ids=b", and an empty list
// gives an empty text. The result starts with "?", so it has to be the first part of the query.
std::string Query(std::string_view name, const std::vector<std::string>& values) {
  std::string query;
  for (const std::string& value : values) {
    query += (query.empty() ? "?" : "&") + std::string(name) + "=" + UrlText::Escape(value);
  }
  return query;
}

NakamaSessionApi& Session() { return NakamaSessionApi::Instance(); }

/// Empty unless the payload is an object whose member is a text: a reply of another shape names nothing.
std::string TextMember(const RawJson& payload, const char* name) {
  const JsonValue json = ParseJson(payload.text);
  const auto member = json.is_object() ? json.find(name) : json.end();
  return member != json.end() && member->is_string() ? member->get<std::string>() : "";
}

void LogFailure(std::string_view prefix, const Exception& error) {
  Debug::LogError(std::string(prefix) + ToText(error));
}

struct FriendList {
  void Describe(Fields& f) {
    f("friends", Friends);
    f("cursor", Cursor);
  }
  std::vector<ApiFriend> Friends;
  std::string Cursor;
};

struct NotificationList {
  void Describe(Fields& f) {
    f("notifications", Notifications);
    f("cacheable_cursor", CacheableCursor);
  }
  std::vector<ApiNotification> Notifications;
  std::string CacheableCursor;
};

struct UserList {
  void Describe(Fields& f) { f("users", Users); }
  std::vector<ApiUser> Users;
};

}  // namespace

void ApiFriend::Describe(Fields& f) {
  f("user", User);
  f("state", State);
}

void ApiNotification::Describe(Fields& f) {
  f("id", Id);
  f("subject", Subject);
  f("content", Content);
  f("code", Code);
  f("sender_id", SenderId);
  f("create_time", CreateTime);
  f("persistent", Persistent);
}

void NakamaFriendApi::Response::Describe(Fields& f) {
  f("status_code", status_code);
  f("payload", payload);
}
void NakamaFriendApi::Metadata::Gifts::Describe(Fields& f) {
  f("recipients", recipients);
  f("reset_timestamp", reset_timestamp);
}
void NakamaFriendApi::Metadata::Invite::Describe(Fields& f) {
  f("rewards_claimed", rewards_claimed);
  f("invites_sent", invites_sent);
  f("reset_timestamp", reset_timestamp);
}
void NakamaFriendApi::Metadata::Describe(Fields& f) {
  f("gifts", gifts);
  f("invite", invite);
}
void NakamaFriendApi::Gift::Describe(Fields& f) {
  f("gift_id", gift_id);
  f("reg_timestamp", reg_timestamp);
  f("expire_timestamp", expire_timestamp);
}
void NakamaFriendApi::VisitData::Describe(Fields& f) {
  f("camp", camp);
  f("tortoises", tortoises);
}

NakamaFriendApi& NakamaFriendApi::Instance() { return Global<NakamaFriendApi>(); }

// Runs a procedure of the game. A refusal by status is no exception, so callers must test
// status_code, and the number for success differs: 0 for create_profile, update_account,
// claim_social_reward, send_social_network_invite, find_random_suggestions and find_user_by_tag,
// but 1 for check_user_name, friend_check and friend_visit.
Task<NakamaFriendApi::Response> NakamaFriendApi::Call(std::string id, std::string payload) {
  const std::string text = co_await Session().Client().Rpc(Session().Session(), id, payload);
  co_return FromJson<Response>(text.empty() ? "{}" : text);
}

Task<> NakamaFriendApi::Send(HttpMethod method, std::string path) {
  co_await Session().Client().Request(Session().Session(), method, path);
}

// An empty optional means that the list could not be fetched, an empty vector that the server
// named no friends. A caller must not take the first for the second.
Task<std::optional<std::vector<ApiFriend>>> NakamaFriendApi::GetFriends() {
  if (!Session().IsAuthenticated() && !co_await Session().Authenticate()) co_return std::nullopt;
  try {
    std::vector<ApiFriend> friends;
    // The states 0 to 3 are fetched one after another and appended, so the result is grouped by
    // state. When one request fails, the friends gathered so far are dropped with it, so no
    // partial list gets out.
    for (int state = 0; state <= 3; ++state) {
      const std::string path = "/friend?limit=" + std::to_string(FriendPageLimit) + "&state=" + std::to_string(state);
      const auto page =
          FromJson<FriendList>(co_await Session().Client().Request(Session().Session(), HttpMethod::Get, path));
      friends.insert(friends.end(), page.Friends.begin(), page.Friends.end());
    }
    co_return friends;
  } catch (const ApiResponseException& error) {
    // NotFound or Unauthenticated means that this session will not work again. It is invalidated
    // before the new login starts, and the list stays unfetched until the caller asks again.
    if (error.NeedsNewLogin()) {
      Session().Invalidate();
      // C++ allows no co_await inside a handler, so the login is started and left to run while
      // this call returns.
      Session().Authenticate().Forget();
    }
  } catch (const Exception& error) {
    LogFailure("[Nakama] get friends failed: ", error);
  }
  co_return std::nullopt;
}

Task<bool> NakamaFriendApi::AddFriend(std::string userId) {
  try {
    co_await Send(HttpMethod::Post, "/friend" + Query("ids", {userId}));
    co_return true;
  } catch (const Exception& error) {
    LogFailure("[Nakama] add friend failed: ", error);
    co_return false;
  }
}

// Sends the same DELETE as UnblockUser and a declined invitation: Nakama keeps friendship, block
// and invitation as states of one relation between two users, and this ends it whatever its state.
Task<bool> NakamaFriendApi::RemoveFriend(std::string userId) {
  try {
    co_await Send(HttpMethod::Delete, "/friend" + Query("ids", {userId}));
    co_return true;
  } catch (const Exception& error) {
    LogFailure("[Nakama] remove friend failed: ", error);
    co_return false;
  }
}

// The callbacks run after the exchange, outside its guard: a callback that throws must not be answered a second time
// with the failure values.
Task<> NakamaFriendApi::BlockUser(std::string userId, Delegate<void(bool)> callback) {
  bool done = false;
  try {
    co_await Send(HttpMethod::Post, "/friend/block" + Query("ids", {userId}));
    done = true;
  } catch (const Exception& error) {
    LogFailure("[Nakama] block user failed: ", error);
  }
  callback(done);
}

Task<> NakamaFriendApi::UnblockUser(std::string userId, Delegate<void(bool)> callback) {
  bool done = false;
  try {
    co_await Send(HttpMethod::Delete, "/friend" + Query("ids", {userId}));
    done = true;
  } catch (const Exception& error) {
    LogFailure("[Nakama] unblock user failed: ", error);
  }
  callback(done);
}

Task<bool> NakamaFriendApi::AcceptInvitation(std::string id, std::string notificationId) {
  try {
    // Adding a user who has sent an invitation accepts it, so this is AddFriend's request. It goes
    // before the removal of the notification: if it fails, the entry stays in the inbox and can be
    // answered again.
    co_await Send(HttpMethod::Post, "/friend" + Query("ids", {id}));
    if (!notificationId.empty()) co_await Send(HttpMethod::Delete, "/notification" + Query("ids", {notificationId}));
    co_return true;
  } catch (const Exception& error) {
    LogFailure("[Nakama] accept invitation failed: ", error);
    co_return false;
  }
}

// The sender goes by id: a user name list would name nobody when given an id, and the block would hold no one.
Task<bool> NakamaFriendApi::DeclineInvitation(std::string userId, std::string notificationId, bool block) {
  try {
    if (block) {
      co_await Send(HttpMethod::Post, "/friend/block" + Query("ids", {userId}));
    } else {
      co_await Send(HttpMethod::Delete, "/friend" + Query("ids", {userId}));
    }
    co_await Send(HttpMethod::Delete, "/notification" + Query("ids", {notificationId}));
    co_return true;
  } catch (const Exception& error) {
    LogFailure("[Nakama] decline invitation failed: ", error);
    co_return false;
  }
}

// An empty cursor reads from the start. The response carries the cacheable cursor, which a later
// call passes in to get what has arrived since. A failed login or request gives a default
// response, without the leading true of a success.
Task<NakamaFriendApi::NotificationResponse> NakamaFriendApi::GetNotifications(int limit, std::string cursor) {
  if (!Session().IsAuthenticated() && !co_await Session().Authenticate()) co_return NotificationResponse();
  try {
    std::string path = "/notification?limit=" + std::to_string(limit);
    if (!cursor.empty()) path += "&cacheable_cursor=" + UrlText::Escape(cursor);
    auto list =
        FromJson<NotificationList>(co_await Session().Client().Request(Session().Session(), HttpMethod::Get, path));
    co_return NotificationResponse{true, list.CacheableCursor, std::move(list.Notifications)};
  } catch (const Exception& error) {
    LogFailure("[Nakama] get notifications failed: ", error);
    co_return NotificationResponse();
  }
}

Task<bool> NakamaFriendApi::ConsumeNotifications(std::vector<std::string> ids) {
  try {
    co_await Send(HttpMethod::Delete, "/notification" + Query("ids", ids));
    co_return true;
  } catch (const Exception& error) {
    LogFailure("[Nakama] consume notification failed: ", error);
    co_return false;
  }
}

// A gift sits in the inbox as a notification, so its uid goes into the same id list that
// ConsumeNotifications sends.
Task<bool> NakamaFriendApi::ConsumeGifts(std::vector<std::string> giftUids) {
  try {
    co_await Send(HttpMethod::Delete, "/notification" + Query("ids", giftUids));
    co_return true;
  } catch (const Exception& error) {
    LogFailure("[Nakama] consume gifts failed: ", error);
    co_return false;
  }
}

Task<std::optional<std::vector<ApiUser>>> NakamaFriendApi::GetUsers(std::vector<std::string> ids) {
  try {
    const std::string text =
        co_await Session().Client().Request(Session().Session(), HttpMethod::Get, "/user" + Query("ids", ids));
    co_return FromJson<UserList>(text).Users;
  } catch (const Exception& error) {
    Debug::LogErrorFormat("[Nakama] get user failed: {0}", ToText(error));
    co_return std::nullopt;
  }
}

// Gives true with the server's clean_word, which need not equal the name passed in, so the
// returned text is the one to go on with. Success needs status 1 and a non-empty clean_word;
// anything else gives false with an empty text.
Task<std::pair<bool, std::string>> NakamaFriendApi::CheckUserName(std::string userName) {
  try {
    const Response reply = co_await Call("check_user_name", DumpJson({{"user_name", userName}}));
    if (reply.status_code != 1 || reply.payload.text.empty()) {
      Debug::LogError("[CheckUserName] " + ToJson(reply));
    } else {
      const std::string clean = TextMember(reply.payload, "clean_word");
      if (!clean.empty()) co_return std::pair(true, clean);
    }
    Debug::LogError("[CheckUserName] Failed to: missing cleanWord");
  } catch (const Exception& error) {
    Debug::LogException(error);
  }
  co_return std::pair(false, std::string());
}

// Success needs status 0 and a tag in the reply. Without a tag the profile counts as not made,
// which agrees with UserModel::Player::IsCreated, where the tag alone decides.
Task<std::pair<bool, std::string>> NakamaFriendApi::CreateProfile(std::string userName, int profileImage,
                                                                  std::string avatarUrl) {
  try {
    const Response reply =
        co_await Call("create_profile",
                      DumpJson({{"user_name", userName}, {"profile_image", profileImage}, {"avatar_url", avatarUrl}}));
    if (reply.status_code != 0 || reply.payload.text.empty()) {
      Debug::LogError("create_profile returned error: " + ToJson(reply));
    } else {
      const std::string tag = TextMember(reply.payload, "tag");
      if (!tag.empty()) co_return std::pair(true, tag);
    }
    Debug::LogError("[CreateProfileFail][Friends] Failed to create_profile: missing tag");
  } catch (const Exception& error) {
    Debug::LogException(error);
  }
  co_return std::pair(false, std::string());
}

Task<bool> NakamaFriendApi::UpdateInfo(std::string userName, int profileImage, std::string avatarUrl) {
  try {
    const Response reply =
        co_await Call("update_account",
                      DumpJson({{"user_name", userName}, {"profile_image", profileImage}, {"avatar_url", avatarUrl}}));
    co_return reply.status_code == 0;
  } catch (const Exception& error) {
    Debug::LogException(error);
    co_return false;
  }
}

Task<NakamaFriendApi::Metadata> NakamaFriendApi::GetMetadata() {
  const Response reply = co_await Call("get_metadata");
  // An absent payload read as empty Metadata would look like a player who has sent no gifts or
  // invites, so it is an error instead. Nothing is caught here: the caller has to handle the
  // exceptions.
  if (reply.payload.text.empty()) throw FormatException("get_metadata gave no payload.");
  co_return FromJson<Metadata>(reply.payload.text);
}

Task<> NakamaFriendApi::UpdateStats(FriendStats stats, Delegate<void(bool)> callback) {
  bool done = false;
  try {
    co_await Call("update_user_stats", ToJson(stats));
    done = true;
  } catch (const Exception& error) {
    LogFailure("[Nakama] update stats failed: ", error);
  }
  callback(done);
}

Task<> NakamaFriendApi::ClaimSocialReward(Delegate<void(bool)> callback) {
  bool done = false;
  try {
    done = (co_await Call("claim_social_reward")).status_code == 0;
  } catch (const Exception& error) {
    LogFailure("[Nakama] claim social reward failed: ", error);
  }
  callback(done);
}

Task<> NakamaFriendApi::SendSocialNetworkInvite(Delegate<void(bool, int64_t)> callback) {
  bool done = false;
  int64_t resetTime = 0;
  try {
    const Response reply = co_await Call("send_social_network_invite");
    // The time is read before the status, so a refusal that carries one still hands it over: a
    // non-zero status with timestamp 5000 gives the callback false and 5000. A missing timestamp
    // makes at throw, which leaves done false.
    resetTime = ParseJson(reply.payload.text.empty() ? "{}" : reply.payload.text).at("timestamp").get<int64_t>();
    done = reply.status_code == 0;
  } catch (const std::exception&) {
    // The at and get of nlohmann throw types derived from std::exception, not from Exception,
    // hence the wider handler.
    resetTime = 0;
  }
  callback(done, resetTime);
}

Task<std::pair<bool, std::vector<UserPtr>>> NakamaFriendApi::FindSuggestions(std::string searchInput) {
  try {
    const Response reply = co_await Call("find_random_suggestions", DumpJson({{"search", searchInput}}));
    if (reply.status_code != 0) {
      Debug::LogError("[Nakama] find suggestions returned code=" + std::to_string(reply.status_code));
      co_return std::pair(false, std::vector<UserPtr>());
    }
    std::vector<UserPtr> users;
    // An empty payload becomes null, which is no object, so it counts as a successful search that
    // found no users.
    const JsonValue payload = ParseJson(reply.payload.text.empty() ? "null" : reply.payload.text);
    // On a constant nlohmann value, operator[] needs the key to exist, so contains has to come
    // first.
    if (payload.is_object() && payload.contains("users")) {
      for (const auto& user : FromJson<std::vector<FriendPayloadUser>>(DumpJson(payload["users"]))) {
        users.push_back(UserModel::FromNakamaUser(user));
      }
    }
    co_return std::pair(true, std::move(users));
  } catch (const Exception& error) {
    LogFailure("[Nakama] find suggestions failed: ", error);
    co_return std::pair(false, std::vector<UserPtr>());
  }
}

Task<> NakamaFriendApi::FindUser(std::string tag, Delegate<void(bool, UserPtr)> callback) {
  UserPtr found;
  try {
    const Response reply = co_await Call("find_user_by_tag", DumpJson({{"tag", tag}}));
    if (reply.status_code == 0) {
      // The member is named user but holds an array, of which the first entry is taken. A missing
      // member or an unreadable payload throws and ends as not found.
      const auto users = FromJson<std::vector<FriendPayloadUser>>(DumpJson(ParseJson(reply.payload.text).at("user")));
      if (users.empty()) throw FormatException("The reply names no user.");
      found = UserModel::FromNakamaUser(users.front());
    }
  } catch (const std::exception& error) {
    Debug::LogError(std::string("[Nakama] find user failed: ") + error.what());
  }
  callback(found != nullptr, found);
}

Task<NakamaFriendApi::CheckResponse> NakamaFriendApi::CheckFriend(std::vector<UserPtr> users) {
  try {
    JsonValue ids = JsonValue::array();
    // The list must hold no null pointers, as Id is read from each entry.
    for (const UserPtr& user : users) ids.push_back(user->Id);
    const Response reply = co_await Call("friend_check", DumpJson({{"userIds", ids}}));
    if (reply.status_code != 1) co_return CheckResponse();
    // No payload means that none of the users is valid, though the check itself succeeded. That
    // differs from the plain CheckResponse(), which stands for a failed check.
    const auto valid = FromJson<std::vector<std::string>>(reply.payload.text.empty() ? "[]" : reply.payload.text);
    CheckResponse response{true, {}};
    // Goes through users and not through valid, so the caller's order and pointers are kept and
    // ids it did not ask about are ignored. Users A, B and C with the reply ["C","A"] give A, C.
    for (const UserPtr& user : users) {
      if (std::find(valid.begin(), valid.end(), user->Id) != valid.end()) response.validUsers.push_back(user);
    }
    co_return response;
  } catch (const Exception& error) {
    LogFailure("[Nakama] check friend failed: ", error);
    co_return CheckResponse();
  }
}

Task<NakamaFriendApi::VisitResponse> NakamaFriendApi::VisitFriend(std::string userId) {
  try {
    const Response reply = co_await Call("friend_visit", DumpJson({{"userId", userId}}));
    if (reply.status_code == 1) co_return VisitResponse{true, FromJson<VisitData>(reply.payload.text)};
  } catch (const Exception& error) {
    LogFailure("[Nakama] visit friend failed: ", error);
  }
  co_return VisitResponse();
}

Task<NakamaFriendApi::Response> NakamaFriendApi::SendGift(std::string toUserId, std::string giftId) {
  try {
    co_return co_await Call("send_gift", DumpJson({{"user_id", toUserId}, {"gift_id", giftId}}));
  } catch (const Exception& error) {
    LogFailure("[Nakama] send gift failed: ", error);
    // The status -1 is set here, not taken from a reply: it marks an exchange that failed. A
    // refusal by the server comes back above with its own status, which the caller has to test.
    co_return Response{-1, {}};
  }
}
