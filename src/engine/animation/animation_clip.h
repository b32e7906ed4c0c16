#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/render/sprite.h"
#include "engine/tween/ease.h"

class FieldContext;
class Transform;

/// The keys of one property of one object.
struct ClipTrack {
  /// `Move`, `Stretch` and `Turn` are measured from the object's rest pose; `Field` is any described field.
  enum class Property { At, Scale, Angle, Move, Stretch, Turn, Size, Color, Alpha, Fill, Sprite, Active, Field };
  /// How many numbers a key holds. Values that are `None` jump from key to key.
  enum class Blend { None, Float, Vector2, Vector3, Color };
  using Numbers = std::array<float, 4>;

  struct Key {
    float Time = 0;
    Ease Arrival = Ease::Linear;
    Numbers Value{};
    Sprite Picture;
    std::string Text;
  };

  /// The last key at or before `time`, or the first.
  size_t KeyAt(float time) const;
  Numbers Sample(float time) const;

  std::string Path;  ///< From the player's object, which is the empty path.
  bool Optional = false;
  Property Drives = Property::At;
  Blend Blending = Blend::None;
  std::string ComponentName;
  std::string FieldName;
  std::vector<Key> Keys;
};

/// Something that happens at one moment of a clip.
struct ClipEvent {
  float Time = 0;
  std::string Path;
  std::string Operation;
  std::string Argument;
  AudioClip Sound;
};

/// Keyframed motion of an object and its descendants. See docs/motion.md.
struct AnimationClip {
  /// At least one.
  int FrameCount() const;

  std::string Name;
  float Length = 0;
  float FrameRate = 30;
  bool Loops = false;
  std::vector<ClipTrack> Tracks;
  std::vector<ClipEvent> Events;  ///< By time.
};

/// A rule by which an `Animator` goes from clip to clip. What is left empty does not matter.
struct ClipTransition {
  std::string From;
  std::string To;
  std::string Trigger;
  std::string When;    ///< A flag that must be set.
  std::string Unless;  ///< A flag that must be clear.
  bool AtEnd = false;  ///< Waits for the clip, or its present loop, to end.
};

/// The contents of one Name.clips.xml.
struct ClipFile {
  std::string Path;
  std::string Start;
  std::vector<AnimationClip> Clips;
  std::vector<ClipTransition> Transitions;
};

/// A cheap, copyable handle to a file of clips; false when it holds none. Content writes the path without ".clips.xml".
class ClipSet {
 public:
  ClipSet() = default;
  /// Reads each file once. Throws if it is missing or faulty.
  static ClipSet Load(std::string_view path);

  explicit operator bool() const { return _file != nullptr; }
  bool operator==(const ClipSet&) const = default;
  /// An empty handle shows an empty file.
  const ClipFile* operator->() const;

  /// The clip of that name, or else the one named "*", or none. An empty name gives the first.
  const AnimationClip* Find(std::string_view name) const;
  /// Throws if a clip names an object that `root` does not have.
  void CheckTargets(const Transform& root) const;

 private:
  std::shared_ptr<const ClipFile> _file;
};

void ReadField(ClipSet& clips, std::string_view path, FieldContext& context);
std::string WriteField(const ClipSet& clips, FieldContext& context);
