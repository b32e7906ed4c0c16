#pragma once

#include <string>

#include "engine/content/resources.h"
#include "engine/render/sprite.h"
#include "engine/scene/instantiate.h"

class Canvas;

// The lobby's helpers for the screen, rectangles and resources.
namespace AppUtils {

/// From a share of the screen to pixels, and back.
float GetRelativeScreenX(float xRate);
float GetRelativeScreenY(float yRate);
float GetRelativeXValue(float x);
float GetRelativeYValue(float y);
/// The same in the units of a canvas.
float GetRelativeScreenX(const Canvas& canvas, float xRate);
float GetRelativeScreenY(const Canvas& canvas, float yRate);
float GetRelativeXValue(const Canvas& canvas, float x);
float GetRelativeYValue(const Canvas& canvas, float y);

/// All of these are measured from the anchors; the four sides count inwards.
inline void SetRectSize(Transform& rect, float width, float height) { rect.SetSizeDelta({width, height}); }
inline void SetRectLeft(Transform& rect, float left) { rect.SetOffsetMin({left, rect.OffsetMin().y}); }
inline void SetRectBottom(Transform& rect, float bottom) { rect.SetOffsetMin({rect.OffsetMin().x, bottom}); }
inline void SetRectRight(Transform& rect, float right) { rect.SetOffsetMax({-right, rect.OffsetMax().y}); }
inline void SetRectTop(Transform& rect, float top) { rect.SetOffsetMax({rect.OffsetMax().x, -top}); }

bool IsPointerOverUIObject();

/// These give an empty sprite when there is none.
Task<Sprite> GetItemBGAsync(int grade);
Task<Sprite> GetItemIconFromTypeAsync(std::string type);

[[noreturn]] void ThrowMissingResource(const std::string& path);

/// A new copy of the template, or its `T`. A missing one is logged, and fails the task.
template <class T = SceneObject>
Task<Ref<T>> GetResource(std::string path) {
  const Ref<T> original = co_await Resources::LoadAsync<T>(path);
  if (!original) ThrowMissingResource(path);
  co_return Instantiate(original);
}

}  // namespace AppUtils
