/*
 * Routes calls about a level to the handler registered for its type, so the caller need not know
 * whether the level belongs to the campaign or to an event. A type without a handler is treated in
 * two ways. Questions about whether a level or its extra info exists answer false or null, while
 * the other calls go through GetHandler_Level() and throw. An id of unknown origin can thus be
 * tried with HasLevel() first.
 */
#pragma once

#include "base/exception.h"
#include "cooking/map/handlers/map_handler.h"

/// Hands a question about a level to the handler of its type. A type without one has no levels.
namespace Handler_Level {

// The reference points to a handler owned by the static registry, so the caller must not delete
// it.
inline IHandler_Level& GetHandler_Level(LevelType levelType) {
  if (IHandler_Level* handler = Handler_Map_Level::GetHandler_Level(levelType)) return *handler;
  throw InvalidOperationException("No handler for the level type " + std::string(EnumName(levelType)));
}
inline IHandler_Level& GetHandler_Level(const LevelId& id) { return GetHandler_Level(id.LevelType()); }

// Asks the registry directly, because GetHandler_Level() would throw where false is the answer.
inline bool HasLevel(const LevelId& id) {
  const IHandler_Level* handler = Handler_Map_Level::GetHandler_Level(id.LevelType());
  return handler && handler->HasLevel(id);
}
// Null means either that the type has no handler or that the handler has no info, as with campaign
// levels; the caller cannot tell which.
inline const EventLevelInfo* GetExtraLevelInfo(const LevelId& id) {
  const IHandler_Level* handler = Handler_Map_Level::GetHandler_Level(id.LevelType());
  return handler ? handler->GetExtraLevelInfo(id) : nullptr;
}
inline const EventLevelInfo* GetCurrentExtraLevelInfo(LevelType levelType) {
  const IHandler_Level* handler = Handler_Map_Level::GetHandler_Level(levelType);
  return handler ? handler->GetCurrentExtraLevelInfo() : nullptr;
}

inline RegionId GetExtraKitsRegionId(LevelType levelType) { return GetHandler_Level(levelType).CustomKitsRegionId(); }
inline LoadingTypes GetLoadingType(const LevelId& id) { return GetHandler_Level(id).CustomLoadingType(); }
inline bool HasRecommendationForLevel(const LevelId& id) { return GetHandler_Level(id).HasRecommendationForLevel(id); }
inline LevelProgressState GetLevelProgressState(const LevelId& id) {
  return GetHandler_Level(id).GetLevelProgressState(id);
}
inline int GetExpectedUpgradeLevel(const LevelId& id, std::string_view upgradeName) {
  return GetHandler_Level(id).GetExpectedUpgradeLevel(id, upgradeName);
}
inline void GoToMapFromLevel(const LevelId& id) { GetHandler_Level(id).GoToMapFromLevel(id); }
inline bool CanLoseLive(const LevelId& id) { return GetHandler_Level(id).CanLoseLive(id); }
inline void ResetLevelState(const LevelId& id, bool win) { GetHandler_Level(id).ResetLevelState(id, win); }
inline void ApplyFinishLevel(const SubLevelId& id, std::span<const BoosterName> boosters, bool win, bool abandon,
                             int score, int levelTime, bool isExtraShift) {
  // The whole level picks the handler, which still receives the full sub-level id.
  GetHandler_Level(id.LevelId()).ApplyFinishLevel(id, boosters, win, abandon, score, levelTime, isExtraShift);
}

}  // namespace Handler_Level
