// The lobby's inbox, "Inbox": the maker's messages with their gifts and news, on the same page as the town map's
// mailbox (`InboxTab`). Its button in the event column shows while a message waits.

#include "cooking/state/inbox/controller_inbox.h"
#include "lobby/ui/hud/event_column.h"
#include "views/ui_view_controller.h"

namespace {

constexpr const char* InboxView = "Inbox";

Controller_Inbox* Inbox() { return Controller_Inbox::Instance().Get(); }

}  // namespace

namespace {

bool IsLive() { return Inbox() && Inbox()->AnyActualMessagesReady(); }
int Badge() { return Inbox() ? Inbox()->MessagesCount() : 0; }
void Open() { UIViewController::ShowView(InboxView); }

const EventColumnEntry InboxEntry{"Inbox", {.IsLive = &IsLive, .Badge = &Badge, .Open = &Open}};

}  // namespace
