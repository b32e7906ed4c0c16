#pragma once

#include <string>

#include "cooking/ui/windows/controller_window.h"

class Button;
class Text;

/// Names an achievement that reached its next level; its button opens the list at that achievement.
class Notification_Achievement final : public Window_Base {
 public:
  void Describe(Fields& f) override;
  bool CheckDescription() const;

  void Init(const std::string& name);
  void OnClick();

  const std::string& Name() const { return _achievementName; }

 private:
  void OnWake() override { CheckDescription(); }

  Ref<Text> _achievementNameText;
  Ref<Button> _button;
  std::string _nameFormat = "AchievementsUI.Items.{0}.Name";
  std::string _achievementName;
};
