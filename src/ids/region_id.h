#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>

class FieldContext;
class XmlNode;

// What reads the kitchens' tables is defined beside them, in cooking/state/model/region_id.cpp.

/// Names one region of a city. As text: "(Paris,2)".
class RegionId {
 public:
  RegionId() = default;
  RegionId(std::string cityName, int regionIndex) : _cityName(std::move(cityName)), _regionIndex(regionIndex) {}

  static RegionId Empty() { return {}; }
  /// The empty id for a text that does not fit.
  static RegionId FromString(std::string_view text);
  std::string ToString() const;
  /// The same text, built without the cache.
  std::string ToNonCachedStr() const;

  const std::string& CityName() const { return _cityName; }
  int RegionIndex() const { return _regionIndex; }
  bool IsEmpty() const { return _cityName.empty(); }

  /// Throws when the city is missing; `TryLoad` takes it as empty.
  void Load(XmlNode node, std::string_view prefix = {});
  void TryLoad(XmlNode node, std::string_view prefix = {});
  void Save(XmlNode node, std::string_view prefix = {}) const;

  bool IsExists() const;
  /// Campaign order; false unless both regions exist.
  bool IsLess(const RegionId& other) const;
  bool IsLessOrEquals(const RegionId& other) const { return *this == other || IsLess(other); }
  /// Unknown regions compare as 1 both ways.
  int CompareTo(const RegionId& other) const { return *this == other ? 0 : IsLess(other) ? -1 : 1; }
  /// The position among the regions of all cities; 0 for a region outside the campaign.
  int GlobalIndex() const;

  bool operator==(const RegionId&) const = default;
  RegionId operator+(int offset) const;
  RegionId operator-(int offset) const { return *this + -offset; }

 private:
  std::string _cityName;
  int _regionIndex = 0;
};

void ReadField(RegionId& id, std::string_view text, FieldContext& context);
std::string WriteField(const RegionId& id, FieldContext& context);

template <>
struct std::hash<RegionId> {
  size_t operator()(const RegionId& id) const { return hash<string>()(id.CityName()) * 31 + id.RegionIndex(); }
};
