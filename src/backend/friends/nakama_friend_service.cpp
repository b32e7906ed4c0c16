/*
 * Keeps the player's view of friends, pending requests and inbox in memory and brings it in line
 * with the game server. Most server operations first pass through Guard, which signs in and loads
 * the player's own record, and most local changes wait until the server has agreed. Friends and
 * pending users live in _friendsBook, which goes stale after ten minutes, while requests and gifts
 * live in _notifications, which goes stale after thirty seconds. Reading the inbox needs the book,
 * because notifications carry only a sender id that is matched against friends and pending users.
 * Suggestions are kept apart from both, as JSON in the preferences store. Logout drops the lot, so
 * that the next player starts empty.
 */
#include "backend/friends/nakama_friend_service.h"

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>

#include "backend/nakama/nakama_friend_api.h"
#include "backend/nakama/nakama_session_api.h"
#include "base/singleton.h"
#include "framework/log/debug.h"
#include "platform/device.h"
#include "platform/key_value_store.h"
#include "utils/lobby/timer.h"

namespace {

constexpr std::string_view KeyFriendsCache = "__friends_cache";
constexpr std::string_view KeyFriendsCacheTimestamp = "__friends_cache_timestamp";
// Within this time GetRequestsList answers from memory and does not ask the server.
constexpr double InboxFreshSeconds = 30;
constexpr int NotificationPage = 100;
// Nakama keeps negative codes for its own notifications, so these two must match the server; the
// gift code is the game's own.
constexpr int CodeAcceptedInvite = -3;
constexpr int CodeFriendRequest = -2;
constexpr int CodeGift = 10;

NakamaFriendApi& Api() { return NakamaFriendApi::Instance(); }

}  // namespace

NakamaFriendService& NakamaFriendService::Instance() { return Global<NakamaFriendService>(); }

// Builds new user objects on each call, so changing one does not alter the cache until the list
// goes back through CacheSuggestions.
std::vector<UserPtr> NakamaFriendService::ReadCachedSuggestions() {
  const std::string text = KeyValueStore::Preferences().GetString(KeyFriendsCache);
  std::vector<UserPtr> users;
  if (text.empty()) return users;
  for (const UserModel& user : FromJson<std::vector<UserModel>>(text))
    users.push_back(std::make_shared<UserModel>(user));
  return users;
}

// Replaces the whole stored list. The entries are dereferenced, so none may be null.
void NakamaFriendService::CacheSuggestions(const std::vector<UserPtr>& users) {
  std::vector<UserModel> plain;
  for (const UserPtr& user : users) plain.push_back(*user);
  KeyValueStore::Preferences().SetString(KeyFriendsCache, ToJson(plain));
  KeyValueStore::Preferences().Flush();
}

void NakamaFriendService::ClearSuggestionCache() {
  KeyValueStore::Preferences().DeleteKey(KeyFriendsCache);
  KeyValueStore::Preferences().DeleteKey(KeyFriendsCacheTimestamp);
  KeyValueStore::Preferences().Flush();
}

// Reads the stored list, drops the first entry with this id and writes the rest back. The early
// return spares a write and a flush when there is nothing to drop.
void NakamaFriendService::RemoveCachedSuggestion(const std::string& userId) {
  std::vector<UserPtr> users = ReadCachedSuggestions();
  const auto found = std::find_if(users.begin(), users.end(), [&](const UserPtr& user) { return user->Id == userId; });
  if (found == users.end()) return;
  users.erase(found);
  CacheSuggestions(users);
}

void NakamaFriendService::ResetSuggestionsCampTimestamp() {
  // Stored as decimal text of the tick count, which is the form GetSuggestionTimestamp parses.
  KeyValueStore::Preferences().SetString(KeyFriendsCacheTimestamp, std::to_string(Clock::UtcNow().AddHours(9).Ticks()));
}

Signal<>& NakamaFriendService::RefreshFriendsPipEvent() {
  // A type of its own keeps this event apart from any other Signal<> held through Global.
  struct Holder {
    Signal<> Event;
  };
  return Global<Holder>().Event;
}

// Replaces the whole content. The list keeps the server's order and the map gives lookup by id;
// both hold the same objects, so methods that add or remove a friend must change the two together.
void NakamaFriendService::FriendsBook::Populate(FriendsCategory category) {
  _friends = std::move(category.friends);
  _friendMap.Clear();
  for (const FriendPtr& user : _friends) _friendMap.Set(user->Id, user);
  _pendingRequest.Clear();
  for (const UserPtr& user : category.pendingRequest) _pendingRequest.Set(user->Id, user);
  _pendingReceived.Clear();
  for (const UserPtr& user : category.pendingReceived) _pendingReceived.Set(user->Id, user);
  _isPopulated = true;
  // Starts the ten minutes during which IsPopulated lets GetFriendLists answer without a fetch.
  _lastUpdate = Clock::UtcNow();
}

