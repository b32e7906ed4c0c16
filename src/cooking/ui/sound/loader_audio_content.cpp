/*
 * Fetches clips out of bundles, letting one request at a time work on each bundle. LoadClip takes
 * the bundle's turn in _inProgressBundles, LoadFromBundle waits for the download and finds the
 * clip, and the turn is then given back. A timeout, an error or a cancellation reaches the caller
 * as an empty clip.
 */
#include "cooking/ui/sound/loader_audio_content.h"

#include "base/frame_time.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/state/core/controller_defs.h"
#include "framework/delivery/bundles_loader.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"

namespace {

IBundlesLoader& Bundles() { return Context_Cooking::Instance().BundleLoader(); }

bool IsHereOrComing(const std::string& bundle) {
  const Ref<Controller_Defs>& defs = Controller_Defs::Instance();
  // Without the definitions the bundle is taken to belong to the startup tag.
  const NetBundleTags tag = defs ? defs->FindTagForBundle(bundle) : NetBundleTags::startup;
  return Bundles().IsBundleDownloaded(bundle) || Bundles().IsBundleCurrentDownloading(bundle) ||
         Bundles().IsTagDownloaded(tag) || Bundles().IsTagCurrentDownloading(tag);
}

}  // namespace

// The record is taken by value because the coroutine outlives the call and reads it after each
// wait.
Task<AudioClip> Loader_Audio_Content::LoadClip(ClipInfo info) {
  // The error clip is in no bundle.
  if (info.BundleName.empty()) co_return AudioClip();
  while (!_inProgressBundles.insert(info.BundleName).second) co_await Wait::NextFrame();
  AudioClip clip;
  try {
    clip = co_await LoadFromBundle(info);
  } catch (const Exception& error) {
    Log::TraceErrorFormat(Tag_Cooking_Log::Audio, "Can't load clip: '{0}' from '{1}' ({2})", info.AssetName,
                          info.BundleName, error.what());
  } catch (const OperationCanceledException&) {
    // The bundle loader was replaced; the next request asks the new one.
  }
  // Reached after both kinds of caught exception as well; a turn left behind would keep later
  // requests for this bundle waiting forever.
  _inProgressBundles.erase(info.BundleName);
  co_return clip;
}

Task<AudioClip> Loader_Audio_Content::LoadFromBundle(ClipInfo info) {
  // A wait begun at time 5 gives up on the first frame after 15.
  const float deadline = FrameTime::Time() + WaitTimeout;
  if (!IsHereOrComing(info.BundleName)) Bundles().DownloadBundle(info.BundleName);
  while (!Bundles().IsBundleDownloaded(info.BundleName)) {
    if (FrameTime::Time() > deadline) co_return AudioClip();
    co_await Wait::NextFrame();
  }
  co_await Bundles().DownloadBundle(info.BundleName);
  co_return AudioClip::Find(info.AssetName.substr(0, info.AssetName.rfind('.')));
}
