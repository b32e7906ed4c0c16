#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/enum.h"

class FieldContext;

/// Sounds that share a volume switch.
NAMED_ENUM(AudioGroup, Sound, Music);

/// One item of the catalogue in content/sounds. See docs/sound.md.
struct AudioItem {
  /// A synthesised file.
  struct Take {
    std::string File;
    float Seconds = 0;
  };

  std::string Id;
  std::vector<Take> Takes;  ///< One is picked by chance for each play.
  AudioGroup Group = AudioGroup::Sound;
  bool Loops = false;
  float Volume = 1;
  int Limit = 3;      ///< Of plays at once; the oldest makes way.
  float Gap = 0.03f;  ///< A play sooner than this after the last is dropped, since it would only be louder.
  float Fade = 0;     ///< Seconds to fade in and out.
};

/// A cheap, copyable handle to an item of the catalogue; false when it holds none. Content writes the id.
class AudioClip {
 public:
  AudioClip() = default;
  /// The item with that id, or none.
  static AudioClip Find(std::string_view id);
  static std::vector<AudioClip> All();

  explicit operator bool() const { return _item != nullptr; }
  bool operator==(const AudioClip&) const = default;
  /// Only on a handle that holds an item.
  const AudioItem* operator->() const { return _item.get(); }
  /// In seconds; 0 for none.
  float Length() const { return _item ? _item->Takes.front().Seconds : 0; }

 private:
  explicit AudioClip(std::shared_ptr<const AudioItem> item) : _item(std::move(item)) {}

  std::shared_ptr<const AudioItem> _item;
};

void ReadField(AudioClip& clip, std::string_view id, FieldContext& context);
std::string WriteField(const AudioClip& clip, FieldContext& context);
