/*
 * Turns the name of a window or of a piece of content into its template. The setup gives a bundle
 * family and an asset identifier, the resolver makes a bundle name from family and city, and one
 * coroutine fetches that bundle and takes the asset out of it. Content requests, bundle windows
 * and preloading all pass through that coroutine, and built-in windows come from the resources
 * instead. The pause is not part of a load: whoever starts a window load calls `PauseForLoading`
 * before it and `UnPause` when it ends.
 */
#include "cooking/ui/windows/loader_window_content.h"

#include "base/strings.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/core/controller_defs.h"
#include "cooking/state/core/controller_pause.h"
#include "cooking/state/extra_maps/controller_large_ft.h"
#include "cooking/ui/windows/cache_window.h"
#include "cooking/ui/windows/window_exceptions.h"
#include "engine/content/bundle.h"
#include "engine/content/resources.h"
#include "engine/scene/scene_object.h"
#include "framework/delivery/bundles_holder.h"
#include "framework/delivery/bundles_loader.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"

namespace {

// Only the bundle's name is lowered for the comparison, so the prefix must already be in lower
// case. The first match in the tag's order wins and is returned in its own spelling.
std::string FindSuitableCityBundleInTag(const std::string& prefix, NetBundleTags tag) {
  for (const std::string& bundle : Controller_Defs::Instance()->GetBundlesForTag(tag)) {
    if (Strings::ToLower(bundle).starts_with(prefix)) return bundle;
  }
  return {};
}

bool IsEventCity(const std::string& city) {
  const Controller_City& cities = *Controller_City::Instance();
  // The default truck counts too: a run under a name of its own falls back on the default truck's windows.
  return cities.IsExtraContentCity(city) || cities.IsDinerCity(city) ||
         city == Controller_Large_FT::Instance()->LargeFoodTruckName() ||
         city == Controller_Large_FT::LargeFoodTruckDefaultName;
}

// A main city's bundle is searched for by tag, while an event city's name is built directly. An
// event city has one bundle for all families: for "Rome", both the map and the kitchen family give
// "windows_rome".
std::string GetCityBundleName(const std::string& family, const std::string& city) {
  if (city.empty()) return family;
  if (Controller_City::Instance()->IsMainContentCity(city)) {
    // The order is a priority: `post_startup` is searched only when the city's own tag has no
    // bundle of this family.
    for (const NetBundleTags tag :
         {Controller_Defs::Instance()->FindBundleTagForCity(city), NetBundleTags::post_startup}) {
      if (std::string bundle = FindSuitableCityBundleInTag(family + "_", tag); !bundle.empty()) return bundle;
    }
  } else if (IsEventCity(city)) {
    return "windows_" + Strings::ToLower(city);
  }
  Log::TraceErrorFormat(Tag_Cooking_Log::Window,
                        "Resolver_Window_Bundle.GetCityBundleName: can't find city bundle for city: '{0}'", city);
  return {};
}

}  // namespace

// Without a city the answer is the bare family name, so `Map` alone gives "windows_map".
// `Common_Startup` ignores the city altogether.
std::string Resolver_Window_Bundle::GetBundleName(WindowContentType type, const std::string& city) {
  switch (type) {
    case WindowContentType::Common_Startup: return "windows_startup";
    case WindowContentType::Common: return GetCityBundleName("windows", city);
    case WindowContentType::Map: return GetCityBundleName("windows_map", city);
    case WindowContentType::Kitchen: return GetCityBundleName("windows_kitchen", city);
    default: throw NotSupportedException(Format("Not supported type: {0}", type));
  }
}

// The setup is held by reference and must outlive the loader.
Loader_Window_Content::Loader_Window_Content(Ref<IBundlesLoader> bundles, const Setup_Window_Content& setup,
                                             Ref<Cache_Window> cache)
    : _bundlesLoader(std::move(bundles)), _setup(setup), _cache(std::move(cache)) {}

// The pause is held in this object's name, so it is released, and `LoadingEnded` raised if a load
// was running, before the object is marked destroyed.
void Loader_Window_Content::Destroy() {
  UnPause();
  MarkDestroyed();
}

TemplatePromise Loader_Window_Content::LoadCommonContent(const std::string& name, const std::string& parameter) {
  return LoadContent(name, parameter, {}, IfMissing::Reject);
}

// The city serves twice, to choose the bundle and as the asset's suffix. The suffix keeps its
// case: identifier "Header" and event city "Rome" ask "windows_rome" for "Header_Rome".
TemplatePromise Loader_Window_Content::LoadCityContent(const std::string& name, const std::string& city) {
  return LoadContent(name, city, city, IfMissing::Reject);
}

TemplatePromise Loader_Window_Content::LoadExtraContent(const std::string& name, const std::string& city,
                                                        const std::string& parameter) {
  return LoadContent(name, parameter, city, IfMissing::Reject);
}

TemplatePromise Loader_Window_Content::SafeLoadExtraContent(const std::string& name, const std::string& city,
                                                            const std::string& parameter) {
  return LoadContent(name, parameter, city, IfMissing::Download);
}

TemplatePromise Loader_Window_Content::LoadContent(const std::string& name, const std::string& parameter,
                                                   const std::string& city, IfMissing ifMissing) {
  if (const Info_Content* info = _setup.Contents.Find(name)) {
    return Promises::Of(LoadPrefabFromBundle(info->Type, city, info->Identifier + "_" + parameter, ifMissing));
  }
  Log::TraceErrorFormat(Tag_Cooking_Log::Loading,
                        "LoadContent Failed: (contentName: '{0}', param '{1}', cityName '{2}')", name, parameter, city);
  return TemplatePromise::Rejected(Exception_Window_Content_Info_Not_Found(name, parameter, city));
}

