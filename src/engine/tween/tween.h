#pragma once

// One-line motion. Tweens play by themselves and die with what they move; see docs/motion.md.
//
//   Tween::Scale(_icon, 1.2f, 0.3f).SetEase(Ease::OutBack).OnComplete(this, &Shop::OnShown);
//   co_await Tween::Fade(_panel, 0, 0.2f);
//   _intro = TweenSequence(this).Append(Tween::MoveY(_sign, 0, 1)).AppendInterval(2).AppendCallback([this] { Hide();
//   });

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "base/color.h"
#include "base/delegate.h"
#include "base/geometry.h"
#include "base/task.h"
#include "engine/tween/curve.h"

class CanvasGroup;
class Drawable;
class Image;
class Text;
class Timeline;
class Transform;

/// A `T` given by `Ref`, pointer or reference. Where a transform is wanted, its object or any component will do.
template <class T>
class TweenTarget {
 public:
  TweenTarget(std::nullptr_t) {}
  template <class U>
  static constexpr bool Fits = std::is_convertible_v<U*, T*> || std::is_same_v<T, Transform>;

  template <class U>
    requires Fits<U>
  TweenTarget(U* target) {
    if constexpr (std::is_convertible_v<U*, T*>) {
      _target = target;
    } else if (target) {
      _target = &target->GetTransform();
    }
  }
  template <class U>
    requires Fits<U>
  TweenTarget(const Ref<U>& target) : TweenTarget(target.Get()) {}
  template <class U>
    requires std::is_base_of_v<Object, U> && Fits<U>
  TweenTarget(U& target) : TweenTarget(&target) {}

  T* Get() const { return _target; }

 private:
  T* _target = nullptr;
};

using TweenOwner = TweenTarget<const Object>;

/// Whether a loop starts over or runs back the way it came.
NAMED_ENUM(TweenLoop, Restart, Yoyo);

enum class TweenEvent { Start, Update, Loop, Complete, Kill };

/// Controls a tween or a sequence. Handles are cheap to copy, and dropping one stops nothing.
/// Every call is harmless on an empty handle and on a tween that has ended.
class TweenHandle {
 public:
  /// Neither killed nor left without its target.
  bool IsActive() const;
  explicit operator bool() const { return IsActive(); }
  bool IsPlaying() const;
  bool IsComplete() const;
  /// In seconds, without the delay; infinite for an endless tween.
  float Duration(bool includeLoops = true) const;
  float Elapsed() const;

  void Play() const;
  void Pause() const;
  /// Back to the start values and the start of the delay; `Restart` then plays and `Rewind` pauses.
  void Restart() const;
  void Rewind() const;
  /// Jumps without running callbacks.
  void GoTo(float seconds) const;
  /// Jumps to the end. An endless tween has none, and goes on.
  void Complete(bool withCallbacks = true) const;
  /// Stops for good where it is, or at its end if asked to `complete`.
  void Kill(bool complete = false) const;

  /// Ends when the tween completes or is killed, inside that very call.
  Task<> ToTask() const;

  bool operator==(const TweenHandle&) const = default;

 protected:
  friend class TweenSequence;

  TweenHandle() = default;
  explicit TweenHandle(std::shared_ptr<Timeline> timeline) : _timeline(std::move(timeline)) {}

  void UseEase(Curve ease) const;
  void UseDelay(float seconds) const;
  void UseLoops(int loops, TweenLoop kind) const;
  void UseSpeed(float speed) const;
  void UseUnscaled(bool unscaled) const;
  void UseAutoKill(bool autoKill) const;
  void UseId(std::string id) const;
  void UseOwner(const Object* owner) const;
  void Listen(TweenEvent event, Action<> action) const;

  std::shared_ptr<Timeline> _timeline;
};

/// The settings that tweens and sequences share. `Callback` is what may be called back without naming an owner.
template <class Self, class Callback>
class TweenSettings : public TweenHandle {
 public:
  /// Tweens start with `Ease::OutQuad`, sequences with `Ease::Linear`.
  Self SetEase(Curve ease) const { return UseEase(std::move(ease)), Same(); }
  Self SetEase(Ease ease, float strength) const { return UseEase({ease, strength}), Same(); }
  Self SetDelay(float seconds) const { return UseDelay(seconds), Same(); }
  /// How many times it runs in all; -1 is for ever.
  Self SetLoops(int loops, TweenLoop kind = TweenLoop::Restart) const { return UseLoops(loops, kind), Same(); }
  Self SetSpeed(float speed) const { return UseSpeed(speed), Same(); }
  /// Follows real time, whatever the time scale.
  Self SetUnscaled(bool unscaled = true) const { return UseUnscaled(unscaled), Same(); }
  /// Without auto-kill it can be restarted after it has completed.
  Self SetAutoKill(bool autoKill) const { return UseAutoKill(autoKill), Same(); }
  Self SetId(std::string id) const { return UseId(std::move(id)), Same(); }
  /// It then also dies with `owner`, and `Tween::KillOn(owner)` finds it.
  Self SetOwner(TweenOwner owner) const { return UseOwner(owner.Get()), Same(); }
  /// Waits for `Play`.
  Self Paused() const { return Pause(), Same(); }

