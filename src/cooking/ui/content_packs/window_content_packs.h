#pragma once

#include "cooking/ui/windows/controller_window.h"

class Button;

/// A cooking window around the list of the player's whole packs; its button hides it.
class Window_Content_Packs final : public Window_Base {
 public:
  void Describe(Fields& f) override;

  void Show() { Controller().Show(); }
  void Hide() { Controller().Hide(); }

 private:
  void OnEnable() override;
  void OnDisable() override;

  Ref<Button> _hideButton;
};
