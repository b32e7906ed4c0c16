/*
 * Registers Starter_Kitchen and Visitor as components, apart from their classes' own files.
 */
#include "cooking/kitchen/starter_kitchen.h"
#include "cooking/kitchen/visitors/visitor.h"
#include "engine/scene/component_registry.h"

UNBUILT("kitchens: each of these moves to its class's own file");
REGISTER_COMPONENT(Starter_Kitchen);
REGISTER_COMPONENT(Visitor);
