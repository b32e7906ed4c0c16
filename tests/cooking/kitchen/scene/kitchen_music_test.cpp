#include <gtest/gtest.h>

#include "base/format.h"
#include "cooking/kitchen/starter_kitchen.h"
#include "engine/audio/audio.h"
#include "engine/scene/scenes.h"
#include "support/cooking_test.h"

namespace {

/// Kitchens entered from the lobby, which plays no cooking music of its own.
class KitchenMusicTest : public CookingTest, public testing::WithParamInterface<std::tuple<const char*, int>> {};

TEST_P(KitchenMusicTest, AKitchenEnteredFromTheLobbyPlaysItsMusic) {
  const auto [city, region] = GetParam();
  OpenGameScene();
  RunScript(Format("wait-for GameScene 60\nlevel {0} {1} 0\nwait 1", city, region));
  ASSERT_TRUE(Scenes::Find(Format("Kitchen_{0}_{1}", city, region)));
  EXPECT_TRUE(Audio::IsPlaying("music_kitchen"));
  // The scene names the tune that the starter's own hook would set.
  const Ref<Starter_Kitchen> starter = Starter_Kitchen::Instance();
  const AudioEvent named = starter->Music;
  starter->Music = AudioEvent::Unknown;
  starter->TrySetupMusic();
  EXPECT_EQ(starter->Music, named);
}

INSTANTIATE_TEST_SUITE_P(KitchensOfTwoCities, KitchenMusicTest,
                         testing::Values(std::tuple{"NewYork", 1}, std::tuple{"Prague", 2}));

}  // namespace
