#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/fields.h"
#include "base/ordered_map.h"
#include "economy/game_data.h"

NAMED_ENUM(PointEarnType, ConsumeEnergy = 1, MergeItem);

namespace GameData {

/// A piggy bank, keyed by the shop item that breaks it.
struct Shop_PiggyBankData final : Row {
  static constexpr std::string_view Schema = "Shop_PiggyBank";
  void Describe(Fields& f) override;

  int MaxPoint = 0;
  /// The points for one unit of each thing that fills it.
  OrderedMap<PointEarnType, float> EarnRatios;
  /// It fills with quests and won levels.
  bool Vip = false;
};

}  // namespace GameData

/// A bank's amount or level has changed.
struct PiggyBankUpdate {
  std::string Key;
};

/// The VIP banks were paid into.
struct VipPiggyBankChanged {};

/// One saved piggy bank.
struct PiggyBankLocal {
  void Describe(Fields& f);

  int Amount = 0;
  /// How often it has been broken.
  int Level = 0;
  bool Enabled = true;
};

/// The player's piggy banks. Each gets its record with its first point.
struct PiggyBankDataLocal {
  void Describe(Fields& f);

  /// Good until another bank gets its record.
  PiggyBankLocal* GetData(std::string_view key) { return Banks.Find(key); }
  /// Gives how much went in.
  int Add(const GameData::Shop_PiggyBankData& bank, int amount);
  void AddVipBank(int amount, bool show);

  OrderedMap<std::string, PiggyBankLocal> Banks;

 private:
  UnknownMembers _unknown;
};
