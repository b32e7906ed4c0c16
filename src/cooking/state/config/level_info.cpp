/*
 * Loads, saves and copies levels with their sub-levels. A sub-level's id is made of the level's id
 * and its position, so the level needs its id before `Load` or has to get it afterwards through
 * `SetLevelId`.
 */
#include "cooking/state/config/level_info.h"

#include <utility>

#include "base/exception.h"
#include "base/format.h"

SubLevelInfo SubLevelInfo::Clone(SubLevelId id) const {
  SubLevelInfo clone = *this;
  clone.Id = std::move(id);
  // The source's auto-balance does not carry over to the clone.
  clone.AutoBalanceInfo = {};
  return clone;
}

void SubLevelInfo::Load(XmlNode node) {
  using Type = SubLevelBalanceInfo::Type;
  BalanceDefault.Load(node);
  // The fallback still carries its type, so a missing hard balance stays marked as hard.
  BalanceHard = node.LoadFromXPath("hard_balance", SubLevelBalanceInfo{Type::Hard});
  BalanceEasy = node.LoadFromXPath("easy_balance", SubLevelBalanceInfo{Type::Easy});
  Recommendation = node.GetAttrValue("recommendation", false);
  IsDifficult = node.GetAttrValue("is_difficult", false);
  FailsAmount = node.GetAttrValue("fails_amount", -1);
  Targets = node.LoadNodeRawList("target", LevelTarget::CreateFromXmlNode);
  Limits = node.LoadNodeRawList("limit", LevelLimit::CreateFromXmlNode);
  AutoBalanceInfo = node.LoadFromXPath("auto_balance", SubLevelAutoBalanceInfo());
}

void SubLevelInfo::Save(XmlNode node) const {
  // Only the default balance is written here; the hard, easy and auto balances are not.
  BalanceDefault.Save(node);
  node.AddAttrValue("recommendation", Recommendation);
  node.AddNonDefaultValue("is_difficult", IsDifficult);
  // Left out at -1, the same value that `Load` assumes when the attribute is missing.
  node.AddNonDefaultValue("fails_amount", FailsAmount, -1);
  node.SaveNodeList("target", Targets);
  node.SaveNodeList("limit", Limits);
}

const SubLevelInfo& LevelInfo::GetSubLevel(int index) const {
  if (!IsSubLevelExist(index)) throw ArgumentOutOfRangeException(Format("Level {0} has no sub-level {1}", Id, index));
  return SubLevels[index];
}

void LevelInfo::SetLevelId(const LevelId& id) {
  Id = id;
  for (SubLevelInfo& subLevel : SubLevels) subLevel.SetLevelId(id);
}

void LevelInfo::Load(XmlNode node) {
  const XmlChildren elements = node.Children("sublevel");
  // Makes a second load replace the sub-levels instead of adding to them.
  SubLevels.clear();
  SubLevels.reserve(elements.Count());
  for (const XmlNode element : elements) {
    // Counted before the new element is added, so the first sub-level gets index 0.
    const int index = SubLevelsCount();
    SubLevelInfo& subLevel = SubLevels.emplace_back();
    subLevel.Id = {Id, index};
    subLevel.Load(element);
  }
}

void LevelInfo::Save(XmlNode node) const { node.SaveNodeList("sublevel", SubLevels); }
