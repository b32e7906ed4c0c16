/*
 * Gathers a player's account, history and progress into one map of texts keyed by numeric field
 * ids. SetupCustomData passes the map through three helpers, each of which writes its own group of
 * fields, and then adds the user code and the context. A fact that is unknown is left out rather
 * than written blank, so a reader of the map has to allow for absent keys. Dates are shifted by
 * UtcToPacificTime before they are formatted.
 */
#include "cooking/utils/tech_support.h"

#include "base/format.h"
#include "base/frame_time.h"
#include "base/math.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/core/controller_download.h"
#include "cooking/state/core/controller_time.h"
#include "cooking/state/core/starter_common.h"
#include "cooking/state/economy/controller_balance.h"
#include "cooking/state/economy/controller_purchases.h"
#include "cooking/state/messaging/controller_statistics.h"
#include "cooking/state/social/controller_social.h"
#include "cooking/ui/common_windows/support_page.h"

namespace Wrapper_Tech_Support {
namespace {

constexpr float SecondsInMinute = 60;
constexpr float SecondsInHour = 3600;

enum Field : int64_t {
  CreationHour = 360018659014,
  CreationMinute = 360018659094,
  Email = 360018655554,
  IsFacebookLogged = 360018673433,
  LastPurchase = 360018673453,
  SessionStart = 360018673633,
  SessionDate = 360018673613,
  SessionHours = 360018769454,
  TotalHours = 360018783553,
  LastStartedLevel = 360009862814,
  MaxLevel = 360018674733,
  Spoons = 360018674893,
  Coins = 360018675073,
  IsPayer = 360020089313,
  UserCode = 360018915834,
  Context = 360019477193,
};

const char* Flag(bool value) { return value ? "true" : "false"; }

// The first Sunday on or after the day, at the same time of day. Sunday counts as 0, so a
// Wednesday (3) moves on by (7 - 3) % 7 = 4 days, and the last % 7 keeps a Sunday where it is.
DateTime SundayFrom(DateTime day) { return day.AddDays((7 - static_cast<int>(day.DayOfWeek())) % 7); }

void AddAccount(CustomData& data) {
  const DateTime created = Controller_Time::Instance()->FirstLaunchTime();
  data[CreationHour] = Format("account_created_{0:HH}", UtcToPacificTime(created));
  // The minute needs no shift to Pacific time, which is a whole number of hours from UTC. Seconds
  // are rounded in: 12 minutes and 45 seconds make 12.75, written as 13.
  data[CreationMinute] = ToText(Math::RoundToInt(created.Minute() + created.Second() / SecondsInMinute));

  const Controller_Social& social = *Controller_Social::Instance();
  if (!social.CurrentUser().Email.empty()) data[Email] = social.CurrentUser().Email;
  data[IsFacebookLogged] = Flag(social.IsFacebookLogged());
}

void AddHistory(CustomData& data) {
  const Controller_Statistics& statistics = *Controller_Statistics::Instance();
  if (!statistics.LastPurchase().empty()) {
    data[LastPurchase] = Format("date={0:yyyy-MM-dd HH:mm} productID={1}",
                                UtcToPacificTime(statistics.LastPurchaseDate()), statistics.LastPurchase());
  }
  if (const Controller_Time& time = *Controller_Time::Instance(); time.IsAvailable()) {
    // The session's start is worked out backwards, by taking the running time in seconds from the
    // present. Without an available clock both start fields stay out.
    const DateTime start = UtcToPacificTime(time.InterpolatedTime()).AddSeconds(-FrameTime::RealTime());
    data[SessionStart] = start.ToString("yyyy-MM-dd HH:mm");
    data[SessionDate] = start.ToString("yyyy-MM-dd");
  }
  data[SessionHours] = ToText(FrameTime::RealTime() / SecondsInHour);
  data[TotalHours] = ToText(statistics.SecondsInGame() / SecondsInHour);
  // The stored index may match no level, and then the field is left out.
  if (const LevelId level = LevelId::FromGlobalIndex(statistics.MostRecentLevelStart()); level.IsExists()) {
    data[LastStartedLevel] = ToText(level);
  }
}

void AddProgress(CustomData& data) {
  const Controller_Progress& progress = *Controller_Progress::Instance();
  const Controller_Balance& balance = *Controller_Balance::Instance();
  const std::string city = progress.GetLastUnlockedCityName();
  // Shifted by one, so that index 0 reads as level 1.
  data[MaxLevel] = ToText(progress.MaxLevelId().GlobalIndex() + 1);
  data[Spoons] = Format("{0} - spoons", balance.GetReal());
  data[Coins] = Format("{0} - {1} coins", balance.GetGold(city), city);
  data[IsPayer] = Flag(Controller_Purchases::Instance()->TotalPurchases() > 0);
}

}  // namespace

void ShowSupportPage(const std::optional<std::string>& contextOfSupportUsage) {
  if (!Controller_Download::Instance()->IsConnected())
    return Starter_Common::AbstractInstance()->OpenNoConnectionWindow();
  // No support desk takes the request yet, so the player is sent to the maker's page with it ready.
  SetupCustomData(contextOfSupportUsage);
  SupportPage::Open();
}

CustomData SetupCustomData(const std::optional<std::string>& contextOfSupportUsage) {
  CustomData data;
  AddAccount(data);
  AddHistory(data);
  AddProgress(data);
  if (const std::string code = Controller_Download::Instance()->UserCode(); !code.empty()) data[UserCode] = code;
  if (contextOfSupportUsage) data[Context] = *contextOfSupportUsage;
  return data;
}

DateTime UtcToPacificTime(DateTime timeUtc) {
  // The first eight hours of the range have no Pacific counterpart, so they clamp to the minimum
  // instead of falling below it.
  if (timeUtc < DateTime::MinValue().AddHours(8)) return DateTime::MinValue();
  if (timeUtc == DateTime::MaxValue()) return timeUtc;
  // From the second Sunday of March to the first of November, at two in the morning there.
  const DateTime summerStart = SundayFrom(DateTime(timeUtc.Year(), 3, 8, 10));
  // Both bounds are in UTC: two in the morning is 10:00 by the winter offset of 8 hours and 9:00
  // by the summer one of 7. In 2024 summer runs from 10 March 10:00 to 3 November 9:00, so noon
  // UTC on 1 July becomes 5:00.
  const DateTime summerEnd = SundayFrom(DateTime(timeUtc.Year(), 11, 1, 9));
  return timeUtc.AddHours(timeUtc >= summerStart && timeUtc < summerEnd ? -7 : -8);
}

}  // namespace Wrapper_Tech_Support
