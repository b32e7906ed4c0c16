#pragma once

#include <string>
#include <vector>

#include "cooking/state/core/controller_unbuilt.h"

/// Shows the cooking mode's adverts.
class Controller_Advertisement final : public Controller_Unbuilt<Controller_Advertisement> {
 public:
  UNBUILT("advertisement");
  using Controller_Unbuilt::Controller_Unbuilt;

  bool CanShowAd(std::string_view /*placement*/) const { return false; }
  void ShowAd(std::string_view /*placement*/, Action<bool> onFinish) { onFinish(false); }
  std::vector<std::string> AdShowAttemptsInCurrentSession() const { return {}; }
};
REGISTER_STATE_CONTROLLER(Controller_Advertisement);
