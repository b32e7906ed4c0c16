/*
 * Describes the fields of a city's artwork asset and answers lookups in it by kind. Loading fails
 * if a kind is listed twice, so the searches, which stop at the first match, can't hide a second
 * entry. A search that finds nothing yields an empty result and no error, and the caller decides
 * what to do then.
 */
#include "cooking/ui/sprites/setup_sprite.h"

#include <algorithm>
#include <set>

#include "base/exception.h"
#include "engine/scene/scene_object.h"

namespace {

// Works for any entry struct with a Type member whose values can be ordered. None gets no special
// treatment, so two entries of kind None are refused too.
template <class Entry>
void RefuseRepeatedTypes(const std::vector<Entry>& entries) {
  std::set<decltype(Entry::Type)> seen;
  for (const Entry& entry : entries) {
    if (!seen.insert(entry.Type).second) throw ArgumentException(EnumName(entry.Type) + " is listed twice");
  }
}

}  // namespace

REGISTER_ASSET(Setup_Sprite);

void Sprite_Region::Describe(Fields& f) {
  f("RegionIndex", RegionIndex);
  f("Sprite", Sprite).Required();
}

void Sprite_Depend::Describe(Fields& f) {
  f("Type", Type).Required();
  f("Sprite", Sprite);
  f("Sprite_Regions", Sprite_Regions);
}

void Item_Container::Describe(Fields& f) {
  f("Type", Type).Required();
  f("Template", Template);
}

void Setup_Sprite::Describe(Fields& f) {
  f("Sprites", Sprites);
  f("Containers", Containers);
  f("Helper_Loading", Helper_Loading);
}

void Setup_Sprite::OnLoaded() {
  // Regions within one entry aren't checked here; GetSpriteForRegionInternal settles repeats among
  // them.
  RefuseRepeatedTypes(Sprites);
  RefuseRepeatedTypes(Containers);
}

Sprite Setup_Sprite::GetSpriteInternal(Sprite_DependType type) const {
  const auto entry = std::ranges::find(Sprites, type, &Sprite_Depend::Type);
  // A kind that isn't listed and one that has only regional pictures look the same to the caller:
  // both give an empty sprite.
  return entry != Sprites.end() ? entry->Sprite : Sprite();
}

Sprite Setup_Sprite::GetSpriteForRegionInternal(Sprite_DependType type, int regionIndex) const {
  const auto entry = std::ranges::find(Sprites, type, &Sprite_Depend::Type);
  if (entry == Sprites.end()) return {};
  Sprite last;
  // The loop runs to the end, so the last match wins: with region 2 listed first with picture A
  // and later with B, the result is B. The city-wide picture is no substitute here; without a
  // match the result is empty.
  for (const Sprite_Region& region : entry->Sprite_Regions) {
    if (region.RegionIndex == regionIndex) last = region.Sprite;
  }
  return last;
}

Ref<SceneObject> Setup_Sprite::GetContainer(CityContainerType type) const {
  const auto entry = std::ranges::find(Containers, type, &Item_Container::Type);
  return entry != Containers.end() ? entry->Template : nullptr;
}
