/*
 * Keeps small gifts on offer in the map's areas, within limits read from the base rows.
 * Init_InteractionAsync resets the state and, if the feature is unlocked, starts a first fill once
 * a pause and any dialogue are over. A gift that is claimed or expires publishes its area key; the
 * subscription then takes that area off _currentAdsInteractionArea, waits the cool time and may
 * add others. That list is the shared record behind the counts and draws, which favour areas with
 * open quests.
 */
#include "lobby/map/reward_ads_interactions.h"

#include <algorithm>
#include <random>

#include "base/format.h"
#include "base/singleton.h"
#include "boot/profile/user_data.h"
#include "cooking/state/campaign/controller_progress.h"
#include "economy/game_data.h"
#include "ids/level_id.h"
#include "lobby/data/rows/base_rows.h"
#include "lobby/data/rows/quest_rows.h"
#include "lobby/features/cook_ad/lobby_adverts.h"
#include "lobby/features/quests/quest_local.h"
#include "lobby/map/interaction_objects.h"
#include "lobby/map/map_area_facade.h"
#include "lobby/map/map_controller.h"
#include "lobby/map/reward_ads_interaction_obj.h"
#include "lobby/scene/scene_game.h"
#include "lobby/story/dialogue_controller.h"
#include "lobby/story/full_dialogue_view.h"
#include "utils/lobby/app_random.h"
#include "utils/lobby/app_utils.h"
#include "utils/lobby/time_util.h"

namespace {

int Draw(std::mt19937& random, size_t count) {
  // An empty range gives 0, since count - 1 would wrap around to the largest size_t.
  return count ? static_cast<int>(std::uniform_int_distribution<size_t>(0, count - 1)(random)) : 0;
}

/// A random entry of `pool` not yet in `shown`, drawn from `random` or else the game's source; the pool's first, with
/// an error, when all are.
void AppendNew(std::mt19937* random, std::vector<std::string>& shown, const std::vector<std::string>& pool) {
  if (pool.empty()) return;
  if (!random) return shown.push_back(pool[static_cast<size_t>(AppUtils::GetNewT(pool, shown))]);
  std::vector<size_t> fresh;
  for (size_t i = 0; i < pool.size(); ++i) {
    // Positions are kept, not names: with pool A, B, C and B shown, fresh holds 0 and 2, and a
    // draw of 1 picks C.
    if (std::ranges::count(shown, pool[i]) == 0) fresh.push_back(i);
  }
  if (fresh.empty()) AppUtils::Error(Format("GetNewIndex NotThisIndex Error {0} >= {1}", shown.size(), pool.size()));
  shown.push_back(pool[fresh.empty() ? 0 : fresh[static_cast<size_t>(Draw(*random, fresh.size()))]]);
}

size_t CountIn(const std::vector<std::string>& shown, const std::vector<std::string>& quests) {
  return static_cast<size_t>(
      std::ranges::count_if(shown, [&](const std::string& area) { return std::ranges::count(quests, area) > 0; }));
}

}  // namespace

RewardAdsInteractions& RewardAdsInteractions::Instance() { return Global<RewardAdsInteractions>(); }

int RewardAdsInteractions::ChangeTime() { return Instance()._changeTime; }

bool RewardAdsInteractions::IsUnlocked() {
  const LevelId level = LevelId::FromGlobalIndex(LobbyAdverts::BaseValue("LobbyInteractionAD_AppearQuest").value_or(0));
  const Controller_Progress& progress = *Controller_Progress::Instance();
  return level != LevelId::Empty() && level.GlobalIndex() <= progress.MaxLevelId().GlobalIndex() &&
         progress.HasRecommendationForLevel(level, false);
}

void RewardAdsInteractions::Init_InteractionAsync(MapController& map) {
  _map = &map;
  // The start's fill keeps to the game's seeded source; what the clock brings later (a gift's spot, a replacement)
  // draws on its own, or a gift's timing would move every later seeded chance.
  _random.seed(static_cast<uint32_t>(TimeUtil::Now().Ticks()));
  _currentAdsInteractionArea.clear();
  LobbyAdverts::Shown().clear();
  ReadRows();
  if (IsUnlocked()) StartCheckInteraction().Forget();
}

void RewardAdsInteractions::ReadRows() {
  _changeTime = LobbyAdverts::BaseValue("LobbyInteractionAD_ChangeTime").value_or(0);
  // A missing value reads as 0, and an appearable count of 0 makes the first fill offer nothing.
  _appearableMaxCount = LobbyAdverts::BaseValue("LobbyInteractionAD_AppearableCount").value_or(0);
  _dailyMaxCount = LobbyAdverts::BaseValue("LobbyInteractionAD_DailyMaxCount").value_or(0);
}

Task<> RewardAdsInteractions::StartCheckInteraction() {
  const CancellationToken token = SceneGame::CancellationToken();
  co_await Wait::Seconds(1.4, token);
  // The full-screen view outlives its dialogue: it must be shown, not merely made, to hold the gifts back.
  co_await Wait::While(
      [] {
        const auto view = FullDialogueView::Instance();
        return DialogueController::IsProgress() || (view && view->IsShown());
      },
      token);
  // The day's count must be brought up to date before the fill, which subtracts TakenToday from
  // the daily limit.
  LobbyAdverts::ResetIfNewDay();
  UpdateRewardInteraction();
  _subscription =
      MapObjInteraction::Receive(MapObjInteraction::MapObjType::RewardAds)
          .Subscribe(_map, [this](const MapObjInteraction& ended) { UpdateRewardInteraction(ended.data).Forget(); });
}

