#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "backend/friends/user_model.h"
#include "base/delegate.h"
#include "base/enum.h"
#include "base/ordered_map.h"
#include "base/signal.h"
#include "base/task.h"

struct ApiFriend;
struct ApiNotification;

/// The numbers are the server's: 2 is no answer at all.
NAMED_ENUM(FriendResponseType, ACCEPT = 0, REJECT = 1, REJECT_AND_BLOCK = 3);
NAMED_ENUM(GiftErrorCode, Success = 0, ServerError = -1, RecipientInboxFull = -2, RecipientLimitReached = -3,
           RecipientAlreadySent = -4);

/// The player's friends on the game server: their own friend record, a book of friends and pending requests, the
/// inbox of requests and gifts, gifting and the friend profile. Nothing here opens a view.
class NakamaFriendService final {
 public:
  static constexpr int GIFT_LIMIT = 5;
  static constexpr int INVITE_LIMIT = 4;
  static constexpr int INBOX_LIMIT = 10;
  static constexpr int REFRESH_FRIENDS_INTERVAL_MINUTES = 10;

  static NakamaFriendService& Instance();
  /// Whenever the inbox gains or loses an entry, for the friends badge.
  static Signal<>& RefreshFriendsPipEvent();

  struct FriendsCategory {
    std::vector<FriendPtr> friends;
    std::vector<UserPtr> pendingRequest;
    std::vector<UserPtr> pendingReceived;
  };

  class FriendsBook {
   public:
    void Populate(FriendsCategory category);
    void Clear();
    bool IsStale() const;
    bool IsPopulated() const { return _isPopulated && !IsStale(); }
    const std::vector<FriendPtr>& GetList() const { return _friends; }
    FriendPtr GetFriendById(const std::string& id) const;
    FriendPtr GetFriendByTag(const std::string& tag, bool includeBlocked) const;
    bool IsFriend(const std::string& id) const { return _friendMap.Contains(id); }
    bool IsPending(const std::string& id) const;
    UserPtr GetPending(const std::string& id) const;
    void AddPendingRequest(UserPtr user) { _pendingRequest.Set(user->Id, user); }
    void AddPendingReceived(UserPtr user) { _pendingReceived.Set(user->Id, user); }
    void AcceptPending(const std::string& id, bool isReceived);
    void RemoveFriend(const std::string& id);
    void ClearExpiredFriend(const FriendPtr& user);
    void RemovePending(const std::string& id);
    std::vector<UserPtr> PendingRequestList() const;
    std::vector<UserPtr> PendingReceivedList() const;

   private:
    bool _isPopulated = false;
    DateTime _lastUpdate;
    OrderedMap<std::string, UserPtr> _pendingRequest;
    OrderedMap<std::string, UserPtr> _pendingReceived;
    OrderedMap<std::string, FriendPtr> _friendMap;
    std::vector<FriendPtr> _friends;
  };

  using RequestPtr = std::shared_ptr<BaseRequestModel>;

  /// A friend request of this player that the other side accepted.
  struct AcceptedInvite {
    std::string notificationId;
    std::string friendId;
  };
  /// One page of notifications, by what they mean.
  struct NotificationCategory {
    std::vector<std::shared_ptr<GiftRequestModel>> gifts;
    std::vector<std::shared_ptr<FriendRequestModel>> pendingInvites;
    std::vector<AcceptedInvite> acceptedInvites;
  };

  class NotificationsBook {
   public:
    void Add(RequestPtr entry);
    void Remove(const std::string& key);
    std::vector<RequestPtr> GetList(int limit) const;
    int GetCount() const { return static_cast<int>(_list.size()); }
    void Clear();
    bool IsStale() const;
    void SetLastUpdated(DateTime date) { _lastUpdated = date; }

   private:
    std::vector<RequestPtr> _list;
    OrderedMap<std::string, RequestPtr> _map;
    DateTime _lastUpdated;
  };

  bool IsAuthenticated() const { return _isAuthenticated; }
  const std::shared_ptr<UserModel::Player>& GetMyUserModel() const { return _myUser; }
  const FriendsBook& Book() const { return _friendsBook; }

  /// Loads the player's own record once the session holds.
  Task<bool> Authenticate();
  Task<> Authenticate(Delegate<void(bool)> callback);
  Task<std::pair<bool, const FriendsBook*>> UpdateFriends();
  Task<bool> FetchFriends();
  static FriendsCategory CategorizeFriends(const std::vector<ApiFriend>& friends);
  /// The book's friends, fetched first unless the book is fresh.
  Task<> GetFriendLists(Delegate<void(const std::vector<FriendPtr>&)> onSuccess, Delegate<void()> onError);
  /// The last suggestions the server gave, kept across starts.
  static std::vector<UserPtr> ReadCachedSuggestions();
  static void CacheSuggestions(const std::vector<UserPtr>& users);
  static void ClearSuggestionCache();
  /// Writes nothing when the user is not cached.
  static void RemoveCachedSuggestion(const std::string& userId);
  /// The next suggestions are due nine hours from now.
  static void ResetSuggestionsCampTimestamp();
  /// When the next suggestions may be asked for; the earliest time when none were cached.
  static DateTime GetSuggestionTimestamp();
  /// Always: the cache only records the last answer, and suggestions are always asked for.
  static bool IsSuggestionsCacheExpired() { return true; }