  // Each takes `(owner, method)`, `(owner, lambda)` or an `Action`, and adds to the callbacks given before.
  /// Once, when the delay is over.
  Self OnStart(Callback action) const { return On(TweenEvent::Start, std::move(action)); }
  Self OnUpdate(Callback action) const { return On(TweenEvent::Update, std::move(action)); }
  /// At the end of every loop, the last included.
  Self OnLoop(Callback action) const { return On(TweenEvent::Loop, std::move(action)); }
  Self OnComplete(Callback action) const { return On(TweenEvent::Complete, std::move(action)); }
  /// However it ends, auto-kill included.
  Self OnKill(Callback action) const { return On(TweenEvent::Kill, std::move(action)); }
  Self OnStart(const auto& owner, auto callback) const { return OnStart(Action<>(owner, std::move(callback))); }
  Self OnUpdate(const auto& owner, auto callback) const { return OnUpdate(Action<>(owner, std::move(callback))); }
  Self OnLoop(const auto& owner, auto callback) const { return OnLoop(Action<>(owner, std::move(callback))); }
  Self OnComplete(const auto& owner, auto callback) const { return OnComplete(Action<>(owner, std::move(callback))); }
  Self OnKill(const auto& owner, auto callback) const { return OnKill(Action<>(owner, std::move(callback))); }

 protected:
  using TweenHandle::TweenHandle;

  Self Same() const { return static_cast<const Self&>(*this); }
  Self On(TweenEvent event, Action<> action) const { return Listen(event, std::move(action)), Same(); }
};

/// An `Action` that refuses a bare capturing lambda, which could outlive what it captures: name its owner.
struct OwnedAction : Action<> {
  OwnedAction(Action<> action) : Action<>(std::move(action)) {}
  OwnedAction(const auto& owner, auto callback) : Action<>(owner, std::move(callback)) {}
  template <class F>
    requires std::is_convertible_v<F, void (*)()>
  OwnedAction(F function) : Action<>(function) {}
};

/// How a punch rings out.
struct PunchStyle {
  int Vibrato = 10;      ///< Swings a second.
  float Elasticity = 1;  ///< How far it swings back past the start, from 0 to 1.
};

struct ShakeStyle {
  int Vibrato = 10;       ///< Jolts a second.
  float Randomness = 90;  ///< Degrees by which a jolt may stray from straight back.
  bool FadeOut = true;
};

/// A change of one value over time. It reads its start value when it begins, after any delay or wait in a sequence.
/// A target that is empty or destroyed gives an empty tween.
class Tween : public TweenSettings<Tween, OwnedAction> {
 public:
  using Moved = TweenTarget<Transform>;

  Tween() = default;
  Tween(const TweenHandle& handle) { TweenHandle::operator=(handle); }

  static Tween Move(Moved target, Vector3 to, float seconds);
  static Tween MoveX(Moved target, float to, float seconds);
  static Tween MoveY(Moved target, float to, float seconds);
  static Tween LocalMove(Moved target, Vector3 to, float seconds);
  static Tween LocalMoveX(Moved target, float to, float seconds);
  static Tween LocalMoveY(Moved target, float to, float seconds);
  static Tween AnchoredMove(Moved target, Vector2 to, float seconds);
  static Tween AnchoredMoveX(Moved target, float to, float seconds);
  static Tween AnchoredMoveY(Moved target, float to, float seconds);
  /// From where it is through every point, on a Catmull-Rom curve and at an even speed.
  static Tween Path(Moved target, std::vector<Vector3> points, float seconds);
  static Tween LocalPath(Moved target, std::vector<Vector3> points, float seconds);

  static Tween Scale(Moved target, Vector3 to, float seconds);
  static Tween Scale(Moved target, float to, float seconds);
  static Tween ScaleX(Moved target, float to, float seconds);
  static Tween ScaleY(Moved target, float to, float seconds);
  static Tween SizeDelta(Moved target, Vector2 to, float seconds);

  /// Angles are not wrapped: from 0 to 720 is two turns, unless `ShortestWay` is asked for.
  static Tween Rotate(Moved target, Vector3 degrees, float seconds);
  static Tween LocalRotate(Moved target, Vector3 degrees, float seconds);
  /// About Z alone.
  static Tween LocalRotate(Moved target, float degrees, float seconds);

