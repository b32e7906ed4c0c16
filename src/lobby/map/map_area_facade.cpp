/*
 * Gives out the parts of one map area by index and keeps the list of areas by key. MapAreaFacade
 * finds placeables, changeables, effects and character positions through Clamped, so an index
 * outside the list falls to the nearest entry; an entry may still be null, and the switching
 * methods test for that. The key of an area is mapAreaContainer.name, which MapAreaList compares
 * entry by entry, skipping null areas.
 */
#include "lobby/map/map_area_facade.h"

#include <algorithm>

#include "base/format.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "lobby/characters/map_character_pos.h"
#include "lobby/map/changeable_press_interaction_obj.h"
#include "lobby/map/map_position.h"
#include "lobby/map/placeable_obj_facade.h"
#include "lobby/map/reward_ads_interaction_obj.h"
#include "lobby/map/visible_objects.h"
#include "utils/lobby/app_random.h"
#include "utils/lobby/app_utils.h"

REGISTER_COMPONENT(MapAreaFacade);

namespace {

// With three entries, index 7 gives entry 2 and index -4 gives entry 0. The empty test has to come
// first, because std::clamp is undefined when its upper bound, here -1, lies below the lower one.
template <class T>
Ref<T> Clamped(const std::vector<Ref<T>>& list, int index) {
  if (list.empty()) return nullptr;
  return list[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(list.size()) - 1))];
}

}  // namespace

void MapAreaContent::Describe(Fields& f) {
  f("name", name);
  f("localPos", localPos);
}

void MapAreaFacade::Describe(Fields& f) {
  f("mapAreaContainer", mapAreaContainer);
  f("placeableObjList", placeableObjList);
  f("changeableObjList", changeableObjList);
  f("adsInteractionObjList", adsInteractionObjList);
  f("areaOpenObj", areaOpenObj);
  f("mapCameraPosList", mapCameraPosList);
  f("mapCharacterPosList", mapCharacterPosList);
  f("objAlwaysEnable", objAlwaysEnable);
  f("changeableShowAppearEffects", changeableShowAppearEffects);
  f("questDialogueOnObjVisible", questDialogueOnObjVisible);
  f("MainSprite", MainSprite);
}

void MapAreaFacade::OnWake() {
  for (const Ref<SceneObject>& object : objAlwaysEnable) {
    if (object && !object->IsActiveSelf()) object->SetActive(true);
  }
}

// Keeps the present position for GetPos(), from which MapController::Init_MapArea places a newly
// made area.
void MapAreaFacade::SetLocalPos() { mapAreaContainer.localPos = GetTransform().LocalPosition(); }

std::vector<Ref<MapCharacterPos>> MapAreaFacade::GetAllCharacterPos(const std::string& characterKey) const {
  std::vector<Ref<MapCharacterPos>> found;
  for (const Ref<MapCharacterPos>& pos : mapCharacterPosList) {
    if (pos && pos->IsCharPos(characterKey)) found.push_back(pos);
  }
  return found;
}

Ref<MapCharacterPos> MapAreaFacade::GetCharacterPos(int index) const {
  if (mapCharacterPosList.empty()) {
    AppUtils::Error(Format("MapCharacterPos 缺乏位置 {0}", index));
    return nullptr;
  }
  return Clamped(mapCharacterPosList, index);
}

Ref<PlaceableObjFacade> MapAreaFacade::GetPlaceableItem(int index) const { return Clamped(placeableObjList, index); }

void MapAreaFacade::SetPlaceableItem(bool onOff, int index) {
  if (const Ref<PlaceableObjFacade> placeable = GetPlaceableItem(index)) placeable->SetPlaceable(*this, onOff);
}

// Tests the index itself instead of using Clamped, so that a wrong index gives null and not the
// data of a neighbouring placeable.
const PlaceableObjContent* MapAreaFacade::GetPlaceableItemData(int index) const {
  if (index < 0 || index >= PlaceableCount() || !placeableObjList[static_cast<size_t>(index)]) return nullptr;
  return &placeableObjList[static_cast<size_t>(index)]->GetData();
}