void NakamaFriendService::FriendsBook::Clear() {
  _pendingRequest.Clear();
  _pendingReceived.Clear();
  _friends.clear();
  _friendMap.Clear();
  // Enough to make IsPopulated false whatever the age, so _lastUpdate can stay as it is.
  _isPopulated = false;
}

bool NakamaFriendService::FriendsBook::IsStale() const {
  // The comparison is strict: a book filled exactly 10 minutes ago is still fresh, and one any
  // older is stale.
  return (Clock::UtcNow() - _lastUpdate).TotalMinutes() > REFRESH_FRIENDS_INTERVAL_MINUTES;
}

FriendPtr NakamaFriendService::FriendsBook::GetFriendById(const std::string& id) const {
  for (const FriendPtr& user : _friends) {
    if (user->Id == id) return user;
  }
  return nullptr;
}

// Blocked users sit in the same list as friends, so a caller who wants only real friends must pass
// false for includeBlocked.
FriendPtr NakamaFriendService::FriendsBook::GetFriendByTag(const std::string& tag, bool includeBlocked) const {
  for (const FriendPtr& user : _friends) {
    if (user->Tag == tag && (includeBlocked || !user->IsBlocked)) return user;
  }
  return nullptr;
}

bool NakamaFriendService::FriendsBook::IsPending(const std::string& id) const {
  return _pendingRequest.Contains(id) || _pendingReceived.Contains(id);
}

// A request this player sent wins over one received from the same id. Null means that neither side
// has asked.
UserPtr NakamaFriendService::FriendsBook::GetPending(const std::string& id) const {
  if (const UserPtr* sent = _pendingRequest.Find(id)) return *sent;
  if (const UserPtr* received = _pendingReceived.Find(id)) return *received;
  return nullptr;
}

// Moves a user from one pending map to the friends. isReceived tells who asked: true for a request
// the player got, false for one the player sent. An id that is not pending there changes nothing.
void NakamaFriendService::FriendsBook::AcceptPending(const std::string& id, bool isReceived) {
  auto& pending = isReceived ? _pendingReceived : _pendingRequest;
  const UserPtr* user = pending.Find(id);
  if (!user) return;
  // The copy must be made before Remove, because the pointer from Find refers to the entry that
  // Remove takes out. The friend is a new object, so holders of the old pending pointer do not see
  // later changes to it.
  const auto accepted = std::make_shared<UserModel::Friend>(**user);
  pending.Remove(id);
  _friends.push_back(accepted);
  _friendMap.Set(id, accepted);
}

void NakamaFriendService::FriendsBook::RemoveFriend(const std::string& id) {
  const FriendPtr* user = _friendMap.Find(id);
  if (!user) return;
  // The list goes first: the pointer still refers to the map's entry, which the next line removes.
  std::erase(_friends, *user);
  _friendMap.Remove(id);
}

// Matches the list by object and not by id, so it expects a pointer that came from this book. Null
// is ignored.
void NakamaFriendService::FriendsBook::ClearExpiredFriend(const FriendPtr& user) {
  if (!user) return;
  std::erase(_friends, user);
  _friendMap.Remove(user->Id);
}

// Clears both directions, so the caller need not know who sent the request.
void NakamaFriendService::FriendsBook::RemovePending(const std::string& id) {
  _pendingRequest.Remove(id);
  _pendingReceived.Remove(id);
}

std::vector<UserPtr> NakamaFriendService::FriendsBook::PendingRequestList() const { return _pendingRequest.Values(); }

std::vector<UserPtr> NakamaFriendService::FriendsBook::PendingReceivedList() const { return _pendingReceived.Values(); }

void NakamaFriendService::NotificationsBook::Add(RequestPtr entry) {
  // The same notification can arrive twice, for instance when a page is fetched again after a
  // failed parse. The key keeps it to one entry and raises no second signal.
  if (_map.Contains(entry->RequestKey)) return;
  _list.push_back(entry);
  _map.Set(entry->RequestKey, entry);
  // The first pair of parentheses gets the signal, the second raises it. List and map already
  // agree here, so a listener that reads the count sees the new value.
  RefreshFriendsPipEvent()();
}

