#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "base/object.h"
#include "engine/render/sprite.h"
#include "ids/level_type.h"

class CdnRequest;
class WebResponse;

/// Fetches a fixed number of pictures straight from the content server. One that fails stays missing.
class Loader_Base_Image : public Object {
 public:
  bool IsImagesDownloaded() const { return _isImagesDownloaded; }
  bool IsImagesDownloading() const { return _pending > 0; }
  void Reset();

 protected:
  Loader_Base_Image(Ref<CdnRequest> request, bool enabled) : _request(std::move(request)), _enabled(enabled) {}

  /// Forgets the last batch, and asks for one picture at each relative address.
  void Download(const std::vector<std::string>& urls);
  Sprite ImageAt(size_t index) const { return index < _images.size() ? _images[index] : nullptr; }
  virtual void DownloadFinished() = 0;

 private:
  void OnImageRequestDone(const WebResponse& response, size_t index);

  Ref<CdnRequest> _request;
  bool _enabled;
  bool _isImagesDownloaded = false;
  int _batch = 0;
  int _pending = 0;
  std::vector<Sprite> _images;
};

namespace detail {
void AnnounceEventImages(LevelType levelType);
}

/// The pictures of an extra-map event by `Key`. Once they are in, the screens that show the event are told to refresh.
template <class Key>
class Loader_Custom_Map_Image final : public Loader_Base_Image {
 public:
  Loader_Custom_Map_Image(Ref<CdnRequest> request, bool enabled, LevelType levelType, std::vector<Key> imageTypes)
      : Loader_Base_Image(std::move(request), enabled), _levelType(levelType), _imageTypes(std::move(imageTypes)) {}

  void TryDownloadImages(const std::function<std::string(const Key&)>& typeToUrlSelector) {
    if (!typeToUrlSelector) return Reset();
    std::vector<std::string> urls;
    for (const Key& key : _imageTypes) urls.push_back(typeToUrlSelector(key));
    Download(urls);
  }
  Sprite GetDownloadedImage(const Key& key) const {
    return ImageAt(std::ranges::find(_imageTypes, key) - _imageTypes.begin());
  }

 private:
  void DownloadFinished() override { detail::AnnounceEventImages(_levelType); }

  LevelType _levelType;
  std::vector<Key> _imageTypes;
};
