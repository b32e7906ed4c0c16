/*
 * Loads content out of bundles in three ways. Loader_Content fetches a bundle and hands one asset
 * to a callback; AnyContentHolder keeps a single asset from a named bundle; Loader_Task_Content
 * keeps the bundles that tasks need, by name. For tasks, a TryStart method must have finished its
 * download before GetCityContent or GetSetup can find anything, as those two read held bundles
 * only.
 */
#include "cooking/delivery/loader_content.h"

#include "cooking/state/live_ops/controller_task.h"

#include "base/console.h"
#include "base/strings.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/ui/sprites/city_collections.h"
#include "engine/scene/scenes.h"
#include "framework/delivery/bundles_loader.h"
#include "framework/log/log.h"

namespace {

IBundlesLoader& Loader() { return Context_Cooking::Instance().BundleLoader(); }

// Logs an empty name but still returns it, so the caller carries on with the empty string.
const std::string& LoggedIfEmpty(const std::string& name, std::string_view what) {
  if (name.empty()) Log::TraceErrorFormat(LogTag::Bundles, "Loader_Content: {0} name is empty", what);
  return name;
}

void ReportIncorrect(const BundleHandle& bundle) {
  Log::TraceErrorFormat(Tag_Cooking_Log::Task, "Incorrect current bundle: {0}", bundle ? bundle->BundleName() : "null");
}

}  // namespace

void Loader_Content::StartLoadAsync(NetBundleTags tag, std::string name, Callback callback) {
  StartLoadAsync(ConvertToBundleName(tag), std::move(name), std::move(callback));
}

void Loader_Content::StartLoadAsync(std::string bundleName, std::string name, Callback callback) {
  // The task is left to run by itself; the callback is the only way the caller learns of the
  // result.
  LoadAsync(std::move(bundleName), std::move(name), std::move(callback)).Forget();
}

// The bundle name in _inProgress works as a lock: a second request for the same bundle checks
// again each frame until the first is done, while other bundles load side by side. When loading
// fails, the error is logged and the callback isn't called.
Task<> Loader_Content::LoadAsync(std::string bundleName, std::string name, Callback callback) {
  while (!_inProgress.Add(bundleName)) co_await Wait::NextFrame(Scenes::Active().UnloadToken());
  try {
    const BundleHandle bundle = co_await Loader().DownloadBundle(bundleName);
    const Ref<SceneObject> content = co_await bundle->LoadAssetAsyncByTask(name);
    // The bundle handle is a local of this block, so it's held until the callback has returned.
    Guarded([&] { callback(content); });
  } catch (const Exception&) {
    Log::TraceErrorFormat(Tag_Cooking_Log::Window, "Can't load asset: '{0}'", name);
  }
  // Placed after the catch so that a failed load gives up the name too. Otherwise later requests
  // for this bundle would go on waiting.
  _inProgress.Remove(bundleName);
}

const std::string& AnyContentHolder::BundleName() const { return LoggedIfEmpty(_contentBundleName, "Bundle"); }

const std::string& AnyContentHolder::ContentName() const { return LoggedIfEmpty(_contentName, "Content"); }

bool AnyContentHolder::IsBundleLoaded() const { return Loader().IsBundleDownloaded(BundleName()); }

bool AnyContentHolder::IsBundleCurrentDownloading() const { return Loader().IsBundleCurrentDownloading(BundleName()); }

Promise<BundleHandle> AnyContentHolder::DownloadContent() {
  return Loader().DownloadBundle(BundleName()).Then(this, [this](const BundleHandle& bundle) {
    // Runs before the promise passes the bundle on, so whoever waits for it finds the content
    // already set up.
    SetupHolder(bundle);
    return bundle;
  });
}

void AnyContentHolder::SetupHolder(const BundleHandle& loadedBundle) {
  // The first content loaded stays, so downloading again doesn't replace it. If nothing was
  // loaded, a later call tries again.
  if (_content) return;
  if (!loadedBundle) return Log::TraceError(LogTag::Bundles, "Can't setup holder, loadedBundle is null");
  _content = loadedBundle->LoadAsset(ContentName());
}

std::string Loader_Task_Content::GetCommonBundleName(std::string_view cityName) {
  // "NewYork" gives "newyork_task_common".
  return Format("{0}_task_common", Strings::ToLower(cityName));
}

std::string Loader_Task_Content::GetRegionBundleName(std::string_view cityName, int regionIndex) {
  // "NewYork" with index 2 gives "newyork_task_2".
  return Format("{0}_task_{1}", Strings::ToLower(cityName), regionIndex);
}

