/*
 * Registers the script command that opens the view named by its first argument and reports a
 * failure when ShowView refuses.
 */
#include "engine/driver/script.h"
#include "lobby/ui/views/ui_view_controller.h"

namespace {

const ScriptCommand ShowView{"show-view", "NAME", [](Script& script) {
                               if (!UIViewController::ShowView(script.Text(0)))
                                 script.Fail("the lobby has no such view");
                               script.Step();
                             }};

}  // namespace
