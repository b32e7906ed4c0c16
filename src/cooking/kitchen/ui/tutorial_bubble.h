#pragma once

#include <string_view>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/component.h"

class Animator;
class Image;
class Text;
struct State_Tutorial_Bubble;

/// The speech bubble of a step-by-step lesson: its text, its place, the speaker's face, and how it comes and goes.
class Bubble_Tutorial final : public Component {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;

  /// An empty key keeps the text it has; without `anchor` the bubble stays where it is.
  void SetState(const State_Tutorial_Bubble& state, std::string_view localeKey, bool anchor);
  void Hide();
  /// The end of the hide animation calls it.
  void OnHided();
  /// An index past the faces changes nothing.
  void SetExpression(int index);

  Ref<::Text> Text;
  Ref<Image> BubbleImgae;
  std::vector<Sprite> BubbleExpression;

 private:
  void OnWake() override;

  Ref<Animator> _animator;
};

/// Keeps an element of the interface on the screen: whenever an edge leaves it, the element slides back.
class Screen_Text_In final : public Component {
 public:
  void Describe(Fields& f) override;

  /// World units a second.
  float Speed = 500;
  bool X = true;
  bool Y = false;

 private:
  void OnStart() override;
  void OnUpdate() override;

  Ref<Transform> _rectTransform;
};