// Answers at once by opening the bundle. An unknown content name gives a plain false, where
// `LoadContent` would log an error.
bool Loader_Window_Content::HasExtraContent(const std::string& name, const std::string& city,
                                            const std::string& parameter) {
  const Info_Content* info = _setup.Contents.Find(name);
  if (!info) return false;
  const std::shared_ptr<Bundle> bundle = Bundle::Open(Resolver_Window_Bundle::GetBundleName(info->Type, city));
  return bundle && bundle->Contains(info->Identifier + "_" + parameter);
}

// A window's template belongs to no city and has no suffix, so the bundle is the bare family and
// the asset is the identifier itself.
TemplatePromise Loader_Window_Content::LoadWindowFromBundle(WindowClass window) {
  const Info_Content* info = _setup.Windows.Find(window.Name());
  if (!info) return TemplatePromise::Rejected(Exception_Window_Info_Not_Found(TypeName(window.Type())));
  return Promises::Of(LoadPrefabFromBundle(info->Type, {}, info->Identifier, IfMissing::Reject));
}

// The strings are taken by value because the coroutine may resume after the caller's own strings
// are gone.
Task<Ref<SceneObject>> Loader_Window_Content::LoadPrefabFromBundle(WindowContentType type, std::string city,
                                                                   std::string asset, IfMissing ifMissing) {
  const std::string name = Resolver_Window_Bundle::GetBundleName(type, city);
  // With `Download` this check is skipped and the call below fetches what is missing. With
  // `Reject` only a bundle that is already downloaded gets that far.
  if (ifMissing == IfMissing::Reject && !_bundlesLoader->IsBundleDownloaded(name)) {
    Log::TraceErrorFormat(
        Tag_Cooking_Log::Loading,
        "LoadPrefabFromBundle Failed: WindowContentType: '{0}', cityName: '{1}', assetName: '{2}', bundleName: '{3}'",
        type, city, asset, name);
    throw Exception_Window_Bundle_Not_Ready(name, type, city, asset);
  }
  const BundleHandle bundle = co_await _bundlesLoader->DownloadBundle(name);
  co_return co_await bundle->LoadAssetAsync(asset);
}

Ref<SceneObject> Loader_Window_Content::LoadFromResourcesImmediate(WindowClass window) const {
  const Info_Content* info = _setup.Windows.Find(window.Name());
  return info && info->Type == WindowContentType::Resources ? Resources::Load(info->Identifier) : nullptr;
}

// Ready means that it can open without a download. The `Resources` test has to come before the
// bundle test, since the resolver throws for that type.
bool Loader_Window_Content::IsWindowReady(WindowClass window) {
  const Info_Content* info = _setup.Windows.Find(window.Name());
  if (info)
    return info->Type == WindowContentType::Resources || _cache->Contains(window.Name()) || IsBundleReady(*info);
  Log::TraceErrorFormat(Tag_Cooking_Log::Window, "Loader_Window_Content.IsWindowReady: unknown window type: {0}",
                        window.Name());
  return false;
}

bool Loader_Window_Content::IsBundleReady(const Info_Content& info) const {
  return _bundlesLoader->IsBundleDownloaded(Resolver_Window_Bundle::GetBundleName(info.Type));
}

bool Loader_Window_Content::IsWindowSkippable(WindowClass window) const {
  const Info_Content* info = _setup.Windows.Find(window.Name());
  return info && info->IsSkippable;
}

// The flag is set even when there is no pause controller, so `IsWindowLoading` doesn't depend on
// one. It is not a counter: one `UnPause` ends any number of these calls.
void Loader_Window_Content::PauseForLoading() {
  _isWindowLoading = true;
  if (const auto& pause = Controller_Pause::Instance()) pause->PauseBy(this);
}

// The flag is cleared before the signal, so a listener already sees loading as over, and a second
// call in a row raises nothing.
void Loader_Window_Content::UnPause() {
  const bool wasLoading = std::exchange(_isWindowLoading, false);
  if (const auto& pause = Controller_Pause::Instance()) pause->UnpauseBy(this);
  if (wasLoading) LoadingEnded();
}

// Does nothing while an earlier preload is still running. Built-in windows are requested once in
// the loader's life; bundle windows are looked at on each call, because their bundles may have
// been downloaded since.
void Loader_Window_Content::PreloadToCache() {
  if (!_preloadingTypes.empty()) return;
  const bool isFirstTime = !std::exchange(_isInitialPreloaded, true);
  for (const auto& [name, info] : _setup.Windows) {
    if (info.Type == WindowContentType::Resources) {
      if (isFirstTime) Preload(name, Resources::LoadAsync(info.Identifier)).Forget();
    } else if (info.IsCached && !_cache->Contains(name) && IsBundleReady(info)) {
      Preload(name, LoadPrefabFromBundle(info.Type, {}, info.Identifier, IfMissing::Reject)).Forget();
    }
  }
}

Task<> Loader_Window_Content::Preload(std::string name, Task<Ref<SceneObject>> loading) {
  _preloadingTypes.insert(name);
  Ref<SceneObject> original;
  try {
    original = co_await loading;
  } catch (const Exception_Window_Bundle_Not_Ready&) {
    // The next scene change tries again.
  } catch (const Exception& error) {
    // Nobody waits for this task, so the error is logged here and goes no further. The window is
    // simply left uncached.
    Log::TraceException(Exception_Window_Cache(name, error));
  }
  // Reached after a caught failure too. A name left behind would make `PreloadToCache` return
  // early from then on.
  _preloadingTypes.erase(name);
  if (original) _cache->Save(name, original);
}
