#include "lobby/delivery/controller_bundle.h"

#include "base/exception.h"
#include "base/singleton.h"
#include "base/strings.h"
#include "cooking/state/core/context_cooking.h"
#include "engine/scene/scene_object.h"
#include "framework/delivery/bundles_loader.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"

REGISTER_COMPONENT(Controller_Bundle);

namespace {

struct Registered {
  Ref<Controller_Bundle> Instance;
};

IBundlesLoader& Loader() { return Context_Cooking::Instance().BundleLoader(); }

}  // namespace

Ref<Controller_Bundle> Controller_Bundle::Instance() { return Global<Registered>().Instance; }

void Controller_Bundle::OnWake() { Global<Registered>().Instance = this; }

void Controller_Bundle::OnDestroy() {
  if (Global<Registered>().Instance == Ref<Controller_Bundle>(this)) Global<Registered>().Instance = {};
  Reset();
}

Task<Ref<SceneObject>> Controller_Bundle::GetContent(std::string bundleName, std::string objectName) {
  // No row names an unnamed bundle, so the loader would take it for a served one and ask the content server.
  if (bundleName.empty()) throw Exception("No bundle named for '" + objectName + "'");
  BundleHandle bundle = _loadedBundles.GetOr(bundleName);
  if (!bundle) {
    const Promise<BundleHandle> wait = WaitFor(bundleName);
    DownloadBundle(bundleName);
    bundle = co_await wait;
  }
  co_return bundle ? bundle->LoadAsset<SceneObject>(objectName) : Ref<SceneObject>();
}

Promise<BundleHandle> Controller_Bundle::WaitFor(const std::string& bundleName) {
  auto found = _waits.find(bundleName);
  if (found == _waits.end()) found = _waits.emplace(bundleName, Promise<BundleHandle>()).first;
  return found->second;
}

// A download of the same bundle that another part of the game started is joined, so the wait ends with it too.
void Controller_Bundle::DownloadBundle(const std::string& bundleName) {
  if (bundleName.empty() || _loadedBundles.Contains(bundleName)) return;
  Loader()
      .DownloadBundle(bundleName)
      .Then(this, [this, bundleName](const BundleHandle& bundle) { OnBundleDownloaded(bundleName, bundle); })
      .Catch(this, [this, bundleName](const Failure& error) {
        Log::TraceException(error.Get(), true);
        Fail(bundleName, error);
      });
}

void Controller_Bundle::OnBundleDownloaded(const std::string& requested, const BundleHandle& bundle) {
  if (!bundle) {
    Log::TraceError(LogTag::Bundles, "bundle download fail");
    return Fail(requested, Exception("bundle download fail: " + requested));
  }
  _loadedBundles.Set(bundle->BundleName(), bundle);
  // Only the request for this very bundle is answered.
  const auto found = _waits.find(bundle->BundleName());
  if (found == _waits.end()) return;
  const Promise<BundleHandle> wait = found->second;
  _waits.erase(found);
  wait.Resolve(bundle);
}

void Controller_Bundle::Fail(const std::string& bundleName, const Failure& error) {
  const auto found = _waits.find(bundleName);
  if (found == _waits.end()) return;
  const Promise<BundleHandle> wait = found->second;
  _waits.erase(found);
  wait.Reject(error);
}

void Controller_Bundle::Reset() {
  _loadedBundles.Clear();
  // A wait left open would never end.
  for (auto& [name, wait] : std::exchange(_waits, {})) wait.Reject(OperationCanceledException());
}

namespace AssetBundleManager {
namespace {

struct Caches {
  std::map<std::string, std::shared_ptr<Bundle>> Bundles;
  std::map<std::string, std::map<std::string, Object*>> Assets;
};

}  // namespace

Object* LoadAny(const std::string& bundleName, const std::string& assetName) {
  try {
    const std::string name = Strings::ToLower(bundleName);
    Caches& caches = Global<Caches>();
    std::shared_ptr<Bundle>& bundle = caches.Bundles[name];
    if (!bundle) bundle = Bundle::Open(name);
    if (!bundle) return nullptr;
    std::map<std::string, Object*>& assets = caches.Assets[name];
    if (const auto found = assets.find(assetName); found != assets.end() && found->second) return found->second;
    // Any kind of asset: the caller's type is checked on the way out, so a data asset is found as well as a template.
    Object* asset = bundle->Load<Object>(assetName).Get();
    if (asset) assets[assetName] = asset;
    return asset;
  } catch (const std::exception& error) {
    Log::TraceError(LogTag::Bundles, error.what());
    return nullptr;
  }
}

void Clear() { Global<Caches>() = {}; }

}  // namespace AssetBundleManager
