/*
 * Sends the onboarding steps as a player reaches them and marks level and spending milestones in
 * the profile's counters. The public functions start a coroutine and forget it, so callers never
 * learn when or whether a report went out.
 */
#include "analytics/events/launch_funnel.h"

#include <algorithm>
#include <array>

#include "analytics/events/lobby_reports.h"
#include "analytics/events/player_reports.h"
#include "analytics/report.h"
#include "base/format.h"
#include "base/message_broker.h"
#include "events/lobby_events.h"
#include "events/profile_events.h"

namespace AnalyticsController {
namespace {

constexpr int MilestoneLevel = 6;
// Must stay in falling order: the search stops at the first amount reached, so 120 dollars marks
// 100 alone.
constexpr std::array SpendingMilestones = {200, 150, 100, 50, 20, 15, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1};

Task<> WaitUntilManager() {
  if (Sources().HasOpenedLobby()) co_return;
  co_await MessageBroker::Receive<ManagerInitialized>().Where(
      [](const ManagerInitialized& message) { return message.Key == "All"; });
}

Task<> WaitForLobby() {
  if (!HasProfile()) co_await MessageBroker::Receive<UserDataInitialized>();
  co_await WaitUntilManager();
}

Task<> TryLogEvent_SEQUENCE_CONNECT() {
  co_await WaitForLobby();
  LogEvent_SEQUENCE_CONNECT();
}

Task<> ReportStep(FirstProgress_V2 step) {
  // The connect report waits for the lobby in its own task, so the launch step can go out before a
  // profile exists; it is then sent without being recorded.
  if (step == FirstProgress_V2::App_Launched) {
    TryLogEvent_SEQUENCE_CONNECT().Forget();
  } else {
    co_await WaitForLobby();
  }
  // Comes before the duplicate check, so a repeated step still sends the state.
  if (step == FirstProgress_V2::Loading_Resources_Finished) LogEvent_STATE_INFO(0);
  IsFirstPlay_V2();

  const int number = static_cast<int>(step);
  if (HasProfile()) {
    if (Counters().ContainsFirstProgress(number)) co_return;
    Counters().AddFirstProgress(number);
  }
  LogEvent("INITIAL_LAUNCH_FUNNEL", {{"STEP", Format("{0:00}.{1}", number, step)}});
}

void Mark(const std::string& milestone) {
  if (Counters().GetCountOnly(milestone) == 0) Counters().GetCount(milestone);
}

Task<> MarkMilestones() {
  co_await Wait::Until(HasSavedProfile);
  if (Player().Level == MilestoneLevel) Mark("login_is_level6");
  const float spent = Sources().Payments().TotalUSDSpent;
  const auto reached = std::ranges::find_if(SpendingMilestones, [spent](int dollars) { return spent >= dollars; });
  if (reached != SpendingMilestones.end()) Mark(Format("totalrechargedollars_{0}", *reached));
}

}  // namespace

void ReportProgressV2(FirstProgress_V2 step) { ReportStep(step).Forget(); }

void ReportProgressQuestIdFinished(int questId) {
  // Id 1000 parses as Quest_Finished_1000; an id with no such step is ignored.
  if (const auto step = ParseEnum<FirstProgress_V2>(Format("Quest_Finished_{0}", questId))) ReportProgressV2(*step);
}

void ReportProgressV3() { MarkMilestones().Forget(); }

}  // namespace AnalyticsController
