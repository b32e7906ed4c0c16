/*
 * Collects the bundles, the configuration packs and the served pictures, and writes each below one
 * folder at the link it is served under. A bundle with keys goes to the addressable path and into
 * the catalogue there; one without goes to the plain bundle link and the other catalogue. Both
 * catalogues are written after the bundle loop, since the loop fills them. The script command
 * "export-content" runs the same export, with its first argument as the folder.
 */
#include "lobby/delivery/content_export.h"

#include "cooking/delivery/net_utils.h"
#include "engine/content/bundle.h"
#include "engine/content/content_files.h"
#include "engine/content/served_pictures.h"
#include "engine/driver/script.h"
#include "framework/context/project_context.h"
#include "framework/delivery/addressables.h"
#include "framework/xml/xml_document.h"
#include "lobby/delivery/addressable_controller.h"
#include "platform/compression.h"
#include "platform/file_system.h"

namespace {

std::string PackArchive(ConfigsPack pack) {
  std::vector<ZipEntry> entries;
  for (const std::string& file : ContentFiles::List("Configs/" + EnumName(pack), ".xml")) {
    entries.push_back({Path::FileName(file), ContentFiles::Read(file)});
  }
  // No XML files means an empty string instead of an empty archive; ExportContent takes that as
  // nothing to write for the pack.
  return entries.empty() ? "" : Zip::Pack(entries);
}

const ScriptCommand ExportCommand{"export-content", "FOLDER", [](Script& script) { ExportContent(script.Text(0)); }};

}  // namespace

void ExportContent(const std::string& folder) {
  const auto write = [&](const std::string& link, std::string_view bytes) {
    FileSystem::Current().Write(Path::Combine(folder, link), bytes);
  };
  const auto addressable = [](const std::string& file) {
    return Path::Combine(AddressableController::RelativePath(), file);
  };

  BundlesInfoHolder byTag{ProjectContextResolver::Version().ClientVerString()};
  // Copied while the list is still empty, so both catalogues carry the same client version and
  // share no entries.
  BundlesInfoHolder byKey = byTag;
  for (const BundleEntry& entry : Bundle::Catalogue()) {
    // Packed once: the bytes that are written are also the ones the catalogue entry is made from,
    // so the two agree.
    const std::string archive = Bundle::Pack(entry.Name);
    const bool hasKeys = !entry.Keys.empty();
    write(hasKeys ? addressable(entry.Name) : NetUtils::GetCdnURLByBundleName(entry.Name), archive);
    (hasKeys ? byKey : byTag).AssetBundles.emplace_back(AssetBundleInfo::Of(entry.Name, archive)).Keys = entry.Keys;
  }
  write(NetUtils::GetBundlesLink(), XmlDocument::CreateFrom(byTag).IndentedXml());
  write(addressable(Addressables::CatalogFilename), XmlDocument::CreateFrom(byKey).IndentedXml());

  for (const ConfigsPack pack : EnumValues<ConfigsPack>()) {
    if (const std::string archive = PackArchive(pack); !archive.empty())
      write(NetUtils::GetConfigsPackLink(pack), archive);
  }
  for (const std::string& link : ServedPictures::Links()) write(link, *ServedPictures::Find(link));
}