void NakamaFriendService::NotificationsBook::Remove(const std::string& key) {
  const RequestPtr* entry = _map.Find(key);
  if (!entry) return;
  std::erase(_list, *entry);
  _map.Remove(key);
  RefreshFriendsPipEvent()();
}

std::vector<NakamaFriendService::RequestPtr> NakamaFriendService::NotificationsBook::GetList(int limit) const {
  // The limit is cut to the range from 0 to the list's size. With 3 entries a limit of 10 gives 3,
  // and a limit of -1 gives an empty list instead of a huge unsigned number.
  return {_list.begin(), _list.begin() + std::min<size_t>(_list.size(), static_cast<size_t>(std::max(limit, 0)))};
}

void NakamaFriendService::NotificationsBook::Clear() {
  _list.clear();
  _map.Clear();
  RefreshFriendsPipEvent()();
  // Makes the inbox stale, so the next GetRequestsList asks the server and does not return the
  // emptied list as fresh.
  _lastUpdated = DateTime::MinValue();
}

bool NakamaFriendService::NotificationsBook::IsStale() const {
  return (Clock::UtcNow() - _lastUpdated).TotalSeconds() > InboxFreshSeconds;
}

// Run before work that needs the session or _myUser. Once signed in, the first operand is true and
// nothing is awaited.
Task<bool> NakamaFriendService::Guard() { co_return _isAuthenticated || co_await Authenticate(); }

Task<bool> NakamaFriendService::Authenticate() {
  NakamaSessionApi& session = NakamaSessionApi::Instance();
  // The session is checked even when the record is already loaded. If it cannot be opened, the
  // record goes too, so that no one reads a player who is no longer signed in.
  if (!co_await session.Authenticate()) {
    _myUser = nullptr;
    _isAuthenticated = false;
    co_return false;
  }
  // The record is loaded once per sign-in; later calls keep the local counts and do not read the
  // metadata again.
  if (_isAuthenticated) co_return true;
  try {
    auto user = UserModel::FromApiUser<UserModel::Player>(session.Account()->User);
    const NakamaFriendApi::Metadata metadata = co_await Api().GetMetadata();
    user->InvitesSent = metadata.invite.invites_sent;
    user->RewardsClaimed = metadata.invite.rewards_claimed;
    // The server counts in milliseconds while the cooldown checks compare with Unix seconds, so
    // 1700000000999 becomes 1700000000.
    user->InviteResetTimestamp = metadata.invite.reset_timestamp / 1000;
    user->GiftResetTimestamp = metadata.gifts.reset_timestamp / 1000;
    user->GiftRecipients = metadata.gifts.recipients;
    // Published only when complete: if the metadata call throws, the half-filled user is dropped
    // and the flag stays false, so the next Guard tries again.
    _myUser = std::move(user);
    _isAuthenticated = true;
    co_return true;
  } catch (const Exception& error) {
    _isAuthenticated = false;
    Debug::LogException(error);
    co_return false;
  }
}

Task<> NakamaFriendService::Authenticate(Delegate<void(bool)> callback) { callback(co_await Authenticate()); }

// The pointer is to the service's own book, not a copy, so it shows later changes. After a failure
// it still points to whatever the book held before.
Task<std::pair<bool, const NakamaFriendService::FriendsBook*>> NakamaFriendService::UpdateFriends() {
  if (!co_await Guard()) co_return std::pair(false, &_friendsBook);
  co_return std::pair(co_await FetchFriends(), &_friendsBook);
}

Task<bool> NakamaFriendService::FetchFriends() {
  const auto friends = co_await Api().GetFriends();
  // Leaving before Clear keeps the old friends when the server gives no answer.
  if (!friends) co_return false;
  _friendsBook.Clear();
  _friendsBook.Populate(CategorizeFriends(*friends));
  co_return true;
}

// Sorts the server's relations by state: 0 is a friend, 1 a request the player sent, 2 a request
// received and 3 a user the player blocked. Disabled accounts and other states are left out.
NakamaFriendService::FriendsCategory NakamaFriendService::CategorizeFriends(const std::vector<ApiFriend>& friends) {
  FriendsCategory category;
  for (const ApiFriend& relation : friends) {
    const FriendPtr user = UserModel::FromApiUser<UserModel::Friend>(relation.User);
    if (user->Disabled) continue;
    switch (relation.State) {
      case 0: category.friends.push_back(user); break;
      case 1: category.pendingRequest.push_back(user); break;
      case 2: category.pendingReceived.push_back(user); break;
      case 3:
        // Blocked users stay among the friends, marked, so IsFriend is true for them as well.
        user->IsBlocked = true;
        category.friends.push_back(user);
        break;
      default: break;
    }
  }
  return category;
}

