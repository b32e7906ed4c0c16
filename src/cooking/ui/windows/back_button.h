#pragma once

#include "base/delegate.h"

/// The back key in cooking scenes: it closes the top window, or with none open runs the callback added last.
namespace BackButton {

void AddCallback(Action<> callback);
/// Only the top one can go.
void RemoveCallback(const Action<>& callback);
void ClearCallbacks();
/// The scene's starter calls this every frame.
void Update();

}  // namespace BackButton
