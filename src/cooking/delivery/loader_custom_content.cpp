/*
 * Asks the bundle loader for the running event's bundle and keeps the handle once it arrives. The
 * name is read anew from the event controller on each call, so request and readiness follow
 * whichever event is current.
 */
#include "cooking/delivery/loader_custom_content.h"

#include "cooking/state/core/context_cooking.h"
#include "cooking/state/extra_maps/controller_extra_content_event.h"
#include "framework/delivery/bundles_loader.h"

std::string Loader_Custom_Content::ContentName() const {
  const auto& event = Controller_Extra_Content_Event::Instance();
  const ExtraContentEventConfig::EventInfo* info = event ? event->CurEventInfo() : nullptr;
  return info ? info->BundleCustomContent : std::string();
}

bool Loader_Custom_Content::IsDownloaded() const {
  const std::string name = ContentName();
  // A kept handle is not enough: once no event runs the name is empty, and this turns false though
  // the bundle is still held.
  if (!_bundle || name.empty()) return false;
  IBundlesLoader& loader = Context_Cooking::Instance().BundleLoader();
  return loader.IsBundleDownloaded(name) && !loader.IsBundleCurrentDownloading(name);
}

void Loader_Custom_Content::TryDowload(SceneTypes afterSceneType) {
  const std::string name = ContentName();
  if (!IsNeedToLoadOnScene(afterSceneType) || name.empty()) return;
  Context_Cooking::Instance().BundleLoader().DownloadBundleWithCallback(
      name,
      {this, [this](const BundleHandle& bundle, const std::string& error, int) { OnDownloadComplete(bundle, error); }});
}

void Loader_Custom_Content::OnDownloadComplete(const BundleHandle& bundle, const std::string& error) {
  // A failed download leaves the handle as it was.
  if (error.empty()) _bundle = bundle;
}
