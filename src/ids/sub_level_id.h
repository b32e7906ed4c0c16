#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "ids/level_id.h"

// What reads the kitchens' tables is defined beside them, in cooking/state/model/sub_level_id.cpp.

/// Names one tier of a level. As text: "(((Paris,2),5),0)".
class SubLevelId {
 public:
  SubLevelId() = default;
  SubLevelId(::LevelId levelId, int subLevelIndex) : _levelId(std::move(levelId)), _subLevelIndex(subLevelIndex) {}
  SubLevelId(RegionId regionId, int levelIndex, int subLevelIndex)
      : SubLevelId(::LevelId(std::move(regionId), levelIndex), subLevelIndex) {}
  SubLevelId(std::string cityName, int regionIndex, int levelIndex, int subLevelIndex)
      : SubLevelId(RegionId(std::move(cityName), regionIndex), levelIndex, subLevelIndex) {}

  static SubLevelId Empty() { return {}; }
  /// Reads the sub-levels of normal levels only; any other text gives the empty id.
  static SubLevelId FromString(std::string_view text);
  std::string ToString() const;

  const ::LevelId& LevelId() const { return _levelId; }
  int SubLevelIndex() const { return _subLevelIndex; }

  bool IsNormalSubLevel() const { return _levelId.IsNormalLevel(); }
  bool IsGrindSubLevel() const { return _levelId.IsGrindLevel(); }
  bool IsExtraMapSubLevel() const { return _levelId.IsExtraMapLevel(); }
  bool IsFoodCourtSubLevel() const { return _levelId.IsFoodCourtLevel(); }
  bool IsExtraContentSubLevel() const { return _levelId.IsExtraContentLevel(); }
  bool IsCustomSubLevel() const { return _levelId.IsCustomLevel(); }

  /// Throws when the city is missing.
  void Load(XmlNode node, std::string_view prefix = {});
  void Save(XmlNode node, std::string_view prefix = {}) const;

  bool IsExists() const;
  /// Campaign order; false unless both sub-levels exist.
  bool IsLess(const SubLevelId& other) const;
  bool IsLessOrEquals(const SubLevelId& other) const { return *this == other || IsLess(other); }
  int CompareTo(const SubLevelId& other) const { return *this == other ? 0 : IsLess(other) ? -1 : 1; }

  bool operator==(const SubLevelId&) const = default;
  SubLevelId operator+(int offset) const;
  SubLevelId operator-(int offset) const { return *this + -offset; }

 private:
  ::LevelId _levelId;
  int _subLevelIndex = 0;
};

template <>
struct std::hash<SubLevelId> {
  size_t operator()(const SubLevelId& id) const { return hash<LevelId>()(id.LevelId()) * 31 + id.SubLevelIndex(); }
};
