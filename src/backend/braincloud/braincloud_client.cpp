/*
 * Posts signed packets of one operation each, keeps the session id they carry, and runs a push
 * channel for chat. A login stores the session id in memory and the profile id in device storage;
 * later calls are refused while there is no session. KeepKeysIn has to supply the storage before a
 * stored id is read, and Init the address and key before a packet is sent. Once EnableRTT has been
 * answered, Update drives the channel, either reading a web socket or polling through ordinary
 * calls. Losing the channel is reported through the failure callback that was given when enabling
 * it.
 */
#include "backend/braincloud/braincloud_client.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "base/frame_time.h"
#include "base/strings.h"
#include "framework/storage/device_storage.h"
#include "framework/web/web_request.h"
#include "platform/crypto.h"
#include "platform/encoding.h"
#include "platform/web_socket.h"
#include "services/braincloud_wire.h"

namespace {

constexpr const char* ProfileIdKey = "BrainCloud.ProfileId";
constexpr const char* AnonymousIdKey = "BrainCloud.AnonymousId";
constexpr const char* AuthenticationTypeKey = "BrainCloud.AuthenticationType";
constexpr const char* ClientLibVersion = "1.0.0";

// Kept inside a function so that it exists on first use, even if KeepKeysIn is called while
// globals are still being initialised.
BrainCloudWrapper::StorageSource& Source() {
  static BrainCloudWrapper::StorageSource source = nullptr;
  return source;
}

// Needs KeepKeysIn to have run, since the source is null until then.
IDeviceStorage& Storage() { return Source()(); }

// Sixteen random bytes give 32 hex digits. The dashes go in from the back, so that each insertion
// leaves the earlier positions valid, giving groups of 8-4-4-4-12.
std::string NewAnonymousId() {
  std::string hex = Strings::ToLower(Hex::Encode(Crypto::RandomBytes(16)));
  for (const size_t position : {20, 16, 12, 8}) hex.insert(position, "-");
  return hex;
}

}  // namespace

BrainCloudWrapper::BrainCloudWrapper() = default;
BrainCloudWrapper::~BrainCloudWrapper() = default;

void BrainCloudWrapper::Init(std::string serverUrl, std::string secretKey, std::string appId, std::string version) {
  _serverUrl = std::move(serverUrl);
  _secretKey = std::move(secretKey);
  _appId = std::move(appId);
  _version = std::move(version);
}

// The source is shared by every wrapper. The constant result lets the call stand as the
// initialiser of a variable.
bool BrainCloudWrapper::KeepKeysIn(StorageSource source) {
  Source() = source;
  return true;
}

std::string BrainCloudWrapper::StoredProfileId() const { return Storage().GetString(ProfileIdKey); }
std::string BrainCloudWrapper::StoredAnonymousId() const { return Storage().GetString(AnonymousIdKey); }
std::string BrainCloudWrapper::StoredAuthenticationType() const { return Storage().GetString(AuthenticationTypeKey); }
void BrainCloudWrapper::ResetStoredProfileId() { Storage().DeleteKey(ProfileIdKey); }
void BrainCloudWrapper::ResetStoredAnonymousId() { Storage().DeleteKey(AnonymousIdKey); }
void BrainCloudWrapper::ResetStoredAuthenticationType() { Storage().DeleteKey(AuthenticationTypeKey); }

void BrainCloudWrapper::AuthenticateAnonymous(BrainCloudSuccess success, BrainCloudFailure failure) {
  // The id is made once and stored, so later anonymous logins and Reconnect present the same one.
  if (StoredAnonymousId().empty()) Storage().SetString(AnonymousIdKey, NewAnonymousId());
  Authenticate("AuthenticateAnonymous",
               {{"externalId", StoredAnonymousId()},
                {"authenticationToken", ""},
                {"authenticationType", AuthenticationTypeAnonymous},
                {"forceCreate", true}},
               std::move(success), std::move(failure));
}

