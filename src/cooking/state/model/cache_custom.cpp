/*
 * Builds the printed forms of region, level and sub-level ids and keeps them in one store for the
 * whole process. The public functions send valid indices to that store and format the others on
 * the spot. Inside, a city name leads to a list of regions, a region to its levels by type and
 * index, and a level to its sub-levels. Each longer text is built around the shorter one before
 * it, so asking for a sub-level also fills in its region and level. One mutex guards the whole
 * tree.
 */
#include "cooking/state/model/cache_custom.h"

#include <mutex>
#include <unordered_map>
#include <vector>

#include "base/format.h"
#include "framework/log/log.h"

namespace {

struct LevelState {
  std::string Value;
  std::vector<std::string> SubLevels;
};

struct State_Region {
  std::string Value;
  // The outer list is indexed by the level type and the inner one by the level index, so levels of
  // different types may share an index.
  std::vector<std::vector<LevelState>> Levels;
};

// These only size the first reservation of a list. A larger index still works, at the price of
// another allocation.
constexpr size_t LevelTypeCount = 4, NormalLevelCount = 120, OtherLevelCount = 10, SubLevelCount = 3;

std::string CreateRegionIdString(const std::string& cityName, int regionIndex) {
  return Format("({0},{1})", cityName, regionIndex);
}

// A normal level leaves its type out: region 2 of NewYork with level 5 gives "((NewYork,2),5)".
// For another type, its code follows as a third field.
std::string CreateLevelIdString(const std::string& regionText, LevelType levelType, int levelIndex) {
  if (levelType == LevelType::Normal) return Format("({0},{1})", regionText, levelIndex);
  return Format("({0},{1},{2})", regionText, levelIndex, LevelTypeExtensions::ConvertToString(levelType));
}

// Wraps the level's text once more, so sub-level 1 of "((NewYork,2),5)" becomes
// "(((NewYork,2),5),1)".
std::string CreateSubLevelIdString(const std::string& levelText, int subLevelIndex) {
  return Format("({0},{1})", levelText, subLevelIndex);
}

/// Slots are added up to the one asked for and filled on first use.
template <class T>
T& Slot(std::vector<T>& list, size_t index, size_t capacity) {
  if (list.empty()) list.reserve(capacity);
  // Asking an empty list for index 4 makes five slots, 0 to 4. Growth may move the elements, so a
  // reference from an earlier call on the same list must not be used after this.
  if (list.size() <= index) list.resize(index + 1);
  return list[index];
}

/// Config packs are read on a worker thread, and their errors print ids.
class Cache {
 public:
  // The text is returned as a copy, made while the lock is held. A reference could dangle as soon
  // as another thread grew a list or cleared the cache.
  std::string Region(const std::string& cityName, int regionIndex) {
    const std::scoped_lock lock(_mutex);
    return GetOrCreateState_Region(cityName, regionIndex).Value;
  }

  std::string Level(const std::string& cityName, int regionIndex, LevelType levelType, int levelIndex) {
    const std::scoped_lock lock(_mutex);
    return GetOrCreateLevelState(cityName, regionIndex, levelType, levelIndex).Value;
  }

  std::string SubLevel(const std::string& cityName, int regionIndex, LevelType levelType, int levelIndex,
                       int subLevelIndex) {
    const std::scoped_lock lock(_mutex);
    LevelState& level = GetOrCreateLevelState(cityName, regionIndex, levelType, levelIndex);
    // This grows only the level's own list, so `level` stays valid for the next line.
    std::string& text = Slot(level.SubLevels, subLevelIndex, SubLevelCount);
    if (text.empty()) text = CreateSubLevelIdString(level.Value, subLevelIndex);
    return text;
  }

  void Clear() {
    const std::scoped_lock lock(_mutex);
    _cities.clear();
  }

 private:
  // The caller must already hold the mutex. It is not recursive, so the private helpers never lock
  // it themselves.
  State_Region& GetOrCreateState_Region(const std::string& cityName, int regionIndex) {
    State_Region& region = Slot(_cities[cityName], regionIndex, 1);
    // An empty text marks a slot that was added but not yet filled. A finished text has at least
    // its brackets, so it is never taken for one.
    if (region.Value.empty()) region.Value = CreateRegionIdString(cityName, regionIndex);
    return region;
  }

  LevelState& GetOrCreateLevelState(const std::string& cityName, int regionIndex, LevelType levelType, int levelIndex) {
    State_Region& region = GetOrCreateState_Region(cityName, regionIndex);
    std::vector<LevelState>& levels = Slot(region.Levels, static_cast<size_t>(levelType), LevelTypeCount);
    LevelState& level = Slot(levels, levelIndex, levelType == LevelType::Normal ? NormalLevelCount : OtherLevelCount);
    if (level.Value.empty()) level.Value = CreateLevelIdString(region.Value, levelType, levelIndex);
    return level;
  }

  std::mutex _mutex;
  std::unordered_map<std::string, std::vector<State_Region>> _cities;
};

// The static is built on the first call, which the language makes safe even when two threads
// arrive together.
Cache& TheCache() {
  // Its texts depend on nothing but the ids, so a fresh game may share them.
  static Cache cache;
  return cache;
}

}  // namespace

std::string Cache_Custom::GetRegionIdString(const std::string& cityName, int regionIndex) {
  if (regionIndex >= 0) return TheCache().Region(cityName, regionIndex);
  Log::TraceErrorFormat(LogTag::Utils, "GetRegionIdString: cityName = '{0}', regionIndex = {1}", cityName, regionIndex);
  return CreateRegionIdString(cityName, regionIndex);
}

std::string Cache_Custom::GetLevelIdString(const std::string& cityName, int regionIndex, LevelType levelType,
                                           int levelIndex) {
  if (regionIndex >= 0 && levelIndex >= 0) return TheCache().Level(cityName, regionIndex, levelType, levelIndex);
  Log::TraceErrorFormat(LogTag::Utils, "GetLevelIdString: cityName = '{0}', regionIndex = {1}, levelIndex = {2}",
                        cityName, regionIndex, levelIndex);
  return CreateLevelIdString(CreateRegionIdString(cityName, regionIndex), levelType, levelIndex);
}

std::string Cache_Custom::GetSubLevelIdString(const std::string& cityName, int regionIndex, LevelType levelType,
                                              int levelIndex, int subLevelIndex) {
  if (regionIndex >= 0 && levelIndex >= 0 && subLevelIndex >= 0)
    return TheCache().SubLevel(cityName, regionIndex, levelType, levelIndex, subLevelIndex);
  Log::TraceErrorFormat(LogTag::Utils,
                        "GetLevelIdString: cityName = '{0}', regionIndex = {1}, levelIndex = {2}, subLevelIndex = {3}",
                        cityName, regionIndex, levelIndex, subLevelIndex);
  return CreateSubLevelIdString(CreateLevelIdString(CreateRegionIdString(cityName, regionIndex), levelType, levelIndex),
                                subLevelIndex);
}

void Cache_Custom::Clear() { TheCache().Clear(); }
