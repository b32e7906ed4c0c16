#include "engine/driver/script.h"
#include "views/ui_view_controller.h"

namespace {

// A number after the name is the view's first argument, as a popup's guide kind is given.
const ScriptCommand ShowView{"show-view", "NAME [NUMBER]", [](Script& script) {
                               const bool shown = script.Count() > 1
                                                      ? static_cast<bool>(UIViewController::ShowView(
                                                            script.Text(0), static_cast<int>(script.Number(1))))
                                                      : static_cast<bool>(UIViewController::ShowView(script.Text(0)));
                               if (!shown) script.Fail("the lobby has no such view");
                               script.Step();
                             }};

}  // namespace
