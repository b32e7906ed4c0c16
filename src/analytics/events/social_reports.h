/*
 * Declares the calls by which features report what happens among friends and in guilds. They are
 * free functions that return nothing, so a caller learns nothing about delivery. What an event
 * tells comes in as arguments, and the guild reports take the guild itself first.
 */
#pragma once

#include <cstdint>
#include <string_view>

#include "base/enum.h"
#include "base/geometry.h"

// A forward declaration is enough because the guild is passed by reference, which spares files
// that include this header the full type.
struct DataGuild;
DECLARE_NAMED_ENUM(ItemType);

// Friends and guilds.
namespace AnalyticsController {

void LogEvent_FRIENDS_SEND_REQUEST(bool fromSearch);
void LogEvent_FRIENDS_RESPOND(bool isAccept);
/// `date` is the friend's latest visit, in ticks.
void LogEvent_FRIENDS_DELETE(int64_t date);
void LogEvent_FRIENDS_GIFT_EVERYONE(int sendCount);
/// `changeCount` leaves this change out.
void LogEvent_FRIENDS_RESET_NAME(int changeCount);
void LogEvent_FRIENDS_FIRST_20_PEOPLE();
void LogEvent_FRIENDS_REPEAT_POPUP(int count);
void LogEvent_FRIENDS_SEND_GIFT(int sendCount);
void LogEvent_FRIENDS_GET_GIFT(int getCount);
void LogEvent_FRIENDS_GET_REWARD(std::string_view rewardKey, int rewardCount);

// The reference cannot be null. A caller that takes the guild from ReportSources::Guild(), which
// gives a pointer, has to check it before dereferencing.
void LogEvent_GUILD_CREATE(const DataGuild& data);
void LogEvent_GUILD_DELETE(const DataGuild& data);
void LogEvent_GUILD_CHANGE_PROFILE(const DataGuild& data);
void LogEvent_GUILD_CHAT_DAY(const DataGuild& data);
void LogEvent_GUILD_JOIN(const DataGuild& data);
void LogEvent_GUILD_EXIT(const DataGuild& data);
/// The member is not reported.
void LogEvent_GUILD_FORCED_OUT(const DataGuild& data, std::string_view targetUid, int targetLevel);
void LogEvent_GUILD_JOIN_ACCEPT(const DataGuild& data, std::string_view userID, int userLevel);
void LogEvent_GUILD_JOIN_REJECT(const DataGuild& data, std::string_view userID, int userLevel);
void LogEvent_GUILD_SELECT_SUB_LEADER(const DataGuild& data, std::string_view targetID, int targetLevel);
void LogEvent_GUILD_CANCEL_SUB_LEADER(const DataGuild& data, std::string_view targetID, int targetLevel);
void LogEvent_GUILD_CHAT(const DataGuild& data, std::string_view message);
void LogEvent_GUILD_ENERGY_REQUEST(const DataGuild& data);
void LogEvent_GUILD_ENERGY_GIVE(const DataGuild& data);
void LogEvent_GUILD_ENERGY_PRODUCT_BONUS(const DataGuild& data);
// The cell is a Vector2 here and a plain int in the reward report below, so the two are not
// interchangeable.
void LogEvent_GUILD_MISSION_BINGO(const DataGuild& data, int bingoKey, Vector2 cellIndex, ItemType itemType);
void LogEvent_GUILD_MISSION_BINGO_REWARD(const DataGuild& data, int bingoKey, int cellIndex, ItemType itemType);
void LogEvent_GUILD_MISSION_BINGO_RANK_REWARD(const DataGuild& data, int bingoKey, std::string_view reward, int rank,
                                              int bingoPoint);

}  // namespace AnalyticsController
