#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "backend/friends/user_model.h"
#include "backend/nakama/nakama_client.h"
#include "base/delegate.h"
#include "base/json.h"

/// One relation of the player's friend list, as the server lists it.
struct ApiFriend {
  void Describe(Fields& f);

  ApiUser User;
  /// 0 friends, 1 invitation sent, 2 invitation received, 3 blocked.
  int State = 0;
};

struct ApiNotification {
  void Describe(Fields& f);

  std::string Id;
  std::string Subject;
  /// JSON text.
  std::string Content;
  int Code = 0;
  std::string SenderId;
  std::string CreateTime;
  bool Persistent = false;
};

/// The friend features of the game server: the protocol's own friend, notification and user calls, and the friend
/// procedures of the server's module. Keeps nothing; failures are logged and become the failure result.
class NakamaFriendApi final {
 public:
  static NakamaFriendApi& Instance();

  struct Response {
    void Describe(Fields& f);
    int status_code = 0;
    RawJson payload;
  };
  struct Metadata {
    struct Gifts {
      void Describe(Fields& f);
      std::vector<std::string> recipients;
      /// Milliseconds since the Unix epoch.
      int64_t reset_timestamp = 0;
    };
    struct Invite {
      void Describe(Fields& f);
      int rewards_claimed = 0;
      int invites_sent = 0;
      int64_t reset_timestamp = 0;
    };
    void Describe(Fields& f);
    Gifts gifts;
    Invite invite;
  };
  /// The content of a gift notification (code 10).
  struct Gift {
    void Describe(Fields& f);
    std::string gift_id;
    int64_t reg_timestamp = 0;
    int64_t expire_timestamp = 0;
  };
  struct VisitData {
    void Describe(Fields& f);
    std::string camp;
    std::string tortoises;
  };
  struct NotificationResponse {
    bool success = false;
    std::string cursor;
    std::vector<ApiNotification> notifications;
  };
  struct CheckResponse {
    bool success = false;
    std::vector<UserPtr> validUsers;
  };
  struct VisitResponse {
    bool success = false;
    VisitData data;
  };

  /// Friends of the four states in turn, at most a page of 20 of each. None on failure.
  Task<std::optional<std::vector<ApiFriend>>> GetFriends();
  Task<bool> AddFriend(std::string userId);
  Task<bool> RemoveFriend(std::string userId);
  Task<> BlockUser(std::string userId, Delegate<void(bool)> callback);
  Task<> UnblockUser(std::string userId, Delegate<void(bool)> callback);
  /// An empty notification id deletes no notification.
  Task<bool> AcceptInvitation(std::string id, std::string notificationId);
  /// Blocks or drops the user who sent the invitation, then deletes its notification.
  Task<bool> DeclineInvitation(std::string userId, std::string notificationId, bool block);
  Task<NotificationResponse> GetNotifications(int limit, std::string cursor);
  Task<bool> ConsumeNotifications(std::vector<std::string> ids);
  Task<bool> ConsumeGifts(std::vector<std::string> giftUids);
  Task<std::optional<std::vector<ApiUser>>> GetUsers(std::vector<std::string> ids);

  /// Whether the name may be used, and the form the server cleaned it to.
  Task<std::pair<bool, std::string>> CheckUserName(std::string userName);
  /// The new profile's public tag.
  Task<std::pair<bool, std::string>> CreateProfile(std::string userName, int profileImage, std::string avatarUrl);
  Task<bool> UpdateInfo(std::string userName, int profileImage, std::string avatarUrl);
  /// Throws what the exchange throws, a reply without payload included.
  Task<Metadata> GetMetadata();
  Task<> UpdateStats(FriendStats stats, Delegate<void(bool)> callback);
  Task<> ClaimSocialReward(Delegate<void(bool)> callback);
  /// Calls back with the invite window's reset time, in milliseconds.
  Task<> SendSocialNetworkInvite(Delegate<void(bool, int64_t)> callback);
  Task<std::pair<bool, std::vector<UserPtr>>> FindSuggestions(std::string searchInput);
  Task<> FindUser(std::string tag, Delegate<void(bool, UserPtr)> callback);
  Task<CheckResponse> CheckFriend(std::vector<UserPtr> users);
  Task<VisitResponse> VisitFriend(std::string userId);
  /// The reply as it came; status -1 when there was none.
  Task<Response> SendGift(std::string toUserId, std::string giftId);

 private:
  /// A procedure's reply, read into `Response`.
  Task<Response> Call(std::string id, std::string payload = {});
  Task<> Send(HttpMethod method, std::string path);
};
