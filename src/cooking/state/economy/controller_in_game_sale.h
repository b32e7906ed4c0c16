#pragma once

#include <string_view>

#include "cooking/state/config/in_game_sale_config.h"
#include "cooking/state/core/controller_unbuilt.h"

/// The booster packs that are offered for spoons at chosen moments.
class Controller_In_Game_Sale final : public Controller_Unbuilt<Controller_In_Game_Sale> {
 public:
  UNBUILT("in-game sales");
  using Controller_Unbuilt::Controller_Unbuilt;

  const InGameSaleConfig::SalePackInfo* GetPackInfo(std::string_view /*pack*/) const { return nullptr; }
  bool TryBuyPack(std::string_view /*pack*/) { return false; }
  void ApplyPackShow(std::string_view /*pack*/) {}
  std::string GetPackNameToShow() const { return {}; }
  void CheckReplayLevel(bool /*isReplay*/) {}
};
REGISTER_STATE_CONTROLLER(Controller_In_Game_Sale);
