#include <string>

#include "base/format.h"
#include "base/strings.h"
#include "cooking/map/level.h"
#include "cooking/map/map_starter.h"
#include "cooking/map/placer_hard_level_indicator.h"
#include "cooking/map/world/billboard.h"
#include "cooking/state/flow/controller_map.h"
#include "engine/scene/scene_object.h"
#include "support/campaign_test.h"

namespace {

/// Paris with hard sub-levels: the third tier of its first level and the first tiers of its second and third.
class HardLevelMarkTest : public CampaignTest {
 protected:
  HardLevelMarkTest() {
    std::string region = Region(4, "");
    const auto hard = [&](int level, int tier) {
      size_t at = 0;
      for (int i = 0; i <= level * 3 + tier; ++i) at = region.find("<sublevel", at) + 1;
      region.insert(at + std::string("sublevel").size(), " is_difficult='true'");
    };
    hard(0, 2);
    hard(1, 0);
    hard(2, 0);
    AddCity("Paris", region + Region(2, ""));
    StartCampaign();
  }
  Ref<SceneObject> Node(int index) {
    return Spawn(Format(R"(<Object name='Node{0}'><Image/>
      <Level RegionIndex='0' LevelIndex='{0}' LockedSpr='citymap/node_off' UnlockedSpr='citymap/node_0'/></Object>)",
                        index));
  }
  static Ref<SceneObject> Mark(const Ref<SceneObject>& node) {
    const Ref<::Level> level = node->GetComponent<::Level>();
    return level->DifficultMarker;
  }
};

// Open levels whose next tier is hard carry one mark, set aside while the node still shows its recommendation; a
// locked level carries none, and a second pass adds none.
TEST_F(HardLevelMarkTest, OpenLevelsWhoseNextTierIsHardCarryOneMark) {
  Controller_Map::Instance()->SetCurCityName("Paris");
  Win(Paris(0, 0), 2);
  RunFrames(2);
  const Ref<SceneObject> keyed = Node(0), fresh = Node(1), locked = Node(2), plain = Node(3);
  RunFrames(1);
  const Ref<Placer_Hard_Level_Indicator> placer = Spawn("<Object/>")->AddComponent<Placer_Hard_Level_Indicator>();
  placer->SetupIndicator();
  RunFrames(5);
  ASSERT_TRUE(Mark(keyed)) << "its third tier is next";
  EXPECT_EQ(Mark(keyed)->GetTransform().LocalPosition(), Vector3(0, 50, 0)) << "its key is won";
  ASSERT_TRUE(Mark(fresh));
  EXPECT_EQ(Mark(fresh)->GetTransform().LocalPosition(), Vector3(50, 50, 0)) << "beside its recommendation";
  EXPECT_FALSE(Mark(locked)) << "locked";
  EXPECT_FALSE(Mark(plain));
  placer->SetupIndicator();
  RunFrames(5);
  EXPECT_EQ(fresh->GetTransform().ChildCount(), 1) << "no second mark";
  TakeErrors();
}

// The levels a billboard lets out get their marks once its boxes are unpacked.
TEST_F(HardLevelMarkTest, ABillboardMarksTheHardLevelsItLetsOutOnceUnpacked) {
  Controller_Map::Instance()->SetCurCityName("Paris");
  Win(Paris(0, 0), 2);
  Spawn("<Object><MapStarter/></Object>");
  const Ref<SceneObject> first = Node(0);
  TakeErrors();
  RunFrames(5);
  ASSERT_TRUE(Mark(first)) << "marked as the map's levels come";
  const Ref<SceneObject> fresh = Node(1);
  const Ref<Billboard> billboard =
      Spawn("<Object><Billboard Index='0'/><Effect_Unboxing_Levels_On_Map/></Object>")->GetComponent<Billboard>();
  billboard->Star = Spawn(
                        "<Object><Star_Billboard Stars='citymap/plate_1 citymap/plate_2 citymap/plate_3'/><Image/>"
                        "</Object>")
                        ->GetComponent<Star_Billboard>();
  billboard->Levels = {fresh->GetComponent<::Level>()};
  TakeErrors();
  RunFrames(5);
  billboard->SetLockState(RoadLockerState::ReadyToOpen);
  billboard->TryOpenWindow();
  RunSeconds(2.8);
  EXPECT_FALSE(Mark(fresh)) << "still unpacking";
  RunSeconds(0.5);
  EXPECT_TRUE(Mark(fresh));
  TakeErrors();
}

}  // namespace
