#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "ids/level_type.h"
#include "ids/region_id.h"

// What reads the kitchens' tables is defined beside them, in cooking/state/model/level_id.cpp.

/// Names one level of a region. As text: "((Paris,2),5)", or "((Paris,2),5,g)" with a type.
/// The branch lives in memory only: neither the text nor the XML form carries it.
class LevelId {
 public:
  LevelId() = default;
  /// A negative index is the old way to state the type: -1 is grind level 0, -2 and below are food-truck levels 0, 1...
  LevelId(::RegionId regionId, int levelIndex, ::LevelType levelType = ::LevelType::Normal, std::string branch = {},
          int indexInBranch = 0);
  LevelId(std::string cityName, int regionIndex, int levelIndex, ::LevelType levelType = ::LevelType::Normal);

  static LevelId Empty() { return {}; }
  /// The empty id for a text that does not fit.
  static LevelId FromString(std::string_view text);
  /// The inverse of `GlobalIndex`; the empty id past the campaign's end.
  static LevelId FromGlobalIndex(int globalIndex);
  /// The normal level at the same position.
  static LevelId ToRegionAndLevelIndex(const LevelId& level) { return {level._regionId, level._levelIndex}; }
  static LevelId ReplaceIndexInBranch(LevelId level, int newIndex);
  std::string ToString() const;

  const ::RegionId& RegionId() const { return _regionId; }
  int LevelIndex() const { return _levelIndex; }
  ::LevelType LevelType() const { return _levelType; }
  const std::string& Branch() const { return _branch; }
  int IndexInBranch() const { return _indexInBranch; }

  bool IsBranchLevel() const { return !_branch.empty(); }
  bool IsNormalLevel() const { return _levelType == ::LevelType::Normal; }
  bool IsGrindLevel() const { return _levelType == ::LevelType::Grind; }
  bool IsExtraMapLevel() const { return _levelType == ::LevelType::ExtraMap; }
  bool IsFoodCourtLevel() const { return _levelType == ::LevelType::FoodCourt; }
  bool IsExtraContentLevel() const { return _levelType == ::LevelType::ExtraContent; }
  bool IsLargeFTLevel() const { return _levelType == ::LevelType::LargeFT; }
  bool IsDinerLevel() const { return _levelType == ::LevelType::Diner; }
  bool IsCustomLevel() const { return LevelTypeExtensions::IsCustomType(_levelType); }
  bool IsCityLevel() const { return !IsCustomLevel(); }

  /// Throws when the city is missing; `TryLoad` takes it as empty.
  void Load(XmlNode node, std::string_view prefix = {});
  void TryLoad(XmlNode node, std::string_view prefix = {});
  void Save(XmlNode node, std::string_view prefix = {}) const;

  bool IsExists() const;
  /// Campaign order, whatever the type; false unless both levels exist.
  bool IsLess(const LevelId& other) const;
  bool IsLessOrEquals(const LevelId& other) const { return *this == other || IsLess(other); }
  /// Unequal levels of which neither is less compare as 1 both ways.
  int CompareTo(const LevelId& other) const { return *this == other ? 0 : IsLess(other) ? -1 : 1; }
  static int Compare(const LevelId& a, const LevelId& b) { return a.CompareTo(b); }

  /// The index of the last sub-level.
  int MaxSublevel() const;
  /// The position among the levels of the city, or of the event map; 0 for an unknown or a grind level.
  int CityIndex() const;
  /// The position among the levels of all cities, or of the event map.
  int GlobalIndex() const;
  /// The number that the player sees.
  int LevelNumber() const { return (IsBranchLevel() ? _indexInBranch : CityIndex()) + 1; }
  /// What follows that number: "/12" in a diner of twelve levels, nothing elsewhere.
  std::string MaxLevelEnding() const;

  /// Off a branch, the index in the branch means nothing and is ignored; `EqualsTo` compares it all the same.
  bool operator==(const LevelId& other) const;
  bool EqualsTo(const LevelId& other) const { return *this == other && _indexInBranch == other._indexInBranch; }
  /// Compares the position only, not the type or the branch.
  bool CustomEquals(std::string_view cityName, int regionIndex, int levelIndex) const;
  bool CustomEquals(const LevelId& other) const {
    return _regionId == other._regionId && _levelIndex == other._levelIndex;
  }

  /// A level of the same region and type, on no branch.
  LevelId operator+(int offset) const;
  LevelId operator-(int offset) const { return *this + -offset; }

 private:
  void LoadLevel(XmlNode node, std::string_view prefix);
  void EnsureLevelIndex();

  ::RegionId _regionId;
  int _levelIndex = 0;
  ::LevelType _levelType = ::LevelType::Normal;
  std::string _branch;
  int _indexInBranch = 0;
};

void ReadField(LevelId& id, std::string_view text, FieldContext& context);
std::string WriteField(const LevelId& id, FieldContext& context);

template <>
struct std::hash<LevelId> {
  size_t operator()(const LevelId& id) const {
    return (hash<RegionId>()(id.RegionId()) * 397 + id.LevelIndex()) * 7 + static_cast<size_t>(id.LevelType());
  }
};
