/*
 * Holds the limits, timings and rewards of clans as plain data, which Describe ties to XML. The
 * numbers start at 0 and stay so until something is read.
 */
#pragma once

#include "base/fields.h"
#include "framework/time/time_delta.h"
#include "ids/region_id.h"
#include "ids/reward_info.h"

/// The clans' definitions.
struct ClansInfo {
  /// The first level of this region opens clans.
  ::RegionId RegionId;
  int LivesRewardCount = 0;
  int MaxLivesHelpCount = 0;
  TimeDelta HoursToNextLiveHelp;
  int MaxMessagesCount = 0;
  int MaxMembersCount = 0;
  int FirstClanNameLength = 0;
  int SecondClanNameLength = 0;
  RewardInfo StartupStickers;
  // A bare number, unlike HoursToNextLiveHelp, so its type carries no unit.
  float PlayersStateRefreshTimeOut = 0;
  int MaxMessageCharSize = 0;
  int MaxClanNameCharSize = 0;
  RewardInfo ClansChatNoticeReward;

  void Describe(Fields& f);
};
