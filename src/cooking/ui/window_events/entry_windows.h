#pragma once

#include <vector>

#include "base/object.h"

class Event_Base_Window;

/// The windows that a map's entry queues before the kitchens' own, in this order. The lobby registers its own here:
/// the thanks of its promotion and the greeting on the way back from a kitchen.
namespace EntryWindows {

using Make = Ref<Event_Base_Window> (*)();
/// Filled before the game starts and never reset: they are code, not state.
std::vector<Make>& Registered();

}  // namespace EntryWindows
