#include "cooking/map/effect_level_progress.h"

#include <algorithm>

#include "cooking/map/level.h"
#include "cooking/map/map_starter.h"
#include "cooking/state/campaign/controller_progress.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"

namespace {

constexpr ShakeStyle Shake{.Vibrato = 10, .Randomness = 90};

}  // namespace

void Effect_Level_Progress::AnimateLevel(const LevelId& level) {
  if (level.IsCustomLevel()) return;
  const Ref<Level> node = MapStarter::FindLevelById(level);
  if (!node) return;
  const int passed = Controller_Progress::Instance()->GetLevelMaxSubLevel(level);
  passed > 1 ? StartNextLevelAnimation(*node, passed) : StartFirstLevelAnimation(*node);
}

Sprite Effect_Level_Progress::GetLevelSprite(const Level& level, int index) {
  if (level.LevelSprs.empty()) return {};
  return level.LevelSprs[std::clamp<int>(index, 0, static_cast<int>(level.LevelSprs.size()) - 1)];
}

void Effect_Level_Progress::SetLevelSprite(Level& level, int index) {
  level.ForceSetupImage(GetLevelSprite(level, index));
}

void Effect_Level_Progress::StartFirstLevelAnimation(Level& level) {
  SetLevelSprite(level, 0);
  Transform& node = level.GetTransform();
  TweenSequence(&level)
      .SetId("Effect_Level_Progress.StartFirstLevelAnimation")
      .AppendInterval(0.5f)
      .AppendCallback({&level, [&level] { SetLevelSprite(level, 1); }})
      .Append(Tween::ShakeScale(node, 0.4f, 0.2f, Shake));
}

void Effect_Level_Progress::StartNextLevelAnimation(Level& level, int subLevel) {
  SetLevelSprite(level, subLevel - 1);
  Transform& node = level.GetTransform();
  // The new tier drops onto the node from above, and the node takes it with a shake.
  TweenSequence(&level)
      .SetId("Effect_Level_Progress.StartNextLevelAnimation")
      .Append(Tween::PunchScale(node, Vector3{0.3f, 0.3f, 0}, 0.625f))
      .AppendCallback({&level, [&level, subLevel] { SetLevelSprite(level, subLevel); }})
      .Append(Tween::ShakeScale(node, 0.4f, 0.2f, Shake));
}
