#include <gtest/gtest.h>

#include <string>

#include "cooking/map/building/build_actions.h"
#include "cooking/map/building/build_slot.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "engine/animation/vector_clip.h"
#include "engine/audio/audio.h"
#include "engine/particles/particle_system.h"
#include "engine/render/image.h"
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
    <Object name="Sparkles"><Particles_Build_Action AppendInterval="2" ParticleSystem="@Shower:ParticleSystem"/></Object>
    <Object name="Shower"><ParticleSystem Sprites="fx/sparkle" Bursts="20" Duration=".1" Life="1" PlayOnEnable="false"/></Object>
    <Object name="Construction"><VectorClip Clips="cooking/map/renovation/construction" Sequence="build" AutoPlay="false"/>
      <Object name="Scaffold" size="10"/><Object name="Hammer" size="10"/><Object name="Saw" size="10"/>
      <Object name="Dust1" size="10"/><Object name="Dust2" size="10"/><Object name="Dust3" size="10"/></Object>
  </Object>
  <Object name="Next"><BuildSlot BuildSlotName="Fountain"/></Object>
  <Object name="Opener"><Slot_Unlock_Build UnlockableSlot="@Next:BuildSlot" Delay="2"/></Object>
  <Object name="Beside"><BuildSlot BuildSlotName="Arch" BuildItems="@Old @New"/>
    <Object name="Old" size="10"><BuildItem ItemName="arch_old"/></Object>
    <Object name="New" size="10" active="false"><BuildItem ItemName="arch_new"/></Object></Object>
  <Object name="QuickOpener"><Slot_Unlock_Build UnlockableSlot="@Beside:BuildSlot" Delay="0"/></Object>
  <Object name="Balloons" active="false"/>
  <Object name="Bar"><BuildTimer BarImage="@Fill:Image"/><Object name="Fill"><Image Type="Filled"/></Object></Object>
  <Object name="BareBar"><BuildTimer/></Object>
  <Object name="Steps"><Action_Progress_Depended_Build><StepsList><Item Step="3" Action="@Balloons.SetActive(true)"/></StepsList></Action_Progress_Depended_Build></Object>
</Object>)xml";