std::string Loader_Task_Content::GetVisitorBundleName(std::string_view visitorName) {
  // The visitor's name keeps its case, unlike the city names above.
  return Format("visitor_{0}", visitorName);
}

// The kind of task decides the bundle: food tasks use their region's, level tasks the common one
// of their city, visitor tasks the visitor's own. An unknown task leaves info null, each cast then
// fails, and the result is empty, which callers take as nothing to fetch.
std::string Loader_Task_Content::GetBundleNameFor(const TaskId& task) {
  const auto& tasks = Controller_Task::Instance();
  const auto info = tasks ? tasks->GetInfo(task) : nullptr;
  if (const auto* food = dynamic_cast<const FoodTaskInfo*>(info.get())) {
    const std::string& city = food->RegionId.CityName();
    return city.empty() ? std::string() : GetRegionBundleName(city, food->RegionId.RegionIndex());
  }
  if (const auto* level = dynamic_cast<const LevelTaskInfo*>(info.get()))
    return level->CityName.empty() ? std::string() : GetCommonBundleName(level->CityName);
  // Only a city's own visitor brings a bundle; a task for visitors of any city needs none.
  if (const auto* visitor = dynamic_cast<const VisitorTaskInfo*>(info.get())) {
    return visitor->CityName.empty() || visitor->VisitorName.empty() ? std::string()
                                                                     : GetVisitorBundleName(visitor->VisitorName);
  }
  return {};
}

bool Loader_Task_Content::ContentReadyFor(const TaskId& task) const {
  const std::string name = GetBundleNameFor(task);
  // A task that needs no bundle counts as ready at once.
  return name.empty() || _bundles.Contains(name);
}

// False means that nothing was started and the callback won't be called: either no bundle is
// needed, or it's held and still downloaded. After true, the callback runs once the bundle has
// arrived.
bool Loader_Task_Content::TryStartDownloadContentFor(const TaskId& task, Action<> callback) {
  const std::string name = GetBundleNameFor(task);
  if (name.empty() || (_bundles.Contains(name) && Loader().IsBundleDownloaded(name))) return false;
  // A handle whose bundle the loader no longer reports as downloaded is dropped, so
  // ContentReadyFor says no until the new one arrives.
  _bundles.Remove(name);
  Loader().DownloadBundle(name).Then(this, [this, name, callback](const BundleHandle& bundle) {
    // Stored before the callback, which can therefore use the content straight away.
    _bundles.Set(name, bundle);
    callback();
  });
  return true;
}

// Follows the same steps for a region named directly, without a task. The callback may be left
// empty here.
bool Loader_Task_Content::TryStartDownloadRegionContent(std::string_view cityName, int regionIndex, Action<> callback) {
  const std::string name = GetRegionBundleName(cityName, regionIndex);
  if (_bundles.Contains(name) && Loader().IsBundleDownloaded(name)) return false;
  _bundles.Remove(name);
  Loader().DownloadBundle(name).Then(this, [this, name, callback](const BundleHandle& bundle) {
    _bundles.Set(name, bundle);
    if (callback) callback();
  });
  return true;
}

Ref<Setup_City_Content> Loader_Task_Content::GetCityContent(std::string_view cityName) const {
  // Reads the common bundle, the one fetched for a level task of this city. If it isn't held, the
  // result is null and the log shows "null" as the bundle.
  const BundleHandle bundle = _bundles.GetOr(GetCommonBundleName(cityName));
  const Ref<SceneObject> city = bundle ? bundle->LoadAsset("City") : nullptr;
  if (bundle && !city) {
    Log::TraceErrorFormat(Tag_Cooking_Log::Task, "Can't found info for {0} in bundle {1}", cityName,
                          bundle->BundleName());
  }
  const Ref<Setup_City_Content> setup = city ? city->GetComponent<Setup_City_Content>() : nullptr;
  // Reached by a missing bundle, a missing "City" object or an object without the component; in
  // the last two cases the log names the bundle.
  if (!setup) ReportIncorrect(bundle);
  return setup;
}

Ref<SceneObject> Loader_Task_Content::GetSetup(std::string_view cityName, int regionIndex,
                                               std::string_view name) const {
  // Finds only what was fetched for this region, by a food task or TryStartDownloadRegionContent;
  // it starts no download itself.
  const BundleHandle bundle = _bundles.GetOr(GetRegionBundleName(cityName, regionIndex));
  if (!bundle) ReportIncorrect(bundle);
  return bundle ? bundle->LoadAsset(name) : nullptr;
}
