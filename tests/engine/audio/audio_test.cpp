/*
 * Plays sounds against a fake device that records the volume of each voice, and lets test time
 * pass to see effects end, music fade and limits apply. What Audio reports and what the device
 * holds are checked separately, because a stopped sound may still be fading. The last test leaves
 * playback aside and reads the samples of the sound files themselves.
 */
#include "engine/audio/audio.h"

#include <gmock/gmock.h>

#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/audio/audio_source.h"
#include "platform/sound_device.h"
#include "support/engine_test.h"

using testing::HasSubstr;

namespace {

// A voice is in Volumes from its start until its stop, so a missing key means that the device was
// told to stop it.
struct FakeDevice final : SoundDevice {
  void Start(int voice, const std::string&, bool, float volume) override { Volumes[voice] = volume; }
  void SetVolume(int voice, float volume) override { Volumes[voice] = volume; }
  void Stop(int voice) override { Volumes.erase(voice); }

  std::map<int, float> Volumes;
};

using AudioTest = EngineTest;

TEST_F(AudioTest, AnEffectEndsByItselfAndMusicFadesWhenStopped) {
  const FakeDevice& device = SoundDevice::Install(std::make_unique<FakeDevice>());
  Audio::Play("music_lobby");
  Audio::Play("ding");
  RunSeconds(AudioClip::Find("ding").Length() - 0.1);
  EXPECT_TRUE(Audio::IsPlaying("ding"));
  // The music outlasts its own length and so must loop, while the effect has ended. Voice 1 is the
  // music, the first sound played.
  RunSeconds(AudioClip::Find("music_lobby").Length());
  EXPECT_FALSE(Audio::IsPlaying("ding"));
  EXPECT_EQ(device.Volumes.at(1), 1);

  Audio::SetGroupDecibels(AudioGroup::Music, Audio::MutedDecibels);
  RunFrames();
  // Muting only takes the volume to 0; the voice goes on, so the music can come back.
  EXPECT_EQ(device.Volumes.at(1), 0);
  EXPECT_TRUE(Audio::IsPlaying("music_lobby"));
  Audio::SetGroupDecibels(AudioGroup::Music, Audio::FullDecibels);
  Audio::Stop("music_lobby");
  // A stopped sound no longer counts as playing although its voice is still fading: half the
  // volume is left after 0.3 seconds, and the voice is gone by 0.7.
  EXPECT_FALSE(Audio::IsPlaying("music_lobby"));
  RunSeconds(0.3);
  EXPECT_NEAR(device.Volumes.at(1), 0.5, 0.01);
  RunSeconds(0.4);
  EXPECT_FALSE(device.Volumes.contains(1));
}

TEST_F(AudioTest, AnItemLimitsItsPlays) {
  AddFile("sounds/test.xml",
          "<Sounds><Item id='two' plays='win' limit='2'/>\n<Item id='bad' plays='nothing'/></Sounds>");
  const AudioVoice first = Audio::Play("two");
  EXPECT_THAT(TakeErrors(), testing::ElementsAre(HasSubstr("sounds/test.xml:2:")));
  // A repeat at the same moment is refused although the limit of two is not reached. After 0.1
  // seconds it is accepted.
  EXPECT_FALSE(Audio::Play("two").IsPlaying());
  RunSeconds(0.1);
  const AudioVoice second = Audio::Play("two");
  RunSeconds(0.1);
  // A third play beyond the limit is let in at the cost of the oldest voice, so first ends and
  // second stays.
  EXPECT_TRUE(Audio::Play("two").IsPlaying());
  EXPECT_TRUE(second.IsPlaying());
  EXPECT_FALSE(first.IsPlaying());
}

TEST_F(AudioTest, ASourceFallsSilentWithItsObject) {
  const Ref<SceneObject> pan = Spawn(R"(<Object><AudioSource Clip="sizzle" Loop="true"/></Object>)");
  RunSeconds(5);
  EXPECT_TRUE(pan->GetComponent<AudioSource>()->IsPlaying());
  pan->DestroyNow();
  EXPECT_FALSE(Audio::IsPlaying("sizzle"));
}

TEST_F(AudioTest, EverySoundIsAudibleLeavesHeadroomAndHasNoClickAtItsEnd) {
  std::map<std::string, AudioClip> byFile;
  // Clips may share a file; emplace keeps the first of them, so a file is read once.
  for (const AudioClip& clip : AudioClip::All()) byFile.emplace(clip->Takes.front().File, clip);
  ASSERT_FALSE(byFile.empty());
  for (const auto& [file, clip] : byFile) {
    SCOPED_TRACE(file);
    const std::string bytes = (std::ostringstream() << std::ifstream(file, std::ios::binary).rdbuf()).str();
    // Takes the file to be a 44-byte header followed by 16-bit samples alone; anything else in
    // between would be measured as sound.
    constexpr size_t Header = 44;
    std::vector<int16_t> samples((bytes.size() - Header) / 2);
    std::memcpy(samples.data(), bytes.data() + Header, samples.size() * 2);
    int peak = 0;
    for (const int16_t *at = samples.data(), *end = at + samples.size(); at != end; ++at)
      peak = *at > peak ? *at : peak;
    EXPECT_GT(peak, 1000);
    EXPECT_LT(peak, 16500);
    // What follows the last sample is the first again, or silence.
    EXPECT_NEAR(samples.back(), clip->Loops ? samples[1] : 0, clip->Loops ? peak / 4 : 20);
  }
}

}  // namespace
