#pragma once

#include "engine/render/sprite.h"

class Level;
class LevelId;

/// Shows a won tier on its level's node of the map.
class Effect_Level_Progress {
 public:
  static void AnimateLevel(const LevelId& level);
  static void StartFirstLevelAnimation(Level& level);
  static void StartNextLevelAnimation(Level& level, int subLevel);
  /// Clamped to the node's list.
  static Sprite GetLevelSprite(const Level& level, int index);
  static void SetLevelSprite(Level& level, int index);
};
