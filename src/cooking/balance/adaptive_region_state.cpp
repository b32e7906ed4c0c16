/*
 * Keeps a region's den-sec history and turns it, with the values settled for sub-levels, into
 * compact attribute text and back. A win enters at the front of the history, the tail is cut to
 * the configured length, and the average of the rest is the base for later sub-levels. Parsing
 * skips malformed entries instead of failing, so a damaged save loses those entries and keeps its
 * others.
 */
#include "cooking/balance/adaptive_region_state.h"

#include <numeric>

#include "base/format.h"
#include "base/strings.h"
#include "cooking/state/config/auto_balance_info.h"
#include "framework/text/parsing.h"

namespace AdaptiveAutoBalance {
namespace {

Info_Levels_State<float> ParseLevels(std::string_view text) {
  Info_Levels_State<float> levels;
  for (const std::string_view entry : Strings::SplitViews(text, '|')) {
    const std::vector<std::string_view> fields = Strings::SplitViews(entry, ';');
    // An entry reads "3;1;0.85" for level 3, sub-level 1, value 0.85. An empty piece has too few
    // fields and ends here.
    if (fields.size() != 3) continue;
    // An unreadable id becomes -1 and drops the entry below, while an unreadable value stays in as
    // 0.
    const int level = TrySafeParseToInt(fields[0]).value_or(-1);
    const int subLevel = TrySafeParseToInt(fields[1]).value_or(-1);
    if (level >= 0 && subLevel >= 0)
      levels.States.push_back({level, subLevel, TrySafeParseToFloat(fields[2]).value_or(0)});
  }
  return levels;
}

std::string LevelsText(const Info_Levels_State<float>& levels) {
  std::string text;
  for (const auto& [level, subLevel, value] : levels.States)
    text += Format("{0};{1};{2:0.##}|", level, subLevel, value);
  return text;
}

}  // namespace

void Info_Region_Den_Sec::Add(float denSec, const AdaptiveAutoBalanceInfo& info) {
  // With a StepCount of 3, adding 1.5 to 1.2, 1, 0.8 leaves 1.5, 1.2, 1.
  _denSecs.insert(_denSecs.begin(), denSec);
  Cut(info);
}

float Info_Region_Den_Sec::GetAverage(const AdaptiveAutoBalanceInfo& info) {
  // Parsed text has not been cut yet, so a history longer than StepCount is shortened before it is
  // averaged.
  Cut(info);
  if (_denSecs.empty()) return info.StartDenSec;
  return std::accumulate(_denSecs.begin(), _denSecs.end(), 0.f) / _denSecs.size();
}

void Info_Region_Den_Sec::Cut(const AdaptiveAutoBalanceInfo& info) {
  // The signed size keeps the comparison right for a negative StepCount, which then empties the
  // history.
  if (std::ssize(_denSecs) > info.StepCount) _denSecs.resize(std::max(info.StepCount, 0));
}

Info_Region_Den_Sec Info_Region_Den_Sec::FromString(std::string_view text) {
  Info_Region_Den_Sec history;
  for (const std::string_view piece : Strings::SplitViews(text, '|')) {
    if (const std::optional<float> denSec = TrySafeParseToFloat(piece)) history._denSecs.push_back(*denSec);
  }
  return history;
}

std::string Info_Region_Den_Sec::ToString() const {
  std::string text;
  for (const float denSec : _denSecs) text += Format("{0:0.###}|", denSec);
  return text;
}

void State_Region::Load(XmlNode node) {
  RegionDenSec = Info_Region_Den_Sec::FromString(node.GetAttrValue("region_den_sec", ""));
  LevelsDenSec = ParseLevels(node.GetAttrValue("levels_den_sec", ""));
  LevelsDenOrderRand = ParseLevels(node.GetAttrValue("levels_den_order_rand", ""));
  LevelsTime = ParseLevels(node.GetAttrValue("levels_time", ""));
  for (const auto& [branch, text] : node.LoadNodeDict("branch_den_sec", ""))
    BranchDenSec.Set(branch, Info_Region_Den_Sec::FromString(text));
}

void State_Region::Save(XmlNode node) const {
  node.AddAttrValue("region_den_sec", RegionDenSec.ToString());
  node.AddAttrValue("levels_den_sec", LevelsText(LevelsDenSec));
  node.AddAttrValue("levels_den_order_rand", LevelsText(LevelsDenOrderRand));
  node.AddAttrValue("levels_time", LevelsText(LevelsTime));
  OrderedMap<std::string, std::string> branches;
  for (const auto& [branch, history] : BranchDenSec) branches.Set(branch, history.ToString());
  node.SaveNodeDict("branch_den_sec", branches);
}

}  // namespace AdaptiveAutoBalance
