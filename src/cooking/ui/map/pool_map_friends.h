#pragma once

#include <map>
#include <string>

#include "cooking/ui/social/friend_mark.h"

struct Map_Open;
struct WorldMap_Open;

/// The friends' marks on a city's map: one mark per level, beside the level's node.
class Pool_City_Map_Friend final : public Base_Friend_Pool {
 public:
  void Describe(Fields& f) override;
  void UpdateFriend(const std::string& userId, const LevelId& level) override;

 protected:
  const OrderedMap<std::string, SubLevelId>& FindProgress() override;
  void FakeUpdateAll() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  static MarkDirection FindDirection(const LevelId& level);
  void OnMapOpen(const Map_Open& e);

  std::map<std::string, Ref<FriendMark>> _activeMarksByLevel;
};

/// The friends' marks on the world map: one mark per city, on the city's marker.
class Pool_World_Map_Friend final : public Base_Friend_Pool {
 public:
  void Describe(Fields& f) override;
  void UpdateFriend(const std::string& userId, const LevelId& level) override;

 protected:
  const OrderedMap<std::string, SubLevelId>& FindProgress() override;
  void FakeUpdateAll() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnWorldMapOpen(const WorldMap_Open& e);

  std::map<std::string, Ref<FriendMark>> _activeMarksByCity;
};
