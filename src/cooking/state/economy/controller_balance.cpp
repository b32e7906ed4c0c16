/*
 * Holds what the player can spend in the cooking game: gold and build points for each city, and
 * spoons and extra level points shared by all. Additions and subtractions compute a full new
 * balance and pass it to one method, which clamps it, stores every part, reports the change, tells
 * listeners and saves. Spoons live in the user's profile when there is one, and in a local field
 * otherwise.
 */
#include "cooking/state/economy/controller_balance.h"

#include "analytics/analytics_controller.h"
#include "base/console.h"
#include "base/fields.h"
#include "boot/profile/user_data.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/campaign/controller_upgrades.h"
#include "cooking/state/core/controller_defs.h"
#include "cooking/state/core/starter_start.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/state/flow/controller_map.h"
#include "cooking/state/live_ops/controller_battle_pass.h"
#include "economy/invalidate.h"
#include "events/balance_events.h"
#include "framework/log/log.h"

REGISTER_STATE_CONTROLLER(Controller_Balance);

namespace {

void ReportGold(int before, int after, bool isAdd, std::string_view where, const std::string& cityName) {
  if (isAdd) {
    // Adding nothing is not reported. Spending is: from 100 to 70 reports 30 spent, while an
    // unchanged 100 goes out as a spend that consumed nothing, with the held amount.
    if (after != before) AnalyticsController::LogEvent_Currency_CoinEarned_Ta(after - before, where, cityName);
  } else if (after == before && after != 0) {
    AnalyticsController::LogEvent_NoConsume_CoinSpent_Ta(after, where);
  } else {
    AnalyticsController::LogEvent_Currency_CoinSpent_Ta(before - after, where, cityName);
  }
}

void ReportSpoons(int before, int after, bool isAdd, std::string_view where) {
  if (after == before) {
    if (!isAdd && after != 0) AnalyticsController::LogEvent_NoConsume_JewelSpent_Ta(after, where);
  } else if (isAdd) {
    AnalyticsController::LogEvent_Currency_JewelEarned_Ta(after - before, where);
  } else {
    AnalyticsController::LogEvent_Currency_JewelSpent_Ta(before - after, where);
  }
}

void ReportEmptyCity(std::string_view currency, int value) {
  // A price without a city, such as one in spoons alone, normally carries zero here, so only a
  // positive amount that would be lost is logged.
  if (value <= 0) return;
  Log::TraceErrorFormat(LogTag::Common, "Controller_Balance: Incorrect set balance ({0} = {1}, empty city)", currency,
                        value);
}

}  // namespace

void Controller_Balance::Load(XmlNode node) {
  _real = node.GetAttrValue("real", 0);
  _extraLevelPoint = node.GetAttrValue("extra_level_points", 0);
  _gold = node.LoadNodeDict("gold", 0);
  _buildPoints = node.LoadNodeDict("build_points", 0);
  // Both maps are filled before the first event, because each event carries the city's whole
  // balance. A city found in both maps is announced twice.
  for (const std::string& city : _gold.Keys()) UpdateBalance(city);
  for (const std::string& city : _buildPoints.Keys()) UpdateBalance(city);
}

void Controller_Balance::Save(XmlNode node) {
  node.AddAttrValue("real", _real);
  node.AddAttrValue("extra_level_points", _extraLevelPoint);
  node.SaveNodeDict("gold", _gold);
  node.SaveNodeDict("build_points", _buildPoints);
}

PriceInfo Controller_Balance::GetBalance(const std::string& cityName) const {
  return {cityName, GetGold(cityName), GetReal(), _extraLevelPoint, GetBuildPoints(cityName)};
}

// With a profile present its value wins and the local field is ignored, so code here should read
// spoons through this method.
int Controller_Balance::GetReal() const { return UserData::Instance() ? UserData::Instance()->Jewel.Value() : _real; }

int Controller_Balance::GetCurCityGold() const {
  // The active screen decides the city: a level first, then the map, then the upgrades. With none
  // of them active there is no current city and the answer is 0.
  if (const auto& level = Controller_Level::Instance(); level->IsLevelActive()) return GetGold(level->CurCityName());
  if (const auto& map = Controller_Map::Instance(); map->IsMapActive()) return GetGold(map->CurCityName());
  const auto& upgrades = Controller_Upgrades::Instance();
  return upgrades->IsUpgradesActive() ? GetGold(upgrades->CurUpgradesRegionId().CityName()) : 0;
}

std::string Controller_Balance::GetAllGoldInfo() const {
  std::string text;
  for (const MetaCityInfo& city : Controller_Defs::Instance()->Defs().Cities) {
    text += Format("({0},{1})", city.Name, GetGold(city.Name));
  }
  return text;
}

void Controller_Balance::AddBalance(const PriceInfo& price, std::string_view where, bool updateUI) {
  // The redraw is told the sum itself, before the stored balance is clamped at zero.
  const PriceInfo sum = GetBalance(price.CityName) + price;
  Apply(sum, price, true, where);
  if (updateUI) EventManager::Fire(UpdateUI_Balance{sum});
}

