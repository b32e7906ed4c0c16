/*
 * Runs a saved state through a table of format steps, starting at the version on its root, and
 * then moves a player waiting on the "Dummy" city to the next valid one. A copy is saved before
 * each step, since the steps edit the tree in place. Exceptions end as a logged, failed result and
 * do not reach the caller.
 */
#include "cooking/state/migration/migrator_state.h"

#include <algorithm>

#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/config/city_config.h"
#include "cooking/state/core/configs.h"
#include "cooking/state/core/serializer_game_state.h"
#include "cooking/state/core/state_exceptions.h"
#include "cooking/state/migration/migration_steps.h"
#include "cooking/state/migration/version_support.h"
#include "framework/log/log.h"
#include "framework/xml/xml_utils.h"
#include "platform/file_system.h"

namespace {

/// By the version that each starts from.
constexpr XmlDocument (*Steps[])(XmlDocument, bool) = {
    Migrations::MigrateTo1, Migrations::MigrateTo2, Migrations::MigrateTo3, Migrations::MigrateTo4,
    Migrations::MigrateTo5, Migrations::MigrateTo6, Migrations::MigrateTo7};

// A failed save is only logged; the migration goes on without that copy.
void Backup(const XmlDocument& document, const std::string& folder, const std::string& name) {
  const XmlSaveResult saved =
      XmlUtils::SaveXmlDocumentToDirectory(document, name, Configs::Current().EnableEncryptState, false, folder);
  Log::TraceException(saved.Exception);
  XmlUtils::MarkAsNoBackupXmlDocumentInDirectory(name, folder);
}

XmlDocument RunSteps(XmlDocument document, bool localSave, const std::string& folder) {
  if (!document.Root()) return document;
  const std::string name = Serializer_Game_State::GetStateName(localSave);
  if (const int client = document.Root().GetAttrValue("client", 0); Utility_Version::IsVersionFromPast(client)) {
    Backup(document, Path::Combine(folder, "Upgrades"), Format("{0}.{1}", client, name));
  }
  // The version is the index of the first step to run: 5 runs MigrateTo6 and MigrateTo7, 7 or more
  // runs none, and a missing or negative one starts at 0. It is read once, so a step may swap the
  // whole document.
  for (int step = std::max(0, document.Root().GetAttrValue("version", 0)); step < std::ssize(Steps); ++step) {
    Backup(document, Path::Combine(folder, "Migrations"), Format("{0:D4}.{1}", step, name));
    document = Steps[step](document, localSave);
  }
  return document;
}

}  // namespace

Migrator_State::Result_Migration Migrator_State::TryMigrate(std::optional<XmlDocument> document, bool localSave,
                                                            const std::string& backupFolder) {
  // Having no document counts as success with an empty result, not as a failure.
  if (!document) return Result_Migration::Migrated({});
  try {
    const std::string folder = backupFolder.empty() ? XmlUtils::GetDefaultDataDirectory() : backupFolder;
    return Result_Migration::Migrated(Migrator_Common::Migrate(RunSteps(*document, localSave, folder)));
  } catch (const std::exception& error) {
    const Exception_Migration failure(localSave, error);
    Log::TraceException(failure);
    return Result_Migration::Failed(std::make_exception_ptr(failure));
  }
}

XmlDocument Migrator_Common::Migrate(XmlDocument document) {
  const XmlNode progress = document.Root().SelectFirstNode("progress");
  if (progress.FindAttr("city") != "Dummy") return document;
  const Controller_City& cities = *Controller_City::Instance();
  const CityInfo* next = cities.GetNextCity(progress.GetAttrValue("completed_city", ""));
  // With no valid next city the "Dummy" marker stays, so a later call can still move the player
  // on.
  if (!next || !cities.IsCityValid(next->Name)) return document;

  Migrations::Replace(progress, "city", next->Name);
  if (progress.GetAttrValue("last_city_completed", false)) Migrations::Replace(progress, "last_city_completed", false);
  if (progress.FindAttr("unlocked_max_city") == "Dummy")
    Migrations::Replace(progress, "unlocked_max_city", std::string());
  return document;
}
