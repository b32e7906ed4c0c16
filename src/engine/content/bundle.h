#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/resources.h"

/// A folder of the content that is delivered as one: its bundle.xml, `<Bundle name="windows" needs="common"/>`.
struct BundleEntry {
  void Describe(Fields& f);

  std::string Name;
  /// The bundles that must be open before this one is used.
  std::vector<std::string> Needs;
  /// What the lobby asks for it by; see framework/delivery/addressables.h.
  std::vector<std::string> Keys;
  std::string Folder;
};

/// An open bundle: content files that are loaded by their file names, in any case and without extension.
/// What was loaded stays usable after `Close`.
class Bundle {
 public:
  /// Every bundle of the content, by name.
  static const std::vector<BundleEntry>& Catalogue();
  /// What a bundle needs, directly or not, each after its own needs.
  static std::vector<std::string> AllNeedsOf(std::string_view name);
  /// A bundle of the catalogue, straight from its folder; null when there is none.
  static std::shared_ptr<Bundle> Open(std::string_view name);
  /// The zip archive of a bundle of the catalogue. The same files always give the same bytes.
  static std::string Pack(std::string_view name);
  /// Mounts what `Pack` made. Throws `FormatException` when it is damaged, or holds files outside its folder.
  static std::shared_ptr<Bundle> OpenArchive(std::string_view archive);

  const std::string& Name() const { return _entry.Name; }
  const std::string& Folder() const { return _entry.Folder; }
  /// Paths under the content root, sorted; none once closed.
  const std::vector<std::string>& Files() const { return _files; }
  bool Contains(std::string_view name) const { return FindFile(name).has_value(); }
  /// The path of the file with that name and suffix, for kinds that have their own loaders, such as sprites.
  std::optional<std::string> FindFile(std::string_view name, std::string_view suffix = "") const;

  /// A template, a component of its root, or a data asset; empty when the bundle has no such T.
  template <class T = SceneObject>
  Ref<T> Load(std::string_view name) const {
    return Resources::As<T>(LoadAny(name));
  }
  /// Gives the result in the next frame, even if the bundle is closed meanwhile.
  template <class T = SceneObject>
  Task<Ref<T>> LoadAsync(std::string_view name) const {
    return Resources::LoadAsync<T>(AssetPathOf(name));
  }
  /// Every template and data asset that is or has a T.
  template <class T = SceneObject>
  std::vector<Ref<T>> LoadAll() const {
    std::vector<Ref<T>> found;
    for (Object* asset : LoadEverything()) {
      if (Ref<T> typed = Resources::As<T>(asset)) found.push_back(std::move(typed));
    }
    return found;
  }

  void Close() { _files.clear(); }

 private:
  Bundle(BundleEntry entry, std::vector<std::string> files) : _entry(std::move(entry)), _files(std::move(files)) {}

  /// Empty when there is none.
  std::string AssetPathOf(std::string_view name) const;
  Object* LoadAny(std::string_view name) const { return Resources::LoadAny(AssetPathOf(name)); }
  std::vector<Object*> LoadEverything() const;

  BundleEntry _entry;
  std::vector<std::string> _files;
};
