/*
 * Names one sub-level by its level and an index in it. Loading, saving and comparing pass the
 * level part on to the level id and add only the index, while existence is looked up in the
 * current campaign.
 */
#include "ids/sub_level_id.h"

#include "base/math.h"
#include "cooking/state/config/level_info.h"
#include "cooking/state/model/cache_custom.h"
#include "cooking/state/model/campaign.h"
#include "framework/xml/xml_node.h"
#include "ids/id_text.h"

SubLevelId SubLevelId::FromString(std::string_view text) {
  const auto pieces = IdText::Split(text);
  if (pieces.size() != 4) return {};
  const auto region = IdText::ParseIndex(pieces[1]);
  const auto level = IdText::ParseIndex(pieces[2]);
  const auto subLevel = IdText::ParseIndex(pieces[3]);
  // All three numbers must be readable; one bad piece gives the default id instead of a partly
  // filled one.
  if (!region || !level || !subLevel) return {};
  return {std::string(pieces[0]), *region, *level, *subLevel};
}

std::string SubLevelId::ToString() const {
  const RegionId& region = _levelId.RegionId();
  return Cache_Custom::GetSubLevelIdString(region.CityName(), region.RegionIndex(), _levelId.LevelType(),
                                           _levelId.LevelIndex(), _subLevelIndex);
}

void SubLevelId::Load(XmlNode node, std::string_view prefix) {
  // Both parts share one node and one prefix, so "sublevel" sits beside the level's own
  // attributes.
  _levelId.Load(node, prefix);
  _subLevelIndex = node.GetAttrValue(IdText::Prefixed(prefix, "sublevel"), 0);
}

void SubLevelId::Save(XmlNode node, std::string_view prefix) const {
  _levelId.Save(node, prefix);
  node.AddAttrValue(IdText::Prefixed(prefix, "sublevel"), _subLevelIndex);
}

bool SubLevelId::IsExists() const {
  // Grind sub-levels are made on demand, so any index will do.
  if (IsGrindSubLevel()) return true;
  const ICampaign* campaign = ICampaign::Current();
  const LevelInfo* level = campaign ? campaign->GetLevel(_levelId) : nullptr;
  return level && level->IsSubLevelExist(_subLevelIndex);
}

bool SubLevelId::IsLess(const SubLevelId& other) const {
  if (!IsExists() || !other.IsExists()) return false;
  // Within one level, index 1 comes before index 2; otherwise the order of the levels decides. Ids
  // that do not exist are never less.
  return _levelId == other._levelId ? _subLevelIndex < other._subLevelIndex : _levelId.IsLess(other._levelId);
}

// Stays in the same level, even past its last sub-level; IsExists tells whether the result is
// real.
SubLevelId SubLevelId::operator+(int offset) const { return {_levelId, Math::WrappingAdd(_subLevelIndex, offset)}; }
