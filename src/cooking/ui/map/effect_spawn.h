#pragma once

#include "base/geometry.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

class Movement_Smooth_Bezier;
class Text;

/// A count shown as items land: each step swells the text, which settles back to its size.
class Effect_Counter final : public Component {
 public:
  void Describe(Fields& f) override;

  /// Shows `startCount` and owes `count` steps (down when negative); `maxCount` below 0 means none.
  void SetupCounter(int startCount, int count, int maxCount);
  /// Takes one of the owed steps now and shows it at once, or after `delay` seconds.
  void ChangeCounter(float delay = 0);
  bool IsComplete() const { return _count == 0; }
  int CurCount() const { return _curCount; }

  float TextMaxScale = 1.3f;
  float TextScaleReduce = 3;

 private:
  void OnStart() override;
  void OnLateUpdate() override;
  void TextStep();
  void Draw();

  Ref<Text> _text;
  float _textScale = 1;
  int _curCount = 0;
  int _count = 0;
  bool _increase = true;
  int _maxCount = -1;
};

/// Flies copies of a small template along curves: into a counter one after another, or scattered away.
class Effect_Spawn final : public Component {
 public:
  void Describe(Fields& f) override;

  /// `amount` flights from `from` into the destination, the counter counting from `startCount` as each lands.
  void Spawn(int startCount, int amount, const Ref<Transform>& from, bool respawn, int maxCount);
  /// `count` flights from `from` out to random places around it.
  void SpawnLostCupcakes(int count, const Ref<Transform>& from);

  /// Kept hidden; each flight is a copy of it.
  Ref<Movement_Smooth_Bezier> Flight;
  Ref<Transform> MovementDestination;
  float SpawnDelay = 0.1f;
  /// In the frame of the flight's line: x along it, y across it.
  Vector2 MoveMiddlePoint, MoveMiddle2Point;
  float MovePathRandom = 0.2f;
  Ref<::Effect_Counter> Effect_Counter;

 private:
  void OnDestroy() override { _sequence.Kill(); }
  void StartFlight(bool collectable);
  Vector3 SourceIn(const Ref<Transform>& from) const;

  Vector3 _from;
  bool _respawn = true;
  TweenSequence _sequence;
};