Task<> NakamaFriendService::GetFriendLists(Delegate<void(const std::vector<FriendPtr>&)> onSuccess,
                                           Delegate<void()> onError) {
  if (!co_await Guard()) co_return onError();
  if (_friendsBook.IsPopulated()) co_return onSuccess(_friendsBook.GetList());
  // Asked only when a fetch is needed, so a fresh book is still served to a signed-in player
  // without a network.
  if (!Device::Current().IsNetworkReachable()) co_return onError();
  if (!co_await FetchFriends()) co_return onError();
  onSuccess(_friendsBook.GetList());
}

// Accepts only text that is a whole number in the range of DateTime. For "12x" the parse stops at
// the x, end is not the end of the text, and the result is the earliest time; a negative or too
// large number ends the same way.
DateTime NakamaFriendService::GetSuggestionTimestamp() {
  const std::string text = KeyValueStore::Preferences().GetString(KeyFriendsCacheTimestamp);
  int64_t ticks = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ticks);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || ticks < 0 ||
      ticks > DateTime::MaxValue().Ticks()) {
    return DateTime::MinValue();
  }
  return DateTime(ticks);
}

Task<std::optional<std::vector<NakamaFriendService::RequestPtr>>> NakamaFriendService::GetRequestsList() {
  using Result = std::optional<std::vector<RequestPtr>>;
  if (!co_await Guard()) co_return Result();
  if (!_notifications.IsStale()) co_return _notifications.GetList(INBOX_LIMIT);
  // The book must be filled before parsing: gifts are matched to friends and requests to pending
  // users, and with an empty book every gift would be dropped as coming from a stranger.
  if (!_friendsBook.IsPopulated() && !co_await FetchFriends()) co_return Result();
  auto reply = co_await Api().GetNotifications(NotificationPage, _notificationCursor);
  if (!reply.success) co_return Result();
  if (reply.notifications.empty()) co_return _notifications.GetList(INBOX_LIMIT);
  if (!co_await ParseNotifications(std::move(reply.notifications))) co_return Result();
  // Moved on only after the page was parsed. If parsing fails, the same page is asked for again
  // and the inbox skips the entries it already has.
  _notificationCursor = reply.cursor;
  co_return _notifications.GetList(INBOX_LIMIT);
}

// Sorts one page by code and ignores codes it does not know. From stays unset here;
// ParseNotifications fills it in once the sender is found.
NakamaFriendService::NotificationCategory NakamaFriendService::CategorizeNotifications(
    const std::vector<ApiNotification>& notifications) const {
  NotificationCategory category;
  for (const ApiNotification& notification : notifications) {
    if (notification.Code == CodeAcceptedInvite) {
      category.acceptedInvites.push_back({notification.Id, notification.SenderId});
    } else if (notification.Code == CodeFriendRequest) {
      auto request = std::make_shared<FriendRequestModel>();
      request->SenderId = notification.SenderId;
      request->To = _myUser;
      request->RequestKey = notification.Id;
      category.pendingInvites.push_back(request);
    } else if (notification.Code == CodeGift) {
      // Empty text is not valid JSON, so an empty object stands in for it; the gift then has no id
      // and is refused by the check below.
      const auto content = FromJson<NakamaFriendApi::Gift>(notification.Content.empty() ? "{}" : notification.Content);
      if (notification.SenderId.empty() || content.gift_id.empty()) {
        Debug::LogError("Received gift [id=" + notification.Id + "] with invalid data: " + notification.Content);
        continue;
      }
      auto gift = std::make_shared<GiftRequestModel>();
      gift->SenderID = notification.SenderId;
      gift->To = _myUser;
      gift->RequestKey = notification.Id;
      gift->GiftID = content.gift_id;
      gift->SetTimes(content.reg_timestamp, content.expire_timestamp);
      category.gifts.push_back(gift);
    }
  }
  return category;
}

