#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "ids/level_type.h"

class VectorClip;

/// Picks the gift box of a reached step: one box per step, the later the grander, so that the checkpoint's reward
/// shows which step it pays.
class Selector_Extra_Content_Gift final : public Component {
 public:
  void Describe(Fields& f) override;

  /// Shows the box of the event's step and returns it; none when the step has no box.
  Ref<VectorClip> SetupBox();

  std::vector<Ref<VectorClip>> Gifts;
  ::LevelType Type = ::LevelType::ExtraContent;

 private:
  void OnEnable() override;
  int ProgressIndex() const;
};

/// Turns a hint arrow to point one way; templates and clips name the way.
class ArrowHint final : public Component {
 public:
  void DescribeOperations(Operations& op) override;

  void Up() { Turn(180); }
  void Down() { Turn(0); }
  void Right() { Turn(90); }
  void Left() { Turn(-90); }

 private:
  void Turn(float degrees);
};
