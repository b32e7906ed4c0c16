#pragma once

#include "engine/scene/component.h"
#include "engine/scene/event_list.h"

class VectorClip;

/// Plays a clip as a scene action, such as a machine's start, with events before and after. Under the chef's help,
/// or in a tutorial when asked, the clip is skipped and its still picture shown.
class Action_Animated final : public Component {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;
  /// For the content check: a clip is needed.
  bool CheckDescription() const;

  void DoAction();
  bool AnimationPlaying() const { return _animationPlaying; }

  Ref<VectorClip> TargetController;
  Ref<SceneObject> OffReplacer;
  bool SkipOnTutorial = false;
  EventList<> OnAnimStart;
  EventList<> OnAnimFinish;

 private:
  void OnUpdate() override;
  void ShowClip(bool clip);

  bool _animationPlaying = false;
};
