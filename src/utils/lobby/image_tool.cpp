/*
 * Places a sprite inside its parent once the frame's layout is done, and caches what a sprite
 * atlas returns by name.
 */
#include "utils/lobby/image_tool.h"

#include "base/scheduler.h"
#include "engine/render/image.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/layout.h"

namespace {

void Fit(Image& image, const Sprite& sprite) {
  Transform& own = image.GetTransform();
  const Ref<AspectFitter> fitter = image.GetObject().GetOrAddComponent<AspectFitter>();
  fitter->Mode = AspectMode::FitInParent;
  image.SetSprite(sprite);
  if (!sprite) return;
  // Only heights are compared: a sprite 100 high in a parent 80 high is shrunk, while one that is
  // merely too wide keeps its own size.
  fitter->SetEnabled(own.Parent() && own.Parent()->Size().y < sprite.Size().y);
  if (fitter->IsEnabled()) {
    fitter->Ratio = sprite.Size().x / sprite.Size().y;
    return;
  }
  own.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  image.SetNativeSize();
  own.SetPivot(sprite.Pivot());
  // With both anchors at the parent's centre, a zero position puts the sprite's pivot there.
  own.SetAnchoredPosition({});
}

}  // namespace

void ImageTool::FitInParent(const Ref<Image>& image, Sprite sprite, CancellationToken token) {
  // Layout has given the parent its size by then.
  const auto fit = [=] {
    // Checked when the frame ends, so cancelling after the call still leaves the image untouched.
    if (!token.IsCancellationRequested()) Fit(*image, sprite);
  };
  if (image) Scheduler::AtEndOfFrame({image, fit});
}

Sprite SpriteAtlasLibrary::GetSprite(std::string_view name) {
  if (!_spriteAtlas) return nullptr;
  auto found = _dictTable.find(name);
  if (found == _dictTable.end()) found = _dictTable.emplace(name, _spriteAtlas.GetSprite(name)).first;
  return found->second;
}
