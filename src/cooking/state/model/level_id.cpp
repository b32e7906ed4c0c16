/*
 * Implements level ids: reading and writing them, comparing them, and turning them into running
 * numbers within a city or the whole campaign. An id holds only names and indices, so questions of
 * existence, order and numbering go to the current `ICampaign` each time. Older data marks grind
 * and event levels by a negative index, which the constructors and the loading code convert at
 * once. Printing goes through `Cache_Custom`, and reading back through `IdText`.
 */
#include "ids/level_id.h"

#include <algorithm>
#include <span>
#include <utility>

#include "base/format.h"
#include "base/math.h"
#include "base/strings.h"
#include "cooking/state/config/city_config.h"
#include "cooking/state/extra_maps/controller_diner.h"
#include "cooking/state/model/cache_custom.h"
#include "cooking/state/model/campaign.h"
#include "framework/log/log.h"
#include "framework/xml/xml_node.h"
#include "ids/id_text.h"

using IdText::Prefixed;

namespace {

const LevelInfo* FindLevel(const LevelId& id) {
  const ICampaign* campaign = ICampaign::Current();
  return campaign ? campaign->GetLevel(id) : nullptr;
}

int CountLevels(std::span<const RegionInfo> regions) {
  size_t count = 0;
  for (const RegionInfo& region : regions) count += region.Levels.size();
  return static_cast<int>(count);
}

/// The city of a level that exists.
const CityInfo& CityOf(const LevelId& id) { return *ICampaign::Current()->GetCityByName(id.RegionId().CityName()); }

// Counts the levels of the earlier regions and adds the level's own index. With 10 and 12 levels
// in regions 0 and 1, level 3 of region 2 gets 10 + 12 + 3 = 25. The check for a record comes
// first because `CityOf` dereferences what it looks up. A grind level has no record and gets 0.
int CityIndexOf(const LevelId& id) {
  if (!FindLevel(id)) return 0;
  if (id.IsCustomLevel()) return id.LevelIndex();
  return CountLevels(std::span(CityOf(id).Regions).first(id.RegionId().RegionIndex())) + id.LevelIndex();
}

/// A negative index names no level; whoever asks for its number has made a mistake worth hearing of.
void LogIfNegative(const LevelId& id, std::string_view asked) {
  const RegionId& region = id.RegionId();
  if (region.RegionIndex() >= 0 && id.LevelIndex() >= 0) return;
  Log::TraceErrorFormat(LogTag::Utils, "{0}: cityName = '{1}', regionIndex = {2}, levelIndex = {3}", asked,
                        region.CityName(), region.RegionIndex(), id.LevelIndex());
}

}  // namespace

LevelId::LevelId(::RegionId regionId, int levelIndex, ::LevelType levelType, std::string branch, int indexInBranch)
    : _regionId(std::move(regionId)),
      _levelIndex(levelIndex),
      _levelType(levelType),
      _branch(std::move(branch)),
      _indexInBranch(indexInBranch) {
  EnsureLevelIndex();
}

LevelId::LevelId(std::string cityName, int regionIndex, int levelIndex, ::LevelType levelType)
    : LevelId(::RegionId(std::move(cityName), regionIndex), levelIndex, levelType) {}

// Converts the old negative numbers, replacing whatever type was given: -1 becomes grind level 0,
// -2 event level 0 and -5 event level 3. Even the smallest int fits, as it maps to 2147483646.
void LevelId::EnsureLevelIndex() {
  if (_levelIndex >= 0) return;
  const bool isGrind = _levelIndex == -1;
  _levelType = isGrind ? ::LevelType::Grind : ::LevelType::ExtraMap;
  _levelIndex = isGrind ? 0 : -2 - _levelIndex;
}

LevelId LevelId::FromString(std::string_view text) {
  const auto pieces = IdText::Split(text);
  // Three pieces are city, region and level, and a fourth is the type. A field left empty yields
  // no piece, so it shows up as a wrong count.
  if (pieces.size() != 3 && pieces.size() != 4) return {};
  const std::string city = Strings::Trim(pieces[0]);
  const auto region = IdText::ParseIndex(pieces[1]);
  const auto level = IdText::ParseIndex(pieces[2]);
  if (city.empty() || !region || !level) return {};
  const std::string_view typeCode = pieces.size() == 4 ? Strings::TrimView(pieces[3]) : "";
  return {city, *region, *level, LevelTypeExtensions::ConvertFromString(typeCode)};
}

// Walks the cities in campaign order, taking off each region's count until the rest falls inside
// one. With regions of 10 and 12 levels, 15 leaves 5 after the first, so it is level 5 of the
// second. A number past the last level gives the empty id.
LevelId LevelId::FromGlobalIndex(int globalIndex) {
  const ICampaign* campaign = ICampaign::Current();
  if (!campaign) return {};
  for (int i = 0; const CityInfo* city = campaign->GetCityByIndex(i); ++i) {
    for (const RegionInfo& region : city->Regions) {
      const int count = static_cast<int>(region.Levels.size());
      if (globalIndex < count) {
        // Set past the constructor: a negative number is before the campaign, not an old grind or event level.
        LevelId id(region.Id, 0);
        id._levelIndex = globalIndex;
        return id;
      }
      globalIndex -= count;
    }
  }
  return {};
}

