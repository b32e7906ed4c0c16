/*
 * Keeps the player's running counters, which go into the save, and turns game actions into short
 * event records and a trail of placements held only in memory. Gameplay calls change a counter,
 * report through EmitEvent and usually end in SaveNow; the two EmitEvent overloads meet in one
 * that keeps the newest 16 records. Cheat mode stops events, but most counters still move.
 * Placements pass through a suppression flag recomputed by Update: while it is set, one specific
 * placement can wait, and it is recorded when the flag drops.
 */
#include "cooking/state/messaging/controller_statistics.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "base/format.h"

#include "base/frame_time.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/config/level_info.h"
#include "cooking/state/core/controller_time.h"
#include "cooking/state/economy/controller_purchases.h"
#include "cooking/state/flow/starter_loading.h"
#include "cooking/state/messaging/statistics_groups.h"
#include "cooking/ui/windows/manager_window.h"
#include "ids/region_id.h"
#include "ids/reward_info.h"
#include "ids/sub_level_id.h"

REGISTER_STATE_CONTROLLER(Controller_Statistics);

namespace {

// Starts from an empty map, so a node without such children clears whatever was held before. If
// two children carry the same name, the later one wins.
void LoadMap(XmlNode node, std::string_view name, OrderedMap<std::string, int>& map) {
  map = {};
  for (const XmlNode entry : node.SelectNodes(name)) {
    const std::string key = entry.GetNotEmptyStringAttr("name");
    map[key] = entry.GetAttrValue("value", 0);
  }
}

// Each entry becomes its own child of the node, all under the same element name, which is how
// LoadMap finds them. An empty map writes nothing and loads back as empty.
void SaveMap(XmlNode node, std::string_view name, const OrderedMap<std::string, int>& map) {
  for (const auto& [key, value] : map) {
    const XmlNode entry = node.AddChild(name);
    entry.AddAttrValue("name", key);
    entry.AddAttrValue("value", value);
  }
}

// A key not yet present counts as 0, so the first call for a key stores the value itself.
void Add(OrderedMap<std::string, int>& map, const std::string& key, int value) {
  const int* current = map.Find(key);
  map[key] = (current ? *current : 0) + value;
}

// Looks up without inserting, so asking about an unknown key gives 0 and adds no entry to the next
// save.
int Get(const OrderedMap<std::string, int>& map, const std::string& key) {
  const int* value = map.Find(key);
  return value ? *value : 0;
}

}  // namespace

// The first three counters fall back to the value already in memory when their attribute is
// missing; the remaining attributes fall back to fixed defaults, and the maps are replaced
// entirely.
void Controller_Statistics::Load(XmlNode node) {
  _state.TimeInGame = node.GetAttrValue("time_in_game", _state.TimeInGame);
  _state.TotalAttempts = node.GetAttrValue("total_attempts", _state.TotalAttempts);
  _state.SpoonUsage = node.GetAttrValue("spoon_usage", _state.SpoonUsage);
  _state.MostRecentLevelStart = node.GetAttrValue("most_recent_level_start", -1);
  _state.LastPurchase = node.GetAttrValue("last_purchase", "");
  _state.LastFailedPurchase = node.GetAttrValue("last_failed_purchase", "");
  _state.LastPurchaseDate = node.GetAttrValue("last_purchase_date", DateTime());
  _state.LastFailedPurchaseDate = node.GetAttrValue("last_failed_purchase_date", DateTime());
  _state.LastRewardedVideoView = node.GetAttrValue("last_rv_view_date", DateTime());
  LoadMap(node, "upgrades_premium_spent", _state.PremiumSpentOnUpgrades);
  LoadMap(node, "upgrades_soft_spent", _state.SoftSpentOnUpgrades);
  LoadMap(node, "level_attempt", _state.LevelAttempts);
  LoadMap(node, "boost_usage", _state.BoostUsage);
}

