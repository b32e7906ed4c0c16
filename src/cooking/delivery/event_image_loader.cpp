/*
 * Requests a batch of pictures and counts the replies still due; the reply that brings the count
 * to zero marks the batch as downloaded and calls DownloadFinished. Pictures keep the index of
 * their address, so an empty address or a failed picture leaves a gap and shifts nothing.
 */
#include "cooking/delivery/event_image_loader.h"

#include "events/extra_map_events.h"
#include "framework/cdn/cdn_request.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"
#include "platform/bitmap.h"

void Loader_Base_Image::Reset() {
  // Replies to earlier requests carry the old number and are dropped, so they can't touch the new
  // list or its count.
  ++_batch;
  _pending = 0;
  _images.clear();
  _isImagesDownloaded = false;
}

void Loader_Base_Image::Download(const std::vector<std::string>& urls) {
  Reset();
  // When disabled, the finish is still announced, though IsImagesDownloaded stays false.
  if (!_enabled) return DownloadFinished();

  _images.resize(urls.size());
  for (size_t i = 0; i < urls.size(); ++i) {
    if (urls[i].empty()) {
      Log::TraceError(LogTag::Cdn, "Loader_Base_Image: Cannot download custom image: url is empty.");
      continue;
    }
    ++_pending;
    _request->Get(urls[i], false)
        .Then(this,
              [this, i, batch = _batch](const WebResponse& response) {
                if (batch == _batch) OnImageRequestDone(response, i);
              })
        .Catch([](const Failure& error) { Log::TraceException(error); });
  }
}

void Loader_Base_Image::OnImageRequestDone(const WebResponse& response, size_t index) {
  if (const auto picture = response.IsSuccess() ? response.DataAsTexture() : nullptr) {
    _images[index] = Sprite::FromBitmap(*picture, response.Url(), {0.5f, 0.5f}, 1);
  } else {
    Log::TraceErrorFormat(LogTag::Cdn, "Can't load event images from \"{0}\"", response.Url());
  }
  if (--_pending > 0) return;
  _isImagesDownloaded = true;
  DownloadFinished();
}

void detail::AnnounceEventImages(LevelType levelType) { EventManager::Fire(ExtraMap_EventActiveChange{levelType}); }
