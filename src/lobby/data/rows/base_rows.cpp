/*
 * Ties the fields of the level, game and shop tables to their column names, checks the level rows
 * and reads single game values.
 */
#include "lobby/data/rows/base_rows.h"

#include "base/fields.h"
#include "base/strings.h"
#include "ids/booster_name.h"
#include "lobby/data/row_check.h"

namespace GameData {
namespace {

const Kind<LevelData> Levels;
const Kind<Game_BaseData> GameValues;
const Kind<Shop_BaseData> ShopValues;

}  // namespace

void LevelData::Describe(Fields& f) {
  f("Level", Level);
  f("Exp", Exp);
  f("Reward", Reward);
}

void LevelData::Check(RowCheck& check) const {
  // Level 7 needs the key "7"; "07" is reported.
  check.Require(Key == std::to_string(Level), "the key must be the level");
  check.Require(Exp > 0, "a level must take experience");
  for (const std::string& entry : Reward) {
    const auto parts = Strings::SplitViews(entry, '-');
    // The size is tested first, so parts[1] is not read when there is no second part. "A-3-1" is
    // reported as well, having three.
    check.Require(parts.size() == 2 && ParseEnum<BoosterName>(parts[0]) && Strings::TryParseInt(parts[1]),
                  entry + " is not a booster and a count");
  }
}

void Game_BaseData::Describe(Fields& f) { f("Var_1", Var_1); }

int Game_BaseData::ValueOf(std::string_view key) {
  const auto* row = Find<Game_BaseData>(key);
  // A stored 0 and a missing row look the same to the caller.
  return row ? row->Var_1 : 0;
}

void Shop_BaseData::Describe(Fields& f) {
  f("Var_0", Var_0);
  f("Var_1", Var_1);
  f("Var_2", Var_2);
  f("Var_3", Var_3);
  f("Var_4", Var_4);
}

}  // namespace GameData
