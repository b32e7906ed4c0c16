/*
 * Posts the player's level scores to a web leaderboard service and fetches the friends' scores for
 * a level. PostScore queues a best score and Update sends the front entry, one request at a time,
 * with _posting and _postCooldown holding back the next. Two kinds of key are in use: the queue
 * goes by the service's level parameter, such as "ManhattanMap_5", while the cached scores go by
 * the level id's own text. The parameter's format depends on a feature switch and on the city
 * data, so Update converts a queued key to the current format before sending it. UpdateScores
 * replaces a level's cached scores with the reply and announces them with Scores_Change.
 */
#include "cooking/state/social/scores/controller_legacy_scores.h"

#include <nlohmann/json.hpp>

#include "base/date_time.h"
#include "base/format.h"
#include "base/frame_time.h"
#include "base/json.h"
#include "base/strings.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/campaign/controller_grind.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/state/core/controller_download.h"
#include "cooking/state/core/features.h"
#include "cooking/state/social/controller_social.h"
#include "events/level_events.h"
#include "framework/context/service_settings.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"
#include "framework/web/web_request.h"
#include "utils/cooking/user_ids.h"

namespace {

constexpr std::string_view NewYork = "NewYork";

/// The service's credential is deployment configuration, kept with the other settings.
void Authorize(WebRequestSettings& settings) {
  const ServiceSettings& config = ServiceSettings::Current();
  settings.AddBasicAuthorization(config.GetString("leaderboard_api_user"),
                                 config.GetString("leaderboard_api_password"));
}

// Gates the split of NewYork into Brooklyn and Manhattan in both directions. Writing and reading a
// parameter have to agree on it, or a name made by one isn't understood by the other.
bool IsNewYorkValid() {
  const auto& cities = Controller_City::Instance();
  return cities && cities->IsCityValid(NewYork);
}

/// A value that is missing or not a number counts as 0.
int ScoreOf(XmlNode node) { return Strings::TryParseInt(node.GetAttrValue("value", "")).value_or(0); }

}  // namespace

// Level parameters.

int Controller_Legacy_Scores::ConvertNewYorkToManhattanLevelIndex(int regionIndex, int number) {
  // Brooklyn keeps the town's numbers.
  if (regionIndex <= 0) return number;
  // For example, number 15 in region 1 becomes 5, number 40 in region 2 becomes 49, and number 90
  // in region 3 becomes 100.
  if (regionIndex == 1) return number - 10;
  if (regionIndex == 2) return number + 9;
  return number + 10;
}

// A Manhattan number carries no region, so its range decides which offset to undo: 5 gives 15, 49
// gives 40, 100 gives 90. The way back is exact only for results below 41 from region 1, from 41
// to 80 from region 2, and above 80 from later regions. A change to either method needs the
// matching change in the other.
int Controller_Legacy_Scores::ConvertManhattanToNewYorkLevelIndex(int number) {
  if (number < 41) return number + 10;
  if (number <= 80) return number - 9;
  return number - 10;
}

// Builds the name the service knows the level by, with numbers starting at 1 except for grind
// levels, which use the region's global index as it is. With the feature off, the number comes
// from the global index and the name is "NewYorkMap" whatever the city.
std::string Controller_Legacy_Scores::GetLevelParameter(const LevelId& levelId) {
  if (levelId.IsGrindLevel()) return Format("Endless_{0}", levelId.RegionId().GlobalIndex());
  if (!Features::NewLeaderboardsParameter()) return Format("NewYorkMap_{0}", levelId.GlobalIndex() + 1);
  std::string city = levelId.RegionId().CityName();
  int number = levelId.CityIndex() + 1;
  if (city == NewYork && IsNewYorkValid()) {
    const int region = levelId.RegionId().RegionIndex();
    // Region 1 with CityIndex 14 gives number 15, which converts to 5 and ends as
    // "ManhattanMap_5".
    number = ConvertNewYorkToManhattanLevelIndex(region, number);
    city = region == 0 ? "Brooklyn" : "Manhattan";
  }
  return Format("{0}Map_{1}", city, number);
}

