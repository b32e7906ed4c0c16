/*
 * Keeps the one hook table that the whole program shares.
 */
#include "views/view_stack_hooks.h"

ViewStackHooks& ViewStackHooks::Registered() {
  static ViewStackHooks hooks;
  return hooks;
}