// Attribute and element names must match those in Load exactly: a renamed one is not found there
// and quietly becomes its default. The order of writing does not matter, since reading goes by
// name.
void Controller_Statistics::Save(XmlNode node) {
  node.AddAttrValue("time_in_game", _state.TimeInGame);
  node.AddAttrValue("last_purchase", _state.LastPurchase);
  node.AddAttrValue("most_recent_level_start", _state.MostRecentLevelStart);
  node.AddAttrValue("last_purchase_date", _state.LastPurchaseDate);
  node.AddAttrValue("last_failed_purchase", _state.LastFailedPurchase);
  node.AddAttrValue("last_failed_purchase_date", _state.LastFailedPurchaseDate);
  node.AddAttrValue("last_rv_view_date", _state.LastRewardedVideoView);
  node.AddAttrValue("total_attempts", _state.TotalAttempts);
  SaveMap(node, "upgrades_premium_spent", _state.PremiumSpentOnUpgrades);
  SaveMap(node, "upgrades_soft_spent", _state.SoftSpentOnUpgrades);
  SaveMap(node, "level_attempt", _state.LevelAttempts);
  node.AddAttrValue("spoon_usage", _state.SpoonUsage);
  SaveMap(node, "boost_usage", _state.BoostUsage);
}

// Time is credited in whole steps and the remainder is carried over. With a step of 10, a timer at
// 9.9 and a frame of 0.3 would credit 10 and leave 0.2. The loop lets one long frame credit
// several steps. No save is requested here, so the new time is written with whichever save comes
// next.
void Controller_Statistics::Update() {
  _secondsTimer += FrameTime::Delta();
  while (_secondsTimer > TimeStepSeconds) {
    _secondsTimer -= TimeStepSeconds;
    _state.TimeInGame += static_cast<uint64_t>(TimeStepSeconds);
  }
  // Checked on each update because windows and the loading scene change without telling this
  // class, and because EmitPlacement skips the check while a specific placement is pending.
  CheckPlacementSuppression();
}

// Goes through the internal setter, so a placement still waiting is recorded as suppression ends.
void Controller_Statistics::Reset() {
  Controller_State::Reset();
  if (_suppressPlacements) SetSuppressPlacementInternal(false);
}

// Saves through the owner, so change the state before calling this. Without an owner the change
// stays in memory only.
void Controller_Statistics::SaveNow() {
  if (Owner) Owner->Save();
}

// An empty id leaves the previous failure and its date untouched. The date comes from the server
// clock when the time controller exists, otherwise from the device clock.
void Controller_Statistics::AddLastFailedPurchase(std::string_view productId) {
  if (productId.empty()) return;
  _state.LastFailedPurchase = std::string(productId);
  const auto& time = Controller_Time::Instance();
  _state.LastFailedPurchaseDate = time ? time->ServerTime() : Clock::Now();
  SaveNow();
}

void Controller_Statistics::AddSpoonUsage(int value) {
  _state.SpoonUsage += value;
  SaveNow();
}

int Controller_Statistics::GetTotalBoostUsage() const {
  int total = 0;
  for (const auto& [name, count] : _state.BoostUsage) total += count;
  return total;
}

int Controller_Statistics::BoostUsage(BoosterName booster) const { return Get(_state.BoostUsage, EnumName(booster)); }

// The key is the region's text form, the same one KitchenUpgradeForReal adds under; both have to
// change together.
int Controller_Statistics::PremiumSpentOnUpgrades(const RegionId& region) const {
  return Get(_state.PremiumSpentOnUpgrades, region.ToString());
}

int Controller_Statistics::SoftSpentOnUpgrades(const RegionId& region) const {
  return Get(_state.SoftSpentOnUpgrades, region.ToString());
}

// Turns the optional into a pointer, null when there is no data. The pointer is needed only during
// the call, because the other overload stores the data as text.
bool Controller_Statistics::EmitEvent(std::string_view name, int value, int level, std::string_view details1,
                                      std::string_view details2, std::string_view details3,
                                      const std::optional<JsonValue>& jsonData) {
  return EmitEvent(name, value, level, details1, details2, details3, jsonData ? &*jsonData : nullptr);
}

// Returns true once the event is recorded and false in cheat mode. The value and level are
// accepted but not kept, so the amounts callers pass do not show up in the stored record.
bool Controller_Statistics::EmitEvent(std::string_view name, int /*value*/, int /*level*/, std::string_view details1,
                                      std::string_view details2, std::string_view details3, const JsonValue* jsonData) {
  if (IsCheatMode()) return false;
  // A space is let through: rejecting would lose the event over a wording.
  ValidateParams(name, details1, details2, details3);
  // The game has no receiver for these, so the event ends here, as text.
  // A few are enough to see what one action reported; older ones go.
  constexpr size_t Kept = 16;
  // The oldest record sits in front and the newest at the back, an order LastEvent depends on.
  // Records are added one at a time and only here, so comparing for equality is enough to hold the
  // limit.
  if (_recentEvents.size() == Kept) _recentEvents.erase(_recentEvents.begin());
  // Missing data is stored as the text "null", the same text a JSON null would give.
  _recentEvents.push_back({ConvertParam(name), ConvertParam(details1), ConvertParam(details2), ConvertParam(details3),
                           jsonData ? jsonData->dump() : std::string("null")});
  return true;
}

