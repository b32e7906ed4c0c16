/*
 * Answers a request for a shop section with a dialog: "Coins" picks the text about lacking coins,
 * any other section the one about jewels, and without a dialog instance nothing is shown.
 */
#pragma once

#include <string_view>

#include "base/unbuilt.h"
#include "lobby/economy/fund_controller.h"
#include "lobby/ui/dialogs/dialog_popup.h"

/// The lobby's shop window.
class ShopPopup final : public BasePopup {
 public:
  static void Open(std::string_view section, ShopFrom) {
    UNBUILT("lobby shop: UIViewController::ShowView(ViewDB::Shop, section, from) in place of the dialog");
    const auto dialog = DialogPopup::Instance();
    if (dialog) dialog->DialogForget(section == "Coins" ? "Lack_Coins" : "Lack_Jewels", "Lack_Title");
  }

  void JumpToData(std::string_view /*section*/, float /*seconds*/) { UNBUILT("lobby shop"); }
};
