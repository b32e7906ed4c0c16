/*
 * Keeps a list of voices, one for each sound in progress, and mirrors their volumes to the sound
 * device. Playing goes through Mixer::Start, which picks a take, records the voice and starts it
 * on the device under its number. Stopping only marks a voice; Advance, run at the end of the
 * frame, ages and fades the voices, sends changed volumes and drops those that are over. An
 * AudioVoice holds just the number, which is looked up afresh on each call.
 */
#include "engine/audio/audio.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "base/console.h"
#include "base/format.h"
#include "base/frame_time.h"
#include "base/math.h"
#include "base/singleton.h"
#include "engine/scene/application.h"
#include "engine/scene/frame_loop.h"
#include "engine/tween/jitter.h"
#include "platform/sound_device.h"

namespace {

/// Cutting a wave off in one sample would click.
constexpr float ShortestFadeOut = 0.05f;

struct Voice {
  int number;
  AudioClip clip;
  AudioGroup group;
  bool loops;
  float length;
  float volume;
  float fade;  // From 0, unheard, to 1.
  float age = 0;
  float sentVolume = 0;
  bool stopped = false;

  // A stopped voice lasts until its fade reaches 0; a looping one that is not stopped never ends
  // by age.
  bool IsOver() const { return stopped ? fade <= 0 : !loops && age >= length; }
  bool Plays(std::string_view id) const { return !stopped && clip->Id == id; }
};

class Mixer {
 public:
  AudioVoice Start(const AudioClip& clip, const PlayOptions& options) {
    if (options.Limited && !MakeRoomFor(clip)) return {};
    const AudioItem::Take& take = clip->Takes[Jitter::Index(static_cast<int>(clip->Takes.size()))];
    // Numbers begin at 1, so a default AudioVoice, with 0, matches nothing. A clip with a fade
    // starts unheard and rises in Advance.
    Voice voice{++_lastNumber, clip,           options.Group.value_or(clip->Group), options.Loop.value_or(clip->Loops),
                take.Seconds,  options.Volume, clip->Fade > 0 ? 0.0f : 1.0f};
    voice.sentVolume = HeardVolume(voice);
    Voices.push_back(voice);
    SoundDevice::Current().Start(voice.number, take.File, voice.loops, voice.sentVolume);
    Started(clip->Id);
    // Taken from the local copy, as a listener to Started may itself play a sound and make Voices
    // reallocate.
    return AudioVoice(voice.number);
  }

  Voice* FindPlaying(int number) {
    const auto found = std::ranges::find(Voices, number, &Voice::number);
    return found == Voices.end() || found->stopped ? nullptr : &*found;
  }

  void Advance(float seconds) {
    for (Voice& voice : Voices) {
      voice.age += seconds;
      // With a Fade of 0.6, a frame of 0.03 seconds moves the fade by 0.05. With no Fade, a
      // stopped voice still takes 0.05 seconds to go from 1 to 0.
      const float step = seconds / std::max(voice.clip->Fade, ShortestFadeOut);
      voice.fade = Math::MoveTowards(voice.fade, voice.stopped ? 0 : 1, step);
      if (voice.stopped && voice.IsOver()) {
        SoundDevice::Current().Stop(voice.number);
      } else if (const float volume = HeardVolume(voice); std::exchange(voice.sentVolume, volume) != volume) {
        SoundDevice::Current().SetVolume(voice.number, volume);
      }
    }
    std::erase_if(Voices, [](const Voice& voice) { return voice.IsOver(); });
  }

  std::vector<Voice> Voices;  // Oldest first.
  std::array<float, 2> Decibels{Audio::FullDecibels, Audio::FullDecibels};
  Signal<std::string_view> Started;

 private:
  bool MakeRoomFor(const AudioClip& clip) {
    Voice* oldest = nullptr;
    int count = 0;
    for (Voice& voice : Voices) {
      if (!voice.Plays(clip->Id)) continue;
      // Returning here leaves every voice as it was, since none is stopped before the loop has
      // ended.
      if (voice.age < clip->Gap) return false;
      if (count++ == 0) oldest = &voice;
    }
    // With a Limit of 3 and three plays running, the oldest is marked to fade out while the new
    // one starts. Voices already stopped are not counted.
    if (oldest && count >= clip->Limit) oldest->stopped = true;
    return true;
  }

  float HeardVolume(const Voice& voice) const {
    const float decibels = Decibels[static_cast<int>(voice.group)];
    if (decibels <= Audio::MutedDecibels || Application::IsPaused()) return 0;
    // At -20 decibels the last factor is 0.1, so a clip volume of 0.5 with full play volume and
    // fade gives 0.05.
    return voice.clip->Volume * voice.volume * voice.fade * std::pow(10.0f, decibels / 20);
  }

  int _lastNumber = 0;
};

void OpenDevice() {
  if (Application::IsHeadless()) return;
  SoundDevice::Install(SoundDevice::OpenSpeakers());
  // A paused game may run no more frames, so it falls silent at once.
  Application::PauseChanged().Add([](bool) { Global<Mixer>().Advance(0); });
}

const BootHook Speakers{BootStage::Earliest, OpenDevice};
const FrameSystem Mixing{FramePhase::EndOfFrame, [] { Global<Mixer>().Advance(FrameTime::UnscaledDelta()); }};

}  // namespace

bool AudioVoice::IsPlaying() const { return Global<Mixer>().FindPlaying(_number) != nullptr; }

void AudioVoice::Stop() const {
  if (Voice* voice = Global<Mixer>().FindPlaying(_number)) voice->stopped = true;
}

void AudioVoice::SetVolume(float volume) const {
  if (Voice* voice = Global<Mixer>().FindPlaying(_number)) voice->volume = volume;
}

bool Audio::Exists(std::string_view id) { return static_cast<bool>(AudioClip::Find(id)); }

bool Audio::IsPlaying(std::string_view id) {
  return std::ranges::any_of(Global<Mixer>().Voices, [&](const Voice& voice) { return voice.Plays(id); });
}

AudioVoice Audio::Play(std::string_view id, const PlayOptions& options) {
  const AudioClip clip = AudioClip::Find(id);
  if (!clip) Console::Warning(Format("There is no sound \"{0}\".", id));
  return Play(clip, options);
}

AudioVoice Audio::Play(const AudioClip& clip, const PlayOptions& options) {
  return clip ? Global<Mixer>().Start(clip, options) : AudioVoice();
}

void Audio::Stop(std::string_view id) {
  // Plays is false for a voice already stopped, so the flag is merged; plain assignment would
  // revive a voice that is fading out.
  for (Voice& voice : Global<Mixer>().Voices) voice.stopped |= voice.Plays(id);
}

void Audio::StopAll() {
  for (Voice& voice : Global<Mixer>().Voices) voice.stopped = true;
}

void Audio::SetGroupDecibels(AudioGroup group, float decibels) {
  // Nothing is sent from here; the next Advance finds the heard volumes changed.
  Global<Mixer>().Decibels.at(static_cast<size_t>(group)) = decibels;
}

float Audio::GroupDecibels(AudioGroup group) { return Global<Mixer>().Decibels.at(static_cast<size_t>(group)); }

Signal<std::string_view>& Audio::Started() { return Global<Mixer>().Started; }
