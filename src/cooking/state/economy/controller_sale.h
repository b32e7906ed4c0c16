#pragma once

#include "cooking/state/core/controller_unbuilt.h"

/// The timed sales of the shop.
class Controller_Sale final : public Controller_Unbuilt<Controller_Sale> {
 public:
  UNBUILT("sales");
  using Controller_Unbuilt::Controller_Unbuilt;

  bool IsSaleActive() const { return false; }
};
REGISTER_STATE_CONTROLLER(Controller_Sale);