LevelId LevelId::ReplaceIndexInBranch(LevelId level, int newIndex) {
  level._indexInBranch = newIndex;
  return level;
}

std::string LevelId::ToString() const {
  return Cache_Custom::GetLevelIdString(_regionId.CityName(), _regionId.RegionIndex(), _levelType, _levelIndex);
}

void LevelId::Load(XmlNode node, std::string_view prefix) {
  _regionId.Load(node, prefix);
  LoadLevel(node, prefix);
}

void LevelId::TryLoad(XmlNode node, std::string_view prefix) {
  _regionId.TryLoad(node, prefix);
  LoadLevel(node, prefix);
}

void LevelId::LoadLevel(XmlNode node, std::string_view prefix) {
  // The conversion has to come after both reads, since the type read from the node would otherwise
  // overwrite the one it sets. Branch data is neither read here nor written by `Save`.
  _levelIndex = node.GetAttrValue(Prefixed(prefix, "level"), 0);
  _levelType = LevelTypeExtensions::FromAttrValue(node, Prefixed(prefix, "type"));
  EnsureLevelIndex();
}

void LevelId::Save(XmlNode node, std::string_view prefix) const {
  _regionId.Save(node, prefix);
  node.AddAttrValue(Prefixed(prefix, "level"), _levelIndex);
  LevelTypeExtensions::TrySave(_levelType, node, Prefixed(prefix, "type"));
}

bool LevelId::IsExists() const {
  const ICampaign* campaign = ICampaign::Current();
  return campaign && campaign->IsLevelExists(*this);
}

bool LevelId::IsLess(const LevelId& other) const {
  // An id that doesn't exist is less than nothing, and nothing is less than it. A false answer in
  // both directions therefore doesn't prove that two ids are equal.
  if (!IsExists() || !other.IsExists()) return false;
  if (_regionId != other._regionId) return _regionId.IsLess(other._regionId);
  if (_levelIndex != other._levelIndex) return _levelIndex < other._levelIndex;
  // Reached only for the same region and level index, where just two places on the same branch
  // still have an order.
  return IsBranchLevel() && _branch == other._branch && _indexInBranch < other._indexInBranch;
}

int LevelId::MaxSublevel() const {
  const LevelInfo* level = FindLevel(*this);
  // The highest sub-level index, not the count: 3 sub-levels give 2. The lower bound keeps a count
  // of 0 from giving -1.
  return level ? std::max(level->SubLevelsCount() - 1, 0) : 0;
}

// The two indices are a few additions, so they are worked out each time and can never outlive a reload of the cities.
int LevelId::CityIndex() const {
  LogIfNegative(*this, "GetLevelIdCityIndex");
  return CityIndexOf(*this);
}

int LevelId::GlobalIndex() const {
  LogIfNegative(*this, "GetLevelIdGlobalIndex");
  // Custom levels are outside the campaign's numbering, so they answer with their own index before
  // any lookup.
  if (IsCustomLevel()) return _levelIndex;
  if (!FindLevel(*this)) return 0;
  int index = CityIndexOf(*this);
  // Adds all levels of the cities before this one, which makes the result the reverse of
  // `FromGlobalIndex` for campaign levels.
  for (int i = 0, end = CityOf(*this).Index; i < end; ++i) {
    if (const CityInfo* city = ICampaign::Current()->GetCityByIndex(i)) index += CountLevels(city->Regions);
  }
  return index;
}

std::string LevelId::MaxLevelEnding() const {
  if (!IsDinerLevel()) return {};
  const Ref<Controller_Diner>& diner = Controller_Diner::Instance();
  return Format("/{0}", diner ? diner->LevelsCount() : 0);
}

// `CustomEquals` looks only at city, region and index, so type and branch are added here. The
// index in the branch counts only for branch levels.
bool LevelId::operator==(const LevelId& other) const {
  return CustomEquals(other) && _levelType == other._levelType && _branch == other._branch &&
         (!IsBranchLevel() || _indexInBranch == other._indexInBranch);
}

bool LevelId::CustomEquals(std::string_view cityName, int regionIndex, int levelIndex) const {
  return _regionId.CityName() == cityName && _regionId.RegionIndex() == regionIndex && _levelIndex == levelIndex;
}

// The sum wraps because signed overflow is undefined. The new id keeps region and type but drops
// the branch, and passes through the constructor, so level 0 plus -1 becomes grind level 0.
LevelId LevelId::operator+(int offset) const { return {_regionId, Math::WrappingAdd(_levelIndex, offset), _levelType}; }

void ReadField(LevelId& id, std::string_view text, FieldContext&) { id = LevelId::FromString(text); }
std::string WriteField(const LevelId& id, FieldContext&) { return id.ToString(); }
