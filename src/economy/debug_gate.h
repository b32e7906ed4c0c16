#pragma once

/// The testers' gate as the rooms below the kitchens see it. `--debug` opens it in the kitchens' configuration, which
/// registers its answer here before the game starts; closed while none is registered.
namespace DebugGate {

bool IsOpen();
void Register(bool (*isOpen)());

}  // namespace DebugGate
