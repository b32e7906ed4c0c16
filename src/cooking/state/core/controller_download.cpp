/*
 * Uploads the saved game state to the server, settles version conflicts with the copy kept there,
 * and keeps a connection flag refreshed by a timed probe. An upload runs from SaveUpload through
 * the coroutine Upload to OnSaveRequestDone, with _isUploading letting one run at a time. The
 * server's version string ties the rounds together: a success stores it, and the next upload sends
 * it back. On a conflict the server's state is parsed, migrated and compared with the local one;
 * if the local one wins, it goes up again under the server's version, otherwise the callback and
 * the event report the conflict.
 */
#include "cooking/state/core/controller_download.h"

#include <nlohmann/json.hpp>

#include "backend/nakama/nakama_session_api.h"
#include "base/format.h"
#include "base/frame_time.h"
#include "base/json.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/campaign/progress_state.h"
#include "cooking/state/core/configs.h"
#include "cooking/state/core/serializer_game_state.h"
#include "cooking/state/core/settings_cooking_api.h"
#include "cooking/state/core/starter_common.h"
#include "cooking/state/economy/controller_purchases.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/state/messaging/controller_statistics.h"
#include "cooking/state/migration/migrator_state.h"
#include "cooking/state/migration/version_support.h"
#include "cooking/state/social/controller_social.h"
#include "events/app_events.h"
#include "events/social_events.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"
#include "framework/xml/xml_utils.h"
#include "platform/encoding.h"
#include "platform/fetch.h"
#include "platform/file_system.h"

