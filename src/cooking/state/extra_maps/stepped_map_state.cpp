/*
 * Writes and reads a stepped map's record as attributes and child nodes of one XML node. Load and
 * Save mirror each other name by name, so a field added to one needs the same name in the other,
 * or it is lost at the next start. The timer and the level id store themselves in the same node,
 * the id under the prefix "cur_".
 */
#include "cooking/state/extra_maps/stepped_map_state.h"

void SteppedMap::State::Load(XmlNode node) {
  Active = node.GetAttrValue("active", false);
  Timer.Load(node);
  CurLevelId.TryLoad(node, "cur_");
  // Where the field itself is the fallback, a missing attribute leaves its present value: on a
  // fresh State, RewardLevel stays -1 and LastEventEnd stays true.
  CurEventName = node.GetAttrValue("cur_name", CurEventName);
  CurEventStart = node.GetAttrValue("cur_start", CurEventStart);
  Appeared = node.GetAttrValue("appeared", Appeared);
  NoticeShown = node.GetAttrValue("notice_shown", NoticeShown);
  LastEventEnd = node.GetAttrValue("last_end", LastEventEnd);
  LastEventName = node.GetAttrValue("last_name", LastEventName);
  MapVisited = node.GetAttrValue("map_visited", false);
  LevelStarted = node.GetAttrValue("level_started", false);
  AnyLevelStarted = node.GetAttrValue("any_level_started", false);
  RewardLevel = node.GetAttrValue("reward_level", RewardLevel);
  StartedMaxLevel = node.GetAttrValue("started_max_level", StartedMaxLevel);
  MaxCompletedLevel = node.GetAttrValue("max_completed_level", MaxCompletedLevel);
  EverAppeared = node.GetAttrValue("ever_appeared", EverAppeared);
  LastImmortality = node.GetAttrValue("last_immortality", 0);
  LoseEvents = node.LoadNodeDict("lose", int64_t{0});
  WinEvents = node.LoadNodeDict("win", int64_t{0});
  // Emptied first, since the loop adds to the map and names from before the load would otherwise
  // stay.
  SavedProgress.Clear();
  for (const XmlNode saved : node.Children("saved_progress")) {
    // The fallbacks repeat the defaults of Node_Saved_Progress: nothing won, no step granted.
    SavedProgress.Set(saved.GetAttrValue("name", ""),
                      {saved.GetAttrValue("progress", 0), saved.GetAttrValue("reward_level", -1),
                       saved.GetAttrValue("started_max_level", -1)});
  }
  LastReward = node.LoadFromXPath("last_reward", RewardInfo());
}

void SteppedMap::State::Save(XmlNode node) const {
  node.AddAttrValue("active", Active);
  Timer.Save(node);
  CurLevelId.Save(node, "cur_");
  node.AddAttrValue("cur_name", CurEventName);
  node.AddAttrValue("cur_start", CurEventStart);
  node.AddAttrValue("appeared", Appeared);
  node.AddAttrValue("notice_shown", NoticeShown);
  node.AddAttrValue("last_end", LastEventEnd);
  node.AddAttrValue("last_name", LastEventName);
  node.AddAttrValue("map_visited", MapVisited);
  node.AddAttrValue("level_started", LevelStarted);
  node.AddAttrValue("any_level_started", AnyLevelStarted);
  node.AddAttrValue("reward_level", RewardLevel);
  node.AddAttrValue("started_max_level", StartedMaxLevel);
  node.AddAttrValue("max_completed_level", MaxCompletedLevel);
  node.AddAttrValue("ever_appeared", EverAppeared);
  node.AddAttrValue("last_immortality", LastImmortality);
  node.SaveNodeDict("lose", LoseEvents);
  node.SaveNodeDict("win", WinEvents);
  for (const auto& [name, saved] : SavedProgress) {
    XmlNode child = node.AddChild("saved_progress");
    child.AddAttrValue("name", name);
    child.AddAttrValue("progress", saved.Progress);
    child.AddAttrValue("reward_level", saved.RewardLevel);
    child.AddAttrValue("started_max_level", saved.StartedMaxLevel);
  }
  // No node is written for an empty reward, and Load then falls back to an empty RewardInfo.
  if (!LastReward.IsEmpty()) node.SaveToNewChild("last_reward", LastReward);
}
