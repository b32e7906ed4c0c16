#pragma once

#include <string>

#include "cooking/ui/windows/controller_window.h"

/// Stops a build that is too old: the player can go to the store, or quit.
class Window_Force_Update final : public Window_Base {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;
  /// Only a build with the debug interface shows the reason.
  void Show(const std::string& reason);

 private:
  void OnButtonOk();
  void OnButtonClose();

  Ref<Text> _debugText;
};

/// Stops a build that cannot read the save: the player can quit, or log out and so give that save up.
class Window_Incompatible_Save final : public Window_Base {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;

 private:
  void OnEnable() override;
  bool CanLogOut() const;
  void OnButtonClose();
  void OnButtonLogout();
  void OnClickSupport();

  Ref<SceneObject> _supportButton;
  Ref<Text> _logoutButtonText;
  bool _enableLogout = false;
};
