#pragma once

/// The timings of appears and disappears on the map, set once on the map and read by every placeable.
struct AppearTimings {
  float appearOrderY = 1.5f;
  float appearOrderY_Repeat = 0.1f;
  float appearScaleTime = 0.8f;
  float appearFadeTime = 0.2f;
  float appearMoveTime = 0.5f;
  float appearCutOffTime = 0.7f;
  float disappearOrderY = 1.5f;
  float disappearScaleValue_Smaller = 0.5f;
  float disappearScaleTime_Smaller = 0.4f;
  float disappearScaleValue_Larger = 1.5f;
  float disappearScaleTime_Larger = 0.6f;
  float disappearFadeTime = 0.6f;
  float disappearCutOffTime = 0.7f;
};
