/*
 * Defines the plain records that carry the back end's JSON, from the answer envelope to chat,
 * login, entities, files, groups and leaderboards. Each record lists its fields once in
 * Describe(), and that listing drives both reading and writing. Generic records such as the
 * envelope, a singleton or a stored state take their payload as a template parameter and nest in
 * one another. TextOf() follows the same nesting to build log text, preferring a payload's own
 * ToString() to its JSON.
 */
#pragma once

// The records in which the social back end's JSON is read and written. Keys are the member names as they stand;
// an absent key keeps the default, and a key a record does not declare is ignored.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "base/enum.h"
#include "base/fields.h"
#include "base/format.h"
#include "base/json.h"

namespace Dto {

/// A text value as it stands, any other tree as its JSON.
std::string JsonText(const JsonValue& value);

/// How a record's payload shows in the records' texts (for logs): its own text where it has one.
template <class T>
std::string TextOf(const T& value) {
  // The order of the tests matters: the first that fits wins. A JSON tree is taken first so that a
  // text value shows without quotes.
  if constexpr (std::is_same_v<T, JsonValue>) {
    return JsonText(value);
  } else if constexpr (requires { value.ToString(); }) {
    // Must come before the JSON fallback. UserInfo leaves its session id out of ToString(), while
    // ToJson() would write every field it describes, the session id included.
    return value.ToString();
  } else if constexpr (std::is_same_v<T, std::string>) {
    return value;
  } else if constexpr (std::is_same_v<T, RawJson>) {
    return value.text;
  } else if constexpr (std::is_arithmetic_v<T>) {
    // Covers bool and floating point as well as the integers.
    return Format("{0}", value);
  } else {
    // Reached by records without a ToString(), for example ChatChannels or CustomEntity.
    return ToJson(value);
  }
}

/// The envelope of every answer.
template <class T>
struct DataResponse {
  // The braces value-initialise the payload, so a number starts at 0 and not at an undefined value
  // when the key is absent.
  T data{};
  int status = 0;

  // A member missing from this list is neither filled nor written. The key is a separate literal,
  // so renaming a member alone leaves the JSON unchanged, and changing the literal breaks the
  // match with the server.
  void Describe(Fields& f) {
    f("data", data);
    f("status", status);
  }
  /// "data: { ... }, status: 200"
  std::string ToString() const { return Format("{0}: {{ {1} }}, {2}: {3}", "data", TextOf(data), "status", status); }
};

template <class T>
struct Results {
  std::vector<T> items;
  void Describe(Fields& f) { f("items", items); }
};

template <class T>
struct PageData {
  // Empty when the answer has no such key, which differs from results that are present with no
  // items. Check it before use.
  std::optional<Results<T>> results;
  void Describe(Fields& f) { f("results", results); }
};

struct Pagination {
  int rowsPerPage = 0;
  int pageNumber = 0;
  void Describe(Fields& f) {
    f("rowsPerPage", rowsPerPage);
    f("pageNumber", pageNumber);
  }
};

/// A page request. Criteria are JSON because their values may be operators such as {"$lt": 5}.
struct RequestContext {
  Pagination pagination;
  // Kept as JSON text. Empty text means none was given: ToJsonValue() then writes {} for the
  // search and null for the sort.
  RawJson searchCriteria;
  RawJson sortCriteria;

