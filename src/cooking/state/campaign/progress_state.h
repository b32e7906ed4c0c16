#pragma once

#include <array>
#include <string>
#include <vector>

#include "base/ordered_map.h"
#include "ids/sub_level_id.h"

class XmlNode;

namespace Progress {

/// How far one level has been played.
struct LevelState {
  ::LevelId LevelId;
  int MaxScore = 0;
  /// The sub-levels won, which is also the index of the next one.
  int MaxSubLevel = 0;
  /// Losses by sub-level since the game was started. Not saved.
  std::array<int, 3> FailCounts{};
};

/// The saved progress through the campaign.
struct State {
  /// The next normal level to play.
  LevelId MaxLevel;
  SubLevelId LastFinishSubLevel;
  /// `MaxLevel`, or the level before it while that is locked.
  LevelId UnlockedMaxLevel;
  LevelId StartedMaxLevel;
  int LastOpenedRoadLocker = -1;
  OrderedMap<LevelId, LevelState> LevelStates;
  /// By the text of the region's id.
  OrderedMap<std::string, bool> RewardStates;
  OrderedMap<std::string, int> BillboardRewards;
  // The player has confirmed the end of the first city, and of the one left last.
  bool FirstCityCompleted = false;
  bool LastCityCompleted = false;
  std::string CompletedCity;
  bool ShowFactory = false;
  bool LoginRewarded = false;
  bool LoginAppear = false;
  /// The global level indexes at which a rating was asked for. Not saved.
  std::vector<int> Ratings;
  int TotalWinCount = 0;

  /// Starts at the first level of the campaign.
  void PostInit();
  /// Needs no other controller, as the profile's migration relies on.
  void Load(XmlNode node);
  void Save(XmlNode node) const;
};

}  // namespace Progress