// Works in a fixed order: accepted invites first, so that a new friend is in the book when a gift
// from them is matched, then gifts, then requests. False means the senders of requests could not
// be fetched, and the inbox keeps its old update time.
Task<bool> NakamaFriendService::ParseNotifications(std::vector<ApiNotification> notifications) {
  const NotificationCategory category = CategorizeNotifications(notifications);
  const auto& accepted = category.acceptedInvites;
  const auto& gifts = category.gifts;
  const auto& requests = category.pendingInvites;

  if (!accepted.empty()) {
    std::vector<std::string> ids;
    for (const AcceptedInvite& invite : accepted) ids.push_back(invite.notificationId);
    // The book changes only when the server has consumed the notifications. False picks the
    // requests this player sent.
    if (co_await Api().ConsumeNotifications(ids)) {
      for (const AcceptedInvite& invite : accepted) _friendsBook.AcceptPending(invite.friendId, false);
    }
  }

  for (const auto& gift : gifts) {
    if (const FriendPtr sender = _friendsBook.GetFriendById(gift->SenderID)) {
      gift->From = sender;
      _notifications.Add(gift);
    } else {
      Debug::LogError("[Nakama] Received a gift but failed to find friend ID=" + gift->SenderID +
                      ", gift=" + gift->GiftID);
    }
  }

  // Collects senders the book does not know, each once: two requests from the same new sender lead
  // to one id in the query.
  std::vector<std::string> unknown;
  for (const auto& request : requests) {
    if (!_friendsBook.IsPending(request->SenderId) &&
        std::find(unknown.begin(), unknown.end(), request->SenderId) == unknown.end()) {
      unknown.push_back(request->SenderId);
    }
  }
  if (!unknown.empty()) {
    // Without the senders, their requests would look orphaned below and be deleted; they wait for the next look.
    const std::optional<std::vector<ApiUser>> senders = co_await Api().GetUsers(unknown);
    if (!senders) co_return false;
    for (const ApiUser& user : *senders) _friendsBook.AddPendingReceived(UserModel::FromApiUser(user));
  }

  std::vector<std::string> orphanSenders;
  std::vector<std::string> orphanKeys;
  for (const auto& request : requests) {
    // Senders fetched above are now in the book, so a miss here means the server did not return
    // that user.
    if (const UserPtr sender = _friendsBook.GetPending(request->SenderId)) {
      request->From = sender;
      _notifications.Add(request);
    } else {
      orphanSenders.push_back(request->SenderId);
      orphanKeys.push_back(request->RequestKey);
    }
  }
  // A request whose sender is gone would stay in the inbox for ever.
  if (!orphanKeys.empty()) {
    co_await Api().ConsumeNotifications(orphanKeys);
    Debug::LogError("Missing sender data in frined request Sender ID's: " + ToJson(orphanSenders) +
                    " coming from notifications: " + ToJson(orphanKeys));
  }

  // Starts the thirty seconds in which the inbox is served from memory.
  _notifications.SetLastUpdated(Clock::UtcNow());
  co_return true;
}

// The user must not be null. Book and suggestion cache change only after the server has taken the
// invitation, so a failure leaves both as they were.
Task<bool> NakamaFriendService::InviteFriend(UserPtr user) {
  if (!co_await Guard() || !co_await Api().AddFriend(user->Id)) co_return false;
  _friendsBook.AddPendingRequest(user);
  RemoveCachedSuggestion(user->Id);
  co_return true;
}

// Returns a copy of the friends in both cases, so a caller can redraw its list even after a
// refusal.
Task<std::pair<bool, std::vector<FriendPtr>>> NakamaFriendService::AcceptFriend(std::string id) {
  if (!co_await Api().AcceptInvitation(id, "")) co_return std::pair(false, _friendsBook.GetList());
  _friendsBook.AcceptPending(id, true);
  co_return std::pair(true, _friendsBook.GetList());
}

Task<std::pair<bool, std::vector<FriendPtr>>> NakamaFriendService::RemoveFriend(std::string id) {
  if (!co_await Api().RemoveFriend(id)) co_return std::pair(false, _friendsBook.GetList());
  _friendsBook.RemoveFriend(id);
  co_return std::pair(true, _friendsBook.GetList());
}

