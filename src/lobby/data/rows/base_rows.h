#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "lobby/data/game_data.h"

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

  int Var_1 = 0;
};

}  // namespace GameData
