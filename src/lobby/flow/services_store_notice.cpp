/*
 * Polls on each fixed tick whether the local services' store is out of reach, and at the first hit
 * puts a popup into the window queue.
 */
#include "lobby/flow/services_store_notice.h"

#include "base/singleton.h"
#include "boot/lobby_bindings.h"
#include "cooking/ui/window_events/helper_window.h"
#include "lobby/ui/dialogs/dialog_popup.h"
#include "services/local_services.h"

namespace {

const LobbyController<ServicesStoreNotice> Bound{LobbySlot::ServicesStoreNotice};

/// Once a run, not once a lobby: each return from a kitchen makes a new one.
struct Told {
  bool Value = false;
};

constexpr int WindowPriority = 1;

}  // namespace

void ServicesStoreNotice::FixedTick() {
  bool& told = Global<Told>().Value;
  if (told || !LocalServices::IsStoreOutOfReach()) return;
  // Set on queueing, not on showing, so the ticks that pass while the window waits its turn add no
  // second one.
  told = true;
  Helper_Window::Enqueue(WindowPriority, {this, [] {
                                            const auto dialog = DialogPopup::Instance();
                                            // False reports that nothing was shown, for want of a
                                            // dialog popup.
                                            if (!dialog) return false;
                                            dialog->DialogForget("Popup_Text_ServicesNotKept",
                                                                 "Popup_Title_ServicesNotKept");
                                            return true;
                                          }});
}
