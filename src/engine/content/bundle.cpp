/*
 * Gathers the bundle manifests among the content files into one catalogue sorted by name, and
 * turns an entry of it into an open bundle. An open bundle holds paths, not bytes: reading goes
 * through ContentFiles and loading through Resources. It comes either from its content folder or
 * from an archive, whose files are mounted first so that their paths work the same way. Lookups
 * walk the path list and take the first file that fits, so the order of the list decides between
 * equal names.
 */
#include "engine/content/bundle.h"

#include <algorithm>

#include "base/console.h"
#include "base/exception.h"
#include "base/singleton.h"
#include "base/strings.h"
#include "engine/content/content_check.h"
#include "engine/content/content_files.h"
#include "engine/content/content_library.h"
#include "engine/content/field_reader.h"
#include "platform/compression.h"

namespace {

// The slash belongs to it: "ui/mybundle.xml" is no manifest, and cutting the suffix off leaves the
// folder without a trailing slash.
constexpr std::string_view ManifestSuffix = "/bundle.xml";

BundleEntry ReadEntry(std::string_view file, std::string_view xml) {
  const ContentElement element = ContentElement::Parse(xml, file);
  if (element.Name != "Bundle") element.Place.Fail("the root element of bundle.xml is <Bundle>");
  BundleEntry entry;
  FieldReader().ReadRecord(FieldRefOf(entry), element);
  entry.Folder = file.substr(0, file.size() - ManifestSuffix.size());
  return entry;
}

struct BundleCatalogue {
  BundleCatalogue() {
    for (const std::string& file : ContentFiles::List("", ManifestSuffix)) {
      Guarded([&] { Entries.push_back(ReadEntry(file, ContentFiles::Read(file))); });
    }
    // Stable, so that of two bundles with one name the first listed stays first; FindEntry answers
    // with that one.
    std::ranges::stable_sort(Entries, {}, &BundleEntry::Name);
  }

  std::vector<BundleEntry> Entries;
};

const BundleEntry* FindEntry(std::string_view name) {
  const std::vector<BundleEntry>& entries = Bundle::Catalogue();
  const auto found = std::ranges::find(entries, name, &BundleEntry::Name);
  return found == entries.end() ? nullptr : &*found;
}

// Walks the needs depth first. A need is marked as seen before its own needs are followed, so a
// circle ends, but it is listed after them. If a needs b and c, and b needs c, then a gets c, b. A
// need without a manifest is listed all the same.
void AddNeeds(std::string_view name, std::vector<std::string>& seen, std::vector<std::string>& needs) {
  const BundleEntry* entry = FindEntry(name);
  if (!entry) return;
  for (const std::string& need : entry->Needs) {
    if (std::ranges::count(seen, need) > 0) continue;
    seen.push_back(need);
    AddNeeds(need, seen, needs);
    needs.push_back(need);
  }
}

/// "a/b/door.asset.xml" gives "a/b/door".
std::string_view WithoutExtensions(std::string_view file) {
  // Without a slash, rfind gives npos and adding 1 wraps to 0, so the search starts at the front.
  // Dots in folder names are passed over.
  return file.substr(0, file.find('.', file.rfind('/') + 1));
}

/// A name may bring some of its folders along, to tell two files apart.
bool IsNamed(std::string_view file, std::string_view name) {
  const std::string_view path = WithoutExtensions(file);
  if (name.empty() || path.size() <= name.size()) return Strings::EqualsIgnoreCase(path, name);
  const size_t start = path.size() - name.size();
  // "door" names "ui/door" but not "ui/trapdoor", as a slash must stand before the match.
  return path[start - 1] == '/' && Strings::EqualsIgnoreCase(path.substr(start), name);
}

bool IsAsset(std::string_view file) {
  return file.ends_with(ContentLibrary::TemplateSuffix) && Resources::Exists(WithoutExtensions(file));
}

void CheckBundles(ContentReport& report) {
  for (const BundleEntry& entry : Bundle::Catalogue()) {
    const std::string file = entry.Folder + std::string(ManifestSuffix);
    // FindEntry gives the first of equal names, so an entry that its own name does not lead back
    // to is a later duplicate.
    if (FindEntry(entry.Name) != &entry) report.Fault(file, 0, "another bundle is named \"" + entry.Name + "\" too");
    for (const std::string& need : entry.Needs) {
      if (!FindEntry(need)) report.Fault(file, 0, "there is no bundle \"" + need + "\"");
    }
  }
}

const ContentCheck Bundles{"bundles", CheckBundles};

}  // namespace

