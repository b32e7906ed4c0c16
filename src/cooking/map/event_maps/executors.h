#pragma once

#include <vector>

#include "base/delegate.h"
#include "base/task.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

class VectorClip;

/// One scripted step of a map's scene.
class Executor_Base : public Component {
 public:
  /// Starts the step; what it sets moving goes on by itself.
  virtual void Execute() = 0;
};

/// Runs the scene's steps one after another, then its completion action: the diner's finale.
class Controller_Executor final : public Component {
 public:
  void Describe(Fields& f) override;
  static Ref<Controller_Executor> Instance();
  Task<> ExecuteCoroutine(Action<> onDone);
  void StartExecute(Action<> onDone) { ExecuteCoroutine(std::move(onDone)).Forget(); }

  std::vector<Ref<Executor_Base>> Executors;
  float ActionDelay = 0.1f;
  float LastDelay = 1.3f;

 private:
  void OnWake() override;
  void OnDestroy() override;
};

class Executor_Activate_Object final : public Executor_Base {
 public:
  void Describe(Fields& f) override;
  void Execute() override;

  std::vector<Ref<SceneObject>> Objects;
};

/// Plays a clip from a frame of its own: a finale's flourish.
class Executor_Swf_Animation final : public Executor_Base {
 public:
  void Describe(Fields& f) override;
  void Execute() override;

  Ref<VectorClip> ClipController;
  int StartFrame = 1;
};

/// Glides the map's camera to where this object stands.
class Executor_Camera_To_Point final : public Executor_Base {
 public:
  void Execute() override;

 private:
  Tween _tween;
};
