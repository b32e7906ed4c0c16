/*
 * Gives a map place's world position, read from its transform.
 */
#include "lobby/map/map_position.h"

#include "engine/scene/transform.h"

REGISTER_COMPONENT(MapCameraPos);

Vector3 MapPosition::GetPos() const { return GetTransform().Position(); }