// The reference points into the list, so read or copy it before the next EmitEvent, which may move
// or drop the record. With no events yet it refers to a shared empty one.
const Controller_Statistics::EmittedEvent& Controller_Statistics::LastEvent() const {
  static const EmittedEvent none;
  return _recentEvents.empty() ? none : _recentEvents.back();
}

// Walks from the first level up to, but not including, the furthest one and counts those with a
// recommendation. If the furthest is the fourth and the first and third have one, the result is
// "2". When either end is unknown the text is empty, not "0".
const std::string& Controller_Statistics::CardsNumber() {
  const auto& city = Controller_City::Instance();
  const auto& progress = Controller_Progress::Instance();
  const LevelInfo* first = city ? city->FirstLevel() : nullptr;
  LevelId level = first ? first->Id : LevelId();
  const LevelId max = progress ? progress->MaxLevelId() : LevelId();
  static const std::string none;
  if (!level.IsExists() || !max.IsExists()) return none;
  int count = 0;
  // The loop uses both controllers unchecked: an existing level can only have come from the city
  // and an existing maximum only from the progress. If the maximum is not met on the way, the walk
  // stops at the last level.
  while (level.IsExists() && !(level == max)) {
    if (progress->HasRecommendationForLevel(level, false)) ++count;
    const LevelInfo* next = city->GetNextLevel(level, true, true);
    level = next ? next->Id : LevelId();
  }
  // The text is rebuilt only when the count changes. The emptiness test covers the first call,
  // when the count may equal the stored number before any text was made.
  if (count != _cardsNum || _cardsNumStr.empty()) {
    _cardsNum = count;
    _cardsNumStr = ToText(count);
  }
  return _cardsNumStr;
}

// Only the space character fails; an empty text passes, which matters for events that leave a
// detail blank.
bool Controller_Statistics::ValidateParam(std::string_view text) { return text.find(' ') == std::string_view::npos; }

bool Controller_Statistics::ValidateParams(std::string_view name, std::string_view details1, std::string_view details2,
                                           std::string_view details3) {
  return ValidateParam(name) && ValidateParam(details1) && ValidateParam(details2) && ValidateParam(details3);
}

// Turns dots into underscores, so "a.b.c" becomes "a_b_c". Spaces stay as they are.
std::string Controller_Statistics::ConvertParam(std::string_view text) {
  std::string converted(text);
  std::replace(converted.begin(), converted.end(), '.', '_');
  return converted;
}

namespace {

/// The level's kind as the progression reports name it.
const char* LevelClass(LevelType type) {
  // ExtraMap and LargeFT share one name, and a type not listed here reports as "normal".
  switch (type) {
    case LevelType::Grind: return "grinding";
    case LevelType::ExtraContent: return "event";
    case LevelType::FoodCourt: return "foodcourt";
    case LevelType::Diner: return "diner";
    case LevelType::ExtraMap:
    case LevelType::LargeFT: return "foodtruck";
    default: return "normal";
  }
}

}  // namespace

// Attempts are counted at the start, so a level that is left halfway still counts.
void Controller_Statistics::SubLevelStart(const SubLevelId& subLevelId) {
  Add(_state.LevelAttempts, subLevelId.ToString(), 1);
  ++_state.TotalAttempts;
  SaveNow();
}

// A win outranks an abandon when both flags are set. In cheat mode the method leaves at once, so
// the attempts are kept even after a win.
void Controller_Statistics::SubLevelFinish(bool win, bool abandon, int /*gold*/, const SubLevelId& subLevelId,
                                           int /*levelTime*/, bool /*extraShift*/) {
  if (IsCheatMode()) return;
  std::optional<JsonValue> data = CreateJsonData(StatisticsGroups::LevelSet);
  if (data) AddSubLevelFinishData(*data);
  EmitEvent(LevelClass(subLevelId.LevelId().LevelType()), 0, 0, "progression",
            win       ? "win"
            : abandon ? "abandon"
                      : "fail",
            subLevelId.LevelId().RegionId().CityName(), data);
  if (!win) return;
  // Removed only after the event's data was built, so the count is still there while that happens.
  // After two failures and a win the entry had reached 3; the next start begins again at 1, while
  // TotalAttempts goes on to 4.
  _state.LevelAttempts.Remove(subLevelId.ToString());
  SaveNow();
}

