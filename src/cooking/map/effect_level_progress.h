#pragma once

#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/component.h"

class Level;
class LevelId;
class ParticleSystem;

/// The badge of a won tier that flies onto its node, or the burst of sparkles of the first.
class Effect_Fly_Level final : public Component {
 public:
  void Describe(Fields& f) override;
  /// Under `parent` where it stands; shows the part of that tier alone when asked for a picture.
  void Init(Transform& parent, int level, bool image, bool particles);

  std::vector<Ref<SceneObject>> Parts;
  Ref<ParticleSystem> Particles;
};

/// Shows a won tier on its level's node of the map.
class Effect_Level_Progress {
 public:
  static void AnimateLevel(const LevelId& level);
  static void StartFirstLevelAnimation(Level& level);
  static void StartNextLevelAnimation(Level& level, int subLevel);
  /// Clamped to the node's list.
  static Sprite GetLevelSprite(const Level& level, int index);
  static void SetLevelSprite(Level& level, int index);
  /// A badge on the node, none without its template.
  static Ref<Effect_Fly_Level> Effect_Spawn(Level& level);
  static Ref<Effect_Fly_Level> SpawnAsParticles(Level& level);
  static Ref<Effect_Fly_Level> SpawnAsImage(Level& level, int subLevel);
};
