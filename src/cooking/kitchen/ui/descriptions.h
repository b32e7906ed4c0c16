#pragma once

#include "cooking/state/config/level_target.h"
#include "engine/scene/component.h"

class Text;

/// Marks the view of one kind of target, with the label that counts it.
class Description_Target final : public Component {
 public:
  void Describe(Fields& f) override;
  /// The label named in the template, or else the text on this object.
  Ref<Text> Label() const;

  LevelTarget::Types Type = LevelTarget::Types::Money;

 private:
  Ref<Text> _label;
};

/// Marks the view of one kind of limit.
class Description_Limit final : public Component {
 public:
  void Describe(Fields& f) override { f("Type", Type); }

  LevelLimit::Types Type = LevelLimit::Types::NotOvercook;
};
