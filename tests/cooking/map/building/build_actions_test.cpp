#include <gtest/gtest.h>

#include <string>

#include "cooking/map/building/build_actions.h"
#include "cooking/map/building/build_slot.h"
#include "engine/animation/vector_clip.h"
#include "engine/audio/audio.h"
#include "engine/scene/scene_object.h"
#include "events/extra_map_events.h"
#include "events/map_events.h"
#include "framework/events/event_manager.h"
#include "support/cooking_test.h"
#include "utils/cooking/sound.h"

namespace {

/// A look with the building work, a camera move and a slot it opens two seconds after it stands.
constexpr const char* Scene = R"xml(<Object name="Town"><Canvas/>
  <Object name="Item"><BuildItem ItemName="mended"/>
    <Object name="Picture" size="100"/>
    <Object name="Camera" at="30 40"><Move_Build_Action_Camera/></Object>
    <Object name="Bang"><Audio_Build_Action/></Object>
    <Object name="Build"><Animation_Build_Action SwfClipController="@Construction:VectorClip" AtAnimationDeactivate="@Picture"/></Object>
    <Object name="Construction"><VectorClip Clips="cooking/map/renovation/construction" Sequence="build" AutoPlay="false"/>
      <Object name="Scaffold" size="10"/><Object name="Hammer" size="10"/><Object name="Saw" size="10"/>
      <Object name="Dust1" size="10"/><Object name="Dust2" size="10"/><Object name="Dust3" size="10"/></Object>
  </Object>
  <Object name="Next"><BuildSlot BuildSlotName="Fountain"/></Object>
  <Object name="Opener"><Slot_Unlock_Build UnlockableSlot="@Next:BuildSlot" Delay="2"/></Object>
  <Object name="Beside"><BuildSlot BuildSlotName="Arch"/></Object>
  <Object name="QuickOpener"><Slot_Unlock_Build UnlockableSlot="@Beside:BuildSlot" Delay="0"/></Object>
  <Object name="Balloons" active="false"/>
  <Object name="Steps"><Action_Progress_Depended_Build><StepsList><Item Step="3" Action="@Balloons.SetActive(true)"/></StepsList></Action_Progress_Depended_Build></Object>
</Object>)xml";

class BuildActionsTest : public CookingTest {
 protected:
  void SetUp() override {
    StartCooking();
    Spawn(Scene);
    RunFrames(2);
  }
  bool Shown(const char* path) { return Get<SceneObject>(path)->IsActiveInHierarchy(); }
};

// The camera moves at once; the work starts after the action's second and hides the look until its clip ends.
TEST_F(BuildActionsTest, TheCameraMovesAtOnceAndTheWorkHidesTheLookFromItsStartToItsEnd) {
  int moves = 0;
  Vector3 to;
  const ListenerToken camera =
      EventManager::Subscribe<Camera_CenteringForce>(this, [&](const Camera_CenteringForce& e) {
        ++moves;
        to = e.Position;
      });
  Spawn(R"(<Object use="cooking/sound/creator"/>)");
  Sound::Caching(AudioEvent::UpgradeChanged);  // a loaded clip starts within the call that plays it
  RunFrames(15);
  std::vector<std::string> sounds;
  Audio::Started().Add([&](std::string_view id) { sounds.emplace_back(id); });
  EXPECT_FALSE(Shown("Construction"));
  Get<BuildItem>("Item")->UpgradeActionsExecute();
  Audio::Started().Clear();
  EXPECT_EQ(sounds.size(), 1u) << "the sound goes with the order, at once";
  EXPECT_EQ(moves, 1);
  EXPECT_EQ(to, Get<SceneObject>("Camera")->GetTransform().Position());
  RunSeconds(0.9);
  EXPECT_FALSE(Shown("Construction"));
  EXPECT_TRUE(Shown("Picture"));
  RunSeconds(0.2);
  EXPECT_TRUE(Shown("Construction"));
  EXPECT_FALSE(Shown("Picture"));
  RunSeconds(2);
  EXPECT_FALSE(Shown("Picture")) << "the clip runs 2.2 s";
  RunSeconds(0.4);
  EXPECT_FALSE(Shown("Construction"));
  EXPECT_TRUE(Shown("Picture"));
  EventManager::Unsubscribe<Camera_CenteringForce>(camera);

  // Built again before the work begins, the wait starts over.
  Get<BuildItem>("Item")->UpgradeActionsExecute();
  RunSeconds(0.6);
  Get<BuildItem>("Item")->UpgradeActionsExecute();
  RunSeconds(0.6);
  EXPECT_FALSE(Shown("Construction"));
  RunSeconds(0.5);
  EXPECT_TRUE(Shown("Construction"));
}

// A look that opens another slot does so after its delay, and only a slot still locked is set up again.
TEST_F(BuildActionsTest, ASlotOpensAfterTheDelayAndAStepShowsOnlyItsOwnReactions) {
  Get<Slot_Unlock_Build>("QuickOpener")->UnlockSlot();
  EXPECT_TRUE(Get<BuildSlot>("Beside")->IsUnlocked) << "without a delay, at once";
  const Ref<BuildSlot> next = Get<BuildSlot>("Next");
  Get<Slot_Unlock_Build>("Opener")->UnlockSlot();
  RunSeconds(1.9);
  EXPECT_FALSE(next->IsUnlocked);
  RunSeconds(0.2);
  EXPECT_TRUE(next->IsUnlocked);

  for (const int other : {2, 4}) {
    EventManager::Fire(ExtraContent_StepCompleted{other});
    EXPECT_FALSE(Shown("Balloons")) << other;
  }
  EventManager::Fire(ExtraContent_StepCompleted{3});
  EXPECT_TRUE(Shown("Balloons"));
}

}  // namespace
