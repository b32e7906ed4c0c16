/*
 * Rewrites a saved state's XML from one format to the next, with small helpers that edit nodes
 * directly in the tree. The steps build on each other and must run in order: the first renumbers
 * NewYork's regions, the second writes the gold entries that the sixth looks for, and the fourth
 * counts level nodes that the fifth then folds into texts. The steps here hand back the document
 * they were given, except the sixth, which may return a filled-in template instead.
 */
#include "cooking/state/migration/migration_steps.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/format.h"
#include "base/math.h"
#include "framework/xml/xml_utils.h"
#include "ids/level_id.h"

namespace Migrations {
namespace {

constexpr std::string_view NewYork = "NewYork";
constexpr int TiersOfALevel = 3;

using Names = std::initializer_list<std::string_view>;

// Reuses the first child of that name and adds one only when there is none, so calling it in a
// loop still leaves a single container.
XmlNode Require(XmlNode root, std::string_view name) {
  const XmlNode node = root.SelectFirstNode(name);
  return node ? node : root.AddChild(name);
}

// Appends without looking for an entry of the same name. The new node is returned so that a caller
// can chain further attributes onto it.
template <class Value>
XmlNode AddEntry(XmlNode parent, std::string_view element, std::string_view name, std::string_view attribute,
                 const Value& value) {
  const XmlNode entry = parent.AddChild(element);
  entry.AddAttrValue("name", std::string(name));
  entry.AddAttrValue(attribute, value);
  return entry;
}

void CompleteTutorials(XmlNode root, Names names) {
  for (const std::string_view name : names) AddEntry(Require(root, "tutorial"), "tutorial", name, "value", true);
}

// `count` goes only to a newly made entry; a booster that is already listed keeps its own count
// and is just marked as opened.
void OpenBooster(XmlNode root, std::string_view name, int count) {
  bool isFound = false;
  for (const XmlNode booster : root.SelectFirstNode("boosters").Children("booster")) {
    if (booster.FindAttr("name") != name) continue;
    booster.AddAttrValue("opened", std::string("True"));
    isFound = true;
  }
  if (!isFound) AddEntry(Require(root, "boosters"), "booster", name, "count", count).AddAttrValue("opened", true);
}

LevelId LevelOf(XmlNode node, std::string_view prefix = {}) {
  LevelId level;
  level.TryLoad(node, prefix);
  return level;
}

LevelId LevelNamedBy(XmlNode node) { return LevelId::FromString(node.GetAttrValue("name", "")); }

// Selects afresh after each removal, so no child list is walked while it changes.
void RemoveChildren(XmlNode parent, std::string_view name) {
  while (const XmlNode child = parent.SelectFirstNode(name)) parent.RemoveChild(child);
}

// To version 1

void ShiftNewYorkLevels(XmlNode parent) {
  for (const XmlNode node : parent.Children("level")) {
    const LevelId level = LevelNamedBy(node);
    const bool moves = level.RegionId().CityName() == NewYork;
    // Only the region moves: level 4 of NewYork's region 0 becomes level 4 of region 1. Levels of
    // other cities keep their place.
    Replace(node, "name", (moves ? LevelId(level.RegionId() + 1, level.LevelIndex()) : level).ToString());
  }
}

void AddFirstRegion(XmlNode progress) {
  // Covers two positions: "city" with "region", and "finish_city" with "finish_region". Each is
  // shifted only if its own city is NewYork.
  for (const std::string prefix : {"", "finish_"}) {
    if (progress.FindAttr(prefix + "city") != NewYork) continue;
    progress.TryChangeAttr<int>(prefix + "region", [](int region) { return Math::WrappingAdd(region, 1); });
  }
  // Lockers from 0 up move by two and negative ones by three, so -1 and 0 both become 2, and 5
  // becomes 7.
  progress.TryChangeAttr<int>("lastOpenedRoadLocker",
                              [](int locker) { return Math::WrappingAdd(locker, locker >= 0 ? 2 : 3); });
  // Must come before the loop below; otherwise the ten new levels of region 0 would be shifted
  // into region 1 as well.
  ShiftNewYorkLevels(progress);
  for (int level = 0; level < 10; ++level) {
    AddEntry(progress, "level", LevelId(std::string(NewYork), 0, level).ToString(), "maxScore", 0)
        .AddAttrValue("maxSubLevel", TiersOfALevel);
  }
}

// To version 4

int CountFullyUpgradedRegions(XmlNode upgrades) {
  // The sum of upgrade values at which each region counts as full, under the region numbers that
  // MigrateTo1 leaves. A region that is not listed never counts.
  const OrderedMap<std::string, int> fullCounts{{"(NewYork,0)", 11}, {"(NewYork,1)", 30}, {"(NewYork,2)", 30},
                                                {"(NewYork,3)", 30}, {"(Paris,0)", 24},   {"(Paris,1)", 26},
                                                {"(Paris,2)", 30}};
  int count = 0;
  for (const XmlNode region : upgrades.Children("region")) {
    const int* full = fullCounts.Find(region.GetAttrValue("name", ""));
    // Wider than the values it adds, so that large numbers in a save do not overflow the sum.
    int64_t sum = 0;
    for (const XmlNode upgrade : region.Children("upgrade")) sum += upgrade.GetAttrValue("value", 0);
    count += full && sum >= *full;
  }
  return count;
}

/// How many of the city's levels are past their first tier, their second, and so on.
std::vector<int> CountWonTiers(XmlNode progress, std::string_view city) {
  // Far beyond any real level; a damaged count must not take all memory.
  constexpr int MostTiers = 100;
  // Slot t counts the levels with more than t tiers won. Levels with maxSubLevel 3, 1 and 2 give
  // {1,1,1}, then {2,1,1}, then {3,2,1}.
  std::vector<int> counts;
  for (const XmlNode node : progress.Children("level")) {
    const LevelId level = LevelNamedBy(node);
    if (level.RegionId().CityName() != city || !level.IsExists()) continue;
    const size_t won = std::clamp(node.GetAttrValue("maxSubLevel", 0), 0, MostTiers);
    counts.resize(std::max(counts.size(), won));
    for (size_t tier = 0; tier < won; ++tier) ++counts[tier];
  }
  return counts;
}

void AddAchievement(XmlNode achievements, const std::string& name, std::vector<int> values) {
  // Values of zero or less are dropped first, so an achievement without any progress gets no node
  // at all.
  std::erase_if(values, [](int value) { return value <= 0; });
  if (values.empty()) return;
  const XmlNode achievement = achievements.AddChild("achievement");
  achievement.AddAttrValue("name", name);
  for (const int value : values) {
    const XmlNode level = achievement.AddChild("level");
    level.AddAttrValue("value", value);
    level.AddAttrValue("accum", value);
    level.AddAttrValue("shown", true);
  }
}

// To version 5

void AddRegionTexts(XmlNode parent, std::string_view attribute, const OrderedMap<RegionId, std::string>& texts) {
  // Remembers the node made for each city, so that all its regions land under one element. Texts
  // for (NewYork,0), (NewYork,1) and (Paris,0) give two cities, with two regions and one.
  OrderedMap<std::string, XmlNode> cities;
  for (const auto& [id, text] : texts) {
    XmlNode& city = cities[id.CityName()];
    if (!city) {
      city = parent.AddChild("city");
      city.AddAttrValue("name", id.CityName());
    }
    const XmlNode region = city.AddChild("region");
    region.AddAttrValue("index", id.RegionIndex());
    region.AddAttrValue(attribute, text);
  }
}

void RegroupReplay(XmlNode replay) {
  OrderedMap<RegionId, std::string> texts;
  OrderedSet<LevelId> seen;
  for (const XmlNode region : replay.Children("region")) {
    const RegionId id = RegionId::FromString(region.GetAttrValue("name", ""));
    if (id.IsEmpty()) continue;
    // Creates the text even if no level below qualifies, so a region with a readable name is kept
    // with an empty list.
    std::string& text = texts[id];
    for (const XmlNode node : region.Children("level")) {
      const LevelId level = LevelId::ToRegionAndLevelIndex(LevelOf(node));
      // A level counts only under its own region and only once: indices 0, 2 and 2 again give
      // "0,2,", with the trailing comma kept.
      if (level.RegionId() == id && seen.Add(level)) text += Format("{0},", level.LevelIndex());
    }
  }
  // The old nodes may go only now that their content is held in `texts`; the new region nodes are
  // placed under city elements instead.
  RemoveChildren(replay, "region");
  AddRegionTexts(replay, "levels", texts);
}

void RegroupProgress(XmlNode progress) {
  OrderedMap<RegionId, std::string> texts;
  for (const XmlNode node : progress.Children("level")) {
    const LevelId level = LevelNamedBy(node);
    if (level.RegionId().IsEmpty()) continue;
    // One "index,score,tiers|" group for each node: level 4 with score 1200 and two tiers becomes
    // "4,1200,2|". Unlike the replay list, repeated levels are not filtered out.
    texts[level.RegionId()] += Format("{0},{1},{2}|", level.LevelIndex(), node.GetAttrValue("maxScore", 0),
                                      node.GetAttrValue("maxSubLevel", 0));
  }
  RemoveChildren(progress, "level");
  AddRegionTexts(progress, "progress", texts);
}

// To version 6

/// The last of that name; absent when there is none.
XmlNode FindEntry(XmlNode parent, std::string_view element, std::string_view name) {
  XmlNode found;
  for (const XmlNode entry : parent.Children(element)) {
    // Runs on after a match, so an entry appended by AddEntry wins over an older one of the same
    // name.
    if (entry.FindAttr("name") == name) found = entry;
  }
  return found;
}

/// Whoever is past the first eight levels has been through this tutorial.
bool HasLostProgress(XmlNode root) {
  if (FindEntry(root.SelectFirstNode("tutorial"), "tutorial", "ReplayLevel").GetAttrValue("value", false)) return false;
  const LevelId unlocked = LevelOf(root.SelectFirstNode("progress"), "unlocked_max_");
  // With the tutorial not done, level index 7 of NewYork's first region is still plausible, while
  // index 8 or any other region means lost progress.
  return unlocked.RegionId() != RegionId(std::string(NewYork), 0) || unlocked.LevelIndex() > 7;
}

// The order of the list decides, not the amounts: gold entries for NewYork and Rome give "Rome",
// even if Paris has none and Rome's value is 0. The views point at literals, so they outlive the
// document.
std::string_view LastCityWithGold(XmlNode root) {
  std::string_view last;
  for (const std::string_view city :
       {"NewYork", "Paris", "Rome", "Rio", "Bangkok", "Tokyo", "Athens", "Mexico", "Moscow", "Shanghai"}) {
    if (FindEntry(root.SelectFirstNode("balance"), "gold", city)) last = city;
  }
  return last;
}

void FillTemplate(XmlNode to, XmlNode from) {
  // The type of `fallback` decides how the attribute is read and written. Replace adds nothing, so
  // only attributes that the template already has are filled.
  const auto carry = [&](std::string_view element, std::string_view attribute, const auto& fallback) {
    Replace(to.SelectFirstNode(element), attribute, from.SelectFirstNode(element).GetAttrValue(attribute, fallback));
  };
  // Walks the template's entries, not the old ones: an old entry that the template lacks is
  // dropped, and one that the old state lacks becomes 0. Negative counts also become 0.
  const auto carryCounts = [&](std::string_view parent, std::string_view element, std::string_view attribute) {
    for (const XmlNode entry : to.SelectFirstNode(parent).Children(element)) {
      const XmlNode old = FindEntry(from.SelectFirstNode(parent), element, entry.GetAttrValue("name", ""));
      if (entry.HasAttrValue("name")) Replace(entry, attribute, std::max(0, old.GetAttrValue(attribute, 0)));
    }
  };
  carry("balance", "real", 0);
  carryCounts("balance", "gold", "value");
  carryCounts("boosters", "booster", "count");
  carry("factory", "level", 0);
  carry("factory", "cakes", 0);
  carry("download", "user_code", std::string());
  carry("download", "last_save_version", std::string());
  carry("locale", "current_locale", std::string());
}

}  // namespace

XmlDocument MigrateTo1(XmlDocument document, bool) {
  const XmlNode root = document.Root();
  if (const XmlNode progress = root.SelectFirstNode("progress")) AddFirstRegion(progress);
  ShiftNewYorkLevels(root.SelectFirstNode("scores"));
  for (const XmlNode node : root.SelectFirstNode("upgrades").Children("region")) {
    const RegionId region = RegionId::FromString(node.GetAttrValue("name", ""));
    Replace(node, "name", (region.CityName() == NewYork ? region + 1 : region).ToString());
  }
  // The check matters because CompleteTutorials would otherwise create the missing element through
  // Require.
  if (root.SelectFirstNode("tutorial")) {
    CompleteTutorials(root, {"KitchenDonuts", "CityMapFirstWin", "KitchenFirstUpgrade", "CityMapFirstKitchenUpgrade",
                             "Burnt", "SuddenBurnt", "ReplayLevel", "NewOrder_Donut03"});
  }
  return document;
}

XmlDocument MigrateTo2(XmlDocument document, bool) {
  const XmlNode root = document.Root();
  const XmlNode progress = root.SelectFirstNode("progress");
  // Either the flag or the "Dummy" city shows that the first city is finished. The completed_city
  // written here is what Migrator_Common::Migrate later uses to find the next city.
  if (progress.GetAttrValue("first_city_completed", false) || progress.FindAttr("city") == "Dummy") {
    progress.AddAttrValue("completed_city", std::string(NewYork));
    Replace(progress, "lastOpenedRoadLocker", -1);
    Replace(progress, "first_city_completed", true);
    if (root.SelectFirstNode("tutorial")) CompleteTutorials(root, {"FirstCityComplete", "WorldMapButton"});
  }
  // Copies the single gold amount into an entry named after the city; LastCityWithGold depends on
  // such entries.
  if (const XmlNode balance = root.SelectFirstNode("balance"))
    AddEntry(balance, "gold", NewYork, "value", balance.GetAttrValue("gold", 0));
  return document;
}

XmlDocument MigrateTo3(XmlDocument document, bool) {
  const XmlNode root = document.Root();
  const LevelId level = LevelOf(root.SelectFirstNode("progress"));
  const RegionId& region = level.RegionId();
  // The pairs compare region first, then level: (0,20) and (1,2) are early, (1,3) is not. Other
  // cities are never early.
  const bool isEarly =
      region.CityName() == NewYork && std::pair(region.RegionIndex(), level.LevelIndex()) < std::pair(1, 3);
  if (region.IsEmpty() || isEarly) return document;

  if (const XmlNode task = root.SelectFirstNode("task")) {
    Replace(task, "open", true);
  } else {
    root.AddChild("task").AddAttrValue("open", true);
  }
  OpenBooster(root, "Freeze", 3);
  CompleteTutorials(root, {"ClickNPC_Freeze"});
  return document;
}

XmlDocument MigrateTo4(XmlDocument document, bool) {
  const XmlNode root = document.Root();
  const int upgraded = CountFullyUpgradedRegions(root.SelectFirstNode("upgrades"));
  std::vector<int> kitchens;
  // Reached thresholds are listed in full, and the first one not passed is cut to the actual
  // count: 4 regions give {1,4}, 10 give {1,10}. With 0 the list is {0}, which AddAchievement
  // discards.
  for (const int threshold : {1, 10, 30}) {
    kitchens.push_back(std::min(upgraded, threshold));
    if (threshold >= upgraded) break;
  }
  const XmlNode achievements = Require(root, "achievements");
  AddAchievement(achievements, "DreamKitchen", kitchens);
  AddAchievement(achievements, "NYsFinestChef", CountWonTiers(root.SelectFirstNode("progress"), NewYork));
  AddAchievement(achievements, "ParisPremiereChef", CountWonTiers(root.SelectFirstNode("progress"), "Paris"));
  return document;
}

XmlDocument MigrateTo5(XmlDocument document, bool) {
  RegroupReplay(document.Root().SelectFirstNode("replay"));
  RegroupProgress(document.Root().SelectFirstNode("progress"));
  return document;
}

XmlDocument MigrateTo6(XmlDocument document, bool localSave) {
  const std::string_view city = LastCityWithGold(document.Root());
  // A local save is never replaced, nor is a state without any city gold.
  if (localSave || city.empty() || !HasLostProgress(document.Root())) return document;
  const std::optional<XmlDocument> fresh =
      XmlUtils::LoadXmlDocumentFromAssets(Format("MigratorData/Migrator_5_To_6/{0}", city));
  // Without a usable template the old state goes on unchanged.
  if (!fresh || !fresh->Root()) return document;
  FillTemplate(fresh->Root(), document.Root());
  // The template replaces the whole tree, so whatever FillTemplate does not carry over is gone
  // from the result.
  return *fresh;
}

}  // namespace Migrations
