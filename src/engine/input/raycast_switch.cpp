/*
 * Registers the component, whose one flag answers each raycast filter query.
 */
#include "engine/input/raycast_switch.h"

REGISTER_COMPONENT(RaycastSwitch);
