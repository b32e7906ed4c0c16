#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "base/object.h"
#include "base/ordered_map.h"
#include "base/promise.h"
#include "cooking/state/core/game_state_interface.h"
#include "framework/xml/xml_node.h"
#include "ids/level_id.h"

class LeaderboardService;

namespace Scores {

struct LevelState {
  std::string Name;
  /// By back-end profile id: the player and the friends.
  std::map<std::string, int64_t> Scores;
  /// What the back end last acknowledged for the player; -1 while nothing was.
  int64_t LastReportedScore = -1;
};

struct State_Scores {
  /// By the level id's text, the best score waiting to be posted.
  OrderedMap<std::string, int32_t> QueueScores;
  std::map<std::string, LevelState> LevelStates;
};

}  // namespace Scores

/// The level boards of the social back end, "LinearLevel_{city}_{n}" and "EndlessLevel_{city}_{n}": one post at a
/// time, every 5 seconds while it can succeed and every 15 after a failure.
class Controller_Brain_Cloud_Scores : public Object {
 public:
  static constexpr float PostInterval = 5;
  static constexpr float FailureInterval = 15;

  explicit Controller_Brain_Cloud_Scores(Ref<IGameState> owner);
  ~Controller_Brain_Cloud_Scores();

  static std::string TryGetLeaderboardId(const LevelId& levelId);
  static bool CanPostScore(const LevelId& levelId) { return !TryGetLeaderboardId(levelId).empty(); }

  void PostScore(const LevelId& levelId, bool withSave);
  int64_t GetLastReportedScore(const LevelId& levelId);
  void UpdateScores(const LevelId& levelId);
  std::map<std::string, int64_t> GetLevelScores(const LevelId& levelId);
  void LocalLoad(XmlNode node);
  void LocalSave(XmlNode node) const;
  void Update();
  bool IsQueueEmpty() const { return _state.QueueScores.empty(); }

  const Scores::State_Scores& State() const { return _state; }
  float CurrentInterval() const { return _interval; }
  bool IsSending() const { return _sendPromise.has_value(); }

 private:
  Scores::LevelState* FindLevelState(const LevelId& levelId);
  void SendScore(const std::string& key, int32_t score);

  Ref<IGameState> _owner;
  std::unique_ptr<LeaderboardService> _leaderboardService;
  Scores::State_Scores _state;
  float _elapsed = 0;
  float _interval = PostInterval;
  std::optional<Promise<>> _sendPromise;
};

/// Brings the best score of every level onto the back end's boards, one level a tick and only while nothing else
/// waits to be posted.
class Migrator_Legacy_To_Brain_Cloud_Scores : public Object {
 public:
  static constexpr float DefaultInterval = 5;

  explicit Migrator_Legacy_To_Brain_Cloud_Scores(Controller_Brain_Cloud_Scores& brainCloud) : _brainCloud(brainCloud) {}

  void PostInit();
  void Update();
  float Interval() const { return _interval; }

 private:
  Controller_Brain_Cloud_Scores& _brainCloud;
  float _elapsed = 0;
  float _interval = DefaultInterval;
  OrderedMap<LevelId, int> _allLevelsMaxScore;
};