// Reverses GetLevelParameter for the "Map" names and returns an empty id for text it can't
// resolve. "Endless_" names are not handled here; TryChangeLevelParameter filters them out first.
LevelId Controller_Legacy_Scores::GetLevelIdFromLevelParameter(const std::string& parameter) {
  const std::vector<std::string> parts = Strings::Split(parameter, '_');
  if (parts.size() < 2 || !parts[0].ends_with("Map")) return {};
  const std::optional<int> parsed = Strings::TryParseInt(parts[1]);
  if (!parsed) return {};
  int number = *parsed;
  std::string city = parts[0].substr(0, parts[0].size() - 3);
  if (IsNewYorkValid()) {
    if (city == "Brooklyn") {
      city = NewYork;
    } else if (city == "Manhattan") {
      city = NewYork;
      // Only Manhattan is renumbered, since Brooklyn shares NewYork's numbers.
      number = ConvertManhattanToNewYorkLevelIndex(number);
    }
  }
  // NewYork numbers are read as global index plus 1, so "ManhattanMap_5" becomes 15 and then
  // global index 14. This also covers the names written with the feature off.
  if (city == NewYork) return LevelId::FromGlobalIndex(number - 1);
  const auto& cities = Controller_City::Instance();
  if (!cities || !cities->IsCityValid(city)) return {};
  LevelId level(city, 0, 0);
  // The parameter doesn't say which region the level is in, so the search steps from the city's
  // first level until CityIndex reaches the number less 1. Running out of levels means the number
  // is too high for this city.
  while (level.CityIndex() < number - 1) {
    const LevelInfo* next = cities->GetNextLevel(level, true, false);
    if (!next) return {};
    level = next->Id;
  }
  return level;
}

// Goes through the level id to bring a stored key to the current format, so a key queued under the
// other feature setting still finds its board: with the feature off, "ManhattanMap_5" turns into
// "NewYorkMap_15". Text that can't be resolved is logged and returned unchanged.
std::string Controller_Legacy_Scores::TryChangeLevelParameter(const std::string& text) const {
  if (text.empty() || text.starts_with("Endless_")) return text;
  const LevelId level = GetLevelIdFromLevelParameter(text);
  if (level.IsExists()) return GetLevelParameter(level);
  Log::TraceErrorFormat(Tag_Cooking_Log::Scores, "TryChangeLevelParameter: Can't extract levelId from string: '{0}'",
                        text);
  return text;
}

// State.

bool Scores::IsKnownLevel(const LevelId& levelId) {
  const auto& cities = Controller_City::Instance();
  const auto& grind = Controller_Grind::Instance();
  // Grind levels are looked up by region, the others by the level itself. While the controller in
  // question doesn't exist yet, the level counts as unknown.
  return levelId.IsGrindLevel() ? grind && grind->HasGrindLevel(levelId.RegionId())
                                : cities && cities->HasLevel(levelId);
}

// Adds an entry for a known level on first access, so a read can grow the saved state. Returns
// null for an unknown level.
State_Legacy_Level* Controller_Legacy_Scores::FindLevelState(const LevelId& levelId) {
  if (!Scores::IsKnownLevel(levelId)) return nullptr;
  const std::string key = levelId.ToString();
  auto [found, added] = _state.LevelStates.try_emplace(key);
  if (added) found->second.Name = key;
  return &found->second;
}

std::map<std::string, int32_t> Controller_Legacy_Scores::GetLevelScores(const LevelId& levelId) {
  const State_Legacy_Level* level = FindLevelState(levelId);
  return level ? level->Scores : std::map<std::string, int32_t>{};
}

