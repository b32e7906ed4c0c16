/*
 * Plays sounds through SDL_mixer by mapping the caller's voice numbers to mixer channels. Start
 * loads a file or takes it from the cache and notes the voice on a free channel, where SetVolume
 * and Stop look it up. OpenSpeakers opens the audio before it makes a Speakers, whose destructor
 * closes it again.
 */
#include "platform/sound_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <array>
#include <unordered_map>

#include "base/console.h"
#include "base/math.h"

namespace {

constexpr int SampleRate = 44100;
constexpr int BufferSamples = 1024;
constexpr int ChannelCount = 32;
/// Anything longer, which means music, is in memory only while it plays.
constexpr Uint32 LargestKeptBytes = 1 << 20;

int ToMixerVolume(float volume) { return Math::RoundToInt(Math::Clamp01(volume) * MIX_MAX_VOLUME); }

class Speakers final : public SoundDevice {
 public:
  Speakers() { Mix_AllocateChannels(ChannelCount); }

  // The order matters: playback halts before the samples it reads are freed, and they are freed
  // before the mixer closes.
  ~Speakers() override {
    Mix_HaltChannel(-1);
    _channels = {};
    _kept.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  void Start(int voice, const std::string& file, bool loop, float volume) override {
    const int channel = Mix_GroupAvailable(-1);
    if (channel < 0) return;  // With so much sounding, one more is not missed.
    // The channel shares ownership, which keeps samples too long for the cache alive while they
    // play.
    _channels[channel] = {voice, Load(file)};
    if (!_channels[channel].samples) return;
    Mix_Volume(channel, ToMixerVolume(volume));
    Mix_PlayChannel(channel, _channels[channel].samples.get(), loop ? -1 : 0);
  }

  void SetVolume(int voice, float volume) override {
    if (const int channel = ChannelOf(voice); channel >= 0) Mix_Volume(channel, ToMixerVolume(volume));
  }

  void Stop(int voice) override {
    if (const int channel = ChannelOf(voice); channel >= 0) {
      Mix_HaltChannel(channel);
      _channels[channel] = {};
    }
  }

 private:
  struct Channel {
    int voice = -1;
    std::shared_ptr<Mix_Chunk> samples;
  };

  int ChannelOf(int voice) const {
    for (int i = 0; i < ChannelCount; ++i) {
      if (_channels[i].voice == voice) return i;
    }
    return -1;
  }

  std::shared_ptr<Mix_Chunk> Load(const std::string& file) {
    if (const auto kept = _kept.find(file); kept != _kept.end()) return kept->second;
    std::shared_ptr<Mix_Chunk> samples(Mix_LoadWAV(file.c_str()), Mix_FreeChunk);
    if (!samples) Console::Warning("Cannot play " + file + " (" + Mix_GetError() + ")");
    // At 44100 Hz, 16-bit stereo takes 176400 bytes a second, so about 5.9 seconds is the longest
    // sound kept. A failed load is kept as null, so it is tried and reported once.
    if (!samples || samples->alen <= LargestKeptBytes) _kept[file] = samples;
    return samples;
  }

  std::array<Channel, ChannelCount> _channels;
  std::unordered_map<std::string, std::shared_ptr<Mix_Chunk>> _kept;
};

}  // namespace

std::unique_ptr<SoundDevice> SoundDevice::OpenSpeakers() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
    // Keeping to the format of our files spares converting each as it loads.
    if (Mix_OpenAudioDevice(SampleRate, AUDIO_S16SYS, 2, BufferSamples, nullptr, 0) == 0) {
      return std::make_unique<Speakers>();
    }
    // Balances the successful start of the subsystem, as no Speakers exists to do it.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  Console::Info("There is no sound device, so the game plays silently.");
  return CreateDefault();
}
