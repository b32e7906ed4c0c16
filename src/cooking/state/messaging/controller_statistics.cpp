#include "cooking/state/messaging/controller_statistics.h"

#include <algorithm>

#include "base/frame_time.h"
#include "cooking/state/core/controller_time.h"
#include "cooking/state/flow/starter_loading.h"
#include "cooking/state/model/region_id.h"
#include "cooking/state/model/sub_level_id.h"
#include "cooking/ui/windows/manager_window.h"

REGISTER_STATE_CONTROLLER(Controller_Statistics);

namespace {

void LoadMap(XmlNode node, std::string_view name, OrderedMap<std::string, int>& map) {
  map = {};
  for (const XmlNode entry : node.SelectNodes(name)) {
    const std::string key = entry.GetNotEmptyStringAttr("name");
    map[key] = entry.GetAttrValue("value", 0);
  }
}

void SaveMap(XmlNode node, std::string_view name, const OrderedMap<std::string, int>& map) {
  for (const auto& [key, value] : map) {
    const XmlNode entry = node.AddChild(name);
    entry.AddAttrValue("name", key);
    entry.AddAttrValue("value", value);
  }
}

void Add(OrderedMap<std::string, int>& map, const std::string& key, int value) {
  const int* current = map.Find(key);
  map[key] = (current ? *current : 0) + value;
}

int Get(const OrderedMap<std::string, int>& map, const std::string& key) {
  const int* value = map.Find(key);
  return value ? *value : 0;
}

}  // namespace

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

void Controller_Statistics::Update() {
  _secondsTimer += FrameTime::Delta();
  while (_secondsTimer > TimeStepSeconds) {
    _secondsTimer -= TimeStepSeconds;
    _state.TimeInGame += static_cast<uint64_t>(TimeStepSeconds);
  }
  CheckPlacementSuppression();
}

void Controller_Statistics::Reset() {
  Controller_State::Reset();
  if (_suppressPlacements) SetSuppressPlacementInternal(false);
}

void Controller_Statistics::SaveNow() {
  if (Owner) Owner->Save();
}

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

int Controller_Statistics::PremiumSpentOnUpgrades(const RegionId& region) const {
  return Get(_state.PremiumSpentOnUpgrades, region.ToString());
}

int Controller_Statistics::SoftSpentOnUpgrades(const RegionId& region) const {
  return Get(_state.SoftSpentOnUpgrades, region.ToString());
}

bool Controller_Statistics::EmitEvent(std::string_view name, int /*value*/, int /*level*/, std::string_view details1,
                                      std::string_view details2, std::string_view details3) {
  if (Owner && Owner->IsCheatMode()) return false;
  // A space is let through: rejecting would lose the event over a wording.
  ValidateParams(name, details1, details2, details3);
  const std::string normalised[] = {ConvertParam(name), ConvertParam(details1), ConvertParam(details2),
                                    ConvertParam(details3)};
  UNBUILT("cooking statistics: the events' group data");
  // The game has no receiver for these yet, so the event ends here.
  (void)normalised;
  return true;
}

bool Controller_Statistics::ValidateParam(std::string_view text) { return text.find(' ') == std::string_view::npos; }

bool Controller_Statistics::ValidateParams(std::string_view name, std::string_view details1, std::string_view details2,
                                           std::string_view details3) {
  return ValidateParam(name) && ValidateParam(details1) && ValidateParam(details2) && ValidateParam(details3);
}

std::string Controller_Statistics::ConvertParam(std::string_view text) {
  std::string converted(text);
  std::replace(converted.begin(), converted.end(), '.', '_');
  return converted;
}

void Controller_Statistics::SubLevelStart(const SubLevelId& subLevelId) {
  Add(_state.LevelAttempts, subLevelId.ToString(), 1);
  ++_state.TotalAttempts;
  SaveNow();
}

void Controller_Statistics::SubLevelFinish(bool win, bool abandon, int /*gold*/, const SubLevelId& subLevelId,
                                           int /*levelTime*/, bool /*extraShift*/) {
  if (Owner && Owner->IsCheatMode()) return;
  EmitEvent("level", 0, 0, "progression", win ? "win" : abandon ? "abandon" : "fail", subLevelId.ToString());
  if (!win) return;
  _state.LevelAttempts.Remove(subLevelId.ToString());
  SaveNow();
}

