/*
 * Plays one clip on an object and its descendants. Opening a clip binds its tracks to the
 * components they drive; seeking and advancing then move the time and write the tracks' values to
 * those targets, and advancing also fires the events it passes. Events, and objects being switched
 * on, can run code that seeks or reopens this same playback. Each seek therefore raises a counter,
 * and the running loops stop once it differs from the value they began with.
 */
#include "engine/animation/clip_playback.h"

#include <algorithm>
#include <cmath>

#include "base/console.h"
#include "base/format.h"
#include "base/math.h"
#include "engine/audio/audio.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_object.h"

namespace {

using Property = ClipTrack::Property;

/// Sums of frame times fall a hair short of round lengths.
constexpr float Slack = 1e-4f;
// Bounds the work of one step: a looping clip of 0.01 s given 10 s stops after 100 laps and drops
// the rest.
constexpr int MostLoopsInOneStep = 100;

Ref<Transform> Below(Transform& root, const std::string& path) { return path.empty() ? &root : root.Find(path); }

/// Fading an object fades what is under it too.
Ref<Component> FaderOf(Transform& object) {
  if (const Ref<CanvasGroup> group = object.GetComponent<CanvasGroup>()) return group;
  // A drawable serves only when there are no children that its own alpha would miss.
  if (const Ref<Drawable> drawable = object.GetComponent<Drawable>(); drawable && object.ChildCount() == 0)
    return drawable;
  return object.GetObject().AddComponent<CanvasGroup>();
}

// Null means that there is nothing to drive; `Bind` decides whether that is an error.
Ref<Component> TargetOf(const ClipTrack& track, Transform& object) {
  switch (track.Drives) {
    case Property::Alpha: return FaderOf(object);
    case Property::Color: return object.GetComponent<Drawable>();
    case Property::Fill: return object.GetComponent<Image>();
    case Property::Sprite:
      if (const Ref<Image> image = object.GetComponent<Image>()) return image;
      return object.GetComponent<SpriteRenderer>();
    case Property::Field:
      for (const Ref<Component>& component : object.GetObject().Components()) {
        if (component->TypeName() == track.ComponentName) return component;
      }
      return nullptr;
    default: return &object;
  }
}

void SetAlpha(Component& fader, float alpha) {
  // `FaderOf` yields a group or a drawable, so what is not a group can be cast to a drawable. Only
  // the drawable's alpha is clamped.
  if (auto* group = dynamic_cast<CanvasGroup*>(&fader)) return group->SetAlpha(alpha);
  static_cast<Drawable&>(fader).SetAlpha(Math::Clamp01(alpha));
}

void SetSprite(Component& target, const Sprite& sprite) {
  if (auto* image = dynamic_cast<Image*>(&target)) return image->SetSprite(sprite);
  static_cast<SpriteRenderer&>(target).SetSprite(sprite);
}

void SetNumbers(FieldRef field, ClipTrack::Blend blend, const ClipTrack::Numbers& n) {
  switch (blend) {
    case ClipTrack::Blend::Float: field.As<float>() = n[0]; break;
    case ClipTrack::Blend::Vector2: field.As<Vector2>() = {n[0], n[1]}; break;
    case ClipTrack::Blend::Vector3: field.As<Vector3>() = {n[0], n[1], n[2]}; break;
    case ClipTrack::Blend::Color: field.As<Color>() = {n[0], n[1], n[2], n[3]}; break;
    case ClipTrack::Blend::None: break;
  }
}

}  // namespace

void ClipPlayback::Open(Transform& root, const ClipSet& set, const AnimationClip* clip) {
  // Opening the clip that is already open keeps its bindings and only rewinds.
  if (clip != _clip) {
    for (Binding& binding : _bindings) {
      // The offsets live in the bindings, so they must be undone before the bindings are cleared.
      if (binding.target) binding.offset.Undo(binding.target->GetTransform());
    }
    _bindings.clear();
    _root = &root;
    // Keeps the file alive while `_clip` and the bindings point into it.
    _set = set;
    _clip = clip;
    for (size_t i = 0; clip && i < clip->Tracks.size(); ++i) Bind(clip->Tracks[i]);
  }
  Seek(0);
}

void ClipPlayback::Bind(const ClipTrack& track) {
  const Ref<Transform> object = Below(*_root, track.Path);
  Binding binding{&track, object ? TargetOf(track, *object) : nullptr};
  if (binding.target) {
    // The reader refuses a field that the component type does not describe, so the result of
    // `Find` is not tested.
    if (track.Drives == Property::Field)
      binding.field = Fields(FieldRefOf(*binding.target)).Find(track.FieldName)->value;
    _bindings.push_back(std::move(binding));
  } else if (!track.Optional) {
    // A missing target costs only its own track; the others still play.
    Console::Error(Format("The clip \"{0}\" of {1} finds nothing to drive at \"{2}/{3}\".", _clip->Name, _set->Path,
                          _root->GetObject().Path(), track.Path));
  }
}

