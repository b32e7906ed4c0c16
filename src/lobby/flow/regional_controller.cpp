/*
 * Answers the lobby's questions about cities, regions and levels from the campaign's controllers,
 * and carries out the player's choices there: starting a level, buying lives, skipping a wait.
 * Locks rest on one comparison: the recommendations earned in a city against a number of levels
 * worked out from global level indices. The finders scan regions with that test and with each
 * level's progress state, and return pointers into the city data, null when nothing fits. Little
 * is kept here beyond the picked boosters, which go along into the level, and the list of
 * recommended upgrades, which is rebuilt as a whole.
 */
#include "lobby/flow/regional_controller.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "analytics/events/advert_reports.h"
#include "base/singleton.h"
#include "boot/lobby_bindings.h"
#include "boot/profile/user_profile_save_controller.h"
#include "cooking/map/handlers/handler_level.h"
#include "cooking/map/map_starter.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/campaign/controller_grind.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/campaign/controller_replay.h"
#include "cooking/state/campaign/controller_upgrades.h"
#include "cooking/state/core/controller_defs.h"
#include "cooking/state/economy/controller_balance.h"
#include "cooking/state/economy/controller_lives.h"
#include "cooking/state/flow/controller_loading.h"
#include "cooking/state/flow/controller_map.h"
#include "cooking/state/flow/controller_sprite_setup.h"
#include "cooking/state/live_ops/controller_battle_pass.h"
#include "cooking/state/live_ops/controller_chef_card.h"
#include "cooking/state/live_ops/controller_chests.h"
#include "cooking/ui/rewards/reward_components.h"
#include "economy/adverts/ads_controller.h"
#include "lobby/ui/upgrade/store_item.h"
#include "utils/cooking/sound.h"
#include "views/ui_view_controller.h"

namespace {

const LobbyController<RegionalController> Bound{LobbySlot::RegionalController};

Controller_Progress& Campaign() { return *Controller_Progress::Instance(); }
Controller_City& Cities() { return *Controller_City::Instance(); }

const LevelInfo* FirstLevelOf(const RegionInfo& region) { return region.Levels.empty() ? nullptr : &region.Levels[0]; }

}  // namespace

// The controller made last is the one Ins() hands out.
RegionalController::RegionalController(Container&) { Global<Ref<RegionalController>>() = Ref(this); }

Ref<RegionalController> RegionalController::Ins() { return Global<Ref<RegionalController>>(); }

// Each check can end the attempt, and the order matters: the profile is saved and the map asked to
// start only when nothing has refused.
void RegionalController::EnterLevel(const LevelId& level) {
  Sound::Play(AudioEvent::MenuClick);
  if (!level.IsExists()) return;
  // Having no lives stops only a level that can cost one; others can be entered with 0 lives.
  if (Controller_Lives::Instance()->Lives() < 1 && Handler_Level::CanLoseLive(level)) {
    if (const auto& starter = MapStarter::Instance()) starter->OpenWindow_Lives();
    return;
  }
  // A second tap while a load is under way is dropped.
  if (Controller_Loading::Instance()->IsActive()) return;
  if (auto* saver = UserProfileSaveController::Instance()) saver->Save(true);
  // The popup opens the city's map as it shows the city; without one the level has nowhere to start from.
  IMapHandler* handler = Handler_Map_Level::GetActiveMapHandler();
  // The handler gets a copy of the picks; the list here is not cleared by entering.
  if (handler) handler->GoToLevel(level, std::vector<BoosterName>(boosters));
}

// Works as a switch: a picked booster is taken out, an unpicked one added at the end, so none is
// in the list twice.
void RegionalController::RefreshBooster(BoosterName booster) {
  const auto found = std::find(boosters.begin(), boosters.end(), booster);
  if (found != boosters.end()) {
    boosters.erase(found);
  } else {
    boosters.push_back(booster);
  }
}

int RegionalController::PassLevelNum(const LevelId& level) { return Campaign().GetLevelMaxSubLevel(level); }

LevelProgressState RegionalController::LevelState(const LevelId& level) {
  return Handler_Level::GetLevelProgressState(level);
}

// The number of sub-levels passed doubles as the index of the next one, as indices start at 0:
// with 2 of 3 passed this is sub-level 2, the third. With all 3 passed it is index 3, which does
// not exist, so callers must be ready for that.
SubLevelId RegionalController::SubLevelID(const LevelId& level) { return {level, PassLevelNum(level)}; }

