/*
 * Passes events and user properties to Firebase, ThinkingData, Adjust and Facebook, all of them as
 * AnalyticsCall values through Send. The boot hook runs RuntimeInit, which starts the Firebase
 * check, sets up ThinkingData and launches a wait for the saved profile. Until the check answers,
 * LogEvent queues its events in the shared Hub; OnFirebaseChecked then replays or discards them.
 * The Hub also keeps the device id and the first-play flag that both first-play questions share.
 */
#include "analytics/hub.h"

#include <array>
#include <utility>
#include <vector>

#include "analytics/app_event_data_local.h"
#include "analytics/report.h"
#include "analytics/sinks/analytics_kit.h"
#include "analytics/user_properties.h"
#include "backend/environment.h"
#include "backend/player_ids.h"
#include "base/console.h"
#include "engine/scene/application.h"
#include "framework/context/service_settings.h"
#include "platform/device.h"
#include "platform/key_value_store.h"
#include "utils/lobby/app_utils.h"

namespace AnalyticsController {
namespace {

using enum AnalyticsAction;
using enum AnalyticsService;

constexpr const char* FirstPlayKey = "IsFirstPlay";

/// In the order of `AdjustMoment`.
constexpr std::array AdjustSettings = {
    "adjust_advert_accepted",    "adjust_rewarded_advert_earned", "adjust_login_started",
    "adjust_jewels_spent",       "adjust_inventory_press_38",     "adjust_inventory_press_55",
    "adjust_quest_completed",    "adjust_quest_milestone_1",      "adjust_quest_milestone_6",
    "adjust_quest_milestone_10", "adjust_quest_milestone_16",
};

// LogEvent acts on this: it queues while Starting, sends when Ready and discards when Failed.
enum class FirebaseState { Starting, Ready, Failed };

/// A check that never answers must not hold a whole session's events. Past this the newest go: the first ones of a
/// session (its start, lessons, first levels) happen once, what follows mostly repeats the board's moves, and the
/// dashboards still get an unbroken start.
constexpr std::size_t HeldLimit = 256;

// The state shared by the functions below, reached through Global<Hub>(). The device id is read
// once, when the Hub is built, so events carry the same one for as long as it lives.
struct Hub {
  FirebaseState firebase = FirebaseState::Starting;
  std::vector<std::pair<std::string, Parameters>> heldEvents;
  int droppedHeld = 0;
  bool isFirstPlay = false;
  std::string deviceId = Defines::GetUniqueIdentifier();
};

void Send(const AnalyticsCall& call) { AnalyticsKit::Current().Send(call); }

void SetCommonParameters_Firebase() {
  Send({Firebase,
        UserSet,
        {},
        {{"LANGUAGE", Device::Current().Language()},
         {"APP_VERSION_CODE", GlobalVars::Version()},
         {"PLATFORM", Device::Current().PlatformName()}}});
}

// Ends the holding of events, whichever way the check went.
void OnFirebaseChecked(std::string_view status) {
  Hub& hub = Global<Hub>();
  // The queue is emptied before the status is looked at, so a failed check releases the held
  // events too.
  const auto held = std::exchange(hub.heldEvents, {});
  const int dropped = std::exchange(hub.droppedHeld, 0);
  if (status != AnalyticsKit::Available) {
    hub.firebase = FirebaseState::Failed;
    return AppUtils::Error(Format("Could not resolve all Firebase dependencies: {0}", status));
  }
  // Collection is switched on before anything is sent, and the user properties and the login go
  // ahead of the held events.
  Send({Firebase, EnableCollection});
  SetCommonParameters_Firebase();
  LogAppEvent_Firebase("login");
  hub.firebase = FirebaseState::Ready;
  if (dropped > 0) Console::Warning(Format("Firebase was ready too late for the last {0} events held for it", dropped));
  // The replay keeps the order of arrival and calls the direct form, as these events have already
  // been through LogEvent.
  for (const auto& [name, parameters] : held) LogAppEvent_Firebase(name, parameters);
}

void Init_Firebase() { AnalyticsKit::Current().CheckFirebaseDependencies(OnFirebaseChecked); }

void Init_ThinkingAnalytics() {
  SetCanLogUserData(false);
  // Asking makes the kit create its id before the first event.
  AnalyticsKit::Current().ThinkingDeviceId();
  Send({ThinkingData, AutoTrack, {}, {{"app_start", true}, {"app_end", true}, {"app_install", true}}});
  // Calibration asks a time server, so it is left out when there is no network.
  if (Device::Current().IsNetworkReachable()) {
    Send({ThinkingData, CalibrateTime, ServiceSettings::Current().GetString("analytics_time_server")});
  }
  SetupSuperProperties();
  Application::Quitting().Add([] { OnQuit(); });
}

/// Sends the counters whose period ended while the game was closed.
Task<> Initialize() {
  // Counters() throws without a profile, so both sends wait until the profile and the lobby are
  // there.
  co_await Wait::Until(HasSavedProfile);
  Counters().TrySendMissionGameDailyData();
  Counters().TrySendLobbyDailyData();
}

const BootHook StartAnalytics{BootStage::AfterFirstScene, RuntimeInit};

}  // namespace

std::string ParameterValue::ToString() const {
  // The branch is chosen at compile time, so ToText needs no overload for the empty state.
  return std::visit(
      []<class T>(const T& value) {
        if constexpr (std::same_as<T, std::monostate>) {
          return std::string();
        } else {
          return ToText(value);
        }
      },
      Held);
}

void RuntimeInit() {
  Init_Firebase();
  Init_ThinkingAnalytics();
  Initialize().Forget();
}

void ClearParametersBase(Parameters& inst) {
  inst = {{"device_id", DeviceId()}, {"APP_VERSION", Application::Version()}, {"IS_DEBUG", false}};
}

void ClearParameters(Parameters& inst) {
  // Taken once, so that the count and the sum come from the same answer.
  const auto payments = Sources().Payments();
  // The assignment replaces the whole map, so whatever inst held is lost. Callers add their own
  // keys afterwards.
  inst = {{"device_id", DeviceId()},
          {"PAY_COUNT", payments.TotalPayCount},
          {"PAY_PRICE", payments.TotalUSD},
          {"APP_VERSION", Application::Version()},
          {"IS_DEBUG", false}};
}

// If 300 events arrive while Firebase is starting, the first 256 are held and the other 44 are
// merely counted for the warning in OnFirebaseChecked.
void LogEvent(std::string_view logEvent, const Parameters& parameters) {
  Hub& hub = Global<Hub>();
  if (hub.firebase == FirebaseState::Ready) return LogAppEvent_Firebase(logEvent, parameters);
  // After a failed start nothing would ever collect them.
  if (hub.firebase != FirebaseState::Starting) return;
  if (hub.heldEvents.size() < HeldLimit) {
    // The queue stores its own copies, since the caller's name and parameters may be gone by the
    // time of the replay.
    hub.heldEvents.emplace_back(logEvent, parameters);
  } else {
    ++hub.droppedHeld;
  }
}

// Values are turned into text here, so a value that holds nothing goes out as an empty string.
// Standard exceptions are logged and not passed on, which keeps a failed report from interrupting
// its caller.
void LogAppEvent_Firebase(std::string_view eventName, const Parameters& parameters) {
  try {
    if (!AnalyticsKit::Current().HasMobileServices()) return;
    AnalyticsCall call{Firebase, Event, std::string(eventName)};
    for (const auto& [key, value] : parameters) call.Values.Set(key, value.ToString());
    Send(call);
  } catch (const std::exception& error) {
    AppUtils::LogException(error);
  }
}

void SetUserId(std::string_view id) { Send({Firebase, Identify, std::string(id)}); }

namespace {
// The constant exists for its initializer, which hands SetUserId to the id controller during
// static initialization, before RuntimeInit runs.
const bool IdentifiesThePlayer = UidController::TellIdTo(&SetUserId);
}  // namespace

void LogAppEvent_Ta(std::string_view eventName, const Parameters& parameters) {
  // Super properties accompany every event in ThinkingData, so the time is refreshed before the
  // event is sent.
  UpdateSuperPropertiesEventTime();
  Send({ThinkingData, Event, std::string(eventName), parameters});
}

void LogAppEvent_Ta_Once(std::string_view eventName, const Parameters& parameters, std::string_view firstCheckId) {
  UpdateSuperPropertiesEventTime();
  Send({ThinkingData, FirstEvent, std::string(eventName), parameters, std::string(firstCheckId)});
}

void LogAppEvent_Ta_UserSet(const Parameters& userProps, bool once) {
  Send({ThinkingData, once ? UserSetOnce : UserSet, {}, userProps});
}

void LogAppEvent_Ta_UserAdd(const Parameters& userProps) { Send({ThinkingData, UserAdd, {}, userProps}); }

std::string AdjustToken(AdjustMoment moment) {
  // The moment's number is the index into AdjustSettings: JewelsSpent is 3 and gives
  // "adjust_jewels_spent". A moment added without its setting makes at() throw, and one inserted
  // out of order shifts the names after it.
  return ServiceSettings::Current().GetString(AdjustSettings.at(static_cast<size_t>(moment)));
}

void LogAdjustEvent(std::string_view logEvent) {
  if (!logEvent.empty()) Send({Adjust, Event, std::string(logEvent)});
}

void LogAppEvent_FB(std::string_view logEvent, const Parameters& parameters, std::optional<float> valueToSum) {
  try {
    if (AnalyticsKit::Current().HasMobileServices()) {
      Send({Facebook, Event, std::string(logEvent), parameters, {}, valueToSum});
    }
  } catch (const std::exception&) {
    // Nothing relies on these events.
  }
}

const std::string& DeviceId() { return Global<Hub>().deviceId; }

int GetConnectedDays() { return GetConnectedDays(AppUtils::GetGameTime()); }

// Time of day is ignored: a first access at 23:50 counts as one day at 00:10 the same night. The
// check comes first because Player() throws without a profile.
int GetConnectedDays(DateTime fromDays) { return HasProfile() ? DaysBetween(Player().FirstAccessDate, fromDays) : 0; }

int GetSinceLastPay() { return DaysSince(Sources().Payments().LastPayTime); }

// Asking changes the answer, so a caller should keep the result. With a profile it is true just
// for a call that finds the profile unmarked, because that call marks it.
bool IsFirstPlay_V2() {
  bool& isFirstPlay = Global<Hub>().isFirstPlay;
  if (!isFirstPlay) {
    KeyValueStore& preferences = KeyValueStore::Preferences();
    isFirstPlay = preferences.GetInt(FirstPlayKey) == 0;
    // A device without the key gets 0 and still counts as new the next time the key is read;
    // finding that stored 0 turns it into 1, which ends it.
    if (isFirstPlay) preferences.SetInt(FirstPlayKey, preferences.HasKey(FirstPlayKey) ? 1 : 0);
  }
  if (HasProfile()) {
    // The profile's mark overrules the device, so a marked profile on a new device is no first
    // play.
    if (Sources().MarkFirstPlay() == 1) isFirstPlay = false;
    if (isFirstPlay) Sources().SaveProfile();
  }
  return isFirstPlay;
}

bool IsFirstPlay() {
  bool& isFirstPlay = Global<Hub>().isFirstPlay;
  // Once the shared flag is true it is returned without asking the profile again; IsFirstPlay_V2
  // is what lowers it.
  if (isFirstPlay) return true;
  isFirstPlay = Sources().MarkFirstPlay() == 0;
  if (isFirstPlay) Sources().SaveProfile();
  return isFirstPlay;
}

}  // namespace AnalyticsController
