#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "base/ordered_map.h"
#include "framework/xml/xml_node.h"
#include "ids/avatar_frame.h"
#include "ids/avatar_id.h"

namespace Tournament {

/// What the player has met of one tournament.
struct TournamentStateFlags {
  std::string Name;
  /// The group table that the service assigned; empty until then.
  std::string GroupName;
  /// Fixed at the first post, so that later posts and look-ups go under the same id.
  std::string RaveID;
  bool NoticeShown = false;
  bool LoginAppeared = false;
  /// The start window showed, or a level was won for it.
  bool Appeared = false;
  bool FirstFail = false;
  bool Completed = false;
  /// The group was replaced by a fresh one, or that was asked for: it happens once.
  bool NewGroupReceived = false;
  bool FirstCityHard = false;
  int Rank = 999;
  /// The minimum date: not set.
  DateTime GroupReceiveTime;
  DateTime GroupCreationTime;
  DateTime ActualStartTime;

  void Load(XmlNode node);
  void Save(XmlNode node) const;
};

/// The totals waiting to be posted, and the last total reached on this device.
struct State_Tournament_Score {
  std::string Name;
  /// The latest total only, in practice.
  std::vector<int> Scores;
  int LocalCache = 0;

  void Load(XmlNode node);
  void Save(XmlNode node) const;
};

struct State_Individual_Rewards {
  int RewardIndex = 0;
  bool Picked = false;

  void Load(XmlNode node);
  void Save(XmlNode node) const;
};

/// The element "tournament" of the main document.
struct State {
  OrderedMap<std::string, TournamentStateFlags> StateFlags;
  OrderedMap<std::string, State_Tournament_Score> QueueScores;
  /// By goal index; position and index stay equal.
  std::vector<State_Individual_Rewards> IndividualRewards;
  int LastIndividualScore = 0;
  int LeagueIndex = 1;
  int SubleagueIndex = 1;
  /// Carried through; nothing reads them.
  int ActivityScore = 0;
  std::string PlayerName;
  int NoticeIndividualReward = 0;
  /// Until a tournament with a group is finished.
  bool NewPlayer = true;
  bool EverAppeared = false;
  bool LeagueHelpAppeared = false;
  bool ShowHard4League = false;
  bool ShowHard5League = false;
  ::AvatarId AvatarId;
  ::AvatarFrame AvatarFrame;

  /// Throws for a "flags" or "score" element without a name.
  void Load(XmlNode node);
  void Save(XmlNode node) const;
};

/// One player of a fetched group.
struct PlayerInfo {
  PlayerInfo(std::string raveId, std::string_view displayName, int rank, int scores, ::AvatarId avatar,
             ::AvatarFrame frame);

  std::string RaveId;
  std::string DisplayName;
  int Scores = 0;
  int Rank = 0;
  ::AvatarId Avatar;
  ::AvatarFrame AvatarFrame;
};

/// A group table as last fetched.
struct GroupInfo {
  GroupInfo(std::string name, std::string tableName, DateTime updateTime)
      : Name(std::move(name)), TableName(std::move(tableName)), UpdateTime(updateTime) {}

  std::string Name;
  std::string TableName;
  OrderedMap<std::string, std::shared_ptr<PlayerInfo>> Players;
  /// Best first, after each update.
  std::vector<std::shared_ptr<PlayerInfo>> OrderedPlayers;
  DateTime UpdateTime;
  /// The rank before the last change of rank.
  int PreviousPlayerRank = 0;
};

/// Lives in memory only: after a start every group is fetched again.
struct State_Service {
  OrderedMap<std::string, std::shared_ptr<GroupInfo>> TournamentGroups;
  std::optional<std::string> TournamentToReplace;
  std::optional<std::string> UpdatedGroupId;
  DateTime UpdatedGroupCreationTime;
  std::shared_ptr<GroupInfo> UpdatedGroupInfo;
};

}  // namespace Tournament