// A level the city data does not know counts as not passed.
bool RegionalController::IsAllSubLevelsPassed(const LevelId& level) {
  const LevelInfo* info = Cities().GetLevel(level);
  return info && Campaign().GetLevelMaxSubLevel(level) >= info->SubLevelsCount();
}

bool RegionalController::IsReplayLevel(const LevelId& level) {
  return Controller_Replay::Instance()->IsReplayableLevel(level) && IsAllSubLevelsPassed(level);
}

bool RegionalController::NoReplayLevel(const LevelId& level) {
  return !Controller_Replay::Instance()->IsReplayableLevel(level) && IsAllSubLevelsPassed(level);
}

// Judges the sub-level to be played next. Once all are passed there is no such sub-level, and only
// a replayable level of extra content is then judged, by its first one; any other answers no.
bool RegionalController::IsDifficultLevel(const LevelId& level) {
  const SubLevelId sub = SubLevelID(level);
  if (Cities().HasSubLevel(sub)) return Cities().IsSubLevelDifficult(sub);
  if (!level.IsExtraContentLevel()) return false;
  return Cities().IsSubLevelDifficult({level, 0}) && Controller_Replay::Instance()->IsReplayableLevel(level);
}

// True while at least one sub-level that carries a recommendation is still to be completed.
bool RegionalController::HasRecommendationOnLevel(const LevelId& level) {
  const LevelInfo* info = Cities().GetLevel(level);
  if (!info) return false;
  for (int i = 0; i < info->SubLevelsCount(); ++i) {
    if (!Campaign().IsSubLevelCompleted({level, i}) && info->IsSubLevelHasRecommendation(i)) return true;
  }
  return false;
}

bool RegionalController::HasReconnendationOnSub(const SubLevelId& sub) {
  const LevelInfo* info = Cities().GetLevel(sub.LevelId());
  return info && info->IsSubLevelHasRecommendation(sub.SubLevelIndex());
}

// Only a first win pays: a completed sub-level gives nothing, nor do replayable, grind and extra
// content levels. GetRewards shows a zero price in those cases.
bool RegionalController::HasSpoonsReward(const SubLevelId& sub) {
  const LevelId& level = sub.LevelId();
  return !Campaign().IsSubLevelCompleted(sub) && !Controller_Replay::Instance()->IsReplayableLevel(level) &&
         !level.IsGrindLevel() && !level.IsExtraContentLevel();
}

// Of the levels whose recommendation is not yet earned, takes the one with the lowest global
// index, whatever the order of the list. The pointer goes into the caller's vector, so it must not
// outlive it. Null when the list is empty or each level is skipped.
const LevelInfo* RegionalController::HasTicketMinLevel(const std::vector<LevelInfo>& levels) {
  const LevelInfo* best = nullptr;
  for (const LevelInfo& level : levels) {
    if (Campaign().HasRecommendationForLevel(level.Id)) continue;
    if (!best || level.Id.GlobalIndex() < best->Id.GlobalIndex()) best = &level;
  }
  return best;
}

// Searches from the last region back, so the furthest unlocked level wins. Null for a city that is
// not opened.
const LevelInfo* RegionalController::FindActiveLevel(const CityInfo& city) {
  if (!Campaign().IsTargetCityOpened(city.Name)) return nullptr;
  if (city.Regions.empty()) return nullptr;
  // The index is signed on purpose: an unsigned one would wrap round below 0 and the loop would
  // not end.
  for (int r = static_cast<int>(city.Regions.size()) - 1; r >= 0; --r) {
    if (IsRegionalLocked(city, r)) continue;
    if (const LevelInfo* level = FindActiveLevel(city.Regions[r])) return level;
  }
  // Reached when no open region has an unlocked level: the city's very last level stands in.
  const auto& last = city.Regions.back().Levels;
  return last.empty() ? nullptr : &last.back();
}

const LevelInfo* RegionalController::FindActiveLevel(const RegionInfo& region) {
  for (auto level = region.Levels.rbegin(); level != region.Levels.rend(); ++level) {
    if (LevelState(level->Id) != LevelProgressState::Locked) return &*level;
  }
  return nullptr;
}

