#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "economy/game_data.h"

namespace GameData {

/// A player level, keyed by its number.
struct LevelData final : Row {
  static constexpr std::string_view Schema = "Level";
  void Describe(Fields& f) override;
  void Check(RowCheck& check) const override;

  int Level = 0;
  /// From this level to the next.
  int Exp = 0;
  /// Boosters for reaching it, each as "Name-count".
  std::vector<std::string> Reward;
};

/// A single tuning value, read by its key.
struct Game_BaseData final : Row {
  static constexpr std::string_view Schema = "Game_Base";
  void Describe(Fields& f) override;

  /// 0 without a row.
  static int ValueOf(std::string_view key);

  int Var_1 = 0;
};

/// A setting of the shop, read by its key from the column of its type.
struct Shop_BaseData final : Row {
  static constexpr std::string_view Schema = "Shop_Base";
  void Describe(Fields& f) override;

  std::string Var_0;
  std::vector<std::string> Var_1;
  std::vector<int> Var_2;
  int Var_3 = 0;
  bool Var_4 = false;
};

}  // namespace GameData
