#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "cooking/state/core/controller_state.h"
#include "cooking/state/social/scores/controller_brain_cloud_scores.h"
#include "cooking/state/social/scores/controller_legacy_scores.h"
#include "cooking/ui/social/rating_list.h"

class LevelId;

/// The best scores of the player and their friends on every level: written to and read from the old leaderboard
/// service and the social back end's level boards, as the feature switches say, and merged by social id.
class Controller_Scores final : public Controller_State<Controller_Scores> {
 public:
  explicit Controller_Scores(Ref<IGameState> owner);

  void PostInit() override;
  void LocalLoad(XmlNode node) override;
  void LocalSave(XmlNode node) override;
  void Update() override;

  void PostScore(const LevelId& levelId, bool withSave);
  /// Asks the leaderboards for the friends' latest; `Scores_Change` tells when they come.
  void UpdateScores(const LevelId& levelId);
  /// By social id with ":raveid".
  std::map<std::string, int32_t> GetLevelScores(const LevelId& levelId);
  std::map<std::string, int32_t> GetLegacyLevelScores(const LevelId& levelId);
  std::map<std::string, int64_t> GetBrainCloudLevelScores(const LevelId& levelId);
  /// The back end's players go under the social id that their shared state names; those not cached are left out.
  static std::map<std::string, int32_t> MergeScores(const std::map<std::string, int32_t>& legacy,
                                                    const std::map<std::string, int64_t>& brainCloud);
  /// The friends' best scores on the level, for the rating lists; none without a friends' login.
  std::vector<FriendPad::Info> FriendScores(const LevelId& levelId);

  Controller_Legacy_Scores& Legacy() { return _legacyController; }
  Controller_Brain_Cloud_Scores& BrainCloud() { return _brainCloudController; }
  Migrator_Legacy_To_Brain_Cloud_Scores& Migrator() { return _migrator; }

 private:
  Controller_Legacy_Scores _legacyController;
  Controller_Brain_Cloud_Scores _brainCloudController;
  Migrator_Legacy_To_Brain_Cloud_Scores _migrator;
};