  /// Swings out by `punch` and rings back to where it began.
  static Tween PunchPosition(Moved target, Vector3 punch, float seconds, PunchStyle style = {});
  static Tween PunchRotation(Moved target, Vector3 punch, float seconds, PunchStyle style = {});
  static Tween PunchScale(Moved target, Vector3 punch, float seconds, PunchStyle style = {});
  /// Jolts about by up to `strength` and ends where it began. One number shakes X and Y, or the turn about Z.
  static Tween ShakePosition(Moved target, Vector3 strength, float seconds, ShakeStyle style = {});
  static Tween ShakePosition(Moved target, float strength, float seconds, ShakeStyle style = {});
  static Tween ShakeRotation(Moved target, Vector3 strength, float seconds, ShakeStyle style = {});
  static Tween ShakeRotation(Moved target, float strength, float seconds, ShakeStyle style = {});
  static Tween ShakeScale(Moved target, Vector3 strength, float seconds, ShakeStyle style = {});
  static Tween ShakeScale(Moved target, float strength, float seconds, ShakeStyle style = {});

  /// A drawable is an image, a text, a sprite renderer...
  static Tween Fade(TweenTarget<Drawable> target, float alpha, float seconds);
  static Tween Fade(TweenTarget<CanvasGroup> target, float alpha, float seconds);
  static Tween Tint(TweenTarget<Drawable> target, Color to, float seconds);
  static Tween Fill(TweenTarget<Image> target, float amount, float seconds);
  /// Reveals `text` letter by letter; killing it shows the whole.
  static Tween Type(TweenTarget<Text> target, std::string text, float seconds);

  // Any value. These die with `owner`, so the callbacks may capture it.
  static Tween Value(TweenOwner owner, float from, float to, float seconds, Action<float> set);
  static Tween Value(TweenOwner owner, Vector3 from, Vector3 to, float seconds, Action<Vector3> set);
  static Tween Value(TweenOwner owner, Color from, Color to, float seconds, Action<Color> set);
  static Tween Count(TweenOwner owner, int from, int to, float seconds, Action<int> set);
  /// As `Value`, but the start is asked for when the tween begins.
  static Tween To(TweenOwner owner, Delegate<float()> get, Action<float> set, float to, float seconds);
  static Tween To(TweenOwner owner, Delegate<Vector3()> get, Action<Vector3> set, Vector3 to, float seconds);
  /// Calls `action` later, unless it is killed or `owner` is destroyed first.
  static Tween After(TweenOwner owner, float seconds, Action<> action);

  /// Runs the other way, from the given end to the present value, and jumps there at once.
  Tween From() const;
  /// Starts from this value, and jumps there at once.
  Tween From(float start) const;
  Tween From(Vector3 start) const;
  Tween From(Color start) const;
  /// The end is an offset from the start: `LocalRotate(glow, -360, 5).Relative()`.
  Tween Relative() const;
  /// Relative, and adds to whatever else moves the same value meanwhile.
  Tween Additive() const;
  Tween Snapped() const;
  Tween ShortestWay() const;

  /// Kills the tweens and sequences of one target or owner; those of an object's placement belong to its transform.
  /// A tween inside a sequence is the sequence's alone.
  static void KillOn(TweenOwner target, bool complete = false);
  static void KillWithId(std::string_view id, bool complete = false);
  static void KillAll();
  static bool IsPlayingOn(TweenOwner target);
  static int PlayingCount();

 private:
  friend struct TweenFactory;
  explicit Tween(std::shared_ptr<Timeline> timeline) : TweenSettings(std::move(timeline)) {}
};

/// Tweens and callbacks on one timeline. It dies with its owner, so its callbacks may capture that.
/// Give a tween its settings before adding it. One whose target is destroyed keeps its time and does nothing.
class TweenSequence : public TweenSettings<TweenSequence, Action<>> {
 public:
  /// An empty handle.
  TweenSequence() = default;
  /// A new sequence, which starts playing at the next tween update. A null owner lets it live until it ends.
  explicit TweenSequence(TweenOwner owner);

  /// After everything so far.
  TweenSequence Append(const TweenHandle& tween) const;
  /// Together with what was appended last.
  TweenSequence Join(const TweenHandle& tween) const;
  TweenSequence Insert(float atSeconds, const TweenHandle& tween) const;
  TweenSequence AppendInterval(float seconds) const;
  /// Callbacks run as the sequence passes them going forwards, in every loop.
  TweenSequence AppendCallback(Action<> action) const;
  TweenSequence InsertCallback(float atSeconds, Action<> action) const;
};
