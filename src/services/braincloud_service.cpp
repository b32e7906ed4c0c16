// The social back end of the cooking side: anonymous and external logins, clans as groups with members, join
// requests and versions, clan chat with its history and pushes, and the two help scripts. A few clans of made-up
// members live here from the start; their members chat now and then, answer a player's lines and help requests,
// so that one player alone meets a living clan. Data folders that share the store are players who meet.

#include <nlohmann/json.hpp>

#include <algorithm>
#include <deque>
#include <regex>

#include "base/console.h"
#include "base/date_time.h"
#include "base/format.h"
#include "base/frame_time.h"
#include "base/scheduler.h"
#include "base/singleton.h"
#include "base/strings.h"
#include "engine/content/content_files.h"
#include "framework/context/service_settings.h"
#include "framework/xml/xml_document.h"
#include "framework/xml/xml_text.h"
#include "platform/crypto.h"
#include "platform/database.h"
#include "platform/encoding.h"
#include "platform/web_socket.h"
#include "services/braincloud_wire.h"
#include "services/local_services.h"

namespace {

namespace Code = BrainCloudWire::ReasonCode;

const LocalSchema Tables{R"(
  CREATE TABLE IF NOT EXISTS bc_profiles (
    profile_id TEXT PRIMARY KEY, anonymous_id TEXT UNIQUE, rave_id TEXT UNIQUE, name TEXT NOT NULL DEFAULT '',
    country TEXT NOT NULL DEFAULT '', generated INTEGER NOT NULL DEFAULT 0);
  CREATE TABLE IF NOT EXISTS bc_sessions (session_id TEXT PRIMARY KEY, profile_id TEXT NOT NULL);
  CREATE TABLE IF NOT EXISTS bc_groups (
    group_id TEXT PRIMARY KEY, type TEXT NOT NULL, name TEXT NOT NULL, owner_id TEXT NOT NULL,
    is_open INTEGER NOT NULL, version INTEGER NOT NULL, summary TEXT NOT NULL, data TEXT NOT NULL,
    created INTEGER NOT NULL, updated INTEGER NOT NULL, generated INTEGER NOT NULL DEFAULT 0);
  CREATE TABLE IF NOT EXISTS bc_members (
    group_id TEXT NOT NULL, profile_id TEXT NOT NULL, role TEXT NOT NULL, joined INTEGER NOT NULL,
    PRIMARY KEY (group_id, profile_id));
  CREATE TABLE IF NOT EXISTS bc_pending (
    group_id TEXT NOT NULL, profile_id TEXT NOT NULL, requested INTEGER NOT NULL, PRIMARY KEY (group_id, profile_id));
  CREATE TABLE IF NOT EXISTS bc_messages (
    seq INTEGER PRIMARY KEY AUTOINCREMENT, channel TEXT NOT NULL, msg_id TEXT NOT NULL UNIQUE, date INTEGER NOT NULL,
    from_id TEXT NOT NULL, from_name TEXT NOT NULL, content TEXT NOT NULL);
  CREATE TABLE IF NOT EXISTS bc_scheduled (
    channel TEXT NOT NULL, due INTEGER NOT NULL, from_id TEXT NOT NULL, content TEXT NOT NULL);
  CREATE TABLE IF NOT EXISTS bc_listeners (
    session_id TEXT NOT NULL, channel TEXT NOT NULL, last_seq INTEGER NOT NULL, PRIMARY KEY (session_id, channel));
  CREATE TABLE IF NOT EXISTS bc_world (key TEXT PRIMARY KEY, value INTEGER NOT NULL);
  CREATE TABLE IF NOT EXISTS bc_entities (
    entity_id TEXT PRIMARY KEY, type TEXT NOT NULL, owner_id TEXT NOT NULL, rave_id TEXT NOT NULL, version INTEGER NOT NULL,
    data TEXT NOT NULL, UNIQUE (type, owner_id));
  CREATE TABLE IF NOT EXISTS bc_singletons (
    type TEXT NOT NULL, owner_id TEXT NOT NULL, version INTEGER NOT NULL, data TEXT NOT NULL,
    PRIMARY KEY (type, owner_id));
  CREATE TABLE IF NOT EXISTS bc_friends (
    profile_id TEXT NOT NULL, friend_id TEXT NOT NULL, PRIMARY KEY (profile_id, friend_id));
  CREATE TABLE IF NOT EXISTS bc_group_scores (
    board TEXT NOT NULL, group_id TEXT NOT NULL, score INTEGER NOT NULL, created INTEGER NOT NULL,
    updated INTEGER NOT NULL, PRIMARY KEY (board, group_id));
  CREATE TABLE IF NOT EXISTS bc_event_posts (
    board TEXT NOT NULL, group_id TEXT NOT NULL, score INTEGER NOT NULL, PRIMARY KEY (board, group_id));
  CREATE TABLE IF NOT EXISTS bc_player_scores (
    board TEXT NOT NULL, profile_id TEXT NOT NULL, score INTEGER NOT NULL, created INTEGER NOT NULL,
    updated INTEGER NOT NULL, PRIMARY KEY (board, profile_id));
)"};

/// A refusal of one message, as the back end words it.
struct Refusal {
  int Status;
  int Code;
  std::string Message;
};

int64_t NowMs() { return Clock::UtcNow().ToUnixMilliseconds(); }

std::string NewId() {
  std::string hex = Strings::ToLower(Hex::Encode(Crypto::RandomBytes(16)));
  for (const size_t position : {20, 16, 12, 8}) hex.insert(position, "-");
  return hex;
}

uint64_t Hash(std::string_view text, uint64_t salt = 0) {
  uint64_t hash = 1469598103934665603ull ^ salt;
  for (const unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
  return hash ^ (hash >> 29);
}

/// Spreads every bit of a hash over all the others.
uint64_t Mixed(uint64_t hash) {
  hash = (hash ^ (hash >> 30)) * 0xbf58476d1ce4e5b9ull;
  hash = (hash ^ (hash >> 27)) * 0x94d049bb133111ebull;
  return hash ^ (hash >> 31);
}

// The made-up world.

constexpr int GeneratedClanCount = 5;
/// The avatars "Guest_1" to "Guest_9" of content/art/avatars/, which the made-up members wear.
constexpr uint64_t GuestAvatarCount = 9;
constexpr int64_t Minute = 60'000;
/// Lines of the past that a clan shows on its first visit; older ones are not made up.
constexpr int64_t HistoryWindow = 24 * 60 * Minute;
constexpr int HelpAnswersByMembers = 5;

const char* const ClanNames[GeneratedClanCount] = {"Copper Kettles", "Midnight Bakers", "Saffron Crew", "Harbour Grill",
                                                   "Sugar & Salt"};
// As the game writes its languages.
const char* const ClanLanguages[GeneratedClanCount] = {"English", "English", "German", "French", "English"};
const char* const ClanIcons[GeneratedClanCount] = {"clan_icon_1", "clan_icon_2", "clan_icon_3", "clan_icon_4",
                                                   "clan_icon_5"};
const char* const FirstNames[] = {"Ada",  "Bram",  "Cleo", "Dario", "Elin", "Farid", "Greta", "Hugo",
                                  "Ines", "Jonas", "Kira", "Lukas", "Mila", "Nils",  "Oona",  "Pavel"};
const char* const LastNames[] = {"Baker", "Cook", "Pepper", "Honey", "Basil", "Olive", "Crumb", "Ladle"};
const char* const Lines[] = {
    "Morning, chefs! Who's cooking today?",
    "Finally beat that level with the pancakes.",
    "Anyone need lives? I've got time to help.",
    "The diner rush is wild this week.",
    "Good luck in the cup, everyone!",
    "Just upgraded my grill, feels so much faster.",
    "Taking a tea break, back soon.",
    "Our clan is climbing the board!",
    "Who else is saving gems for the big truck?",
    "The new dishes in the chef card look tasty.",
    "Three stars on the soup kitchen at last!",
    "Thanks for the lives, whoever sent them.",
    "My fryer keeps burning the donuts, any tips?",
    "Back from the market with fresh ideas.",
    "That last customer was so impatient!",
    "Almost done with this town, on to the next.",
};
/// A member says none of the last lines of the clan again: with few lines and a day of them, a line that comes back
/// soon reads as a broken record, not as people.
constexpr size_t LinesApart = 8;
const char* const Replies[] = {
    "Hi! Welcome to the kitchen.", "Ha, same here!", "Good one :)", "Let's go, team!", "Nice to hear from you!",
};

std::string GeneratedMemberId(int clan, int member) { return Format("npc-{0}-{1}", clan, member); }
std::string GeneratedClanId(int clan) { return Format("clan-{0}", clan); }

int GeneratedMemberCount(int clan) { return 6 + static_cast<int>(Hash("members", clan) % 14); }

std::string GeneratedName(int clan, int member) {
  const uint64_t hash = Hash(GeneratedMemberId(clan, member));
  return Format("{0} {1}", FirstNames[hash % std::size(FirstNames)], LastNames[(hash >> 8) % std::size(LastNames)]);
}

std::string ChannelOf(const ServiceCall& call, const std::string& groupId) {
  return call.Services.Settings().GetString("braincloud_app_id") + ":gr:" + groupId;
}

JsonValue GeneratedClanData(int clan, int64_t now);

/// Clans of other countries. They stand on the world's boards only, among the player's own country's, so that the
/// world is more than the country; their members keep to themselves.
struct WorldClan {
  const char* Name;
  const char* Country;
  const char* Language;
  const char* Icon;
};
constexpr WorldClan WorldClans[] = {
    {"Les Casseroles", "FR", "French", "clan_icon_6"},    {"Pfannenhelden", "DE", "German", "clan_icon_7"},
    {"Tapas y Risas", "ES", "Spanish", "clan_icon_8"},    {"Forno Felice", "IT", "Italian", "clan_icon_9"},
    {"Maple Spoons", "CA", "English", "clan_icon_10"},    {"Panela Quente", "BR", "Portuguese", "clan_icon_3"},
    {"Kettle & Crumpet", "GB", "English", "clan_icon_5"},
};
std::string WorldClanId(size_t clan) { return Format("world-clan-{0}", clan); }
std::string WorldMemberId(size_t clan, int member) { return Format("world-{0}-{1}", clan, member); }
int64_t WorldClanScore(const std::string& board, size_t clan, int64_t low, int64_t span) {
  return low + static_cast<int64_t>(Hash(board, clan) % static_cast<uint64_t>(span));
}
/// Their scores reach past the made-up local clans' at both ends, so that the two boards differ in order too.
int64_t WorldClanOverall(size_t clan) { return WorldClanScore("world overall", clan, 1000, 11000); }
int64_t WorldClanWeekly(size_t clan, int64_t week) {
  return WorldClanScore(Format("world weekly{0}", week), clan, 50, 1300);
}

/// Made once per store, also in a store whose local world was made before the world clans were.
void EnsureWorldClans(Database& store, const std::string& playerCountry) {
  if (store.QueryRow("SELECT value FROM bc_world WHERE key = 'world_clans'")) return;
  const int64_t now = NowMs();
  for (size_t clan = 0; clan < std::size(WorldClans); ++clan) {
    const WorldClan& made = WorldClans[clan];
    if (playerCountry == made.Country) continue;
    const auto days = static_cast<int64_t>(clan) + 10;
    const JsonValue summary = {
        {"countryCode", made.Country}, {"minLevel", 0}, {"language", made.Language}, {"iconId", made.Icon}};
    store.Execute("INSERT OR IGNORE INTO bc_groups VALUES (?, 'Clan', ?, ?, 0, 1, ?, '{}', ?, ?, 1)",
                  {WorldClanId(clan), made.Name, WorldMemberId(clan, 0), DumpJson(summary), now - days * 86'400'000,
                   now - static_cast<int64_t>(clan) * Minute});
    const int members = 8 + static_cast<int>(Hash("world members", clan) % 20);
    for (int member = 0; member < members; ++member) {
      const uint64_t hash = Hash(WorldMemberId(clan, member));
      store.Execute(
          "INSERT OR IGNORE INTO bc_profiles (profile_id, name, country, generated) VALUES (?, ?, ?, 1)",
          {WorldMemberId(clan, member),
           Format("{0} {1}", FirstNames[hash % std::size(FirstNames)], LastNames[(hash >> 8) % std::size(LastNames)]),
           std::string(made.Country)});
      store.Execute("INSERT OR IGNORE INTO bc_members VALUES (?, ?, ?, ?)",
                    {WorldClanId(clan), WorldMemberId(clan, member), member == 0 ? "OWNER" : "MEMBER",
                     now - days * 86'400'000 + member * Minute});
    }
    store.Execute("INSERT OR IGNORE INTO bc_group_scores VALUES ('Clan_WorldWide_Overall', ?, ?, ?, ?)",
                  {WorldClanId(clan), WorldClanOverall(clan), now, now});
    store.Execute("INSERT OR IGNORE INTO bc_group_scores VALUES ('Clan_WorldWide_Rotation', ?, ?, ?, ?)",
                  {WorldClanId(clan), WorldClanWeekly(clan, 0), now, now});
  }
  store.Execute("INSERT INTO bc_world VALUES ('world_clans', 1)");
}

void EnsureWorld(ServiceCall& call) {
  Database& store = call.Services.Store();
  const std::string country = call.Services.Settings().GetString("local_country_code");
  EnsureWorldClans(store, country.empty() ? "US" : country);
  if (store.QueryRow("SELECT value FROM bc_world WHERE key = 'made'")) return;
  const int64_t now = NowMs();
  for (int clan = 0; clan < GeneratedClanCount; ++clan) {
    const int members = GeneratedMemberCount(clan);
    const JsonValue summary = {{"countryCode", country.empty() ? "US" : country},
                               {"minLevel", 0},
                               {"language", ClanLanguages[clan]},
                               {"iconId", ClanIcons[clan]}};
    store.Execute(
        "INSERT OR IGNORE INTO bc_groups VALUES (?, 'Clan', ?, ?, ?, 1, ?, ?, ?, ?, 1)",
        {GeneratedClanId(clan), ClanNames[clan], GeneratedMemberId(clan, 0), int64_t(clan % 4 != 3), DumpJson(summary),
         DumpJson(GeneratedClanData(clan, now)), now - (clan + 1) * 86'400'000, now - clan * Minute});
    for (int member = 0; member < members; ++member) {
      store.Execute("INSERT OR IGNORE INTO bc_profiles (profile_id, name, country, generated) VALUES (?, ?, ?, 1)",
                    {GeneratedMemberId(clan, member), GeneratedName(clan, member), country});
      store.Execute("INSERT OR IGNORE INTO bc_members VALUES (?, ?, ?, ?)",
                    {GeneratedClanId(clan), GeneratedMemberId(clan, member), member == 0 ? "OWNER" : "MEMBER",
                     now - (clan + 1) * 86'400'000 + member * Minute});
    }
    store.Execute("INSERT OR REPLACE INTO bc_world VALUES (?, ?)",
                  {"lines:" + GeneratedClanId(clan), now - HistoryWindow});
    const std::string countryCode = country.empty() ? "US" : country;
    const int64_t overall = 2000 + static_cast<int64_t>(Hash("overall", clan) % 8000);
    const int64_t weekly = 100 + static_cast<int64_t>(Hash("weekly", clan) % 900);
    for (const auto& [board, score] : {std::pair{std::string("Clan_WorldWide_Overall"), overall},
                                       std::pair{"Clan_Country_Overall_" + countryCode, overall},
                                       std::pair{std::string("Clan_WorldWide_Rotation"), weekly},
                                       std::pair{"Clan_Country_Rotation_" + countryCode, weekly}}) {
      store.Execute("INSERT OR IGNORE INTO bc_group_scores VALUES (?, ?, ?, ?, ?)",
                    {board, GeneratedClanId(clan), score, now, now});
    }
  }
  store.Execute("INSERT INTO bc_world VALUES ('made', 1)");
}

int GeneratedClanIndex(const std::string& groupId) {
  for (int clan = 0; clan < GeneratedClanCount; ++clan) {
    if (groupId == GeneratedClanId(clan)) return clan;
  }
  return -1;
}

std::string ProfileName(Database& store, const std::string& profileId) {
  const auto row = store.QueryRow("SELECT name FROM bc_profiles WHERE profile_id = ?", {profileId});
  return row ? (*row)[0].Text() : "";
}

std::string InsertMessage(Database& store, const std::string& channel, int64_t date, const std::string& fromId,
                          const JsonValue& content) {
  const std::string msgId = Strings::ToLower(Hex::Encode(Crypto::RandomBytes(8)));
  store.Execute(
      "INSERT INTO bc_messages (channel, msg_id, date, from_id, from_name, content) VALUES (?, ?, ?, ?, ?, ?)",
      {channel, msgId, date, fromId, ProfileName(store, fromId), DumpJson(content)});
  return msgId;
}

JsonValue TextContent(const std::string& text) {
  return {{"content_type", "Message"}, {"custom_params", nullptr}, {"text", text}};
}

JsonValue ReadData(Database& store, const std::string& groupId) {
  const auto row = store.QueryRow("SELECT data FROM bc_groups WHERE group_id = ?", {groupId});
  if (!row) return JsonValue::object();
  JsonValue data = ParseJson((*row)[0].Text());
  return data.is_object() ? data : JsonValue::object();
}

void WriteData(Database& store, const std::string& groupId, const JsonValue& data) {
  store.Execute("UPDATE bc_groups SET data = ?, version = version + 1, updated = ? WHERE group_id = ?",
                {DumpJson(data), NowMs(), groupId});
}

void CountHelp(JsonValue& data, const std::string& helper) {
  JsonValue& counters = data["help_requests_counters"];
  if (!counters.is_object()) counters = JsonValue::object();
  for (const char* key : {"user_help_count", "total_count_days_split", "user_help_count_days_split"}) {
    if (!counters[key].is_object()) counters[key] = JsonValue::object();
  }
  JsonValue& days = counters["user_help_count_days_split"][helper];
  if (!days.is_object()) days = JsonValue::object();
  const std::string day = Clock::UtcNow().ToString("yyyyMMdd");
  counters["total_count"] = counters.value("total_count", 0) + 1;
  counters["user_help_count"][helper] = counters["user_help_count"].value(helper, 0) + 1;
  counters["total_count_days_split"][day] = counters["total_count_days_split"].value(day, 0) + 1;
  days[day] = days.value(day, 0) + 1;
}

/// Brings a made-up clan up to now: lines through the hours, due replies, and answers to open help requests.
void AdvanceClan(ServiceCall& call, const std::string& groupId) {
  const int clan = GeneratedClanIndex(groupId);
  if (clan < 0) return;
  Database& store = call.Services.Store();
  const std::string channel = ChannelOf(call, groupId);
  const int64_t now = NowMs();
  const int members = GeneratedMemberCount(clan);

  const auto last = store.QueryRow("SELECT value FROM bc_world WHERE key = ?", {"lines:" + groupId});
  int64_t at = std::max(last ? (*last)[0].Integer() : now, now - HistoryWindow);
  // The lines already in the chat count too, so that a later visit does not bring back what the last one said.
  std::deque<size_t> recent;
  for (const SqlRow& row : store.Query("SELECT content FROM bc_messages WHERE channel = ? AND from_id LIKE 'npc-%' "
                                       "ORDER BY date DESC, seq DESC LIMIT ?",
                                       {channel, static_cast<int64_t>(LinesApart)})) {
    const JsonValue content = ParseJson(row[0].Text());
    const std::string text = content.is_object() ? content.value("text", "") : "";
    const auto found = std::ranges::find(Lines, text);
    if (found != std::end(Lines)) recent.push_front(static_cast<size_t>(found - std::begin(Lines)));
  }
  // Neighbouring minutes hash alike, so each draw is mixed.
  for (;;) {
    const uint64_t draw = Mixed(Hash(groupId, static_cast<uint64_t>(at / Minute)));
    const int64_t next = at + (40 + static_cast<int64_t>(draw % 140)) * Minute;
    if (next > now) break;
    const int member = static_cast<int>((draw >> 12) % members);
    size_t line = (draw >> 20) % std::size(Lines);
    while (std::ranges::find(recent, line) != recent.end()) line = (line + 1) % std::size(Lines);
    recent.push_back(line);
    if (recent.size() > LinesApart) recent.pop_front();
    InsertMessage(store, channel, next, GeneratedMemberId(clan, member), TextContent(Lines[line]));
    at = next;
  }
  store.Execute("INSERT OR REPLACE INTO bc_world VALUES (?, ?)", {"lines:" + groupId, at});

  for (const SqlRow& due :
       store.Query("SELECT rowid, due, from_id, content FROM bc_scheduled WHERE channel = ? AND due <= ? ORDER BY due",
                   {channel, now})) {
    InsertMessage(store, channel, due[1].Integer(), due[2].Text(), ParseJson(due[3].Text()));
    store.Execute("DELETE FROM bc_scheduled WHERE rowid = ?", {due[0].Integer()});
  }

  // Members answer a help request one by one, a few minutes apart.
  JsonValue data = ReadData(store, groupId);
  if (!data.contains("help_requests") || !data["help_requests"].is_object()) return;
  // Counted after the loop: adding the counters to the data would move the requests under the loop's feet.
  std::vector<std::string> helpers;
  for (auto& [messageId, answers] : data["help_requests"].items()) {
    const auto posted = store.QueryRow("SELECT date, from_id FROM bc_messages WHERE msg_id = ?", {messageId});
    if (!posted || !answers.is_array()) continue;
    for (int k = 0; k < HelpAnswersByMembers; ++k) {
      if ((*posted)[0].Integer() + (2 + 4 * k) * Minute > now) break;
      const int first = static_cast<int>(Hash(messageId) % (members - 1));
      const std::string helper = GeneratedMemberId(clan, 1 + (first + k) % (members - 1));
      if (helper == (*posted)[1].Text() || std::ranges::find(answers, JsonValue(helper)) != answers.end()) {
        continue;
      }
      answers.push_back(helper);
      helpers.push_back(helper);
    }
  }
  for (const std::string& helper : helpers) CountHelp(data, helper);
  if (!helpers.empty()) WriteData(store, groupId, data);
}

// Groups.

struct Caller {
  std::string ProfileId;
  std::string SessionId;
};

std::optional<std::string> RoleOf(Database& store, const std::string& groupId, const std::string& profileId) {
  const auto row =
      store.QueryRow("SELECT role FROM bc_members WHERE group_id = ? AND profile_id = ?", {groupId, profileId});
  if (!row) return std::nullopt;
  return (*row)[0].Text();
}

void RequireGroup(Database& store, const std::string& groupId) {
  if (!store.QueryRow("SELECT 1 FROM bc_groups WHERE group_id = ?", {groupId})) {
    throw Refusal{400, Code::MissingRecord, "Group not found"};
  }
}

void RequireRole(Database& store, const std::string& groupId, const std::string& profileId, bool ownerOnly = false) {
  RequireGroup(store, groupId);
  const auto role = RoleOf(store, groupId, profileId);
  if (!role) throw Refusal{403, Code::NotGroupMember, "Not a member of the group"};
  if (*role != "OWNER" && (ownerOnly || *role != "ADMIN")) throw Refusal{403, Code::NoRight, "No right"};
}

void Touch(Database& store, const std::string& groupId) {
  store.Execute("UPDATE bc_groups SET version = version + 1, updated = ? WHERE group_id = ?", {NowMs(), groupId});
}

JsonValue Summary(Database& store, const std::string& groupId) {
  const auto row = store.QueryRow(
      "SELECT g.type, g.is_open, g.owner_id, g.name, g.summary, "
      "(SELECT COUNT(*) FROM bc_members m WHERE m.group_id = g.group_id), "
      "(SELECT COUNT(*) FROM bc_pending p WHERE p.group_id = g.group_id), g.updated "
      "FROM bc_groups g WHERE g.group_id = ?",
      {groupId});
  if (!row) return nullptr;
  return {{"groupType", (*row)[0].Text()},
          {"groupId", groupId},
          {"isOpenGroup", (*row)[1].Integer() != 0},
          {"requestingPendingMemberCount", (*row)[6].Integer()},
          {"invitedPendingMemberCount", 0},
          {"ownerId", (*row)[2].Text()},
          {"name", (*row)[3].Text()},
          {"memberCount", (*row)[5].Integer()},
          {"summaryData", ParseJson((*row)[4].Text())},
          {"updatedAt", (*row)[7].Integer()}};
}

JsonValue FullInfo(Database& store, const std::string& groupId) {
  JsonValue info = Summary(store, groupId);
  const auto row = store.QueryRow("SELECT version, data FROM bc_groups WHERE group_id = ?", {groupId});
  info["version"] = (*row)[0].Integer();
  info["data"] = ParseJson((*row)[1].Text());
  JsonValue members = JsonValue::object();
  for (const SqlRow& member :
       store.Query("SELECT profile_id, role FROM bc_members WHERE group_id = ? ORDER BY joined", {groupId})) {
    members[member[0].Text()] = {{"role", member[1].Text()}};
  }
  JsonValue pending = JsonValue::object();
  for (const SqlRow& member : store.Query("SELECT profile_id FROM bc_pending WHERE group_id = ?", {groupId})) {
    pending[member[0].Text()] = {{"role", "MEMBER"}, {"pendingReason", "REQUESTED"}};
  }
  info["members"] = std::move(members);
  info["pendingMembers"] = std::move(pending);
  return info;
}

/// A field of a group's summary by its path, as the page search names it.
JsonValue FieldOf(const JsonValue& summary, const std::string& path) {
  const JsonValue* at = &summary;
  for (const std::string& part : Strings::Split(path, '.')) {
    if (!at->is_object() || !at->contains(part)) return nullptr;
    at = &(*at)[part];
  }
  return *at;
}

bool Matches(const JsonValue& summary, const std::string& path, const JsonValue& condition) {
  const JsonValue value = FieldOf(summary, path);
  if (!condition.is_object()) return value == condition;
  for (const auto& [op, operand] : condition.items()) {
    if (op == "$lt" && !(value.is_number() && operand.is_number() && value.get<double>() < operand.get<double>()))
      return false;
    if (op == "$gt" && !(value.is_number() && operand.is_number() && value.get<double>() > operand.get<double>()))
      return false;
    if (op == "$in" && !(operand.is_array() && std::ranges::find(operand, value) != operand.end())) return false;
    if (op == "$regex") {
      if (!value.is_string() || !operand.is_string()) return false;
      const bool icase = condition.value("$options", "").find('i') != std::string::npos;
      try {
        const std::regex pattern(operand.get<std::string>(), icase ? std::regex::icase : std::regex::ECMAScript);
        if (!std::regex_search(value.get<std::string>(), pattern)) return false;
      } catch (const std::regex_error&) {
        throw Refusal{400, Code::InvalidRequest, "Bad search pattern"};
      }
    }
  }
  return true;
}

// The operations, by their wire names.

using Handler = JsonValue (*)(ServiceCall&, const Caller&, const JsonValue&);

JsonValue UpdateName(ServiceCall& call, const Caller& caller, const JsonValue& data) {
  std::string name = data.value("playerName", "");
  if (name.size() > 64) name.resize(64);
  call.Services.Store().Execute("UPDATE bc_profiles SET name = ? WHERE profile_id = ?", {name, caller.ProfileId});
  return {{"playerName", name}};
}

JsonValue Logout(ServiceCall& call, const Caller& caller, const JsonValue&) {
  call.Services.Store().Execute("DELETE FROM bc_sessions WHERE session_id = ?", {caller.SessionId});
  return JsonValue::object();
}

JsonValue CreateGroup(ServiceCall& call, const Caller& caller, const JsonValue& data) {
  Database& store = call.Services.Store();
  const std::string name = data.value("name", "");
  if (Strings::Trim(name).empty()) throw Refusal{400, Code::InvalidRequest, "Group name missing"};
  const std::string groupId = NewId();
  const JsonValue summary =
      data.contains("summaryData") && data["summaryData"].is_object() ? data["summaryData"] : JsonValue::object();
  const int64_t now = NowMs();
  store.Execute("INSERT INTO bc_groups VALUES (?, ?, ?, ?, ?, 1, ?, '{}', ?, ?, 0)",
                {groupId, data.value("groupType", "Clan"), name, caller.ProfileId,
                 int64_t(data.value("isOpenGroup", false)), DumpJson(summary), now, now});
  store.Execute("INSERT INTO bc_members VALUES (?, ?, 'OWNER', ?)", {groupId, caller.ProfileId, now});
  store.Execute("DELETE FROM bc_pending WHERE profile_id = ?", {caller.ProfileId});
  return Summary(store, groupId);
}

JsonValue ListGroupsWithMember(ServiceCall& call, const Caller& caller, const JsonValue&) {
  // Only one's own groups: the id in the request is not trusted.
  Database& store = call.Services.Store();
  JsonValue groups = JsonValue::array();
  for (const SqlRow& row :
       store.Query("SELECT group_id FROM bc_members WHERE profile_id = ? ORDER BY joined", {caller.ProfileId})) {
    groups.push_back(Summary(store, row[0].Text()));
  }
  return {{"groups", groups}};
}

JsonValue ListGroupsPage(ServiceCall& call, const Caller&, const JsonValue& data) {
  Database& store = call.Services.Store();
  const JsonValue context = data.value("context", JsonValue::object());
  const JsonValue criteria = context.value("searchCriteria", JsonValue::object());
  const JsonValue pagination = context.value("pagination", JsonValue::object());
  const int rows = std::clamp(pagination.value("rowsPerPage", 20), 1, 100);
  const int page = std::max(1, pagination.value("pageNumber", 1));
  std::vector<JsonValue> found;
  for (const SqlRow& row : store.Query("SELECT group_id FROM bc_groups")) {
    JsonValue summary = Summary(store, row[0].Text());
    bool keep = true;
    if (criteria.is_object()) {
      for (const auto& [path, condition] : criteria.items()) keep = keep && Matches(summary, path, condition);
    }
    if (keep) found.push_back(std::move(summary));
  }
  std::ranges::stable_sort(found, [](const JsonValue& a, const JsonValue& b) {
    if (a["memberCount"] != b["memberCount"]) return a["memberCount"].get<int>() > b["memberCount"].get<int>();
    return a["updatedAt"].get<int64_t>() > b["updatedAt"].get<int64_t>();
  });
  JsonValue items = JsonValue::array();
  const size_t first = static_cast<size_t>(page - 1) * rows;
  for (size_t i = first; i < found.size() && i < first + rows; ++i) items.push_back(found[i]);
  return {{"context", ""},
          {"results",
           {{"count", found.size()},
            {"page", page},
            {"items", items},
            {"moreAfter", first + rows < found.size()},
            {"moreBefore", page > 1}}}};
}

void AdvanceClanEvents(ServiceCall& call, const std::string& groupId);

JsonValue ReadGroup(ServiceCall& call, const Caller&, const JsonValue& data) {
  Database& store = call.Services.Store();
  const std::string groupId = data.value("groupId", "");
  RequireGroup(store, groupId);
  AdvanceClan(call, groupId);
  AdvanceClanEvents(call, groupId);
  return FullInfo(store, groupId);
}

JsonValue JoinGroup(ServiceCall& call, const Caller& caller, const JsonValue& data) {
  Database& store = call.Services.Store();
  const std::string groupId = data.value("groupId", "");
  RequireGroup(store, groupId);
  if (RoleOf(store, groupId, caller.ProfileId)) throw Refusal{400, Code::InvalidRequest, "Already a member"};
  const JsonValue summary = Summary(store, groupId);
  if (summary["isOpenGroup"].get<bool>()) {
    store.Execute("INSERT INTO bc_members VALUES (?, ?, 'MEMBER', ?)", {groupId, caller.ProfileId, NowMs()});
    store.Execute("DELETE FROM bc_pending WHERE profile_id = ?", {caller.ProfileId});
    Touch(store, groupId);
    return {{"joinResult", "ADDED_AS_MEMBER"}};
  }
  store.Execute("INSERT OR REPLACE INTO bc_pending VALUES (?, ?, ?)", {groupId, caller.ProfileId, NowMs()});
  Touch(store, groupId);
  return {{"joinResult", "REQUEST_PENDING"}};
}

JsonValue LeaveGroup(ServiceCall& call, const Caller& caller, const JsonValue& data) {
  Database& store = call.Services.Store();
  const std::string groupId = data.value("groupId", "");
  RequireGroup(store, groupId);
  const auto role = RoleOf(store, groupId, caller.ProfileId);
  if (!role) throw Refusal{403, Code::NotGroupMember, "Not a member of the group"};
  store.Execute("DELETE FROM bc_members WHERE group_id = ? AND profile_id = ?", {groupId, caller.ProfileId});
  if (*role == "OWNER") {
    // The longest-serving member leads next; an empty clan is gone.
    const auto next =
        store.QueryRow("SELECT profile_id FROM bc_members WHERE group_id = ? ORDER BY joined LIMIT 1", {groupId});
    if (!next) {
      store.Execute("DELETE FROM bc_groups WHERE group_id = ?", {groupId});
      store.Execute("DELETE FROM bc_pending WHERE group_id = ?", {groupId});
      return JsonValue::object();
    }
    store.Execute("UPDATE bc_members SET role = 'OWNER' WHERE group_id = ? AND profile_id = ?",
                  {groupId, (*next)[0].Text()});
    store.Execute("UPDATE bc_groups SET owner_id = ? WHERE group_id = ?", {(*next)[0].Text(), groupId});
  }
  Touch(store, groupId);
  return JsonValue::object();
}

JsonValue ApproveJoinRequest(ServiceCall& call, const Caller& caller, const JsonValue& data) {
  Database& store = call.Services.Store();
  const std::string groupId = data.value("groupId", ""), profileId = data.value("profileId", "");
  RequireRole(store, groupId, caller.ProfileId);
  if (store.Execute("DELETE FROM bc_pending WHERE group_id = ? AND profile_id = ?", {groupId, profileId}) == 0) {
    throw Refusal{400, Code::MissingRecord, "No such join request"};
  }
  store.Execute("DELETE FROM bc_pending WHERE profile_id = ?", {profileId});
  store.Execute("INSERT OR IGNORE INTO bc_members VALUES (?, ?, 'MEMBER', ?)", {groupId, profileId, NowMs()});
  Touch(store, groupId);
  return JsonValue::object();
}

JsonValue RejectJoinRequest(ServiceCall& call, const Caller& caller, const JsonValue& data) {
  Database& store = call.Services.Store();
  const std::string groupId = data.value("groupId", ""), profileId = data.value("profileId", "");
  // A player may withdraw their own request; anybody else's takes the clan's leaders.
  if (profileId != caller.ProfileId) RequireRole(store, groupId, caller.ProfileId);
  store.Execute("DELETE FROM bc_pending WHERE group_id = ? AND profile_id = ?", {groupId, profileId});
  Touch(store, groupId);
  return JsonValue::object();
}

JsonValue RemoveGroupMember(ServiceCall& call, const Caller& caller, const JsonValue& data) {
  Database& store = call.Services.Store();
  const std::string groupId = data.value("groupId", ""), profileId = data.value("profileId", "");
  RequireRole(store, groupId, caller.ProfileId);
  if (RoleOf(store, groupId, profileId) == std::optional<std::string>("OWNER")) {
    throw Refusal{403, Code::NoRight, "The owner cannot be removed"};
  }
  store.Execute("DELETE FROM bc_members WHERE group_id = ? AND profile_id = ?", {groupId, profileId});
  Touch(store, groupId);
  return JsonValue::object();
}

JsonValue SetGroupOpen(ServiceCall& call, const Caller& caller, const JsonValue& data) {
  Database& store = call.Services.Store();
  const std::string groupId = data.value("groupId", "");
  RequireRole(store, groupId, caller.ProfileId);
  store.Execute("UPDATE bc_groups SET is_open = ? WHERE group_id = ?",
                {int64_t(data.value("isOpenGroup", false)), groupId});
  Touch(store, groupId);
  return JsonValue::object();
}

JsonValue UpdateGroupName(ServiceCall& call, const Caller& caller, const JsonValue& data) {
  Database& store = call.Services.Store();
  const std::string groupId = data.value("groupId", ""), name = data.value("name", "");
  RequireRole(store, groupId, caller.ProfileId);
  if (Strings::Trim(name).empty()) throw Refusal{400, Code::InvalidRequest, "Group name missing"};
  store.Execute("UPDATE bc_groups SET name = ? WHERE group_id = ?", {name, groupId});
  Touch(store, groupId);
  return JsonValue::object();
}

void CheckVersion(Database& store, const std::string& groupId, const JsonValue& data) {
  const auto row = store.QueryRow("SELECT version FROM bc_groups WHERE group_id = ?", {groupId});
  const int64_t version = data.value("version", int64_t(-1));
  if (version != -1 && row && (*row)[0].Integer() != version) {
    throw Refusal{400, Code::EntityVersionMismatch, "Version mismatch"};
  }
}

JsonValue UpdateGroupSummaryData(ServiceCall& call, const Caller& caller, const JsonValue& data) {
  Database& store = call.Services.Store();
  const std::string groupId = data.value("groupId", "");
  RequireRole(store, groupId, caller.ProfileId);
  CheckVersion(store, groupId, data);
  const JsonValue summary = data.value("summaryData", JsonValue::object());
  store.Execute("UPDATE bc_groups SET summary = ? WHERE group_id = ?", {DumpJson(summary), groupId});
  Touch(store, groupId);
  return JsonValue::object();
}

JsonValue DeleteGroup(ServiceCall& call, const Caller& caller, const JsonValue& data) {
  Database& store = call.Services.Store();
  const std::string groupId = data.value("groupId", "");
  RequireRole(store, groupId, caller.ProfileId, true);
  CheckVersion(store, groupId, data);
  for (const char* table : {"bc_groups", "bc_members", "bc_pending"}) {
    store.Execute(Format("DELETE FROM {0} WHERE group_id = ?", table), {groupId});
  }
  return JsonValue::object();
}

JsonValue UpdateGroupMember(ServiceCall& call, const Caller& caller, const JsonValue& data) {
  Database& store = call.Services.Store();
  const std::string groupId = data.value("groupId", ""), profileId = data.value("profileId", "");
  const std::string role = data.value("role", "MEMBER");
  RequireRole(store, groupId, caller.ProfileId, role == "OWNER");
  if (!RoleOf(store, groupId, profileId)) throw Refusal{400, Code::NotGroupMember, "Not a member of the group"};
  if (role == "OWNER") {
    store.Execute("UPDATE bc_members SET role = 'MEMBER' WHERE group_id = ? AND profile_id = ?",
                  {groupId, caller.ProfileId});
    store.Execute("UPDATE bc_groups SET owner_id = ? WHERE group_id = ?", {profileId, groupId});
  }
  store.Execute("UPDATE bc_members SET role = ? WHERE group_id = ? AND profile_id = ?", {role, groupId, profileId});
  Touch(store, groupId);
  return JsonValue::object();
}

// Chat.

/// The clan a channel belongs to, for a member of it.
std::string MemberChannelGroup(ServiceCall& call, const Caller& caller, const std::string& channel) {
  const std::string prefix = call.Services.Settings().GetString("braincloud_app_id") + ":gr:";
  if (!channel.starts_with(prefix)) throw Refusal{400, Code::InvalidRequest, "Unknown channel"};
  const std::string groupId = channel.substr(prefix.size());
  RequireGroup(call.Services.Store(), groupId);
  if (!RoleOf(call.Services.Store(), groupId, caller.ProfileId)) {
    throw Refusal{403, Code::NotGroupMember, "Not a member of the group"};
  }
  return groupId;
}

JsonValue MessageJson(const SqlRow& row) {
  // seq, channel, msg_id, date, from_id, from_name, content
  return {{"date", row[3].Integer()}, {"ver", 1},
          {"msgId", row[2].Text()},   {"from", {{"id", row[4].Text()}, {"name", row[5].Text()}}},
          {"chId", row[1].Text()},    {"content", ParseJson(row[6].Text())}};
}

JsonValue ChannelConnect(ServiceCall& call, const Caller& caller, const JsonValue& data) {
  Database& store = call.Services.Store();
  const std::string channel = data.value("channelId", "");
  const std::string groupId = MemberChannelGroup(call, caller, channel);
  AdvanceClan(call, groupId);
  const int count = std::clamp(data.value("maxReturn", 50), 0, 100);
  JsonValue messages = JsonValue::array();
  const auto rows =
      store.Query("SELECT * FROM bc_messages WHERE channel = ? ORDER BY seq DESC LIMIT ?", {channel, int64_t(count)});
  for (auto row = rows.rbegin(); row != rows.rend(); ++row) messages.push_back(MessageJson(*row));
  const auto last = store.QueryRow("SELECT COALESCE(MAX(seq), 0) FROM bc_messages WHERE channel = ?", {channel});
  store.Execute("INSERT OR REPLACE INTO bc_listeners VALUES (?, ?, ?)",
                {caller.SessionId, channel, (*last)[0].Integer()});
  return {{"messages", messages}};
}

JsonValue ChannelDisconnect(ServiceCall& call, const Caller& caller, const JsonValue& data) {
  call.Services.Store().Execute("DELETE FROM bc_listeners WHERE session_id = ? AND channel = ?",
                                {caller.SessionId, data.value("channelId", "")});
  return JsonValue::object();
}

/// A notice speaks of a player: only that player may post it, or the clan's owner, whose are kicks and handovers.
void CheckNotice(Database& store, const std::string& groupId, const Caller& caller, const JsonValue& content) {
  const JsonValue params = content.value("custom_params", JsonValue());
  if (!params.is_array() || params.empty()) throw Refusal{400, Code::InvalidRequest, "Notice without a player"};
  const bool isPass = params[0] == "BattlePassPremium";
  const JsonValue named = isPass ? (params.size() > 2 ? params[2] : JsonValue()) : params[0];
  if (named == caller.ProfileId) return;
  const std::optional<std::string> owner("OWNER");
  if (!isPass && RoleOf(store, groupId, caller.ProfileId) == owner) return;
  // A handover is told after it is made, when its teller leads no more: it may only name the clan's leader.
  if (!isPass && params.size() > 1 && params[1] == "newLeaderNotice" && named.is_string() &&
      RoleOf(store, groupId, named.get<std::string>()) == owner)
    return;
  throw Refusal{403, Code::NoRight, "A notice may only name its sender"};
}

JsonValue PostChatMessage(ServiceCall& call, const Caller& caller, const JsonValue& data) {
  Database& store = call.Services.Store();
  const std::string channel = data.value("channelId", "");
  const std::string groupId = MemberChannelGroup(call, caller, channel);
  JsonValue content = data.value("content", JsonValue::object());
  if (!content.is_object()) throw Refusal{400, Code::InvalidRequest, "Content missing"};
  const std::string type = content.value("content_type", "");
  if (type == "Notice") CheckNotice(store, groupId, caller, content);
  if (content.value("text", "").size() > 2000) throw Refusal{400, Code::InvalidRequest, "Message too long"};
  AdvanceClan(call, groupId);
  const std::string msgId = InsertMessage(store, channel, NowMs(), caller.ProfileId, content);
  if (type == "Help") {
    JsonValue groupData = ReadData(store, groupId);
    groupData["help_requests"][msgId] = JsonValue::array();
    WriteData(store, groupId, groupData);
  }
  const int clan = GeneratedClanIndex(groupId);
  if (clan >= 0 && (type.empty() || type == "Message")) {
    const uint64_t draw = Hash(msgId);
    const int member = 1 + static_cast<int>(draw % (GeneratedMemberCount(clan) - 1));
    store.Execute("INSERT INTO bc_scheduled VALUES (?, ?, ?, ?)",
                  {channel, NowMs() + (10 + int64_t(draw % 30)) * 1000, GeneratedMemberId(clan, member),
                   DumpJson(TextContent(Replies[(draw >> 16) % std::size(Replies)]))});
  }
  return {{"msgId", msgId}};
}

JsonValue GetSubscribedChannels(ServiceCall& call, const Caller& caller, const JsonValue&) {
  Database& store = call.Services.Store();
  JsonValue channels = JsonValue::array();
  for (const SqlRow& row : store.Query("SELECT g.group_id, g.name FROM bc_members m JOIN bc_groups g ON g.group_id = "
                                       "m.group_id WHERE m.profile_id = ?",
                                       {caller.ProfileId})) {
    channels.push_back({{"id", ChannelOf(call, row[0].Text())},
                        {"type", "gr"},
                        {"code", row[0].Text()},
                        {"name", row[1].Text()},
                        {"desc", ""}});
  }
  return {{"channels", channels}};
}

/// The chat pushes that a session has not had yet, in the order they were posted.
JsonValue PushesOf(ServiceCall& call, const std::string& sessionId) {
  Database& store = call.Services.Store();
  JsonValue pushes = JsonValue::array();
  for (const SqlRow& listener :
       store.Query("SELECT channel, last_seq FROM bc_listeners WHERE session_id = ?", {sessionId})) {
    const std::string channel = listener[0].Text();
    const std::string prefix = call.Services.Settings().GetString("braincloud_app_id") + ":gr:";
    if (channel.starts_with(prefix)) AdvanceClan(call, channel.substr(prefix.size()));
    int64_t last = listener[1].Integer();
    for (const SqlRow& row :
         store.Query("SELECT * FROM bc_messages WHERE channel = ? AND seq > ? ORDER BY seq", {channel, last})) {
      pushes.push_back({{"service", "chat"}, {"operation", "INCOMING"}, {"data", MessageJson(row)}});
      last = row[0].Integer();
    }
    store.Execute("UPDATE bc_listeners SET last_seq = ? WHERE session_id = ? AND channel = ?",
                  {last, sessionId, channel});
  }
  return pushes;
}

JsonValue PollRtt(ServiceCall& call, const Caller& caller, const JsonValue&) {
  return {{"pushes", PushesOf(call, caller.SessionId)}};
}

JsonValue RttMessage(std::string_view operation, JsonValue data = JsonValue::object()) {
  return {{"service", "rtt"}, {"operation", operation}, {"data", std::move(data)}};
}

/// The real-time channel as a web socket on this machine: the pushes of the in-process poll, sent to each socket
/// whose CONNECT brought the secret that its session's enabling was given.
class RttEndpoint : public std::enable_shared_from_this<RttEndpoint> {
 public:
  static constexpr double PushInterval = 0.5;
  static constexpr int HeartbeatSeconds = 30;

  explicit RttEndpoint(LocalServices& services) : _services(services) {}

  /// Throws `Exception` when no port can be had.
  int Port() {
    Start();
    return _server->Port();
  }

  std::string Admit(const std::string& sessionId) {
    std::string& secret = _secrets[sessionId];
    if (secret.empty()) secret = Strings::ToLower(Hex::Encode(Crypto::RandomBytes(16)));
    return secret;
  }

 private:
  void Start() {
    if (_server) return;
    _server = std::make_unique<WebSocketServer>();
    Scheduler::Poll(FramePoint::Update, [self = weak_from_this()] {
      const auto alive = self.lock();
      if (!alive) return true;
      alive->Tick();
      return false;
    });
  }

  void Tick() {
    for (WebSocketServer::Event& event : _server->Poll()) {
      if (event.Type == WebSocketServer::Event::Kind::Message) OnMessage(event.Connection, event.Data);
      if (event.Type == WebSocketServer::Event::Kind::Closed) _sessions.erase(event.Connection);
    }
    const double now = FrameTime::Now(TimeMode::Unscaled);
    if (_sessions.empty() || now - _lastPush < PushInterval) return;
    _lastPush = now;
    const HttpRequest none;
    ServiceCall call{_services, none};
    for (const auto& [connection, sessionId] : _sessions) {
      JsonValue pushes;
      try {
        _services.Store().Transaction([&] { pushes = PushesOf(call, sessionId); });
      } catch (const std::exception& error) {
        Console::Error(std::string("The chat pushes failed: ") + error.what());
        continue;
      }
      for (const JsonValue& push : pushes) _server->SendText(connection, DumpJson(push));
    }
  }

  void OnMessage(int connection, const std::string& text) {
    JsonValue message;
    try {
      message = ParseJson(text);
    } catch (const std::exception&) {
      return _server->Close(connection);
    }
    if (!message.is_object() || message.value("service", "") != "rtt") return;
    const std::string operation = message.value("operation", "");
    const JsonValue data = message.value("data", JsonValue::object());
    if (operation == "CONNECT" && data.is_object()) {
      const std::string sessionId = data.value("sessionId", "");
      const JsonValue auth = data.value("auth", JsonValue::object());
      const std::string secret = auth.is_object() ? auth.value("X-RTT-SECRET", "") : "";
      const auto admitted = _secrets.find(sessionId);
      if (admitted == _secrets.end() || !Crypto::SecretsEqual(admitted->second, secret) ||
          !_services.Store().QueryRow("SELECT 1 FROM bc_sessions WHERE session_id = ?", {sessionId})) {
        _server->SendText(connection, DumpJson(RttMessage("DISCONNECT", {{"reason", "Not admitted"}})));
        return _server->Close(connection);
      }
      _sessions[connection] = sessionId;
      _server->SendText(connection, DumpJson(RttMessage("CONNECT", {{"cxId", std::to_string(connection)},
                                                                    {"heartbeatSeconds", HeartbeatSeconds}})));
    } else if (operation == "HEARTBEAT" && _sessions.contains(connection)) {
      _server->SendText(connection, DumpJson(RttMessage("HEARTBEAT")));
    }
  }

  LocalServices& _services;
  std::unique_ptr<WebSocketServer> _server;
  std::map<std::string, std::string> _secrets;
  /// The admitted sockets, by connection.
  std::map<int, std::string> _sessions;
  double _lastPush = -1e9;
};

JsonValue EnableRtt(ServiceCall& call, const Caller& caller, const JsonValue&) {
  if (!call.Services.Settings().GetBool("local_rtt_socket")) return {{"protocol", "in-process"}};
  try {
    const auto endpoint = call.Services.Keep<RttEndpoint>("braincloud.rtt");
    const JsonValue socket = {{"protocol", "ws"}, {"host", "127.0.0.1"}, {"port", endpoint->Port()}, {"ssl", false}};
    return {{"protocol", "ws"},
            {"endpoints", JsonValue::array({socket})},
            {"auth", {{"X-RTT-SECRET", endpoint->Admit(caller.SessionId)}}}};
  } catch (const Exception& error) {
    Console::Warning(std::string("No web socket for the chat, so it is polled instead: ") + error.what());
    return {{"protocol", "in-process"}};
  }
}

// Boards.

int64_t MsToNextWeek() {
  const DateTime now = Clock::UtcNow();
  const int daysToMonday = (8 - static_cast<int>(now.DayOfWeek())) % 7;
  const DateTime next = now.Date().AddDays(daysToMonday == 0 ? 7 : daysToMonday);
  return next.ToUnixMilliseconds() - now.ToUnixMilliseconds();
}

JsonValue Board(const std::string& id, const char* entryType, JsonValue entries, bool moreBefore, bool moreAfter) {
  return {{"entryType", entryType},
          {"leaderboardId", id},
          {"moreBefore", moreBefore},
          {"moreAfter", moreAfter},
          {"timeBeforeReset", id.find("Rotation") != std::string::npos ? MsToNextWeek() : 0},
          {"server_time", NowMs()},
          {"leaderboard", std::move(entries)}};
}

/// Every group of a board, best first, with its rank.
std::vector<JsonValue> GroupEntries(Database& store, const std::string& board) {
  std::vector<JsonValue> entries;
  for (const SqlRow& row :
       store.Query("SELECT s.group_id, s.score, s.created, s.updated, g.name, g.summary FROM bc_group_scores s "
                   "JOIN bc_groups g ON g.group_id = s.group_id WHERE s.board = ? ORDER BY s.score DESC, s.updated",
                   {board})) {
    const int rank = static_cast<int>(entries.size()) + 1;
    entries.push_back({{"groupId", row[0].Text()},
                       {"score", row[1].Integer()},
                       {"createdAt", row[2].Integer()},
                       {"updatedAt", row[3].Integer()},
                       {"index", rank - 1},
                       {"rank", rank},
                       {"groupName", row[4].Text()},
                       {"groupSummaryData", ParseJson(row[5].Text())}});
  }
  return entries;
}

std::vector<JsonValue> PlayerEntries(Database& store, const std::string& board) {
  std::vector<JsonValue> entries;
  for (const SqlRow& row : store.Query(
           "SELECT s.profile_id, s.score, s.created, s.updated, COALESCE(p.name, '') FROM bc_player_scores s "
           "LEFT JOIN bc_profiles p ON p.profile_id = s.profile_id WHERE s.board = ? ORDER BY s.score DESC, s.updated",
           {board})) {
    const int rank = static_cast<int>(entries.size()) + 1;
    entries.push_back({{"playerId", row[0].Text()},
                       {"score", row[1].Integer()},
                       {"createdAt", row[2].Integer()},
                       {"updatedAt", row[3].Integer()},
                       {"index", rank - 1},
                       {"rank", rank},
                       {"name", row[4].Text()}});
  }
  return entries;
}

JsonValue Slice(const std::vector<JsonValue>& all, size_t first, size_t last) {
  JsonValue page = JsonValue::array();
  for (size_t i = first; i <= last && i < all.size(); ++i) page.push_back(all[i]);
  return page;
}

bool IsGroupBoard(Database& store, const std::string& board) {
  return store.QueryRow("SELECT 1 FROM bc_group_scores WHERE board = ? LIMIT 1", {board}).has_value();
}

JsonValue GetGlobalLeaderboardPage(ServiceCall& call, const Caller&, const JsonValue& data) {
  Database& store = call.Services.Store();
  const std::string id = data.value("leaderboardId", "");
  const size_t start = static_cast<size_t>(std::max(0, data.value("startIndex", 0)));
  const size_t end = static_cast<size_t>(std::max(0, data.value("endIndex", 0)));
  if (end < start || end - start > 100) throw Refusal{400, Code::InvalidRequest, "Bad page"};
  const bool groups = IsGroupBoard(store, id);
  const auto all = groups ? GroupEntries(store, id) : PlayerEntries(store, id);
  return Board(id, groups ? "GROUP" : "PLAYER", Slice(all, start, end), start > 0, end + 1 < all.size());
}

JsonValue View(const std::string& id, const char* type, const std::vector<JsonValue>& all, const char* key,
               const std::string& who, const JsonValue& data) {
  const auto found = std::ranges::find_if(all, [&](const JsonValue& entry) { return entry[key] == who; });
  if (found == all.end()) return Board(id, type, JsonValue::array(), false, false);
  const size_t at = static_cast<size_t>(found - all.begin());
  const size_t before = static_cast<size_t>(std::clamp(data.value("beforeCount", 0), 0, 50));
  const size_t after = static_cast<size_t>(std::clamp(data.value("afterCount", 0), 0, 50));
  const size_t first = at >= before ? at - before : 0;
  return Board(id, type, Slice(all, first, at + after), first > 0, at + after + 1 < all.size());
}

void ShareGeneratedEventPoints(Database& store, const std::string& profileId);
bool IsClanEventPlayerBoard(const std::string& id);

JsonValue GetGlobalLeaderboardView(ServiceCall& call, const Caller& caller, const JsonValue& data) {
  const std::string id = data.value("leaderboardId", "");
  if (IsClanEventPlayerBoard(id)) ShareGeneratedEventPoints(call.Services.Store(), caller.ProfileId);
  return View(id, "PLAYER", PlayerEntries(call.Services.Store(), id), "playerId", caller.ProfileId, data);
}

JsonValue GetGroupLeaderboardView(ServiceCall& call, const Caller&, const JsonValue& data) {
  const std::string id = data.value("leaderboardId", "");
  return View(id, "GROUP", GroupEntries(call.Services.Store(), id), "groupId", data.value("groupId", ""), data);
}

/// No friends live here: the player's own entry is the whole board.
JsonValue GetSocialLeaderboard(ServiceCall& call, const Caller& caller, const JsonValue& data) {
  const std::string id = data.value("leaderboardId", "");
  JsonValue entries = JsonValue::array();
  for (const JsonValue& entry : PlayerEntries(call.Services.Store(), id)) {
    if (entry["playerId"] == caller.ProfileId) entries.push_back(entry);
  }
  JsonValue board = Board(id, "PLAYER", JsonValue::array(), false, false);
  board.erase("leaderboard");
  board["social_leaderboard"] = entries;
  return board;
}

JsonValue GetGroupSocialLeaderboard(ServiceCall& call, const Caller& caller, const JsonValue& data) {
  Database& store = call.Services.Store();
  const std::string id = data.value("leaderboardId", ""), groupId = data.value("groupId", "");
  if (!RoleOf(store, groupId, caller.ProfileId)) throw Refusal{403, Code::NotGroupMember, "Not a member of the group"};
  JsonValue entries = JsonValue::array();
  for (const SqlRow& row :
       store.Query("SELECT m.profile_id, COALESCE(p.name, ''), s.score, s.created, s.updated FROM bc_members m "
                   "LEFT JOIN bc_profiles p ON p.profile_id = m.profile_id "
                   "LEFT JOIN bc_player_scores s ON s.profile_id = m.profile_id AND s.board = ? "
                   "WHERE m.group_id = ? ORDER BY s.score DESC",
                   {id, groupId})) {
    JsonValue entry = {{"playerId", row[0].Text()}, {"name", row[1].Text()}};
    if (!row[2].IsNull()) {
      entry["score"] = row[2].Integer();
      entry["createdAt"] = row[3].Integer();
      entry["updatedAt"] = row[4].Integer();
    }
    entries.push_back(entry);
  }
  return Board(id, "PLAYER", entries, false, false);
}

void PostPlayerScore(Database& store, const std::string& board, const std::string& profileId, int64_t score,
                     bool keepBest) {
  const int64_t now = NowMs();
  store.Execute(keepBest ? "INSERT INTO bc_player_scores VALUES (?, ?, ?, ?, ?) ON CONFLICT (board, profile_id) "
                           "DO UPDATE SET score = MAX(score, excluded.score), updated = excluded.updated"
                         : "INSERT INTO bc_player_scores VALUES (?, ?, ?, ?, ?) ON CONFLICT (board, profile_id) "
                           "DO UPDATE SET score = excluded.score, updated = excluded.updated",
                {board, profileId, score, now, now});
}

JsonValue PostScore(ServiceCall& call, const Caller& caller, const JsonValue& data) {
  PostPlayerScore(call.Services.Store(), data.value("leaderboardId", ""), caller.ProfileId,
                  data.value("score", int64_t(0)), data.value("leaderboardType", "HIGH_VALUE") == "HIGH_VALUE");
  return JsonValue::object();
}

void AddGroupScore(Database& store, const std::string& board, const std::string& groupId, int64_t score) {
  const int64_t now = NowMs();
  store.Execute(
      "INSERT INTO bc_group_scores VALUES (?, ?, ?, ?, ?) ON CONFLICT (board, group_id) "
      "DO UPDATE SET score = score + excluded.score, updated = excluded.updated",
      {board, groupId, score, now, now});
}

JsonValue PostGroupScore(ServiceCall& call, const Caller& caller, const JsonValue& data) {
  Database& store = call.Services.Store();
  const std::string groupId = data.value("groupId", "");
  if (!RoleOf(store, groupId, caller.ProfileId)) throw Refusal{403, Code::NotGroupMember, "Not a member of the group"};
  AddGroupScore(store, data.value("leaderboardId", ""), groupId, data.value("score", int64_t(0)));
  return JsonValue::object();
}

// Friends: the caller's own list only.

// Custom entities: the players' public records. Each owner has one of a type; the owner alone changes it.

constexpr const char* PlayerEntityType = "player_entity";

JsonValue EntityJson(const std::string& id, int64_t version, const std::string& owner, const JsonValue& data) {
  return {{"entityId", id}, {"version", version}, {"ownerId", owner}, {"data", data}};
}

/// The ids of a page's one criterion, {"ownerId": {"$in": [...]}} or {"data.raveId": {"$in": [...]}}.
std::vector<std::string> CriterionIds(const JsonValue& criteria, const char* field) {
  std::vector<std::string> ids;
  if (!criteria.is_object() || !criteria.contains(field)) return ids;
  const JsonValue& in =
      criteria[field].is_object() ? criteria[field].value("$in", JsonValue::array()) : criteria[field];
  for (const JsonValue& id : in.is_array() ? in : JsonValue::array({in})) {
    if (id.is_string()) ids.push_back(id.get<std::string>());
  }
  return ids;
}

JsonValue GetEntityPage(ServiceCall& call, const Caller&, const JsonValue& data) {
  Database& store = call.Services.Store();
  const std::string type = data.value("entityType", "");
  JsonValue context = data.value("context", JsonValue::object());
  if (context.is_string()) context = ParseJson(context.get<std::string>());
  const JsonValue criteria = context.value("searchCriteria", JsonValue::object());
  const JsonValue pagination = context.value("pagination", JsonValue::object());
  const int rows = std::clamp(pagination.value("rowsPerPage", 10), 1, 100);
  const int page = std::max(1, pagination.value("pageNumber", 1));
  const std::vector<std::string> owners = CriterionIds(criteria, "ownerId");
  const std::vector<std::string> raveIds = CriterionIds(criteria, "data.raveId");
  JsonValue items = JsonValue::array();
  const auto add = [&](const SqlRow& row) {
    items.push_back(EntityJson(row[0].Text(), row[1].Integer(), row[2].Text(), ParseJson(row[3].Text())));
  };
  for (const std::string& owner : owners) {
    const auto row = store.QueryRow(
        "SELECT entity_id, version, owner_id, data FROM bc_entities WHERE type = ? AND owner_id = ?", {type, owner});
    if (row) {
      add(*row);
      continue;
    }
    // The made-up members of the world's clans show their names as any player would.
    const auto made = store.QueryRow("SELECT name FROM bc_profiles WHERE profile_id = ? AND generated = 1", {owner});
    if (made && type == PlayerEntityType) {
      // Each with a face of its own, from the avatars that no player can pick.
      const std::string avatar = Format("(Guest,{0},False)", 1 + Mixed(Hash(owner)) % GuestAvatarCount);
      items.push_back(
          EntityJson("made-" + owner, 1, owner,
                     {{"raveId", ""}, {"displayName", (*made)[0].Text()}, {"progress", {{"avatar", avatar}}}}));
    }
  }
  for (const std::string& raveId : raveIds) {
    const auto row = store.QueryRow(
        "SELECT entity_id, version, owner_id, data FROM bc_entities WHERE type = ? AND rave_id = ?", {type, raveId});
    if (row) add(*row);
  }
  const int count = static_cast<int>(items.size());
  JsonValue shown = JsonValue::array();
  for (int i = (page - 1) * rows; i < std::min(count, page * rows); ++i) shown.push_back(items[i]);
  return {{"results", {{"items", shown}, {"count", count}, {"page", page}, {"moreAfter", page * rows < count}}}};
}

/// The record's Rave id is the session's own, whatever the caller wrote, so that nobody poses as another player.
JsonValue OwnEntityData(Database& store, const Caller& caller, const JsonValue& data, std::string& raveId) {
  JsonValue written = data.value("dataJson", data.value("data", JsonValue::object()));
  if (written.is_string()) written = ParseJson(written.get<std::string>());
  if (!written.is_object()) throw Refusal{400, Code::InvalidRequest, "The record is not an object"};
  const auto row =
      store.QueryRow("SELECT COALESCE(rave_id, '') FROM bc_profiles WHERE profile_id = ?", {caller.ProfileId});
  raveId = row ? (*row)[0].Text() : std::string();
  written["raveId"] = raveId;
  return written;
}

JsonValue CreateEntity(ServiceCall& call, const Caller& caller, const JsonValue& data) {
  Database& store = call.Services.Store();
  const std::string type = data.value("entityType", "");
  std::string raveId;
  const JsonValue written = OwnEntityData(store, caller, data, raveId);
  if (store.QueryRow("SELECT 1 FROM bc_entities WHERE type = ? AND owner_id = ?", {type, caller.ProfileId}))
    throw Refusal{400, Code::InvalidRequest, "The player has one already"};
  if (!raveId.empty() && store.QueryRow("SELECT 1 FROM bc_entities WHERE type = ? AND rave_id = ?", {type, raveId}))
    throw Refusal{403, Code::NoRight, "Another player holds that id"};
  const std::string id = Format("entity-{0}-{1}", caller.ProfileId, NowMs());
  store.Execute("INSERT INTO bc_entities VALUES (?, ?, ?, ?, 1, ?)",
                {id, type, caller.ProfileId, raveId, DumpJson(written)});
  return EntityJson(id, 1, caller.ProfileId, written);
}

// Singletons: one private record per player and type, such as the player's saved state. Only the session's own
// player reads or writes it.

JsonValue ReadSingleton(ServiceCall& call, const Caller& caller, const JsonValue& data) {
  const auto row =
      call.Services.Store().QueryRow("SELECT version, data FROM bc_singletons WHERE type = ? AND owner_id = ?",
                                     {data.value("entityType", ""), caller.ProfileId});
  if (!row) throw Refusal{400, Code::MissingSingleton, "No such singleton"};
  return {{"entityId", "singleton-" + caller.ProfileId},
          {"version", (*row)[0].Integer()},
          {"data", ParseJson((*row)[1].Text())}};
}

/// Version -1 writes whatever is there; any other must match the stored one (0 for a first write).
JsonValue UpdateSingleton(ServiceCall& call, const Caller& caller, const JsonValue& data) {
  Database& store = call.Services.Store();
  const std::string type = data.value("entityType", "");
  JsonValue written = data.value("dataJson", data.value("data", JsonValue::object()));
  if (written.is_string()) written = ParseJson(written.get<std::string>());
  if (!written.is_object()) throw Refusal{400, Code::InvalidRequest, "The record is not an object"};
  const auto row =
      store.QueryRow("SELECT version FROM bc_singletons WHERE type = ? AND owner_id = ?", {type, caller.ProfileId});
  const int64_t stored = row ? (*row)[0].Integer() : 0;
  const int64_t expected = data.value("version", int64_t(-1));
  if (expected != -1 && expected != stored) throw Refusal{400, Code::EntityVersionMismatch, "Version mismatch"};
  store.Execute("INSERT OR REPLACE INTO bc_singletons VALUES (?, ?, ?, ?)",
                {type, caller.ProfileId, stored + 1, DumpJson(written)});
  return {{"version", stored + 1}};
}

JsonValue UpdateEntity(ServiceCall& call, const Caller& caller, const JsonValue& data) {
  Database& store = call.Services.Store();
  const std::string id = data.value("entityId", "");
  const auto row = store.QueryRow("SELECT owner_id, version, type FROM bc_entities WHERE entity_id = ?", {id});
  if (!row) throw Refusal{400, Code::MissingRecord, "No such entity"};
  if ((*row)[0].Text() != caller.ProfileId) throw Refusal{403, Code::NoRight, "Only its owner changes it"};
  const int64_t version = (*row)[1].Integer();
  if (data.value("version", int64_t(-1)) != version)
    throw Refusal{400, Code::EntityVersionMismatch, "Version mismatch"};
  std::string raveId;
  const JsonValue written = OwnEntityData(store, caller, data, raveId);
  if (!raveId.empty() && store.QueryRow("SELECT 1 FROM bc_entities WHERE type = ? AND rave_id = ? AND entity_id <> ?",
                                        {(*row)[2].Text(), raveId, id}))
    throw Refusal{403, Code::NoRight, "Another player holds that id"};
  store.Execute("UPDATE bc_entities SET data = ?, rave_id = ?, version = version + 1 WHERE entity_id = ?",
                {DumpJson(written), raveId, id});
  return EntityJson(id, version + 1, caller.ProfileId, written);
}

JsonValue ListFriends(ServiceCall& call, const Caller& caller, const JsonValue&) {
  JsonValue friends = JsonValue::array();
  for (const SqlRow& row : call.Services.Store().Query(
           "SELECT f.friend_id, COALESCE(p.name, '') FROM bc_friends f LEFT JOIN bc_profiles p ON p.profile_id = "
           "f.friend_id WHERE f.profile_id = ?",
           {caller.ProfileId})) {
    friends.push_back({{"playerId", row[0].Text()}, {"name", row[1].Text()}});
  }
  return {{"friends", friends}};
}

JsonValue AddFriends(ServiceCall& call, const Caller& caller, const JsonValue& data) {
  for (const JsonValue& id : data.value("profileIds", JsonValue::array())) {
    if (!id.is_string() || id == caller.ProfileId) continue;
    if (!call.Services.Store().QueryRow("SELECT 1 FROM bc_profiles WHERE profile_id = ?", {id.get<std::string>()}))
      continue;
    call.Services.Store().Execute("INSERT OR IGNORE INTO bc_friends VALUES (?, ?)",
                                  {caller.ProfileId, id.get<std::string>()});
  }
  return JsonValue::object();
}

JsonValue RemoveFriends(ServiceCall& call, const Caller& caller, const JsonValue& data) {
  for (const JsonValue& id : data.value("profileIds", JsonValue::array())) {
    if (id.is_string()) {
      call.Services.Store().Execute("DELETE FROM bc_friends WHERE profile_id = ? AND friend_id = ?",
                                    {caller.ProfileId, id.get<std::string>()});
    }
  }
  return JsonValue::object();
}

// Scripts.

JsonValue ScriptAnswer(int status, int code = 0, const std::string& message = "") {
  return {{"success", true}, {"response", {{"status", status}, {"reason_code", code}, {"status_message", message}}}};
}

JsonValue SendClanHelp(ServiceCall& call, const Caller& caller, const JsonValue& data) {
  Database& store = call.Services.Store();
  const std::string groupId = data.value("group_id", ""), messageId = data.value("message_id", "");
  if (!RoleOf(store, groupId, caller.ProfileId)) return ScriptAnswer(403, Code::NotGroupMember, "Not a member");
  const auto posted = store.QueryRow("SELECT from_id FROM bc_messages WHERE msg_id = ? AND channel = ?",
                                     {messageId, ChannelOf(call, groupId)});
  if (!posted) return ScriptAnswer(400, Code::MissingRecord, "No such help request");
  if ((*posted)[0].Text() == caller.ProfileId) return ScriptAnswer(400, Code::InvalidRequest, "Own request");
  JsonValue groupData = ReadData(store, groupId);
  JsonValue& answers = groupData["help_requests"][messageId];
  if (!answers.is_array()) return ScriptAnswer(400, Code::MissingRecord, "The request is closed");
  if (std::ranges::find(answers, JsonValue(caller.ProfileId)) != answers.end()) {
    return ScriptAnswer(400, Code::InvalidRequest, "Already helped");
  }
  answers.push_back(caller.ProfileId);
  CountHelp(groupData, caller.ProfileId);
  WriteData(store, groupId, groupData);
  return ScriptAnswer(200);
}

JsonValue ClaimClanHelp(ServiceCall& call, const Caller& caller, const JsonValue& data) {
  Database& store = call.Services.Store();
  const std::string groupId = data.value("group_id", ""), messageId = data.value("message_id", "");
  if (!RoleOf(store, groupId, caller.ProfileId)) return ScriptAnswer(403, Code::NotGroupMember, "Not a member");
  const auto posted = store.QueryRow("SELECT from_id FROM bc_messages WHERE msg_id = ?", {messageId});
  if (posted && (*posted)[0].Text() != caller.ProfileId) return ScriptAnswer(403, Code::NoRight, "Not your request");
  JsonValue groupData = ReadData(store, groupId);
  if (groupData.contains("help_requests") && groupData["help_requests"].is_object()) {
    groupData["help_requests"].erase(messageId);
    WriteData(store, groupId, groupData);
  }
  return ScriptAnswer(200);
}

/// A finished tournament's score goes to the clan's overall and weekly boards, in the world and in its country.
JsonValue PostGroupFinalScores(ServiceCall& call, const Caller& caller, const JsonValue& data) {
  Database& store = call.Services.Store();
  const std::string groupId = data.value("group_id", "");
  const int64_t score = data.value("score", int64_t(0));
  if (!RoleOf(store, groupId, caller.ProfileId)) return ScriptAnswer(403, Code::NotGroupMember, "Not a member");
  if (score <= 0 || score > 1'000'000) return ScriptAnswer(400, Code::InvalidRequest, "Score out of range");
  const JsonValue summary = Summary(store, groupId)["summaryData"];
  const std::string country = summary.is_object() && summary.value("countryCode", JsonValue()).is_string()
                                  ? summary["countryCode"].get<std::string>()
                                  : "null";
  for (const std::string& board : {std::string("Clan_WorldWide_Overall"), std::string("Clan_WorldWide_Rotation"),
                                   "Clan_Country_Overall_" + country, "Clan_Country_Rotation_" + country}) {
    AddGroupScore(store, board, groupId, score);
  }
  return ScriptAnswer(200);
}

// Clan tournaments. The runs are the ones the game ships; each league of a run has one board of clans, where the
// made-up clans climb through the run as rivals. A clan's record goes prepared (seated) -> started (first points)
// -> finished (with its place) in the group's data, which the game reads.

constexpr const char* ClanEventsFile = "Configs/Events/ClansTournamentsConfig.xml";
constexpr const char* CompetitivePlayerBoard = "CompetitiveClanEvent_Player";
constexpr int MaxClanLeague = 5;
/// Finished records a clan keeps; its row of places shows the last five.
constexpr size_t KeptClanEvents = 8;
constexpr int64_t MaxEventPost = 10'000;

struct ClanEventRun {
  std::string Name;
  int64_t Start = 0, End = 0;
};

std::vector<ClanEventRun> ReadClanEventRuns() {
  std::vector<ClanEventRun> found;
  const std::string text = ContentFiles::Read(ClanEventsFile);
  if (text.empty()) return found;
  const XmlDocument document = XmlDocument::Parse(text);
  for (const XmlNode node : document.Root().SelectFirstNode("tournaments").Children("tournament")) {
    const auto start = DateTime::TryParseExact(node.GetAttrValue<std::string>("start", ""), XmlText::DatePattern);
    const double hours = node.GetAttrValue("duration", 0.0);
    if (!start || hours <= 0) continue;
    const int64_t from = start->ToUnixMilliseconds();
    found.push_back({node.GetAttrValue<std::string>("name", ""), from, from + static_cast<int64_t>(hours * 3'600'000)});
  }
  return found;
}

struct ClanEventRunsCache {
  std::optional<std::vector<ClanEventRun>> Runs;
};

/// Read once: the content does not change while the game runs.
const std::vector<ClanEventRun>& ClanEventRuns() {
  auto& cache = Global<ClanEventRunsCache>().Runs;
  if (!cache) cache = ReadClanEventRuns();
  return *cache;
}

const ClanEventRun* FindClanEventRun(const std::string& name) {
  const auto& runs = ClanEventRuns();
  const auto found = std::ranges::find(runs, name, &ClanEventRun::Name);
  return name.empty() || found == runs.end() ? nullptr : &*found;
}

std::string ClanEventBoard(const std::string& eventName, int league) {
  return Format("CompetitiveClanEvent_{0}_{1}", eventName, league);
}

/// Cups to show a made-up clan's row of places for: the last that ended before the world was made, so that no
/// player of this world scored in them.
constexpr size_t GeneratedClanPastEvents = 4;

JsonValue GeneratedClanData(int clan, int64_t now) {
  std::vector<const ClanEventRun*> ended;
  for (const ClanEventRun& run : ClanEventRuns()) {
    if (run.End < now) ended.push_back(&run);
  }
  std::ranges::sort(ended, {}, &ClanEventRun::End);
  if (ended.size() > GeneratedClanPastEvents) ended.erase(ended.begin(), ended.end() - GeneratedClanPastEvents);
  JsonValue events = JsonValue::object();
  for (const ClanEventRun* run : ended) {
    events[run->Name] = {{"player_leaderboard_version", 1},
                         {"group_leaderboard", ClanEventBoard(run->Name, 1)},
                         {"group_leaderboard_version", 1},
                         {"status", "Finished"},
                         {"place", 1 + static_cast<int>(Hash(run->Name, clan) % GeneratedClanCount)},
                         {"league_moved", true}};
  }
  return {{"event_metadata", {{"league", 1}, {"events", events}}}};
}

/// A made-up clan's points in a run: a total of its own, reached steadily by the run's end.
int64_t GeneratedEventScore(int clan, const ClanEventRun& run, int64_t now) {
  const int64_t total = 300 + static_cast<int64_t>(Hash(run.Name, clan) % 900);
  const double share =
      std::clamp(static_cast<double>(now - run.Start) / static_cast<double>(run.End - run.Start), 0.0, 1.0);
  return static_cast<int64_t>(static_cast<double>(total) * share);
}

/// Writes the made-up clans' points of the run into the league's board, on top of what their players posted.
void RefreshEventBoard(Database& store, const ClanEventRun& run, const std::string& board, int64_t now) {
  for (int clan = 0; clan < GeneratedClanCount; ++clan) {
    const auto posted = store.QueryRow("SELECT score FROM bc_event_posts WHERE board = ? AND group_id = ?",
                                       {board, GeneratedClanId(clan)});
    const int64_t score = GeneratedEventScore(clan, run, now) + (posted ? (*posted)[0].Integer() : 0);
    store.Execute(
        "INSERT INTO bc_group_scores VALUES (?, ?, ?, ?, ?) ON CONFLICT (board, group_id) "
        "DO UPDATE SET score = excluded.score, updated = excluded.updated",
        {board, GeneratedClanId(clan), score, run.Start, std::min(now, run.End)});
  }
}

/// The league a clan plays its next run in: up after one of the first two places, down after the last.
int NextLeague(const JsonValue& metadata, Database& store) {
  int league = std::clamp(metadata.value("league", 1), 1, MaxClanLeague);
  const ClanEventRun* latest = nullptr;
  int place = 0;
  const JsonValue events = metadata.value("events", JsonValue::object());
  for (const auto& [name, record] : events.items()) {
    const ClanEventRun* run = FindClanEventRun(name);
    if (!run || record.value("status", "") != "Finished" || record.value("league_moved", false)) continue;
    if (!latest || run->End > latest->End) {
      latest = run;
      place = record.value("place", 0);
    }
  }
  if (!latest || place <= 0) return league;
  const std::string board = events[latest->Name].value("group_leaderboard", "");
  const auto count = store.QueryRow("SELECT COUNT(*) FROM bc_group_scores WHERE board = ?", {board});
  const int64_t clans = count ? (*count)[0].Integer() : 0;
  if (place <= 2) return std::min(league + 1, MaxClanLeague);
  if (clans > 2 && place >= clans) return std::max(league - 1, 1);
  return league;
}

/// Brings a clan's tournament records up to now: seats it in a running run, and places it once a run is over.
void AdvanceClanEvents(ServiceCall& call, const std::string& groupId) {
  Database& store = call.Services.Store();
  const int64_t now = NowMs();
  JsonValue data = ReadData(store, groupId);
  JsonValue& metadata = data["event_metadata"];
  if (!metadata.is_object()) metadata = JsonValue::object();
  if (!metadata["events"].is_object()) metadata["events"] = JsonValue::object();
  // Both keys exist before the reference is taken: a new key moves the members of an ordered object.
  if (!metadata.contains("league")) metadata["league"] = 1;
  const JsonValue before = data;
  JsonValue& events = metadata["events"];

  for (auto& [name, record] : events.items()) {
    const ClanEventRun* run = FindClanEventRun(name);
    if (!run || record.value("status", "") == "Finished" || now < run->End) continue;
    const std::string board = record.value("group_leaderboard", "");
    RefreshEventBoard(store, *run, board, now);
    int place = 0;
    if (record.value("status", "") == "Started") {
      const auto all = GroupEntries(store, board);
      const auto found = std::ranges::find_if(all, [&](const JsonValue& entry) { return entry["groupId"] == groupId; });
      if (found != all.end()) place = (*found)["rank"].get<int>();
    }
    record["status"] = "Finished";
    record["place"] = place;
  }

  for (const ClanEventRun& run : ClanEventRuns()) {
    if (now < run.Start || now >= run.End || events.contains(run.Name)) continue;
    const int league = NextLeague(metadata, store);
    for (auto& [name, record] : events.items()) {
      if (record.value("status", "") == "Finished") record["league_moved"] = true;
    }
    metadata["league"] = league;
    events[run.Name] = {{"player_leaderboard_version", 1},
                        {"group_leaderboard", ClanEventBoard(run.Name, league)},
                        {"group_leaderboard_version", 1},
                        {"status", "Prepared"},
                        {"place", 0}};
  }

  // The oldest finished records go.
  while (events.size() > KeptClanEvents) {
    std::string oldest;
    int64_t oldestEnd = std::numeric_limits<int64_t>::max();
    for (const auto& [name, record] : events.items()) {
      const ClanEventRun* run = FindClanEventRun(name);
      const int64_t end = run ? run->End : 0;
      if (end < oldestEnd) oldest = name, oldestEnd = end;
    }
    events.erase(oldest);
  }

  for (const auto& [name, record] : events.items()) {
    const ClanEventRun* run = FindClanEventRun(name);
    if (run && record.value("status", "") != "Finished") {
      RefreshEventBoard(store, *run, record.value("group_leaderboard", ""), now);
    }
  }
  if (data != before) WriteData(store, groupId, data);
}

/// The players' board holds the running run only.
void KeepPlayerBoardFor(Database& store, const std::string& eventName) {
  const auto last = store.QueryRow("SELECT 1 FROM bc_world WHERE key = ?", {"player_board:" + eventName});
  if (last) return;
  store.Execute("DELETE FROM bc_player_scores WHERE board = ?", {CompetitivePlayerBoard});
  store.Execute("DELETE FROM bc_world WHERE key LIKE 'player_board:%'");
  store.Execute("INSERT INTO bc_world VALUES (?, 1)", {"player_board:" + eventName});
}

bool IsClanEventPlayerBoard(const std::string& id) { return id == CompetitivePlayerBoard; }

/// The made-up members of the caller's made-up clan share its made-up points of the running run, so that the clan's
/// chefs add up to what the clans' board gives it.
void ShareGeneratedEventPoints(Database& store, const std::string& profileId) {
  const int64_t now = NowMs();
  const auto& runs = ClanEventRuns();
  const auto run = std::ranges::find_if(runs, [&](const ClanEventRun& r) { return r.Start <= now && now < r.End; });
  if (run == runs.end()) return;
  for (const SqlRow& row : store.Query("SELECT group_id FROM bc_members WHERE profile_id = ?", {profileId})) {
    const int clan = GeneratedClanIndex(row[0].Text());
    if (clan < 0) continue;
    KeepPlayerBoardFor(store, run->Name);
    const int members = GeneratedMemberCount(clan);
    std::vector<int64_t> weights;
    int64_t sum = 0;
    for (int member = 0; member < members; ++member) {
      sum += weights.emplace_back(1 + static_cast<int64_t>(Hash(run->Name, Hash(GeneratedMemberId(clan, member))) % 4));
    }
    const int64_t total = GeneratedEventScore(clan, *run, now);
    int64_t left = total;
    // The owner takes what rounding leaves.
    for (int member = members - 1; member >= 0; --member) {
      const int64_t share = member == 0 ? left : total * weights[member] / sum;
      left -= share;
      if (share <= 0) continue;
      store.Execute(
          "INSERT INTO bc_player_scores VALUES (?, ?, ?, ?, ?) ON CONFLICT (board, profile_id) "
          "DO UPDATE SET score = excluded.score, updated = excluded.updated",
          {std::string(CompetitivePlayerBoard), GeneratedMemberId(clan, member), share, run->Start, now});
    }
  }
}

JsonValue ScriptRefusal(int status, int code, const std::string& message) {
  return {{"success", false}, {"response", {{"status", status}, {"reason_code", code}, {"status_message", message}}}};
}

/// A member's points of a won level. They count for the session's player, whatever the request names.
JsonValue PostGroupEventScoresCompetitive(ServiceCall& call, const Caller& caller, const JsonValue& data) {
  Database& store = call.Services.Store();
  const std::string groupId = data.value("group_id", ""), eventName = data.value("event_name", "");
  const JsonValue score = data.value("score", JsonValue());
  if (!RoleOf(store, groupId, caller.ProfileId)) return ScriptRefusal(403, Code::NotGroupMember, "Not a member");
  if (!score.is_number_integer() || score.get<int64_t>() <= 0 || score.get<int64_t>() > MaxEventPost) {
    return ScriptRefusal(400, Code::InvalidRequest, "Score out of range");
  }
  const ClanEventRun* run = FindClanEventRun(eventName);
  const int64_t now = NowMs();
  if (!run || now < run->Start || now >= run->End) return ScriptRefusal(400, Code::InvalidRequest, "No such event");
  AdvanceClanEvents(call, groupId);
  JsonValue groupData = ReadData(store, groupId);
  JsonValue& record = groupData["event_metadata"]["events"][eventName];
  record["status"] = "Started";
  const std::string board = record.value("group_leaderboard", "");
  WriteData(store, groupId, groupData);

  store.Execute(
      "INSERT INTO bc_event_posts VALUES (?, ?, ?) ON CONFLICT (board, group_id) "
      "DO UPDATE SET score = score + excluded.score",
      {board, groupId, score.get<int64_t>()});
  const int clan = GeneratedClanIndex(groupId);
  const auto posted =
      store.QueryRow("SELECT score FROM bc_event_posts WHERE board = ? AND group_id = ?", {board, groupId});
  const int64_t total = (posted ? (*posted)[0].Integer() : 0) + (clan >= 0 ? GeneratedEventScore(clan, *run, now) : 0);
  store.Execute(
      "INSERT INTO bc_group_scores VALUES (?, ?, ?, ?, ?) ON CONFLICT (board, group_id) "
      "DO UPDATE SET score = excluded.score, updated = excluded.updated",
      {board, groupId, total, now, now});

  KeepPlayerBoardFor(store, eventName);
  const int64_t at = NowMs();
  store.Execute(
      "INSERT INTO bc_player_scores VALUES (?, ?, ?, ?, ?) ON CONFLICT (board, profile_id) "
      "DO UPDATE SET score = score + excluded.score, updated = excluded.updated",
      {std::string(CompetitivePlayerBoard), caller.ProfileId, score.get<int64_t>(), at, at});
  return {{"success", true},
          {"response", {{"group_leaderboard", board}, {"player_leaderboard", CompetitivePlayerBoard}}}};
}

// Weekly boards start again each Monday; the made-up clans open the week with points of their own.
void RotateWeeklyBoards(ServiceCall& call) {
  Database& store = call.Services.Store();
  const DateTime now = Clock::UtcNow();
  const int daysSinceMonday = (static_cast<int>(now.DayOfWeek()) + 6) % 7;
  const int64_t week = now.Date().AddDays(-daysSinceMonday).ToUnixMilliseconds();
  const auto stored = store.QueryRow("SELECT value FROM bc_world WHERE key = 'rotation_week'");
  if (stored && (*stored)[0].Integer() == week) return;
  store.Execute("INSERT OR REPLACE INTO bc_world VALUES ('rotation_week', ?)", {week});
  if (!stored) return;  // The world was seeded this week.
  store.Execute("DELETE FROM bc_group_scores WHERE board LIKE '%\\_Rotation%' ESCAPE '\\'");
  const std::string country = call.Services.Settings().GetString("local_country_code");
  const std::string countryCode = country.empty() ? "US" : country;
  for (int clan = 0; clan < GeneratedClanCount; ++clan) {
    const int64_t weekly = 100 + static_cast<int64_t>(Hash(Format("weekly{0}", week), clan) % 900);
    for (const std::string& board : {std::string("Clan_WorldWide_Rotation"), "Clan_Country_Rotation_" + countryCode}) {
      store.Execute("INSERT OR IGNORE INTO bc_group_scores VALUES (?, ?, ?, ?, ?)",
                    {board, GeneratedClanId(clan), weekly, week, week});
    }
  }
  for (size_t clan = 0; clan < std::size(WorldClans); ++clan) {
    if (!store.QueryRow("SELECT 1 FROM bc_groups WHERE group_id = ?", {WorldClanId(clan)})) continue;
    store.Execute("INSERT OR IGNORE INTO bc_group_scores VALUES ('Clan_WorldWide_Rotation', ?, ?, ?, ?)",
                  {WorldClanId(clan), WorldClanWeekly(clan, week), week, week});
  }
}

JsonValue RunScript(ServiceCall& call, const Caller& caller, const JsonValue& data) {
  const std::string name = data.value("scriptName", "");
  JsonValue scriptData = data.value("scriptData", JsonValue::object());
  if (scriptData.is_string()) scriptData = ParseJson(scriptData.get<std::string>());
  if (name == "SendClanHelp") return SendClanHelp(call, caller, scriptData);
  if (name == "ClaimClanHelp") return ClaimClanHelp(call, caller, scriptData);
  if (name == "clanevent/PostGroupFinalScores") return PostGroupFinalScores(call, caller, scriptData);
  if (name == "clanevent/PostGroupEventScores_Competitive") {
    return PostGroupEventScoresCompetitive(call, caller, scriptData);
  }
  throw Refusal{400, Code::InvalidRequest, "Unknown script " + name};
}

const std::map<std::string, Handler, std::less<>>& Handlers() {
  static const std::map<std::string, Handler, std::less<>> handlers = {
      {"playerState.UPDATE_NAME", UpdateName},
      {"playerState.LOGOUT", Logout},
      {"script.RUN", RunScript},
      {"friend.LIST_FRIENDS", ListFriends},
      {"customEntity.GET_ENTITY_PAGE", GetEntityPage},
      {"customEntity.CREATE_ENTITY", CreateEntity},
      {"customEntity.UPDATE_ENTITY", UpdateEntity},
      {"customEntity.READ_SINGLETON", ReadSingleton},
      {"customEntity.UPDATE_SINGLETON", UpdateSingleton},
      {"friend.ADD_FRIENDS", AddFriends},
      {"friend.REMOVE_FRIENDS", RemoveFriends},
      {"group.CREATE_GROUP", CreateGroup},
      {"group.LIST_GROUPS_WITH_MEMBER", ListGroupsWithMember},
      {"group.LIST_GROUPS_PAGE", ListGroupsPage},
      {"group.READ_GROUP", ReadGroup},
      {"group.JOIN_GROUP", JoinGroup},
      {"group.LEAVE_GROUP", LeaveGroup},
      {"group.APPROVE_GROUP_JOIN_REQUEST", ApproveJoinRequest},
      {"group.REJECT_GROUP_JOIN_REQUEST", RejectJoinRequest},
      {"group.REMOVE_GROUP_MEMBER", RemoveGroupMember},
      {"group.SET_GROUP_OPEN", SetGroupOpen},
      {"group.UPDATE_GROUP_NAME", UpdateGroupName},
      {"group.UPDATE_GROUP_SUMMARY_DATA", UpdateGroupSummaryData},
      {"group.DELETE_GROUP", DeleteGroup},
      {"group.UPDATE_GROUP_MEMBER", UpdateGroupMember},
      {"chat.CHANNEL_CONNECT", ChannelConnect},
      {"chat.CHANNEL_DISCONNECT", ChannelDisconnect},
      {"chat.POST_CHAT_MESSAGE", PostChatMessage},
      {"chat.GET_SUBSCRIBED_CHANNELS", GetSubscribedChannels},
      {"leaderboard.GET_GLOBAL_LEADERBOARD_PAGE", GetGlobalLeaderboardPage},
      {"leaderboard.GET_GLOBAL_LEADERBOARD_VIEW", GetGlobalLeaderboardView},
      {"leaderboard.GET_GROUP_LEADERBOARD_VIEW", GetGroupLeaderboardView},
      {"leaderboard.GET_SOCIAL_LEADERBOARD", GetSocialLeaderboard},
      {"leaderboard.GET_GROUP_SOCIAL_LEADERBOARD", GetGroupSocialLeaderboard},
      {"leaderboard.POST_SCORE", PostScore},
      {"leaderboard.POST_SCORE_DYNAMIC", PostScore},
      {"leaderboard.POST_GROUP_SCORE", PostGroupScore},
      {"rttRegistration.REQUEST_CLIENT_CONNECTION", EnableRtt},
      {"rttRegistration.POLL_IN_PROCESS", PollRtt},
  };
  return handlers;
}

// Logins.

JsonValue Authenticate(ServiceCall& call, const JsonValue& data) {
  Database& store = call.Services.Store();
  const std::string type = data.value("authenticationType", "");
  const std::string externalId = data.value("externalId", "");
  const bool forceCreate = data.value("forceCreate", false);
  if (externalId.empty()) throw Refusal{400, Code::InvalidRequest, "No id to log in with"};
  std::optional<SqlRow> profile;
  if (type == "Anonymous") {
    profile = store.QueryRow("SELECT profile_id FROM bc_profiles WHERE anonymous_id = ?", {externalId});
    if (!profile) {
      if (!forceCreate) throw Refusal{400, Code::MissingRecord, "No profile for that id"};
      const std::string id = NewId();
      store.Execute("INSERT INTO bc_profiles (profile_id, anonymous_id, country) VALUES (?, ?, ?)",
                    {id, externalId, call.Services.Settings().GetString("local_country_code")});
      profile = SqlRow{id};
    }
  } else if (type == "External") {
    if (data.value("authenticationToken", "").empty()) throw Refusal{403, Code::InvalidRequest, "Token missing"};
    profile = store.QueryRow("SELECT profile_id FROM bc_profiles WHERE rave_id = ?", {externalId});
    if (!profile) {
      // The id joins the profile that the device already logs in with, so that its clan stays.
      const auto current = store.QueryRow(
          "SELECT profile_id FROM bc_profiles WHERE profile_id = ? AND anonymous_id = ? AND rave_id IS NULL",
          {data.value("profileId", ""), data.value("anonymousId", "")});
      if (current) {
        store.Execute("UPDATE bc_profiles SET rave_id = ? WHERE profile_id = ?", {externalId, (*current)[0].Text()});
        profile = current;
      } else {
        const std::string id = NewId();
        store.Execute("INSERT INTO bc_profiles (profile_id, rave_id, country) VALUES (?, ?, ?)",
                      {id, externalId, call.Services.Settings().GetString("local_country_code")});
        profile = SqlRow{id};
      }
    }
  } else {
    throw Refusal{403, Code::InvalidRequest, "This kind of login is not offered"};
  }
  const std::string profileId = (*profile)[0].Text();
  const std::string sessionId = Strings::ToLower(Hex::Encode(Crypto::RandomBytes(16)));
  store.Execute("INSERT INTO bc_sessions VALUES (?, ?)", {sessionId, profileId});
  const auto row = store.QueryRow("SELECT name, country FROM bc_profiles WHERE profile_id = ?", {profileId});
  const std::string country = (*row)[1].Text().empty() ? "US" : (*row)[1].Text();
  return {{"id", profileId},        {"profileId", profileId}, {"sessionId", sessionId},
          {"server_time", NowMs()}, {"countryCode", country}, {"playerName", (*row)[0].Text()}};
}

JsonValue Error(int status, int code, const std::string& message) {
  return {{"status", status}, {"reason_code", code}, {"status_message", message}};
}

bool IsSigned(const ServiceCall& call) {
  const std::string signature = call.Request.Headers.Get(std::string(BrainCloudWire::SignatureHeader));
  if (signature.empty()) return false;
  for (const char* secret : {"braincloud_qa_secret", "braincloud_staging_secret", "braincloud_production_secret"}) {
    const std::string expected =
        BrainCloudWire::Signature(call.Request.Body, call.Services.Settings().GetString(secret));
    if (Crypto::SecretsEqual(Strings::ToUpper(signature), expected)) return true;
  }
  return false;
}

HttpResponse Dispatch(ServiceCall& call) {
  JsonValue packet;
  try {
    packet = ParseJson(call.Request.Body);
  } catch (const std::exception&) {
    return JsonResponse(Error(400, Code::InvalidRequest, "Packet is no JSON"), 400);
  }
  if (!IsSigned(call)) return JsonResponse(Error(403, Code::BadSignature, "Bad signature"), 403);
  if (packet.value("gameId", "") != call.Services.Settings().GetString("braincloud_app_id")) {
    return JsonResponse(Error(403, Code::InvalidRequest, "Unknown app"), 403);
  }
  Database& store = call.Services.Store();
  JsonValue responses = JsonValue::array();
  const JsonValue messages = packet.value("messages", JsonValue::array());
  for (const JsonValue& message : messages) {
    const std::string service = message.value("service", ""), operation = message.value("operation", "");
    const JsonValue data = message.value("data", JsonValue::object());
    try {
      if (!BrainCloudWire::FindWire(service, operation)) {
        throw Refusal{400, Code::InvalidRequest, "Unknown operation " + service + "." + operation};
      }
      JsonValue answer;
      store.Transaction([&] {
        EnsureWorld(call);
        RotateWeeklyBoards(call);
        if (service == "authenticationV2") {
          answer = Authenticate(call, data);
          return;
        }
        const auto session =
            store.QueryRow("SELECT profile_id FROM bc_sessions WHERE session_id = ?", {packet.value("sessionId", "")});
        if (!session) throw Refusal{403, Code::NoSession, "No session"};
        const Caller caller{(*session)[0].Text(), packet.value("sessionId", "")};
        const auto handler = Handlers().find(service + "." + operation);
        if (handler == Handlers().end()) throw Refusal{400, Code::InvalidRequest, "Not offered here"};
        answer = handler->second(call, caller, data);
      });
      responses.push_back({{"status", 200}, {"data", answer}});
    } catch (const Refusal& refusal) {
      responses.push_back(Error(refusal.Status, refusal.Code, refusal.Message));
    }
  }
  return JsonResponse({{"packetId", packet.value("packetId", 0)}, {"responses", responses}});
}

const LocalRoute Dispatcher{HttpMethod::Post, "/braincloud/dispatcherv2", Dispatch};

}  // namespace