// Unlike the overload for a region, this falls back to the city's first level when nothing is
// completed, so a result does not prove a completed level.
const LevelInfo* RegionalController::FindMaxCompletedLevel(const CityInfo& city) {
  if (city.Regions.empty()) return nullptr;
  for (int r = static_cast<int>(city.Regions.size()) - 1; r >= 0; --r) {
    if (IsRegionalLocked(city, r)) continue;
    if (const LevelInfo* level = FindMaxCompletedLevel(city.Regions[r])) return level;
  }
  return FirstLevelOf(city.Regions.front());
}

const LevelInfo* RegionalController::FindMaxCompletedLevel(const RegionInfo& region) {
  for (auto level = region.Levels.rbegin(); level != region.Levels.rend(); ++level) {
    if (LevelState(level->Id) == LevelProgressState::Completed) return &*level;
  }
  return nullptr;
}

// Prefers the earliest level open to replay. If the region has none, the city's active level is
// given instead, which may lie in another region and need not be a replay level.
const LevelInfo* RegionalController::FindReplayLevel(const RegionInfo& region) {
  const LevelInfo* best = nullptr;
  for (const LevelInfo& level : region.Levels) {
    if (!IsReplayLevel(level.Id)) continue;
    if (!best || level.Id.GlobalIndex() < best->Id.GlobalIndex()) best = &level;
  }
  if (best) return best;
  const CityInfo* city = Cities().GetCityByName(region.Id.CityName());
  return city ? FindActiveLevel(*city) : nullptr;
}

std::pair<const LevelInfo*, std::string> RegionalController::FindAvailableReplayLevel() {
  // Cities are walked in order and the walk ends at the first one that is invalid or unopened;
  // those after it are not looked at.
  for (const CityInfo* city = Cities().FirstCity();
       city && Cities().IsCityValid(city->Name) && Campaign().IsCityOpened(city->Name);
       city = Cities().GetNextCity(city->Name)) {
    for (const RegionInfo& region : city->Regions) {
      // Regions beyond the furthest one reached are passed over.
      if (!region.Id.IsLessOrEquals(Campaign().MaxRegionId())) continue;
      if (const LevelInfo* level = FindReplayLevel(region)) return {level, city->Name};
    }
  }
  return {nullptr, ""};
}

// Counts by the distance between global indices, so these have to run on without gaps inside a
// city. If the city starts at 40 and the region at 55, 15 levels come before it; for region 0 the
// answer is 0. A bad index throws from at(), an empty region throws below.
int RegionalController::LevelsBefore(const CityInfo& city, int regionIndex) {
  const LevelInfo* first = FirstLevelOf(city.Regions.at(0));
  const LevelInfo* target = FirstLevelOf(city.Regions.at(regionIndex));
  if (!first || !target) throw InvalidOperationException("A region without levels in " + city.Name);
  return target->Id.GlobalIndex() - first->Id.GlobalIndex();
}

// Both ends count, hence the + 1: indices 40 to 69 make 30 levels. A city with no regions, or with
// an empty last one, counts as 0.
int RegionalController::LevelCount(const CityInfo& city) {
  if (city.Regions.empty() || city.Regions.back().Levels.empty()) return 0;
  const LevelInfo* first = FirstLevelOf(city.Regions.front());
  return city.Regions.back().Levels.back().Id.GlobalIndex() - first->Id.GlobalIndex() + 1;
}

// A region opens once the city has as many recommendations as there are levels before it: with 15
// levels before, 14 keep it locked and 15 open it. Region 0 needs 0.
bool RegionalController::IsRegionalLocked(const CityInfo& city, int regionIndex) {
  return Campaign().GetRecommendationCountForCity(city.Name) < LevelsBefore(city, regionIndex);
}

// Throws for an unknown city instead of calling the region locked, so pass only regions of known
// cities.
bool RegionalController::IsRegionalLocked(const RegionId& region) {
  const CityInfo* city = Cities().GetCityByName(region.CityName());
  if (!city) throw InvalidOperationException("No city " + region.CityName());
  return IsRegionalLocked(*city, region.RegionIndex());
}

// The city whose recommendations decide the entry: the one before, or the first city itself, which
// has none before it.
const CityInfo* RegionalController::GateCity(const std::string& cityName) {
  const CityInfo* first = Cities().FirstCity();
  if (first && first->Name == cityName) return first;
  return Cities().GetPrevCity(cityName);
}

