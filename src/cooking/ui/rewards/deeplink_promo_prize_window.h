#pragma once

#include <optional>

#include "cooking/state/links/controller_deep_link.h"
#include "cooking/ui/windows/controller_window.h"

class Button;
class Setup_Event_Prize;
class Text;
struct Window_Hide;

/// The first waiting gift of a redeemed promo code. Whatever closes the window claims and credits it, once per showing.
class Window_Deeplinking_Promo_Prize final : public Window_Base {
 public:
  void Describe(Fields& f) override;

  void Show();
  void OnPressCollect() { Controller().Hide(); }

 private:
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnHide(const Window_Hide& e);

  Ref<Button> _confirm;
  Ref<Text> _message;
  Ref<Setup_Event_Prize> _rewards;
  std::optional<Controller_Deep_Link::Info_Deep_Link_Reward> _reward;
};