namespace {

constexpr float CheckConnectionSeconds = 1;
constexpr int StatusConflict = 409;

// The side with the larger count wins. Fail means that the server's state has no value to compare.
NAMED_ENUM(StateComparisonResult, Fail, Equal, Local, Remote);

// A server that sends the state as raw XML in place of Base64 is read all the same.
namespace RawJsonFix {
constexpr std::string_view Begin = "{\"state\":\"<root";
constexpr std::string_view End = "</root>";
}  // namespace RawJsonFix

// Must run before the JSON is parsed, since quotes inside raw XML would end the string early. The
// start is 10, the length of the prefix without "<root", so only the XML up to the first "</root>"
// is encoded and the JSON around it stays. A body without the closing tag is returned as it came.
std::string FixRawState(std::string body) {
  if (!body.starts_with(RawJsonFix::Begin)) return body;
  const size_t start = RawJsonFix::Begin.size() - std::string_view("<root").size();
  const size_t end = body.find(RawJsonFix::End, start);
  if (end == std::string::npos) return body;
  const size_t length = end + RawJsonFix::End.size() - start;
  return body.replace(start, length, Base64::Encode(body.substr(start, length)));
}

/// An object, or nothing for a body that is empty, not JSON or not an object.
std::optional<JsonValue> ReadBody(const std::string& body) {
  if (body.empty()) return std::nullopt;
  try {
    JsonValue json = ParseJson(FixRawState(body));
    if (json.is_object()) return json;
  } catch (const JsonException&) {
    Log::TraceError(LogTag::Common,
                    "Exception_Deserialize_Save_Response: Deserialize failed with response: '" + body + "'.");
  }
  return std::nullopt;
}

// A missing member and one of another type both give an empty string, which callers treat as not
// sent.
std::string StringMember(const JsonValue& json, const char* name) {
  const auto found = json.find(name);
  return found != json.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// A server count of 12 against a local 10 gives Remote, 8 gives Local, and no server count gives
// Fail whatever the local one is.
StateComparisonResult CompareCounts(std::optional<int64_t> server, int64_t local) {
  if (!server) return StateComparisonResult::Fail;
  if (*server < local) return StateComparisonResult::Local;
  return *server == local ? StateComparisonResult::Equal : StateComparisonResult::Remote;
}

}  // namespace

REGISTER_STATE_CONTROLLER(Controller_Download);

void Controller_Download::Load(XmlNode node) {
  _state.LastSaveVersion = node.GetAttrValue("last_save_version", "");
  _state.UserCode = node.GetAttrValue("user_code", "");
}

void Controller_Download::Save(XmlNode node) {
  node.AddNonDefaultValue("last_save_version", _state.LastSaveVersion);
  node.AddNonDefaultValue("user_code", _state.UserCode);
}

// This flag goes through the local pair of methods, apart from the version and the code in Load
// and Save.
void Controller_Download::LocalLoad(XmlNode node) { _state.FirstUploaded = node.GetAttrValue("first_uploaded", false); }

void Controller_Download::LocalSave(XmlNode node) { node.AddNonDefaultValue("first_uploaded", _state.FirstUploaded); }

// Looks for the user code in the raw load result when the loaded state has none. A failure is only
// logged, and the code then stays empty until a successful upload brings one.
void Controller_Download::PostLoad() {
  if (!_state.UserCode.empty()) return;
  try {
    const XmlLoadResult raw = Owner->GetRawLoadResult(false, Configs::Current().EnableEncryptState);
    if (const XmlNode root = raw.Root()) {
      if (const XmlNode download = root.SelectFirstNode("download")) {
        _state.UserCode = download.GetAttrValue("user_code", "");
      }
    }
  } catch (const std::exception& error) {
    Log::TraceException(error);
  }
}

bool Controller_Download::IsConnected() {
  if (_checkConnectionTimeout <= 0) IsConnectedRightNow();
  return _isConnected;
}

// Restarts the one-second countdown, so a direct call also puts off the next timed probe. The
// event fires only when the answer changes; as the flag starts false, a first probe that finds a
// connection fires it too.
bool Controller_Download::IsConnectedRightNow() {
  _checkConnectionTimeout = CheckConnectionSeconds;
  const bool connected = _heldConnection.value_or(true);
  if (std::exchange(_isConnected, connected) != connected) {
    EventManager::Fire(Connection_Change{.IsConnected = connected});
  }
  return connected;
}

void Controller_Download::HoldConnection(std::optional<bool> connected) {
  _heldConnection = connected;
  IsConnectedRightNow();
}

// The countdown goes on during an active level, but neither the probe nor a queued upload is
// started from here until the level ends.
void Controller_Download::Update() {
  _checkConnectionTimeout -= FrameTime::Delta();
  if (const auto& level = Controller_Level::Instance(); level && level->IsLevelActive()) return;
  if (_checkConnectionTimeout < 0) IsConnectedRightNow();
  CheckEnqueuedUpload();
}

std::string Controller_Download::UserId() {
  const auto& social = Controller_Social::Instance();
  return social && social->IsLoggedInAsUser() ? social->CurrentUser().RaveId : std::string();
}

bool Controller_Download::SaveUpload(IGameState::UploadCallback onUploaded) {
  const std::string user = UserId();
  if (_isUploading || user.empty()) return false;
  // The queued request is dropped before the file is read, so an unreadable file does not leave it
  // to be tried again at each update.
  _hasEnqueuedUpload = false;
  // An unreadable file must not go up as an empty save over the player's copy on the server.
  const std::optional<std::string> text = Serializer_Game_State::ReadStateForUpload(false);
  if (!text) return false;
  // The values are escaped: neither the user's id nor the server's version may add to the address.
  std::string url = Format(Init_Api_Settings::CreateApiSettings().ServerPostSaveFmt(), Configs::Version().Major,
                           UrlText::Escape(user));
  if (!_state.LastSaveVersion.empty()) url += "&state_ver=" + UrlText::Escape(_state.LastSaveVersion);
  // Set before the coroutine starts, because OnSaveRequestDone clears it at the end of the
  // request.
  _isUploading = true;
  Upload(std::move(url), ToJson(*text), std::move(onUploaded)).Forget();
  return true;
}

// The strings and the callback are taken by value because the coroutine outlives the call to
// SaveUpload. A failed sign-in goes through OnSaveRequestDone as well, so that the uploading flag
// is cleared and the callback gets its answer.
Task<> Controller_Download::Upload(std::string url, std::string body, IGameState::UploadCallback onUploaded) {
  HttpRequest request{
      .Method = HttpMethod::Post, .Url = std::move(url), .Body = std::move(body), .TimeoutSeconds = TimeoutSeconds};
  request.Headers.emplace_back("Content-Type", "application/json");
  // The service keeps each user's state for the player signed in to the game server, and for no one else.
  NakamaSessionApi& session = NakamaSessionApi::Instance();
  if (!co_await session.Authenticate()) {
    co_return OnSaveRequestDone(HttpResponse::Failed(HttpFailure::Connection, "not signed in"), std::move(onUploaded));
  }
  request.Headers.emplace_back("Authorization", "Bearer " + session.Session()->AuthToken);
  const HttpResponse response = co_await Fetch(std::move(request));
  OnSaveRequestDone(response, std::move(onUploaded));
}

void Controller_Download::OnSaveRequestDone(const HttpResponse& response, IGameState::UploadCallback onUploaded) {
  Download_SaveUploaded result;
  // 304 counts as a success as well.
  if (response.IsSuccess() || response.Status == 304) {
    _lastSaveUploadTime = FrameTime::Time();
    HandleSuccessBody(response.Body);
    result.IsSuccess = true;
    _state.FirstUploaded = true;
  } else {
    _lastSaveUploadTime = 0;
    if (response.Status == StatusConflict) {
      HandleConflictBody(response.Body);
    } else {
      Log::TraceErrorFormat(Tag_Cooking_Log::Server, "Controller_Download.OnSaveRequestDone() Incorrect response: {0}",
                            response.Error());
      // Set only while no upload has ever succeeded and MarkFirstFailAppeared has not been called.
      result.IsFirstFail = !_state.FirstUploaded && !_firstFailAppeared;
    }
  }
  // A stored conflict version marks a conflict as open. Three outcomes follow: upload again at
  // once, report a new device when the local state has no unsaved changes, or let
  // TryResolveConflict compare the two.
  if (HasConflictedState()) {
    _conflictedDocument.reset();
    // SkipConflict works once, as the exchange clears it. It also spares the parsing in
    // CheckConflictedState. On a repeated upload the callback travels with the new request, so
    // nothing is reported for this one.
    if (std::exchange(SkipConflict, false) || CheckConflictedState()) return SaveUploadAndResetConflict(onUploaded);
    if (!Owner->IsStateDirty()) {
      result.NewDevice = true;
      result.HasConflict = true;
    } else if (TryResolveConflict()) {
      return SaveUploadAndResetConflict(onUploaded);
    } else {
      result.HasConflict = true;
    }
  }
  // Cleared before the callback, so that the callback can start another upload.
  _isUploading = false;
  onUploaded(result);
  EventManager::Fire(result);
}

// An empty or unreadable body leaves the version and the code as they are. The code is saved only
// when it differs, but its event fires whenever the server sends one.
void Controller_Download::HandleSuccessBody(const std::string& body) {
  const std::optional<JsonValue> json = ReadBody(body);
  if (!json) return;
  if (const std::string version = StringMember(*json, "state_ver"); !version.empty()) {
    _state.LastSaveVersion = version;
    Owner->Save();
  }
  if (const std::string code = StringMember(*json, "code"); !code.empty()) {
    if (std::exchange(_state.UserCode, code) != code) Owner->Save();
    EventManager::Fire(Social_UserCodeReceived{code});
  }
}

void Controller_Download::HandleConflictBody(const std::string& body) {
  const std::optional<JsonValue> json = ReadBody(body);
  // Both members must be strings. Otherwise nothing is stored, and this response opens no
  // conflict.
  if (!json || !json->contains("state") || !(*json)["state"].is_string() || !json->contains("state_ver") ||
      !(*json)["state_ver"].is_string()) {
    return;
  }
  _isConflictedStateApplied = false;
  std::string state = (*json)["state"].get<std::string>();
  // The state may carry a second pair of quotes inside the JSON string, which would not decode as
  // Base64.
  if (state.size() >= 2 && state.front() == '"' && state.back() == '"') state = state.substr(1, state.size() - 2);
  // Text that does not decode becomes an empty root. It has no download node, so
  // CheckConflictedState answers true for it.
  _conflictedState = Base64::TryDecode(state).value_or("<root></root>");
  _conflictedStateVer = (*json)["state_ver"].get<std::string>();
}

// True means that the local state may go up without a comparison: the server's state does not
// parse, has no download node, or was saved under the version this device already holds. On false
// the parsed document is kept for TryResolveConflict.
bool Controller_Download::CheckConflictedState() {
  try {
    XmlDocument document = XmlDocument::Parse(_conflictedState);
    const XmlNode download = document.Root() ? document.Root().SelectFirstNode("download") : XmlNode();
    if (!download) return true;
    const std::string version = download.GetAttrValue("last_save_version", "");
    if (!version.empty() && version == _state.LastSaveVersion) return true;
    _conflictedDocument = std::move(document);
    return false;
  } catch (const Exception&) {
    return true;
  }
}

// True when the local state wins. Before any counts are compared, the state must be compatible,
// from a known client that is not newer, and of a state version that this build can migrate. False
// therefore means either that the server's state won or that no comparison was possible; the flags
// tell which.
bool Controller_Download::TryResolveConflict() {
  if (!_conflictedDocument || !_conflictedDocument->Root()) return false;
  const XmlNode root = _conflictedDocument->Root();
  const int client = root.GetAttrValue("client", 0);
  _isConflictCompatible = Support_Version::IsStateCompatible(client, root);
  if (!_isConflictCompatible) return false;
  if (client == 0 || Utility_Version::IsVersionFromFuture(client)) {
    _isConflictFromFutureByClient = true;
    return false;
  }
  const int version = root.GetAttrValue("version", 0);
  if (version == 0 || version > Configs::Current().CurrentStateVersion) {
    _isConflictFromFutureByState = true;
    return false;
  }
  // Migration works on a clone, so _conflictedDocument keeps the state as the server sent it.
  const Migrator_State::Result_Migration migrated = Migrator_State::TryMigrate(_conflictedDocument->Clone(), false);
  if (!migrated.Success || !migrated.Result || !migrated.Result->Root()) return false;
  const XmlNode server = migrated.Result->Root();
  // A state marked this way beats the local one, however far the local progress has come.
  if (server.GetAttrValue("changed_externally", false)) {
    _needSelectServerState = true;
    return false;
  }

  StateComparisonResult progress = StateComparisonResult::Fail;
  if (const XmlNode node = server.SelectFirstNode("progress")) {
    Progress::State state;
    state.Load(node);
    progress = CompareCounts(state.MaxLevel.GlobalIndex(), Controller_Progress::Instance()->MaxLevelId().GlobalIndex());
  }
  int64_t serverPurchases = 0;
  // Without purchase nodes the sum is 0, so this comparison has no Fail case.
  for (const XmlNode purchase : server.SelectNodes("purchases/purchase"))
    serverPurchases += purchase.GetAttrValue("count", 0);
  const int64_t localPurchases = Controller_Purchases::Instance()->TotalPurchases();
  const auto purchases = serverPurchases > localPurchases    ? StateComparisonResult::Remote
                         : serverPurchases == localPurchases ? StateComparisonResult::Equal
                                                             : StateComparisonResult::Local;
  const XmlNode statistics = server.SelectFirstNode("statistics");
  const auto& local = *Controller_Statistics::Instance();
  const auto attempts = CompareCounts(
      statistics ? std::optional<int64_t>(statistics.GetAttrValue("total_attempts", int64_t{0})) : std::nullopt,
      local.TotalAttempts());
  const auto time = CompareCounts(
      statistics ? std::optional<int64_t>(statistics.GetAttrValue("time_in_game", int64_t{0})) : std::nullopt,
      static_cast<int64_t>(local.SecondsInGame()));

  // The first difference decides, in the order progress, purchases, attempts, time. With equal
  // progress and 3 purchases on the server against 2 here, the server wins even if this device has
  // more attempts. Without a progress node the local state wins; without statistics it wins once
  // progress and purchases are equal.
  bool localWins = true;
  if (progress == StateComparisonResult::Fail || progress == StateComparisonResult::Local) {
    localWins = true;
  } else if (progress == StateComparisonResult::Remote) {
    localWins = false;
  } else if (purchases != StateComparisonResult::Equal) {
    localWins = purchases == StateComparisonResult::Local;
  } else if (attempts == StateComparisonResult::Local || attempts == StateComparisonResult::Remote) {
    localWins = attempts == StateComparisonResult::Local;
  } else {
    localWins = time != StateComparisonResult::Remote;
  }
  if (!localWins) _needSelectServerState = true;
  return localWins;
}

// The order matters: the server's version is taken over before it is cleared, and the uploading
// flag is dropped because SaveUpload refuses to start while it is set.
void Controller_Download::SaveUploadAndResetConflict(IGameState::UploadCallback onUploaded) {
  _state.LastSaveVersion = _conflictedStateVer;
  _conflictedState.clear();
  _conflictedStateVer.clear();
  _isConflictFromFutureByClient = false;
  _isConflictCompatible = true;
  _conflictedDocument.reset();
  _isUploading = false;
  SaveUpload(std::move(onUploaded));
}

// Closes a conflict without uploading. The version is assigned before the strings are cleared,
// since the argument may be the reference that ConflictedStateVer returns.
void Controller_Download::ResetConflictedState(const std::string& newStateVer) {
  _state.LastSaveVersion = newStateVer;
  _isConflictedStateApplied = true;
  _conflictedState.clear();
  _conflictedStateVer.clear();
  _isConflictFromFutureByClient = false;
  _isConflictCompatible = true;
  Owner->Save();
}

// The request stays queued even when the answer is false, and goes up once a user is signed in.
bool Controller_Download::EnqueueUpload() {
  _hasEnqueuedUpload = true;
  CheckEnqueuedUpload();
  return !UserId().empty();
}

// Leaves the queue flag set, as SaveUpload clears it. Until then each update outside a level tries
// again.
void Controller_Download::CheckEnqueuedUpload() {
  if (!_hasEnqueuedUpload || !_isConnected || _isUploading || UserId().empty()) return;
  // Elsewhere a level or a loading is under way, and the upload waits for the player to be back.
  if (!Starter_Common::IsIn(SceneTypes::Map) && !Starter_Common::IsIn(SceneTypes::Start)) return;
  Owner->SaveAndUpload();
}