void BrainCloudWrapper::AuthenticateExternal(const std::string& userId, const std::string& token,
                                             const std::string& authName, bool forceCreate, BrainCloudSuccess success,
                                             BrainCloudFailure failure) {
  Authenticate("AuthenticateExternal",
               {{"externalId", userId},
                {"authenticationToken", token},
                {"authenticationType", AuthenticationTypeExternal},
                {"externalAuthName", authName},
                {"forceCreate", forceCreate}},
               std::move(success), std::move(failure));
}

void BrainCloudWrapper::SmartSwitchAuthenticateExternal(const std::string& userId, const std::string& token,
                                                        const std::string& authName, bool forceCreate,
                                                        BrainCloudSuccess success, BrainCloudFailure failure) {
  // The login packet then carries an empty session id. The old session is not restored if the
  // login fails.
  _sessionId.clear();
  AuthenticateExternal(userId, token, authName, forceCreate, std::move(success), std::move(failure));
}

void BrainCloudWrapper::AuthenticateFacebook(const std::string& userId, const std::string& token, bool forceCreate,
                                             BrainCloudSuccess success, BrainCloudFailure failure) {
  Authenticate("AuthenticateFacebook",
               {{"externalId", userId},
                {"authenticationToken", token},
                {"authenticationType", AuthenticationTypeFacebook},
                {"forceCreate", forceCreate}},
               std::move(success), std::move(failure));
}

void BrainCloudWrapper::SmartSwitchAuthenticateFacebook(const std::string& userId, const std::string& token,
                                                        bool forceCreate, BrainCloudSuccess success,
                                                        BrainCloudFailure failure) {
  _sessionId.clear();
  AuthenticateFacebook(userId, token, forceCreate, std::move(success), std::move(failure));
}

// Unlike AuthenticateAnonymous this never makes an id and asks for no new profile. With either id
// missing, the failure callback runs before this returns.
void BrainCloudWrapper::Reconnect(BrainCloudSuccess success, BrainCloudFailure failure) {
  if (StoredAnonymousId().empty() || StoredProfileId().empty()) {
    if (failure) failure(400, BrainCloudWire::ReasonCode::MissingRecord, "No stored ids to reconnect with");
    return;
  }
  Authenticate("Reconnect",
               {{"externalId", StoredAnonymousId()},
                {"authenticationToken", ""},
                {"authenticationType", AuthenticationTypeAnonymous},
                {"forceCreate", false}},
               std::move(success), std::move(failure));
}

// Adds the fields common to all logins to those of the caller, then sends without requiring a
// session, as this is the step that obtains one.
void BrainCloudWrapper::Authenticate(std::string_view operation, JsonValue data, BrainCloudSuccess success,
                                     BrainCloudFailure failure) {
  data["profileId"] = StoredProfileId();
  data["anonymousId"] = StoredAnonymousId();
  data["gameId"] = _appId;
  data["gameVersion"] = _version;
  data["clientLibVersion"] = ClientLibVersion;
  data["releasePlatform"] = "LINUX";
  // Taken from the request and kept for the callback, because the type is stored only once the
  // login has succeeded.
  const std::string type = data.value("authenticationType", "");
  Send(
      "BrainCloudWrapper", operation, data, false,
      [this, type, success = std::move(success)](const std::string& json) {
        const JsonValue answer = ParseJson(json);
        const JsonValue& user = answer.contains("data") ? answer["data"] : answer;
        // Session and stored ids are updated before the caller's callback, so that it can make
        // further calls at once.
        _sessionId = user.value("sessionId", "");
        Storage().SetString(ProfileIdKey, user.value("profileId", ""));
        Storage().SetString(AuthenticationTypeKey, type);
        if (success) success(json);
      },
      std::move(failure));
}

void BrainCloudWrapper::Call(std::string_view service, std::string_view operation, const JsonValue& data,
                             BrainCloudSuccess success, BrainCloudFailure failure) {
  Send(service, operation, data, true, std::move(success), std::move(failure));
}