Task<> MapAreaFacade::StartPlaceableItemAsync(bool onOff, int index, int placeableObjCount) {
  // -1 stands for the area's opening object, which is no placeable, so nothing is played. Without
  // this test Clamped would turn it into placeable 0.
  if (index == -1) co_return;
  if (index >= PlaceableCount()) {
    AppUtils::Error(Format("StartPlaceableItemAsync 索引很大 {0}<={1}", PlaceableCount(), index));
    // In an area without placeables this makes the index -1, and GetPlaceableItem then returns
    // null for the empty list.
    index = PlaceableCount() - 1;
  }
  if (const Ref<PlaceableObjFacade> placeable = GetPlaceableItem(index)) {
    co_await placeable->StartPlaceableAsync(onOff, placeableObjCount > 4);
  }
}

// randomAdsObj holds the spot of the previous call, or -1 before the first. With three spots and 1
// shown last, spots is {0, 2} and the draw picks a place in that list, not a spot number. An area
// with a single spot shows it once; the next call finds it excluded and only logs an error.
void MapAreaFacade::StartShowAdsObj(std::mt19937& random) {
  const int count = static_cast<int>(adsInteractionObjList.size());
  const std::vector<int> excluded = randomAdsObj >= 0 ? std::vector{randomAdsObj} : std::vector<int>{};
  if (static_cast<int>(excluded.size()) == count) return AppUtils::Error(GetName() + " 区域只有 1 个广告位置");
  std::vector<int> spots;
  for (int i = 0; i < count; ++i) {
    if (i != randomAdsObj) spots.push_back(i);
  }
  randomAdsObj = spots.empty() ? -1 : spots[std::uniform_int_distribution<size_t>(0, spots.size() - 1)(random)];
  if (randomAdsObj < 0 || randomAdsObj >= count || !adsInteractionObjList[static_cast<size_t>(randomAdsObj)])
    return AppUtils::Error(Format("数过 {0} {1}", count, randomAdsObj));
  adsInteractionObjList[static_cast<size_t>(randomAdsObj)]->StartShow();
}

Ref<ChangeablePressInteractionObj> MapAreaFacade::GetChangeableItem(int index) const {
  return Clamped(changeableObjList, index);
}

void MapAreaFacade::SetChangeableItemOff(int index) {
  if (const Ref<ChangeablePressInteractionObj> spot = GetChangeableItem(index)) spot->SetChangeableItemOff();
}

Ref<ChangeableShowAppearEffect> MapAreaFacade::GetChangeableShowAppearEffect(int index) const {
  return Clamped(changeableShowAppearEffects, index);
}

Ref<MapAreaFacade> MapAreaList::operator[](const std::string& name) const {
  return Find([&](const MapAreaFacade& area) { return area.GetName() == name; });
}

Ref<MapAreaFacade> MapAreaList::Find(const std::function<bool(const MapAreaFacade&)>& predicate) const {
  for (const Ref<MapAreaFacade>& area : _data) {
    if (area && predicate(*area)) return area;
  }
  return nullptr;
}

// Writes mapArea in either case: a failed look-up leaves it null and does not keep the caller's
// earlier value.
bool MapAreaList::TryGetValue(const std::string& name, Ref<MapAreaFacade>& mapArea) const {
  mapArea = (*this)[name];
  return static_cast<bool>(mapArea);
}

std::vector<std::string> MapAreaList::GetNames() const {
  std::vector<std::string> names;
  for (const Ref<MapAreaFacade>& area : _data) {
    if (area) names.push_back(area->GetName());
  }
  return names;
}

bool MapAreaList::Remove(const Ref<MapAreaFacade>& area) {
  const auto found = std::ranges::find(_data, area);
  if (found == _data.end()) return false;
  _data.erase(found);
  return true;
}

// Compares Name() and not the GetName() key that the look-ups use, so the caller has to pass the
// object's name.
bool MapAreaList::Remove(const std::string& areaKey) {
  return std::erase_if(_data, [&](const Ref<MapAreaFacade>& area) { return area && area->Name() == areaKey; }) > 0;
}
