#pragma once

#include <string>

#include "engine/injection/context.h"

/// Published with the key "All" once the lobby's controllers are bound.
struct ManagerInitialized {
  std::string Key;
};

/// Composes the lobby: the profile, what saves it, and every feature's controller (lobby_bindings.h).
class GameInstaller final : public Installer {
 public:
  void InstallBindings(Container& container) override;

 private:
  Task<> ReleaseUnusedAssets();
  void StartReports();
  Task<> AsyncCheckUserName();
};

/// In the board editor's scene, which no boot precedes: says so, and loads the tables.
class BoardEditorInstaller final : public Installer {
 public:
  void InstallBindings(Container& container) override;
};
