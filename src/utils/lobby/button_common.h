#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

class Image;
class Text;

/// Dresses a button in one of three states. It shows none until `SetState`.
class ButtonCommon final : public Component {
 public:
  NAMED_MEMBER_ENUM(State, Green, Red, Gray);

  /// The term of the label in one state.
  struct ButtonStateOption {
    void Describe(Fields& f);

    State state = State::Green;
    std::string key;
  };

  void Describe(Fields& f) override;

  State GetState() const { return _buttonState; }
  void SetState(State buttonState);
  /// Does nothing on an object without a button.
  void AddListener(Action<> action);

 private:
  std::vector<ButtonStateOption> _buttonStateOptions;
  Ref<Image> _buttonImage;
  Ref<Text> _buttonText;
  /// The texts whose outline and shadow follow the state.
  Ref<Text> _outline;
  Ref<Text> _shadow;
  State _buttonState = State::Green;
};
