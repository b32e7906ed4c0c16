#include "economy/debug_gate.h"

namespace {

// Code, not state: set once and never reset.
bool (*&Answer())() {
  static bool (*isOpen)() = nullptr;
  return isOpen;
}

}  // namespace

bool DebugGate::IsOpen() { return Answer() && Answer()(); }

void DebugGate::Register(bool (*isOpen)()) { Answer() = isOpen; }
