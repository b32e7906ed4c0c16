#pragma once

#include "base/delegate.h"
#include "cooking/ui/windows/controller_window.h"

class Button;
class SceneObject;
class Text;
struct Window_Hide;

/// Invites the player to log in, with the reward that the first login brings. It answers once: yes when the player
/// confirmed, no when the window was closed any other way.
class Window_Login final : public Window_Base {
 public:
  void Describe(Fields& f) override;
  void Show(Action<bool> onAnswer);

 private:
  void OnWake() override;
  void OnEnable() override;
  void OnDestroy() override;
  void OnConfirm();
  void OnWindowHide(const Window_Hide& e);
  void Answer(bool confirmed);

  Ref<Button> _confirmButton;
  Ref<Text> _spoonsCount, _goldCount;
  Ref<SceneObject> _mainHeader, _swappedHeader;
  Action<bool> _onAnswer;
  bool _confirmed = false, _subscribed = false;
};
