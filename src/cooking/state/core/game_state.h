#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/function_ref.h"
#include "base/ordered_map.h"
#include "cooking/state/core/controller_state.h"

/// Makes the controllers of the cooking state, drives them, and decides when they are saved. The first scene starter
/// creates it, and it outlasts every scene.
class GameState final : public IGameState {
 public:
  /// An empty path means the data folder.
  explicit GameState(std::string documentPath) : DocumentPath(std::move(documentPath)) {}

  /// Empty until it is created.
  static const Ref<GameState>& Instance();
  /// A registry that exists already only catches up with a change of profile.
  static void TryCreate();
  static void TryCreateWithDocumentPath(std::string documentPath);

  bool IsFromFuture() const override { return IsClientFromFuture || IsStateFromFuture || !_isCompatible; }
  bool IsCompatible() const override { return _isCompatible; }
  void SetIsCompatible(bool isCompatible) { _isCompatible = isCompatible; }
  bool IsStateDirty() const override;
  bool IsCheatMode() const override { return _cheatCount > 0; }
  bool IsUnsaveMode() const { return _unsaveCount > 0; }

  void Update() override;
  void OnAppFocus(bool inFocus) override;
  void OnAppPause(bool isPaused) override;
  void TryRefreshConfigs() override;

  void ResetProfile() override;
  void Reload() override;
  bool ReplaceSave(const std::string& newState) override;

  bool Save() override;
  bool ForceSave() override { return DoSave(); }
  bool SaveGrant() override;
  bool SaveGlobalOnly() { return SaveDocument(false); }
  bool SaveLocalOnly() override { return SaveDocument(true); }
  void SaveAndUpload(UploadCallback onUploaded = {}) override;
  void SaveAndEnqueueUpload() override;
  void SaveAndUploadIfAllowedByTime(UploadCallback onUploaded = {}) override;

  Group_Unsave BeginGroup_Unsave() override { return Group_Unsave(*this); }
  CheatGroup BeginCheatGroup() override { return CheatGroup(*this); }

  std::string GetStateString() override;
  XmlLoadResult GetRawLoadResult(bool localSave, bool isEncoded) override;

  /// Each controller under its name, for testers' dumps.
  void Describe(Fields& f);

  /// Throws `ArgumentException` for a name that is taken.
  void AddController(std::string name, Ref<Controller_Base_State> controller);
  /// Ends the registry and its controllers, without a save.
  void Destroy();

  // The passes of the serializer. What a controller throws ends the pass and leaves it.
  /// Fresh controllers, initialised, before a load.
  void Preload();
  void LoadControllers(bool localSave, XmlNode root);
  void PostLoadControllers(bool localSave);
  void SaveControllers(bool localSave, XmlNode root);

  /// Wraps the profile's write that follows each write of the state: whatever waits for the state to reach the disk
  /// (a purchase granted while its save failed) joins that write, and learns whether it got there. It answers the
  /// write's result. Set once before the game starts and never reset: it is code, not state.
  static std::function<bool(FunctionRef<bool()> write)>& AroundProfileWrite();
  /// Goes up at every load of a state: what was granted in memory under one count is in the state only while the
  /// count stays.
  static int64_t Loads();

  /// The longest preload of the configs so far, in milliseconds.
  static double ConfigReloadTime();
  /// The time the last preload spent reading the files, before their parsing.
  static double ConfigAssetLoadTime();

  const std::string DocumentPath;
  bool IsClientFromFuture = false;
  bool IsStateFromFuture = false;
  /// There was no global document to load.
  bool IsFirstSession = false;

 private:
  friend class CheatGroup;
  friend class Group_Claim;
  friend class Group_Unsave;

  void ForEach(FunctionRef<void(Controller_Base_State&)> visit);
  void ForEachGuarded(void (Controller_Base_State::*step)());
  void DropControllers();
  void LoadState();
  bool TryFollowProfile();
  bool SaveDocument(bool localSave);
  bool DoSave();
  /// Both documents, then the profile; true when both were written. `isGlobalWritten` learns of the global one alone.
  bool SaveHalves(bool* isGlobalWritten = nullptr);

  OrderedMap<std::string, Ref<Controller_Base_State>> _controllers;
  /// The profile's global document as it was last loaded or saved. Any other text belongs to another profile.
  std::string _knownProfileText;
  float _lastSaveTime = 0;
  int _cheatCount = 0;
  int _unsaveCount = 0;
  /// The profile's saves, held from a claim made inside an unsave group until the state is written with it.
  std::shared_ptr<void> _heldClaim;
  bool _queuedSave = false;
  bool _isCompatible = true;
  bool _isReloading = false;
};