void Controller_Balance::SubBalance(const PriceInfo& price, std::string_view where) {
  // Nothing here checks that the player can afford the price. Taking 80 from 50 gives -30, which
  // Apply stores as 0 and reports as 50 spent, so callers should ask IsEnough first.
  Apply(GetBalance(price.CityName) - price, price, false, where);
}

void Controller_Balance::ConvertSpoonsToGold(int spoonsCount, const RegionId& regionId) {
  const Controller_City& cities = *Controller_City::Instance();
  const PriceInfo spoons = PriceInfo::FromReal(spoonsCount);
  // An unknown city or too few spoons leaves both currencies untouched.
  if (!cities.IsCityValid(regionId.CityName()) || !IsEnough(spoons)) return;

  const RegionInfo* region = cities.GetRegion(regionId);
  // A region's own rate applies from 1 upwards; a missing region or a lower rate takes the common
  // one. At a rate of 20, 5 spoons buy 100 gold.
  const int rate = region && region->SpoonsExchangeRate >= 1 ? region->SpoonsExchangeRate
                                                             : Controller_Defs::Instance()->Common().SpoonsExchangeRate;
  // The spoons and the gold they buy in one write.
  Group_Claim claim(Owner);
  SubBalance(spoons, "ConvertJewelToGold");
  AddBalance(PriceInfo::FromGold(regionId.CityName(), spoonsCount * rate), "ConvertJewelToGold");
  claim.Close();
}

void Controller_Balance::RemoveExtraLevelPoints(const std::string& cityName, std::string_view where) {
  // Zeroed before the balance is read, so that Apply stores 0 back. The zero change keeps the
  // analytics silent, while the event and the save still happen.
  _extraLevelPoint = 0;
  Apply(GetBalance(cityName), PriceInfo::Zero(), false, where);
}

void Controller_Balance::SetBuildPoints(int value, const std::string& cityName) {
  // Sets the value directly, with no clamping and no Balance_Change; listeners get just the redraw
  // event from the store step.
  StoreBuildPoints(value, cityName);
  Owner->Save();
}

void Controller_Balance::UpdateBalance(const std::string& cityName) const {
  EventManager::Fire(Balance_Change{GetBalance(cityName)});
}

void Controller_Balance::Apply(const PriceInfo& balance, const PriceInfo& change, bool isAdd, std::string_view where) {
  const PriceInfo after = balance.Max(0, 0, 0, 0, 0);
  // Has to be read before the setters below, or the reports would compare the new balance with
  // itself.
  const PriceInfo before = GetBalance(after.CityName);

  SetGold(after.Gold, after.CityName);
  // The city is checked here because the store step fires a redraw even for an empty name, which a
  // change without a city does not need.
  if (!after.CityName.empty()) StoreBuildPoints(after.BuildPoints, after.CityName);
  SetReal(after.Real);
  _extraLevelPoint = after.ExtraLevelPoints;
  // Battle pass points are handed on to the pass; this class keeps no total of them.
  Controller_Battle_Pass::Instance()->AddProgress(after.BattlePassPoints);

  // One change makes at most one report, and gold goes first: a price with both gold and spoons is
  // reported as gold. The stored values are already set, so reporting has no effect on them.
  if (change.Gold >= 1) {
    Guarded([&] { ReportGold(before.Gold, after.Gold, isAdd, where, after.CityName); });
  } else if (change.Real >= 1 && UserData::Instance()) {
    ReportSpoons(before.Real, after.Real, isAdd, where);
  }
  // Fired once all parts are stored, so a listener that asks for the balance gets the new one. The
  // save comes last to write them together.
  EventManager::Fire(Balance_Change{after});
  Owner->Save();
}

void Controller_Balance::SetGold(int value, const std::string& cityName) {
  if (cityName.empty()) return ReportEmptyCity("Gold", value);
  _gold.Set(cityName, value);
  // Published after the value is set, so that whoever redraws reads the new gold.
  if (!Starter_Start::Debug_StartCook()) Invalidate::Publish(Invalidate::TargetType::Gold, cityName);
}

void Controller_Balance::SetReal(int value) {
  if (!UserData::Instance()) {
    _real = value;
    return;
  }
  // Saved with the rest of the change by the state's save that follows: a write of its own would pair the spoons
  // with the state's text as it last stood, such as gold not yet paid or a reward not yet marked taken.
  UserData::Instance()->Jewel = value;
  Invalidate::Publish(Invalidate::TargetType::Jewel);
}

void Controller_Balance::StoreBuildPoints(int value, const std::string& cityName) {
  if (cityName.empty()) {
    ReportEmptyCity("BuildPoints", value);
  } else {
    _buildPoints.Set(cityName, value);
  }
  // A bare redraw signal without a sum, unlike the one from AddBalance; it is sent even when the
  // empty city kept the value from being stored.
  EventManager::Fire(UpdateUI_Balance{});
}

void Controller_Balance::Describe(Fields& f) {
  f("_real", _real);
  f("_extraLevelPoint", _extraLevelPoint);
  f("_gold", _gold);
  f("_buildPoints", _buildPoints);
}
