/*
 * Puts two leaderboard back ends, legacy and BrainCloud, behind one controller. Feature switches
 * decide which of them each score, refresh or read goes to, and both can be on at once. Reads are
 * merged into one map keyed by social id, with the shared-state cache translating BrainCloud ids,
 * and FriendScores turns that map into rows for the rating lists.
 */
#include "cooking/state/social/controller_scores.h"

#include "cooking/state/core/features.h"
#include "cooking/state/social/controller_shared_state.h"
#include "cooking/state/social/controller_social.h"
#include "utils/cooking/user_ids.h"

REGISTER_STATE_CONTROLLER(Controller_Scores);

// Members are constructed in the header's order, so _brainCloudController must stay declared
// before _migrator, which is built from it.
Controller_Scores::Controller_Scores(Ref<IGameState> owner)
    : Controller_State(owner),
      _legacyController(owner),
      _brainCloudController(owner),
      _migrator(_brainCloudController) {}

void Controller_Scores::PostInit() { _migrator.PostInit(); }

// Loading and saving ignore the feature switches, so a back end that is switched off still has its
// state carried through the save.
void Controller_Scores::LocalLoad(XmlNode node) {
  _legacyController.LocalLoad(node);
  _brainCloudController.LocalLoad(node);
}

void Controller_Scores::LocalSave(XmlNode node) {
  _legacyController.LocalSave(node);
  _brainCloudController.LocalSave(node);
}

void Controller_Scores::Update() {
  if (Features::LegacyLeaderboardsWrite()) _legacyController.Update();
  if (Features::BrainCloudLeaderboardsWrite()) _brainCloudController.Update();
  if (Features::BrainCloudLeaderboardsMigrate()) _migrator.Update();
}

void Controller_Scores::PostScore(const LevelId& levelId, bool withSave) {
  if (Features::LegacyLeaderboardsWrite()) _legacyController.PostScore(levelId, withSave);
  if (Features::BrainCloudLeaderboardsWrite()) _brainCloudController.PostScore(levelId, withSave);
}

void Controller_Scores::UpdateScores(const LevelId& levelId) {
  if (Features::LegacyLeaderboardsRead()) _legacyController.UpdateScores(levelId);
  if (Features::BrainCloudLeaderboardsRead()) _brainCloudController.UpdateScores(levelId);
}

std::map<std::string, int32_t> Controller_Scores::GetLevelScores(const LevelId& levelId) {
  return MergeScores(GetLegacyLevelScores(levelId), GetBrainCloudLevelScores(levelId));
}

std::map<std::string, int32_t> Controller_Scores::GetLegacyLevelScores(const LevelId& levelId) {
  return Features::LegacyLeaderboardsRead() ? _legacyController.GetLevelScores(levelId)
                                            : std::map<std::string, int32_t>{};
}

std::map<std::string, int64_t> Controller_Scores::GetBrainCloudLevelScores(const LevelId& levelId) {
  return Features::BrainCloudLeaderboardsRead() ? _brainCloudController.GetLevelScores(levelId)
                                                : std::map<std::string, int64_t>{};
}

std::map<std::string, int32_t> Controller_Scores::MergeScores(const std::map<std::string, int32_t>& legacy,
                                                              const std::map<std::string, int64_t>& brainCloud) {
  // A BrainCloud score replaces a legacy one under the same key, whichever is higher: legacy
  // {7:raveid = 100} and BrainCloud {p1 = 250}, where p1's shared state names Rave id 7, give
  // {7:raveid = 250}.
  std::map<std::string, int32_t> merged = legacy;
  const auto& shared = Controller_Shared_State::Instance();
  if (!shared) return merged;
  for (const auto& [profileId, score] : brainCloud) {
    // The result holds 32-bit scores, so a BrainCloud score has to fit in int32_t to keep its
    // value.
    if (const auto state = shared->TryGetSharedStateForBrainCloudId(profileId))
      merged[Utils_Social::AddRaveSuffix(state->RaveId)] = static_cast<int32_t>(score);
  }
  return merged;
}

std::vector<FriendPad::Info> Controller_Scores::FriendScores(const LevelId& levelId) {
  const auto& social = Controller_Social::Instance();
  // Friends come only with the friends' login, which the desktop never reports.
  if (!social || !social->IsFacebookClassicLogged()) return {};
  const std::string me = social->CurrentUser().RaveId;
  std::vector<FriendPad::Info> friends;
  for (const auto& [key, score] : GetLevelScores(levelId)) {
    // The suffix comes off first because CurrentUser and FindUser work with bare Rave ids:
    // 42:raveid becomes 42.
    std::string raveId = key;
    if (raveId.ends_with(Utils_Social::RaveSuffix)) raveId.resize(raveId.size() - Utils_Social::RaveSuffix.size());
    if (raveId.empty() || raveId == me) continue;
    // A score of someone no longer among the friends has nobody to name.
    const UserInfo user = social->FindUser(raveId);
    if (user.RaveId.empty()) continue;
    // Rows follow the map's key order, not the score, and a friend without a name is shown by id.
    friends.push_back(
        {.RaveId = user.RaveId, .DisplayName = user.DisplayName.empty() ? raveId : user.DisplayName, .Score = score});
  }
  return friends;
}
