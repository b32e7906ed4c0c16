/*
 * Covers both ends of the height of the camera's world rectangle with bars, drawn last thanks to
 * the highest sorting layer and order.
 */
#include "engine/camera_rig/camera_letterbox.h"

#include <climits>

#include "engine/render/camera.h"
#include "engine/render/painter.h"

REGISTER_COMPONENT(CameraLetterbox);

CameraLetterbox::CameraLetterbox() {
  SetColor(Color::Black());
  SetSortingLayer(EnumValues<SortingLayer>().back());
  SetSortingOrder(INT_MAX);
}

void CameraLetterbox::Describe(Fields& f) {
  Drawable::Describe(f);
  f("Amount", Amount);
}

void CameraLetterbox::Draw(Painter& painter) {
  const Ref<Camera> camera = GetComponent<Camera>();
  if (!camera || Amount <= 0) return;
  const Rect view = camera->WorldRect();
  // A view 10 high with an Amount of 0.1 gets bars 1 high; from 0.5 on they cover it whole.
  const float height = view.height * Amount;
  painter.SetMatrix({});
  painter.DrawSprite({}, {view.x, view.y, view.width, height});
  painter.DrawSprite({}, {view.x, view.Max().y - height, view.width, height});
}
