/*
 * Converts between lengths and fractions of the screen or a canvas, tests whether the pointer is
 * over the interface, and loads item sprites by name. Both sprite getters only build a name and
 * leave the waiting and the lookup to `LoadSprite`.
 */
#include "utils/lobby/app_view_utils.h"

#include "engine/input/hit_test.h"
#include "engine/input/input.h"
#include "engine/render/canvas.h"
#include "engine/render/screen.h"
#include "utils/lobby/app_utils.h"

namespace AppUtils {
namespace {

// Takes the name by value because the coroutine outlives the caller's temporary string; a
// reference would dangle after the wait.
Task<Sprite> LoadSprite(std::string name) {
  co_await Wait::NextFrame();
  co_return Sprite::Find(name);
}

}  // namespace

float GetRelativeScreenX(float xRate) { return Screen::Size().x * xRate; }
float GetRelativeScreenY(float yRate) { return Screen::Size().y * yRate; }
// Inverse of `GetRelativeScreenX`: on a width of 1920, a rate of 0.25 gives 480, and 480 gives
// 0.25.
float GetRelativeXValue(float x) { return x / Screen::Size().x; }
float GetRelativeYValue(float y) { return y / Screen::Size().y; }

float GetRelativeScreenX(const Canvas& canvas, float xRate) { return canvas.GetTransform().Size().x * xRate; }
float GetRelativeScreenY(const Canvas& canvas, float yRate) { return canvas.GetTransform().Size().y * yRate; }
float GetRelativeXValue(const Canvas& canvas, float x) { return x / canvas.GetTransform().Size().x; }
float GetRelativeYValue(const Canvas& canvas, float y) { return y / canvas.GetTransform().Size().y; }

bool IsPointerOverUIObject() { return HitTest::IsOverInterface(Input::PointerPosition()); }

Task<Sprite> GetItemBGAsync(int grade) { return LoadSprite(Format("BG/Img_ItemBg_Grade_{0}", grade)); }
Task<Sprite> GetItemIconFromTypeAsync(std::string type) { return LoadSprite("Icons/Items/" + type); }

// Does not return: it logs the path first, so the message appears even if a caller catches the
// exception.
void ThrowMissingResource(const std::string& path) {
  Error("GetResource is null " + path);
  throw ArgumentException("There is no template \"" + path + "\" to copy.");
}

}  // namespace AppUtils
