#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class XmlNode;

/// One bundle as a server offers it.
struct AssetBundleInfo {
  static AssetBundleInfo Of(std::string name, std::string_view archive);

  /// Throws `FormatException`. Name and hash become file names, so they are checked here.
  void Load(XmlNode node);
  void Save(XmlNode node) const;

  /// A hash of all zeros says nothing about the content.
  bool HasHash() const { return Hash.find_first_not_of('0') != std::string::npos; }

  std::string Name;
  uint64_t Size = 0;
  /// 32 hexadecimal digits.
  std::string Hash;
  /// The addressable keys that lead to it; bundles that are fetched by tag have none.
  std::vector<std::string> Keys;
};

/// The catalogue: every bundle that a server has for one version of the game.
struct BundlesInfoHolder {
  /// None for a text that is no catalogue.
  static std::optional<BundlesInfoHolder> TryParse(std::string_view text);
  /// From a file of the data folder.
  static std::optional<BundlesInfoHolder> TryCreateFromSave(std::string_view bundlesFilename);

  void Load(XmlNode node);
  void Save(XmlNode node) const;

  /// The first of that name, or null.
  const AssetBundleInfo* Find(std::string_view name) const;

  std::string Version;
  std::vector<AssetBundleInfo> AssetBundles;
};
