#pragma once

#include <memory>
#include <string>

#include "base/delegate.h"
#include "base/object.h"

class GameState;
struct Download_SaveUploaded;
struct XmlLoadResult;

/// Holds saves back while it is open, so that no half-done change is written. Closing the last one asks for a save.
class [[nodiscard]] Group_Unsave {
 public:
  Group_Unsave() = default;
  explicit Group_Unsave(GameState& owner);
  Group_Unsave(Group_Unsave&&) noexcept = default;
  Group_Unsave& operator=(Group_Unsave&& other) noexcept;
  ~Group_Unsave() { Dispose(); }

  void Dispose();

 private:
  Ref<GameState> _owner;
};

/// While one is open, progress is made by a cheat and stays out of statistics and scores.
class [[nodiscard]] CheatGroup {
 public:
  explicit CheatGroup(GameState& owner);
  CheatGroup(CheatGroup&&) noexcept = default;
  ~CheatGroup() { Dispose(); }

  void Dispose();

 private:
  Ref<GameState> _owner;
};

/// The registry of the cooking state, as its controllers see it.
class IGameState : public Object {
 public:
  using UploadCallback = Action<const Download_SaveUploaded&>;

  /// A newer or incompatible client wrote the saved state, which must not be overwritten.
  virtual bool IsFromFuture() const = 0;
  virtual bool IsCompatible() const = 0;
  /// The player is past the very first level.
  virtual bool IsStateDirty() const = 0;
  virtual bool IsCheatMode() const = 0;

  virtual void Update() = 0;
  virtual void OnAppFocus(bool inFocus) = 0;
  virtual void OnAppPause(bool isPaused) = 0;
  virtual void TryRefreshConfigs() = 0;

  /// Deletes the documents of the file storage. Those in the profile stay.
  virtual void ResetProfile() = 0;
  /// Replaces every controller and loads the saved state.
  virtual void Reload() = 0;
  virtual bool ReplaceSave(const std::string& newState) = 0;

  /// Ask after every lasting change. False when the save failed, or has to wait.
  virtual bool Save() = 0;
  /// Ignores the save interval and a running level.
  virtual bool ForceSave() = 0;
  /// Writes both documents and the profile at once, inside an unsave group too, since a paid grant cannot wait for
  /// one to close; never during a load nor over a newer build's save. False when the global document, which holds
  /// every grant, was not written.
  virtual bool SaveGrant() = 0;
  /// The document of this device alone, without a flush.
  virtual bool SaveLocalOnly() = 0;
  virtual void SaveAndUpload(UploadCallback onUploaded = {}) = 0;
  virtual void SaveAndEnqueueUpload() = 0;
  virtual void SaveAndUploadIfAllowedByTime(UploadCallback onUploaded = {}) = 0;

  virtual Group_Unsave BeginGroup_Unsave() = 0;
  virtual CheatGroup BeginCheatGroup() = 0;

  /// The global document as it would be saved now.
  virtual std::string GetStateString() = 0;
  virtual XmlLoadResult GetRawLoadResult(bool localSave, bool isEncoded) = 0;
};

/// One write for a reward and the mark that it was claimed. While it is open nothing reaches the disk; closing it
/// writes the state into the profile and the profile once, whatever the save interval or a running level say. Close
/// it before the claim is shown as done. Without a state (a claim of the lobby's alone) it writes the profile.
class [[nodiscard]] Group_Claim {
 public:
  explicit Group_Claim(Ref<IGameState> owner);
  Group_Claim(const Group_Claim&) = delete;
  Group_Claim& operator=(const Group_Claim&) = delete;
  ~Group_Claim();

  /// False when the claim could not be written now. It is then kept whole for the next save, never in halves.
  bool Close();

 private:
  struct Writes;
  std::unique_ptr<Writes> _writes;
  Ref<IGameState> _owner;
};