  // A null sortCriteria means no sort. Both trees are turned into text at once, so the pointer
  // need not stay valid after the call.
  static RequestContext Create(int rowsPerPage, int pageNumber, const JsonValue& searchCriteria,
                               const JsonValue* sortCriteria);
  /// Writes an absent sort as null, as the back end expects.
  JsonValue ToJsonValue() const;
};

namespace SearchCriteria {
/// {field: {"$in": values}}.
JsonValue In(const std::string& field, const std::vector<std::string>& values);
}  // namespace SearchCriteria

// Chat and the real-time channel.

struct ChannelStats {
  int messageCount = 0, memberCount = 0, listenerCount = 0;
  void Describe(Fields& f) {
    f("messageCount", messageCount);
    f("memberCount", memberCount);
    f("listenerCount", listenerCount);
  }
};

struct ChatChannel {
  std::string id, type, code, name, desc;
  ChannelStats stats;
  void Describe(Fields& f) {
    f("id", id);
    f("type", type);
    f("code", code);
    f("name", name);
    f("desc", desc);
    f("stats", stats);
  }
};

struct ChatChannels {
  std::vector<ChatChannel> channels;
  void Describe(Fields& f) { f("channels", channels); }
};

struct MessageSender {
  std::string id, name;
  void Describe(Fields& f) {
    f("id", id);
    f("name", name);
  }
};

struct Content_Message {
  std::string content_type;
  // ChatService::SendMessage() writes this key as null when there are no parameters, so absent and
  // empty lists are different things.
  std::optional<std::vector<std::string>> custom_params;
  std::string text;
  void Describe(Fields& f) {
    f("content_type", content_type);
    f("custom_params", custom_params);
    f("text", text);
  }
};

struct ChannelMessage {
  uint64_t date = 0;
  int64_t ver = 0;
  // ChatService tells messages apart by this id alone; a message that comes both live and in the
  // history is recognised by it.
  std::string msgId;
  MessageSender from;
  std::string chId;
  // May be empty even in a message that parsed well, so test it before reading the text.
  std::optional<Content_Message> content;
  void Describe(Fields& f) {
    f("date", date);
    f("ver", ver);
    f("msgId", msgId);
    f("from", from);
    f("chId", chId);
    f("content", content);
  }
};

struct ChannelMessages {
  std::vector<ChannelMessage> messages;
  void Describe(Fields& f) { f("messages", messages); }
};

template <class T>
struct RttMessage {
  std::string service, operation;
  // The payload type is fixed by the reader: ChatService parses these with ChannelMessage as T.
  T data{};
  void Describe(Fields& f) {
    f("service", service);
    f("operation", operation);
    f("data", data);
  }
};

/// The body of a mailbox message.
template <class T>
struct MessageData {
  T content{};
  void Describe(Fields& f) { f("content", content); }
};

/// One message of a mailbox.
template <class T>
struct Item_Message {
  std::string msgbox, msgId;
  bool read = false;
  // The payload sits two levels down: {"msgbox": "x", "msgId": "1", "message": {"content": ...}}
  // is read through message.content.
  MessageData<T> message;
  void Describe(Fields& f) {
    f("msgbox", msgbox);
    f("msgId", msgId);
    f("read", read);
    f("message", message);
  }
};

// Friends and login.

struct PlayerFriend {
  std::string playerId, name;
  void Describe(Fields& f) {
    f("playerId", playerId);
    f("name", name);
  }
};

struct PlayerFriends {
  std::vector<PlayerFriend> friends;
  void Describe(Fields& f) { f("friends", friends); }
};

/// The answer to a login.
struct UserInfo {
  // The session id is read from the answer like the other fields but must stay out of ToString().
  // Logging this record through ToJson() would reveal it.
  std::string id, sessionId, profileId;
  int64_t server_time = 0;
  std::string countryCode, playerName;

  void Describe(Fields& f) {
    f("id", id);
    f("sessionId", sessionId);
    f("profileId", profileId);
    f("server_time", server_time);
    f("countryCode", countryCode);
    f("playerName", playerName);
  }
  /// Never holds the session id: it goes into logs.
  std::string ToString() const;
};

// Entities.

template <class T>
struct CustomEntity {
  std::string entityId;
  int version = 0;
  std::string ownerId;
  // There is no ToString() here, so in logs the whole entity shows as JSON and a ToString() of T
  // is not used.
  T data{};
  void Describe(Fields& f) {
    f("entityId", entityId);
    f("version", version);
    f("ownerId", ownerId);
    f("data", data);
  }
};

/// A singleton entity as a read gives it.
template <class T>
struct GetSingletonData {
  std::string entityId;
  // Starts at 0, so a read that lacks the key cannot be told from version 0.
  int version = 0;
  T data{};
  void Describe(Fields& f) {
    f("entityId", entityId);
    f("version", version);
    f("data", data);
  }
  std::string ToString() const {
    // TextOf() lets the payload describe itself, so texts nest. With id e1, version 3 and an int
    // payload of 7 this gives "entityId: e1, version: 3, data: 7".
    return Format("{0}: {1}, {2}: {3}, {4}: {5}", "entityId", entityId, "version", version, "data", TextOf(data));
  }
};

/// The answer to a singleton's update.
struct UpdateSingletonData {
  // The answer brings back the version alone. Whoever keeps the entity has to carry this number
  // over to its own copy.
  int version = 0;
  void Describe(Fields& f) { f("version", version); }
  std::string ToString() const { return Format("{0}: {1}", "version", version); }
};

/// A player's state as a singleton keeps it: the game version that wrote it, the state's own format version and
/// the state.
template <class TContainer>
struct StateStorage {
  std::string clientVersion;
  // Counts the format of the body and is separate from the entity's version, which sits in the
  // record around this one.
  int stateVersion = 0;
  TContainer body{};

