#pragma once

/// The debug menu's QA entry points: "Send Dump" in the cooking scenes and the lobby, and "Autotest" on the cooking
/// start scene, each where the scene's own menu leaves room for it.
namespace Drawer_Tests_Debug {

/// One GUI pass, behind the debug gate.
void Draw();

}  // namespace Drawer_Tests_Debug
