#include "cooking/ui/window_events/event_popup_views.h"

#include "boot/profile/user_data.h"
#include "cooking/ui/window_events/lobby_state.h"
#include "views/base_popup.h"
#include "views/ui_view_controller.h"

namespace EventPopupViews {

bool IsShown(const char* view) {
  const auto popup = UIViewController::CheckView<BasePopup>(view);
  return popup && popup->IsShown();
}

bool MayOpenByThemselves() { return LobbyState::IsShopSaleOpen(); }

bool FirstHourOver() {
  // Read from the profile: a town's map runs without the lobby's quests.
  return LobbyState::IsFirstHourOver();
}

bool ShowOnce(const char* view) {
  // A town's map has no lobby views: the event waits for the lobby, and the map shows its own windows.
  if (!UIViewController::Instance() || IsShown(view)) return false;
  UIViewController::ShowView(view);
  return true;
}

}  // namespace EventPopupViews
