/*
 * Keeps a queue of the player's best level scores and posts them to Brain Cloud leaderboards one
 * at a time, and caches the scores those boards return for each level. PostScore only fills the
 * queue. Update takes the front entry on a timer and SendScore sends it, with _sendPromise marking
 * the post under way. An entry stays queued until the back end acknowledges it or its key turns
 * out to name no level or no board, so a failed post is tried again. The migrator feeds the same
 * queue from campaign progress, using LastReportedScore to tell what still has to go up. LocalLoad
 * and LocalSave carry queue and cache across restarts as XML.
 */
#include "cooking/state/social/scores/controller_brain_cloud_scores.h"

#include <cmath>

#include "backend/braincloud/braincloud_connectors.h"
#include "backend/braincloud/leaderboard_service.h"
#include "base/format.h"
#include "base/frame_time.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/config/defs_common_info.h"
#include "cooking/state/core/controller_defs.h"
#include "cooking/state/core/controller_download.h"
#include "cooking/state/core/features.h"
#include "cooking/state/social/controller_brain_cloud.h"
#include "cooking/state/social/scores/controller_legacy_scores.h"
#include "events/level_events.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"

namespace {

/// Nobody has posted to that board yet.
constexpr int NoLeaderboardFound = 40499;

// The fallback stands in for a missing or empty attribute only. Text that is present but malformed
// or out of range gives 0.
int64_t ParseLong(XmlNode node, std::string_view attribute, int64_t fallback) {
  const std::string text = node.GetAttrValue(attribute, "");
  if (text.empty()) return fallback;
  try {
    size_t used = 0;
    const int64_t value = std::stoll(text, &used);
    // stoll stops at the first character it can't use, so "12x" would read as 12; comparing the
    // used length with the whole text turns it into 0 instead.
    return used == text.size() ? value : 0;
  } catch (const std::exception&) {
    return 0;
  }
}

}  // namespace

Controller_Brain_Cloud_Scores::Controller_Brain_Cloud_Scores(Ref<IGameState> owner)
    : _owner(std::move(owner)),
      _leaderboardService(std::make_unique<LeaderboardService>(BrainCloudWrapperHolder::Instance())) {}

// Defined here because the header only forward-declares LeaderboardService, and unique_ptr needs
// the complete type to delete it.
Controller_Brain_Cloud_Scores::~Controller_Brain_Cloud_Scores() = default;

// An empty result means the level has no board, which is what CanPostScore tests. Board numbers
// start at 1: a normal level with CityIndex 4 ends in "_5". Grind levels count regions instead,
// one board per region.
std::string Controller_Brain_Cloud_Scores::TryGetLeaderboardId(const LevelId& levelId) {
  if (!levelId.IsExists()) return {};
  const std::string& city = levelId.RegionId().CityName();
  if (levelId.IsNormalLevel()) return Format("LinearLevel_{0}_{1}", city, levelId.CityIndex() + 1);
  if (levelId.IsGrindLevel()) return Format("EndlessLevel_{0}_{1}", city, levelId.RegionId().RegionIndex() + 1);
  return {};
}

// Creates the entry on first access, so even a plain read of a known level can add one that
// LocalSave then writes. Null means the level is unknown to the city or grind data. The pointer
// survives later insertions, as std::map doesn't move its nodes, but not LocalLoad, which replaces
// the state.
Scores::LevelState* Controller_Brain_Cloud_Scores::FindLevelState(const LevelId& levelId) {
  if (!Scores::IsKnownLevel(levelId)) return nullptr;
  const std::string key = levelId.ToString();
  auto [found, added] = _state.LevelStates.try_emplace(key);
  if (added) found->second.Name = key;
  return &found->second;
}

void Controller_Brain_Cloud_Scores::PostScore(const LevelId& levelId, bool withSave) {
  if (_owner->IsCheatMode() || !CanPostScore(levelId)) return;
  const std::string key = levelId.ToString();
  const int32_t* queued = _state.QueueScores.Find(key);
  // The larger of the queued and the recorded best wins, so a repeated call can't lower a waiting
  // score: 80 queued against a best of 50 stays 80.
  const int value = std::max(queued ? *queued : 0, Controller_Progress::Instance()->GetLevelMaxScore(levelId));
  if (value < 1) return;
  _state.QueueScores[key] = value;
  if (withSave) _owner->SaveLocalOnly();
}

// Gives 0 for a level without a board or unknown to the game, and -1 for a known one with nothing
// acknowledged yet.
int64_t Controller_Brain_Cloud_Scores::GetLastReportedScore(const LevelId& levelId) {
  if (!CanPostScore(levelId)) return 0;
  const Scores::LevelState* state = FindLevelState(levelId);
  return state ? state->LastReportedScore : 0;
}

