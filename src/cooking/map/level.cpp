#include "cooking/map/level.h"

#include "base/fields.h"
#include "cooking/map/handlers/handler_level.h"
#include "cooking/state/model/level_id.h"
#include "engine/scene/component_registry.h"

REGISTER_COMPONENT(Level);

void Level::Describe(Fields& f) {
  f("City", City);
  f("Region", Region);
  f("Index", Index);
}

LevelId Level::Id() const { return {City, Region, Index}; }

LevelProgressState Level::GetProgressState() const {
  const LevelId id = Id();
  return Handler_Level::HasLevel(id) ? Handler_Level::GetLevelProgressState(id) : LevelProgressState::Locked;
}
