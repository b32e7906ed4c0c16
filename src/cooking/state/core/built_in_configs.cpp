/*
 * Checks the packaged config files by loading them as records. Each XML file under "Configs" is
 * matched to a registered config by its path and loaded into a new object, with failures raised as
 * `ContentError`. After that, the names in the embedded defs are compared with the enums and the
 * bundle catalogue, since the defs hold them as plain text.
 */
#include "cooking/state/core/built_in_configs.h"

#include <algorithm>

#include "base/format.h"
#include "base/strings.h"
#include "cooking/state/config/defs_config.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/state/core/initializer_configs_loader.h"
#include "cooking/state/flow/net_bundle_tags.h"
#include "engine/content/bundle.h"
#include "engine/content/content_check.h"
#include "engine/content/content_files.h"
#include "framework/config/configs_loader.h"
#include "framework/config/configs_utils.h"
#include "framework/xml/xml_document.h"
#include "ids/booster_name.h"

void LoadBuiltInConfig(const ConfigsUtils& utils, const std::string& file, const XmlDocument& document) {
  for (const auto& [name, setup] : utils.Settings().GetConfigs()) {
    // Only a first filter, as a name may also occur inside a longer one; the path comparison below
    // decides.
    if (!Strings::Contains(file, name)) continue;
    const std::string stem = utils.GetEmbeddedConfigPath(setup.Key);
    // Accepts the config itself or a variant: for the stem "Configs/A" that is "Configs/A.xml" or
    // "Configs/A_b.xml", but not "Configs/AB.xml".
    if (file != stem + ".xml" && !file.starts_with(stem + "_")) continue;
    if (!setup.Key.Create()->Load(document.Root())) throw ContentError(file, 0, "is not valid");
    return;
  }
  throw ContentError(file, 0, "names no config of this pack");
}

namespace {

constexpr const char* DefsFile = "Configs/Configs/DefsConfig.xml";

void CheckDefsNames(const DefsConfig& defs, ContentReport& report) {
  for (const auto& [name, booster] : defs.Boosters) {
    if (!ParseEnum<BoosterName>(name)) report.Fault(DefsFile, 0, Format("there is no booster \"{0}\"", name));
  }
  for (const BundleInfo& bundle : defs.Bundles) {
    const std::optional<NetBundleTags> tag = ParseEnum<NetBundleTags>(bundle.Tag);
    if (!tag) report.Fault(DefsFile, 0, Format("there is no bundle tag \"{0}\"", bundle.Tag));
    // An unknown tag is an empty optional and never equals `startup`, so such a bundle is reported
    // once. Bundles with other tags need not be in the catalogue.
    if (tag == NetBundleTags::startup &&
        std::ranges::count(Bundle::Catalogue(), bundle.Name, &BundleEntry::Name) == 0) {
      report.Fault(DefsFile, 0, Format("the bundle \"{0}\" is not packaged", bundle.Name));
    }
  }
}

void CheckConfigRecords(ContentReport& report) {
  const auto utils = Initializer_Configs_Loader::CreateUtils();
  for (const std::string& file : ContentFiles::List("Configs", ".xml")) {
    report.Check(file, [&] { LoadBuiltInConfig(*utils, file, XmlDocument::Parse(ContentFiles::Read(file))); });
  }
  if (const auto defs = Context_Cooking::Instance().ConfigsLoader->GetEmbedded<DefsConfig>())
    CheckDefsNames(*defs, report);
}

const ContentCheck ConfigRecords{"config records", CheckConfigRecords};

}  // namespace