// The checks made before posting call failure directly, so a caller must be ready for its callback
// to run before Send returns. Answers are handled in the callback given to Post.
void BrainCloudWrapper::Send(std::string_view service, std::string_view operation, const JsonValue& data,
                             bool needsSession, BrainCloudSuccess success, BrainCloudFailure failure) {
  const BrainCloudOperation& wire = BrainCloudWire::Find(service, operation);
  if (!IsInitialized()) {
    if (failure) failure(900, BrainCloudWire::ReasonCode::ClientDisabled, "The client is not initialised");
    return;
  }
  if (needsSession && !IsAuthenticated()) {
    if (failure) failure(403, BrainCloudWire::ReasonCode::NoSession, "No session");
    return;
  }
  // The packet number rises only for packets that get this far, not for calls refused above. The
  // message list holds a single entry, which is why only the first response is read later.
  const JsonValue packet = {
      {"packetId", ++_packetId},
      {"sessionId", _sessionId},
      {"gameId", _appId},
      {"messages",
       JsonValue::array({{{"service", wire.WireService}, {"operation", wire.WireOperation}, {"data", data}}})}};
  std::string body = DumpJson(packet);
  // The signature covers this exact text. Changing or dumping the packet again afterwards would
  // leave the header and the body out of step.
  const std::string signature = BrainCloudWire::Signature(body, _secretKey);
  Ref<BrainCloudWrapper> self(this);
  WebRequestManager().Post(
      _serverUrl,
      [self, success = std::move(success), failure = std::move(failure)](const WebResponse& response) {
        // If the wrapper is gone by the time the answer comes, neither callback runs. Authenticate
        // relies on this when its callback uses a plain this.
        if (!self) return;
        const auto fail = [&](int status, int code, const std::string& message) {
          // These three codes mean the session id is no longer of use. It is cleared before the
          // failure callback, which therefore sees it already gone.
          if (code == BrainCloudWire::ReasonCode::NoSession || code == BrainCloudWire::ReasonCode::SessionExpired ||
              code == BrainCloudWire::ReasonCode::SessionLoggedOut) {
            self->_sessionId.clear();
          }
          if (failure) failure(status, code, message);
        };
        // No HTTP status means that no answer came. The reason code chosen here is the one
        // ExceptionFactory turns into NetworkErrorTimeoutException.
        if (response.StatusCode() <= 0) {
          return fail(900, BrainCloudWire::ReasonCode::NetworkTimeout, response.Error());
        }
        JsonValue answer;
        try {
          answer = ParseJson(response.DataAsText());
        } catch (const std::exception& error) {
          // A body that is not JSON, such as an HTML error page sent with status 502, fails with
          // that HTTP status and the parser's message.
          return fail(response.StatusCode(), BrainCloudWire::ReasonCode::InvalidRequest, error.what());
        }
        const auto responses = answer.find("responses");
        if (responses == answer.end() || !responses->is_array() || responses->empty()) {
          // A refused packet answers with one bare error.
          return fail(answer.value("status", response.StatusCode()), answer.value("reason_code", 0),
                      answer.value("status_message", response.Error()));
        }
        const JsonValue& first = responses->front();
        // Each message has a status of its own, so a post that went through can still hold a
        // refused operation.
        const int status = first.value("status", 0);
        if (status != 200) {
          return fail(status, first.value("reason_code", 0), first.value("status_message", ""));
        }
        // The caller gets the one response, written out again as text, and not the packet around
        // it.
        if (success) success(DumpJson(first));
      },
      [&](WebRequestSettings& settings) {
        // The body is moved out through a reference to a local, so this must run before Send
        // returns.
        settings.SetJsonBody(std::move(body));
        settings.AddHeader(std::string(BrainCloudWire::SignatureHeader), signature);
      });
}

BrainCloudRtt::BrainCloudRtt(BrainCloudWrapper& client) : _client(client) {}
BrainCloudRtt::~BrainCloudRtt() = default;

