/*
 * Runs a queue of bundles as one job: the disk is checked first, then the downloads start
 * together, and their average is the progress.
 */
#include "framework/delivery/batch_bundles_loader.h"

#include "framework/delivery/bundle_exceptions.h"
#include "framework/delivery/loading_events.h"
#include "framework/log/log.h"

Promise<> BatchBundlesLoader::Download(const OrderedSet<std::string>& queue, DownloadingBundleOpts opts) {
  if (IsDownloading()) return Promise<>::Rejected(DownloadAlreadyStartedException());
  if (queue.empty()) return Promise<>::Resolved();

  const uint64_t size = _bundlesLoader->GetBundlesSize(queue.Items(), true);
  const CheckDiskSpaceResult space = _spaceResolver.GetResult(size);
  if (!space.IsEnough()) return Promise<>::Rejected(CheckDiskSpaceException(space));

  _state = State{size};
  // Every name is entered before the first download starts, so the average covers the whole queue
  // from the outset: one of four bundles at 1 and the rest at 0 gives 0.25.
  for (const std::string& name : queue) _state->Progress.Add(name, 0);
  std::vector<AnyPromise> downloads;
  for (const std::string& name : queue) downloads.push_back(_bundlesLoader->DownloadBundle(name, opts));
  // `Catch` comes before `Then`, so the state is cleared after a failure too and the next batch
  // can start.
  return Promises::All(downloads).Catch([](const Failure& error) { Log::TraceException(error); }).Then(this, [this] {
    _state.reset();
  });
}

float BatchBundlesLoader::UpdateProgress(const Loading_BundleProgressChange& change) {
  if (IsEmpty()) return 1;
  if (float* progress = _state->Progress.Find(change.BundleName)) *progress = change.Progress;
  float sum = 0;
  for (const auto& [name, progress] : _state->Progress) sum += progress;
  return sum / _state->Progress.size();
}