// The use is counted and saved for each booster, Friend included; only the event is skipped for
// that one.
void Controller_Statistics::UseBooster(BoosterName booster) {
  Add(_state.BoostUsage, EnumName(booster), 1);
  SaveNow();
  // The friend's booster is reported by its own event.
  if (booster == BoosterName::Friend) return;
  EmitEvent(EnumName(booster), 0, 0, "economy", "items_spend", "boosts",
            CreateEconomyGroupsData(EnumName(booster), "", false));
}

// The region goes out counted from one, so a GlobalIndex of 0 is reported as "1". In the calls to
// CreateEconomyGroupsData here, the first argument names what was spent and the second what was
// gained.
void Controller_Statistics::UpgradeItem(std::string_view name, int /*level*/, int gold, const RegionId& region) {
  Add(_state.SoftSpentOnUpgrades, region.ToString(), gold);
  EmitEvent(name, gold, 0, "economy", "soft_currency_spend", ToText(region.GlobalIndex() + 1),
            CreateEconomyGroupsData("money", "", false));
  SaveNow();
}

void Controller_Statistics::KitchenUpgradeForReal(std::string_view name, const RegionId& region, int spoons) {
  Add(_state.PremiumSpentOnUpgrades, region.ToString(), spoons);
  EmitEvent(name, spoons, 0, "economy", "premium_currency_spend", "kitchen_upgrade",
            CreateEconomyGroupsData("spoons", "", true));
  SaveNow();
}

void Controller_Statistics::CakesSpeedup(int spoons) {
  EmitEvent("cakes_speedup", spoons, 0, "economy", "premium_currency_spend", "cakes_speedup",
            CreateEconomyGroupsData("spoons", "", true));
  SaveNow();
}

// No counter changes here. The start index is reported counted from one, so 0 becomes "1".
void Controller_Statistics::OpenBranch(std::string_view cityName, int startIndex, int cost) {
  EmitEvent(cityName, cost, 0, "economy", "soft_currency_spend", ToText(startIndex + 1),
            CreateEconomyGroupsData("money", "", false));
  SaveNow();
}

// Placements

void Controller_Statistics::RememberPlacement(std::string placement) {
  // Holds the last 16 placements, oldest first.
  constexpr size_t Kept = 16;
  if (_recentPlacements.size() == Kept) _recentPlacements.erase(_recentPlacements.begin());
  _recentPlacements.push_back(std::move(placement));
}

// The placement is recorded whether or not a specific one is pending; the flag only holds back the
// suppression check. Recording comes first, so a waiting placement released by that check lands
// after this one.
void Controller_Statistics::EmitPlacement(std::string_view basePlacement) {
  RememberPlacement(TryReplacePlacement(basePlacement));
  if (!_ignoreCommonPlacements) CheckPlacementSuppression();
}

// A replacement serves once: its text is copied out before the entry is erased, and the next
// request for the same origin gets the origin back.
std::string Controller_Statistics::TryReplacePlacement(std::string_view originPlacement) {
  if (originPlacement.empty()) return {};
  const auto found = _placementReplaces.find(originPlacement);
  if (found == _placementReplaces.end()) return std::string(originPlacement);
  std::string replacement = found->second;
  _placementReplaces.erase(found);
  return replacement;
}

// A second replacement for the same origin overwrites the first. After replacing "a" with "b", two
// EmitPlacement calls for "a" record "b" and then "a".
void Controller_Statistics::ReplacePlacementNextTime(std::string_view originPlacement,
                                                     std::string_view replacePlacement) {
  if (originPlacement.empty()) return;
  _placementReplaces.insert_or_assign(std::string(originPlacement), std::string(replacePlacement));
}