namespace {

/// The first web-socket endpoint of an enabling answer, as an address; empty when it names none.
std::string SocketAddress(const JsonValue& data) {
  // Endpoints that do not fit are passed over and the next is tried, so one bad entry does not
  // spoil the list.
  for (const JsonValue& endpoint : data.value("endpoints", JsonValue::array())) {
    if (!endpoint.is_object() || endpoint.value("protocol", "") != "ws") continue;
    const std::string host = endpoint.value("host", "");
    const int port = endpoint.value("port", 0);
    // A host holding one of these characters could change how the joined address is read: an "@",
    // for example, would turn what precedes it into user information. Port 0 and port 70000 are
    // both turned down.
    if (host.empty() || host.find_first_of("/:@ ") != std::string::npos || port <= 0 || port > 65535) continue;
    // A missing "ssl" counts as true, so the unencrypted form is used only when the answer asks
    // for it.
    return (endpoint.value("ssl", true) ? "wss://" : "ws://") + host + ":" + std::to_string(port) + "/";
  }
  return {};
}

JsonValue RttMessage(std::string_view operation, JsonValue data = JsonValue::object()) {
  return {{"service", "rtt"}, {"operation", operation}, {"data", std::move(data)}};
}

}  // namespace

// The answer picks one of two routes. For "in-process" the channel is enabled at once and Update
// polls; otherwise a socket is opened and success waits for the server's CONNECT message.
void BrainCloudRtt::EnableRTT(BrainCloudSuccess success, BrainCloudFailure failure) {
  _client.Call(
      "BrainCloudRTT", "EnableRTT", {{"protocol", "ws"}},
      [this, success = std::move(success), failure](const std::string& json) {
        const JsonValue answer = ParseJson(json);
        const JsonValue data = answer.value("data", JsonValue::object());
        if (data.value("protocol", "") == "in-process") {
          _isEnabled = true;
          // Kept after success as well, because a later drop is reported through the same
          // callback.
          _onDropped = failure;
          if (success) success(json);
          return;
        }
        const std::string address = SocketAddress(data);
        if (address.empty()) {
          if (failure) failure(900, BrainCloudWire::ReasonCode::NetworkTimeout, "No web-socket endpoint");
          return;
        }
        // The welcome on the socket, not this answer, makes the channel enabled.
        _socket = std::make_unique<WebSocketClient>(address);
        _onEnabled = success;
        _onDropped = failure;
        _enableAnswer = json;
        // Held as text until the socket opens, when UpdateSocket parses it back into the CONNECT
        // message. An answer without it gives an empty object.
        _auth = DumpJson(data.value("auth", JsonValue::object()));
      },
      failure);
}

// Ends the channel silently: both callbacks are discarded uncalled. The chat handler stays in
// place for the next enabling.
void BrainCloudRtt::DisableRTT() {
  _isEnabled = false;
  _onDropped = nullptr;
  _onEnabled = nullptr;
  _socket.reset();
}

void BrainCloudRtt::Drop(int status, int reasonCode, const std::string& message) {
  // Taken out first, because DisableRTT clears the member, and called last, so that the callback
  // finds the channel fully closed and may enable it again.
  const BrainCloudFailure dropped = std::move(_onDropped);
  DisableRTT();
  if (dropped) dropped(status, reasonCode, message);
}

