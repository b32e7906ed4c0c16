#include "framework/delivery/bundles_info.h"

#include <algorithm>

#include "base/format.h"
#include "base/strings.h"
#include "framework/xml/xml_document.h"
#include "platform/crypto.h"
#include "platform/data_folder.h"
#include "platform/file_system.h"

namespace {

constexpr size_t HashDigits = 32;

}  // namespace

AssetBundleInfo AssetBundleInfo::Of(std::string name, std::string_view archive) {
  AssetBundleInfo info{std::move(name), archive.size()};
  for (const uint8_t byte : Crypto::Sha256(archive).substr(0, HashDigits / 2)) info.Hash += ToText(byte, "x2");
  return info;
}

void AssetBundleInfo::Load(XmlNode node) {
  Name = node.GetAttrValue("name", "");
  Size = node.GetAttrValue("size", uint64_t{0});
  Hash = Strings::ToLower(node.GetAttrValue("hash", ""));
  Keys = Strings::Split(node.GetAttrValue("keys", ""), ' ', Strings::Empty::Remove);

  if (Name.empty() || Name == "." || !Path::IsSafeRelative(Name)) throw FormatException("A bundle has no usable name");
  if (Hash.size() != HashDigits || Hash.find_first_not_of("0123456789abcdef") != std::string::npos) {
    throw FormatException(Format("The bundle '{0}' has no usable hash", Name));
  }
}

void AssetBundleInfo::Save(XmlNode node) const {
  node.AddAttrValue("name", Name);
  node.AddAttrValue("size", Size);
  node.AddAttrValue("hash", Hash);
  if (!Keys.empty()) node.AddAttrValue("keys", Strings::Join(" ", Keys));
}

std::optional<BundlesInfoHolder> BundlesInfoHolder::TryParse(std::string_view text) {
  try {
    BundlesInfoHolder catalogue;
    catalogue.Load(XmlDocument::Parse(text).Root());
    return catalogue;
  } catch (const FormatException&) {
    return std::nullopt;
  }
}

std::optional<BundlesInfoHolder> BundlesInfoHolder::TryCreateFromSave(std::string_view bundlesFilename) {
  const auto text = FileSystem::Current().TryRead(DataFolder::PathOf(bundlesFilename));
  return text ? TryParse(*text) : std::nullopt;
}

void BundlesInfoHolder::Load(XmlNode node) {
  Version = node ? node.GetAttrValue("version", "") : "";
  if (Version.empty()) throw FormatException("The catalogue names no version");
  AssetBundles.clear();
  for (const XmlNode bundle : node.Children("bundle")) AssetBundles.emplace_back().Load(bundle);
}

void BundlesInfoHolder::Save(XmlNode node) const {
  node.AddAttrValue("version", Version);
  node.SaveNodeList("bundle", AssetBundles);
}

const AssetBundleInfo* BundlesInfoHolder::Find(std::string_view name) const {
  const auto found = std::ranges::find(AssetBundles, name, &AssetBundleInfo::Name);
  return found == AssetBundles.end() ? nullptr : &*found;
}
