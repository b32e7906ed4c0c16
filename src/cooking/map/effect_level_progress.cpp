/*
 * Animates a won tier on its map node: AnimateLevel finds the node and picks one of two sequences
 * by the number of tiers passed. For the first tier a burst plays and the node's sprite changes;
 * for later ones a badge flies in and the sprite changes on landing. Both sequences keep the old
 * sprite until that moment, and both go on without the effect if its template cannot be loaded.
 */
#include "cooking/map/effect_level_progress.h"

#include <algorithm>

#include "base/fields.h"
#include "cooking/map/level.h"
#include "cooking/map/map_starter.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/ui/animation/helper_tween.h"
#include "engine/content/resources.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"

REGISTER_COMPONENT(Effect_Fly_Level);

namespace {

constexpr ShakeStyle Shake{.Vibrato = 10, .Randomness = 90};
constexpr const char* BadgeTemplate = "cooking/map/fly_level";
/// Where a badge sets out from, far off the screen's upper right.
constexpr Vector3 FlightStart{3000, 1500, 0};
constexpr float FlightSpeedScale = 1.25f;

void Hide(const Ref<Effect_Fly_Level>& effect) {
  if (effect) effect->GetObject().SetActive(false);
}

}  // namespace

void Effect_Fly_Level::Describe(Fields& f) {
  f("Parts", Parts);
  f("Particles", Particles);
}

// Changing the parent keeps the world position; the local scale is then reset so that the badge is
// scaled by its node alone.
void Effect_Fly_Level::Init(Transform& parent, int level, bool image, bool particles) {
  GetTransform().SetParent(&parent, true);
  GetTransform().SetLocalScale({1, 1, 1});
  // The inner max keeps the upper bound at 0 for an empty list, since std::clamp needs bounds in
  // order. With 3 parts, level 5 shows part 2.
  const int shown = std::clamp(level, 0, std::max(static_cast<int>(Parts.size()) - 1, 0));
  for (int i = 0; i < static_cast<int>(Parts.size()); ++i) {
    if (Parts[i]) Parts[i]->SetActive(image && i == shown);
  }
  if (!particles && Particles) Particles->Stop();
}

void Effect_Level_Progress::AnimateLevel(const LevelId& level) {
  // Custom levels, and levels without a node to be found, get no animation.
  if (level.IsCustomLevel()) return;
  const Ref<Level> node = MapStarter::FindLevelById(level);
  if (!node) return;
  const int passed = Controller_Progress::Instance()->GetLevelMaxSubLevel(level);
  // A count of 0 or 1 plays the first-tier animation; from 2 up a badge flies.
  passed > 1 ? StartNextLevelAnimation(*node, passed) : StartFirstLevelAnimation(*node);
}

Sprite Effect_Level_Progress::GetLevelSprite(const Level& level, int index) {
  if (level.LevelSprs.empty()) return {};
  return level.LevelSprs[std::clamp<int>(index, 0, static_cast<int>(level.LevelSprs.size()) - 1)];
}

void Effect_Level_Progress::SetLevelSprite(Level& level, int index) {
  level.ForceSetupImage(GetLevelSprite(level, index));
}

Ref<Effect_Fly_Level> Effect_Level_Progress::Effect_Spawn(Level& level) {
  const Ref<Effect_Fly_Level> badge = Resources::Load<Effect_Fly_Level>(BadgeTemplate);
  if (!badge) return {};
  Transform& node = level.GetTransform();
  const Ref<Effect_Fly_Level> copy = Instantiate(badge, &node);
  copy->GetTransform().SetPosition(node.Position());
  copy->GetTransform().SetAngles({});
  copy->GetObject().SetActive(true);
  return copy;
}

Ref<Effect_Fly_Level> Effect_Level_Progress::SpawnAsParticles(Level& level) {
  const Ref<Effect_Fly_Level> burst = Effect_Spawn(level);
  if (burst) burst->Init(level.GetTransform(), 0, false, true);
  return burst;
}

Ref<Effect_Fly_Level> Effect_Level_Progress::SpawnAsImage(Level& level, int subLevel) {
  const Ref<Effect_Fly_Level> badge = Effect_Spawn(level);
  // Tiers count from 1 and Parts from 0, so tier 2 shows Parts[1].
  if (badge) badge->Init(level.GetTransform(), subLevel - 1, true, false);
  return badge;
}

void Effect_Level_Progress::StartFirstLevelAnimation(Level& level) {
  SetLevelSprite(level, 0);
  const Ref<Effect_Fly_Level> burst = SpawnAsParticles(level);
  Transform& node = level.GetTransform();
  // The old sprite stays for half a second under the burst, changes just before the shake, and the
  // burst is hidden last.
  TweenSequence(&level)
      .SetId("Effect_Level_Progress.StartFirstLevelAnimation")
      .AppendInterval(0.5f)
      .AppendCallback({&level, [&level] { SetLevelSprite(level, 1); }})
      .Append(Tween::ShakeScale(node, 0.4f, 0.2f, Shake))
      .AppendCallback({&level, [burst] { Hide(burst); }});
}

void Effect_Level_Progress::StartNextLevelAnimation(Level& level, int subLevel) {
  Transform& node = level.GetTransform();
  const Ref<Effect_Fly_Level> badge = SpawnAsImage(level, subLevel);
  // Spawning puts the badge on the node, so the far starting point has to be set afterwards.
  if (badge) badge->GetTransform().SetPosition(node.Position() + FlightStart);
  // For tier 3 the node keeps sprite 2 during the flight and takes sprite 3 on landing. Without a
  // badge the change and the shake come at once.
  SetLevelSprite(level, subLevel - 1);
  TweenSequence sequence = TweenSequence(&level).SetId("Effect_Level_Progress.StartNextLevelAnimation");
  // The new tier flies in from afar; the node takes it with a shake.
  if (badge) Helper_Tween::SendItemTo(sequence, &badge->GetTransform(), &node, nullptr, FlightSpeedScale);
  sequence
      .AppendCallback({&level,
                       [&level, subLevel, badge] {
                         SetLevelSprite(level, subLevel);
                         Hide(badge);
                       }})
      .Append(Tween::ShakeScale(node, 0.4f, 0.2f, Shake));
}
