/*
 * Takes a snapshot of an orthographic camera's view and works out how much width it gains or loses
 * against the default aspect.
 */
#pragma once

#include <cmath>
#include <string>

#include "base/format.h"
#include "engine/render/camera.h"

/// How a camera's view compares with a 16:9 one of the same height, in world units.
struct CamData {
  static constexpr float DefaultAspect = 1.7777778f;

  // With half height 5 and aspect 2, the height is 10, the default width about 17.78 and the
  // additional width about 2.22.
  explicit CamData(const Camera& camera)
      : CurrentAspect(camera.Aspect()),
        CameraViewHalfHeight(camera.OrthographicSize()),
        CameraViewHeight(2 * CameraViewHalfHeight),
        CameraViewDefaultWidth(CameraViewHeight * DefaultAspect),
        CameraAdditionalWidth(std::abs(CurrentAspect - DefaultAspect) > 0.01
                                  ? CurrentAspect * CameraViewHeight - CameraViewDefaultWidth
                                  : 0) {}

  std::string ToString() const {
    return Format(
        "CameraLog: CameraViewDefaultWidth '{0}'\nCameraViewHalfHeight '{1}'\nCameraAdditionalWidth '{2}'\n"
        "CurrentAspect '{3}'\n",
        CameraViewDefaultWidth, CameraViewHalfHeight, CameraAdditionalWidth, CurrentAspect);
  }

  // Members are initialized in this order, and later ones are computed from earlier ones, so it
  // must stay.
  float CurrentAspect;
  float CameraViewHalfHeight;
  float CameraViewHeight;
  float CameraViewDefaultWidth;
  /// Negative on a narrower screen.
  float CameraAdditionalWidth;
};
