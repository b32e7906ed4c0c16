#pragma once

#include "analytics/events/advert_reports.h"
#include "base/task.h"
#include "base/unbuilt.h"

/// Shows the rewarded adverts of the lobby and of the cooking windows.
namespace AdsController {

/// True once the player has watched it to the end.
inline Task<bool> AsyncShowRewardAd(AnalyticsController::RewardAdsType /*type*/) {
  UNBUILT("adverts: rewarded adverts");
  co_return false;
}

}  // namespace AdsController
