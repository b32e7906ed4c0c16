#pragma once

#include <string>

#include "base/ordered_map.h"
#include "framework/config/config.h"

/// The cooking texts of one language. Nested elements make dotted ids:
/// `<Common><Yes text="Sure"/></Common>` holds "Common.Yes".
struct Config_Locale final : IConfig {
  OrderedMap<std::string, std::string> Translations;

  /// The stock first and last names of players; empty past the end of the list.
  std::string GetStdName(int index) const;
  std::string GetStdLastName(int index) const;

  /// Of two texts with one id, the later wins and an error is logged.
  bool Load(XmlNode root) override;

 private:
  void ReadChildren(XmlNode parent, const std::string& prefix);
};
