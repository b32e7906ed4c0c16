/*
 * Describes and checks the rows that yield items, and pairs their names with weights. Each kind
 * runs the shared ProducerRow part first and then adds its own columns or checks; chests use the
 * shared check as it is.
 */
#include "lobby/data/rows/producer_rows.h"

#include "base/fields.h"
#include "lobby/data/row_check.h"

namespace GameData {
namespace {

const Kind<ReachingProductData> Rechargers;
const Kind<DisposableProductData> Disposables;
const Kind<ChestData> Chests;

WeightedNames Pair(const std::vector<std::string>& names, const std::vector<int>& weights) {
  WeightedNames pairs;
  // Names {A, B} with weights {3, 1} give (A, 3) and (B, 1); the weights aren't scaled to a sum.
  // Too few weights make at() throw, while extra ones are ignored.
  for (size_t i = 0; i < names.size(); ++i) pairs.emplace_back(names[i], weights.at(i));
  return pairs;
}

}  // namespace

WeightedNames IProductsByProbability::GetProducts() const { return Pair(Items, Probability); }

WeightedNames IConsumedByProbability::GetConsumed() const { return Pair(Consumed, ConsumedProbability); }

void ProducerRow::Describe(Fields& f) {
  f("Name", Name);
  f("SpeedUpAd", SpeedUpAd);
  f("Items", Items);
  f("Probability", Probability);
}

void ProducerRow::Check(RowCheck& check) const {
  check.Require(!Items.empty(), "it yields nothing");
  check.WeightedItems(Items, Probability);
}

void ReachingProductData::Describe(Fields& f) {
  ProducerRow::Describe(f);
  f("MaxAmount", MaxAmount);
  f("ChargeTime", ChargeTime);
  f("SpeedUpJewel", SpeedUpJewel);
  f("ChargeAmount", ChargeAmount);
}

void ReachingProductData::Check(RowCheck& check) const {
  ProducerRow::Check(check);
  // MaxOrderCount counts ChargeTime alone, and its indexes are used on SpeedUpJewel too. Two times
  // therefore need two prices and two amounts, or at() could throw at index 1.
  check.Require(
      !ChargeTime.empty() && SpeedUpJewel.size() == ChargeTime.size() && ChargeAmount.size() == ChargeTime.size(),
      "each charge needs a time, a price and an amount");
}

void DisposableProductData::Describe(Fields& f) {
  ProducerRow::Describe(f);
  f("UseEnergy", UseEnergy);
  f("IsLock", IsLock);
  f("ChargeTime", ChargeTime);
  f("SpeedUpJewel", SpeedUpJewel);
  f("Amount", Amount);
  f("Consumed", Consumed);
  f("ConsumedProbability", ConsumedProbability);
}

void DisposableProductData::Check(RowCheck& check) const {
  ProducerRow::Check(check);
  check.WeightedItems(Consumed, ConsumedProbability);
}

void ChestData::Describe(Fields& f) {
  ProducerRow::Describe(f);
  f("OpenTime", OpenTime);
  f("SpeedUpJewel", SpeedUpJewel);
  f("Amount", Amount);
}

}  // namespace GameData