// The first city is open from the start. Any other needs a recommendation for each level of the
// city before it: if that has 30 levels, 29 are not enough.
bool RegionalController::IsCityEnterable(const std::string& cityName) {
  const CityInfo* first = Cities().FirstCity();
  if (first && first->Name == cityName) return true;
  const CityInfo* gate = GateCity(cityName);
  return gate && Campaign().GetRecommendationCountForCity(gate->Name) >= LevelCount(*gate);
}

// Takes the current city, or the completed one while the current is not yet opened, and then caps
// it at the last shipped town. With that town at index 4 and the current city at 5, the shipped
// one is returned. An empty shipped name sets no cap.
std::string RegionalController::GetLastCityName() {
  std::string city = Campaign().CurrentCityName();
  if (!Campaign().IsTargetCityOpened(city)) city = Campaign().CompletedCityName();
  const Ref<Controller_Defs>& defs = Controller_Defs::Instance();
  // Nothing after the last town that ships is ready to be shown.
  const std::string last = defs->LastShippedCityName();
  if (!last.empty() && defs->GetCityIndex(last) < defs->GetCityIndex(Campaign().CurrentCityName())) return last;
  return city;
}

// True only at the border between two cities: the unlocked level lies in the city just before that
// of the furthest level, that city is completed, and the furthest level is the very next one. As
// soon as the two levels are in the same city the answer is no.
bool RegionalController::IsUnlockNewCity() {
  const Ref<Controller_Progress>& progress = Controller_Progress::Instance();
  if (!progress) return false;
  const LevelId& unlocked = progress->UnlockedMaxLevelId();
  const LevelId& max = progress->MaxLevelId();
  const CityInfo* before = Cities().GetPrevCity(max.RegionId().CityName());
  if (!before || before->Name != unlocked.RegionId().CityName()) return false;
  if (!progress->IsCityCompleted(unlocked.RegionId().CityName())) return false;
  const LevelInfo* next = Cities().GetNextLevel(unlocked, true, true);
  return next && next->Id.EqualsTo(max);
}

// The same test inside one city: the furthest level must be the next after the unlocked one and
// lie exactly one region on. A step from region 1 to 2 counts, from 1 to 3 does not.
bool RegionalController::IsUnlockNewRegion() {
  const Ref<Controller_Progress>& progress = Controller_Progress::Instance();
  if (!progress) return false;
  const LevelId& unlocked = progress->UnlockedMaxLevelId();
  const LevelId& max = progress->MaxLevelId();
  if (unlocked.RegionId().CityName() != max.RegionId().CityName()) return false;
  if (unlocked.RegionId().RegionIndex() + 1 != max.RegionId().RegionIndex()) return false;
  // Being next in order is not enough; the city's recommendations must have opened the region too.
  if (IsRegionalLocked(max.RegionId())) return false;
  const LevelInfo* next = Cities().GetNextLevel(unlocked, true, false);
  return next && next->Id.EqualsTo(max);
}

// Looks at the sub-level finished last: it must carry a recommendation and its level must now be
// completed. The level is looked up before its state is asked for.
bool RegionalController::IsGetNewTicket() {
  return HasReconnendationOnSub(Campaign().LastFinishSubLevelId()) &&
         Cities().HasLevel(Campaign().LastFinishLevelId()) &&
         LevelState(Campaign().LastFinishLevelId()) == LevelProgressState::Completed;
}

