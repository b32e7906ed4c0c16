#pragma once

#include <vector>

#include "cooking/ui/animation/helper_tween.h"
#include "cooking/utils/pool.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

class Level;
class ParticleSystem;
struct Replay_StateChanged;

/// The badge over a level that is offered again: it hops and turns, sparkling while it turns. It rests in the
/// map's pool between levels.
class ReplayMark final : public Component, public IPoolHandler {
 public:
  void Describe(Fields& f) override;
  void Register() override { Pool::Register(this); }
  void Init() override;
  void Deinit() override;

 private:
  void OnDisable() override { _seq = Helper_Tween::ResetSequence(_seq); }

  Ref<Transform> _rotateTarget;
  Ref<ParticleSystem> _particles;
  float _rotateDuration = 0.6f;
  TweenSequence _seq;
};

/// Puts a replay mark on the map's levels that can be played again, and takes it off once they no longer can.
class Manager_Replay final : public Component {
 public:
  void Describe(Fields& f) override;

  void TryMarkLevels();
  /// The node's look for a replay, or back to its own.
  void SetSprite(Level& level, const Sprite& sprite);
  bool HasMark(const Level& level) const;

 private:
  struct Marked {
    Ref<Level> Node;
    Ref<ReplayMark> Mark;
    Sprite Original;
  };

  void OnStart() override;
  void OnDestroy() override;
  void OnReplayStateChanged(const Replay_StateChanged&) { TryMarkLevels(); }
  void AddMark(Level& level);
  void RemoveMark(size_t index);

  Sprite _levelSprite;
  std::vector<Marked> _marked;
  bool _subscribed = false;
};
