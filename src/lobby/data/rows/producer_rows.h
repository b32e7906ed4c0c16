#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "economy/game_data.h"

namespace GameData {

/// Item names with their weights.
using WeightedNames = std::vector<std::pair<std::string, float>>;

/// A row that yields items by chance.
struct IProductsByProbability {
  WeightedNames GetProducts() const;

  std::vector<std::string> Items;
  std::vector<int> Probability;
};

/// A row that leaves an item behind, by chance, when it is used up.
struct IConsumedByProbability {
  WeightedNames GetConsumed() const;

  std::vector<std::string> Consumed;
  std::vector<int> ConsumedProbability;
};

/// A row whose wait an advert may shorten.
struct ISpeedUpAd {
  bool IsPossibleSpeedUpAd() const { return SpeedUpAd; }

  bool SpeedUpAd = false;
};

/// What the three kinds of item source share.
struct ProducerRow : Row, IProductsByProbability, ISpeedUpAd {
  void Describe(Fields& f) override;
  void Check(RowCheck& check) const override;

  std::string Name;
};

/// A producer that recharges. Its three lists have an entry for each charge.
struct ReachingProductData final : ProducerRow {
  static constexpr std::string_view Schema = "ReachingProduct";
  void Describe(Fields& f) override;
  void Check(RowCheck& check) const override;

  int MaxOrderCount() const { return static_cast<int>(ChargeTime.size()); }
  int GetChargeTime(int index) const { return ChargeTime.at(index); }
  int GetSpeedUpJewel(int index) const { return SpeedUpJewel.at(index); }

  int MaxAmount = 0;
  std::vector<int> ChargeTime;
  std::vector<int> SpeedUpJewel;
  std::vector<int> ChargeAmount;
};

/// A producer that is used up after `Amount` items.
struct DisposableProductData final : ProducerRow, IConsumedByProbability {
  static constexpr std::string_view Schema = "DisposableProduct";
  void Describe(Fields& f) override;
  void Check(RowCheck& check) const override;

  bool UseEnergy = false;
  bool IsLock = false;
  int ChargeTime = 0;
  int SpeedUpJewel = 0;
  int Amount = 0;
};

/// Opens after a wait, and holds `Amount` items.
struct ChestData final : ProducerRow {
  static constexpr std::string_view Schema = "Chest";
  void Describe(Fields& f) override;

  int OpenTime = 0;
  int SpeedUpJewel = 0;
  int Amount = 0;
};

}  // namespace GameData
