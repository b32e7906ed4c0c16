#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/task.h"
#include "framework/delivery/bundles_info.h"

class Bundle;

/// Content that is asked for by key: the bundles whose bundle.xml has `keys`. One that came with the game is always
/// there; others are listed in a server's catalogue and downloaded into the bundle cache.
namespace Addressables {

inline constexpr const char* CatalogFilename = "catalog.xml";

/// A bundle that a key leads to. A packaged one has no size and no hash.
using Location = AssetBundleInfo;
using Keys = std::vector<std::string>;
enum class MergeMode { Union, Intersection };

/// The labels "All", "hd", "md" and "sd" lead to every bundle: the art is vector art, so one set serves all screens.
bool IsLabel(std::string_view key);
std::vector<Location> Locate(const Keys& keys, MergeMode mode = MergeMode::Union);
/// The bytes still to download.
int64_t GetDownloadSize(const std::vector<Location>& locations);
/// Null while it is not downloaded.
std::shared_ptr<Bundle> Open(const Location& location);

/// Asks the server at `baseUrl` for its catalogue. Without a readable answer the last one stays in force.
Task<> UpdateCatalog(std::string baseUrl);

/// A download under way. It shares the bundles that another is fetching. One that fails is logged and stays missing.
class Download final : public Object {
 public:
  static Ref<Download> Start(std::string baseUrl, std::vector<Location> locations);

  bool IsDone() const { return _isDone; }
  /// From 0 to 1.
  float Percent() const { return _percent; }

 private:
  Task<> Run(std::string baseUrl, std::vector<Location> locations);

  bool _isDone = false;
  float _percent = 0;
};

}  // namespace Addressables