// Starts from an empty state. Queue names are taken as they are, even in an older format, because
// Update converts them when their turn comes.
void Controller_Legacy_Scores::LocalLoad(XmlNode node) {
  _state = {};
  for (const XmlNode queued : node.Children("queue_scores")) {
    const std::string name = queued.GetAttrValue("name", "");
    if (!name.empty()) _state.QueueScores[name] = ScoreOf(queued);
  }
  for (const XmlNode level : node.Children("level")) {
    const std::string name = level.GetAttrValue("name", "");
    if (name.empty()) continue;
    State_Legacy_Level& state = _state.LevelStates[name];
    state.Name = name;
    for (const XmlNode score : level.Children("score")) {
      const std::string user = score.GetAttrValue("name", "");
      if (!user.empty()) state.Scores[user] = ScoreOf(score);
    }
  }
}

void Controller_Legacy_Scores::LocalSave(XmlNode node) const {
  for (const auto& [name, score] : _state.QueueScores) {
    const XmlNode queued = node.AddChild("queue_scores");
    queued.AddAttrValue("name", name);
    queued.AddAttrValue("value", score);
  }
  for (const auto& [name, level] : _state.LevelStates) {
    const XmlNode element = node.AddChild("level");
    element.AddAttrValue("name", name);
    for (const auto& [user, score] : level.Scores) {
      const XmlNode child = element.AddChild("score");
      child.AddAttrValue("name", user);
      child.AddAttrValue("value", score);
    }
  }
}

// Posting.

void Controller_Legacy_Scores::PostScore(const LevelId& levelId, bool withSave) {
  if (_owner->IsCheatMode() || !levelId.IsExists() || levelId.IsCustomLevel()) return;
  PostScoreCommon(GetLevelParameter(levelId), Controller_Progress::Instance()->GetLevelMaxScore(levelId), withSave);
}

// Keeps the higher of the queued and the new score, and ignores a result below 1, so a level
// without a score isn't queued.
void Controller_Legacy_Scores::PostScoreCommon(const std::string& key, int score, bool withSave) {
  const auto queued = _state.QueueScores.find(key);
  const int value = std::max(queued == _state.QueueScores.end() ? 0 : queued->second, score);
  if (value < 1) return;
  _state.QueueScores[key] = value;
  if (withSave) _owner->SaveLocalOnly();
}

void Controller_Legacy_Scores::Update() {
  const auto& download = Controller_Download::Instance();
  if (!Features::LeaderboardsPost() || !download || !download->IsConnected() || _posting || _state.QueueScores.empty())
    return;
  // Set to RetryDelay when a post fails or can't be built, and counted down here. A successful
  // post doesn't touch it, so the next entry can go at the next Update.
  if (_postCooldown >= 0) {
    _postCooldown -= FrameTime::Delta();
    return;
  }
  // Copied, because the entry may be erased and queued again under its new name further down.
  const auto [key, score] = *_state.QueueScores.begin();
  const std::string level = TryChangeLevelParameter(key);
  const auto& social = Controller_Social::Instance();
  std::string body;
  if (score > 0 && social && social->IsLoggedInAsUser()) {
    const UserInfo user = social->CurrentUser();
    body = JsonValue{{"user", Utils_Social::AddRaveSuffix(user.RaveId)},
                     {"score", score},
                     {"timestamp", Clock::Now().ToUnixSeconds()},
                     {"userScreenName", user.DisplayName}}
               .dump();
  }
  // Without a logged-in user there is nobody to post for; the entry waits, and the login is
  // checked again after the delay.
  if (body.empty()) {
    _postCooldown = RetryDelay;
    return;
  }
  // The entry is renamed before the request, because OnPostScoreDone looks it up by the name that
  // was sent.
  if (level != key) {
    _state.QueueScores.erase(key);
    _state.QueueScores[level] = score;
    _owner->SaveLocalOnly();
  }
  // Set before the request starts; if the reply were handled within the call, setting it
  // afterwards would leave it on and block further posts.
  _posting = true;
  Context_Cooking::Instance().RequestManager.Post(
      Format(Context_Cooking::Instance().Api.ScoreApiPostFmt(), level),
      [this, level, score](const WebResponse& response) {
        OnPostScoreDone(level, score, response);
        _posting = false;
      },
      [&body](WebRequestSettings& settings) {
        // The body is a local captured by reference, so this callback has to run before Update
        // returns.
        Authorize(settings);
        settings.SetJsonBody(body);
      });
}

