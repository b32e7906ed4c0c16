#pragma once

#include <string_view>

#include "base/object.h"

class Transform;

/// Pops up the bar of a seasonal event's pass under `parent`, filling from one amount of points to the other.
void ShowLobbyEventPassSlider(const Ref<Transform>& parent, std::string_view eventKey, int from, int to);
