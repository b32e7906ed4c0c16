/*
 * Shows a button while a tag's content is not yet on the device and runs the download behind it.
 * Init has to come first, because the visibility, the event filter and the tap all depend on the
 * tag it stores. A tap asks Starter_Common for permission, then requests the start-up tags and the
 * button's own tag. Loader events move the fill, call the owner's callback and hide the button
 * when the content is complete.
 */
#include "cooking/delivery/button_download.h"

#include "cooking/delivery/content_loading.h"
#include "cooking/delivery/helper_bundles.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/state/core/controller_locale.h"
#include "cooking/state/core/starter_common.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/operations.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "events/app_events.h"
#include "framework/delivery/bundles_loader.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"
#include "framework/storage/file_utils.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

REGISTER_COMPONENT(Button_Download);

namespace {

IBundlesLoader& Loader() { return Context_Cooking::Instance().BundleLoader(); }

// Shifting by 20 divides bytes by 1,048,576 and drops the rest, so 1.9 MB free counts as 1.
uint64_t FreeMegabytes() { return DiskUtils::CheckAvailableSpace() >> 20; }

}  // namespace

void Button_Download::Describe(Fields& f) {
  f("DownloadingProgress", DownloadingProgress);
  f("Text", Text);
}

void Button_Download::OnStart() {
  if (!DownloadingProgress || !Text) Log::TraceError(Tag_Cooking_Log::UI, "Button_Download: Wrong description!");
}

void Button_Download::Init(NetBundleTags bundleTag, Action<> progressCallback) {
  _button = GetComponent<::Button>();
  if (_button) {
    // Clearing first keeps a second Init from making one tap call Download twice; it also removes
    // handlers added by others.
    _button->OnClick.Clear();
    _button->OnClick.Add(this, &Button_Download::Download);
  }
  // Setup reads the tag, so it has to be stored before that call.
  _tag = bundleTag;
  _progressCallback = std::move(progressCallback);
  Setup();
}

void Button_Download::Setup() {
  SetupState();
  SetupText();
  SetupProgress();
}

bool Button_Download::IsDownloaded() const {
  return Loader().IsTagDownloaded(_tag) && Helper_Bundles::IsRequiredStartupTagsDownloaded();
}

bool Button_Download::IsCurrentDownloading() const {
  return IsCurrentDownloadingOwnerTag() || Helper_Bundles::IsRequiredStartupTagsCurrentlyDownloading();
}

bool Button_Download::IsCurrentDownloadingOwnerTag() const { return Loader().IsTagCurrentDownloading(_tag); }

// The need starts at 0 and changes once the loader has reported a shortage. The comparison is
// strict: with 200 MB needed, exactly 200 free is still too little.
bool Button_Download::CanDownload() const { return _neededDiskSpaceMB < FreeMegabytes(); }

void Button_Download::SetupState() { GetObject().SetActive(!IsDownloaded()); }

void Button_Download::SetupText() {
  if (Text) Text->SetText(Controller_Locale::Trans(CanDownload() ? NormalKey : NoSpaceLocaleKey));
}

void Button_Download::SetupProgress() {
  if (DownloadingProgress) DownloadingProgress->SetActive(true);
}

void Button_Download::OnEnable() {
  EventManager::Subscribe(this, &Button_Download::OnFocus);
  EventManager::Subscribe(this, &Button_Download::OnProgress);
  EventManager::Subscribe(this, &Button_Download::OnFinish);
}

void Button_Download::OnDisable() {
  EventManager::Unsubscribe(this, &Button_Download::OnFocus);
  EventManager::Unsubscribe(this, &Button_Download::OnProgress);
  EventManager::Unsubscribe(this, &Button_Download::OnFinish);
}

void Button_Download::OnFocus(const State_AppFocus& e) {
  // Space may have been freed while the app was in the background, so the label and the visibility
  // are worked out again.
  if (e.Focus) Setup();
}

// Start-up progress counts for every button, because a place's download first completes the start-up tags.
void Button_Download::OnProgress(const Loading_TagProgressChange<NetBundleTags>& e) {
  if (!IsMine(e.Tag)) return;
  if (_progressCallback) _progressCallback();
  if (DownloadingProgress) DownloadingProgress->SetFillAmount(e.Progress);
}

void Button_Download::OnFinish(const Loading_TagFinish<NetBundleTags>& e) {
  if (!IsMine(e.Tag)) return;
  GetObject().SetActive(!IsDownloaded());
  if (_progressCallback) _progressCallback();
  // The end of the start-up tag also arrives here. If the button's own tag is still loading, the
  // fill is left to its progress events.
  if (!IsCurrentDownloadingOwnerTag() && DownloadingProgress) DownloadingProgress->SetFillAmount(1);
}

void Button_Download::Download() {
  // Without a starter there is nobody to ask for permission, so the tap does nothing.
  const Ref<Starter_Common>& starter = Starter_Common::AbstractInstance();
  if (!starter) return;
  starter->RequestTagDownloadPermission(_tag)
      .Then(this,
            [this](bool isGranted) {
              if (isGranted) StartDownload();
            })
      .Catch([](const Failure& failure) { Log::TraceException(failure.Get()); });
}

void Button_Download::StartDownload() {
  if (_tag != NetBundleTags::startup) Helper_Bundles::TryDownloadRequiredStartupTags();
  TryDownloadTag(_tag);
}

void Button_Download::TryDownloadTag(NetBundleTags tag) {
  // Another tap starts no second download; the loading panel, if there is one, shakes to show
  // where the progress is.
  if (Loader().IsTagDownloaded(tag) || Loader().IsTagCurrentDownloading(tag)) {
    if (const Ref<Content_Loading> panel = Content_Loading::Current()) panel->DoShake();
    return;
  }
  Loader().DownloadTagWithCallback(
      tag, {this, [this](const std::string&, int neededMb) { HandleTagDiskSpaceError(neededMb); }});
  // Lets the owner redraw at once, without waiting for the first progress event.
  if (_progressCallback) _progressCallback();
}

void Button_Download::HandleTagDiskSpaceError(int neededMB) {
  if (neededMB == 0) return;
  UIViewController::ShowView(ViewDB::DownloadErrorLoading);
  // CanDownload compares with this from now on; the label follows at the next Setup.
  _neededDiskSpaceMB = static_cast<uint64_t>(neededMB);
}
