/*
 * Holds a price or reward made of several currencies, with the arithmetic, comparison, display and
 * storage for it. Gold belongs to a city, so operations on two prices first check that their gold
 * may be mixed, then settle which city name the result carries. Addition, subtraction, Max and
 * scaling run through Combine or Scale, which walk one shared table of amounts. The battle pass
 * ticket is a flag outside that table, and the operators merge it themselves.
 */
#include "ids/price_info.h"

#include <algorithm>
#include <utility>

#include "base/format.h"
#include "base/math.h"
#include "cooking/state/extra_maps/controller_extra_content_event.h"
#include "cooking/ui/rewards/reward_views.h"
#include "framework/log/log.h"

namespace {

// An amount has to be listed here to take part in Combine and Scale.
constexpr int PriceInfo::* Amounts[] = {&PriceInfo::Gold, &PriceInfo::Real, &PriceInfo::ExtraLevelPoints,
                                        &PriceInfo::BuildPoints, &PriceInfo::BattlePassPoints};

bool CheckOperation(std::string_view operation, const PriceInfo& a, const PriceInfo& b) {
  if (a.IsOperationValid(b)) return true;
  Log::TraceErrorFormat(LogTag::Common, "Incorrect {0} operation: {1} and {2}", operation, a.ToString(), b.ToString());
  return false;
}

PriceInfo Combine(std::string cityName, const PriceInfo& a, const PriceInfo& b, int (*combine)(int, int)) {
  PriceInfo result{std::move(cityName)};
  for (const auto amount : Amounts) result.*amount = combine(a.*amount, b.*amount);
  return result;
}

PriceInfo Scale(const PriceInfo& price, float multiplier, int (*round)(double)) {
  PriceInfo result{price.CityName};
  // Each amount is rounded by itself: 5 times 1.5 is 7.5, which gives 7 with floor and 8 with
  // ceil.
  for (const auto amount : Amounts) result.*amount = round(static_cast<float>(price.*amount) * multiplier);
  return result;
}

}  // namespace

PriceInfo PriceInfo::FromGold(std::string cityName, int gold) { return {std::move(cityName), gold}; }

PriceInfo PriceInfo::FromReal(int real) { return {.Real = real}; }

PriceInfo PriceInfo::FromBuildPoints(std::string cityName, int buildPoints) {
  return {.CityName = std::move(cityName), .BuildPoints = buildPoints};
}

PriceInfo PriceInfo::FromBattlePassPoints(std::string cityName, int battlePassPoints) {
  return {.CityName = std::move(cityName), .BattlePassPoints = battlePassPoints};
}

PriceInfo PriceInfo::FromExtra(int extraLevelPoints) {
  // Without a running event the city name stays empty, and the points are still kept.
  const Ref<Controller_Extra_Content_Event>& event = Controller_Extra_Content_Event::Instance();
  return {.CityName = event ? event->CurCityName() : "", .ExtraLevelPoints = extraLevelPoints};
}

// Gold on one side only is fine whatever the cities. When both sides have some, they need the same
// city, and it must be named: two golds with empty city names are refused.
bool PriceInfo::IsOperationValid(const PriceInfo& a, const PriceInfo& b) {
  return a.Gold == 0 || b.Gold == 0 || (!a.CityName.empty() && a.CityName == b.CityName);
}

std::string PriceInfo::GetCityName(const PriceInfo& a, const PriceInfo& b) {
  if (a.CityName == b.CityName) return a.CityName;
  // The side that has gold decides the city. Paris with 0 gold and Rome with 5 give Rome; Paris
  // with 5 and Rome with 0 give Paris. With no gold in the second price, its name is used only if
  // the first has none.
  if (b.Gold <= 0) return a.CityName.empty() ? b.CityName : a.CityName;
  if (a.CityName.empty() || a.Gold == 0) return b.CityName;
  Log::TraceErrorFormat(LogTag::Common, "Controller_Balance: Can't combine CityName for {0} and {1}", a.ToString(),
                        b.ToString());
  return {};
}

PriceInfo PriceInfo::ReplaceCity(std::string cityName) const {
  return {std::move(cityName), Gold, Real, ExtraLevelPoints};
}

// The arguments are lower bounds, not a second price: 5 gold with a bound of 8 becomes 8, while 10
// stays 10. The city is kept.
PriceInfo PriceInfo::Max(int gold, int real, int extraLevelPoints, int buildPoints, int battlePassPoints) const {
  const PriceInfo least{{}, gold, real, extraLevelPoints, buildPoints, battlePassPoints};
  return Combine(CityName, *this, least, [](int a, int b) { return std::max(a, b); });
}

PriceInfo PriceInfo::GetFloorMultiplication(float multiplier) const {
  return Scale(*this, multiplier, Math::FloorToInt);
}

