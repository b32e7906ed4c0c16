#pragma once

#include <vector>

#include "cooking/ui/windows/controller_window.h"

class Button;
class PropItem;
class SceneObject;
class Slider;
class Text;
struct Window_Hide;

/// Warns that leaving the serve streak's level, or losing it, breaks the streak: its wins so far against its steps.
/// Closing it any way but by "keep playing" counts as leaving.
class Window_Leave_Marathon final : public Window_Base {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;

  /// The streak is running, this is its level and it has a win to lose.
  static bool CanShowWindow();
  void Show(bool loseByBoosters);
  /// Keep playing.
  void Hide();
  void HideContinue() { Controller().Hide(); }
  /// Shows the prize of step `index` alone; -1 closes the tips.
  void Click_ShowTips(int index);
  /// Confirms: the level ends as the way here says.
  void LeaveLevel();

 private:
  void OnWake() override;
  void OnDestroy() override;
  void OnWindowHide(const Window_Hide& e);
  void FillStepTips();

  std::vector<Ref<Button>> _cancelButtons;
  Ref<Button> _confirmButton;
  Ref<Slider> _sliderP;
  Ref<Text> _sliderText;
  std::vector<Ref<Text>> _stepTexts;
  std::vector<Ref<SceneObject>> _rectsStepTip;
  Ref<PropItem> _item;
  Ref<SceneObject> _boxClose;
  bool _isLoseByBoosters = true, _leaved = true;
  bool _init = false;
};