void Controller_Legacy_Scores::OnPostScoreDone(const std::string& level, int score, const WebResponse& response) {
  if (!response.IsSuccess()) {
    // On a 404 the entry is dropped, as the service has nothing under that name. Other failures
    // keep it for another try after the delay.
    if (response.StatusCode() == 404) _state.QueueScores.erase(level);
    _postCooldown = RetryDelay;
    Log::TraceErrorFormat(Tag_Cooking_Log::Scores, "OnPostScoreDone error: Level ({0}), StatusCode ({1})", level,
                          response.StatusCode());
    return;
  }
  // With 50 sent and 80 queued meanwhile, 50 >= 80 is false and the 80 stays for the next post.
  const auto queued = _state.QueueScores.find(level);
  // A higher score queued while this one travelled waits for its own post.
  if (queued == _state.QueueScores.end() || score >= queued->second) _state.QueueScores.erase(level);
}

// The friends' scores.

void Controller_Legacy_Scores::UpdateScores(const LevelId& levelId) {
  if (!Features::LeaderboardsUpdate() || levelId.IsCustomLevel()) return;
  const auto& social = Controller_Social::Instance();
  if (!levelId.IsExists() || !social || !social->IsLoggedInAsUser()) return;
  const std::vector<UserInfo> friends = social->UserFriends();
  if (friends.empty()) return;
  JsonValue users = JsonValue::array();
  for (const UserInfo& each : friends) {
    // Friends without a RaveId can't be looked up. The suffix is the same one Update puts on the
    // player's own id when posting.
    if (!each.RaveId.empty()) users.push_back(Utils_Social::AddRaveSuffix(each.RaveId));
  }
  const std::string body = JsonValue{{"users", users}}.dump();
  Context_Cooking::Instance().RequestManager.Post(
      Format(Context_Cooking::Instance().Api.ScoreApiGetFmt(), GetLevelParameter(levelId)),
      [this, levelId](const WebResponse& response) { OnUpdateScoresDone(levelId, response); },
      [&body](WebRequestSettings& settings) {
        Authorize(settings);
        settings.SetJsonBody(body);
      });
}

void Controller_Legacy_Scores::OnUpdateScoresDone(const LevelId& levelId, const WebResponse& response) {
  if (!response.IsSuccess() || response.DataAsText().empty()) {
    Log::TraceErrorFormat(Tag_Cooking_Log::Scores, "OnUpdateScoresDone: failed for {0}.", levelId.ToString());
    return;
  }
  State_Legacy_Level* level = FindLevelState(levelId);
  JsonValue reply;
  // A reply that can't be parsed returns before the cache is cleared, so the previous scores stay.
  try {
    reply = ParseJson(response.DataAsText());
  } catch (const std::exception&) {
    return;
  }
  if (!reply.is_object() || !level) return;
  // The reply is taken as the full list, so a friend missing from it loses the cached score. A
  // "scores" value that is missing or not an array leaves the level empty.
  level->Scores.clear();
  const JsonValue scores = reply.value("scores", JsonValue::array());
  if (scores.is_array()) {
    for (const JsonValue& entry : scores) {
      if (!entry.is_object()) continue;
      // A missing field yields a null value, which fails the type checks below instead of
      // throwing.
      const JsonValue user = entry.value("user", JsonValue());
      const JsonValue score = entry.value("score", JsonValue());
      // Only whole numbers count; anything else is skipped like an empty user.
      if (!user.is_string() || !score.is_number_integer()) continue;
      const int64_t value = score.get<int64_t>();
      // Scores of 0 or less are left out. The user text is the key exactly as the service sent it.
      if (!user.get<std::string>().empty() && value > 0)
        level->Scores[user.get<std::string>()] = static_cast<int32_t>(value);
    }
  }
  // Sent after each reply that parsed as an object for a known level, even if the scores are the
  // same as before.
  EventManager::Fire(Scores_Change{levelId});
}
