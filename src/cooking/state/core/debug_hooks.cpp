/*
 * Holds the one hook table, built on first use and shared by all callers.
 */
#include "cooking/state/core/debug_hooks.h"

DebugHooks& DebugHooks::Registered() {
  static DebugHooks hooks;
  return hooks;
}
