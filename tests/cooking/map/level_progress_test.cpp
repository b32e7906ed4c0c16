/*
 * Plays the effects for a won tier on a spawned level node and checks, as simulated time runs,
 * which picture the node shows and which badge plate flies. The first test hands tier counts
 * straight to the effect, while the second wins the level and lets the effect read the count from
 * the campaign. Each effect started hangs one more badge under the node, and finished ones stay
 * there, so badge indices climb through a test. The last test covers a marker that hides itself
 * when its level is already won.
 */
#include <gtest/gtest.h>

#include "base/format.h"
#include "cooking/kitchen/scene/scene_utilities.h"
#include "cooking/map/effect_level_progress.h"
#include "cooking/map/level.h"
#include "cooking/state/flow/controller_map.h"
#include "engine/render/image.h"
#include "engine/scene/scene_object.h"
#include "support/campaign_test.h"

namespace {

// The node's pictures are indexed by tiers passed: node_0 before any win, node_1 after one, node_2
// after two or more.
class LevelProgressTest : public CampaignTest {
 protected:
  LevelProgressTest() {
    StartCampaign();
    Controller_Map::Instance()->SetCurCityName("Paris");
    _node = Spawn(R"(<Object><Image/>
      <Level RegionIndex='0' LevelIndex='0' LockedSpr='citymap/node_off' UnlockedSpr='citymap/node_0'
             LevelSprs='citymap/node_0 citymap/node_1 citymap/node_2'/>
      <Object name='Content'><Content_Level Recommendation='@Key' GoldDust='@Dust' Animation='@Play' RecomAnimation='@Ring' ExtraLevelPoints='@Bricks'/><Object name='Key' active='false'><CanvasGroup/></Object><Object name='Dust' active='false'/><Object name='Play' active='false'/><Object name='Ring' active='false'/><Object name='Bricks' active='false'/></Object></Object>)")
                ->GetComponent<::Level>();
    RunFrames(2);
  }

  std::string Shown() const { return _node->GetComponent<Image>()->GetSprite().Name(); }
  /// The badges left under the node.
  std::vector<Ref<Effect_Fly_Level>> Badges() const {
    // Inactive badges have to be included: a badge switches itself off when it finishes but is not
    // removed, and the tests pick badges by order of creation.
    return _node->GetComponentsInChildren<Effect_Fly_Level>(Inactive::Include);
  }

