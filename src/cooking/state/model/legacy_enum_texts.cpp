// The enumerations whose texts in saves and configs are not their member names.

#include "cooking/state/config/task_info.h"
#include "cooking/state/model/achievement_type.h"
#include "cooking/state/model/common_notification_type.h"
#include "cooking/state/model/extra_target_type.h"
#include "cooking/state/model/nav_action.h"
#include "framework/enums/enum_factory.h"
#include "ids/message_types.h"

namespace {

// Each block registers the table of one enumeration. The blocks also keep the `using enum` names
// apart: Unknown, Level, Food and Combo each belong to more than one of these types, and would
// clash in a single scope.
bool RegisterLegacyTexts() {
  {
    using enum CommonNotificationType;
    // Every member has an entry, so a new group of notifications needs one here too. The texts are
    // matched against stored data, so even "maraphon" has to keep its spelling.
    RegisterLegacyEnum<CommonNotificationType>({{Unknown, ""},
                                                {Lives, "lives"},
                                                {DailyTask, "daily_task"},
                                                {DailyReward, "daily_reward"},
                                                {GrindLevel, "grind_level"},
                                                {Cupcakes, "cupcakes"},
                                                {ReturnToGame, "return_to_game"},
                                                {ExtraMapEvent, "extra_map_event"},
                                                {HappyHour, "happy_hour"},
                                                {Maraphon, "maraphon"},
                                                {Tournament, "tournament"},
                                                {ExtraContentEvent, "extra_content_event"},
                                                {LunchRush, "lunch_rush"},
                                                {Diner, "diner"},
                                                {CharityEvent, "charity_event"},
                                                {HappyChef, "happy_chef"},
                                                {BattlePass, "battle_pass"},
                                                {Clans, "clans"}});
  }
  {
    using enum ExtraTargetType;
    // Configs reach these texts through READ_THROUGH_FACTORY, which falls back to Unknown. Foods
    // are matched to these goals by number in `ExtraTargetExtensions::IsEqual`, so a text here has
    // no influence on that match, while reordering the members would.
    RegisterLegacyEnum<ExtraTargetType>({{Combo, "combo"},
                                         {ComboX5, "combox5"},
                                         {Drinks, "drinks"},
                                         {Meat, "meat"},
                                         {Fish, "fish"},
                                         {Greens, "greens"},
                                         {Dishes, "dishes"},
                                         {Visitors, "visitors"},
                                         {Unknown, ""}});
  }
  {
    using enum NavAction::ActionType;
    // These are the words before the colon in an action, as in "city:NewYork", which
    // `NavAction::FromString` looks up.
    RegisterLegacyEnum<NavAction::ActionType>({{None, ""}, {City, "city"}, {Region, "region"}, {Level, "level"}});
  }
  {
    using enum TaskInfo::Types;
    // The spelling is not uniform: "win_streak" and "facebook_login" have an underscore, but
    // "battlepass" and "clanhelp" do not. The pass is "battle_pass" among the notifications, so a
    // text can't be copied from one table to another.
    RegisterLegacyEnum<TaskInfo::Types>({{Visitor, "visitor"},
                                         {Food, "food"},
                                         {Like, "like"},
                                         {Level, "level"},
                                         {WinStreak, "win_streak"},
                                         {FacebookLogin, "facebook_login"},
                                         {BattlePass, "battlepass"},
                                         {ChefCard, "chefcard"},
                                         {ClanHelp, "clanhelp"},
                                         {ClanJoin, "clanjoin"},
                                         {EventLevel, "eventlevel"},
                                         {ChestTicket, "chestticket"},
                                         {None, ""}});
  }
  {
    using enum VisitorTaskInfo::VisitorTypes;
    // The tables are registered by enumeration type, so "common" can stand here and in the next
    // one with a meaning of its own.
    RegisterLegacyEnum<VisitorTaskInfo::VisitorTypes>({{Common, "common"}, {CityVisitor, "city_visitor"}});
  }
  {
    using enum LevelTaskInfo::LevelTypes;
    // Here the word for the city case is plain "city", where the visitor tasks above use
    // "city_visitor".
    RegisterLegacyEnum<LevelTaskInfo::LevelTypes>({{Common, "common"}, {City, "city"}});
  }
  {
    using enum AchievementType;
    // All members are listed, in the order of their declaration, which makes a forgotten one easy
    // to spot. Words are joined by underscores throughout, so GrindLevelWin is "grind_level_win".
    RegisterLegacyEnum<AchievementType>({{Unknown, ""},
                                         {Customers, "customers"},
                                         {Likes, "likes"},
                                         {Tips, "tips"},
                                         {Money, "money"},
                                         {GrindLevelWin, "grind_level_win"},
                                         {MoneySpend, "money_spend"},
                                         {TaskComplete, "task_complete"},
                                         {Combo, "combo"},
                                         {BoosterWin, "booster_win"},
                                         {BoosterUse, "booster_use"},
                                         {Food, "food"},
                                         {WinRow, "win_row"},
                                         {WinAtDay, "win_at_day"},
                                         {PlayAtDay, "play_at_day"},
                                         {CafeUpgrade, "cafe_upgrade"},
                                         {LevelTier, "level_tier"}});
  }
  {
    using enum WinRowParamType;
    // These name the condition of a `WinRow` achievement, whose own text, "win_row", is in the
    // table above.
    RegisterLegacyEnum<WinRowParamType>({{Unknown, ""},
                                         {NotAwayVisitors, "not_away_visitors"},
                                         {NotOvercook, "not_overcook"},
                                         {DontUseTrash, "dont_use_trash"}});
  }
  {
    using enum MessageStatus;
    RegisterLegacyEnum<MessageStatus>({{Unknown, ""}, {Unread, "unread"}, {Read, "read"}});
  }
  {
    using enum MessageType;
    // Unlike the tables for achievements, these run the words together, as in "asklivesconfirm".
    RegisterLegacyEnum<MessageType>(
        {{Unknown, ""}, {AskLives, "asklives"}, {AskLivesConfirm, "asklivesconfirm"}, {Remind, "remind"}});
  }
  // The result carries no information. It exists so that the call can initialise a constant.
  return true;
}

// Initialising this constant runs the registration during static initialisation, with no call from
// elsewhere. The order between source files is not fixed, so static initialisers in other files
// can't count on the tables being there.
[[maybe_unused]] const bool Registered = RegisterLegacyTexts();

}  // namespace