std::map<std::string, int64_t> Controller_Brain_Cloud_Scores::GetLevelScores(const LevelId& levelId) {
  const Scores::LevelState* state = FindLevelState(levelId);
  return state ? state->Scores : std::map<std::string, int64_t>{};
}

void Controller_Brain_Cloud_Scores::Update() {
  if (_sendPromise) return;
  const auto& download = Controller_Download::Instance();
  const auto& brainCloud = Controller_Brain_Cloud::Instance();
  if (!download || !download->IsConnected() || !brainCloud || !brainCloud->Connector().IsLoggedIn(false)) return;
  if (_state.QueueScores.empty()) return;
  // The clock runs only while logged in, with something queued and no post under way, so a score
  // queued after an idle spell may wait a full interval. Unscaled time keeps it independent of the
  // game's time scale.
  _elapsed += FrameTime::UnscaledDelta();
  if (_elapsed < _interval) return;
  _elapsed = 0;
  // Key and score are copied out of the queue, because SendScore may remove the very entry they
  // came from.
  const auto [key, score] = *_state.QueueScores.begin();
  SendScore(key, score);
}

void Controller_Brain_Cloud_Scores::SendScore(const std::string& key, int32_t score) {
  const LevelId level = LevelId::FromString(key);
  if (!level.IsExists()) {
    Log::TraceErrorFormat(
        Tag_Cooking_Log::Scores,
        "Controller_Brain_Cloud_Scores.SendScore: level '{0}' is not exists (created from queue key '{1}'), skip it",
        level.ToString(), key);
    // Update looks only at the front of the queue, so an entry that can't be sent has to go or it
    // would hold up the ones behind it. The save keeps it from coming back after a restart.
    _state.QueueScores.Remove(key);
    _owner->SaveLocalOnly();
    return;
  }
  const std::string board = TryGetLeaderboardId(level);
  if (board.empty()) {
    Log::TraceErrorFormat(Tag_Cooking_Log::Scores,
                          "Controller_Brain_Cloud_Scores.SendScore: leaderboard is empty for level '{0}', skip it",
                          level.ToString());
    _state.QueueScores.Remove(key);
    _owner->SaveLocalOnly();
    return;
  }
  _sendPromise = _leaderboardService->PostScoreToDynamicLeaderboard(board, score);
  _sendPromise
      ->Then(this,
             [this, key, level, score] {
               _sendPromise.reset();
               _elapsed = 0;
               _interval = PostInterval;
               // The queue may have changed since the send. With 50 sent and 80 now waiting, 50 <
               // 80 leaves both the entry and LastReportedScore alone, and 80 goes out after the
               // next interval. If the entry is gone, the comparison is with 0 and the score is
               // recorded.
               const int32_t* queued = _state.QueueScores.Find(key);
               // A higher score queued while this one travelled is sent at the next tick.
               if (score < (queued ? *queued : 0)) return;
               _state.QueueScores.Remove(key);
               // Recording the score along with the removal stops the migrator from queuing the
               // same best again.
               if (Scores::LevelState* state = FindLevelState(level)) state->LastReportedScore = score;
               _owner->SaveLocalOnly();
             })
      .Catch(this, [this](const Failure& error) {
        _sendPromise.reset();
        _elapsed = 0;
        // The entry remains queued, and the longer interval holds until a post succeeds.
        _interval = FailureInterval;
        // A refusal of the back end, such as a session lost offline, waits for the next try like any failure.
        if (error.As<BrainCloudException>()) return Log::TraceWarning(Tag_Cooking_Log::Scores, error.Message());
        Log::TraceException(error.Get(), true);
      });
}

// Merges the reply into the cache: a player missing from it keeps the old score. Levels without a
// board are skipped quietly.
void Controller_Brain_Cloud_Scores::UpdateScores(const LevelId& levelId) {
  const std::string board = TryGetLeaderboardId(levelId);
  if (board.empty()) return;
  _leaderboardService->GetLatestSocialLeaderboard(board)
      .Then(this,
            [this, levelId](const Dto::SocialLeaderboard& reply) {
              Scores::LevelState* state = FindLevelState(levelId);
              if (reply.social_leaderboard.empty() || !state) return;
              bool changed = false;
              for (const auto& entry : reply.social_leaderboard) {
                if (!entry.score) continue;
                int64_t& stored = state->Scores[entry.playerId];
                // Compared before the overwrite. A player seen for the first time starts at 0, so
                // a first score of 0 doesn't count as a change.
                changed = changed || stored != *entry.score;
                stored = *entry.score;
              }
              if (!changed) return;
              _owner->SaveLocalOnly();
              // Fired after the cache is updated, so a listener calling GetLevelScores gets the
              // new values.
              EventManager::Fire(Scores_Change{levelId});
            })
      .Catch(this, [](const Failure& error) {
        const auto* refused = error.As<BrainCloudException>();
        // A board without posts is an ordinary state for a level, so it isn't logged.
        if (refused && refused->Code == NoLeaderboardFound) return;
        // As with a post: a refusal of the back end, such as no session yet or one lost offline, is no fault of
        // ours, and the next look at the level asks again.
        if (refused) return Log::TraceWarning(Tag_Cooking_Log::Scores, error.Message());
        Log::TraceException(error.Get(), true);
      });
}

