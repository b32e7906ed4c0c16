#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "base/json.h"
#include "base/object.h"

/// The answer to one call: the whole response object as JSON text, or its status, reason code and message.
using BrainCloudSuccess = std::function<void(const std::string& json)>;
using BrainCloudFailure = std::function<void(int status, int reasonCode, const std::string& message)>;

class IDeviceStorage;
class WebSocketClient;

/// The real-time channel: chat pushes while it is enabled, over the web socket that the enabling answer names.
/// A local service may answer "in-process" instead, and is then asked for its pushes by polling.
class BrainCloudRtt {
 public:
  ~BrainCloudRtt();
  bool IsRTTEnabled() const { return _isEnabled; }
  /// `failure` also runs when an enabled channel drops later.
  void EnableRTT(BrainCloudSuccess success, BrainCloudFailure failure);
  void DisableRTT();
  void RegisterRTTChatCallback(std::function<void(const std::string& json)> callback) { _chat = std::move(callback); }
  void DeregisterRTTChatCallback() { _chat = nullptr; }

  /// How often the in-process channel asks for pushes, in seconds of real time.
  static constexpr double PollInterval = 0.5;
  /// Between heartbeats on the socket, unless the server's welcome says otherwise.
  static constexpr double HeartbeatInterval = 30;

 private:
  friend class BrainCloudWrapper;
  explicit BrainCloudRtt(class BrainCloudWrapper& client);
  void Update();
  void UpdateSocket();
  void OnSocketMessage(const std::string& text);
  void Drop(int status, int reasonCode, const std::string& message);

  BrainCloudWrapper& _client;
  bool _isEnabled = false;
  bool _isPolling = false;
  double _lastPoll = -1e9;
  BrainCloudFailure _onDropped;
  std::function<void(const std::string&)> _chat;
  std::unique_ptr<WebSocketClient> _socket;
  /// Until the server welcomes the socket: what the enabling answered, and whom to tell.
  BrainCloudSuccess _onEnabled;
  std::string _enableAnswer;
  std::string _auth;
  double _heartbeatInterval = HeartbeatInterval;
  double _nextHeartbeat = 0;
};

/// The one client of the social back end: packets to the dispatcher, signed with the app's secret, and the ids that
/// a login leaves on the device. Every answer is delivered in a later frame, on the main thread.
class BrainCloudWrapper final : public Object {
 public:
  static constexpr const char* AuthenticationTypeAnonymous = "Anonymous";
  static constexpr const char* AuthenticationTypeExternal = "External";
  static constexpr const char* AuthenticationTypeFacebook = "Facebook";

  BrainCloudWrapper();
  ~BrainCloudWrapper() override;

  using StorageSource = IDeviceStorage& (*)();
  /// Where the profile and anonymous ids are kept: the kitchens' device storage, which they name, being above this
  /// room, before the game starts.
  static bool KeepKeysIn(StorageSource source);

  /// `serverUrl` is the whole dispatcher address.
  void Init(std::string serverUrl, std::string secretKey, std::string appId, std::string version);
  bool IsInitialized() const { return !_serverUrl.empty(); }
  const std::string& AppId() const { return _appId; }

  std::string StoredProfileId() const;
  std::string StoredAnonymousId() const;
  std::string StoredAuthenticationType() const;
  void ResetStoredProfileId();
  void ResetStoredAnonymousId();
  void ResetStoredAuthenticationType();

  bool IsAuthenticated() const { return !_sessionId.empty(); }
  /// Forgets the session; the stored ids stay for the next login.
  void DropSession() {
    _sessionId.clear();
    _rtt.DisableRTT();
  }

  void AuthenticateAnonymous(BrainCloudSuccess success, BrainCloudFailure failure);
  void AuthenticateExternal(const std::string& userId, const std::string& token, const std::string& authName,
                            bool forceCreate, BrainCloudSuccess success, BrainCloudFailure failure);
  /// The same, but it starts from a fresh session: a profile that the id already names wins over this one.
  void SmartSwitchAuthenticateExternal(const std::string& userId, const std::string& token, const std::string& authName,
                                       bool forceCreate, BrainCloudSuccess success, BrainCloudFailure failure);
  void AuthenticateFacebook(const std::string& userId, const std::string& token, bool forceCreate,
                            BrainCloudSuccess success, BrainCloudFailure failure);
  /// The same, from a fresh session, as the external one above.
  void SmartSwitchAuthenticateFacebook(const std::string& userId, const std::string& token, bool forceCreate,
                                       BrainCloudSuccess success, BrainCloudFailure failure);
  /// Logs in again the way the stored ids say.
  void Reconnect(BrainCloudSuccess success, BrainCloudFailure failure);

  /// One operation of the shared table, by the names the game uses.
  void Call(std::string_view service, std::string_view operation, const JsonValue& data, BrainCloudSuccess success,
            BrainCloudFailure failure);

  BrainCloudRtt& RTTService() { return _rtt; }
  /// Per frame: the real-time channel.
  void Update() { _rtt.Update(); }

 private:
  friend class BrainCloudRtt;
  void Authenticate(std::string_view operation, JsonValue data, BrainCloudSuccess success, BrainCloudFailure failure);
  void Send(std::string_view service, std::string_view operation, const JsonValue& data, bool needsSession,
            BrainCloudSuccess success, BrainCloudFailure failure);

  std::string _serverUrl;
  std::string _secretKey;
  std::string _appId;
  std::string _version;
  std::string _sessionId;
  int64_t _packetId = 0;
  BrainCloudRtt _rtt{*this};
};
