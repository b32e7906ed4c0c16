/*
 * Drives timed effects on lobby views as coroutines, and holds helpers for canvases, visibility
 * and pivots. The fades all run through RunFade and differ in the FadeStyle they hand it. The two
 * clip players take the animator's first clip, wait in real time and let PlayOut push the animator
 * to the end if it has not got there. A graphic, property or animator can vanish during a wait, so
 * it is tested again before it is touched.
 */
#include "utils/lobby/app_animation_utils.h"

#include <algorithm>

#include "base/console.h"
#include "base/exception.h"
#include "base/math.h"
#include "engine/animation/animator.h"
#include "engine/input/box_collider_3d.h"
#include "engine/input/collider.h"
#include "engine/input/hit_test.h"
#include "engine/render/camera.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text.h"
#include "utils/lobby/app_utils.h"

namespace {

constexpr float ShortestCountTick = 0.1f;

// Where the alpha starts: where it is, at 0 if a hidden object fades in, or at the end opposite to
// the goal.
enum class FadeStart { Present, ZeroIfHidden, FarEnd };

struct FadeStyle {
  FadeStart start = FadeStart::ZeroIfHidden;
  bool switchesObject = true;
  float maxAlpha = 1;
};

constexpr FadeStyle AlphaOnly{FadeStart::Present, false};

/// While enabled, it lets the pointer pass through its object and all below it.
class CanvasHitBlocker final : public Component, public IRaycastFilter {
 public:
  bool IsRaycastLocationValid(Vector2, const Ref<Camera>&) override { return false; }
};

REGISTER_COMPONENT(CanvasHitBlocker);

Task<> RunFade(Ref<Drawable> graphic, bool fadeIn, float duration, FadeStyle style) {
  // The fade that this interrupts takes its last step inside the kill, so the object is looked at only afterwards.
  Tween::KillOn(graphic);
  if (!graphic) co_return;
  // Must be read before the object is switched on below. An inactive object already at its maximum
  // alpha does not count as hidden, so it comes on at full alpha and the tween has no distance to
  // cover.
  const bool hidden = !graphic->IsActiveSelf() && graphic->Alpha() < style.maxAlpha;
  if (style.start == FadeStart::FarEnd) graphic->SetAlpha(fadeIn ? 0 : 1);
  if (style.start == FadeStart::ZeroIfHidden && fadeIn && hidden) graphic->SetAlpha(0);
  // Activated only after the alpha is set, so that a hidden graphic does not first show at its old
  // alpha.
  if (style.switchesObject && fadeIn) graphic->SetActive(true);
  co_await Tween::Fade(graphic, fadeIn ? style.maxAlpha : 0, duration);
  // A killed fade also gets here, so a fade-out cut short still switches its object off, before
  // the fade that replaces it goes on.
  if (style.switchesObject && !fadeIn && graphic) graphic->SetActive(false);
}

Task<> RunTextFade(const Ref<Text>& text, bool fadeIn, float duration, FadeStyle style) {
  if (!text) AppUtils::Error("Text is null! ");
  return RunFade(text, fadeIn, duration, style);
}

Task<> Count(ReactiveProperty<int>* target, int end, float duration, CancellationToken token) {
  // In 64 bits, since the gap between two ints can exceed an int.
  const int64_t diff = int64_t{end} - target->Value();
  if (diff == 0) co_return;
  // Going from 0 to 5 in 1 second gives a tick of 0.2 seconds, a step of 1 and five ticks. From 0
  // to 100 in 1 second the shortest tick of 0.1 applies, and the step grows to 10.
  const float check = std::max(duration / static_cast<float>(diff), ShortestCountTick);
  const int64_t step = Math::CeilToInt(check * static_cast<float>(diff));
  // A fall of less than 10 rounds up to a step of 0, which must not be divided by. It gets one
  // tick without change, and the last line then sets the end.
  const int64_t ticks = step == 0 ? 1 : diff / step;

  // The subscription ends with the property, which tells that the pointer is no longer good.
  CompositeDisposable bag;
  const Disposable alive = target->Subscribe([] {}).AddTo(bag);
  for (int64_t i = 0; i < ticks; ++i) {
    co_await Wait::Seconds(check, token);
    if (alive.IsDisposed()) co_return;
    const int64_t next = target->Value() + step;
    // Counts on from the present value, which may have been changed elsewhere since the last tick,
    // and never steps past the end.
    target->Set(static_cast<int>(diff > 0 ? std::min<int64_t>(next, end) : std::max<int64_t>(next, end)));
    if (alive.IsDisposed()) co_return;
  }
  // The division drops a remainder: 25 in steps of 3 makes eight ticks and reaches 24, so the end
  // is set outright.
  target->Set(end);
}

const AnimationClip& FirstClip(const Animator& animator) {
  const AnimationClip* clip = AppCommonUtils::GetClip(animator, "");
  if (!clip) throw InvalidOperationException("The animator of " + animator.GetObject().Path() + " has no clips.");
  return *clip;
}

void PlayOut(const Ref<Animator>& animator, const AnimationClip& clip) {
  if (animator && !AppCommonUtils::IsFullyPlayed(animator, clip.Name)) AppCommonUtils::SetProgress(*animator, 1, clip);
}

Task<> FinishClip(Ref<Animator> animator, const AnimationClip* clip, float surplus, Action<> onComplete) {
  co_await Wait::RealSeconds(surplus);
  PlayOut(animator, *clip);
  onComplete();
}

}  // namespace