void BundleEntry::Describe(Fields& f) {
  f("name", Name).Required();
  f("needs", Needs);
  f("keys", Keys);
}

const std::vector<BundleEntry>& Bundle::Catalogue() { return Global<BundleCatalogue>().Entries; }

std::vector<std::string> Bundle::AllNeedsOf(std::string_view name) {
  // The bundle itself counts as seen, so a circle back to it does not list it among its own needs.
  std::vector<std::string> seen{std::string(name)}, needs;
  AddNeeds(name, seen, needs);
  return needs;
}

std::shared_ptr<Bundle> Bundle::Open(std::string_view name) {
  const BundleEntry* entry = FindEntry(name);
  return std::shared_ptr<Bundle>(entry ? new Bundle(*entry, ContentFiles::List(entry->Folder)) : nullptr);
}

std::string Bundle::Pack(std::string_view name) {
  const std::shared_ptr<Bundle> bundle = Open(name);
  if (!bundle) throw ArgumentException("There is no bundle \"" + std::string(name) + "\"");
  std::vector<ZipEntry> entries;
  for (const std::string& file : bundle->Files()) entries.push_back({file, ContentFiles::Read(file)});
  return Zip::Pack(entries);
}

std::shared_ptr<Bundle> Bundle::OpenArchive(std::string_view archive) {
  std::vector<ZipEntry> entries = Zip::Unpack(archive);
  // The outermost manifest is the archive's own.
  const ZipEntry* manifest = nullptr;
  for (const ZipEntry& each : entries) {
    if (each.Name.ends_with(ManifestSuffix) && (!manifest || each.Name.size() < manifest->Name.size()))
      manifest = &each;
  }
  if (!manifest) throw FormatException("The archive is no bundle: it has no bundle.xml");
  BundleEntry entry = ReadEntry(manifest->Name, manifest->Bytes);

  std::vector<std::string> files;
  for (const ZipEntry& each : entries) {
    // All names are checked before the first mount, so a refused archive mounts nothing. The added
    // slash keeps "ui/windows2/a.xml" from counting as part of "ui/windows".
    if (!each.Name.starts_with(entry.Folder + "/")) throw FormatException(each.Name + " lies outside its bundle");
    files.push_back(each.Name);
  }
  for (ZipEntry& each : entries) ContentFiles::Mount(each.Name, std::move(each.Bytes));
  std::ranges::sort(files);
  return std::shared_ptr<Bundle>(new Bundle(std::move(entry), std::move(files)));
}

std::optional<std::string> Bundle::FindFile(std::string_view name, std::string_view suffix) const {
  for (const std::string& file : _files) {
    if (file.ends_with(suffix) && IsNamed(file, name)) return file;
  }
  return std::nullopt;
}

std::string Bundle::AssetPathOf(std::string_view name) const {
  for (const std::string& file : _files) {
    // Several files may share a name once extensions are cut, such as a picture beside its
    // template; IsAsset picks the template.
    if (IsNamed(file, name) && IsAsset(file)) return std::string(WithoutExtensions(file));
  }
  return {};
}

std::vector<Object*> Bundle::LoadEverything() const {
  std::vector<Object*> assets;
  for (const std::string& file : _files) {
    if (!IsAsset(file)) continue;
    const ContentElement* source = ContentLibrary::Instance().FindTemplateSource(WithoutExtensions(file));
    if (source && source->Find("abstract")) continue;
    Object* asset = Resources::LoadAny(WithoutExtensions(file));
    if (std::ranges::count(assets, asset) == 0) assets.push_back(asset);
  }
  return assets;
}
