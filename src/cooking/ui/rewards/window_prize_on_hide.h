#pragma once

#include "cooking/ui/windows/controller_window.h"

class Button;
class Setup_Event_Prize;
class Text;
struct Window_Hide;

/// A window that shows a gift and pays it as it closes, however it is closed: by its button or by the back key.
class Window_Prize_On_Hide : public Window_Base {
 public:
  void Describe(Fields& f) override;
  void OnPressCollect() { Controller().Hide(); }

 protected:
  /// Pays what this showing holds; asked at every hide of this window, so it must pay only once.
  virtual void PayOnHide() = 0;
  Text& Message() const { return *_message; }
  Setup_Event_Prize& Rewards() const { return *_rewards; }

 private:
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnHide(const Window_Hide& e);

  Ref<Button> _confirm;
  Ref<Text> _message;
  Ref<Setup_Event_Prize> _rewards;
};