Task<> NakamaFriendService::RespondFriendRequest(std::shared_ptr<FriendRequestModel> request,
                                                 FriendResponseType response, Delegate<void()> onSuccess,
                                                 Delegate<void()> onError) {
  if (!co_await Guard()) co_return onError();
  if (!IsDefined(response)) co_return;
  // Taken as a copy before any call to the server. From can be null when the request never went
  // through ParseNotifications, and SenderId then serves.
  const std::string userId = request->From ? request->From->Id : request->SenderId;
  // Whatever the answer, this user is no longer a suggestion, so the entry goes before the server
  // replies.
  RemoveCachedSuggestion(userId);
  if (response == FriendResponseType::ACCEPT) {
    if (!co_await Api().AcceptInvitation(userId, request->RequestKey)) co_return onError();
    _notifications.Remove(request->RequestKey);
    _friendsBook.AcceptPending(userId, true);
    co_return onSuccess();
  }
  const bool block = response == FriendResponseType::REJECT_AND_BLOCK;
  if (!co_await Api().DeclineInvitation(userId, request->RequestKey, block)) co_return onError();
  _notifications.Remove(request->RequestKey);
  // Only a plain rejection also removes the relation; after a block this step is skipped.
  if (!block && !co_await Api().RemoveFriend(userId)) co_return onError();
  _friendsBook.RemovePending(userId);
  onSuccess();
}

Task<> NakamaFriendService::BlockPlayer(UserPtr user, Delegate<void()> onSuccess, Delegate<void()> onError) {
  if (!user) {
    Debug::LogError("Tried to block a null player!");
    co_return onError();
  }
  if (!co_await Guard()) co_return onError();
  RemoveCachedSuggestion(user->Id);
  bool done = false;
  // The callback only records the result, and the answer is given after the wait. If it is never
  // called, done stays false and the caller gets onError.
  co_await Api().BlockUser(user->Id, [&done](bool success) { done = success; });
  done ? onSuccess() : onError();
}

Task<> NakamaFriendService::UnblockPlayer(UserPtr user, Delegate<void()> onSuccess, Delegate<void()> onError) {
  if (!co_await Guard()) co_return onError();
  bool done = false;
  co_await Api().UnblockUser(user->Id, [&done](bool success) { done = success; });
  if (!done) co_return onError();
  // Blocked users are kept among the friends, so unblocking takes the user out of the book
  // altogether and does not turn them back into a friend.
  _friendsBook.RemoveFriend(user->Id);
  onSuccess();
}

// Broader than its name: also true for a request received from this user and for someone who is
// already a friend.
bool NakamaFriendService::HasInviteBeenSent(const UserPtr& user) const {
  if (!user || user->Id.empty()) return false;
  return _friendsBook.IsPending(user->Id) || _friendsBook.IsFriend(user->Id);
}

bool NakamaFriendService::IsStrangerEncounter(const std::string& id) {
  const FriendPtr user = _friendsBook.GetFriendById(id);
  if (!user) return false;
  // Changes only the book; nothing is sent to the server.
  _friendsBook.ClearExpiredFriend(user);
  return true;
}

Task<std::pair<bool, int>> NakamaFriendService::SendGiftToUser(UserPtr user, std::string giftId) {
  // The same value as GiftErrorCode::ServerError, so callers can treat a failed sign-in like a
  // failed call.
  if (!co_await Guard()) co_return std::pair(false, -1);
  const NakamaFriendApi::Response reply = co_await Api().SendGift(user->Id, giftId);
  if (reply.status_code != 0) co_return std::pair(false, reply.status_code);
  const auto window =
      FromJson<NakamaFriendApi::Metadata::Gifts>(reply.payload.text.empty() ? "{}" : reply.payload.text);
  // The reply holds the recipients of the current gifting window. Taking them over whole, not
  // adding one id, keeps the local count equal to the server's.
  _myUser->GiftRecipients = window.recipients;
  _myUser->GiftResetTimestamp = window.reset_timestamp / 1000;
  co_return std::pair(true, 0);
}

Task<bool> NakamaFriendService::RespondGiftRequest(std::vector<std::string> keys) {
  if (!co_await Guard() || !co_await Api().ConsumeGifts(keys)) co_return false;
  for (const std::string& key : keys) _notifications.Remove(key);
  co_return true;
}

int NakamaFriendService::GetGiftsRemaining() const {
  // With 3 gifts sent 2 remain, with 7 the result is held at 0, and without a record the full 5
  // are reported.
  return std::max(0, GIFT_LIMIT - (_myUser ? _myUser->GiftsSent() : 0));
}

bool NakamaFriendService::IsGiftingCooldownExpired() const {
  if (!_myUser) {
    // Asked before the service has the player's record: a caller out of order.
    Debug::LogException(NullReferenceException("The gifting window is read without the player's record."));
    return false;
  }
  // The comparison is strict: in the very second of the reset the window still counts as running.
  return _myUser->GiftResetTimestamp < Clock::UtcNow().ToUnixSeconds();
}

