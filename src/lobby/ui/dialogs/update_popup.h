#pragma once

#include <string>
#include <vector>

#include "base/task.h"
#include "engine/scene/component.h"

class Button;
class Text;

/// Asks every half hour whether this build is still current, and offers or demands the store. It is never stacked.
class UpdatePopup final : public Component {
 public:
  /// Empty outside the lobby.
  static Ref<UpdatePopup> Instance();

  void Describe(Fields& f) override;
  void Inject(Container& container) override;

  Task<> CheckUpdate();
  /// A forced update leaves no button but the store's.
  void Show(bool isForceUpdate);
  void MoveToStore();

 private:
  Ref<Button> _buttonUpdate;
  std::vector<Ref<Button>> _hideButtons;
};

/// Shows a code that the player can copy.
class RelaunchPopup final : public Component {
 public:
  void Describe(Fields& f) override;
  void Inject(Container& container) override;

  void Show(std::string code);
  void OnClickCopy();

 private:
  Ref<Text> _textCode;
  Ref<Button> _buttonCopy;
  std::string _code;
};
