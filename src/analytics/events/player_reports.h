#pragma once

#include <string_view>

#include "analytics/parameters.h"

// The player's progress, state and profile.
namespace AnalyticsController {

NAMED_ENUM(ProfilePopupOpenedBy, None, Friend, Guild, Tutorial_Guild, Tutorial_Friend, Option, New_Profile);

void LogEvent_levelUP(int newLevel);
void LogEvent_vippoint_change(std::string_view earnedBy, int beforeValue, int currentValue, int getValue,
                              int currentVIPLevel);
void LogEvent_community_jump(std::string_view type, std::string_view by);
void LogEvent_cooking_level_fail(std::string_view levelId, std::string_view type, int failCount);
void LogEvent_cooking_level_win(std::string_view levelId, std::string_view type, int times);
void LogEvent_task_trigger(std::string_view taskId, std::string_view areaId, int goldNum);
void LogEvent_task_completed(std::string_view taskId, std::string_view areaId, int goldNum, int times);

void LogEvent_COMPLETE_GUIDE();
/// The kitchens' combo tutorial counts as the same goal.
inline void LogEvent_Tutorial_Complete() { LogEvent_COMPLETE_GUIDE(); }
/// Also without a profile.
void LogEvent_Tutorial_Finish(std::string_view tutorialStep);

/// 0 stands for the player's present purchase group.
void LogEvent_STATE_INFO(int nextGroup);
/// Before the new nickname is stored.
void LogEvent_PROFILE_PICTURE_SET(int profileIndex, ProfilePopupOpenedBy openedBy, bool isChangedNickname);
/// `type` is a currency, an item type or a decoration's key.
void LogEvent_DeepLinkReward(const ParameterValue& type, int amount);
/// `index` counts from 0.
void LogEvent_SevenReward(int index);
void LogEvent_BuyBooster();

}  // namespace AnalyticsController
