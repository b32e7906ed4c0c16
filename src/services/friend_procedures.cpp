// Friends on the local game server: relations in both directions, notifications, user lookups and the friend
// procedures. Two data folders that share the store are two players who can find, add and gift each other.

#include <algorithm>
#include <nlohmann/json.hpp>

#include "base/date_time.h"
#include "base/format.h"
#include "base/strings.h"
#include "platform/crypto.h"
#include "platform/database.h"
#include "platform/encoding.h"
#include "services/game_server.h"

namespace {

// The protocol's friend states.
constexpr int Mutual = 0;
// A row holds the relation as its user_id side sees it. An open request is therefore two rows,
// InviteSent for the one who asked and InviteReceived for the one asked, and a friendship is two
// Mutual rows. A block is held on the blocker's side alone, so code that must respect blocks has
// to look in both directions.
constexpr int InviteSent = 1;
constexpr int InviteReceived = 2;
constexpr int Blocked = 3;

// Notification codes.
constexpr int FriendRequest = -2;
constexpr int FriendAccepted = -3;
constexpr int GiftArrived = 10;

// Counts different recipients within one gift window; SendGift refuses a sixth.
constexpr int GiftLimit = 5;
// Counts the gift notifications still stored for the receiver, so deleting them makes room again.
constexpr int InboxLimit = 50;
constexpr int64_t GiftWindowMs = 24LL * 60 * 60 * 1000;
constexpr int64_t GiftLifetimeMs = 7LL * 24 * 60 * 60 * 1000;
constexpr int64_t InviteWindowMs = 24LL * 60 * 60 * 1000;
constexpr int InvitesForReward = 4;
constexpr size_t MaxNameLength = 16;
constexpr int SuggestionCount = 10;

// AUTOINCREMENT keeps a seq from being used twice, even after its row is deleted, which lets
// ListNotifications use the last seq as a cursor. The position column orders a player's friend
// list, and the two columns of friend_windows hold JSON text.
const LocalSchema Tables{R"(
  CREATE TABLE IF NOT EXISTS friends (
    user_id TEXT NOT NULL, friend_id TEXT NOT NULL, state INTEGER NOT NULL, position INTEGER NOT NULL,
    PRIMARY KEY (user_id, friend_id));
  CREATE TABLE IF NOT EXISTS notifications (
    seq INTEGER PRIMARY KEY AUTOINCREMENT, id TEXT UNIQUE NOT NULL, user_id TEXT NOT NULL, subject TEXT NOT NULL,
    content TEXT NOT NULL, code INTEGER NOT NULL, sender_id TEXT NOT NULL, create_time TEXT NOT NULL);
  CREATE TABLE IF NOT EXISTS friend_windows (user_id TEXT PRIMARY KEY, gifts TEXT NOT NULL, invite TEXT NOT NULL);
)"};

int64_t NowMs() { return Clock::UtcNow().ToUnixMilliseconds(); }

/// Every value of a query member that may repeat, as `ids=a&ids=b`.
std::vector<std::string> QueryValues(const ServiceCall& call, std::string_view name) {
  // Works on the raw URL, because the same name may come several times. The split comes before
  // unescaping, so an escaped "&" or "=" inside a value stays part of it. A pair without "=" is
  // passed over, while `ids=` gives an empty value that the callers have to cope with.
  std::vector<std::string> values;
  const std::string& url = call.Request.Url;
  const size_t start = url.find('?');
  if (start == std::string::npos) return values;
  for (const std::string& pair : Strings::Split(url.substr(start + 1), '&')) {
    const size_t equals = pair.find('=');
    if (equals != std::string::npos && std::string_view(pair).substr(0, equals) == name) {
      values.push_back(UrlText::Unescape(pair.substr(equals + 1)));
    }
  }
  return values;
}

bool AccountExists(Database& store, const std::string& id) {
  return store.QueryRow("SELECT 1 FROM accounts WHERE id = ?", {id}).has_value();
}

/// The ids named by `ids` and `usernames`, each once, of accounts that exist.
std::vector<std::string> NamedUsers(const PlayerCall& player) {
  // Ids come first and user names after them, in the order sent. Unknown accounts are dropped
  // without an error, and a player named both by id and by user name appears once, so callers can
  // act on the result without further checks.
  std::vector<std::string> ids;
  auto add = [&](const std::string& id) {
    if (!id.empty() && AccountExists(player.Store, id) && std::find(ids.begin(), ids.end(), id) == ids.end()) {
      ids.push_back(id);
    }
  };
  for (const std::string& id : QueryValues(player.Call, "ids")) add(id);
  for (const std::string& name : QueryValues(player.Call, "usernames")) {
    const auto row = player.Store.QueryRow("SELECT id FROM accounts WHERE username = ?", {name});
    if (row) add(row->front().Text());
  }
  return ids;
}

// No row gives nullopt, which is not the same as Mutual, whose value is 0. Compare the result with
// a state, or use `!` to ask whether there is no relation at all; an empty result also counts as
// `!= Blocked`.
std::optional<int> StateOf(Database& store, const std::string& userId, const std::string& friendId) {
  const auto row = store.QueryRow("SELECT state FROM friends WHERE user_id = ? AND friend_id = ?", {userId, friendId});
  return row ? std::optional(static_cast<int>(row->front().Integer())) : std::nullopt;
}

// A new row takes the highest position in the table plus one, so friends are listed in the order
// the relations began. An existing row changes its state alone: a request that is accepted later
// keeps its place in the list.
void SetState(Database& store, const std::string& userId, const std::string& friendId, int state) {
  store.Execute(
      "INSERT INTO friends VALUES (?1, ?2, ?3, (SELECT coalesce(max(position), 0) + 1 FROM friends)) "
      "ON CONFLICT (user_id, friend_id) DO UPDATE SET state = ?3",
      {userId, friendId, state});
}

void DropRelation(Database& store, const std::string& userId, const std::string& friendId) {
  store.Execute("DELETE FROM friends WHERE user_id = ? AND friend_id = ?", {userId, friendId});
}

void Notify(Database& store, const std::string& userId, int code, const std::string& subject, const JsonValue& content,
            const std::string& senderId) {
  // The number goes into the digest to make the id unique. It is above every seq now stored, and
  // the row inserted below gets a seq at least as high, so a later call for the same user cannot
  // arrive at the id of a row that still exists. Twelve bytes of the digest give 24 hex digits.
  const int64_t next = store.QueryRow("SELECT coalesce(max(seq), 0) + 1 FROM notifications").value()[0].Integer();
  const std::string id = Strings::ToLower(Hex::Encode(Crypto::Sha256(Format("{0}:{1}", next, userId)).substr(0, 12)));
  store.Execute(
      "INSERT INTO notifications (id, user_id, subject, content, code, sender_id, create_time) VALUES (?,?,?,?,?,?,?)",
      {id, userId, subject, DumpJson(content), code, senderId, Clock::UtcNow().ToString("s") + "Z"});
}

/// Mutual friends are made at once when the other side asked first; otherwise the other side is asked.
JsonValue AddFriends(PlayerCall& player) {
  for (const std::string& other : NamedUsers(player)) {
    if (other == player.UserId) throw ServiceError::InvalidArgument("Cannot add self as friend.");
    const std::optional<int> mine = StateOf(player.Store, player.UserId, other);
    const std::optional<int> theirs = StateOf(player.Store, other, player.UserId);
    // Passed over silently, so the caller gets the same empty reply whether the other side has
    // blocked them, is a friend already or was asked before. Stopping at InviteSent also keeps a
    // repeated request from notifying the other player again.
    if (theirs == Blocked || mine == Mutual || mine == InviteSent) continue;
    // If A adds B, A's row becomes InviteSent and B's InviteReceived. When B then adds A, this
    // branch turns both rows Mutual and tells A; B needs no notification, having just made the
    // call.
    if (mine == InviteReceived) {
      SetState(player.Store, player.UserId, other, Mutual);
      SetState(player.Store, other, player.UserId, Mutual);
      Notify(player.Store, other, FriendAccepted, "Friend request accepted", JsonValue::object(), player.UserId);
    } else {
      SetState(player.Store, player.UserId, other, InviteSent);
      SetState(player.Store, other, player.UserId, InviteReceived);
      Notify(player.Store, other, FriendRequest, "Friend request", JsonValue::object(), player.UserId);
    }
  }
  return JsonValue::object();
}

/// A relation goes from both sides, except a block that the other side holds.
JsonValue DeleteFriends(PlayerCall& player) {
  for (const std::string& other : NamedUsers(player)) {
    // The caller's own row goes whatever its state, so this is also how a player lifts a block of
    // their own.
    DropRelation(player.Store, player.UserId, other);
    if (StateOf(player.Store, other, player.UserId) != Blocked) DropRelation(player.Store, other, player.UserId);
  }
  return JsonValue::object();
}

JsonValue BlockFriends(PlayerCall& player) {
  for (const std::string& other : NamedUsers(player)) {
    if (other == player.UserId) continue;
    SetState(player.Store, player.UserId, other, Blocked);
    // With the other side's row gone, the blocked player no longer sees the caller in their list,
    // and a new request from them stops at the Blocked check in AddFriends. A block they hold
    // themselves is kept, so two players can block each other.
    if (StateOf(player.Store, other, player.UserId) != Blocked) DropRelation(player.Store, other, player.UserId);
  }
  return JsonValue::object();
}

int QueryInt(const PlayerCall& player, const char* name, int fallback) {
  const std::string text = player.Call.Query.GetOr(name);
  // Limits sent by the client are held between 1 and 1000: 0 becomes 1 and 5000 becomes 1000. The
  // fallback is used as it is.
  return text.empty() ? fallback : std::clamp(std::stoi(text), 1, 1000);
}

JsonValue ListFriends(PlayerCall& player) {
  const int limit = QueryInt(player, "limit", 100);
  const std::string state = player.Call.Query.GetOr("state");
  JsonValue friends = JsonValue::array();
  // The state parameter appears twice in the query: an empty text switches the filter off, and any
  // other text is compared as a number, so "0" lists mutual friends alone.
  const auto rows = player.Store.Query(
      "SELECT friend_id, state FROM friends WHERE user_id = ?1 AND (?2 = '' OR state = CAST(?2 AS INTEGER)) "
      "ORDER BY position LIMIT ?3",
      {player.UserId, state, limit});
  for (const SqlRow& row : rows) {
    friends.push_back({{"user", GameServer::UserJson(player.Store, row[0].Text())}, {"state", row[1].Integer()}});
  }
  return {{"friends", friends}, {"cursor", ""}};
}

JsonValue ListNotifications(PlayerCall& player) {
  const int limit = QueryInt(player, "limit", 100);
  const std::string cursor = player.Call.Query.GetOr("cacheable_cursor");
  // The cursor is the seq of the last notification handed out, and 0 starts from the beginning.
  // All players share one sequence, so a player's numbers have gaps.
  const int64_t after = cursor.empty() ? 0 : std::stoll(cursor);
  JsonValue notifications = JsonValue::array();
  // Starting from the old cursor matters when nothing is new. After 7, rows 9 and 12 return "12";
  // with no rows the reply repeats "7", where a 0 would make the client read everything again.
  int64_t last = after;
  for (const SqlRow& row :
       player.Store.Query("SELECT seq, id, subject, content, code, sender_id, create_time FROM notifications "
                          "WHERE user_id = ? AND seq > ? ORDER BY seq LIMIT ?",
                          {player.UserId, after, limit})) {
    last = row[0].Integer();
    notifications.push_back({{"id", row[1].Text()},
                             {"subject", row[2].Text()},
                             {"content", row[3].Text()},
                             {"code", row[4].Integer()},
                             {"sender_id", row[5].Text()},
                             {"create_time", row[6].Text()},
                             {"persistent", true}});
  }
  return {{"notifications", notifications}, {"cacheable_cursor", std::to_string(last)}};
}

/// Only the player's own notifications go.
JsonValue DeleteNotifications(PlayerCall& player) {
  for (const std::string& id : QueryValues(player.Call, "ids")) {
    // The user_id condition is what protects other players' notifications; an id that belongs to
    // someone else matches no row and is ignored.
    player.Store.Execute("DELETE FROM notifications WHERE id = ? AND user_id = ?", {id, player.UserId});
  }
  return JsonValue::object();
}

JsonValue GetUsers(PlayerCall& player) {
  JsonValue users = JsonValue::array();
  for (const std::string& id : NamedUsers(player)) users.push_back(GameServer::UserJson(player.Store, id));
  return {{"users", users}};
}

/// The user record of the friend procedures: metadata as an object.
JsonValue FriendUser(Database& store, const std::string& id) {
  JsonValue user = GameServer::UserJson(store, id);
  // UserJson gives the metadata as JSON text, which is parsed here; a user without that member
  // gets an empty object.
  user["metadata"] = ParseJson(user.value("metadata", "{}"));
  return user;
}

/// Letters, digits and single spaces, trimmed and cut to length.
std::string CleanName(const std::string& name) {
  std::string clean;
  for (const char letter : name) {
    // std::isalnum is defined for unsigned char values and EOF alone, so a plain char with a
    // negative value must be converted first.
    const auto code = static_cast<unsigned char>(letter);
    if (std::isalnum(code)) {
      clean += letter;
    } else if (letter == ' ' && !clean.empty() && clean.back() != ' ') {
      // A space is added only after a character that is not a space, which drops leading ones and
      // joins runs: "  Ann--  Lee! " becomes "Ann Lee", its last space being removed by the loop
      // below.
      clean += ' ';
    }
  }
  while (!clean.empty() && clean.back() == ' ') clean.pop_back();
  return clean.substr(0, MaxNameLength);
}

JsonValue CheckUserName(PlayerCall&, const JsonValue& request) {
  const std::string clean = CleanName(request.value("user_name", ""));
  // The codes run opposite to those of create_profile or send_gift: here 0 means the name is
  // unusable and 1 that it can be used in its cleaned form. Whether another account holds the name
  // is not looked at.
  if (clean.empty()) return RpcReply(0);
  return RpcReply(1, {{"clean_word", clean}});
}

/// Friends see the account's user name, so it follows the profile's name while no one else holds it.
void TakeName(PlayerCall& player, const JsonValue& request) {
  const std::string name = CleanName(request.value("user_name", ""));
  if (name.empty()) throw ServiceError::InvalidArgument("The name is empty.");
  // A name held by another account is no error: the username column keeps its old value, while the
  // metadata below still takes the wanted name. Two players can thus show the same profile name,
  // but only one can be looked up by it.
  if (!player.Store.QueryRow("SELECT 1 FROM accounts WHERE username = ? AND id != ?", {name, player.UserId})) {
    player.Store.Execute("UPDATE accounts SET username = ? WHERE id = ?", {name, player.UserId});
  }
  player.Store.Execute("UPDATE accounts SET avatar_url = ? WHERE id = ?",
                       {request.value("avatar_url", ""), player.UserId});
  GameServer::UpdateMetadata(player.Store, player.UserId,
                             {{"user_name", name}, {"profile_image", request.value("profile_image", 0)}});
}

/// Eight letters and digits drawn from the id, lengthened until no one else has it.
std::string NewTag(Database& store, const std::string& userId) {
  // Has 32 characters, without I, O, 0 and 1, which are easily confused. As 256 is a multiple of
  // 32, the remainder of a digest byte favours no character.
  static constexpr std::string_view Alphabet = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
  for (int round = 0;; ++round) {
    // The round is part of the digest's input, so a tag that is taken leads to a wholly different
    // one on the next round. The length stays at eight, and the same id meets the same candidates
    // in the same order.
    const std::string digest = Crypto::Sha256(Format("{0}:{1}", userId, round));
    std::string tag;
    for (size_t i = 0; i < 8; ++i) tag += Alphabet[static_cast<unsigned char>(digest[i]) % Alphabet.size()];
    if (!store.QueryRow("SELECT 1 FROM accounts WHERE json_extract(metadata, '$.tag') = ?", {tag})) return tag;
  }
}

JsonValue CreateProfile(PlayerCall& player, const JsonValue& request) {
  TakeName(player, request);
  std::string tag = GameServer::Metadata(player.Store, player.UserId).value("tag", "");
  // A tag is given once and then kept, so calling this again changes the name and picture but not
  // the tag that friends may have noted. Having a tag is also what marks an account as a profile
  // for IsSuggestion.
  if (tag.empty()) {
    tag = NewTag(player.Store, player.UserId);
    GameServer::UpdateMetadata(player.Store, player.UserId, {{"tag", tag}});
  }
  return RpcReply(0, {{"tag", tag}});
}

JsonValue UpdateAccount(PlayerCall& player, const JsonValue& request) {
  TakeName(player, request);
  return RpcReply(0);
}

JsonValue UpdateStats(PlayerCall& player, const JsonValue& request) {
  // A member the request leaves out is written as 0 or an empty text rather than left alone, so a
  // caller has to send the full set each time.
  GameServer::UpdateMetadata(player.Store, player.UserId,
                             {{"best_level", request.value("best_level", "")},
                              {"tortoise_power", request.value("tortoise_power", 0)},
                              {"tortoises_discovered", request.value("tortoises_discovered", 0)},
                              {"score", request.value("score", 0)},
                              {"stars", request.value("stars", 0)}});
  return RpcReply(0);
}

// Both halves share one row that SaveWindows replaces as a whole, so load them together, change
// what is needed and save them together.
struct Windows {
  JsonValue Gifts;
  JsonValue Invite;
};

/// The player's gifting and invite windows; a window whose time is up starts over.
Windows LoadWindows(Database& store, const std::string& userId) {
  // For a player without a row. The zero reset_timestamp counts as run out in the check below, so
  // a newcomer gets a gift window that starts now.
  Windows windows{{{"recipients", JsonValue::array()}, {"reset_timestamp", 0}},
                  {{"rewards_claimed", 0}, {"invites_sent", 0}, {"reset_timestamp", 0}}};
  if (const auto row = store.QueryRow("SELECT gifts, invite FROM friend_windows WHERE user_id = ?", {userId})) {
    windows.Gifts = ParseJson((*row)[0].Text());
    windows.Invite = ParseJson((*row)[1].Text());
  }
  // The window runs 24 hours from the call that renews it, not from a fixed hour of the day. The
  // renewal exists in memory alone until the caller saves it.
  if (windows.Gifts.value("reset_timestamp", int64_t{0}) <= NowMs()) {
    windows.Gifts = {{"recipients", JsonValue::array()}, {"reset_timestamp", NowMs() + GiftWindowMs}};
  }
  return windows;
}

void SaveWindows(Database& store, const std::string& userId, const Windows& windows) {
  store.Execute("INSERT OR REPLACE INTO friend_windows VALUES (?, ?, ?)",
                {userId, DumpJson(windows.Gifts), DumpJson(windows.Invite)});
}

JsonValue GetMetadata(PlayerCall& player, const JsonValue&) {
  const Windows windows = LoadWindows(player.Store, player.UserId);
  // Saving fixes the reset time the client is about to show. Without it, a player who has sent
  // nothing would get a new window, with a later end, on every call.
  SaveWindows(player.Store, player.UserId, windows);
  return RpcReply(0, {{"gifts", windows.Gifts}, {"invite", windows.Invite}});
}

JsonValue SendGift(PlayerCall& player, const JsonValue& request) {
  constexpr int NotFriends = 1, InboxFull = -2, LimitReached = -3, AlreadySent = -4;
  const std::string to = request.value("user_id", "");
  const std::string giftId = request.value("gift_id", "");
  // A missing user_id reads as an empty text, which has no relation and ends here too. An empty
  // gift id is answered with the same code.
  if (giftId.empty() || StateOf(player.Store, player.UserId, to) != Mutual) return RpcReply(NotFriends);
  Windows windows = LoadWindows(player.Store, player.UserId);
  // A reference into windows, so the push_back below changes both what SaveWindows writes and what
  // the reply returns. Assigning a new value to windows.Gifts in between would leave it dangling.
  JsonValue& recipients = windows.Gifts["recipients"];
  // Asked before the limit, so sending again to the same friend reports AlreadySent even when the
  // window is full.
  if (std::find(recipients.begin(), recipients.end(), to) != recipients.end()) return RpcReply(AlreadySent);
  if (recipients.size() >= GiftLimit) return RpcReply(LimitReached);
  // Friend requests and acceptances carry other codes and take up no room here. A gift counts
  // until its notification is deleted, whatever its expire_timestamp says.
  const int64_t waiting =
      player.Store.QueryRow("SELECT count(*) FROM notifications WHERE user_id = ? AND code = ?", {to, GiftArrived})
          .value()[0]
          .Integer();
  if (waiting >= InboxLimit) return RpcReply(InboxFull);
  // Reached once every refusal is ruled out, so a gift that is turned down uses up none of the
  // sender's five.
  recipients.push_back(to);
  SaveWindows(player.Store, player.UserId, windows);
  Notify(player.Store, to, GiftArrived, "Gift",
         {{"gift_id", giftId}, {"reg_timestamp", NowMs()}, {"expire_timestamp", NowMs() + GiftLifetimeMs}},
         player.UserId);
  return RpcReply(0, windows.Gifts);
}

JsonValue SendInvite(PlayerCall& player, const JsonValue&) {
  Windows windows = LoadWindows(player.Store, player.UserId);
  windows.Invite["invites_sent"] = windows.Invite.value("invites_sent", 0) + 1;
  // Each invite moves the reset time to 24 hours from now, and the reply returns that new time.
  windows.Invite["reset_timestamp"] = NowMs() + InviteWindowMs;
  SaveWindows(player.Store, player.UserId, windows);
  return RpcReply(0, {{"timestamp", windows.Invite["reset_timestamp"]}});
}

JsonValue ClaimSocialReward(PlayerCall& player, const JsonValue&) {
  Windows windows = LoadWindows(player.Store, player.UserId);
  if (windows.Invite.value("invites_sent", 0) < InvitesForReward) return RpcReply(1);
  // The count goes back to zero rather than down by four: a player who claims after six invites
  // needs four more for the next reward.
  windows.Invite["invites_sent"] = 0;
  windows.Invite["rewards_claimed"] = windows.Invite.value("rewards_claimed", 0) + 1;
  SaveWindows(player.Store, player.UserId, windows);
  return RpcReply(0);
}

JsonValue FindUserByTag(PlayerCall& player, const JsonValue& request) {
  // Tags are made of capitals and digits, so a tag typed in small letters is still found.
  const std::string tag = Strings::ToUpper(request.value("tag", ""));
  const auto row = player.Store.QueryRow(
      "SELECT id FROM accounts WHERE json_extract(metadata, '$.tag') = ? AND id != ?", {tag, player.UserId});
  if (!row || tag.empty()) return RpcReply(1);
  return RpcReply(0, {{"user", JsonValue::array({FriendUser(player.Store, row->front().Text())})}});
}

/// Players with a profile who have no relation with the caller.
bool IsSuggestion(Database& store, const std::string& userId, const std::string& other) {
  // Both directions are checked because a block has a row on one side alone; a player who blocked
  // the caller must not be suggested to them. The metadata is read last, when the cheaper checks
  // have passed.
  return other != userId && !StateOf(store, userId, other) && !StateOf(store, other, userId) &&
         !GameServer::Metadata(store, other).value("tag", "").empty();
}

JsonValue FindSuggestions(PlayerCall& player, const JsonValue& request) {
  const std::string search = request.value("search", "");
  JsonValue users = JsonValue::array();
  // An empty search is found in every name, so it suggests anyone suitable, oldest accounts first.
  // Using instr rather than LIKE makes "%" and "_" in the search ordinary characters.
  for (const SqlRow& row : player.Store.Query(
           "SELECT id FROM accounts WHERE id != ?1 AND instr(lower(username), lower(?2)) > 0 ORDER BY create_time",
           {player.UserId, search})) {
    // The limit is counted here and not in the query, because IsSuggestion still drops rows; a
    // LIMIT of ten in the SQL could return ten friends and leave nothing to suggest.
    if (users.size() >= SuggestionCount) break;
    if (IsSuggestion(player.Store, player.UserId, row[0].Text()))
      users.push_back(FriendUser(player.Store, row[0].Text()));
  }
  return RpcReply(0, {{"users", users}});
}

JsonValue FriendCheck(PlayerCall& player, const JsonValue& request) {
  JsonValue valid = JsonValue::array();
  for (const JsonValue& id : request.value("userIds", JsonValue::array())) {
    // The string check must come first: passing the id on converts it to std::string, which throws
    // for any other JSON type.
    if (id.is_string() && AccountExists(player.Store, id) && IsSuggestion(player.Store, player.UserId, id)) {
      valid.push_back(id);
    }
  }
  return RpcReply(1, valid);
}

JsonValue FriendVisit(PlayerCall& player, const JsonValue& request) {
  const std::string other = request.value("userId", "");
  // As in check_user_name, 0 is the refusal and 1 the success. Someone who is not a mutual friend
  // learns nothing about the camp.
  if (StateOf(player.Store, player.UserId, other) != Mutual) return RpcReply(0);
  return RpcReply(1, {{"camp", GameServer::UserJson(player.Store, other).value("username", "")}, {"tortoises", ""}});
}

/// The caller's Facebook friends who play here become friends at once, as they know each other already; a block
/// on either side stays.
JsonValue AddFriendsByFacebook(PlayerCall& player, const JsonValue& request) {
  for (const std::string& facebookId : Strings::Split(request.value("friendIds", ""), ',')) {
    if (facebookId.empty()) continue;
    const auto row = player.Store.QueryRow("SELECT id FROM accounts WHERE facebook_id = ?", {facebookId});
    if (!row || row->front().Text() == player.UserId) continue;
    const std::string other = row->front().Text();
    if (StateOf(player.Store, player.UserId, other) == Blocked ||
        StateOf(player.Store, other, player.UserId) == Blocked)
      continue;
    // Pending requests in either direction become Mutual as well, and no notification is sent.
    // Writing a pair that is Mutual already changes nothing, so the client can send its whole list
    // again.
    SetState(player.Store, player.UserId, other, Mutual);
    SetState(player.Store, other, player.UserId, Mutual);
  }
  return RpcReply(0);
}

// These handlers take their arguments from the URL's query and answer with plain JSON, unlike the
// procedures below, which are given a parsed request and wrap their answer with RpcReply.
const PlayerRoute Routes[] = {
    {HttpMethod::Get, "/v2/friend", ListFriends},
    {HttpMethod::Post, "/v2/friend", AddFriends},
    {HttpMethod::Delete, "/v2/friend", DeleteFriends},
    {HttpMethod::Post, "/v2/friend/block", BlockFriends},
    {HttpMethod::Get, "/v2/notification", ListNotifications},
    {HttpMethod::Delete, "/v2/notification", DeleteNotifications},
    {HttpMethod::Get, "/v2/user", GetUsers},
};

// The meaning of a reply code belongs to each procedure: 0 is success for send_gift but a refusal
// for friend_visit, so a code cannot be read without the name.
const GameProcedure Procedures[] = {
    {"check_user_name", CheckUserName},
    {"create_profile", CreateProfile},
    {"update_account", UpdateAccount},
    {"update_user_stats", UpdateStats},
    {"get_metadata", GetMetadata},
    {"send_gift", SendGift},
    {"send_social_network_invite", SendInvite},
    {"claim_social_reward", ClaimSocialReward},
    {"find_user_by_tag", FindUserByTag},
    {"find_random_suggestions", FindSuggestions},
    {"friend_check", FriendCheck},
    {"friend_visit", FriendVisit},
    {"add_friends_by_facebook", AddFriendsByFacebook},
};

}  // namespace