class BuildActionsTest : public CookingTest {
 protected:
  void SetUp() override {
    // A lesson that moves a step each time a building's work is over.
    SetDefsSection("</tutorials>", "</tutorials>", R"xml(<tutorial name="WatchTheWork" region="(NewYork,0)">
      <step event="end_anim" param="building"/><step event="end_anim" param="building"/>
      <step event="end_anim" param="building"/></tutorial></tutorials>)xml");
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

// The lesson hears of the work once for each clip played to its end, however often the building was ordered.
TEST_F(BuildActionsTest, TheEndOfTheWorkIsToldToTheLessonOnceForEachClipPlayedThrough) {
  Controller_Tutorial& tutorial = *Controller_Tutorial::Instance();
  ASSERT_TRUE(tutorial.TryBeginTutorial("WatchTheWork"));
  BuildItem& item = *Get<BuildItem>("Item");
  item.UpgradeActionsExecute();
  RunSeconds(3.5);
  EXPECT_EQ(tutorial.CurStepIndex(), 1);

  item.UpgradeActionsExecute();
  RunSeconds(0.5);
  item.UpgradeActionsExecute();  // before the clip
  RunSeconds(2);
  item.UpgradeActionsExecute();  // while it plays
  RunSeconds(5);
  EXPECT_FALSE(Shown("Construction"));
  EXPECT_EQ(tutorial.CurStepIndex(), 2) << "the second and third orders cut short a play that never ended";

  // A clip stopped by someone else is not the end of this work.
  Get<VectorClip>("Construction")->GetObject().SetActive(true);
  Get<VectorClip>("Construction")->Play();
  Get<VectorClip>("Construction")->Stop();
  EXPECT_EQ(tutorial.CurStepIndex(), 2);
}

// Put away while it waits, the work is dropped, not rushed: its clip never plays. The sparkles clear at once and
// burst after their own delay; a silent sound plays nothing.
TEST_F(BuildActionsTest, PutAwayBeforeItsDelayTheWorkNeverPlaysAndTheSparklesStartOverAfterTheirDelay) {
  Get<BuildItem>("Item")->UpgradeActionsExecute();
  RunSeconds(0.5);
  Get<SceneObject>("Build")->SetActive(false);
  EXPECT_FALSE(Shown("Construction"));
  Get<SceneObject>("Build")->SetActive(true);
  RunSeconds(3);
  EXPECT_FALSE(Shown("Construction"));
  EXPECT_TRUE(Shown("Picture"));

  ParticleSystem& shower = *Get<ParticleSystem>("Shower");
  shower.Emit(5);
  Get<Particles_Build_Action>("Sparkles")->UpgradeAction();
  EXPECT_TRUE(shower.Particles().empty()) << "the last shower is cleared at once";
  EXPECT_TRUE(Shown("Shower"));
  RunSeconds(1.9);
  EXPECT_FALSE(shower.IsPlaying());
  RunSeconds(0.2);
  EXPECT_TRUE(shower.IsPlaying());

  Spawn(R"(<Object use="cooking/sound/creator"/>)");
  Sound::Caching(AudioEvent::UpgradeChanged);
  RunFrames(15);
  int sounds = 0;
  Audio::Started().Add([&](std::string_view) { ++sounds; });
  Audio_Build_Action& bang = *Get<Audio_Build_Action>("Bang");
  bang.Event = AudioEvent::Unknown;
  bang.UpgradeAction();
  Audio::Started().Clear();
  EXPECT_EQ(sounds, 0);
}

// The hold bar fills over its second and a half and acts in the frame it is full, once; stopped, it does nothing.
TEST_F(BuildActionsTest, TheHoldBarActsInTheFrameItFillsAndStoppedItDoesNothing) {
  BuildTimer& bar = *Get<BuildTimer>("Bar");
  Image& fill = *Get<Image>("Bar/Fill");
  int done = 0;
  bar.StartTimer({this, [&] { ++done; }});
  EXPECT_EQ(fill.FillAmount(), 0);
  RunFrames(45);
  EXPECT_NEAR(fill.FillAmount(), 44 / 90.f, 0.01f) << "the frame's own time counts from the next";
  bar.StopTimer();
  RunSeconds(3);
  EXPECT_EQ(done, 0);
  EXPECT_TRUE(Shown("Bar"));

  bar.StartTimer({this, [&] { ++done; }});
  EXPECT_EQ(fill.FillAmount(), 0) << "each start is from empty";
  RunFrames(88);
  EXPECT_EQ(done, 0);
  RunFrames(3);  // 90 frames of a sixtieth add up to 1.5 s give or take a float's last bit
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(Shown("Bar"));
  EXPECT_FALSE(bar.IsRunning());
  Get<SceneObject>("Bar")->SetActive(true);
  RunSeconds(2);
  EXPECT_EQ(done, 1);

  Get<BuildTimer>("BareBar")->StartTimer({this, [&] { ++done; }});
  EXPECT_EQ(TakeErrors(), std::vector<std::string>{"BuildMeta: BarImage is null"});
  EXPECT_FALSE(Get<BuildTimer>("BareBar")->IsRunning());
}

// Opening a slot already open leaves its look alone.
TEST_F(BuildActionsTest, AnOpenSlotIsNotSetUpAgain) {
  Get<Slot_Unlock_Build>("QuickOpener")->UnlockSlot();
  ASSERT_TRUE(Shown("Beside/Old"));
  Get<SceneObject>("Beside/Old")->SetActive(false);
  Get<SceneObject>("Beside/New")->SetActive(true);
  Get<Slot_Unlock_Build>("QuickOpener")->UnlockSlot();
  EXPECT_TRUE(Shown("Beside/New"));
  EXPECT_FALSE(Shown("Beside/Old"));
}

}  // namespace