std::vector<std::string> RewardAdsInteractions::GetCurrentQuestAreas() const {
  std::vector<std::string> areas;
  const auto& user = UserData::Instance();
  if (!user || !_map) return areas;
  for (const int id : user->Quest->Opened) {
    const auto* quest = GameData::Find<GameData::QuestData>(id);
    // A quest counts only if it names an area that this map has, and two quests in the same area
    // give one entry.
    if (!quest || quest->CompleteAreaKey.empty() || !_map->ContainsArea(quest->CompleteAreaKey)) continue;
    if (std::ranges::count(areas, quest->CompleteAreaKey) == 0) areas.push_back(quest->CompleteAreaKey);
  }
  return areas;
}

void RewardAdsInteractions::UpdateRewardInteraction() {
  // With 3 at once, 5 a day and 4 taken, n is min(3, 1) = 1; with 5 taken it is 0 and nothing is
  // offered.
  const int n = std::min(_appearableMaxCount, _dailyMaxCount - LobbyAdverts::TakenToday());
  if (n < 1) return;
  _appearableCount = AppUtils::RandomRange(1, n + 1);
  const std::vector<std::string> quests = GetCurrentQuestAreas();
  const std::vector<std::string>& all = _map->GetAllAreaList();
  if (static_cast<int>(quests.size()) > _appearableCount) {
    for (int i = 0; i < _appearableCount; ++i) AppendNew(nullptr, _currentAdsInteractionArea, quests);
  } else {
    _currentAdsInteractionArea.insert(_currentAdsInteractionArea.end(), quests.begin(), quests.end());
    while (static_cast<int>(_currentAdsInteractionArea.size()) < _appearableCount) {
      const size_t before = _currentAdsInteractionArea.size();
      AppendNew(nullptr, _currentAdsInteractionArea, all);
      // AppendNew leaves the list as it was when the pool is empty, and without this exit the loop
      // would never end.
      if (_currentAdsInteractionArea.size() == before) break;
    }
  }
  for (const std::string& area : _currentAdsInteractionArea) Show(area, true);
}

void RewardAdsInteractions::Show(const std::string& area, bool checkCity) {
  const Ref<MapAreaFacade> facade = _map ? _map->GetMapAreaFacade(area) : nullptr;
  if (!facade) return;
  // Only the first fill makes this test; replacements from AddOne pass checkCity as false.
  if (checkCity &&
      (facade->adsInteractionObjList.empty() || !Controller_Progress::Instance()->IsCityOpenedByMapName(area)))
    return;
  facade->StartShowAdsObj(_random);
}

Task<> RewardAdsInteractions::UpdateRewardInteraction(std::string map) {
  // Taken off before the cool time, so that other replacements running during the wait no longer
  // count it.
  if (const auto found = std::ranges::find(_currentAdsInteractionArea, map); found != _currentAdsInteractionArea.end())
    _currentAdsInteractionArea.erase(found);
  const std::vector<std::string> quests = GetCurrentQuestAreas();
  const std::vector<std::string> all = _map->GetAllAreaList();
  co_await Wait::Seconds(LobbyAdverts::BaseValue("LobbyInteractionAD_CoolTime").value_or(0),
                         SceneGame::CancellationToken());

  // Counted after the wait, because other gifts may have ended or been added meanwhile. Gifts on
  // offer weigh like taken ones: with 5 a day, 3 taken and 2 shown, nothing is added.
  const int shown = static_cast<int>(_currentAdsInteractionArea.size());
  if (shown + LobbyAdverts::TakenToday() >= _dailyMaxCount) co_return;
  const std::vector<int> choices =
      ReplacementChoices(shown, CountIn(_currentAdsInteractionArea, quests), _appearableMaxCount);
  const int added = choices[static_cast<size_t>(Draw(_random, choices.size()))];
  for (int i = 0; i < added; ++i) AddOne(quests, all);
}

// Gives the possible numbers of gifts to add, from which the caller draws one at even odds. The
// ended gift has already left the count, so 1 restores the number, 2 raises it and 0 lowers it.
// With a maximum of 3 and a quest area among those shown, 1 shown gives 2, 1 or 0, while 2 shown
// gives 1 or 0, as two more would make 4.
std::vector<int> RewardAdsInteractions::ReplacementChoices(int shown, size_t inQuests, int appearableMax) {
  // Add two, keep one, or remove: the player should mostly find a gift in the areas of their quests.
  if (inQuests == 0 && shown < appearableMax) return {1};
  if (shown == 0) return {2, 1};
  if (shown + 1 >= appearableMax) return {1, 0};
  return {2, 1, 0};
}

void RewardAdsInteractions::AddOne(const std::vector<std::string>& quests, const std::vector<std::string>& all) {
  const bool isQuestsAllShown = CountIn(_currentAdsInteractionArea, quests) >= quests.size();
  // Quest areas come first while one lacks a gift: with quests A, B and shown A, C the pool is A,
  // B, so B is drawn. With A and B both shown, or with no quests, the pool is the whole map.
  const std::vector<std::string>& pool = _currentAdsInteractionArea.size() < quests.size() ? quests
                                         : isQuestsAllShown                                ? all
                                                                                           : quests;
  const size_t before = _currentAdsInteractionArea.size();
  AppendNew(&_random, _currentAdsInteractionArea, pool);
  // An unchanged size means the pool was empty, and back() would then be an older area or nothing
  // at all.
  if (_currentAdsInteractionArea.size() > before) Show(_currentAdsInteractionArea.back(), false);
}