void Controller_Statistics::UseBooster(BoosterName booster) {
  Add(_state.BoostUsage, EnumName(booster), 1);
  SaveNow();
  // The friend's booster is reported by its own event.
  if (booster != BoosterName::Friend) EmitEvent(EnumName(booster), 0, 0, "items_spend", "boosts", EnumName(booster));
}

void Controller_Statistics::UpgradeItem(std::string_view name, int /*level*/, int gold, const RegionId& region) {
  Add(_state.SoftSpentOnUpgrades, region.ToString(), gold);
  EmitEvent(name, gold, 0, "soft_currency_spend", ToText(region.GlobalIndex() + 1), "money");
  SaveNow();
}

void Controller_Statistics::KitchenUpgradeForReal(std::string_view name, const RegionId& region, int spoons) {
  Add(_state.PremiumSpentOnUpgrades, region.ToString(), spoons);
  EmitEvent(name, spoons, 0, "premium_currency_spend", "kitchen_upgrade", "spoons");
  SaveNow();
}

void Controller_Statistics::CakesSpeedup(int spoons) {
  EmitEvent("cakes_speedup", spoons, 0, "premium_currency_spend", "cakes_speedup", "spoons");
  SaveNow();
}

void Controller_Statistics::OpenBranch(std::string_view cityName, int startIndex, int cost) {
  EmitEvent(cityName, cost, 0, "soft_currency_spend", ToText(startIndex + 1), "money");
  SaveNow();
}

// Placements

void Controller_Statistics::EmitPlacement(std::string_view basePlacement) {
  TryReplacePlacement(basePlacement);
  if (!_ignoreCommonPlacements) CheckPlacementSuppression();
}

std::string Controller_Statistics::TryReplacePlacement(std::string_view originPlacement) {
  if (originPlacement.empty()) return {};
  const auto found = _placementReplaces.find(originPlacement);
  if (found == _placementReplaces.end()) return std::string(originPlacement);
  std::string replacement = found->second;
  _placementReplaces.erase(found);
  return replacement;
}

void Controller_Statistics::ReplacePlacementNextTime(std::string_view originPlacement,
                                                     std::string_view replacePlacement) {
  if (originPlacement.empty()) return;
  _placementReplaces.insert_or_assign(std::string(originPlacement), std::string(replacePlacement));
}

std::function<void()> Controller_Statistics::ScheduleSpecificPlacement(std::string_view placement) {
  _ignoreCommonPlacements = true;
  return [this, placement = std::string(placement)] { EmitSpecificPlacementWhenReady(placement); };
}

void Controller_Statistics::EmitSpecificPlacement(std::string_view placement) {
  ScheduleSpecificPlacement(placement)();
}

void Controller_Statistics::EmitSpecificPlacementWhenReady(const std::string& placement) {
  if (_suppressPlacements) {
    _nextSpecPlacement = placement;
  } else {
    _ignoreCommonPlacements = false;
  }
}

void Controller_Statistics::EmitSpecificPlacementNow(std::string_view) { _ignoreCommonPlacements = false; }

void Controller_Statistics::SetSuppressPlacement(bool suppress) {
  if (suppress != _suppressPlacements) SetSuppressPlacementInternal(suppress);
}

void Controller_Statistics::SetSuppressPlacementInternal(bool suppress) {
  _suppressPlacements = suppress;
  TryEmitAwaitingPlacement();
}

void Controller_Statistics::CheckPlacementSuppression() {
  // Quiet while the loading scene runs with no window over it.
  const Manager_Window& windows = Manager_Window::Instance();
  const bool suppress = !windows.CurrentWindow() && windows.IsQueueEmpty() && !windows.IsWindowLoading() &&
                        static_cast<bool>(Starter_Loading::Instance());
  SetSuppressPlacement(suppress);
}

void Controller_Statistics::TryEmitAwaitingPlacement() {
  if (_suppressPlacements || _nextSpecPlacement.empty()) return;
  _ignoreCommonPlacements = false;
  _nextSpecPlacement.clear();
}
