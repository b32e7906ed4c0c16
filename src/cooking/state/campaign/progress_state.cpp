/*
 * Turns campaign progress into XML and back. The levels of a region are packed into one text,
 * which `RegionElements` stores under its city and region. `ParseItem` reads what `AppendItem`
 * writes, so a change to the item format has to be made in both. `PostInit` gives the starting
 * values, and `Load` lays the saved ones over them.
 */
#include "cooking/state/campaign/progress_state.h"

#include <optional>

#include "base/strings.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/campaign/region_elements.h"
#include "framework/log/log.h"
#include "framework/text/parsing.h"
#include "framework/xml/xml_node.h"

namespace Progress {
namespace {

/// "level,score,subLevels", with the letter of the type after the level unless it is a normal one.
std::optional<LevelState> ParseItem(const RegionId& region, std::string_view item) {
  // "3,1200,2" is normal level 3 with score 1200 and 2 sub-levels won. A fourth part puts the type
  // second, so score and sub-levels are counted from the end to suit both forms. An empty item, as
  // after a closing '|', has too few parts and is dropped without a log entry.
  const std::vector<std::string_view> parts = Strings::SplitViews(item, ',');
  if (parts.size() != 3 && parts.size() != 4) return std::nullopt;
  const std::optional<int> index = TrySafeParseToInt(parts.front());
  const std::optional<int> score = TrySafeParseToInt(parts[parts.size() - 2]);
  const std::optional<int> subLevels = TrySafeParseToInt(parts.back());
  if (!index || !score || !subLevels) return std::nullopt;
  const LevelType type = parts.size() == 4 ? LevelTypeExtensions::ConvertFromString(parts[1]) : LevelType::Normal;
  return LevelState{{region, *index, type}, *score, *subLevels};
}

// Each item ends with '|', so items can be appended without knowing which is the last.
void AppendItem(std::string& text, const LevelState& state) {
  text.append(std::to_string(state.LevelId.LevelIndex())).append(",");
  if (!state.LevelId.IsNormalLevel()) {
    text.append(LevelTypeExtensions::ConvertToString(state.LevelId.LevelType())).append(",");
  }
  text.append(std::to_string(state.MaxScore)).append(",").append(std::to_string(state.MaxSubLevel)).append("|");
}

// Without a city in the node the id keeps its present value, where a plain load would replace it.
void LoadIfPresent(LevelId& id, XmlNode node, const std::string& prefix) {
  if (!node.GetAttrValue(prefix + "city", "").empty()) id.Load(node, prefix);
}

}  // namespace

void State::PostInit() {
  const Controller_City& cities = *Controller_City::Instance();
  // A campaign without levels leaves all three ids empty.
  MaxLevel = UnlockedMaxLevel = StartedMaxLevel = cities.FirstLevel() ? cities.FirstLevel()->Id : LevelId();
  LastFinishSubLevel = cities.FirstSubLevelId();
}

void State::Load(XmlNode node) {
  for (const auto& [region, text] : RegionElements::Load(node, "progress")) {
    if (region.IsEmpty()) continue;
    for (const std::string_view item : Strings::SplitViews(text, '|')) {
      const std::optional<LevelState> state = ParseItem(region, item);
      // The first entry for a level wins. A later one, or one for a level already in
      // `LevelStates`, is logged and ignored.
      if (state && !LevelStates.TryAdd(state->LevelId, *state)) {
        Log::TraceErrorFormat(Tag_Cooking_Log::State, "Duplicate levelId: {0}", state->LevelId);
      }
    }
  }
  MaxLevel.Load(node);
  LastFinishSubLevel.Load(node, "finish_");
  LoadIfPresent(UnlockedMaxLevel, node, "unlocked_max_");
  LoadIfPresent(StartedMaxLevel, node, "started_max_");
  LastOpenedRoadLocker = node.GetAttrValue("lastOpenedRoadLocker", -1);
  FirstCityCompleted = node.GetAttrValue("first_city_completed", false);
  LastCityCompleted = node.GetAttrValue("last_city_completed", false);
  ShowFactory = node.GetAttrValue("show_factory", false);
  LoginRewarded = node.GetAttrValue("login_rewarded", false);
  LoginAppear = node.GetAttrValue("login_appear", false);
  CompletedCity = node.GetAttrValue("completed_city", "");
  TotalWinCount = node.GetAttrValue("total_winCount", 0);
  RewardStates = node.LoadNodeDict("reward", false);
  BillboardRewards = node.LoadNodeDict("billboard_rewards", -1);
}

void State::Save(XmlNode node) const {
  // A city and a region take the place of their first level, also one with nothing to write.
  OrderedMap<std::string, OrderedMap<int, std::string>> groups;
  // Levels in the order Paris 1, Rome 1, Paris 2 come out as Paris 1, Paris 2, Rome 1.
  for (const auto& [id, state] : LevelStates) {
    // The lookup creates the entry even if nothing is appended, which is what reserves the place.
    std::string& text = groups[id.RegionId().CityName()][id.RegionId().RegionIndex()];
    // A level with neither score nor sub-level is left out, so it has no entry in `LevelStates`
    // after the next load.
    if (state.MaxScore >= 1 || state.MaxSubLevel >= 1) AppendItem(text, state);
  }
  OrderedMap<RegionId, std::string> texts;
  for (const auto& [city, regions] : groups) {
    for (const auto& [index, text] : regions) {
      // Regions that only reserved a place get no element.
      if (!text.empty()) texts.Add(RegionId(city, index), text);
    }
  }
  RegionElements::Save(node, "progress", texts);
  MaxLevel.Save(node);
  LastFinishSubLevel.Save(node, "finish_");
  UnlockedMaxLevel.Save(node, "unlocked_max_");
  StartedMaxLevel.Save(node, "started_max_");
  node.AddAttrValue("lastOpenedRoadLocker", LastOpenedRoadLocker);
  node.AddAttrValue("first_city_completed", FirstCityCompleted);
  node.AddAttrValue("last_city_completed", LastCityCompleted);
  node.AddAttrValue("show_factory", ShowFactory);
  node.AddAttrValue("login_rewarded", LoginRewarded);
  node.AddAttrValue("login_appear", LoginAppear);
  node.AddAttrValue("completed_city", CompletedCity);
  node.AddAttrValue("total_winCount", TotalWinCount);
  node.SaveNodeDict("reward", RewardStates);
  node.SaveNodeDict("billboard_rewards", BillboardRewards);
}

}  // namespace Progress
