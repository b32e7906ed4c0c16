#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/enum.h"

// The lobby has notices of its own by these names.
namespace NotificationsImpl {

/// What a notification of the cooking side is about. The numbers are part of the ids that devices keep, so they
/// never change.
NAMED_ENUM(NotificationType, NewDailyTask, ExpiringTask, FirstLifeRestored, LivesRestored, NewDailyReward,
           ReturnToGame1, ReturnToGameN, GrindingLevelAvailable, CakesRestored, EventStart, EventEndSoon, EventMiddle,
           FoodCourtStart, FoodCourtMiddle, FoodCourtEndSoon, HappyHourStart, HappyHourMiddle, ContestStart,
           ContestMiddle, ContestEndSoon, MarathonStart, MarathonMiddle, MarathonEndSoon, ExtraContentStart,
           ExtraContentPreMiddle, ExtraContentMiddle, ExtraContentAfterMiddle, ExtraContentEnd, MegaFoodTruckStart,
           MegaFoodTruckMiddle, MegaFoodTruckEndSoon, MegaFoodTruckProgress, TournamentStart, TournamentMiddle,
           TournamentEndSoon, TournamentDayAfter, ChefCardStart, ChefCardPreMiddle, ChefCardAfterMiddle, ChefCardEnd,
           DinerStart, DinerEnd, CharityEventStart, CharityEventPreMiddle, CharityEventAfterMiddle, CharityEventEndSoon,
           BattlePassEventStart, BattlePassEventPreMiddle, BattlePassEventAfterMiddle, BattlePassEventEndSoon,
           BattlePassSpecialStart, BattlePassSpecialPreMiddle, BattlePassSpecialAfterMiddle, BattlePassSpecialEndSoon,
           ClansTournamentStart, ClansTournamentMiddle, ClansTournamentEnd, ClansInactiveTwoDays,
           ClansInactiveTwentyDays, ClansLifeRequestReady);

/// One notification for the device: its id, its text in the current language, and its group.
struct Notification {
  /// Room for the variants of one type.
  static constexpr int Distance = 1000;
  static constexpr std::string_view LocaleIdPrefix = "Notifications.";

  /// The text is "Notifications." + the type + `suffix`, or one of its numbered variants ("_0", "_1", ...) drawn at
  /// random. `param` fills {0}, and `second` {1}.
  explicit Notification(NotificationType type, int add = 0, std::string_view suffix = {},
                        std::optional<std::string> param = {}, std::optional<std::string> second = {});

  static int CreateId(NotificationType type, int add = 0) { return static_cast<int>(type) * Distance + add; }
  /// 0, with an error, for a type that has none.
  static int GetGroupId(NotificationType type);

  int Id = 0;
  std::string Message;
  int GroupId = 0;
};

}  // namespace NotificationsImpl
