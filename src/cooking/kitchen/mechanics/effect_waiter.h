#pragma once

#include "base/geometry.h"
#include "cooking/utils/pool.h"
#include "engine/tween/tween.h"

/// The waiter who carries what the waiter booster serves: he pops up under the item, lifts it and is gone.
class Effect_Waiter final : public Component, public IPoolHandler {
 public:
  void Register() override { Pool::Register(this); }
  void Init() override;
  void Deinit() override;
  /// Back to the pool.
  void Save();
  void StartPlay(Vector3 startPos, Vector2 moveUpDistance, float moveUpDuration);

  bool IsPlaying() const { return _playing; }

 private:
  TweenSequence _seq;
  bool _playing = false;
};