// Replaces the whole state instead of merging into it. Elements without a name are skipped, since
// the name is the key.
void Controller_Brain_Cloud_Scores::LocalLoad(XmlNode node) {
  _state = {};
  for (const XmlNode queued : node.Children("bc_queue_scores")) {
    const std::string name = queued.GetAttrValue("name", "");
    if (!name.empty()) _state.QueueScores[name] = static_cast<int32_t>(ParseLong(queued, "value", 0));
  }
  for (const XmlNode level : node.Children("bc_level")) {
    const std::string name = level.GetAttrValue("name", "");
    if (name.empty()) continue;
    Scores::LevelState& state = _state.LevelStates[name];
    state.Name = name;
    // A missing attribute loads as -1, keeping "nothing acknowledged" distinct from a reported 0.
    state.LastReportedScore = ParseLong(level, "last_reported_score", -1);
    for (const XmlNode score : level.Children("score")) {
      const std::string player = score.GetAttrValue("name", "");
      if (!player.empty()) state.Scores[player] = ParseLong(score, "value", 0);
    }
  }
}

// Element and attribute names must match those LocalLoad reads. The "bc_" prefix sets them apart
// from the "queue_scores" and "level" elements of Controller_Legacy_Scores.
void Controller_Brain_Cloud_Scores::LocalSave(XmlNode node) const {
  for (const auto& [name, score] : _state.QueueScores) {
    const XmlNode queued = node.AddChild("bc_queue_scores");
    queued.AddAttrValue("name", name);
    queued.AddAttrValue("value", score);
  }
  for (const auto& [name, level] : _state.LevelStates) {
    const XmlNode element = node.AddChild("bc_level");
    element.AddAttrValue("name", name);
    element.AddAttrValue("last_reported_score", level.LastReportedScore);
    for (const auto& [player, score] : level.Scores) {
      const XmlNode child = element.AddChild("score");
      child.AddAttrValue("name", player);
      child.AddAttrValue("value", score);
    }
  }
}

// The migration.

void Migrator_Legacy_To_Brain_Cloud_Scores::PostInit() {
  // The interval matters only to a migration that runs; definitions without one need not name it.
  if (!Features::BrainCloudLeaderboardsMigrate()) return;
  const auto& defs = Controller_Defs::Instance();
  // NAN stands for "no definitions loaded" and needs its own test below, because NAN <= 0 is
  // false.
  const float value = defs && defs->HasDefs() ? defs->Common().BrainCloudLeaderboardMigrationInterval : NAN;
  if (std::isnan(value) || value <= 0) {
    Log::TraceErrorFormat(Tag_Cooking_Log::Scores,
                          "{0}.{1}: no valid configuration value (found {2}), will use default interval {3}",
                          "Migrator_Legacy_To_Brain_Cloud_Scores", "PostInit", value, _interval);
    return;
  }
  _interval = value;
}

void Migrator_Legacy_To_Brain_Cloud_Scores::Update() {
  _elapsed += FrameTime::UnscaledDelta();
  if (_elapsed < _interval) return;
  _elapsed = 0;
  // An entry stays queued until acknowledged, so an empty queue also means LastReportedScore is
  // current for the level queued last. The timer is already reset, so a busy queue costs another
  // full interval.
  if (!_brainCloud.IsQueueEmpty()) return;
  _allLevelsMaxScore.Clear();
  Controller_Progress::Instance()->FillAllLevelsMaxScore(_allLevelsMaxScore);
  for (const auto& [level, best] : _allLevelsMaxScore) {
    // With a best of 120 and 100 reported, the level is queued; once 120 is acknowledged, the scan
    // moves past it. CanPostScore matters because a level without a board reports 0 and would look
    // outdated: PostScore would ignore it, and the return below would stop the scan there every
    // time.
    if (best >= 1 && _brainCloud.GetLastReportedScore(level) < best && _brainCloud.CanPostScore(level)) {
      _brainCloud.PostScore(level, true);
      return;
    }
  }
}
