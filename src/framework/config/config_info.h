#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/xml/xml_node.h"

class IConfig;

/// A loaded config and the name under which it is cached.
struct ConfigInfo {
  std::shared_ptr<IConfig> Config;
  std::string Variant;
  std::string Filename;
};

/// What the index knows of one saved config file.
struct SavedEntry {
  void Load(XmlNode node) { Crc32 = node.GetAttrValue("crc32", uint32_t{0}); }
  void Save(XmlNode node) const { node.AddAttrValue("crc32", Crc32); }

  /// Of the text before any Base64; 0 means no check.
  uint32_t Crc32 = 0;
};
