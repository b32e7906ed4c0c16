/*
 * Picks a food's picture by its upgrade level, or by its own level together with that of another
 * food. The lookups pull a level outside a filled list to the nearest end, and give an empty
 * sprite for an empty list.
 */
#include "cooking/kitchen/taps/food_sprites.h"

#include <algorithm>

#include "base/fields.h"
#include "base/format.h"
#include "base/strings.h"
#include "framework/log/log.h"

void Sprites_Type_Food::Describe(Fields& f) { f("Levels", _levels); }

Sprite Sprites_Type_Food::operator[](int index) const {
  if (index >= Count()) Log::TraceError(Tag_Cooking_Log::Task, "ArgumentOutOfRange: Sprites_Type_Food");
  if (_levels.empty()) return {};
  return _levels[std::clamp(index, 0, Count() - 1)];
}

void Sprite_Food_Condition::Describe(Fields& f) {
  f("ContainsFood", ContainsFood);
  f("LevelSprites", LevelSprites);
}

const std::vector<std::string>& Sprite_Food_Condition::ConditionsForFood() const {
  // The text is split on the first call and kept, so a later change to ContainsFood has no effect
  // here.
  if (!_split) {
    _containsFoods = Strings::Split(ContainsFood, '&');
    _split = true;
  }
  return _containsFoods;
}

Sprite Sprite_Food_Condition::GetForLevel(int level) const {
  if (LevelSprites.empty()) return {};
  return LevelSprites[std::clamp(level, 0, static_cast<int>(LevelSprites.size()) - 1)];
}

void Sprite_Food_Depend::Describe(Fields& f) {
  f("DependFood", DependFood);
  f("LevelSprites", LevelSprites);
}

Sprite Sprite_Food_Depend::GetForLevel(int foodLevel, int dependLevel) const {
  if (LevelSprites.empty()) return {};
  const int count = static_cast<int>(LevelSprites.size());
  if (foodLevel >= count) {
    Log::TraceError(Tag_Cooking_Log::Kitchen,
                    Format("DependFood: {0}. LevelFood:{1} > LevelSpritesCount: {2}", DependFood, foodLevel, count));
  }
  const Sprites_Type_Food& entry = LevelSprites[std::clamp(foodLevel, 0, count - 1)];
  // An empty entry is caught here because operator[] would log an error for it before giving the
  // same empty sprite.
  return entry.Count() > 0 ? entry[dependLevel] : Sprite();
}
