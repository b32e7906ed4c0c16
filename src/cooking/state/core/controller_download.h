#pragma once

#include "cooking/state/core/controller_unbuilt.h"

/// Keeps the cooking state in step with its copy on the server.
class Controller_Download final : public Controller_Unbuilt<Controller_Download> {
 public:
  UNBUILT("cooking save sync");
  using Controller_Unbuilt::Controller_Unbuilt;

  bool IsConnected() const { return false; }
  bool IsConnectedRightNow() const { return false; }
  std::string UserCode() const { return {}; }
  bool CheckConnection() { return false; }
  /// In game seconds; 0 before the first.
  float LastSaveUploadTime() const { return 0; }
  void SaveUpload(IGameState::UploadCallback /*onUploaded*/) {}
  void EnqueueUpload() {}
  bool HasConflictedState() const { return false; }
  void MarkFirstFailAppeared() {}
};
REGISTER_STATE_CONTROLLER(Controller_Download);
