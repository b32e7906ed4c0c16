/*
 * Stores rasterised pictures in textures and decides when they must go. A caller asks `Find` first
 * and hands the pixels to `Add` on a miss, which gives a large picture its own texture and packs a
 * small one into the newest shared page. `BeginFrame` advances the frame counter and does the
 * clearing and sweeping before anything is drawn. Entries point into pages, so a page is emptied
 * only together with the entries that lie on it.
 */
#include "engine/render/raster_cache.h"

#include <stb_rect_pack.h>

#include <algorithm>

#include "base/frame_time.h"

namespace {

constexpr int PageSide = 2048;
constexpr int LargestSharedSide = 1024;
constexpr int LargestSharedArea = 512 * 512;
constexpr size_t UsualPageLimit = 6;
// Counted in pixels, not bytes: at four bytes each this comes to 128 MiB.
constexpr size_t OwnPixelBudget = 32 << 20;
constexpr int FramesForScaleToSettle = 12;
/// Real seconds that a picture stays without being drawn. Long enough for a screen and the popup over it to take turns.
constexpr double StaleSeconds = 10;

double Now() { return FrameTime::Now(TimeMode::Unscaled); }

size_t AreaOf(const Raster& raster) { return static_cast<size_t>(raster.Placement.width) * raster.Placement.height; }

}  // namespace

uint64_t RasterKey::NewSource() {
  static uint64_t last = 0;
  // Starts at 1, which leaves source 0 free for the key that `White` uses.
  return ++last;
}

// Must stay at one address, because the packer keeps pointers into itself and into `Nodes`. That
// is why pages are held by `unique_ptr`.
struct RasterCache::SharedPage {
  explicit SharedPage(GraphicsDevice& device) : Pixels(device.CreateTexture(PageSide, PageSide, false)) { Empty(); }

  void Empty() { stbrp_init_target(&Packer, PageSide, PageSide, Nodes, PageSide); }

  std::unique_ptr<Texture> Pixels;
  stbrp_context Packer;
  // One node for each pixel of width, so that the packer need not round widths up to save nodes.
  stbrp_node Nodes[PageSide];
  /// In real seconds.
  double LastUsed = Now();
};

RasterCache::RasterCache(GraphicsDevice& device) : _device(device), _pageLimit(UsualPageLimit) {}
RasterCache::~RasterCache() = default;

void RasterCache::BeginFrame(float screenScale) {
  // A scene that fills the pages all by itself must not be rasterised anew in every frame.
  if (_frame++ == _clearedAt) _pageLimit = std::max(UsualPageLimit, _pages.size() + 2);

  _framesAtLatestScale = screenScale == _latestScale ? std::min(_framesAtLatestScale + 1, FramesForScaleToSettle) : 0;
  _latestScale = screenScale;
  // The first scale is taken at once. A later one must repeat 12 times after it first appears, so
  // a window being dragged does not clear the cache at each step.
  const bool isSettled = _screenScale == 0 || _framesAtLatestScale == FramesForScaleToSettle;
  if (screenScale != _screenScale && isSettled) {
    _screenScale = screenScale;
    Clear();
  }
  if (_pages.size() > _pageLimit) Clear();
  if (_ownPixels > OwnPixelBudget) DropUnusedTextures();
  if (_ownPixels > 0 && Now() >= _nextStaleSweep) DropStaleTextures();
}

void RasterCache::Clear() {
  _entries.clear();
  _pages.clear();
  _ownPixels = 0;
  _clearedAt = _frame;
}

void RasterCache::DropUnusedTextures() {
  std::erase_if(_entries, [this](const auto& keyed) {
    const Entry& entry = keyed.second;
    // `_frame` has already advanced here, so whatever was used in the two frames before this one
    // stays, even if that leaves the total over budget.
    const bool isDropped = entry.OwnTexture && entry.Value.LastUsed + 2 < _frame;
    if (isDropped) _ownPixels -= AreaOf(entry.Value);
    return isDropped;
  });
}

void RasterCache::DropStaleTextures() {
  const double now = Now();
  // At most one sweep a second, since each one walks all entries.
  _nextStaleSweep = now + 1;
  std::erase_if(_entries, [&](const auto& keyed) {
    const Entry& entry = keyed.second;
    const bool isDropped = entry.OwnTexture && entry.LastSeen + StaleSeconds < now;
    if (isDropped) _ownPixels -= AreaOf(entry.Value);
    return isDropped;
  });
}