int NakamaFriendService::GetNumberOfGiftsLeftToSend() const {
  // Once the window is over the old count no longer matters: with 3 sent, the result is 5 after
  // the reset and 2 before it. The count is tested first on purpose: without a record it equals
  // the limit, so IsGiftingCooldownExpired is not asked and logs nothing.
  return GetGiftsRemaining() < GIFT_LIMIT && IsGiftingCooldownExpired() ? GIFT_LIMIT : GetGiftsRemaining();
}

bool NakamaFriendService::HasUserBeenSentGift(const UserPtr& user) const {
  if (!user || !_myUser) return false;
  // After the reset the stored recipients belong to the past window, so they no longer stop a new
  // gift.
  if (IsGiftingCooldownExpired() && GetGiftsRemaining() < GIFT_LIMIT) return false;
  const auto& recipients = _myUser->GiftRecipients;
  return std::find(recipients.begin(), recipients.end(), user->Id) != recipients.end();
}

std::string NakamaFriendService::GetFormattedGiftCooldown() const {
  if (!_myUser) return {};
  // A reset time already past gives 0, not a negative time.
  const int64_t left = std::max<int64_t>(0, _myUser->GiftResetTimestamp - Clock::UtcNow().ToUnixSeconds());
  return Timer::GetDisplayString(static_cast<float>(left), true);
}

void NakamaFriendService::Logout() {
  _isAuthenticated = false;
  NakamaSessionApi::Instance().Invalidate();
  _friendsBook.Clear();
  _notifications.Clear();
  // A cursor left behind would make the next player's first page start at the wrong place.
  _notificationCursor.clear();
  ClearSuggestionCache();
  _myUser = nullptr;
}

// The name is asked for at the first start, when the session may not be open yet; without one there is no answer.
Task<std::pair<bool, std::string>> NakamaFriendService::CheckUserName(std::string userName) {
  if (!co_await NakamaSessionApi::Instance().Authenticate()) co_return std::pair(false, std::string());
  co_return co_await Api().CheckUserName(userName);
}

Task<bool> NakamaFriendService::SetProfile(std::string campName, int profileImage, std::string profilePicUrl) {
  if (!co_await Guard() || !_myUser) co_return false;
  // A profile that exists is updated; otherwise it is created, and only then does the server hand
  // out a tag. The local fields below are written after either call succeeds, so a failure leaves
  // the record unchanged.
  if (_myUser->IsCreated()) {
    if (!co_await Api().UpdateInfo(campName, profileImage, profilePicUrl)) co_return false;
  } else {
    const auto [created, tag] = co_await Api().CreateProfile(campName, profileImage, profilePicUrl);
    if (!created) co_return false;
    _myUser->Tag = tag;
  }
  _myUser->ProfileImage = profileImage;
  _myUser->CampName = campName;
  _myUser->ProfilePicUrl = profilePicUrl;
  co_return true;
}

Task<std::optional<std::vector<UserPtr>>> NakamaFriendService::GetRecommendedFriendsListAsync(std::string searchInput) {
  using Result = std::optional<std::vector<UserPtr>>;
  if (!IsSuggestionsCacheExpired()) co_return ReadCachedSuggestions();
  if (!co_await Guard()) co_return Result();
  auto [found, users] = co_await Api().FindSuggestions(searchInput);
  if (!found) co_return Result();
  // The found users pass a second check on the server, and only those it confirms are cached and
  // returned.
  const NakamaFriendApi::CheckResponse valid = co_await Api().CheckFriend(users);
  if (!valid.success) co_return Result();
  CacheSuggestions(valid.validUsers);
  // An empty answer does not push the next time back by nine hours. It is still a success and
  // returns an empty list, unlike the empty optional of a failure.
  if (!valid.validUsers.empty()) ResetSuggestionsCampTimestamp();
  co_return valid.validUsers;
}

Task<> NakamaFriendService::GetUserByTag(std::string tag, Delegate<void(UserPtr)> onSuccess, Delegate<void()> onError) {
  if (!co_await Guard()) co_return onError();
  // A blocked friend is not matched here, so the search for that tag goes on to the server.
  if (const FriendPtr known = _friendsBook.GetFriendByTag(tag, false)) co_return onSuccess(known);
  UserPtr found;
  co_await Api().FindUser(tag, [&found](bool, UserPtr user) { found = std::move(user); });
  // The success flag of the search is ignored; only whether a user came back decides.
  found ? onSuccess(found) : onError();
}