  // Needed because the constructor below suppresses the implicit one, and records such as
  // GetSingletonData create their payload empty before it is filled.
  StateStorage() = default;
  // Arguments are taken by value and moved in. In the initialisers the name in parentheses is the
  // parameter and the one before it the member.
  StateStorage(std::string clientVersion, int stateVersion, TContainer body)
      : clientVersion(std::move(clientVersion)), stateVersion(stateVersion), body(std::move(body)) {}

  void Describe(Fields& f) {
    f("clientVersion", clientVersion);
    f("stateVersion", stateVersion);
    f("body", body);
  }
  std::string ToString() const {
    return Format("{0}: {1}, {2}: {3}, {4}: {5}", "clientVersion", clientVersion, "stateVersion", stateVersion, "body",
                  TextOf(body));
  }
};

// The global file service's listing of one folder.

struct FileData {
  std::string fileName;
  int fileSize = 0;
  int64_t dateUploaded = 0;
  int version = 0;
  std::string url, fileId;
  void Describe(Fields& f) {
    f("fileName", fileName);
    f("fileSize", fileSize);
    f("dateUploaded", dateUploaded);
    f("version", version);
    f("url", url);
    f("fileId", fileId);
  }
};

struct FileList {
  std::string folderPath, treeId, name;
  int totalFileSize = 0, totalFileCount = 0;
  std::string desc;
  /// By file name.
  std::map<std::string, FileData> files;
  void Describe(Fields& f) {
    f("folderPath", folderPath);
    f("treeId", treeId);
    f("name", name);
    f("totalFileSize", totalFileSize);
    f("totalFileCount", totalFileCount);
    f("desc", desc);
    f("files", files);
  }
};

struct DirectoryData {
  int treeVersion = 0;
  FileList fileList;
  void Describe(Fields& f) {
    f("treeVersion", treeVersion);
    f("fileList", fileList);
  }
  // Matches the exact name, case included, within this one folder listing. Gives null when there
  // is no such file. The pointer leads into the map, so it is valid only while this record lives
  // and the entry stays in it; copy the data to keep it longer.
  const FileData* Find(const std::string& name) const {
    const auto file = fileList.files.find(name);
    return file == fileList.files.end() ? nullptr : &file->second;
  }
};

// Cloud scripts.

template <class T>
struct ScriptResult {
  T response{};
  // Defaults to false, so an answer without the key counts as a failed script. Check it before
  // using the response, which may be no more than its default.
  bool success = false;
  void Describe(Fields& f) {
    f("response", response);
    f("success", success);
  }
};

struct ScriptResponse {
  int reason_code = 0;
  std::string status_message;
  int status = 0;
  void Describe(Fields& f) {
    f("reason_code", reason_code);
    f("status_message", status_message);
    f("status", status);
  }
};

// Groups.

struct CustomGroupSummary {
  // The texts are optional so that an absent one is written back as null and not as "". minLevel
  // has no such state: absent reads as 0 and is written as 0.
  std::optional<std::string> countryCode;
  int minLevel = 0;
  std::optional<std::string> language;
  std::optional<std::string> iconId;
  void Describe(Fields& f) {
    f("countryCode", countryCode);
    f("minLevel", minLevel);
    f("language", language);
    f("iconId", iconId);
  }
  /// All four keys, an absent text as null.
  JsonValue ToJsonValue() const;
};

struct GroupSummary {
  std::string groupType, groupId;
  bool isOpenGroup = false;
  int requestingPendingMemberCount = 0, invitedPendingMemberCount = 0;
  std::string ownerId, name;
  int memberCount = 0;
  // Groups can lack a summary, so this must be tested before use.
  std::optional<CustomGroupSummary> summaryData;
  void Describe(Fields& f) {
    f("groupType", groupType);
    f("groupId", groupId);
    f("isOpenGroup", isOpenGroup);
    f("requestingPendingMemberCount", requestingPendingMemberCount);
    f("invitedPendingMemberCount", invitedPendingMemberCount);
    f("ownerId", ownerId);
    f("name", name);
    f("memberCount", memberCount);
    f("summaryData", summaryData);
  }
};

struct GroupsSummary {
  // An absent list stays empty as an optional, which is different from a list with no groups in
  // it.
  std::optional<std::vector<GroupSummary>> groups;
  void Describe(Fields& f) { f("groups", groups); }
};

struct Member {
  std::string role;
  void Describe(Fields& f) { f("role", role); }
};

struct PendingMember {
  std::string role, pendingReason;
  void Describe(Fields& f) {
    f("role", role);
    f("pendingReason", pendingReason);
  }
};

/// A full read of a group. The data block stays JSON here; the group's owner reads it into its own record.
struct GroupInfo {
  std::string groupType, groupId;
  int64_t version = 0;
  bool isOpenGroup = false;
  int requestingPendingMemberCount = 0, invitedPendingMemberCount = 0;
  // A Member holds a role and no id, so the map's key is all that tells one entry from another.
  // Keep the key when passing entries on. The same goes for pendingMembers.
  std::map<std::string, Member> members;
  std::map<std::string, PendingMember> pendingMembers;
  std::string ownerId, name;
  int memberCount = 0;
  std::optional<CustomGroupSummary> summaryData;
  // Left as raw text because its shape depends on the group's class: StandardGroupDataContainer
  // fits the standard ones, and other groups bring their own record.
  RawJson data;
  void Describe(Fields& f) {
    f("groupType", groupType);
    f("groupId", groupId);
    f("version", version);
    f("isOpenGroup", isOpenGroup);
    f("requestingPendingMemberCount", requestingPendingMemberCount);
    f("invitedPendingMemberCount", invitedPendingMemberCount);
    f("members", members);
    f("pendingMembers", pendingMembers);
    f("ownerId", ownerId);
    f("name", name);
    f("memberCount", memberCount);
    f("summaryData", summaryData);
    f("data", data);
  }
};

struct JoinResult {
  std::string joinResult;
  void Describe(Fields& f) { f("joinResult", joinResult); }
};

// Prepared is also the default in GroupEventData, so an event without a status key reads as
// Prepared.
NAMED_ENUM(GroupEventStatus, Prepared, Started, Finished);

struct GroupEventData {
  int player_leaderboard_version = 0;
  std::string group_leaderboard;
  int group_leaderboard_version = 0;
  GroupEventStatus status = GroupEventStatus::Prepared;
  int place = 0;
  void Describe(Fields& f) {
    f("player_leaderboard_version", player_leaderboard_version);
    f("group_leaderboard", group_leaderboard);
    f("group_leaderboard_version", group_leaderboard_version);
    f("status", status);
    f("place", place);
  }
};

struct StandardEventMetadata {
  int league = 0;
  // The event's name is not repeated inside the record; the map's key is the only place that has
  // it.
  std::map<std::string, GroupEventData> events;
  void Describe(Fields& f) {
    f("league", league);
    f("events", events);
  }
};

/// The standard group classes' data block; the game's clans carry their own.
struct StandardGroupDataContainer {
  StandardEventMetadata event_metadata;
  void Describe(Fields& f) { f("event_metadata", event_metadata); }
};

/// One event in the group metadata entity. The status stays the server's text here.
struct GroupEvent {
  int player_leaderboard_version = 0;
  std::string group_leaderboard;
  int group_leaderboard_version = 0;
  // Unlike GroupEventData::status this is free text: a value outside GroupEventStatus is kept as
  // it stands, and an absent one is empty and not Prepared. Compare it as text or convert it
  // first.
  std::string status;
  int score = 0;
  int place = 0;
  void Describe(Fields& f) {
    f("player_leaderboard_version", player_leaderboard_version);
    f("group_leaderboard", group_leaderboard);
    f("group_leaderboard_version", group_leaderboard_version);
    f("status", status);
    f("score", score);
    f("place", place);
  }
};

/// The payload of a group's metadata entity.
struct GroupMetadata {
  std::string group_id;
  int league = 0;
  // As with StandardEventMetadata, the key identifies the event, but these entries also have a
  // score, so the two event records are not interchangeable.
  std::map<std::string, GroupEvent> events;
  void Describe(Fields& f) {
    f("group_id", group_id);
    f("league", league);
    f("events", events);
  }
};

// Leaderboards.

struct GroupLeaderboardScore {
  std::string groupId;
  // Scores and times are 64-bit; narrowing them to int could overflow.
  int64_t score = 0, createdAt = 0, updatedAt = 0;
  int index = 0, rank = 0;
  std::string groupName;
  std::optional<CustomGroupSummary> groupSummaryData;
  void Describe(Fields& f) {
    f("groupId", groupId);
    f("score", score);
    f("createdAt", createdAt);
    f("updatedAt", updatedAt);
    f("index", index);
    f("rank", rank);
    f("groupName", groupName);
    f("groupSummaryData", groupSummaryData);
  }
};

struct PlayerLeaderboardScore {
  std::string playerId;
  int64_t score = 0, createdAt = 0, updatedAt = 0;
  int index = 0, rank = 0;
  std::string name;
  void Describe(Fields& f) {
    f("playerId", playerId);
    f("score", score);
    f("createdAt", createdAt);
    f("updatedAt", updatedAt);
    f("index", index);
    f("rank", rank);
    f("name", name);
  }
};

struct PlayerSocialLeaderboardScore {
  std::string playerId;
  // Optional, unlike in PlayerLeaderboardScore: an entry without a score stays distinct from a
  // score of 0. Sorting or showing these entries has to handle the empty case.
  std::optional<int64_t> score, createdAt, updatedAt;
  std::string name;
  void Describe(Fields& f) {
    f("playerId", playerId);
    f("score", score);
    f("createdAt", createdAt);
    f("updatedAt", updatedAt);
    f("name", name);
  }
};

/// What every board answers besides its entries.
struct Leaderboard {
  std::string entryType, leaderboardId;
  bool moreBefore = false, moreAfter = false;
  int64_t timeBeforeReset = 0, server_time = 0;
  // Has its own name so that a derived board's Describe() can call it and then add its entries. A
  // board that omits the call keeps the defaults, for example moreAfter false, which would look
  // like the last page.
  void DescribeBoard(Fields& f) {
    f("entryType", entryType);
    f("leaderboardId", leaderboardId);
    f("moreBefore", moreBefore);
    f("moreAfter", moreAfter);
    f("timeBeforeReset", timeBeforeReset);
    f("server_time", server_time);
  }
};

struct PlayerLeaderboard : Leaderboard {
  std::vector<PlayerLeaderboardScore> leaderboard;
  void Describe(Fields& f) {
    DescribeBoard(f);
    f("leaderboard", leaderboard);
  }
};

struct SocialLeaderboard : Leaderboard {
  // Same entries as in GroupSocialLeaderboard but under another key. Reading one answer with the
  // other record gives an empty list and no entries, since unknown keys are ignored.
  std::vector<PlayerSocialLeaderboardScore> social_leaderboard;
  void Describe(Fields& f) {
    DescribeBoard(f);
    f("social_leaderboard", social_leaderboard);
  }
};

struct GroupSocialLeaderboard : Leaderboard {
  // Here the key is leaderboard, as in PlayerLeaderboard, but the entries have optional scores.
  std::vector<PlayerSocialLeaderboardScore> leaderboard;
  void Describe(Fields& f) {
    DescribeBoard(f);
    f("leaderboard", leaderboard);
  }
};

struct PostGroupEventScoreCompetitiveResponse {
  std::string group_leaderboard, player_leaderboard;
  void Describe(Fields& f) {
    f("group_leaderboard", group_leaderboard);
    f("player_leaderboard", player_leaderboard);
  }
};

struct GroupLeaderboard {
  // These fields repeat those of Leaderboard without deriving from it, so a field added there has
  // to be added here as well, and this type cannot be passed as a Leaderboard.
  std::string entryType, leaderboardId;
  bool moreBefore = false, moreAfter = false;
  int64_t timeBeforeReset = 0, server_time = 0;
  std::vector<GroupLeaderboardScore> leaderboard;
  void Describe(Fields& f) {
    f("entryType", entryType);
    f("leaderboardId", leaderboardId);
    f("moreBefore", moreBefore);
    f("moreAfter", moreAfter);
    f("timeBeforeReset", timeBeforeReset);
    f("server_time", server_time);
    f("leaderboard", leaderboard);
  }
};

}  // namespace Dto
