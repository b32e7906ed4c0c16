#pragma once

#include "engine/injection/context.h"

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