  Ref<::Level> _node;
};

TEST_F(LevelProgressTest, TheFirstTierBurstsAndALaterOneFliesInAndEndsOnTheLastPicture) {
  // Puts the node ahead at node_2 first, so that the step back to node_0 can be seen to come from
  // the burst.
  Effect_Level_Progress::SetLevelSprite(*_node, 2);
  Effect_Level_Progress::StartFirstLevelAnimation(*_node);
  EXPECT_EQ(Shown(), "citymap/node_0") << "the node steps back to before the win";
  ASSERT_EQ(Badges().size(), 1u);
  for (const Ref<SceneObject>& part : Badges()[0]->Parts) EXPECT_FALSE(part->IsActiveSelf()) << "sparkles alone";
  RunSeconds(1);
  EXPECT_EQ(Shown(), "citymap/node_1");
  EXPECT_FALSE(Badges()[0]->GetObject().IsActiveSelf());

  // Three tiers won on a node with pictures for two: the badge of the third flies in, the last picture stays.
  Effect_Level_Progress::StartNextLevelAnimation(*_node, 3);
  // Tier 3 lights Parts[2], the plate at tier minus one. The pictures before and after landing are
  // both capped at node_2, so the node looks the same throughout.
  ASSERT_EQ(Badges().size(), 2u);
  const Ref<Effect_Fly_Level> badge = Badges()[1];
  EXPECT_TRUE(badge->Parts[2]->IsActiveSelf());
  EXPECT_FALSE(badge->Parts[1]->IsActiveSelf());
  EXPECT_GT(badge->GetTransform().Position().x, _node->GetTransform().Position().x + 1000) << "it starts far off";
  EXPECT_EQ(Shown(), "citymap/node_2");
  RunSeconds(1.5);
  EXPECT_NEAR(badge->GetTransform().Position().x, _node->GetTransform().Position().x, 1);
  EXPECT_FALSE(badge->GetObject().IsActiveSelf());
  EXPECT_EQ(Shown(), "citymap/node_2");

  // Two tiers: the node shows the first until the badge of the second lands.
  Effect_Level_Progress::StartNextLevelAnimation(*_node, 2);
  // With two tiers the picture before landing is index 1 and after it index 2, so here the swap is
  // visible. The two waits add up to the same 1.5 seconds as the flight above.
  EXPECT_EQ(Shown(), "citymap/node_1");
  RunSeconds(0.3f);
  EXPECT_EQ(Shown(), "citymap/node_1") << "still in flight";
  RunSeconds(1.2f);
  EXPECT_EQ(Shown(), "citymap/node_2");

  // More tiers than the badge has plates: its last plate flies.
  Effect_Level_Progress::StartNextLevelAnimation(*_node, 5);
  // The fourth badge, after the burst and the flights for three and two tiers. Tier 5 would ask
  // for plate index 4, which is held to 2.
  EXPECT_TRUE(Badges()[3]->Parts[2]->IsActiveSelf());
}

// Back on the map after a win: a burst for the first tier, the badge of the tier before for any later one, and
// nothing for an event's level.
TEST_F(LevelProgressTest, AWinPlaysTheEffectOfHowManyTiersTheLevelHasPassed) {
  const LevelId level = _node->GetLevelId();
  // Same region and level index as the node; only the level type differs.
  Effect_Level_Progress::AnimateLevel({level.RegionId(), level.LevelIndex(), LevelType::ExtraContent});
  EXPECT_TRUE(Badges().empty());
  Win(level);
  Effect_Level_Progress::AnimateLevel(level);
  ASSERT_EQ(Badges().size(), 1u);
  for (const Ref<SceneObject>& part : Badges()[0]->Parts) EXPECT_FALSE(part->IsActiveSelf()) << "sparkles alone";
  Win(level);
  Effect_Level_Progress::AnimateLevel(level);
  ASSERT_EQ(Badges().size(), 2u);
  // Two wins give plate index 1, by the same tier-minus-one rule.
  EXPECT_TRUE(Badges()[1]->Parts[1]->IsActiveSelf()) << "the second tier's badge flies in";
}

TEST_F(LevelProgressTest, AMarkerBesideALevelStaysUntilThatLevelIsWonAndLooksOnlyAsItWakes) {
  // Each marker gets its own node for the same level as the fixture's, so one win counts for both.
  // The name prefix keeps the Level references of the two markers apart.
  const auto spawnMarker = [this](std::string_view name) {
    return Spawn(Format(R"(<Object><Object name='{0}Node'><Image/>
        <Level RegionIndex='0' LevelIndex='0' LockedSpr='citymap/node_off' UnlockedSpr='citymap/node_0'
               LevelSprs='citymap/node_0'/><Object name='Content'><Content_Level Recommendation='@Key' GoldDust='@Dust' Animation='@Play' RecomAnimation='@Ring' ExtraLevelPoints='@Bricks'/><Object name='Key' active='false'><CanvasGroup/></Object><Object name='Dust' active='false'/><Object name='Play' active='false'/><Object name='Ring' active='false'/><Object name='Bricks' active='false'/></Object></Object>
      <Object name='{0}'><Finish_Deactivate_On_Level Level='@{0}Node:Level'/></Object></Object>)",
                        name));
  };
  spawnMarker("Before");
  EXPECT_TRUE(Get("Before")->IsActiveSelf());

  Win(_node->GetLevelId());
  ASSERT_EQ(_node->GetProgressState(), LevelProgressState::Completed);
  // Gives a marker that checked every frame the chance to vanish, so its staying active means
  // something.
  RunFrames(2);
  EXPECT_TRUE(Get("Before")->IsActiveSelf()) << "it looks once, as it wakes";
  spawnMarker("After");
  EXPECT_FALSE(Get("After")->IsActiveSelf()) << "a map built after the win leaves it out";
  EXPECT_TRUE(Spawn("<Object><Finish_Deactivate_On_Level/></Object>")->IsActiveSelf())
      << "no level, nothing to wait for";
}

}  // namespace
