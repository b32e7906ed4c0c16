#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "base/object.h"

#include "cooking/state/core/game_state_interface.h"
#include "framework/xml/xml_node.h"
#include "ids/level_id.h"

class WebResponse;

namespace Scores {
/// A level keeps scores only while the town's road, or for an endless level its region, knows it.
bool IsKnownLevel(const LevelId& levelId);
}  // namespace Scores

/// The scores of one level on the old leaderboard: the friends' by their user key.
struct State_Legacy_Level {
  std::string Name;
  std::map<std::string, int32_t> Scores;
};

struct State_Legacy_Scores {
  /// Level parameter to the best score waiting to be posted.
  std::map<std::string, int32_t> QueueScores;
  std::map<std::string, State_Legacy_Level> LevelStates;
};

/// The old leaderboard service: posts the player's best score of each level and asks for the friends' scores.
/// Players go by their social id with ":raveid"; a level goes by its level parameter.
class Controller_Legacy_Scores : public Object {
 public:
  static constexpr float RetryDelay = 5;

  explicit Controller_Legacy_Scores(Ref<IGameState> owner) : _owner(std::move(owner)) {}

  void PostScore(const LevelId& levelId, bool withSave);
  void UpdateScores(const LevelId& levelId);
  std::map<std::string, int32_t> GetLevelScores(const LevelId& levelId);
  void LocalLoad(XmlNode node);
  void LocalSave(XmlNode node) const;
  void Update();

  /// A queued parameter in the current form; one that reads back to no level stays as it is.
  std::string TryChangeLevelParameter(const std::string& text) const;
  const State_Legacy_Scores& State() const { return _state; }

  static std::string GetLevelParameter(const LevelId& levelId);
  static LevelId GetLevelIdFromLevelParameter(const std::string& parameter);
  static int ConvertNewYorkToManhattanLevelIndex(int regionIndex, int number);
  static int ConvertManhattanToNewYorkLevelIndex(int number);

 private:
  State_Legacy_Level* FindLevelState(const LevelId& levelId);
  void PostScoreCommon(const std::string& key, int score, bool withSave);
  void OnPostScoreDone(const std::string& level, int score, const WebResponse& response);
  void OnUpdateScoresDone(const LevelId& levelId, const WebResponse& response);

  Ref<IGameState> _owner;
  float _postCooldown = 0;
  bool _posting = false;
  State_Legacy_Scores _state;
};
