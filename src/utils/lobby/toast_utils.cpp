/*
 * Passes a toast to the device, and draws one in the game when the device raises ToastRequested.
 * The handler is added by a boot hook before the first scene, so no scene has to set it up. One
 * global slot holds the toast last drawn.
 */
#include "utils/lobby/toast_utils.h"

#include "base/singleton.h"
#include "engine/content/resources.h"
#include "engine/render/canvas.h"
#include "engine/render/text.h"
#include "engine/scene/application.h"
#include "engine/scene/instantiate.h"
#include "engine/tween/tween.h"
#include "platform/device.h"

namespace {

constexpr float FadeSeconds = 0.2f;
constexpr float ShownSeconds = 2;

struct DesktopToast {
  Ref<SceneObject> Shown;
};

/// A desktop has no toasts, so the game draws one that looks the part. A new one replaces the last.
void DrawToast(const std::string& text) {
  // A reference to the global slot, so that the next call finds the toast assigned below and can
  // destroy it.
  Ref<SceneObject>& toast = Global<DesktopToast>().Shown;
  if (toast) toast->Destroy();
  toast = Instantiate(Resources::Get("common/system_toast"));
  toast->KeepAcrossScenes();
  toast->GetComponentInChildren<Text>()->SetText(text);
  const Ref<CanvasGroup> group = toast->GetComponent<CanvasGroup>();
  // Unscaled time keeps it running while the game's time stands still; it takes 0.2 + 2 + 0.2 =
  // 2.4 seconds in all.
  TweenSequence(toast)
      .Append(Tween::Fade(group, 1, FadeSeconds))
      .AppendInterval(ShownSeconds)
      .Append(Tween::Fade(group, 0, FadeSeconds))
      .SetUnscaled()
      .OnKill(group, [group] { group->DestroyObject(); });
}

const BootHook DrawToasts{BootStage::BeforeFirstScene, [] { Device::Current().ToastRequested.Add(DrawToast); }};

}  // namespace

void ToastUtils::Show(const std::string& toastText) { Device::Current().ShowToast(toastText); }