const Raster* RasterCache::Find(RasterKey key) {
  const auto found = _entries.find(key);
  if (found == _entries.end()) return nullptr;
  Entry& entry = found->second;
  entry.Value.LastUsed = _frame;
  entry.LastSeen = Now();
  // Keeps the page at least as recent as any picture on it, so a stale page holds only stale
  // pictures.
  if (entry.Shared) entry.Shared->LastUsed = entry.LastSeen;
  return &entry.Value;
}

const Raster& RasterCache::Add(RasterKey key, const Bitmap& pixels, int left, int top) {
  Entry entry{{.Placement = {left, top, pixels.Width(), pixels.Height()}, .LastUsed = _frame}, {}, nullptr, Now()};
  // 1024x256 is exactly the largest shared area and still shares a page; 1024x257 gets a texture
  // of its own. An empty bitmap gets neither, but its entry is kept with a null `Page`, so the
  // next `Find` hits.
  if (std::max(pixels.Width(), pixels.Height()) > LargestSharedSide || AreaOf(entry.Value) > LargestSharedArea) {
    entry.OwnTexture = _device.CreateTexture(pixels.Width(), pixels.Height(), false);
    entry.OwnTexture->Update(0, 0, pixels);
    entry.Value.Page = entry.OwnTexture.get();
    entry.Value.Uv = {0, 0, 1, 1};
    _ownPixels += AreaOf(entry.Value);
  } else if (!pixels.IsEmpty()) {
    Pack(pixels, entry);
  }
  // The map's nodes do not move when it grows, so the reference holds until the entry is erased.
  return _entries.emplace(key, std::move(entry)).first->second.Value;
}

RasterCache::SharedPage& RasterCache::PageWithRoom() {
  const double now = Now();
  const auto stale =
      std::ranges::find_if(_pages, [now](const auto& page) { return page->LastUsed + StaleSeconds < now; });
  if (stale == _pages.end()) return *_pages.emplace_back(std::make_unique<SharedPage>(_device));
  // Taken before the rotation, after which `stale` refers to another place in the order. The page
  // object itself does not move.
  SharedPage* page = stale->get();
  std::erase_if(_entries, [page](const auto& keyed) { return keyed.second.Shared == page; });
  page->Empty();
  // It becomes the newest, the one that new pictures go to.
  std::rotate(stale, stale + 1, _pages.end());
  return *page;
}

void RasterCache::Pack(const Bitmap& pixels, Entry& entry) {
  // The edge is repeated all round, so that filtering never reaches a neighbour.
  const Bitmap padded = pixels.Cropped({-1, -1, pixels.Width() + 2, pixels.Height() + 2});
  stbrp_rect place{};
  place.w = padded.Width();
  place.h = padded.Height();
  // Only the newest page is tried: what first shows together then lies together.
  if (_pages.empty() || !stbrp_pack_rects(&_pages.back()->Packer, &place, 1)) {
    // The result needs no check: a padded side is at most 1026, which always fits an empty page of
    // 2048. Either way the page used is now the last one.
    stbrp_pack_rects(&PageWithRoom().Packer, &place, 1);
  }
  SharedPage& page = *_pages.back();
  page.LastUsed = entry.LastSeen;
  entry.Shared = &page;
  Raster& raster = entry.Value;
  raster.Page = page.Pixels.get();
  raster.Page->Update(place.x, place.y, padded);
  const auto fraction = [](int pixel) { return static_cast<float>(pixel) / PageSide; };
  // Skips the repeated edge. A 30x20 picture packed at (0, 0) takes 32x22 pixels, and its `Uv`
  // starts at 1/2048 and is 30/2048 wide.
  raster.Uv = {fraction(place.x + 1), fraction(place.y + 1), fraction(pixels.Width()), fraction(pixels.Height())};
}

size_t RasterCache::HeldBytes() const {
  constexpr size_t BytesPerPixel = 4;
  // Shared pages count in full, however little is packed on them: 16 MiB each.
  return (_pages.size() * PageSide * PageSide + _ownPixels) * BytesPerPixel;
}

const Raster& RasterCache::White() {
  const Raster* white = Find({});
  return white ? *white : Add({}, Bitmap(1, 1, {255, 255, 255, 255}));
}
