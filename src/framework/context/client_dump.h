#pragma once

#include <string>

#include "base/ordered_map.h"

struct CommonDumpInfo {
  std::string Version;
  std::string Platform;
  std::string BuildType;
};

struct DeviceInfo {
  std::string OsVersion;
  std::string DeviceModel;
  /// Megabytes.
  std::string AvailableMemory;
};

/// A snapshot of the client for testers.
struct ClientDump {
  std::string ToJson() const;

  CommonDumpInfo Common;
  ::DeviceInfo DeviceInfo;
  /// By file name; anything but text is in Base64.
  OrderedMap<std::string, std::string> Docs;
  OrderedMap<std::string, std::string> Keys;
};
