/*
 * Refreshes the perks and the remaining subscription time each time the view starts to show. The
 * time is worked out once per showing and does not count down.
 */
#include "lobby/features/vip/vip_equity_popup.h"

#include "engine/render/text.h"
#include "engine/scene/component_registry.h"
#include "lobby/features/vip/subscribe_vip_controller.h"
#include "lobby/features/vip/vip_perks_view.h"
#include "utils/lobby/duration_text.h"
#include "utils/lobby/term_format.h"

REGISTER_COMPONENT(VipEquityPopup);

void VipEquityPopup::Describe(Fields& f) {
  BasePopup::Describe(f);
  f("Perks", _perks).Required();
  f("Until", _until).Required();
}

void VipEquityPopup::OnStartShow() {
  BasePopup::OnStartShow();
  _perks->Refresh();
  const auto vip = SubscribeVIPController::Instance();
  // Without the controller, or once the date has passed, this is not above 0 and the line below is
  // left empty.
  const double minutes = vip ? (vip->ExpireDate() - Clock::UtcNow()).TotalMinutes() : 0;
  _until->SetText(
      minutes > 0 ? AppUtils::TermFormat("VipStatus_Active", AppUtils::GetTwoDuration_Min(static_cast<float>(minutes)))
                  : std::string());
}
