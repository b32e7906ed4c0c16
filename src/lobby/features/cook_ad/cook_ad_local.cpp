/*
 * Keeps the adverts' counters by key in a plain list, making a record on first use and clearing
 * them all when the date changes.
 */
#include "lobby/features/cook_ad/cook_ad_local.h"

#include <algorithm>

#include "utils/lobby/game_time.h"

bool CookAd::IsNeedToChange() const { return Time == DateTime() || AppUtils::GetGameTime() >= Time; }

// A new key grows the vector, which can move the records, so a reference obtained earlier must not
// be kept across this call.
CookAd& CookAdLocal::GetCookAd(std::string_view key) {
  const auto found = std::ranges::find(CookAds, key, &CookAd::Key);
  if (found != CookAds.end()) return *found;
  CookAd& made = CookAds.emplace_back();
  made.Key = std::string(key);
  return made;
}

void CookAdLocal::SetCookAdCount(std::string_view key, int) { GetCookAd(key).SetCount(); }

void CookAdLocal::SetCookAdTime(std::string_view key, DateTime time) { GetCookAd(key).Time = time; }

void CookAdLocal::Refresh() {
  const DateTime now = AppUtils::GetGameTime();
  // Dates are compared without their times: after a refresh at 23:50, one at 00:10 counts as a new
  // day. An unset date refreshes at once.
  if (CookAdDateTime != DateTime() && (now.Date() - CookAdDateTime.Date()).TotalDays() < 1) return;
  for (CookAd& ad : CookAds) ad.Init();
  CookAdDateTime = now;
}
