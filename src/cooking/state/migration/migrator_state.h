#pragma once

#include <exception>
#include <optional>
#include <string>

#include "framework/xml/xml_document.h"

/// Brings a state document of any older format up to the current one. Those in the profile are always current.
namespace Migrator_State {

struct Result_Migration {
  static Result_Migration Migrated(std::optional<XmlDocument> document) { return {true, std::move(document)}; }
  static Result_Migration Failed(std::exception_ptr error) { return {false, {}, error}; }

  bool Success = false;
  std::optional<XmlDocument> Result = {};
  std::exception_ptr Exception = {};
};

/// Changes the document in place, or replaces it. What each step starts from is kept under `backupFolder`, or under
/// the data folder if that is empty. A failure is logged.
Result_Migration TryMigrate(std::optional<XmlDocument> document, bool localSave, const std::string& backupFolder = {});

}  // namespace Migrator_State

namespace Migrator_Common {

/// Lets a player who had finished every city go on to one that has been added since.
XmlDocument Migrate(XmlDocument document);

}  // namespace Migrator_Common
