/*
 * Reports the player's levels, tasks, tutorial steps, state and profile changes. Most functions
 * turn their arguments into one event and keep nothing. The state and profile reports also gather
 * facts from Sources() and Player() at the moment of the call, so what they send depends on when
 * they are called. Both leave early without a profile, before any of those facts are read.
 */
#include "analytics/events/player_reports.h"

#include "analytics/app_event_data_local.h"
#include "analytics/report.h"
#include "base/format.h"
#include "social/data_guild.h"
#include "utils/lobby/game_time.h"

namespace AnalyticsController {
namespace {

// The texts differ from the enum's names, as in "Tutorial-Guild" and "New Profile", so EnumName
// would not do here. None is not in the table and gets the fallback, the last argument. A new way
// of opening the popup needs a row here.
std::string_view OpenedByText(ProfilePopupOpenedBy openedBy) {
  using enum ProfilePopupOpenedBy;
  return TextOf(openedBy,
                {{Friend, "Friend"},
                 {Guild, "Guild"},
                 {Tutorial_Guild, "Tutorial-Guild"},
                 {Tutorial_Friend, "Tutorial-Friend"},
                 {Option, "Option"},
                 {New_Profile, "New Profile"}},
                "");
}

// The guild pointer may be null, so each read of it is guarded, and the same five keys are sent
// with or without a guild record. The id does not come from that record but from its own source.
Entries OwnGuild() {
  const DataGuild* guild = Sources().Guild();
  return {{"GUILD_ID", Sources().GuildId()},
          {"NAME", guild ? guild->Name : ""},
          {"MEMBER_COUNT", guild ? guild->MemberCnt : 0},
          {"TYPE", guild ? EnumName(guild->JoinStatus) : ""},
          {"REQUIRED_LEVEL", guild ? guild->MinimumLevel : 0}};
}

}  // namespace

void LogEvent_levelUP(int newLevel) { ToThinkingData("level_up", {{"new_level", newLevel}}); }

// The three point values are sent as given and none is worked out from the others: for a gain of
// 15 on top of 40 the caller passes 40, 55 and 15.
void LogEvent_vippoint_change(std::string_view earnedBy, int beforeValue, int currentValue, int getValue,
                              int currentVIPLevel) {
  ToThinkingData("vippoint_change", {{"vippoint_source", earnedBy},
                                     {"vippoint_before", beforeValue},
                                     {"vippoint_after", currentValue},
                                     {"gain_vippoint", getValue},
                                     {"current_VIPlevel", currentVIPLevel}});
}

void LogEvent_community_jump(std::string_view type, std::string_view by) {
  ToThinkingData("community_jump", {{"community_type", type}, {"Jump_source", by}});
}

void LogEvent_cooking_level_fail(std::string_view levelId, std::string_view type, int failCount) {
  ToThinkingData("cooking_level_fail", {{"level_id", levelId}, {"level_type", type}, {"level_fail_num", failCount}});
}

void LogEvent_cooking_level_win(std::string_view levelId, std::string_view type, int times) {
  ToThinkingData("cooking_level_win", {{"level_id", levelId}, {"level_type", type}, {"complete_times", times}});
}

void LogEvent_task_trigger(std::string_view taskId, std::string_view areaId, int goldNum) {
  ToThinkingData("task_trigger", {{"task_id", taskId}, {"area_id", areaId}, {"required_gold_num", goldNum}});
}

void LogEvent_task_completed(std::string_view taskId, std::string_view areaId, int goldNum, int times) {
  ToThinkingData("task_completed",
                 {{"task_id", taskId}, {"area_id", areaId}, {"required_gold_num", goldNum}, {"complete_times", times}});
}

void LogEvent_COMPLETE_GUIDE() { LogEvent("complete_guide"); }

void LogEvent_Tutorial_Finish(std::string_view tutorialStep) {
  Parameters parameters;
  // Runs before the step is set, so that nothing it does to the parameters can touch guide_step.
  // Without a profile the event carries the step alone.
  if (HasProfile()) ClearParameters(parameters);
  parameters.Set("guide_step", tutorialStep);
  LogAppEvent_Ta("complete_noviceguide", parameters);
}

void LogEvent_STATE_INFO(int nextGroup) {
  if (!HasProfile()) return;
  // Jewels, coins and event coins all come from this one reading, so they belong to the same
  // moment.
  const ReportSources::PlayerFacts user = Player();
  // The bare names are entries shared with other reports; the braced ones belong to this event. An
  // absent area count is sent as 0. A `nextGroup` of 3 is sent as 3, while 0 is replaced by the
  // stored purchase group.
  ToFirebase("STATE_INFO", {TaskSequence,
                            UserLevel,
                            EverPaid,
                            ConnectedDays,
                            {"CATEGORY", Counters().YesterdayConnectCount},
                            {"TYPE", Sources().LocalEvent().EventKey},
                            {"HOW_MANY_JEWELS", user.Jewel},
                            {"HOW_MANY_COINS", user.Gold},
                            {"COUNT", static_cast<int>(Sources().OpenedQuests().size())},
                            {"AMOUNT", Sources().QuestAreaCount().value_or(0)},
                            {"AFTER_GROUP", nextGroup != 0 ? nextGroup : Sources().PurchaseGroup()},
                            DevicePlatform,
                            {"EVENT_COUNT", user.EventCoin},
                            EventTime,
                            EventPast});
}

// The text for the nickname is chosen by the stored number of changes, which is why the call has
// to come before the new name is stored. When just the picture changes, CATEGORY is "No Reset" and
// that number is not used.
void LogEvent_PROFILE_PICTURE_SET(int profileIndex, ProfilePopupOpenedBy openedBy, bool isChangedNickname) {
  if (!HasProfile()) return;
  const ReportSources::PlayerFacts profile = Player();
  Entries entries = PlayerBlock();
  entries += {{"COUNT", profile.ProfileChanges},
              {"NUMBER", profileIndex},
              {"CATEGORY", isChangedNickname ? NicknameChangeText(profile.NicknameChanges) : "No Reset"}};
  // Keys are appended in the order they are to be sent: the player, the picture and nickname, the
  // guild, then time and place.
  entries += OwnGuild();
  entries += {TaskSequence, {"DATE_KEY", AppUtils::GetGameTime()}, {"WHERE", OpenedByText(openedBy)}};
  ToFirebase("PROFILE_PICTURE_SET", entries);
}

void LogEvent_DeepLinkReward(const ParameterValue& type, int amount) {
  ToFirebase(
      "DEEPLINK_GET_ITEM",
      {DevicePlatform, UserLevel, ConnectedDays, {"ca_uid", Uid}, EverPaid, {"CATEGORY", type}, {"AMOUNT", amount}});
}

void LogEvent_SevenReward(int index) {
  // Only four days have an event, and their names count from 1: index 1 sends "Claim_day2reward"
  // and index 6 "Claim_day7reward". Indexes 0, 3 and 5, or any out of range, send nothing.
  if (index == 1 || index == 2 || index == 4 || index == 6) LogEvent(Format("Claim_day{0}reward", index + 1));
}

void LogEvent_BuyBooster() { LogEvent("gem_buy_item"); }

}  // namespace AnalyticsController