  /// The inbox's first entries; none on failure.
  Task<std::optional<std::vector<RequestPtr>>> GetRequestsList();
  Task<bool> ParseNotifications(std::vector<ApiNotification> notifications);
  /// Gifts without a sender or gift id are logged and left out.
  NotificationCategory CategorizeNotifications(const std::vector<ApiNotification>& notifications) const;
  int GetRequestCount() const { return _notifications.GetCount(); }
  Task<bool> InviteFriend(UserPtr user);
  /// Whether the server took it, and the book's friends after it.
  Task<std::pair<bool, std::vector<FriendPtr>>> AcceptFriend(std::string id);
  Task<std::pair<bool, std::vector<FriendPtr>>> RemoveFriend(std::string id);
  /// A response the server does not name calls neither callback.
  Task<> RespondFriendRequest(std::shared_ptr<FriendRequestModel> request, FriendResponseType response,
                              Delegate<void()> onSuccess, Delegate<void()> onError);
  Task<> BlockPlayer(UserPtr user, Delegate<void()> onSuccess, Delegate<void()> onError);
  Task<> UnblockPlayer(UserPtr user, Delegate<void()> onSuccess, Delegate<void()> onError);
  bool HasInviteBeenSent(const UserPtr& user) const;
  /// A friend whose relation is gone on the server leaves the book; true when there was one.
  bool IsStrangerEncounter(const std::string& id);
  /// The server's code on failure.
  Task<std::pair<bool, int>> SendGiftToUser(UserPtr user, std::string giftId);
  Task<bool> RespondGiftRequest(std::vector<std::string> keys);
  int GetGiftsRemaining() const;
  bool IsGiftingCooldownExpired() const;
  bool IsGiftingInCooldown() const { return GetGiftsRemaining() < GIFT_LIMIT && !IsGiftingCooldownExpired(); }
  int GetNumberOfGiftsLeftToSend() const;
  bool HasUserBeenSentGift(const UserPtr& user) const;
  /// The time left until gifting starts over, "hh:mm:ss"; empty without a record.
  std::string GetFormattedGiftCooldown() const;
  void Logout();

  Task<std::pair<bool, std::string>> CheckUserName(std::string userName);
  Task<bool> SetProfile(std::string campName, int profileImage, std::string profilePicUrl);
  bool HasCampProfileBeenSet() const { return _myUser && !_myUser->CampName.empty(); }
  /// None when nothing should change on screen.
  Task<std::optional<std::vector<UserPtr>>> GetRecommendedFriendsListAsync(std::string searchInput);
  Task<> GetUserByTag(std::string tag, Delegate<void(UserPtr)> onSuccess, Delegate<void()> onError);
  Task<> SetUserStats(int tortoisePower, int starCount, int score, int tortoisesDiscovered, std::string bestLevelId,
                      Delegate<void()> onSuccess, Delegate<void()> onError);
  Task<> SocialInviteSent(Delegate<void(bool)> callback);
  int GetSocialInvitesSent() const { return _myUser ? _myUser->InvitesSent : 0; }
  bool IsSocialInviteInCooldown() const;
  std::string GetFormattedFindFriendsCooldown() const;
  bool CanClaimSocialTortoise() const { return _myUser && _myUser->InvitesSent >= INVITE_LIMIT; }
  /// The server grants the reward itself.
  Task<> TryClaimSocialTortoise(Delegate<void(bool)> callback);
  /// Makes friends of the players signed in with these Facebook ids.
  Task<> AddFriendsByFacebook(std::vector<std::string> facebookIds, Delegate<void(bool)> callback);
  /// The built-in friend every player has; answered at once.
  void GetNPCs(Delegate<void(const std::vector<FriendPtr>&)> onSuccess, Delegate<void()> onError) const;
  /// Visits and hiding are not offered: these answer nothing.
  void VisitCampGS(const UserPtr&, Delegate<void()>, Delegate<void()>) const {}
  void SetUserShowHideStatus(const UserPtr&, bool, Delegate<void()>, Delegate<void()>) const {}
  bool IsUserHidden(const UserPtr&) const { return false; }
  bool IsSocialModuleEnabled() const { return true; }

 private:
  /// Authenticates first when it is not yet.
  Task<bool> Guard();

  std::shared_ptr<UserModel::Player> _myUser;
  bool _isAuthenticated = false;
  NotificationsBook _notifications;
  std::string _notificationCursor;
  FriendsBook _friendsBook;
};
