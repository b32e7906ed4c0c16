#pragma once

#include <string_view>

#include "base/geometry.h"
#include "base/object.h"

class Transform;

/// Pops up the bar of the season's pass under `parent`, filling from one experience to the other, with an icon that
/// flies in from `fromPos`, where the points were earned.
void ShowPeriodicalPassSlider(const Ref<Transform>& parent, std::string_view eventKey, int from, int to,
                              Vector3 fromPos);
