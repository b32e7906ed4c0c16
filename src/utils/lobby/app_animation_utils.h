#pragma once

#include <optional>
#include <string_view>

#include "base/reactive_property.h"
#include "base/task.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"

class Animator;
class BoxCollider3D;
class Camera;
class Canvas;
class Collider2D;
class SpriteRenderer;
struct AnimationClip;

/// How the lobby's views fade, count, play clips and rise above others.
namespace AppCommonUtils {

/// Does nothing to a graphic that is missing.
void SetAlpha(const Ref<Drawable>& graphic, float alpha);

// Each fade replaces the graphic's running tweens, and ends when its own completes or is killed.
/// Activates the object before fading in, from 0 if it was hidden, and deactivates it after fading out.
Task<> Fade(const Ref<Text>& text, bool onOff, float duration);
Task<> Fade(const Ref<Image>& image, bool onOff, float duration);
Task<> Fade(const Ref<Image>& image, float maxAlpha, bool onOff, float duration);
Task<> Fade(const Ref<SpriteRenderer>& sprite, bool onOff, float duration);
/// Only the alpha, from where it is.
Task<> Fade2(const Ref<Text>& text, bool onOff, float duration);
Task<> Fade2(const Ref<Image>& image, bool onOff, float duration);
/// As `Fade`, but always the whole way between 0 and 1.
Task<> FadeForce(const Ref<Image>& image, bool onOff, float duration);
/// As `Fade`, but it neither activates nor deactivates.
Task<> JustFade(const Ref<Image>& image, bool onOff, float duration);

/// Replaces the transform's tweens by one that scales it, and gives that tween once it has ended.
Task<Tween> DOScaleAsync(Ref<Transform> transform, float endValue, float duration);

/// Steps `target` to `end`, at most ten times a second. It stops where it is when cancelled or when `target` is gone.
void Anim(ReactiveProperty<int>& target, int end, float duration, const CancellationToken& token);
/// Ends when `target` holds `to`. If it is cancelled before that, it never ends.
Task<> WaitUntil(const std::optional<ReadOnlyReactiveProperty<bool>>& target, bool to, const CancellationToken& token);

/// The first clip for an empty name; none for an unknown one.
const AnimationClip* GetClip(const Animator& animator, std::string_view clipName);
bool IsFullyPlayed(const Ref<Animator>& animator, std::string_view clipName);
/// Plays the clip from `progress`, then advances it by that fraction of its length again.
void SetProgress(Animator& animator, float progress, const AnimationClip& clip);
/// Enables the animator for the length of its first clip, in real time.
Task<> PlayAnimator(Ref<Animator> animator, Action<> afterShow = {}, Action<> beforeHide = {});
/// Ends after `delay`, and calls `onComplete` later, once the first clip has played out.
Task<> PlayWithoutEnable(Ref<Animator> animator, float delay, Action<> onComplete = {});

/// Gives the object a canvas of its own, which sorts it apart from its parent's if `show` is set.
Ref<Canvas> AddCanvas(SceneObject& object, bool show, int order, std::string_view layer, bool canClick);
void RemoveCanvas(SceneObject& object);

template <class T>
Ref<T> TryGetCompontent(SceneObject& object) {
  return object.GetOrAddComponent<T>();
}

/// Whether the camera sees any of the bounds.
bool CheckVisible(const Camera& camera, const Rect& bounds);
bool CheckVisible(const Camera& camera, const Collider2D& collider);
bool CheckVisible(const Camera& camera, const BoxCollider3D& collider);
bool CheckVisible(const Camera& camera, const Ref<SpriteRenderer>& sprite);

void SetSubColor(Text& text, Color outline, Color shadow);
/// Gives the image its sprite's pivot, and with `setPos` puts that at the middle of the parent.
void SetPivot(const Ref<Image>& image, bool setPos);

}  // namespace AppCommonUtils
