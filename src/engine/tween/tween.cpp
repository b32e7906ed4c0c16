/*
 * Turns each request for motion into a property, which is a getter and a setter over four numbers,
 * and a timeline that drives it. The timeline is handed to the shared runner and the caller gets a
 * handle. When the timeline begins it reads the start value and settles the end; at each moment
 * shown it blends the two, or asks a shape for the offset, and writes the result back. Modifiers
 * reach the timeline through TweenFactory::Change, and those that alter the start or end must be
 * given before the tween begins.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include "base/math.h"
#include "base/singleton.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/transform.h"
#include "engine/tween/timeline.h"
#include "engine/tween/tween_shapes.h"

namespace {

/// Any tweened value. Doubles, so that large counts arrive exactly.
struct Channels {
  static constexpr int Count = 4;

  Channels() = default;
  // One number fills all four channels, so a scale to 1.2 sets X, Y and Z alike, and a
  // single-valued property finds it in channel 0.
  Channels(double all) : values{all, all, all, all} {}
  // The channels not given here stay zero.
  Channels(Vector2 v) : values{v.x, v.y} {}
  Channels(Vector3 v) : values{v.x, v.y, v.z} {}
  Channels(Color c) : values{c.r, c.g, c.b, c.a} {}

  // Narrows to the type that the setter takes. An int is rounded from the double itself, since a
  // float cannot hold a count such as 16777217.
  template <class T>
  T As() const {
    const auto at = [this](int i) { return static_cast<float>(values[i]); };
    if constexpr (std::is_same_v<T, int>) return Math::RoundToInt(values[0]);
    if constexpr (std::is_same_v<T, float>) return at(0);
    if constexpr (std::is_same_v<T, Vector2>) return {at(0), at(1)};
    if constexpr (std::is_same_v<T, Vector3>) return {at(0), at(1), at(2)};
    if constexpr (std::is_same_v<T, Color>) return {at(0), at(1), at(2), at(3)};
  }

  /// `a * weightA + b * weightB`.
  static Channels Blend(const Channels& a, double weightA, const Channels& b, double weightB) {
    Channels sum;
    for (int i = 0; i < Count; ++i) sum.values[i] = a.values[i] * weightA + b.values[i] * weightB;
    return sum;
  }
  Channels operator+(const Channels& other) const { return Blend(*this, 1, other, 1); }
  Channels operator-(const Channels& other) const { return Blend(*this, 1, other, -1); }

  double values[Count] = {};
};

/// The value that a tween changes. Its functions are called only while `target` is alive.
struct Property {
  // Null for a custom value without an owner, which then runs to its end.
  const Object* target = nullptr;
  std::function<Channels()> get;
  std::function<void(const Channels&)> set;
};

class PropertyTimeline final : public Timeline {
 public:
  PropertyTimeline(Property property, Channels end, float seconds) : _property(std::move(property)), _end(end) {
    // A negative length counts as zero, which shows the end value as soon as the delay is over.
    _duration = std::max(0.0f, seconds);
    // This handle is what ends the tween with its target, and so keeps the bare pointers inside
    // the property from being used after that.
    Options.Target = ObjectHandle(_property.target);
    Options.Easing = Ease::OutQuad;
  }

  // Writes the value now, even if a delay is still to come, and keeps it so that Begin does not
  // read the start from the property.
  void StartFrom(Channels start) { _property.set(*(_givenStart = start)); }

  // Swaps the ends using the value of this very moment, not the one found when the tween begins.
  // With 5 present and an end of 2 it runs from 2 to 5; if relative, from 5 + 2 = 7 to 5. The flag
  // is cleared because both ends are now absolute, and Begin would otherwise add the start again.
  // So Relative has to be asked for before From.
  void Reverse() {
    const Channels present = _property.get();
    const Channels start = std::exchange(relative, false) ? present + _end : _end;
    _end = present;
    StartFrom(start);
  }

  bool relative = false;
  bool additive = false;
  bool snapped = false;
  bool shortestWay = false;
  // Waits here until Begin, when the first point of the curve is known.
  std::vector<Vector3> path;
  /// Offsets from the start, in place of a straight line.
  std::optional<TweenShape> shape;

 private:
  // Seek calls this once, after the delay. The steps depend on their order: a relative end is made
  // absolute before the shortest way is measured from it.
  void Begin() override {
    _shown = _start = _givenStart ? *_givenStart : _property.get();
    if (relative) _end = _start + _end;
    for (int i = 0; shortestWay && i < Channels::Count; ++i) {
      const double from = _start.values[i];
      // From 350 to 10 degrees the end becomes 370, a turn of 20 instead of 340 the other way.
      _end.values[i] = from + Math::DeltaAngle(static_cast<float>(from), static_cast<float>(_end.values[i]));
    }
    if (path.empty()) return;
    if (relative) {
      // Every point is an offset from the start, not from the point before it.
      for (Vector3& point : path) point += _start.As<Vector3>();
    }
    // Inserted after the shift above, which would otherwise add the start to itself.
    path.insert(path.begin(), _start.As<Vector3>());
    shape = TweenShape::Path(std::move(path));
    _start = {};  // A path holds whole positions.
  }

  void Show(double time, bool) override {
    // The order of these tests matters. A tween of no length goes to 1 at time 0 without dividing
    // by zero, and still returns to 0 for a time before the start.
    const float t = Options.Easing.Evaluate(time < 0            ? 0
                                            : time >= _duration ? 1
                                                                : static_cast<float>(time / _duration));
    // An ease may leave the range 0 to 1: from 10 to 20, a t of 1.1 gives 10 * -0.1 + 20 * 1.1 =
    // 21. At exactly 1 the end is hit without rounding error.
    Channels value = shape ? _start + shape->At(t) : Channels::Blend(_start, 1.0 - t, _end, t);
    // Adds only what has changed since the last moment shown. If this tween goes from 2 to 5 while
    // something else has put the property at 12, it writes 15. Going backwards takes the same
    // amounts off again.
    if (additive) value = _property.get() + (value - std::exchange(_shown, Channels(value)));
    for (int i = 0; snapped && i < Channels::Count; ++i) value.values[i] = Math::Round(value.values[i]);
    _property.set(value);
  }

  Property _property;
  std::optional<Channels> _givenStart;
  Channels _start;
  Channels _end;
  // The value last shown, before any snapping. It keeps the real start even where a path has
  // zeroed `_start`.
  Channels _shown;
};

/// A property with a getter and a setter.
template <auto Get, auto Set, class T>
Property Member(TweenTarget<T> target) {
  using Value = std::remove_cvref_t<decltype((target.Get()->*Get)())>;
  // May be null. Animate then drops the property before either function can run.
  T* object = target.Get();
  return {object, [object] { return Channels((object->*Get)()); },
          [object](const Channels& value) { (object->*Set)(value.As<Value>()); }};
}

/// One channel of a property; the others stay free for other tweens.
Property Axis(int axis, const Property& whole) {
  return {whole.target, [=] { return Channels(whole.get().values[axis]); },
          [=](const Channels& value) {
            // Read afresh at every write, so that MoveX and MoveY can run on one object without
            // undoing each other.
            Channels changed = whole.get();
            changed.values[axis] = value.values[0];
            whole.set(changed);
          }};
}

// A null owner is allowed here. The getter runs when the tween begins, or at once if From() asks
// for the present value.
template <class T>
Property Custom(TweenOwner owner, Delegate<T()> get, Action<T> set) {
  return {owner.Get(), [get] { return Channels(get()); }, [set](const Channels& value) { set(value.As<T>()); }};
}

// The getter answers with `from` however far the tween has gone.
template <class T>
Property Custom(TweenOwner owner, T from, Action<T> set) {
  return Custom<T>(owner, Delegate<T()>([from] { return from; }), std::move(set));
}

// Indexes into Channels::values, as Axis takes them.
enum { X, Y, Z };
// The cast picks the overload that takes a Vector3, since an overloaded name cannot stand alone
// here.
constexpr auto SetWholeScale = static_cast<void (Transform::*)(Vector3)>(&Transform::SetLocalScale);
// Transform is named in these because T cannot be deduced where a function template is not called
// but only pointed to.
constexpr auto WorldPosition = Member<&Transform::Position, &Transform::SetPosition, Transform>;
constexpr auto LocalPosition = Member<&Transform::LocalPosition, &Transform::SetLocalPosition, Transform>;
constexpr auto Anchored = Member<&Transform::AnchoredPosition, &Transform::SetAnchoredPosition, Transform>;
constexpr auto LocalScale = Member<&Transform::LocalScale, SetWholeScale, Transform>;
constexpr auto WorldAngles = Member<&Transform::Angles, &Transform::SetAngles, Transform>;
constexpr auto LocalAngles = Member<&Transform::LocalAngles, &Transform::SetLocalAngles, Transform>;

}  // namespace

/// Makes the tweens, and reaches behind their handles.
struct TweenFactory {
  /// Runs for as long as the target lives, or to its end if there is none.
  static Tween Start(Property property, Channels end, float seconds) {
    const auto timeline = std::make_shared<PropertyTimeline>(std::move(property), end, seconds);
    // The runner shares ownership, so the tween plays on when the caller drops the handle. One
    // added during an update is first advanced in the next.
    Global<TweenRunner>().Add(timeline);
    return Tween(timeline);
  }

  static Tween Change(const Tween& tween, const std::function<void(PropertyTimeline&)>& change) {
    // Null for an empty handle and for a sequence, which are both returned unchanged.
    auto* timeline = dynamic_cast<PropertyTimeline*>(tween._timeline.get());
    // The check keeps `change` from calling the property's functions once the target is destroyed.
    if (timeline && timeline->IsActive()) change(*timeline);
    return tween;
  }
};

namespace {

// For properties of an object, where a null target gives an empty handle. Custom values go
// straight to TweenFactory::Start, as they may do without an owner.
Tween Animate(Property property, Channels end, float seconds) {
  return property.target ? TweenFactory::Start(std::move(property), end, seconds) : Tween();
}

Tween Follow(Property property, TweenShape shape, float seconds) {
  // The end is left at zero because a shape takes its place. Linear replaces the default ease,
  // which would squeeze the shape's swings towards the beginning.
  const Tween tween = Animate(std::move(property), {}, seconds).SetEase(Ease::Linear);
  return TweenFactory::Change(tween, [&](PropertyTimeline& timeline) { timeline.shape = std::move(shape); });
}

Tween Walk(Property property, std::vector<Vector3> points, float seconds) {
  // Without points it stays where it is for the whole time, and its callbacks still come when due.
  // A plain tween to zero would carry the object to the origin.
  if (points.empty()) return Animate(std::move(property), {}, seconds).Relative();
  const Tween tween = Animate(std::move(property), {}, seconds);
  return TweenFactory::Change(tween, [&](PropertyTimeline& timeline) { timeline.path = std::move(points); });
}

Tween StartFrom(const Tween& tween, Channels start) {
  return TweenFactory::Change(tween, [&](PropertyTimeline& timeline) { timeline.StartFrom(start); });
}

}  // namespace

Tween Tween::Move(Moved target, Vector3 to, float seconds) { return Animate(WorldPosition(target), to, seconds); }

Tween Tween::MoveX(Moved target, float to, float seconds) {
  return Animate(Axis(X, WorldPosition(target)), to, seconds);
}

Tween Tween::MoveY(Moved target, float to, float seconds) {
  return Animate(Axis(Y, WorldPosition(target)), to, seconds);
}

Tween Tween::LocalMove(Moved target, Vector3 to, float seconds) { return Animate(LocalPosition(target), to, seconds); }

Tween Tween::LocalMoveX(Moved target, float to, float seconds) {
  return Animate(Axis(X, LocalPosition(target)), to, seconds);
}

Tween Tween::LocalMoveY(Moved target, float to, float seconds) {
  return Animate(Axis(Y, LocalPosition(target)), to, seconds);
}

Tween Tween::AnchoredMove(Moved target, Vector2 to, float seconds) { return Animate(Anchored(target), to, seconds); }

Tween Tween::AnchoredMoveX(Moved target, float to, float seconds) {
  return Animate(Axis(X, Anchored(target)), to, seconds);
}

Tween Tween::AnchoredMoveY(Moved target, float to, float seconds) {
  return Animate(Axis(Y, Anchored(target)), to, seconds);
}

Tween Tween::Path(Moved target, std::vector<Vector3> points, float seconds) {
  return Walk(WorldPosition(target), std::move(points), seconds);
}

Tween Tween::LocalPath(Moved target, std::vector<Vector3> points, float seconds) {
  return Walk(LocalPosition(target), std::move(points), seconds);
}

Tween Tween::Scale(Moved target, Vector3 to, float seconds) { return Animate(LocalScale(target), to, seconds); }

// Z is scaled too, unlike in ShakeScale with a single number.
Tween Tween::Scale(Moved target, float to, float seconds) { return Animate(LocalScale(target), to, seconds); }

Tween Tween::ScaleX(Moved target, float to, float seconds) { return Animate(Axis(X, LocalScale(target)), to, seconds); }

Tween Tween::ScaleY(Moved target, float to, float seconds) { return Animate(Axis(Y, LocalScale(target)), to, seconds); }

Tween Tween::SizeDelta(Moved target, Vector2 to, float seconds) {
  return Animate(Member<&Transform::SizeDelta, &Transform::SetSizeDelta>(target), to, seconds);
}

// Each angle is blended by itself, as a plain number.
Tween Tween::Rotate(Moved target, Vector3 degrees, float seconds) {
  return Animate(WorldAngles(target), degrees, seconds);
}

Tween Tween::LocalRotate(Moved target, Vector3 degrees, float seconds) {
  return Animate(LocalAngles(target), degrees, seconds);
}

Tween Tween::LocalRotate(Moved target, float degrees, float seconds) {
  // Leaves the angles about X and Y to other tweens.
  return Animate(Axis(Z, LocalAngles(target)), degrees, seconds);
}

Tween Tween::PunchPosition(Moved target, Vector3 punch, float seconds, PunchStyle style) {
  // The shape needs the length as well, because Vibrato is given per second and the shape is asked
  // only for a progress from 0 to 1. Each moment writes the start plus an offset, which overrides
  // other motion of the same position unless the tween is Additive.
  return Follow(LocalPosition(target), TweenShape::Punch(punch, seconds, style), seconds);
}

Tween Tween::PunchRotation(Moved target, Vector3 punch, float seconds, PunchStyle style) {
  return Follow(LocalAngles(target), TweenShape::Punch(punch, seconds, style), seconds);
}

Tween Tween::PunchScale(Moved target, Vector3 punch, float seconds, PunchStyle style) {
  return Follow(LocalScale(target), TweenShape::Punch(punch, seconds, style), seconds);
}

Tween Tween::ShakePosition(Moved target, Vector3 strength, float seconds, ShakeStyle style) {
  return Follow(LocalPosition(target), TweenShape::Shake(strength, seconds, style), seconds);
}

Tween Tween::ShakePosition(Moved target, float strength, float seconds, ShakeStyle style) {
  // No strength on Z, so the depth stays as it was.
  return ShakePosition(target, {strength, strength, 0}, seconds, style);
}

Tween Tween::ShakeRotation(Moved target, Vector3 strength, float seconds, ShakeStyle style) {
  return Follow(LocalAngles(target), TweenShape::Shake(strength, seconds, style), seconds);
}

Tween Tween::ShakeRotation(Moved target, float strength, float seconds, ShakeStyle style) {
  return ShakeRotation(target, {0, 0, strength}, seconds, style);
}

Tween Tween::ShakeScale(Moved target, Vector3 strength, float seconds, ShakeStyle style) {
  return Follow(LocalScale(target), TweenShape::Shake(strength, seconds, style), seconds);
}

Tween Tween::ShakeScale(Moved target, float strength, float seconds, ShakeStyle style) {
  return ShakeScale(target, {strength, strength, 0}, seconds, style);
}

Tween Tween::Fade(TweenTarget<Drawable> target, float alpha, float seconds) {
  return Animate(Member<&Drawable::Alpha, &Drawable::SetAlpha>(target), alpha, seconds);
}

Tween Tween::Fade(TweenTarget<CanvasGroup> target, float alpha, float seconds) {
  return Animate(Member<&CanvasGroup::Alpha, &CanvasGroup::SetAlpha>(target), alpha, seconds);
}

Tween Tween::Tint(TweenTarget<Drawable> target, Color to, float seconds) {
  // Writes all four channels, alpha included.
  return Animate(Member<&Drawable::GetColor, &Drawable::SetColor>(target), to, seconds);
}

Tween Tween::Fill(TweenTarget<Image> target, float amount, float seconds) {
  return Animate(Member<&Image::FillAmount, &Image::SetFillAmount>(target), amount, seconds);
}

Tween Tween::Type(TweenTarget<Text> target, std::string text, float seconds) {
  Text* label = target.Get();
  // The callbacks below use the label without a check.
  if (!label) return {};
  const auto reveal = [label, text = std::move(text)](float progress) {
    // Set before the count is read, so that the count belongs to this text. It is set again at
    // every update, so a text given to the label meanwhile does not last.
    label->SetText(text);
    // A progress of 0.25 over 20 characters shows 5. At the end, -1 lifts the limit.
    label->SetMaxVisibleCharacters(progress < 1 ? Math::RoundToInt(progress * label->CharacterCount()) : -1);
  };
  return Value(label, 0, 1, seconds, reveal).OnKill(label, [label] { label->SetMaxVisibleCharacters(-1); });
}

Tween Tween::Value(TweenOwner owner, float from, float to, float seconds, Action<float> set) {
  // `set` is not called here but first when the tween begins, after any delay.
  return TweenFactory::Start(Custom(owner, from, std::move(set)), to, seconds);
}

Tween Tween::Value(TweenOwner owner, Vector3 from, Vector3 to, float seconds, Action<Vector3> set) {
  return TweenFactory::Start(Custom(owner, from, std::move(set)), to, seconds);
}

Tween Tween::Value(TweenOwner owner, Color from, Color to, float seconds, Action<Color> set) {
  return TweenFactory::Start(Custom(owner, from, std::move(set)), to, seconds);
}

Tween Tween::Count(TweenOwner owner, int from, int to, float seconds, Action<int> set) {
  // `set` gets a rounded number at every update, even if it is the same as the last.
  return TweenFactory::Start(Custom(owner, from, std::move(set)), to, seconds);
}

Tween Tween::To(TweenOwner owner, Delegate<float()> get, Action<float> set, float to, float seconds) {
  return TweenFactory::Start(Custom<float>(owner, std::move(get), std::move(set)), to, seconds);
}

Tween Tween::To(TweenOwner owner, Delegate<Vector3()> get, Action<Vector3> set, Vector3 to, float seconds) {
  return TweenFactory::Start(Custom<Vector3>(owner, std::move(get), std::move(set)), to, seconds);
}

Tween Tween::After(TweenOwner owner, float seconds, Action<> action) {
  // With several loops the action still runs only once, after the last. As the result is a
  // sequence behind a Tween handle, From, Relative and the like leave it unchanged.
  return TweenSequence(owner).AppendInterval(seconds).OnComplete(std::move(action));
}

Tween Tween::From() const { return TweenFactory::Change(*this, &PropertyTimeline::Reverse); }

// Fills every channel, so a Move given 0 starts at zero on all its axes.
Tween Tween::From(float start) const { return StartFrom(*this, start); }

Tween Tween::From(Vector3 start) const { return StartFrom(*this, start); }

Tween Tween::From(Color start) const { return StartFrom(*this, start); }

Tween Tween::Relative() const {
  return TweenFactory::Change(*this, [](PropertyTimeline& timeline) { timeline.relative = true; });
}

Tween Tween::Additive() const {
  // Relative as well, so the tween contributes a fixed offset: begun at 10 with an offset of 5, it
  // ends at 18 if something else adds 3 meanwhile.
  return TweenFactory::Change(Relative(), [](PropertyTimeline& timeline) { timeline.additive = true; });
}

Tween Tween::Snapped() const {
  // Rounds only what is written, the end value included: a move to 2.6 comes to rest at 3.
  return TweenFactory::Change(*this, [](PropertyTimeline& timeline) { timeline.snapped = true; });
}

Tween Tween::ShortestWay() const {
  // Treats every channel as degrees, so it suits rotations alone. The tween may end on an equal
  // angle instead of the number given.
  return TweenFactory::Change(*this, [](PropertyTimeline& timeline) { timeline.shortestWay = true; });
}
