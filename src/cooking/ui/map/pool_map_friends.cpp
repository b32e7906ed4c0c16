/*
 * Puts friends' marks on the city map and on the world map through two pools that follow the same
 * steps. When its map opens, each pool runs the base's UpdateFriends; it supplies the progress
 * through FindProgress and places one friend at a time in UpdateFriend. Friends at the same place
 * share a mark, so each pool remembers its marks by level or by city. An entry stays here after
 * its mark empties, which is why a remembered mark is checked against its parent before it is used
 * again.
 */
#include "cooking/ui/map/pool_map_friends.h"

#include "base/format.h"
#include "base/random.h"
#include "cooking/map/level.h"
#include "cooking/map/map_starter.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/flow/controller_map.h"
#include "cooking/state/social/controller_friend_state.h"
#include "cooking/ui/map/world_map.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "events/map_events.h"
#include "events/scene_events.h"
#include "framework/events/event_manager.h"

REGISTER_COMPONENT(Pool_City_Map_Friend);
REGISTER_COMPONENT(Pool_World_Map_Friend);

namespace {

/// At the anchor's own place and size.
void PlaceOn(FriendMark& mark, const Ref<Transform>& anchor) {
  // A pooled mark may have stood elsewhere, so its local position and scale are set anew once it
  // has its new parent.
  mark.GetTransform().SetParent(anchor, false);
  mark.GetTransform().SetLocalPosition({});
  mark.GetTransform().SetLocalScale(1);
}

/// One or two invented friends on each level, for testers to see a crowded map.
template <class Place>
void PlaceFakeFriends(const LevelId& first, bool acrossCities, Place place) {
  const Controller_City& cities = *Controller_City::Instance();
  for (LevelId level = first; !level.RegionId().IsEmpty();) {
    const int count = Random::Range(1, 3);
    // Two random draws of eight hex digits each make a repeated id unlikely. A repeat would move
    // the earlier fake friend instead of adding one, since UpdateFriend first removes the user's
    // old mark.
    for (int i = 0; i < count; ++i) place(Format("Fake_{0:x8}{1:x8}", Random::NextBits(), Random::NextBits()), level);
    const LevelInfo* next = cities.GetNextLevel(level, true, acrossCities);
    // After the last level the default id, with its empty region, ends the loop.
    level = next ? next->Id : LevelId();
  }
}

}  // namespace

// The city's map.

void Pool_City_Map_Friend::Describe(Fields& f) { Base_Friend_Pool::Describe(f); }

void Pool_City_Map_Friend::OnEnable() {
  Base_Friend_Pool::OnEnable();
  EventManager::Subscribe(this, &Pool_City_Map_Friend::OnMapOpen);
}

void Pool_City_Map_Friend::OnDisable() {
  Base_Friend_Pool::OnDisable();
  EventManager::Unsubscribe(this, &Pool_City_Map_Friend::OnMapOpen);
}

void Pool_City_Map_Friend::OnMapOpen(const Map_Open&) { UpdateFriends(); }

const OrderedMap<std::string, SubLevelId>& Pool_City_Map_Friend::FindProgress() {
  return Controller_Friend_State::Instance()->FindProgress(Controller_Map::Instance()->CurCityName());
}

MarkDirection Pool_City_Map_Friend::FindDirection(const LevelId& level) {
  const Ref<Level> node = MapStarter::FindLevelById(level);
  return node ? node->OverlayDirection : MarkDirection::TopLeft;
}

void Pool_City_Map_Friend::UpdateFriend(const std::string& userId, const LevelId& level) {
  // A level of another city is turned away before anything is removed, so the friend's present
  // mark stays.
  if (level.RegionId().CityName() != Controller_Map::Instance()->CurCityName()) return;
  const Ref<Level> node = MapStarter::FindLevelById(level);
  if (!node) return;
  // This comes before the lookup: if the friend stood alone, the removal empties the mark, and the
  // checks below must see it in that state.
  TryRemoveUserMark(userId);
  const std::string key = level.ToString();
  Ref<FriendMark> mark;
  if (const auto found = _activeMarksByLevel.find(key); found != _activeMarksByLevel.end()) mark = found->second;
  // A mark that emptied went back to the pool, and may stand on another level by now.
  if (mark && mark->Inited && mark->GetTransform().Parent().Get() != &node->GetTransform()) mark = nullptr;
  if (!mark) mark = GetOrCreateMark();
  // A mark that already stands here keeps its parent and direction, and the friend simply joins
  // it.
  if (!mark->Inited) {
    mark->Init(FindDirection(level));
    PlaceOn(*mark, &node->GetTransform());
  }
  mark->AddUser(userId);
  AddUserMark(userId, mark);
  // Written every time, so that a mark newly taken from the pool replaces the outdated entry.
  _activeMarksByLevel[key] = mark;
}

void Pool_City_Map_Friend::FakeUpdateAll() {
  const LevelId first(Controller_Map::Instance()->CurCityName(), 0, 0);
  PlaceFakeFriends(first, false, [this](const std::string& id, const LevelId& level) { UpdateFriend(id, level); });
}

// The world map.

void Pool_World_Map_Friend::Describe(Fields& f) { Base_Friend_Pool::Describe(f); }

void Pool_World_Map_Friend::OnEnable() {
  Base_Friend_Pool::OnEnable();
  EventManager::Subscribe(this, &Pool_World_Map_Friend::OnWorldMapOpen);
}

void Pool_World_Map_Friend::OnDisable() {
  Base_Friend_Pool::OnDisable();
  EventManager::Unsubscribe(this, &Pool_World_Map_Friend::OnWorldMapOpen);
}

void Pool_World_Map_Friend::OnWorldMapOpen(const WorldMap_Open&) { UpdateFriends(); }

const OrderedMap<std::string, SubLevelId>& Pool_World_Map_Friend::FindProgress() {
  return Controller_Friend_State::Instance()->FindTotalProgress();
}

void Pool_World_Map_Friend::UpdateFriend(const std::string& userId, const LevelId& level) {
  const std::string& city = level.RegionId().CityName();
  const Ref<City_World_Map> marker = Starter_World_Map::FindCity(city);
  if (!marker) return;
  TryRemoveUserMark(userId);
  const Ref<Transform> anchor =
      marker->FriendMarkRoot ? marker->FriendMarkRoot : Ref<Transform>(&marker->GetTransform());
  Ref<FriendMark> mark;
  if (const auto found = _activeMarksByCity.find(city); found != _activeMarksByCity.end()) mark = found->second;
  // As on a town's map: an emptied mark may have gone to another town.
  if (mark && mark->Inited && mark->GetTransform().Parent() != anchor) mark = nullptr;
  if (!mark) mark = GetOrCreateMark();
  // The friend's earlier mark is already gone here, so without a new one the friend is not shown.
  if (!mark) return;
  if (!mark->Inited) {
    mark->Init(MarkDirection::Custom);
    PlaceOn(*mark, anchor);
  }
  mark->AddUser(userId);
  AddUserMark(userId, mark);
  _activeMarksByCity[city] = mark;
}

void Pool_World_Map_Friend::FakeUpdateAll() {
  const LevelInfo* first = Controller_City::Instance()->FirstLevel();
  if (!first) return;
  // The walk crosses cities, and a city's levels share its marker: three levels bring three to six
  // fake friends to one mark.
  PlaceFakeFriends(first->Id, true, [this](const std::string& id, const LevelId& level) { UpdateFriend(id, level); });
}
