/*
 * Owns the open bundles by name but watches their wrappers through weak pointers, so that the
 * handles callers keep decide how long a bundle stays open. The sweep closes what nobody holds,
 * while the unload methods close regardless of handles.
 */
#include "framework/delivery/bundles_holder.h"

#include "framework/delivery/bundle_exceptions.h"
#include "framework/log/log.h"

Failure BundleWrapper::ReportMissing(std::string_view asset) const {
  const AssetNotFoundException error(_name, asset);
  Log::TraceException(error);
  return error;
}

Ref<BundlesHolder> BundlesHolder::Create(bool autoClearBundleHolders) {
  const auto holder = MakeRef<BundlesHolder>();
  if (autoClearBundleHolders) holder->Sweep().Forget();
  return holder;
}

BundleHandle BundlesHolder::Hold(const std::string& name, std::shared_ptr<Bundle> bundle) {
  _bundleHolders.TryAdd(name, {std::move(bundle)});
  return Find(name);
}

BundleHandle BundlesHolder::Find(const std::string& name) {
  BundleHolder* holder = _bundleHolders.Find(name);
  if (!holder) return nullptr;
  BundleHandle wrapper = holder->Wrapper.lock();
  // The old wrapper may be gone before the sweep has come round; a new one over the same contents
  // then saves the bundle from being closed.
  if (!wrapper) holder->Wrapper = wrapper = std::make_shared<BundleWrapper>(name, holder->Contents);
  return wrapper;
}

void BundlesHolder::UnloadBundle(std::string_view name) {
  // Closed explicitly because a live wrapper shares the contents, so removing the entry alone
  // would not close them.
  if (const BundleHolder* holder = _bundleHolders.Find(name)) holder->Contents->Close();
  _bundleHolders.Remove(name);
}

void BundlesHolder::UnloadBundles() {
  for (const auto& [name, holder] : _bundleHolders) holder.Contents->Close();
  _bundleHolders.Clear();
}

void BundlesHolder::ProcessBundlesGC() {
  _bundleHolders.RemoveIf([](const auto& entry) {
    const BundleHolder& holder = entry.second;
    if (holder.Wrapper.expired()) holder.Contents->Close();
    return holder.Wrapper.expired();
  });
}

Task<> BundlesHolder::Sweep() {
  while (true) {
    co_await Wait::Seconds(1);
    ProcessBundlesGC();
  }
}
