/*
 * Reports what players do with friends and guilds, all through ToFirebase. Most friend events
 * start with the shared player block and add their own keys; guild events add the guild's id and
 * name between the two. Small builders stack on each other, from LogGuild up to LogMembership and
 * LogBingo, so a change in a lower one reaches every event above it. Guild data is taken from the
 * record the caller passes, friend counts from the player's profile at the moment of the call.
 */
#include "analytics/events/social_reports.h"

#include "analytics/report.h"
#include "base/format.h"
#include "ids/item_type.h"
#include "social/data_guild.h"
#include "social/social_records.h"
#include "utils/lobby/game_time.h"

namespace AnalyticsController {
namespace {

// Compared with the count of changes by LogEvent_FRIENDS_RESET_NAME: below this number a change is
// reported as costing nothing.
constexpr int FreeNicknameChanges = 2;

void LogFriends(std::string_view eventName, const Entries& own) { ToFirebase(eventName, PlayerBlock() + own); }

int FriendCount() { return HasProfile() ? Player().Friends : 0; }

// The profile is checked first because && then skips Player() when there is none; the answer in
// that case is the one for false.
Entry FullList() { return {"TYPE", YesNo(HasProfile() && Player().IsFullOfFriends)}; }

// CATEGORY tells whether there were any gifts and NUMBER how many, so a count of 0 is still
// reported, as a no with 0.
void LogGifts(std::string_view eventName, int count) {
  LogFriends(eventName, {FullList(), {"CATEGORY", YesNo(count > 0)}, {"NUMBER", count}});
}

// Every guild event passes through here, which keeps the player, then GUILD_ID and NAME, in front
// of the event's own keys.
void LogGuild(std::string_view eventName, const DataGuild& guild, const Entries& own) {
  ToFirebase(eventName, PlayerBlock() + Entries{{"GUILD_ID", guild.UniqueID}, {"NAME", guild.Name}} + own);
}

// The settings a guild's leaders choose, without the member count, which changes by itself and is
// added only by the events that need it.
Entries Settings(const DataGuild& guild) {
  return {{"LOGO", guild.Logo},
          {"INTRODUCTION", guild.Comment},
          {"TYPE", guild.Type},
          {"REQUIRED_LEVEL", guild.MinimumLevel}};
}

Entry Members(const DataGuild& guild) { return {"MEMBER_COUNT", guild.MemberCnt}; }

// `member` is the other person concerned and comes last. Left out, it adds no keys, as when a
// player joins or leaves by themselves.
void LogMembership(std::string_view eventName, const DataGuild& guild, const Entries& member = {}) {
  LogGuild(eventName, guild, Settings(guild) + Entries{Members(guild)} + member);
}

void LogBingo(std::string_view eventName, const DataGuild& guild, int bingoKey, const Entries& own) {
  LogGuild(eventName, guild, Entries{Members(guild), {"SEQUENCE", bingoKey}} + own);
}

}  // namespace

// These three set their own keys between the level and the paid flag.
void LogEvent_FRIENDS_SEND_REQUEST(bool fromSearch) {
  ToFirebase("FRIENDS_SEND_REQUEST",
             {UserLevel, {"CATEGORY", fromSearch ? "Search" : "Recommendation"}, EverPaid, ConnectedDays});
}

void LogEvent_FRIENDS_RESPOND(bool isAccept) {
  // The number of friends is the one at the time of the call, so it matters whether the caller has
  // already added the new friend.
  ToFirebase(
      "FRIENDS_RESPOND",
      {UserLevel, {"NUMBER", FriendCount()}, EverPaid, ConnectedDays, {"CATEGORY", isAccept ? "Agree" : "Reject"}});
}

void LogEvent_FRIENDS_DELETE(int64_t date) {
  // `date` must be in the same ticks as the game time, since both become TimeSpans and are
  // subtracted. A date three days before the present game time gives LAST_DAYS 3.
  const TimeSpan absence = TimeSpan(AppUtils::GetGameTime().Ticks()) - TimeSpan(date);
  ToFirebase("FRIENDS_DELETE",
             {UserLevel, {"NUMBER", FriendCount()}, EverPaid, ConnectedDays, {"LAST_DAYS", absence.Days()}});
}

void LogEvent_FRIENDS_GIFT_EVERYONE(int sendCount) {
  // NUMBER is how many gifts went out and TOTAL_NUMBER how many friends there are, so 5 and 12
  // mean that 5 gifts were sent by a player with 12 friends.
  LogFriends("FRIENDS_GIFT_EVERYONE", {{"NUMBER", sendCount}, {"TOTAL_NUMBER", FriendCount()}});
}

void LogEvent_FRIENDS_RESET_NAME(int changeCount) {
  // Counts 0 and 1 give a price of 0; from 2 on, the present cost of a nickname change is looked
  // up and sent.
  const int price = changeCount < FreeNicknameChanges ? 0 : Sources().NicknameChangeCost();
  LogFriends("FRIENDS_RESET_NAME", {{"CATEGORY", NicknameChangeText(changeCount)}, {"AMOUNT", price}});
}

void LogEvent_FRIENDS_FIRST_20_PEOPLE() { LogFriends("FRIENDS_FIRST_20_PEOPLE", {}); }
void LogEvent_FRIENDS_REPEAT_POPUP(int count) { LogFriends("FRIENDS_REPEAT_POPUP", {{"NUMBER", count}, FullList()}); }
void LogEvent_FRIENDS_SEND_GIFT(int sendCount) { LogGifts("FRIENDS_SEND_GIFT", sendCount); }
void LogEvent_FRIENDS_GET_GIFT(int getCount) { LogGifts("FRIENDS_GET_GIFT", getCount); }

void LogEvent_FRIENDS_GET_REWARD(std::string_view rewardKey, int rewardCount) {
  LogFriends("FRIENDS_GET_REWARD", {FullList(), {"CATEGORY", rewardKey}, {"NUMBER", rewardCount}});
}

// These four describe the guild by its settings and leave out MEMBER_COUNT, unlike the joining and
// leaving events below.
void LogEvent_GUILD_CREATE(const DataGuild& data) { LogGuild("GUILD_CREATE", data, Settings(data)); }
void LogEvent_GUILD_DELETE(const DataGuild& data) { LogGuild("GUILD_DELETE", data, Settings(data)); }
void LogEvent_GUILD_CHANGE_PROFILE(const DataGuild& data) { LogGuild("GUILD_CHANGE_PROFILE", data, Settings(data)); }
void LogEvent_GUILD_CHAT_DAY(const DataGuild& data) { LogGuild("GUILD_CHAT_DAY", data, Settings(data)); }
void LogEvent_GUILD_JOIN(const DataGuild& data) { LogMembership("GUILD_JOIN", data); }
void LogEvent_GUILD_EXIT(const DataGuild& data) { LogMembership("GUILD_EXIT", data); }

void LogEvent_GUILD_FORCED_OUT(const DataGuild& data, std::string_view, int) {
  LogMembership("GUILD_FORCED_OUT", data);
}

// Someone asking to join is reported under JOIN_ keys, as in the rejection below, while a person
// who already belongs to the guild gets MEMBER_ keys.
void LogEvent_GUILD_JOIN_ACCEPT(const DataGuild& data, std::string_view userID, int userLevel) {
  LogMembership("GUILD_JOIN_ACCEPT", data, {{"JOIN_UID", userID}, {"JOIN_USER_LEVEL", userLevel}});
}

void LogEvent_GUILD_JOIN_REJECT(const DataGuild& data, std::string_view userID, int userLevel) {
  LogMembership("GUILD_JOIN_REJECT", data, {{"JOIN_UID", userID}, {"JOIN_USER_LEVEL", userLevel}});
}

void LogEvent_GUILD_SELECT_SUB_LEADER(const DataGuild& data, std::string_view targetID, int targetLevel) {
  LogMembership("GUILD_SELECT_SUB_LEADER", data, {{"MEMBER_UID", targetID}, {"MEMBER_LEVEL", targetLevel}});
}

void LogEvent_GUILD_CANCEL_SUB_LEADER(const DataGuild& data, std::string_view targetID, int targetLevel) {
  LogMembership("GUILD_CANCEL_SUB_LEADER", data, {{"MEMBER_UID", targetID}, {"MEMBER_LEVEL", targetLevel}});
}

// The message goes out as it was passed in, with the guild's id and name but none of its settings.
void LogEvent_GUILD_CHAT(const DataGuild& data, std::string_view message) {
  LogGuild("GUILD_CHAT", data, {{"DETAIL", message}});
}

void LogEvent_GUILD_ENERGY_REQUEST(const DataGuild& data) { LogGuild("GUILD_ENERGY_REQUEST", data, {Members(data)}); }
void LogEvent_GUILD_ENERGY_GIVE(const DataGuild& data) { LogGuild("GUILD_ENERGY_GIVE", data, {Members(data)}); }

void LogEvent_GUILD_ENERGY_PRODUCT_BONUS(const DataGuild& data) {
  LogGuild("GUILD_ENERGY_PRODUCT_BONUS", data, {Members(data)});
}

// The cell is sent as text made of both coordinates, so x 2 and y 3 become "2X3". The reward event
// below sends a plain index under the same key.
void LogEvent_GUILD_MISSION_BINGO(const DataGuild& data, int bingoKey, Vector2 cellIndex, ItemType itemType) {
  LogBingo("GUILD_MISSION_BINGO", data, bingoKey,
           {{"OBJ_NAME", itemType}, {"CELL", Format("{0}X{1}", cellIndex.x, cellIndex.y)}});
}

void LogEvent_GUILD_MISSION_BINGO_REWARD(const DataGuild& data, int bingoKey, int cellIndex, ItemType itemType) {
  LogBingo("GUILD_MISSION_BINGO_REWARD", data, bingoKey, {{"OBJ_NAME", itemType}, {"CELL", cellIndex}});
}

// OBJ_NAME holds the reward's text here, where the other two bingo events put an item type.
void LogEvent_GUILD_MISSION_BINGO_RANK_REWARD(const DataGuild& data, int bingoKey, std::string_view reward, int rank,
                                              int bingoPoint) {
  LogBingo("GUILD_MISSION_BINGO_RANK_REWARD", data, bingoKey,
           {{"OBJ_NAME", reward}, {"RANK", rank}, {"POINT", bingoPoint}});
}

}  // namespace AnalyticsController