Task<> NakamaFriendService::SetUserStats(int tortoisePower, int starCount, int score, int tortoisesDiscovered,
                                         std::string bestLevelId, Delegate<void()> onSuccess,
                                         Delegate<void()> onError) {
  if (!co_await Guard() || !_myUser || !_myUser->IsCreated()) co_return onError();
  // The fields are set before the call because GetStats reads them from the record. They keep the
  // new values even when the server refuses the update.
  _myUser->TortoisesDiscovered = tortoisesDiscovered;
  _myUser->BestLevelId = std::move(bestLevelId);
  _myUser->TortoisePower = tortoisePower;
  _myUser->StarCount = starCount;
  _myUser->Score = score;
  bool done = false;
  co_await Api().UpdateStats(_myUser->GetStats(), [&done](bool success) { done = success; });
  done ? onSuccess() : onError();
}

Task<> NakamaFriendService::SocialInviteSent(Delegate<void(bool)> callback) {
  bool done = false;
  int64_t resetMs = 0;
  co_await Api().SendSocialNetworkInvite([&](bool success, int64_t reset) {
    done = success;
    resetMs = reset;
  });
  // The record is checked after the wait, since a Logout in the meantime sets it to null.
  if (!done || !_myUser) co_return callback(false);
  ++_myUser->InvitesSent;
  // Milliseconds to seconds, as in Authenticate, for the comparison in IsSocialInviteInCooldown.
  _myUser->InviteResetTimestamp = resetMs / 1000;
  callback(true);
}

bool NakamaFriendService::IsSocialInviteInCooldown() const {
  return _myUser && _myUser->InviteResetTimestamp > Clock::UtcNow().ToUnixSeconds();
}

std::string NakamaFriendService::GetFormattedFindFriendsCooldown() const { return Timer::GetDisplayString(0, true); }

Task<> NakamaFriendService::TryClaimSocialTortoise(Delegate<void(bool)> callback) {
  // The claim needs at least INVITE_LIMIT invites, so with 3 sent it ends here without a call to
  // the server.
  if (!co_await Guard() || !CanClaimSocialTortoise()) co_return callback(false);
  bool done = false;
  co_await Api().ClaimSocialReward([&done](bool success) { done = success; });
  if (!done || !_myUser) co_return callback(false);
  // Starts the count over, so the next claim needs 4 new invites.
  _myUser->InvitesSent = 0;
  ++_myUser->RewardsClaimed;
  callback(true);
}

Task<> NakamaFriendService::AddFriendsByFacebook(std::vector<std::string> facebookIds, Delegate<void(bool)> callback) {
  if (!co_await Guard()) co_return callback(false);
  bool done = false;
  try {
    // The server's procedure takes the ids as one text, not as a list.
    std::string joined;
    // The comma goes before each id but the first, so "a" and "b" become "a,b". An empty list
    // gives empty text.
    for (const std::string& id : facebookIds) joined += (joined.empty() ? "" : ",") + id;
    NakamaSessionApi& session = NakamaSessionApi::Instance();
    const std::string text =
        co_await session.Client().Rpc(session.Session(), "add_friends_by_facebook", DumpJson({{"friendIds", joined}}));
    // No answer is no import: the book must not be thrown away for it.
    if (text.empty()) throw FormatException("add_friends_by_facebook gave no answer.");
    done = FromJson<NakamaFriendApi::Response>(text).status_code == 0;
  } catch (const Exception& error) {
    Debug::LogException(error);
  }
  // The import changed friends on the server only. Emptying the book makes the next GetFriendLists
  // fetch them.
  if (done) _friendsBook.Clear();
  callback(done);
}

// Calls onSuccess before it returns, with a record built anew each time and not added to the book.
// It cannot fail, so the error callback is unnamed and unused.
void NakamaFriendService::GetNPCs(Delegate<void(const std::vector<FriendPtr>&)> onSuccess, Delegate<void()>) const {
  constexpr std::string_view NpcId = "10000000000000000000000000000001";
  auto npc = std::make_shared<UserModel::Friend>();
  npc->Id = NpcId;
  npc->ServotarvikId = NpcId;
  npc->ProfileType = 1;
  npc->Tag = "AAAAAAAAAA";
  npc->ProfilePicUrl = "Profile_picture_7";
  npc->Name = "Luna's Garden";
  npc->CampName = "Luna's Garden";
  npc->TortoisePower = 500;
  npc->TortoisesDiscovered = 1000;
  npc->Score = 500;
  npc->StarCount = 500;
  onSuccess({npc});
}