// The flag goes up now, while the placement is recorded only when the returned function runs;
// until a specific placement is recorded, EmitPlacement leaves suppression alone. The function
// owns a copy of the text but holds a plain pointer to this controller, so it must not be called
// after the controller is gone.
std::function<void()> Controller_Statistics::ScheduleSpecificPlacement(std::string_view placement) {
  _ignoreCommonPlacements = true;
  return [this, placement = std::string(placement)] { EmitSpecificPlacementWhenReady(placement); };
}

void Controller_Statistics::EmitSpecificPlacement(std::string_view placement) {
  ScheduleSpecificPlacement(placement)();
}

void Controller_Statistics::EmitSpecificPlacementWhenReady(const std::string& placement) {
  if (_suppressPlacements) {
    // There is a single slot, so a later placement replaces the one waiting. The ignore flag stays
    // up until TryEmitAwaitingPlacement records it.
    _nextSpecPlacement = placement;
  } else {
    RememberPlacement(placement);
    _ignoreCommonPlacements = false;
  }
}

// Records even during suppression, and leaves a placement already waiting in its slot.
void Controller_Statistics::EmitSpecificPlacementNow(std::string_view placement) {
  RememberPlacement(std::string(placement));
  _ignoreCommonPlacements = false;
}

void Controller_Statistics::SetSuppressPlacement(bool suppress) {
  if (suppress != _suppressPlacements) SetSuppressPlacementInternal(suppress);
}

// The flag must be set before the attempt, which reads it: turning suppression on emits nothing,
// turning it off releases the waiting placement.
void Controller_Statistics::SetSuppressPlacementInternal(bool suppress) {
  _suppressPlacements = suppress;
  TryEmitAwaitingPlacement();
}

void Controller_Statistics::CheckPlacementSuppression() {
  // Quiet while the loading scene runs with no window over it.
  const Manager_Window& windows = Manager_Window::Instance();
  // All four conditions must hold; a window that is open, queued or still loading is enough to end
  // the quiet.
  const bool suppress = !windows.CurrentWindow() && windows.IsQueueEmpty() && !windows.IsWindowLoading() &&
                        static_cast<bool>(Starter_Loading::Instance());
  SetSuppressPlacement(suppress);
}

void Controller_Statistics::TryEmitAwaitingPlacement() {
  if (_suppressPlacements || _nextSpecPlacement.empty()) return;
  _ignoreCommonPlacements = false;
  // The exchange empties the slot as it hands the text over, so a waiting placement is recorded
  // once.
  RememberPlacement(std::exchange(_nextSpecPlacement, {}));
}

// Rewards and choices. The events are built and checked like the others, and go no further.

void Controller_Statistics::PremiumCurrencyCollectReward(const RewardInfo& reward, std::string_view location,
                                                         bool iap) {
  // One reward may give several events: 5 Real, 100 Gold and one booster with a count of 2 make
  // three. This only reports; nothing is granted or saved here.
  if (reward.Price.Real > 0) {
    EmitEvent("premium_currency", reward.Price.Real, 0, "economy", "premium_currency_collect", location,
              CreateEconomyGroupsData("", "spoons", iap));
  }
  if (reward.Price.Gold > 0) {
    EmitEvent("soft_currency", reward.Price.Gold, 0, "economy", "soft_currency_collect", location,
              CreateEconomyGroupsData("", "money", iap));
  }
  for (const RewardBoosterInfo& booster : reward.Boosters) {
    if (booster.Value < 1) continue;
    EmitEvent(booster.Name, booster.Value, 0, "economy", "items_collect", location,
              CreateEconomyGroupsData("", booster.Name, iap));
  }
}

// EmitEvent would refuse in cheat mode anyway; leaving early also spares building the data.
void Controller_Statistics::AdventCalendarRewardProgression(int day, const RewardInfo& reward) {
  if (IsCheatMode()) return;
  std::optional<JsonValue> data = CreateJsonData(StatisticsGroups::CommonSet);
  if (data) AddRewardToData(*data, reward);
  EmitEvent("advent_calendar_reward", 0, 0, "progression", "advent_calendar_reward", ToText(day), data);
}

namespace {

// For an event named "Tea" a win gives "Serve_Streak_Tea" and a loss
// "Serve_Streak_Tea_Consolation", which keeps the two sources apart.
std::string StreakPlace(std::string_view eventName, bool win) {
  return win ? Format("Serve_Streak_{0}", eventName) : Format("Serve_Streak_{0}_Consolation", eventName);
}

}  // namespace

