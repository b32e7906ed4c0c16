/*
 * Logs the device in to the game server and holds the resulting session and account.
 * `Authenticate` runs `LogDeviceIn` when no session is live, then `FetchAccount`. Both catch their
 * errors and drop session and account together, so success is read from the state afterwards. The
 * ban flag lives apart from them, also in the preferences, and survives `Invalidate`.
 */
#include "backend/nakama/nakama_session_api.h"

#include "backend/environment.h"
#include "backend/nakama/rpc_response.h"
#include "base/singleton.h"
#include "framework/log/debug.h"
#include "platform/key_value_store.h"

namespace {

/// Misspelt, as it stands on players' devices.
constexpr std::string_view KeyIsBanned = "__nakama_acount_is_banned";

Ref<NakamaClient> CreateClient() {
  const EnvironmentData environment = Defines::Environment();
  return MakeRef<NakamaClient>(environment.UseSsl ? "https" : "http", environment.ServerHost, environment.ServerPort,
                               environment.ServerKey);
}

}  // namespace

void UserMetadata::Describe(Fields& f) {
  f("Level", Level);
  f("Vip_Level", Vip_Level);
  f("Vip_Point", Vip_Point);
  f("Play_Time", Play_Time);
  f("Save_Timestamp", Save_Timestamp);
  f("Disabled", Disabled);
  f("Servotarvik_Id", Servotarvik_Id);
  f("Profile_Image", Profile_Image);
  f("Assist_Count", Assist_Count);
  f("Helped_Count", Helped_Count);
  f("Request_Message_Key", Request_Message_Key);
}

NakamaSessionApi& NakamaSessionApi::Instance() { return Global<NakamaSessionApi>(); }

UserMetadata NakamaSessionApi::GetUserMetadata(std::string_view json) {
  try {
    return FromJson<UserMetadata>(json);
  } catch (const Exception& error) {
    Debug::LogErrorFormat("[GetUserMetadata] {0}", ToText(error));
    return {};
  }
}

NakamaSessionApi::NakamaSessionApi() : _client(CreateClient()) {}

void NakamaSessionApi::Invalidate() {
  _session = nullptr;
  _account.reset();
}

void NakamaSessionApi::Reauthenticate() {
  Debug::Log("Account not found or invalid token. Invalidate session and reauthenticate");
  // Must come before the login: a refused token may not have expired by its own clock, and
  // `Authenticate` would then go on with it instead of logging the device in.
  Invalidate();
  // Only once: a server that accepts every login and no token would otherwise be asked without end.
  Authenticate(false).Forget();
}

Task<NakamaResponse> NakamaSessionApi::Rpc(std::string id, std::string payload) {
  // An envelope that cannot be read throws here too, so callers have more to catch than connection
  // errors.
  co_return FromJson<NakamaResponse>(co_await _client->Rpc(_session, id, payload));
}

// The run's own flag holds even when the preferences are wiped under it.
bool NakamaSessionApi::IsBanned() const { return _isBanned || KeyValueStore::Preferences().GetInt(KeyIsBanned) == 1; }

void NakamaSessionApi::SetBanned(bool isBanned) {
  // Both copies must change together: `IsBanned` joins them with "or", so clearing one alone would
  // leave the ban in force.
  _isBanned = isBanned;
  KeyValueStore::Preferences().SetInt(KeyIsBanned, isBanned ? 1 : 0);
  KeyValueStore::Preferences().Flush();
}

Task<bool> NakamaSessionApi::Authenticate(bool mayStartOver) {
  if (IsAuthenticated()) co_return true;
  if (!HasLiveSession()) {
    if (!co_await LogDeviceIn()) co_return false;
  }
  co_await FetchAccount(mayStartOver);
  co_return IsAuthenticated();
}

Task<bool> NakamaSessionApi::LogDeviceIn() {
  // An expired session may still have its account beside it. Left there, it would pair with the
  // new session, and `IsAuthenticated` would be true before the fetch has answered.
  Invalidate();
  Debug::LogFormat("Device will authenticate to host={0}://{1}:{2}, Timeout={3}", _client->Scheme(), _client->Host(),
                   _client->Port(), NakamaClient::Timeout);
  try {
    _session = co_await _client->AuthenticateDevice(Defines::GetUniqueIdentifier());
    SetBanned(false);
    Debug::Log("New session userId=" + _session->UserId);
    co_return true;
  } catch (const Exception& error) {
    const auto* refusal = dynamic_cast<const ApiResponseException*>(&error);
    // Only this refusal sets the ban. A timeout or another error leaves the flag as it was, so a
    // banned device that starts offline stays banned.
    if (refusal && refusal->GrpcStatusCode == ApiResponseException::PermissionDenied) {
      Debug::LogErrorFormat("Authenticate error: {0}", error.what());
      SetBanned(true);
    }
    Debug::Log("Authenticate error: " + ToText(error));
    Invalidate();
    co_return false;
  }
}

Task<> NakamaSessionApi::FetchAccount(bool mayStartOver) {
  _client->GlobalRetryConfiguration = {.BaseDelayMs = 1, .MaxRetries = 5};
  try {
    _account = co_await _client->GetAccount(_session);
    // The devices listed are logins in themselves, so only the user is told.
    Debug::Log("Account: " + ToJson(_account->User));
    // Raised inside the `try`, so an exception that escapes the signal costs the session as a
    // failed fetch does.
    OnAuthenticate(*this);
  } catch (const ApiResponseException& error) {
    if (error.NeedsNewLogin() && mayStartOver) {
      // The new login is not awaited. The outer `Authenticate` can therefore answer false although
      // the background login succeeds later; `OnAuthenticate` tells of that.
      Reauthenticate();
    } else {
      Debug::Log("Authenticate ApiResponseException: " + ToText(error));
      Invalidate();
    }
  } catch (const Exception& error) {
    Debug::Log("Authenticate Exception: " + ToText(error));
    Invalidate();
  }
}
