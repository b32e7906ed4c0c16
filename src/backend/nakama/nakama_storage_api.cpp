/*
 * Carries the player's profile to and from the cloud. `LoadUserData` downloads the entries and has
 * `ParseUserData` judge them; `SaveUserData` packs the profile and sends it. `_reconciledUserId`
 * links the two: loading clears it, and saving sends nothing while it is empty or differs from the
 * account logged in. The requests use the shared session, and failures come back as an empty
 * optional or false.
 */
#include "backend/nakama/nakama_storage_api.h"

#include <nlohmann/json.hpp>

#include "backend/nakama/rpc_response.h"
#include "backend/player_ids.h"
#include "base/singleton.h"
#include "framework/log/debug.h"
#include "utils/gzip_util.h"

namespace {

constexpr int SuccessCode = 1;

NakamaSessionApi& Server() { return NakamaSessionApi::Instance(); }

// Empty without a session, while an expired one still gives its id. The answer can change across
// an await, since a login may replace the session.
std::string CurrentUserId() { return Server().Session() ? Server().Session()->UserId : ""; }

std::string LinkedProvider() {
  const LoginPlatformController& login = LoginPlatformController::Instance();
  return !login.FacebookId().empty() ? "Facebook" : !login.AppleId().empty() ? "Apple" : "";
}

template <class T>
std::optional<T> PayloadOf(const NakamaResponse& reply) {
  // Another code is a plain "no" from the server and gives none without a log line. Code 1 with an
  // empty or `null` payload breaks the protocol and throws, which the callers catch.
  if (reply.StatusCode != SuccessCode) return std::nullopt;
  if (!reply.HasPayload()) throw FormatException("The reply has no payload.");
  return FromJson<T>(reply.Payload.text);
}

/// Being offline is ordinary, so a failure is only worth a debug line.
template <class T>
Task<std::optional<T>> Query(const char* operation, std::string id, JsonValue request) {
  // `operation` is a bare pointer that is read after the await, so pass text that outlives the
  // task, such as a literal.
  try {
    co_return PayloadOf<T>(co_await Server().Rpc(id, DumpJson(request)));
  } catch (const Exception& error) {
    Debug::LogFormat("{0} error: {1}", operation, ToText(error));
    co_return std::nullopt;
  }
}

bool IsJsonObject(const std::string& text) {
  try {
    // Valid JSON is not enough: `[]` parses, but gives false.
    return ParseJson(text).is_object();
  } catch (const JsonException& error) {
    Debug::LogErrorFormat("UserData Json Load Error : {0}", ToText(error));
    return false;
  }
}

}  // namespace

NakamaStorageApi& NakamaStorageApi::Instance() { return Global<NakamaStorageApi>(); }

std::string NakamaStorageApi::GetPlayerDataStringCompressed(std::string_view profileJson) {
  return GzipUtil::Compress(profileJson);
}

std::optional<std::string> NakamaStorageApi::Unpack(const std::string& entry) { return GzipUtil::Decompress(entry); }

CloudSave NakamaStorageApi::ParseUserData(const SavePacket& packet) {
  const std::string packedProfile = packet.GetOr(SaveUploadKey);
  // `None` lets `LoadUserData` open the way for uploads, so it is given only when there is no
  // profile entry. An entry that is there but damaged must be `Failed`, or the next upload would
  // replace progress that might still be rescued.
  if (packedProfile.empty()) return {CloudSave::State::None};
  const std::string packedMetadata = packet.GetOr(SaveMetadataKey);
  std::optional<std::string> profile = Unpack(packedProfile);
  if (packedMetadata.empty() || !profile || !IsJsonObject(*profile)) return {CloudSave::State::Failed};
  // The metadata entry only has to be present. One that does not unpack is read as empty text, and
  // the profile still counts as found.
  return {CloudSave::State::Found, std::move(*profile),
          NakamaSessionApi::GetUserMetadata(Unpack(packedMetadata).value_or(""))};
}

Task<CloudSave> NakamaStorageApi::LoadUserData() {
  // Cleared before the await, so that a save attempted during the download is turned away.
  _reconciledUserId.clear();
  const std::optional<SavePacket> packet = co_await Download();
  const CloudSave save = packet ? ParseUserData(*packet) : CloudSave();
  // No packet gives `Failed`, and uploads stay closed. A packet without a profile gives `None`,
  // and they open here. `Found` leaves them closed until the caller has chosen between the two
  // profiles and calls `MarkReconciled`.
  if (save.Status == CloudSave::State::None) MarkReconciled();
  _lastFound = save.Status == CloudSave::State::Found ? save.ProfileJson : std::string();
  co_return save;
}

// Without a session this stores an empty id, which counts as not reconciled.
void NakamaStorageApi::MarkReconciled() { _reconciledUserId = CurrentUserId(); }

Task<std::optional<ResPacketDataSetUser>> NakamaStorageApi::SaveUserData(std::string profileJson, int64_t level) {
  if (!IsReconciled() || _isHeld) co_return std::nullopt;
  const JsonValue request{{"data", {{SaveUploadKey, GetPlayerDataStringCompressed(profileJson)}}},
                          {"level", level},
                          {"vip_level", 0},
                          {"vip_point", 0},
                          {"play_time", 0},
                          {"provider", LinkedProvider()}};
  // A new login may have led to another account, whose save nobody has looked at.
  if (!co_await Server().Authenticate() || CurrentUserId() != _reconciledUserId) co_return std::nullopt;
  try {
    co_return PayloadOf<ResPacketDataSetUser>(co_await Server().Rpc("set_user_data", DumpJson(request)));
  } catch (const ApiResponseException& error) {
    // The refused save is not sent again; the caller gets none and has to save anew after the
    // login.
    if (error.NeedsNewLogin()) Server().Reauthenticate();
  } catch (const Exception& error) {
    Debug::LogErrorFormat("[SaveUserData] Request {0}", ToText(error));
    // A success without a payload ends here as well. With the session dropped, the next save
    // begins with a fresh login.
    Server().Invalidate();
  }
  co_return std::nullopt;
}

Task<std::optional<SavePacket>> NakamaStorageApi::Download(std::vector<std::string> keys) {
  return Query<SavePacket>("Download", "save_download",
                           {{"keys", keys}, {"platformId", LoginPlatformController::Instance().CurrentPlatformId()}});
}

Task<std::optional<SavePacket>> NakamaStorageApi::SyncDataWithAuth(std::string userId, std::string provider,
                                                                   std::string token, std::vector<std::string> keys) {
  return Query<SavePacket>(
      "SyncDataWithAuth", "sync_data_with_auth",
      {{"userId", userId}, {"provider", provider}, {"token", token}, {"keys", keys}, {"nkUserId", CurrentUserId()}});
}

Task<bool> NakamaStorageApi::Upload(SavePacket entries) {
  const JsonValue request{{"data", WriteJsonValue(FieldRefOf(entries))}, {"binding", 2}, {"provider", ""}};
  try {
    // The code alone decides. `PayloadOf` would throw on a success that carries no payload.
    co_return (co_await Server().Rpc("save_upload", DumpJson(request))).StatusCode == SuccessCode;
  } catch (const Exception& error) {
    Debug::Log("Upload error: " + ToText(error));
    co_return false;
  }
}

Task<std::optional<OrderedMap<std::string, RawJson>>> NakamaStorageApi::FilterUsers(int limit, int offset) {
  return Query<OrderedMap<std::string, RawJson>>("FilterUsers", "filter_users", {{"limit", limit}, {"offset", offset}});
}
