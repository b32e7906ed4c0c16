#pragma once

#include <set>
#include <string>

#include "base/promise.h"
#include "base/signal.h"
#include "cooking/ui/windows/setup_window_content.h"
#include "cooking/ui/windows/window_class.h"

class Cache_Window;
class IBundlesLoader;

using TemplatePromise = Promise<Ref<SceneObject>>;

/// Loads the content that windows dress themselves in: the template "name_parameter" of a window bundle.
class ILoader_Window_Content {
 public:
  /// The cooking context's. A change of the bundles' quality replaces it, so ask each time.
  static ILoader_Window_Content& Instance();
  virtual ~ILoader_Window_Content() = default;

  virtual TemplatePromise LoadCommonContent(const std::string& name, const std::string& parameter) = 0;
  virtual TemplatePromise LoadCityContent(const std::string& name, const std::string& city) = 0;
  virtual TemplatePromise LoadExtraContent(const std::string& name, const std::string& city,
                                           const std::string& parameter) = 0;
  /// The only one that downloads a missing bundle; the others are rejected.
  virtual TemplatePromise SafeLoadExtraContent(const std::string& name, const std::string& city,
                                               const std::string& parameter) = 0;
  virtual bool IsWindowReady(WindowClass window) = 0;
  /// The content's bundle ships that piece: an event's own dressing can be asked for without an error where none is.
  virtual bool HasExtraContent(const std::string& name, const std::string& city, const std::string& parameter) = 0;
};

/// Finds the templates of windows, among the built-in resources and in bundles.
class Loader_Window_Content final : public Object, public ILoader_Window_Content {
 public:
  Loader_Window_Content(Ref<IBundlesLoader> bundles, const Setup_Window_Content& setup, Ref<Cache_Window> cache);
  /// Another loader takes over; what this one was loading never arrives.
  void Destroy();

  TemplatePromise LoadCommonContent(const std::string& name, const std::string& parameter) override;
  TemplatePromise LoadCityContent(const std::string& name, const std::string& city) override;
  TemplatePromise LoadExtraContent(const std::string& name, const std::string& city,
                                   const std::string& parameter) override;
  TemplatePromise SafeLoadExtraContent(const std::string& name, const std::string& city,
                                       const std::string& parameter) override;
  bool IsWindowReady(WindowClass window) override;
  bool HasExtraContent(const std::string& name, const std::string& city, const std::string& parameter) override;

  TemplatePromise LoadWindowFromBundle(WindowClass window);
  /// Empty for a window that lives in a bundle.
  Ref<SceneObject> LoadFromResourcesImmediate(WindowClass window) const;
  bool IsWindowSkippable(WindowClass window) const;
  /// Fills the cache with the windows that must open without delay.
  void PreloadToCache();

  bool IsWindowLoading() const { return _isWindowLoading; }
  void PauseForLoading();
  /// Ends the loads in flight, whether they brought their window or failed.
  void UnPause();
  /// After `UnPause` has ended loads: a window that came is on screen by then, and one that failed never will be.
  Signal<> LoadingEnded;

 private:
  enum class IfMissing { Reject, Download };

  TemplatePromise LoadContent(const std::string& name, const std::string& parameter, const std::string& city,
                              IfMissing ifMissing);
  Task<Ref<SceneObject>> LoadPrefabFromBundle(WindowContentType type, std::string city, std::string asset,
                                              IfMissing ifMissing);
  Task<> Preload(std::string name, Task<Ref<SceneObject>> loading);
  bool IsBundleReady(const Info_Content& info) const;

  const Ref<IBundlesLoader> _bundlesLoader;
  const Setup_Window_Content& _setup;
  const Ref<Cache_Window> _cache;
  std::set<std::string> _preloadingTypes;
  bool _isInitialPreloaded = false;
  bool _isWindowLoading = false;
};

namespace Resolver_Window_Bundle {

/// Empty, with an error in the log, for a city that has no such bundle. Throws for `Resources`.
std::string GetBundleName(WindowContentType type, const std::string& city = {});

}  // namespace Resolver_Window_Bundle
