#pragma once

#include <string>
#include <vector>

#include "engine/render/sprite.h"

class Fields;

/// One picture for each upgrade level.
class Sprites_Type_Food {
 public:
  void Describe(Fields& f);

  int Count() const { return static_cast<int>(_levels.size()); }
  const std::vector<Sprite>& LevelSprites() const { return _levels; }
  /// Clamped into the list; asking past its end is a content fault, and is logged.
  Sprite operator[](int index) const;

 private:
  std::vector<Sprite> _levels;
};

/// Pictures that apply while the dish also holds some other foods.
struct Sprite_Food_Condition {
  /// Food types joined by "&".
  std::string ContainsFood;
  std::vector<Sprite> LevelSprites;

  void Describe(Fields& f);
  const std::vector<std::string>& ConditionsForFood() const;
  /// Clamped into the list; none when it is empty.
  Sprite GetForLevel(int level) const;

 private:
  mutable std::vector<std::string> _containsFoods;
  mutable bool _split = false;
};

/// Pictures by the food's own level and by the level of another food.
struct Sprite_Food_Depend {
  std::string DependFood;
  std::vector<Sprites_Type_Food> LevelSprites;

  void Describe(Fields& f);
  Sprite GetForLevel(int foodLevel, int dependLevel) const;
};