void ClipPlayback::Seek(float time) {
  // Tells a step that is still running further up the stack to stop.
  ++_epoch;
  _time = Math::Clamp(time, 0.0f, Length());
  _loops = 0;
  _eventsHerePending = true;
  // No key has this index, so values that jump are written again even if their key is the same.
  for (Binding& binding : _bindings) binding.shownKey = SIZE_MAX;
  Show();
}

bool ClipPlayback::Advance(float seconds, bool loop) {
  const bool forwards = seconds >= 0;
  const float end = forwards ? Length() : 0;
  float left = std::abs(seconds);
  for (int laps = 0; laps < MostLoopsInOneStep; ++laps) {
    const float toEnd = std::abs(end - _time);
    if (left + Slack < toEnd) return RunTo(_time + (forwards ? left : -left)) && laps > 0;
    // An interrupted step reports no end, or the owner would take the newly opened clip for
    // finished.
    if (!RunTo(end)) return false;
    // A clip without length uses up no time, so looping it would never get anywhere.
    if (!loop || Length() <= 0) return true;
    left = std::max(left - toEnd, 0.0f);
    _time = Length() - end;
    // The jump to the other end fires nothing itself, so events at that very moment are left for
    // the next run.
    _eventsHerePending = true;
    ++_loops;
  }
  return true;
}

bool ClipPlayback::RunTo(float time) {
  const uint32_t epoch = _epoch;
  const float from = std::exchange(_time, time);
  const bool includeFrom = std::exchange(_eventsHerePending, false);
  // The pose comes before the events, so their code finds the objects where the clip puts them at
  // the new time.
  Show();
  for (size_t i = 0; _epoch == epoch && _clip && i < _clip->Events.size(); ++i) {
    // Going backwards, later events fire first.
    const ClipEvent& event = _clip->Events[time >= from ? i : _clip->Events.size() - 1 - i];
    const bool onTheWay = event.Time >= std::min(from, time) && event.Time <= std::max(from, time);
    // An event at the starting moment fired in the step that arrived there. One at 0.5 fires in
    // the run from 0 to 0.5 and not again from 0.5 to 1.
    if (onTheWay && (includeFrom || event.Time != from)) Guarded([&] { Fire(event); });
  }
  return _epoch == epoch;
}

void ClipPlayback::Fire(const ClipEvent& event) const {
  Audio::Play(event.Sound);
  if (event.Operation.empty() || _root->IsDestroyed()) return;
  // As in event lists, the nearest object upwards that has the operation gets it.
  for (Ref<Transform> object = Below(*_root, event.Path); object; object = object->Parent()) {
    if (object->GetObject().Call(event.Operation, event.Argument)) return;
  }
  Console::Error(Format("Nothing at or above \"{0}\" has the operation {1}, which a clip of {2} calls.",
                        _root->GetObject().Path(), event.Operation, _set->Path));
}

void ClipPlayback::Show() {
  // Switching an object on runs its code, which may open another clip.
  const uint32_t epoch = _epoch;
  for (size_t i = 0; i < _bindings.size() && _epoch == epoch; ++i) {
    if (_bindings[i].target) Apply(_bindings[i]);
  }
}

void ClipPlayback::Apply(Binding& binding) const {
  const ClipTrack& track = *binding.track;
  Component& target = *binding.target;
  if (track.Blending == ClipTrack::Blend::None) {
    const size_t index = track.KeyAt(_time);
    // Writing only on a change of key leaves alone what other code sets in between. The index is
    // stored first, because `SetActive` can run code that clears the bindings, this one included.
    if (std::exchange(binding.shownKey, index) == index) return;
    const ClipTrack::Key& key = track.Keys[index];
    if (track.Drives == Property::Sprite) return SetSprite(target, key.Picture);
    if (track.Drives == Property::Active) return target.SetActive(key.Value[0] != 0);
    FieldContext context;
    return binding.field.ReadText(key.Text, context);
  }

  const ClipTrack::Numbers n = track.Sample(_time);
  Transform& transform = target.GetTransform();
  switch (track.Drives) {
    case Property::At: return transform.SetAnchoredPosition({n[0], n[1]});
    case Property::Scale: return transform.SetLocalScale({n[0], n[1], 1});
    case Property::Angle: return transform.SetLocalAngle(n[0]);
    // The offset is kept in the binding so that `Open` can take it back.
    case Property::Move: return binding.offset.Move(transform, {n[0], n[1]});
    case Property::Stretch: return binding.offset.Stretch(transform, {n[0], n[1]});
    case Property::Turn: return binding.offset.Turn(transform, n[0]);
    case Property::Size: return transform.SetSize({n[0], n[1]});
    case Property::Color: return static_cast<Drawable&>(target).SetColor({n[0], n[1], n[2], n[3]});
    case Property::Alpha: return SetAlpha(target, n[0]);
    case Property::Fill: return static_cast<Image&>(target).SetFillAmount(n[0]);
    default: return SetNumbers(binding.field, track.Blending, n);
  }
}
