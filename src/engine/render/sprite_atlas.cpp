/*
 * Resolves an atlas tag through SpriteLibrary at each use, so a handle stores nothing but the tag.
 * GetSprite and Names walk the atlas's folders in their stored order.
 */
#include "engine/render/sprite_atlas.h"

#include <span>

#include "base/exception.h"
#include "base/format.h"
#include "base/singleton.h"
#include "engine/render/sprite_library.h"

namespace {

struct AtlasRequests {
  Signal<const std::string&, Action<const SpriteAtlas&>> Raised;
};

// The span views the library's own list, and an unknown tag gives an empty one, so callers simply
// loop over nothing.
std::span<const std::string> FoldersOf(const std::string& tag) {
  const SpriteLibrary::Atlas* atlas = SpriteLibrary::Instance().FindAtlas(tag);
  return atlas ? atlas->Folders : std::span<const std::string>();
}

}  // namespace

SpriteAtlas SpriteAtlas::Find(std::string_view tag) {
  SpriteAtlas atlas;
  if (SpriteLibrary::Instance().FindAtlas(tag)) atlas._tag = tag;
  return atlas;
}

Signal<const std::string&, Action<const SpriteAtlas&>>& SpriteAtlas::Requested() {
  return Global<AtlasRequests>().Raised;
}

Sprite SpriteAtlas::GetSprite(std::string_view name) const {
  for (const std::string& folder : FoldersOf(_tag)) {
    // Folders are stored with a trailing slash, so "shop/" and "coin" are looked up as
    // "shop/coin".
    if (Sprite sprite = Sprite::Find(folder + std::string(name))) return sprite;
  }
  return {};
}

std::vector<std::string> SpriteAtlas::Names() const {
  std::vector<std::string> names;
  for (const std::string& folder : FoldersOf(_tag)) {
    // A short name that occurs in two folders is listed twice.
    for (const std::string& name : SpriteLibrary::Instance().Names(folder)) names.push_back(name.substr(folder.size()));
  }
  return names;
}

void ReadField(SpriteAtlas& value, std::string_view text, FieldContext&) {
  const SpriteAtlas atlas = SpriteAtlas::Find(text);
  // Empty text clears the field, while an unknown tag throws and leaves the old value.
  if (!atlas && !text.empty()) throw FormatException(Format("there is no atlas \"{0}\"", text));
  value = atlas;
}

std::string WriteField(const SpriteAtlas& value, FieldContext&) { return value.Tag(); }