void Controller_Statistics::MarathonReal(std::string_view eventName, bool win, int spoons) {
  EmitEvent("collect", spoons, 0, "economy", "premium_currency_collect", StreakPlace(eventName, win),
            CreateEconomyGroupsData("", "spoons", false));
}

void Controller_Statistics::MarathonBooster(std::string_view eventName, bool win, BoosterName booster, int count) {
  EmitEvent(EnumName(booster), count, 0, "economy", "items_collect", StreakPlace(eventName, win),
            CreateEconomyGroupsData("", EnumName(booster), false));
}

void Controller_Statistics::CharityEventReal(std::string_view eventName, int spoons) {
  EmitEvent("collect", spoons, 0, "economy", "premium_currency_collect", eventName,
            CreateEconomyGroupsData("", "spoons", false));
}

void Controller_Statistics::CharityEventBooster(std::string_view eventName, BoosterName booster, int count) {
  EmitEvent(EnumName(booster), count, 0, "economy", "items_collect", eventName,
            CreateEconomyGroupsData("", EnumName(booster), false));
}

// A product that the purchases controller does not find, or a missing controller, gives no event.
void Controller_Statistics::PurchaseReal(const ProductId& productId) {
  const auto& purchases = Controller_Purchases::Instance();
  const auto* purchase = purchases ? purchases->GetPurchaseByProductId(productId, true) : nullptr;
  if (!purchase) return;
  EmitEvent(purchase->Name, purchase->Count(), 0, "economy", "premium_currency_collect", "store",
            CreateEconomyGroupsData("", "spoons", true));
}

void Controller_Statistics::PurchaseBoosts(std::string_view booster, int count, std::string_view purchaseName) {
  EmitEvent(booster, count, 0, "economy", "items_collect", purchaseName, CreateEconomyGroupsData("", booster, false));
}

void Controller_Statistics::StoreSpoonCollect(int spoons) {
  EmitEvent("Premium", spoons, 0, "economy", "premium_currency_collect", "rv_store_spoon",
            CreateEconomyGroupsData("", "spoons", false));
}

// Shares its details with the event for choosing to continue; only the event name tells which
// choice was made.
void Controller_Statistics::RewardVideoWinSelectVideo() {
  EmitEvent("video_doublecoins", 0, 0, "rewarded_video", "video_doublecoins", "continue",
            CreateJsonData(StatisticsGroups::CommonSet));
}

void Controller_Statistics::RewardVideoWinSelectContinue() {
  EmitEvent("continue", 0, 0, "rewarded_video", "video_doublecoins", "continue",
            CreateJsonData(StatisticsGroups::CommonSet));
}

void Controller_Statistics::RewardVideoWinSoft(const SubLevelId& /*subLevel*/, int gold) {
  EmitEvent("success", gold, 0, "economy", "soft_currency_collect", "rewarded_video",
            CreateEconomyGroupsData("", "money", false));
}

void Controller_Statistics::RvSecondChancePossibleCollect(const SubLevelId& /*subLevel*/) {
  EmitEvent("SecondChance", 1, 0, "economy", "items_collect", "rv_dier_jihui",
            CreateEconomyGroupsData("", "dier_jihui", false));
}

void Controller_Statistics::RvSecondChanceSpend(const SubLevelId& /*subLevel*/) {
  EmitEvent("SecondChance", 1, 0, "economy", "items_spend", "rv_dier_jihui",
            CreateEconomyGroupsData("dier_jihui", "", true));
}

// The caller's type takes the place of the first detail, and the selected option becomes the event
// name, with both offered options beside it.
void Controller_Statistics::LoseSelectBooster(std::string_view type, std::string_view selection, std::string_view left,
                                              std::string_view right) {
  EmitEvent(selection, 0, 0, type, left, right, CreateJsonData(StatisticsGroups::CommonSet));
}

// The second detail is left empty on purpose of position: the offer type has to stay in the third.
void Controller_Statistics::ContextOfferWindowHide(std::string_view offerType, std::string_view selected) {
  EmitEvent(selected, 0, 0, "contextoffer", "", offerType, CreateJsonData(StatisticsGroups::ContextOfferSet));
}

void Controller_Statistics::CloseWindow_Pause() {
  EmitEvent("pause_window", 0, 0, "screens", "pause", "pause", CreateJsonData(StatisticsGroups::CommonSet));
}