// Gathers what a win of the sub-level can pay into one RewardInfo, then splits that into the
// components of the reward row. The components read the gathered reward, so whatever is to show
// must be added before the list is built.
std::vector<IRewardComponent> RegionalController::GetRewards(const SubLevelId& sub) {
  using namespace Setup_Event_PrizeRewards;
  RewardInfo reward;
  PriceInfo price = HasSpoonsReward(sub) ? Cities().GetSubLevelReward(sub) : PriceInfo::Zero();
  // Coins always show as "?"; the gold of one only switches their entry on.
  price.Gold = 1;
  // A zero price may carry no city, so the level's own is filled in before the price goes into the
  // reward.
  if (price.CityName.empty()) price.CityName = sub.LevelId().RegionId().CityName();
  reward.ReplacePrice(price);
  if (Cities().CanRewardChestTickets(sub)) {
    // The whole tickets this win puts in the chest, as the win window shows them: a tier's half ticket reads as one
    // on the win that completes it, and as none, with no ticket at all, on the one before.
    Controller_Chests::Instance()->LinearLevelsCombineWithDefaultTickets(reward, sub.SubLevelIndex(), true);
    reward.ChestsTickets.RemoveIf([](const auto& entry) { return entry.second < 1; });
  }
  if (Cities().CanRewardBattlePassPoints(sub)) {
    Controller_Battle_Pass::Instance()->LinearLevelsCombine(reward, sub.SubLevelIndex(), false);
  }
  // Any ingredient of the card's dish may drop from the level, once for each time the dish asks for it.
  if (const auto& chef = Controller_Chef_Card::Instance()) {
    if (const auto* dish = chef->CardDishInfo()) {
      for (const auto& ingredient : dish->Ingredients()) reward.AddChefCardScore(ingredient.Name, 1);
    }
  }

  const std::string& city = sub.LevelId().RegionId().CityName();
  // What the win surely pays leads the row; the card's ingredients, which only may drop, follow the key. Ahead of
  // them, as they stood, they filled the row's view and left the sure prizes scrolled out of sight.
  std::vector<IRewardComponent> all{RealReward(reward),
                                    Reward_Boosters(reward),
                                    Reward_Extra_Event_Points(reward),
                                    Reward_Coins(reward, city, "?"),
                                    Reward_Chest(reward),
                                    Reward_Battle_Pass(reward),
                                    Reward_Marathon(reward),
                                    Reward_Avatar(reward),
                                    Reward_Content_Pack(reward)};
  // The key shows only while the level still has sub-levels to pass, so a replay of a finished
  // level does not promise it again.
  if (!IsAllSubLevelsPassed(sub.LevelId()) && HasReconnendationOnSub(sub)) {
    RewardType key;
    key.Icon = Controller_Sprite_Setup::Instance()->GetSprite_Shared(Sprite_SharedType::Recommendation);
    key.Count = 1;
    all.push_back(Reward_Common({key}));
  }
  all.push_back(Reward_Chef_Card(reward));
  // The components are built whether or not they have something to show; the empty ones are
  // dropped here, at the end, which keeps the order of the rest.
  std::erase_if(all, [](const IRewardComponent& component) { return !component.IsEnabled(); });
  return all;
}

// The caller has to know that the star is still unpaid: each call marks it as paid and gives the
// reward of 3.
void RegionalController::SetCookStarRewarwd(const std::string& cityName, int cityIdx) {
  RewardInfo reward;
  reward.ReplacePrice(PriceInfo::FromReal(3));
  Campaign().SetCookStarPaid(cityName, cityIdx);
  Campaign().ApplyReward(reward, 0, "CookStar");
}

bool RegionalController::UnlockGrindLevel(const RegionId& region) {
  return Controller_Grind::Instance()->IsGrindLevelUnlocked(region);
}

// Unlocking is asked for the region, readiness for its whole city; both must hold.
bool RegionalController::ReadyGrindLevel(const RegionId& region) {
  return UnlockGrindLevel(region) && Controller_Grind::Instance()->IsGrindCityReady(region.CityName());
}

// The price and the purchase are for the whole city. If the balance falls short nothing is bought
// and the player is sent to the window for missing gems.
void RegionalController::SpeedGrendLevel(const std::string& cityName) {
  Sound::Play(AudioEvent::MenuClick);
  if (Controller_Balance::Instance()->IsEnough(Controller_Grind::Instance()->GetUnlockPrice(cityName))) {
    Controller_Grind::Instance()->BuyCityUnlock(cityName);
  } else {
    UIViewController::ShowView(ViewDB::GemNotEnough);
  }
}

// The name is taken by value because the coroutine is suspended during the advert: a reference
// could by then point to a string that is gone. False means the advert gave no reward and the wait
// stays.
Task<bool> RegionalController::AdSpeedGrendLevel(std::string cityName) {
  if (!co_await AdsController::AsyncShowRewardAd(AnalyticsController::RewardAdsType::GrindLevelCooldownAd))
    co_return false;
  Sound::Play(AudioEvent::MenuClick);
  Controller_Grind::Instance()->UnlockByAd(cityName);
  co_return true;
}