void BrainCloudRtt::UpdateSocket() {
  for (WebSocketClient::Event& event : _socket->Poll()) {
    switch (event.Type) {
      case WebSocketClient::Event::Kind::Opened:
        // The profile and session ids are read now, when the socket opens, and not when enabling
        // was requested.
        _socket->SendText(DumpJson(RttMessage("CONNECT", {{"appId", _client._appId},
                                                          {"profileId", _client.StoredProfileId()},
                                                          {"sessionId", _client._sessionId},
                                                          {"auth", ParseJson(_auth)},
                                                          {"system", {{"protocol", "ws"}, {"platform", "LINUX"}}}})));
        break;
      case WebSocketClient::Event::Kind::Message: OnSocketMessage(event.Data); break;
      case WebSocketClient::Event::Kind::Closed:
        // Before the welcome this fails the enabling; after it, it is the drop that the chat reconnects from.
        Drop(900, BrainCloudWire::ReasonCode::NetworkTimeout, event.Data);
        break;
    }
    // A Closed event or a DISCONNECT message resets the socket through Drop, so neither the
    // remaining events nor the heartbeat may use it.
    if (!_socket) return;
  }
  const double now = FrameTime::Now(TimeMode::Unscaled);
  // The next beat is counted from now and not from the time it was due, so a stall brings one beat
  // and no burst. With an interval of 30, a beat due at 100 but sent at 175 puts the next at 205.
  if (_isEnabled && now >= _nextHeartbeat) {
    _nextHeartbeat = now + _heartbeatInterval;
    _socket->SendText(DumpJson(RttMessage("HEARTBEAT")));
  }
}

void BrainCloudRtt::OnSocketMessage(const std::string& text) {
  JsonValue message;
  try {
    message = ParseJson(text);
  } catch (const std::exception&) {
    // Text that does not parse is ignored and the channel stays up.
    return;
  }
  if (!message.is_object()) return;
  const std::string service = message.value("service", "");
  if (service != "rtt") {
    // Chat messages that come before the welcome are dropped. Later ones are handed on whole, with
    // their service and operation, as the polling route does too.
    if (_isEnabled && _chat && service == "chat") _chat(text);
    return;
  }
  const std::string operation = message.value("operation", "");
  const JsonValue data = message.value("data", JsonValue::object());
  // A second CONNECT on an enabled channel changes nothing, so it cannot shift the heartbeat or
  // report success again.
  if (operation == "CONNECT" && !_isEnabled) {
    _isEnabled = true;
    const double seconds = data.is_object() ? data.value("heartbeatSeconds", HeartbeatInterval) : HeartbeatInterval;
    // The server's figure is kept within bounds: 0 becomes 1, which prevents a beat on every
    // update, and 3600 becomes 600.
    _heartbeatInterval = std::clamp(seconds, 1.0, 600.0);
    _nextHeartbeat = FrameTime::Now(TimeMode::Unscaled) + _heartbeatInterval;
    // The callback is emptied before it is called, so it runs once at most. It receives the answer
    // to the EnableRTT call, not the welcome.
    if (const BrainCloudSuccess enabled = std::exchange(_onEnabled, nullptr)) enabled(_enableAnswer);
  } else if (operation == "DISCONNECT") {
    Drop(900, BrainCloudWire::ReasonCode::NetworkTimeout,
         data.is_object() ? data.value("reason", "Disconnected") : "Disconnected");
  }
}

// An open socket takes over the whole update; polling happens only on the in-process route, with
// one request under way at a time.
void BrainCloudRtt::Update() {
  if (_socket) return UpdateSocket();
  if (!_isEnabled || _isPolling) return;
  const double now = FrameTime::Now(TimeMode::Unscaled);
  // The interval runs from the start of the last poll, so a slow answer does not add to the wait.
  if (now - _lastPoll < PollInterval) return;
  _lastPoll = now;
  // Set before the call, because Call may fail at once, as it does without a session. Set
  // afterwards, it would overwrite the reset in the failure callback and polling would stop for
  // good.
  _isPolling = true;
  _client.Call(
      "BrainCloudRTT", "Poll", JsonValue::object(),
      [this](const std::string& json) {
        // Reset before anything else, so that an answer without pushes, or one that does not
        // parse, cannot block the next poll.
        _isPolling = false;
        const JsonValue answer = ParseJson(json);
        if (!answer.contains("data") || !answer["data"].contains("pushes")) return;
        for (const JsonValue& push : answer["data"]["pushes"]) {
          if (_chat && push.value("service", "") == "chat") _chat(DumpJson(push));
        }
      },
      [this](int status, int code, const std::string& message) {
        _isPolling = false;
        // A single failed poll ends the channel; there is no retry here, and polling resumes only
        // after another EnableRTT.
        Drop(status, code, message);
      });
}
