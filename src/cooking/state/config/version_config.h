#pragma once

#include <optional>
#include <string>

#include "framework/config/config.h"

/// The version of the content in the config packs.
struct VersionConfig final : IConfig {
  struct CommonInfo {
    std::string Version;
    /// This build of the game is too old.
    bool Deprecated = false;

    void Describe(Fields& f);
  };

  std::optional<CommonInfo> Common;

  bool Load(XmlNode root) override;
  void Describe(Fields& f);
};
