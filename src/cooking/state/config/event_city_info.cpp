/*
 * Loads, saves and numbers the maps of events: cities hold regions, and regions hold main levels
 * and side branches. Ids depend on position, so they are handed down from the city after reading,
 * through region and branch to each level. The file also looks up how many event points a level
 * pays, by its index and branch.
 */
#include "cooking/state/config/event_city_info.h"

#include <algorithm>

#include "base/math.h"

std::vector<LevelId> EventLevelInfo::ToLevelId(const std::vector<EventLevelInfo>& levels) {
  std::vector<LevelId> ids;
  for (const EventLevelInfo& level : levels) ids.push_back(level.LevelInfo.Id);
  return ids;
}

// The id is kept twice and both copies must change together: `ToLevelId` reads the one inside
// `LevelInfo`.
void EventLevelInfo::UpdateLevelId(const LevelId& id) {
  Id = id;
  LevelInfo.SetLevelId(id);
}

void EventLevelInfo::Load(XmlNode node) {
  LevelInfo = node.LoadFromXPath("level", ::LevelInfo{Id});
  Upgrades = node.SelectFirstNode("upgrades").LoadNodeDict("upgrade", 0);
  // The kits are added one by one, so those of an earlier load have to go first; the other fields
  // are simply replaced. A kit named twice ends up as one entry.
  Kits.Clear();
  for (const std::string& kit : node.SelectFirstNode("kits").LoadNodeList("kit", "name", "")) Kits[kit] = true;
  Aliases = node.SelectFirstNode("aliases").LoadNodeList("alias", "name", "");
}

void EventLevelInfo::Save(XmlNode node) const {
  node.SaveToNewChild("level", LevelInfo);
  // Only the keys are written, so a kit mapped to false would read back as open. Leave a closed
  // kit out of the map instead.
  node.SaveNodeListWithParent("kits", "kit", "name", Kits.Keys());
  node.SaveNodeDictWithParent("upgrades", "upgrade", Upgrades);
  if (!Aliases.empty()) node.SaveNodeListWithParent("aliases", "alias", "name", Aliases);
}

// Needs the branch to be loaded already, because the level ids are built from its name and parent
// level, and the reward takes its city from the region.
void RoadBranchInfo::UpdateBranchInfo(const ::RegionId& regionId, int index) {
  RegionId = regionId;
  Index = index;
  Reward.SetCityName(regionId.CityName());
  for (int i = 0; i < std::ssize(Levels); ++i) {
    // Branch levels get `ExtraContent` whatever level type the region was given; the last part is
    // the position along the branch, from 0.
    Levels[i].UpdateLevelId({regionId, ParentLevelIndex, LevelType::ExtraContent, Name, i});
  }
}

void RoadBranchInfo::Load(XmlNode node) {
  Name = node.GetNotEmptyStringAttr("name");
  ParentLevelIndex = node.GetAttrValue("parent_level_index", 0);
  Reward_Immortality = node.GetAttrValue("immortality", 0);
  // A road opens for event points alone: any other currency written beside them is never charged.
  OpenCost = PriceInfo::FromExtra(node.LoadFromXPath("open_cost", PriceInfo()).ExtraLevelPoints);
  Reward = node.LoadFromXPath("reward", RewardInfo());
  Levels = node.SelectFirstNode("levels").LoadNodeList<EventLevelInfo>("level_info");
}

void RoadBranchInfo::Save(XmlNode node) const {
  node.AddAttrValue("name", Name);
  node.AddAttrValue("parent_level_index", ParentLevelIndex);
  node.AddAttrValue("immortality", Reward_Immortality);
  node.SaveToNewChild("open_cost", OpenCost);
  node.SaveToNewChild("reward", Reward);
  node.SaveListToNewChild("levels", "level_info", Levels);
}

void LevelSpecificSettings::Load(XmlNode node) {
  ExtraLevelPoints = node.GetAttrValue("points", 1);
  // The data counts levels from 1 and the code from 0: level number 3 becomes index 2, and a
  // missing number becomes -1. Save adds the 1 back, so the two must change together.
  LevelIndex = Math::WrappingSubtract(node.GetAttrValue("level_number", 0), 1);
  RoadBranchName = node.GetAttrValue("branch", "");
}

void LevelSpecificSettings::Save(XmlNode node) const {
  node.AddAttrValue("points", ExtraLevelPoints);
  node.AddAttrValue("level_number", Math::WrappingAdd(LevelIndex, 1));
  node.AddNonDefaultValue("branch", RoadBranchName);
}

int ExtraPointLevelRewardInfo::GetLevelReward(const LevelId& level) const {
  // Index and branch have to match together. With a default of 5 and an entry for level number 3
  // worth 10 points and no branch, the main road's level at index 2 pays 10, while the level at
  // index 2 of a branch pays 5.
  const int index = level.IsBranchLevel() ? level.IndexInBranch() : level.LevelIndex();
  const auto entry = std::ranges::find_if(LevelSettingsList, [&](const LevelSpecificSettings& settings) {
    return settings.LevelIndex == index && settings.RoadBranchName == level.Branch();
  });
  return entry == LevelSettingsList.end() ? DefaultReward : entry->ExtraLevelPoints;
}

void ExtraPointLevelRewardInfo::Load(XmlNode node) {
  DefaultReward = node.GetAttrValue("default_reward", 0);
  LevelSettingsList = node.LoadNodeList<LevelSpecificSettings>("level_reward");
}

void ExtraPointLevelRewardInfo::Save(XmlNode node) const {
  node.AddAttrValue("default_reward", DefaultReward);
  node.SaveNodeList("level_reward", LevelSettingsList);
}

// The ids follow the order of the lists, so inserting a level shifts the ids of those after it,
// and a list changed later needs this call again.
void EventRegionInfo::UpdateRegionInfo(const RegionId& id, LevelType levelType) {
  Id = id;
  for (int i = 0; i < std::ssize(BranchesInfo); ++i) BranchesInfo[i].UpdateBranchInfo(id, i);
  for (int i = 0; i < std::ssize(Levels); ++i) Levels[i].UpdateLevelId({id, i, levelType});
}

void EventRegionInfo::Describe(Fields& f) {
  f.Record("region", 1);
  f("branch", BranchesInfo).In("branches").Position(1).SkipDefault();
  f("level_info", Levels).Position(2).SkipDefault();
  f("extra_point_level_reward", ExtraPointRewardInfo).Position(3).SkipDefault();
  f("visitor_names", VisitorTypes).IntroducedIn(1).Position(4).SkipDefault();
}

// Until this has run, the regions don't carry the ids of their places, and a search by id, such as
// `IsEventContainRegion`, can't be relied on. Regions count from 0 within each city, so the second
// region of a city has index 1.
void EventCityInfo::AssignIds(std::vector<EventCityInfo>& cities, LevelType levelType) {
  for (EventCityInfo& city : cities) {
    for (int i = 0; i < std::ssize(city.Regions); ++i) city.Regions[i].UpdateRegionInfo({city.Name, i}, levelType);
  }
}

void EventCityInfo::Describe(Fields& f) {
  f.Record("city");
  f("name", Name);
  f("region", Regions);
}
