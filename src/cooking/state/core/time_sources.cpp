/*
 * Keeps a server's time usable between answers by noting the real second at which each one came
 * and adding what has passed since. Both sources, the polled time service and the brainCloud
 * login, end every attempt in OnAnswer, which feeds the availability checks and the retry delay.
 */
#include "cooking/state/core/time_sources.h"

#include "backend/braincloud/braincloud_records.h"
#include "backend/environment.h"
#include "base/frame_time.h"
#include "cooking/state/core/context_cooking.h"
#include "events/backend_events.h"
#include "framework/events/event_manager.h"
#include "framework/text/parsing.h"

namespace {

constexpr double RetrySeconds = 5;
constexpr double RefreshSeconds = 60;

double RealSeconds() { return FrameTime::Now(TimeMode::Unscaled); }

std::optional<DateTime> ParseUnixSeconds(std::string_view text) {
  // The first and the last year are left out, as room for time zones and running timers.
  const int64_t earliest = DateTime::MinValue().AddYears(1).ToUnixSeconds();
  const int64_t latest = DateTime::MaxValue().AddYears(-1).ToUnixSeconds();
  const std::optional<int64_t> seconds = TrySafeParseToLong(text);
  if (!seconds || *seconds < earliest || *seconds > latest) return {};
  return DateTime::FromUnixSeconds(*seconds);
}

}  // namespace

// An answer of 12:00:00 taken at real second 100 reads as 12:00:30 at second 130. Before the first
// answer this counts from the Unix epoch, so check IsAvailable first.
DateTime Ctrl_Remote_Time::InterpolatedTime() const {
  return _lastServerTime.AddSeconds(RealSeconds() - _lastReqDoneTime.value_or(0));
}

// A failed attempt moves only the request time; an earlier server time stays valid and keeps
// running.
void Ctrl_Remote_Time::OnAnswer(std::optional<DateTime> serverTime) {
  _lastRequestTime = RealSeconds();
  if (!serverTime) return;
  _lastServerTime = *serverTime;
  _lastReqDoneTime = _lastRequestTime;
}

bool Ctrl_Remote_Time::IsLastAnswerOlderThan(double seconds) const {
  return !_lastRequestTime || RealSeconds() - *_lastRequestTime > seconds;
}

void Ctrl_Network_Time::Update() {
  if (_isRequestPending || !IsLastAnswerOlderThan(IsAvailable() ? RefreshSeconds : RetrySeconds)) return;
  // Set before Get, so that a response arriving inside the call can still clear it.
  _isRequestPending = true;
  Context_Cooking::Instance().RequestManager.Get(Defines::Environment().TimeUrl,
                                                 {this, &Ctrl_Network_Time::OnResponse});
}

void Ctrl_Network_Time::OnResponse(const WebResponse& response) {
  // Cleared on failure too, or Update would never ask again.
  _isRequestPending = false;
  OnAnswer(response.IsSuccess() ? ParseUnixSeconds(response.DataAsText()) : std::nullopt);
}

Ctrl_Brain_Cloud_Time::Ctrl_Brain_Cloud_Time() {
  EventManager::Subscribe(this, &Ctrl_Brain_Cloud_Time::OnLoginSuccess);
  EventManager::Subscribe(this, &Ctrl_Brain_Cloud_Time::OnLoginFailure);
}

// Only the constructor subscribes, so after a reset this object takes no more login times.
void Ctrl_Brain_Cloud_Time::Reset() {
  EventManager::Unsubscribe(this, &Ctrl_Brain_Cloud_Time::OnLoginSuccess);
  EventManager::Unsubscribe(this, &Ctrl_Brain_Cloud_Time::OnLoginFailure);
  Ctrl_Remote_Time::Reset();
}

void Ctrl_Brain_Cloud_Time::OnLoginSuccess(const BrainCloudLoginSuccess& e) {
  const int64_t milliseconds = e.UserInfo ? e.UserInfo->server_time : 0;
  // A login without a time counts as an attempt only.
  OnAnswer(milliseconds > 0 ? std::optional(DateTime::FromUnixMilliseconds(milliseconds)) : std::nullopt);
}

void Ctrl_Brain_Cloud_Time::OnLoginFailure(const BrainCloudLoginFailure&) { OnAnswer(std::nullopt); }
