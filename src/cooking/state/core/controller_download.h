#pragma once

#include <optional>
#include <string>

#include "base/task.h"
#include "cooking/state/core/controller_state.h"
#include "cooking/state/core/game_state_interface.h"
#include "framework/xml/xml_document.h"

struct HttpResponse;

/// Keeps the cooking state in step with its copy on the server, and owns the connection flag that others read.
/// Uploads need the social user's id, so nothing goes up before a social login.
class Controller_Download final : public Controller_State<Controller_Download> {
 public:
  /// The time-out of every call of the web client.
  static constexpr float TimeoutSeconds = 15;

  struct State {
    std::string LastSaveVersion;
    std::string UserCode;
    bool FirstUploaded = false;
  };

  using Controller_State::Controller_State;

  void Load(XmlNode node) override;
  void Save(XmlNode node) override;
  void LocalLoad(XmlNode node) override;
  void LocalSave(XmlNode node) override;
  void PostLoad() override;
  void Update() override;

  /// The last state seen; probes first when a second has passed since the last probe.
  bool IsConnected();
  /// Probes now. The probe always finds a connection: being offline shows as failing services instead.
  bool IsConnectedRightNow();
  /// Makes every probe answer `connected` until given none; tests reach the offline branches so.
  void HoldConnection(std::optional<bool> connected);
  /// Whether the game may use the network.
  bool CheckConnection() { return true; }

  /// Sends the saved state; false, with nothing sent, while one is on its way, without a user or without a state
  /// file that reads.
  bool SaveUpload(IGameState::UploadCallback onUploaded = {});
  /// True when there is a user to upload for.
  bool EnqueueUpload();
  void ResetConflictedState(const std::string& newStateVer);
  bool CheckAndResetSelectServerState() { return std::exchange(_needSelectServerState, false); }
  void MarkFirstFailAppeared() { _firstFailAppeared = true; }

  const std::string& LastSaveVersion() const { return _state.LastSaveVersion; }
  const std::string& UserCode() const { return _state.UserCode; }
  const std::string& ConflictedState() const { return _conflictedState; }
  const std::string& ConflictedStateVer() const { return _conflictedStateVer; }
  bool HasConflictedState() const { return !_conflictedStateVer.empty(); }
  bool IsConflictFromFuture() const {
    return _isConflictFromFutureByClient || _isConflictFromFutureByState || !_isConflictCompatible;
  }
  bool IsConflictCompatible() const { return _isConflictCompatible; }
  bool IsConflictStateAplied() const { return _isConflictedStateApplied; }
  bool IsSaveUploading() const { return _isUploading; }
  /// In game seconds; 0 before the first, and after a failed one.
  float LastSaveUploadTime() const { return _lastSaveUploadTime; }

  /// The next conflict is overwritten without comparison.
  bool SkipConflict = false;

 private:
  static std::string UserId();
  Task<> Upload(std::string url, std::string body, IGameState::UploadCallback onUploaded);
  void OnSaveRequestDone(const HttpResponse& response, IGameState::UploadCallback onUploaded);
  void HandleSuccessBody(const std::string& body);
  void HandleConflictBody(const std::string& body);
  bool CheckConflictedState();
  bool TryResolveConflict();
  void SaveUploadAndResetConflict(IGameState::UploadCallback onUploaded);
  void CheckEnqueuedUpload();

  State _state;
  bool _isUploading = false;
  bool _isConflictedStateApplied = false;
  std::string _conflictedState;
  std::string _conflictedStateVer;
  std::optional<XmlDocument> _conflictedDocument;
  bool _isConflictFromFutureByClient = false;
  bool _isConflictFromFutureByState = false;
  bool _isConflictCompatible = true;
  float _checkConnectionTimeout = 0;
  bool _isConnected = false;
  std::optional<bool> _heldConnection;
  bool _hasEnqueuedUpload = false;
  float _lastSaveUploadTime = 0;
  bool _firstFailAppeared = false;
  bool _needSelectServerState = false;
};
