/*
 * Reads and writes the player's tournament progress as XML attributes and child elements.
 * State::Load and State::Save drive it: the two maps go through LoadMap and SaveMap, which handle
 * the key and leave the rest of each element to the record's own Load and Save. A missing
 * attribute falls back to a default, so a save that lacks a field still loads. A field has to use
 * the same attribute name in Load and Save, or its value is lost on the next start.
 */
#include "cooking/state/social/tournament/tournament_state.h"

#include "framework/text/text_tools.h"

namespace Tournament {

namespace {

/// An absent time reads as the start of 1970, which counts as set: only a saved minimum date reads back unset.
DateTime GetTime(XmlNode node, std::string_view name) { return node.GetAttrValue(name, DateTime::UnixEpoch()); }

template <class Value>
void LoadMap(XmlNode node, std::string_view child, OrderedMap<std::string, Value>& map) {
  // Filled apart and moved in at the end, so a nameless element that throws halfway leaves the old
  // map whole, and entries absent from the document do not survive a load.
  OrderedMap<std::string, Value> loaded;
  for (const XmlNode entry : node.Children(child)) {
    const std::string key = entry.GetNotEmptyStringAttr("name");
    Value value;
    // State_Tournament_Score::Load reads no name, so this is where its Name comes from. The flags
    // record reads the same attribute again and gets the same value.
    value.Name = key;
    value.Load(entry);
    loaded.Set(key, std::move(value));
  }
  map = std::move(loaded);
}

// Entries are appended in map order, which keeps that order over a save and load.
template <class Value>
void SaveMap(XmlNode node, std::string_view child, const OrderedMap<std::string, Value>& map) {
  for (const auto& [key, value] : map) {
    const XmlNode entry = node.AddChild(child);
    entry.AddAttrValue("name", key);
    value.Save(entry);
  }
}

}  // namespace

void TournamentStateFlags::Load(XmlNode node) {
  Name = node.GetAttrValue("name", "");
  GroupName = node.GetAttrValue("group_name", "");
  RaveID = node.GetAttrValue("rave_id", "");
  LoginAppeared = node.GetAttrValue("login_appeared", false);
  Appeared = node.GetAttrValue("appeared", false);
  FirstFail = node.GetAttrValue("first_fail", false);
  Completed = node.GetAttrValue("completed", false);
  // The fallback equals the field's initial value, so a missing rank looks the same as one never
  // set.
  Rank = node.GetAttrValue("rank", 999);
  NoticeShown = node.GetAttrValue("notice_shown", false);
  NewGroupReceived = node.GetAttrValue("new_group_received", false);
  GroupReceiveTime = GetTime(node, "group_receive_time");
  GroupCreationTime = GetTime(node, "group_create_time");
  ActualStartTime = GetTime(node, "actual_start_time");
  FirstCityHard = node.GetAttrValue("first_city_hard", false);
}

// The name written here is the map key on the next load. Name therefore has to equal the key: a
// different one would move the record, and an empty one would make the load throw.
void TournamentStateFlags::Save(XmlNode node) const {
  // The map writer gave the element its key already; the record's own name takes that one attribute over.
  node.RemoveAttr("name");
  node.AddAttrValue("name", Name);
  node.AddAttrValue("group_name", GroupName);
  node.AddAttrValue("rave_id", RaveID);
  node.AddAttrValue("login_appeared", LoginAppeared);
  node.AddAttrValue("appeared", Appeared);
  node.AddAttrValue("first_fail", FirstFail);
  node.AddAttrValue("completed", Completed);
  node.AddAttrValue("rank", Rank);
  node.AddAttrValue("notice_shown", NoticeShown);
  node.AddAttrValue("new_group_received", NewGroupReceived);
  node.AddAttrValue("group_receive_time", GroupReceiveTime);
  node.AddAttrValue("group_create_time", GroupCreationTime);
  node.AddAttrValue("actual_start_time", ActualStartTime);
  node.AddAttrValue("first_city_hard", FirstCityHard);
}

// The list is cleared first because the loop appends; loading into a used record would otherwise
// keep its old totals.
void State_Tournament_Score::Load(XmlNode node) {
  LocalCache = node.GetAttrValue("local", 0);
  Scores.clear();
  for (const XmlNode score : node.Children("score")) Scores.push_back(score.GetAttrValue("value", 0));
}

// The record's own element is already called "score", and its totals are "score" children one
// level down. A cache of 120 with totals 90 and 120 gives local="120" and two children.
void State_Tournament_Score::Save(XmlNode node) const {
  node.AddAttrValue("local", LocalCache);
  for (const int score : Scores) node.AddChild("score").AddAttrValue("value", score);
}

void State_Individual_Rewards::Load(XmlNode node) {
  RewardIndex = node.GetAttrValue("index", 0);
  Picked = node.GetAttrValue("picked", false);
}

void State_Individual_Rewards::Save(XmlNode node) const {
  node.AddAttrValue("index", RewardIndex);
  node.AddAttrValue("picked", Picked);
}

// The maps come first because they can throw: a nameless "flags" element leaves the state
// untouched, a nameless "score" element stops the load after the flags were replaced.
void State::Load(XmlNode node) {
  LoadMap(node, "flags", StateFlags);
  LoadMap(node, "score", QueueScores);
  // Rewards are taken in document order, the order Save wrote them in. That keeps position and
  // RewardIndex equal, which is not checked here.
  IndividualRewards.clear();
  for (const XmlNode entry : node.Children("individual_reward")) IndividualRewards.emplace_back().Load(entry);
  LastIndividualScore = node.GetAttrValue("lastIndividualScore", 0);
  LeagueIndex = node.GetAttrValue("league", 1);
  SubleagueIndex = node.GetAttrValue("subleague", 1);
  ActivityScore = node.GetAttrValue("activity", 0);
  PlayerName = node.GetAttrValue("player_name", "");
  NoticeIndividualReward = node.GetAttrValue("notice_individual_reward", 0);
  // Without the attribute the player counts as new.
  NewPlayer = node.GetAttrValue("new_player", true);
  // The leading colons are needed: inside State the member AvatarId hides the type of the same
  // name.
  AvatarId = ::AvatarId::FromString(node.GetAttrValue("avatar", ""));
  EverAppeared = node.GetAttrValue("ever_appeared", false);
  LeagueHelpAppeared = node.GetAttrValue("help_appeared", false);
  ShowHard4League = node.GetAttrValue("hard_4_league", false);
  ShowHard5League = node.GetAttrValue("hard_5_league", false);
  AvatarFrame = ::AvatarFrame::FromString(node.GetAttrValue("avatarFrame", ""));
}

// Children are added, not replaced, so the node should hold no earlier tournament elements.
void State::Save(XmlNode node) const {
  SaveMap(node, "flags", StateFlags);
  SaveMap(node, "score", QueueScores);
  for (const auto& reward : IndividualRewards) reward.Save(node.AddChild("individual_reward"));
  node.AddAttrValue("lastIndividualScore", LastIndividualScore);
  node.AddAttrValue("league", LeagueIndex);
  node.AddAttrValue("subleague", SubleagueIndex);
  node.AddAttrValue("activity", ActivityScore);
  node.AddAttrValue("player_name", PlayerName);
  node.AddAttrValue("notice_individual_reward", NoticeIndividualReward);
  node.AddAttrValue("new_player", NewPlayer);
  node.AddAttrValue("avatar", AvatarId.ToString());
  node.AddAttrValue("ever_appeared", EverAppeared);
  node.AddAttrValue("help_appeared", LeagueHelpAppeared);
  node.AddAttrValue("hard_4_league", ShowHard4League);
  node.AddAttrValue("hard_5_league", ShowHard5League);
  node.AddAttrValue("avatarFrame", AvatarFrame.ToString());
}

// The display name is sanitized here, so the stored one is never the raw text. Rank comes before
// scores and both are int, so swapped arguments would still compile.
PlayerInfo::PlayerInfo(std::string raveId, std::string_view displayName, int rank, int scores, ::AvatarId avatar,
                       ::AvatarFrame frame)
    : RaveId(std::move(raveId)),
      DisplayName(StringSanitizer::Sanitize(displayName, "Tournament.PlayerInfo.DisplayName")),
      Scores(scores),
      Rank(rank),
      Avatar(std::move(avatar)),
      AvatarFrame(std::move(frame)) {}

}  // namespace Tournament
