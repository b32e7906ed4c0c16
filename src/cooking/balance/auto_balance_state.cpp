/*
 * Builds the start, easiest and hardest parameter sets from the configuration, and loads and saves
 * the balance state of the cities. The state nests: the root holds parameters and statistics of
 * its own plus a dictionary of cities with the same two parts. Each level reads and writes its own
 * part of the node, and attribute names must match between Load and Save.
 */
#include "cooking/balance/auto_balance_state.h"

#include "cooking/state/config/auto_balance_info.h"
#include "framework/log/log.h"

namespace AutoBalance {

State_Params State_Params::Start(const AutoBalanceInfo& info) {
  // The values are matched to the fields by position, so this order must follow the declaration in
  // State_Params. Swapping two neighbours of one type, such as the plus goal and the tips level,
  // would still compile.
  return {info.WhiteSpawn.Start, info.BlackSpawn.Start, info.WhiteDensity.Start, info.BlackDensity.Start,
          info.PlusGoal.Start,   info.TipsLevel.Start,  info.ComboLevel.Start,   info.Wait.Start};
}

State_Params State_Params::Easiest(const AutoBalanceInfo& info) {
  // White and black values take opposite ends: a white level is easiest with the longest spawn
  // time, a black one with the shortest.
  return {info.WhiteSpawn.Max, info.BlackSpawn.Min, info.WhiteDensity.Min, info.BlackDensity.Max,
          info.PlusGoal.Max,   info.TipsLevel.Min,  info.ComboLevel.Min,   info.Wait.Max};
}

State_Params State_Params::Hardest(const AutoBalanceInfo& info) {
  // The exact mirror of Easiest, with each Min and Max exchanged; a change to one set needs the
  // same change in the other.
  return {info.WhiteSpawn.Min, info.BlackSpawn.Max, info.WhiteDensity.Max, info.BlackDensity.Min,
          info.PlusGoal.Min,   info.TipsLevel.Max,  info.ComboLevel.Max,   info.Wait.Min};
}

void State_Params::Load(XmlNode node) {
  // Times are stored as seconds, and a missing attribute reads as zero, not as the configured
  // start value.
  WhiteSpawnTime.SetSec(node.GetAttrValue("white_spawn_time", 0.f));
  BlackSpawnTime.SetSec(node.GetAttrValue("black_spawn_time", 0.f));
  WhiteDensity = node.GetAttrValue("white_density", 0.f);
  BlackDensity = node.GetAttrValue("black_density", 0.f);
  PlusGoal = node.GetAttrValue("plus_goal", 0);
  TipsLevel = node.GetAttrValue("tips_level", 0);
  ComboLevel = node.GetAttrValue("combo_level", 0.f);
  WaitTime.SetSec(node.GetAttrValue("wait_time", 0.f));
}

void State_Params::Save(XmlNode node) const {
  node.AddAttrValue("white_spawn_time", WhiteSpawnTime.Sec());
  node.AddAttrValue("black_spawn_time", BlackSpawnTime.Sec());
  node.AddAttrValue("white_density", WhiteDensity);
  node.AddAttrValue("black_density", BlackDensity);
  node.AddAttrValue("plus_goal", PlusGoal);
  node.AddAttrValue("tips_level", TipsLevel);
  node.AddAttrValue("combo_level", ComboLevel);
  node.AddAttrValue("wait_time", WaitTime.Sec());
}

void StatsState::Load(XmlNode node) {
  CurrentCount = node.GetAttrValue("current_count", 0);
  LastCount = node.GetAttrValue("last_count", 0);
  LastSubLevel = SubLevelId::FromString(node.GetAttrValue("last_sublevel", ""));
  LastWin = node.GetAttrValue("last_win", false);
  DifficultyUp = node.GetAttrValue("up", 0);
  DifficultyDown = node.GetAttrValue("down", 0);
  // The win rate shares this node instead of having a child, so its attribute names must differ
  // from those above.
  WinRate.Load(node);
}

void StatsState::Save(XmlNode node) const {
  node.AddAttrValue("current_count", CurrentCount);
  node.AddAttrValue("last_count", LastCount);
  node.AddAttrValue("last_sublevel", LastSubLevel.ToString());
  node.AddAttrValue("last_win", LastWin);
  node.AddAttrValue("up", DifficultyUp);
  node.AddAttrValue("down", DifficultyDown);
  WinRate.Save(node);
}

void CommonState::Load(XmlNode node) {
  Params = node.LoadFromXPath("params", State_Params());
  Stats = node.LoadFromXPath("stats", StatsState());
}

void CommonState::Save(XmlNode node) const {
  node.SaveToNewChild("params", Params);
  node.SaveToNewChild("stats", Stats);
}

void State::Load(XmlNode node) {
  // The root's own values are read outside the try block, so trouble in the city dictionary does
  // not cost them.
  CommonState::Load(node);
  try {
    Cities = node.LoadNodeDict<CommonState>("city");
  } catch (const std::exception& error) {
    // The exception ends here and loading goes on; the assignment did not happen, so Cities keeps
    // what it held before.
    Log::TraceException(error);
  }
}

void State::Save(XmlNode node) {
  // A city without a name is removed before anything is written, which is why this Save cannot be
  // const.
  if (Cities.Remove(""))
    Log::TraceError(Tag_Cooking_Log::AutoBalance, "Controller_Auto_Balance.State.Save: empty city state found");
  CommonState::Save(node);
  node.SaveNodeDict("city", Cities);
}

}  // namespace AutoBalance