namespace AppCommonUtils {

void SetAlpha(const Ref<Drawable>& graphic, float alpha) {
  if (graphic) graphic->SetAlpha(alpha);
}

Task<> Fade(const Ref<Text>& text, bool onOff, float duration) { return RunTextFade(text, onOff, duration, {}); }

Task<> Fade(const Ref<Image>& image, bool onOff, float duration) { return RunFade(image, onOff, duration, {}); }

Task<> Fade(const Ref<Image>& image, float maxAlpha, bool onOff, float duration) {
  return RunFade(image, onOff, duration, {.maxAlpha = maxAlpha});
}

Task<> Fade(const Ref<SpriteRenderer>& sprite, bool onOff, float duration) {
  return RunFade(sprite, onOff, duration, {});
}

Task<> Fade2(const Ref<Text>& text, bool onOff, float duration) {
  return RunTextFade(text, onOff, duration, AlphaOnly);
}

Task<> Fade2(const Ref<Image>& image, bool onOff, float duration) { return RunFade(image, onOff, duration, AlphaOnly); }

Task<> FadeForce(const Ref<Image>& image, bool onOff, float duration) {
  return RunFade(image, onOff, duration, {.start = FadeStart::FarEnd});
}

Task<> JustFade(const Ref<Image>& image, bool onOff, float duration) {
  return RunFade(image, onOff, duration, {.switchesObject = false});
}

Task<Tween> DOScaleAsync(Ref<Transform> transform, float endValue, float duration) {
  Tween::KillOn(transform);
  const Tween tween = Tween::Scale(transform, endValue, duration);
  co_await tween;
  co_return tween;
}

void Anim(ReactiveProperty<int>& target, int end, float duration, const CancellationToken& token) {
  Count(&target, end, duration, token).Forget();
}

Task<> WaitUntil(const std::optional<ReadOnlyReactiveProperty<bool>>& target, bool to, const CancellationToken& token) {
  if (!target) {
    AppUtils::Error("ReactiveProperty is null");
    return {};
  }
  const CompletionSource<> matched;
  target->First([to](bool value) { return value == to; }).Subscribe([matched] { matched.TrySetResult(); }).AddTo(token);
  return matched.ToTask();
}

const AnimationClip* GetClip(const Animator& animator, std::string_view clipName) {
  const AnimationClip* clip = animator.Clips().Find(clipName);
  // A named search accepts only an exact match, so a clip that Find returns under another name
  // counts as unknown.
  return clip && (clipName.empty() || clip->Name == clipName) ? clip : nullptr;
}

bool IsFullyPlayed(const Ref<Animator>& animator, std::string_view clipName) {
  bool played = false;
  // An error while asking is caught and leaves the answer at false, so PlayOut then jumps to the
  // end.
  Guarded([&] { played = animator->IsInState(clipName) && animator->NormalizedTime() >= 1; });
  return played;
}

void SetProgress(Animator& animator, float progress, const AnimationClip& clip) {
  animator.Play(clip.Name, progress);
  animator.Update(clip.Length * progress);
}

Task<> PlayAnimator(Ref<Animator> animator, Action<> afterShow, Action<> beforeHide) {
  const AnimationClip& clip = FirstClip(*animator);
  animator->SetEnabled(true);
  afterShow();
  co_await Wait::RealSeconds(clip.Length);
  PlayOut(animator, clip);
  beforeHide();
  if (animator) animator->SetEnabled(false);
}

Task<> PlayWithoutEnable(Ref<Animator> animator, float delay, Action<> onComplete) {
  const AnimationClip& clip = FirstClip(*animator);
  co_await Wait::RealSeconds(delay);
  // With a clip of 1.5 seconds and a delay of 0.5, the caller goes on after 0.5 and the remaining
  // second runs unawaited.
  FinishClip(animator, &clip, clip.Length - delay, onComplete).Forget();
}

Ref<Canvas> AddCanvas(SceneObject& object, bool show, int order, std::string_view layer, bool canClick) {
  const Ref<Canvas> canvas = TryGetCompontent<Canvas>(object);
  canvas->SetEnabled(true);
  canvas->SetOverrideSorting(show);
  if (layer != "Default" && !object.IsActiveInHierarchy())
    Console::Error("改变 " + object.Name() + " Canvas Layer 失败");
  canvas->SetSortingOrder(order);
  canvas->SetSortingLayerName(layer);
  TryGetCompontent<CanvasHitBlocker>(object)->SetEnabled(!canClick);
  return canvas;
}

// At once, so that an `AddCanvas` in the same frame does not take over components that are about to go.
void RemoveCanvas(SceneObject& object) {
  if (const auto blocker = object.GetComponent<CanvasHitBlocker>()) blocker->DestroyComponentNow();
  if (const auto canvas = object.GetComponent<Canvas>()) canvas->DestroyComponentNow();
}

bool CheckVisible(const Camera& camera, const Rect& bounds) {
  const Rect view = camera.WorldRect();
  // Edges that merely touch count as visible, so bounds that end at x 10 still meet a view that
  // starts there.
  return bounds.x <= view.Max().x && bounds.Max().x >= view.x && bounds.y <= view.Max().y && bounds.Max().y >= view.y;
}

bool CheckVisible(const Camera& camera, const Collider2D& collider) {
  return CheckVisible(camera, collider.WorldBounds());
}

bool CheckVisible(const Camera& camera, const BoxCollider3D& collider) {
  return CheckVisible(camera, Rect::FromMinMax(collider.Min().XY(), collider.Max().XY()));
}

bool CheckVisible(const Camera& camera, const Ref<SpriteRenderer>& sprite) {
  return sprite && CheckVisible(camera, sprite->WorldBounds());
}

void SetSubColor(Text& text, Color outline, Color shadow) {
  text.SetOutlineColor(outline);
  text.SetShadowColor(shadow);
}

void SetPivot(const Ref<Image>& image, bool setPos) {
  if (!image || !image->GetSprite()) return;
  Transform& transform = image->GetTransform();
  const Vector2 pivot = image->GetSprite().Pivot();
  // Compares the squared distance, so pivots closer than 0.00001 count as equal and are not set
  // again.
  if ((transform.Pivot() - pivot).LengthSquared() >= 1e-10f) transform.SetPivot(pivot);
  if (!setPos) return;
  transform.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  transform.SetAnchoredPosition({0, 0});
}

}  // namespace AppCommonUtils
