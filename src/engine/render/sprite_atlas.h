#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/signal.h"
#include "engine/render/sprite.h"

/// A handle to a tagged set of art folders, whose sprites are found by their short names. False when it holds none.
/// A sprite table declares one: `<Atlas Name="AtlasShop" Folders="shop ui/icons"/>`.
class SpriteAtlas {
 public:
  SpriteAtlas() = default;

  /// The atlas with that tag, or none.
  static SpriteAtlas Find(std::string_view tag);
  /// Raised when a sprite of a `LateBound` atlas is first used, with the tag and where to hand the atlas.
  static Signal<const std::string&, Action<const SpriteAtlas&>>& Requested();

  explicit operator bool() const { return !_tag.empty(); }
  bool operator==(const SpriteAtlas&) const = default;
  const std::string& Tag() const { return _tag; }

  /// From the first of its folders that has the name, or none.
  Sprite GetSprite(std::string_view name) const;
  /// The names that `GetSprite` knows.
  std::vector<std::string> Names() const;

 private:
  std::string _tag;
};

/// Content gives the tag.
void ReadField(SpriteAtlas& value, std::string_view text, FieldContext& context);
std::string WriteField(const SpriteAtlas& value, FieldContext& context);