// True only when the lives were restored; a refusal for the price comes first.
bool RegionalController::BuyLives() {
  Sound::Play(AudioEvent::MenuClick);
  const PriceInfo price = Controller_Lives::RestoreAllLivesPrice();
  const Ref<Controller_Balance>& balance = Controller_Balance::Instance();
  if (!balance->IsEnough(price)) {
    // The window opens only if the hard currency itself is short; any other shortfall just returns
    // false.
    if (balance->GetReal() < price.Real) UIViewController::ShowView(ViewDB::GemNotEnough);
    return false;
  }
  const Ref<Controller_Lives>& lives = Controller_Lives::Instance();
  return lives->IsCanRestoreAllLives() && lives->TryRestoreAllLives();
}

// Gives one life where BuyLives restores all. True tells that the advert earned its reward; the
// outcome of the restore itself is not passed on.
Task<bool> RegionalController::AdLives() {
  if (!co_await AdsController::AsyncShowRewardAd(AnalyticsController::RewardAdsType::LiveLack)) co_return false;
  Sound::Play(AudioEvent::MenuClick);
  Controller_Lives::Instance()->TryRestoreOneLive();
  co_return true;
}

// Sorts by level, then priority, then price, the lower first each time. At level 3, priority 1 for
// 500 comes before priority 2 for 100, as price only settles a tie in both.
bool RegionalController::UpgradeItem::operator<(const UpgradeItem& other) const {
  if (_info.MinLevel != other._info.MinLevel) return _info.MinLevel < other._info.MinLevel;
  if (_info.Priority != other._info.Priority) return _info.Priority < other._info.Priority;
  return _info.Price < other._info.Price;
}

void RegionalController::UpgradeItem::SetState(bool recommended) const {
  if (_machine) _machine->SetRecommend(recommended);
}

// Works in two passes, because the lowest recommended level is known only after all items have
// been seen. With items recommended at levels 4, 6 and 4, the lowest is 4 and the item at 6 is
// left out.
void RegionalController::UpdateStoreItems(const std::vector<Ref<StoreItem>>& items) {
  // The old marks go first: an item that is not chosen again would otherwise stay marked.
  ClearItems();
  const Ref<Controller_Upgrades>& upgrades = Controller_Upgrades::Instance();
  const RegionId region = upgrades->CurUpgradesRegionId();
  // Starts at the largest int so that the first record found sets it.
  int lowest = INT_MAX;
  for (const Ref<StoreItem>& item : items) {
    if (!item || !IsUpgradable(*item, region) || !upgrades->IsUpgradeRecommended(region, item->type)) continue;
    const SubUpgradeInfo* record = upgrades->GetUpgradeRecommendedInfo(region, item->type);
    if (!record) continue;
    lowest = std::min(lowest, record->RecommendedLevel);
    _items.push_back({item, {item->type, record->RecommendedLevel, record->RecommendedPriority, record->Price.Gold}});
  }
  std::vector<UpgradeItem> kept;
  kept.reserve(_maxCount);
  for (UpgradeItem& item : _items) {
    if (!item.IsRecomLevelGreaterThan(lowest)) kept.push_back(std::move(item));
  }
  // A stable sort leaves items that tie on all three values in the order the store gave them, so
  // the marks do not jump between refreshes.
  std::stable_sort(kept.begin(), kept.end());
  _items = std::move(kept);
  SetItemStates();
}

// A zero price stands for having no upgrade to buy, so such an item is not put forward, nor is one
// whose kit is locked.
bool RegionalController::IsUpgradable(const StoreItem& item, const RegionId& region) {
  const Ref<Controller_Upgrades>& upgrades = Controller_Upgrades::Instance();
  if (upgrades->IsKitLocked(region, item.kitType)) return false;
  return !(upgrades->GetUpgradePrice(region, item.type) == PriceInfo::Zero());
}

// The marks are taken off before the list is emptied, since the list is what leads back to the
// marked items.
void RegionalController::ClearItems() {
  for (const UpgradeItem& item : _items) item.SetState(false);
  _items.clear();
}

// Marks the first _maxCount items of the sorted list and unmarks the rest, which stay listed: with
// a maximum of 3 and 5 items, indices 0 to 2 are marked, 3 and 4 are not.
void RegionalController::SetItemStates() {
  for (size_t i = 0; i < _items.size(); ++i) _items[i].SetState(static_cast<int>(i) < _maxCount);
}
