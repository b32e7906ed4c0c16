/*
 * Stacks the cooking windows on one lasting canvas and dims what lies behind them. SetupLayers
 * puts the background and then the window at the end of the sibling order, so the dim ends up just
 * beneath the window. The background tracks whether it is shown apart from whether its object is
 * active, and the two differ while it fades or after Resetup(false).
 */
#include "cooking/ui/windows/canvas_window.h"

#include <algorithm>

#include "cooking/ui/windows/controller_window.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"

namespace {

// The background goes one order below the window: a window at 5 puts it at 4. For a window without
// its own canvas the order counts as 0, so overriding is switched off and sibling order decides.
void SortBelow(const Controller_Window& window, Background_Window& background) {
  if (!background.OverrideCanvas) return;
  const int order = window.OverrideCanvas ? window.OverrideCanvas->SortingOrder() : 0;
  background.OverrideCanvas->SetOverrideSorting(order > 0);
  background.OverrideCanvas->SetSortingOrder(order - 1);
}

}  // namespace

REGISTER_COMPONENT(Background_Window);

void Background_Window::Describe(Fields& f) {
  f("DefaultFadeColor", DefaultFadeColor);
  f("WaitTime", WaitTime);
  f("FadeTime", FadeTime);
  f("OverrideCanvas", OverrideCanvas);
}

// Must run before the first Show, which needs the canvas group found here.
void Background_Window::Init() {
  _canvasGroup = GetComponent<CanvasGroup>();
  _canvasGroup->SetAlpha(0);
}

void Background_Window::OnClick() { Manager_Window::Instance().TryToHideByBackgroundClick(); }

void Background_Window::Show(bool force, bool useCustomColor, Color customColor) {
  _tweener.Kill(true);
  if (_shown && IsActiveSelf()) return;
  GetComponent<Image>()->SetColor(useCustomColor ? customColor : DefaultFadeColor);
  SetActive(true);
  // The background counts as shown only once the fade is complete. With the default times that is
  // 0.15 + 0.5 = 0.65 seconds after the call.
  if (!force) return FadeTo(1, {this, [this] { _shown = true; }});
  _canvasGroup->SetAlpha(1);
  _shown = true;
}

void Background_Window::Hide(bool force) {
  _tweener.Kill(true);
  if (force) return Resetup(true);
  // Clearing the flag before the fade makes a second Hide do nothing, and lets a Show during the
  // fade get past its early return.
  if (std::exchange(_shown, false)) FadeTo(0, {this, [this] { SetActive(false); }});
}

void Background_Window::Resetup(bool withState) {
  _tweener.Kill();
  SetActive(false);
  // Here _shown and the alpha stay as they were. Show still brings the background back, because it
  // also tests whether the object is active.
  if (!withState) return;
  _shown = false;
  _canvasGroup->SetAlpha(0);
}

void Background_Window::FadeTo(float alpha, Action<> onDone) {
  _inHide = alpha == 0;
  _tweener = Tween::Fade(_canvasGroup, alpha, FadeTime).SetDelay(WaitTime).OnComplete(std::move(onDone));
}

Ref<Canvas_Window> Canvas_Window::Create() {
  const Ref<SceneObject> object = SceneObject::Create("[UICanvas]");
  object->KeepAcrossScenes();
  // An overlay, because the lobby's interface is one and would cover whatever a camera draws.
  const Ref<Canvas> canvas = object->AddComponent<Canvas>();
  canvas->SetReferenceSize({1920, 1080});
  canvas->SetSortingLayer(SortingLayer::Cook_UI);
  canvas->SetSortingOrder(1);
  return object->AddComponent<Canvas_Window>();
}

Ref<SceneObject> Canvas_Window::InstantiateNew(const Ref<SceneObject>& original) const {
  if (original) return Instantiate(original, Root());
  Log::TraceError(Tag_Cooking_Log::Window, "Canvas_Window.InstantiateNew: no template!");
  return {};
}

void Canvas_Window::SetupLayers(Controller_Window& window, const Ref<Background_Window>& background,
                                bool hasWindowsWithBackground, bool force) {
  // A window without a background leaves the dim alone as long as another open window uses it;
  // otherwise the dim vanishes at once.
  if (background && window.WithBackground) {
    background->Show(force, window.UseCustomBgColor, window.CustomBgColor);
    background->GetTransform().SetAsLastSibling();
    SortBelow(window, *background);
  } else if (background && !hasWindowsWithBackground) {
    background->Resetup(false);
  }
  window.GetTransform().SetAsLastSibling();
}

bool Canvas_Window::HasActiveWindow(WindowClass window) {
  return std::ranges::any_of(FindComponents<Controller_Window>(), [window](const Ref<Controller_Window>& active) {
    return static_cast<bool>(window.FindOn(active->GetObject()));
  });
}
