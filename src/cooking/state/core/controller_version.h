#pragma once

#include <string>

#include "cooking/state/core/controller_state.h"

/// The version of the content, and whether this client is too old for it.
class Controller_Version final : public Controller_State<Controller_Version> {
 public:
  using Controller_State::Controller_State;

  void PostLoad() override { ReloadCurrentConfig(); }
  void TryRefreshConfig() override { ReloadCurrentConfig(); }
  void ReloadCurrentConfig();

  const std::string& ContentVersion() const { return _contentVersion; }
  bool IsDeprecated() const { return _isDeprecated; }

 private:
  std::string _contentVersion;
  bool _isDeprecated = false;
};
