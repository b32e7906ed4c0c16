#pragma once

#include <map>
#include <string>
#include <string_view>

#include "base/cancellation.h"
#include "base/object.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_atlas.h"

class Image;

namespace ImageTool {

/// At the end of the frame, shows the sprite at its own size, or shrunk to fit if it is taller than the parent.
void FitInParent(const Ref<Image>& image, Sprite sprite, CancellationToken token = {});

}  // namespace ImageTool

/// Remembers what an atlas answered, also when it had nothing.
class SpriteAtlasLibrary {
 public:
  explicit SpriteAtlasLibrary(SpriteAtlas atlas) : _spriteAtlas(std::move(atlas)) {}

  Sprite GetSprite(std::string_view name);

 private:
  SpriteAtlas _spriteAtlas;
  std::map<std::string, Sprite, std::less<>> _dictTable;
};
