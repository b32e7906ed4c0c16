#pragma once

#include <vector>

#include "base/geometry.h"
#include "base/signal.h"
#include "cooking/state/config/level_target.h"
#include "cooking/utils/pool.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

class Appear_Scene_Boosters;
class Starter_Kitchen;
struct Booster_StateChange;

/// Something that counts for the level's first target, flying from where it happened to the target's counter.
class Effect_Target final : public Component, public IPoolHandler {
 public:
  void Describe(Fields& f) override { f("Type", Type); }
  void Register() override { Pool::Register(this); }
  void Init() override { _inPool = false; }
  void Deinit() override { _inPool = true; }

  void StartPlay(const Ref<Transform>& parent, Vector3 position);

  int Type = 1;

 private:
  void Finish();

  bool _inPool = false;
};

/// The kitchen's own effects for one level: when play may begin, the kitchen's clips kept in step with the pause, the
/// closed sign, the sound cut at the end, the counts that fly to the target, and the looks that boosters change.
class Effects_Kitchen_Visual {
 public:
  static constexpr const char* KitchenClipGroup = "Kitchen";

  Effects_Kitchen_Visual(Starter_Kitchen& kitchen, Ref<Transform> effectParent);
  ~Effects_Kitchen_Visual() { DeInit(); }

  /// Play begins once the region's opening effect has set every booster flying, or at once without one.
  void SetupStartEffect();
  /// The scene's boosters fly in, after the appear effect's own delay.
  void PlayEffect_Appear();
  void Update();
  void ScheduleSoundOff(float endTime);
  void TryShowEffect_Target(Vector3 position, LevelTarget::Types kind);
  void PlayEffect_Eco_Food();
  void PlayChefHelpingEffect();
  void DeInit();

  /// The effect type and whether it shows, for a kind on the first target of the running sub-level.
  static bool ShowsFor(LevelTarget::Types kind, const LevelTarget& firstTarget);
  static Ref<Effect_Target> GetEffect(int type);
  static bool SelectEffectByType(const Effect_Target& effect, int type) { return effect.Type == type; }

 private:
  void OnBoosterChange(const Booster_StateChange& e);

  Ref<Starter_Kitchen> _kitchen;
  Ref<Transform> _effectParent;
  Ref<SceneObject> _closedNameplate;
  Ref<Appear_Scene_Boosters> _startEffect;
  TweenSequence _soundShutSeq;
  std::vector<TweenSequence> _tempSeqs;
  ListenerToken _boosterToken = ListenerToken::None;
};
