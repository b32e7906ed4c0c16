/*
 * Maps a build's version numbers, schemas and config lists to XML through Describe, which names
 * each field for reading and writing alike. After a read, the hook registered there calls
 * OnAfterParsing, where a derived type can finish its own data.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/fields.h"
#include "base/format.h"
#include "base/ordered_map.h"
#include "framework/config/serialization_context.h"

/// One config that a build knows.
struct ConfigMetadata {
  void Describe(Fields& f) {
    f.Record("config_data");
    f("name", Name);
    f("pack_name", PackName);
  }

  std::string Name;
  std::string PackName;
};

/// Describes a build of the game to the content tools.
struct GameMetadata {
  virtual ~GameMetadata() = default;

  // An override must call this one to keep these fields and the hook.
  virtual void Describe(Fields& f) {
    f.Record("root");
    f("game_ver_major", ClientVerMajor);
    f("game_ver_minor", ClientVerMinor);
    f("game_ver_revision", ClientVerRevision);
    f("branch_name", BranchName);
    f("serialization_context", SerializerContext);
    f("base_schema_name", BaseConfigSchemaName);
    f("schema", EncodedSchemas).In("encoded_schemas");
    f("config", Configs).In("available_configs");
    // Both lists name their items "config", so only the wrapper elements keep them apart.
    f("config", EmbeddedConfigs).In("embedded_configs");
    // The call is virtual, so a derived type's version runs, once all fields are filled.
    f.AfterRead([this] { OnAfterParsing(); });
  }
  /// The files to publish beside it: bytes by name.
  virtual OrderedMap<std::string, std::string> GetContentFiles() const { return {}; }
  virtual void OnAfterParsing() {}

  std::string ClientShortVerString() const {
    return Format("{0}.{1}.{2}", ClientVerMajor, ClientVerMinor, ClientVerRevision);
  }

  int ClientVerMajor = 0;
  int ClientVerMinor = 0;
  int ClientVerRevision = 0;
  std::string BranchName;
  std::optional<ConfigSerializer::VersionInfo> SerializerContext;
  std::string BaseConfigSchemaName;
  OrderedMap<std::string, std::string> EncodedSchemas;
  std::vector<ConfigMetadata> Configs;
  OrderedMap<std::string, std::string> EmbeddedConfigs;
};