PriceInfo PriceInfo::GetCeilMultiplication(float multiplier) const { return Scale(*this, multiplier, Math::CeilToInt); }

bool PriceInfo::IsEnough(const PriceInfo& other) const {
  // The check comes first, so a pair that fails it is logged and counts as not enough, whatever
  // the amounts.
  return CheckOperation("IsEnough()", *this, other) && Gold >= other.Gold && Real >= other.Real &&
         ExtraLevelPoints >= other.ExtraLevelPoints;
}

bool PriceInfo::IsZero() const {
  return Gold == 0 && Real == 0 && ExtraLevelPoints == 0 && BattlePassPoints == 0 && !ContainsBattlePassTicket;
}

PriceInfo PriceInfo::operator+(const PriceInfo& other) const {
  // A refused pair gives an empty price, not the left operand, so a caller that assigns the result
  // back loses its running total.
  if (!CheckOperation("+", *this, other)) return {};
  PriceInfo sum = Combine(GetCityName(*this, other), *this, other, Math::WrappingAdd);
  sum.ContainsBattlePassTicket = ContainsBattlePassTicket || other.ContainsBattlePassTicket;
  return sum;
}

PriceInfo PriceInfo::operator-(const PriceInfo& other) const {
  if (!CheckOperation("-", *this, other)) return {};
  // Nothing stops at zero: 3 gold minus 5 is -2. Callers that need a payable result ask IsEnough
  // first.
  PriceInfo difference = Combine(GetCityName(*this, other), *this, other, Math::WrappingSubtract);
  difference.ContainsBattlePassTicket = ContainsBattlePassTicket && !other.ContainsBattlePassTicket;
  return difference;
}

bool PriceInfo::operator==(const PriceInfo& other) const {
  return CityName == other.CityName && Gold == other.Gold && Real == other.Real &&
         ExtraLevelPoints == other.ExtraLevelPoints && BattlePassPoints == other.BattlePassPoints;
}

std::string PriceInfo::ToString() const {
  return Format("({0}:{1},{2},{3},{4})", CityName, Gold, Real, ExtraLevelPoints, BattlePassPoints);
}

std::vector<Model_Sprite_And_Text_View> PriceInfo::GetRewardModels() const {
  using Model = Model_Sprite_And_Text_View;
  // Zero and negative amounts get no model, so an empty price gives an empty list.
  std::vector<Model> models;
  if (Gold > 0) models.push_back({ViewModelType::Gold, RewardIcons::Gold(CityName), Gold});
  if (Real > 0) models.push_back(Model::Named(ViewModelType::Real, "Real", Real));
  if (ExtraLevelPoints > 0)
    models.push_back({ViewModelType::ExtraLevelPoints, RewardIcons::ExtraPoints(CityName), ExtraLevelPoints});
  if (BuildPoints > 0) models.push_back({ViewModelType::BuildPoints});
  if (BattlePassPoints > 0)
    models.push_back(Model::Named(ViewModelType::BattlePassPoints, "BattlePassPoint", BattlePassPoints));
  return models;
}

void PriceInfo::Load(XmlNode node) {
  // Amounts missing from the node become 0, so nothing is left over from an earlier load. The city
  // is the exception: it keeps its current value.
  Gold = node.GetAttrValue("gold", 0);
  Real = node.GetAttrValue("real", 0);
  ExtraLevelPoints = node.GetAttrValue("extra_level_points", 0);
  CityName = node.GetAttrValue("city", CityName);
  BuildPoints = node.GetAttrValue("build_points", 0);
  BattlePassPoints = node.GetAttrValue("battle_pass_points", 0);
  ContainsBattlePassTicket = node.GetAttrValue("battle_pass_ticket", false);
}

void PriceInfo::Save(XmlNode node) const {
  node.AddNonDefaultValue("gold", Gold);
  node.AddNonDefaultValue("real", Real);
  node.AddNonDefaultValue("extra_level_points", ExtraLevelPoints);
  node.AddNonDefaultValue("city", CityName);
  node.AddNonDefaultValue("build_points", BuildPoints);
  node.AddNonDefaultValue("battle_pass_points", BattlePassPoints);
  node.AddNonDefaultValue("battle_pass_ticket", ContainsBattlePassTicket);
}

// Unlike Save, this goes through the plain attribute call and leaves out the city. A later Load
// therefore keeps whatever city the object already has.
void PriceInfo::SaveGoldOnly(XmlNode node) const { node.AddAttrValue("gold", Gold); }

void PriceInfo::Describe(Fields& f) {
  f.Record("price");
  f("city", CityName);
  f("gold", Gold).SkipDefault();
  f("real", Real).SkipDefault();
  f("extra_level_points", ExtraLevelPoints);
  f("build_points", BuildPoints);
  f("battle_pass_points", BattlePassPoints);
  f("battle_pass_ticket", ContainsBattlePassTicket).SkipDefault("false");
}
