#pragma once

#include "cooking/state/core/controller_unbuilt.h"

/// Keeps the cooking state in step with its copy on the server, and owns the connection flag that others read.
class Controller_Download final : public Controller_Unbuilt<Controller_Download> {
 public:
  using Controller_Unbuilt::Controller_Unbuilt;

  /// The last state seen; probes first when a second has passed since the last probe.
  bool IsConnected();
  /// Probes now. The probe always finds a connection: being offline shows as failing services instead.
  bool IsConnectedRightNow();
  /// Whether the game may use the network.
  bool CheckConnection() { return true; }
  void Update() override;

  UNBUILT("cooking save sync");
  std::string UserCode() const { return {}; }
  /// In game seconds; 0 before the first.
  float LastSaveUploadTime() const { return 0; }
  void SaveUpload(IGameState::UploadCallback /*onUploaded*/) {}
  void EnqueueUpload() {}
  bool HasConflictedState() const { return false; }
  void MarkFirstFailAppeared() {}

 private:
  bool _isConnected = false;
  float _checkConnectionTimeout = 0;
};
