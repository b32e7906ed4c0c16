#pragma once

#include <optional>

#include "base/enum.h"

NAMED_ENUM(Ease, Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InQuart,
           OutQuart, InOutQuart, InQuint, OutQuint, InOutQuint, InExpo, OutExpo, InOutExpo, InCirc, OutCirc, InOutCirc,
           InElastic, OutElastic, InOutElastic, InBack, OutBack, InOutBack, InBounce, OutBounce, InOutBounce, Flash);

/// The eased progress at `t` (clamped to 0..1). `strength` is the overshoot of the Back eases, the amplitude of the
/// Elastic ones, and the number of swings of Flash, which by default goes there and back.
float Eased(Ease ease, float t, std::optional<float> strength = {});
