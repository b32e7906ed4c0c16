/*
 * Ties the balance settings to their names in XML in two ways. Describe names each stored member
 * once, while the Load and Save pairs spell out the two directions by hand for bands kept in a
 * dictionary. CityBalanceInfo has both, so an attribute renamed in one of its three methods must
 * be renamed in the other two.
 */
#include "cooking/state/config/auto_balance_info.h"

// A missing bound reads as 0, so a record with neither attribute gives the band 0 to 0.
void CityBalanceInfo::Load(XmlNode node) {
  MinLoses = node.GetAttrValue("min_loses", 0.f);
  MaxLoses = node.GetAttrValue("max_loses", 0.f);
}

void CityBalanceInfo::Save(XmlNode node) const {
  node.AddAttrValue("min_loses", MinLoses);
  node.AddAttrValue("max_loses", MaxLoses);
}

void CityBalanceInfo::Describe(Fields& f) {
  f.Record("city");
  f("min_loses", MinLoses);
  f("max_loses", MaxLoses);
}

void ExtraContentEventCityBalanceInfo::Load(XmlNode node) {
  CityBalance = node.LoadNodeDict<CityBalanceInfo>("city");
  // CityBalanceInfo::Load does not read the name, so it is copied from the key once the whole
  // dictionary is there.
  for (auto& [city, band] : CityBalance) band.CityName = city;
}

// The bands' own Save leaves CityName out, so a name changed apart from its key is lost here.
void ExtraContentEventCityBalanceInfo::Save(XmlNode node) const { node.SaveNodeDict("city", CityBalance); }

void BalanceRule::Describe(Fields& f) {
  f.Record("rule");
  // Target and Limit are optional, so a rule can tell an absent one from one that holds a default
  // value.
  f("target", Target);
  f("limit", Limit);
  f("spawn", Spawn).Format("sec");
  f("wait", Wait).Format("sec");
}

void AutoBalanceInfo::Describe(Fields& f) {
  f.Record("auto");
  f("white_spawn", WhiteSpawn);
  f("black_spawn", BlackSpawn);
  f("white_density", WhiteDensity);
  f("black_density", BlackDensity);
  f("plus_goal", PlusGoal);
  f("tips_start", TipsStart).AlwaysWritten();
  f("tips_level", TipsLevel);
  f("combo_level", ComboLevel);
  f("wait", Wait);
  // The repeated "rule" elements sit inside one "rules" element, and the cities likewise inside
  // "cities".
  f("rule", Rules).In("rules");
  f("city", Cities).In("cities");
  f("start_count", StartCount);
  f("count_step", CountStep);
  f("walk_time", WalkTime);
  f("prod_time_coeff", ProdTimeCoeff).AlwaysWritten();
  f("blocked_spawn_time", BlockedSpawnTime);
}

void AdaptiveAutoBalanceInfo::Describe(Fields& f) {
  f.Record("adaptive_balance");
  f("start_den_sec", StartDenSec).AlwaysWritten();
  f("step_size", StepSize).AlwaysWritten();
  f("step_count", StepCount).AlwaysWritten();
  f("den_order_a", DenOrderA).AlwaysWritten();
  f("den_order_b", DenOrderB).AlwaysWritten();
  f("den_variation", DenVariation).AlwaysWritten();
  f("spawn_a", SpawnA).AlwaysWritten();
  f("spawn_b", SpawnB).AlwaysWritten();
  f("spawn_variation", SpawnVariation).AlwaysWritten();
  f("combo_money_min", ComboMoneyMin).AlwaysWritten();
  f("combo_combo_min", ComboComboMin).AlwaysWritten();
  f("combo_max", ComboMax).AlwaysWritten();
  f("combo_coeff", ComboCoeff).AlwaysWritten();
  f("combo_timed_multiplier", ComboTimedMultiplier).AlwaysWritten();
}
