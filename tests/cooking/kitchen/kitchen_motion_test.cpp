/*
 * Builds small kitchens from inline markup, lets game time run by frames or seconds, and checks
 * which objects are active, where they stand and which clip sequence plays. In the markup '@Name'
 * ties a component to another object, and the tests fetch objects by those same names, so a rename
 * must be made in both places. Pausing and food placement go through Controller_Pause and
 * EventManager rather than through the component under test. The pause tests keep one order: start
 * the motion, pause, let two frames pass, sample, run on, compare, then unpause and look for
 * movement.
 */
#include <gtest/gtest.h>
#include <cmath>

#include "cooking/kitchen/effects/clip_components.h"
#include "cooking/kitchen/effects/food_motion.h"
#include "cooking/kitchen/effects/place_reactions.h"
#include "cooking/kitchen/food/food_place.h"
#include "cooking/kitchen/food/food_placer.h"
#include "cooking/state/core/controller_pause.h"
#include "cooking/state/flow/controller_level.h"
#include "engine/animation/vector_clip.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "events/kitchen_food_events.h"
#include "framework/events/event_manager.h"
#include "support/kitchen_stations_test.h"

namespace {

// Spawning, lookup by name and the running of time come from the base fixture; this class adds
// only the visibility check.
class KitchenMotionTest : public KitchenStationsTest {
 protected:
  // Asks for the object's own active state, so a hidden parent does not count here. The name must
  // exist in the spawned markup, since the result of Get is used without a check.
  bool Shown(std::string_view name) { return Get(name)->IsActiveSelf(); }
};

// Spliced into the markup by string concatenation, because a raw string cannot take in a constant.
// The tests rely on this clip having the sequences start, loop, stop and grow.
constexpr const char* Clip = "cooking/kitchen/prague_2/flowers";

TEST_F(KitchenMotionTest, AFillingPictureFollowsHowManyPlacesAreBusy) {
  // The three pictures watch overlapping sets of the same four places, so one change of the places
  // drives them all. They differ in the ratio of pictures to places: 3 for 3, 2 for 4 and 5 for 2.
  SpawnKitchen(R"(<Object name='P1'><FoodPlace/></Object><Object name='P2'><FoodPlace/></Object>
    <Object name='P3'><FoodPlace/></Object><Object name='P4'><FoodPlace/></Object>
    <Object name='Three'><Object_State_Place Placed='@P1 @P2 @P3' FreeState='@Empty3' FillingState='@A3 @B3 @C3'/>
      <Object name='Empty3'/><Object name='A3'/><Object name='B3'/><Object name='C3'/></Object>
    <Object name='Four'><Object_State_Place Placed='@P1 @P2 @P3 @P4' FreeState='@Empty4' FillingState='@A4 @B4'/>
      <Object name='Empty4' active='false'/><Object name='A4'/><Object name='B4'/></Object>
    <Object name='Half'><Object_State_Place Placed='@P1 @P2' FillingState='@H0 @H1 @H2 @H3 @H4'/>
      <Object name='H0'/><Object name='H1'/><Object name='H2'/><Object name='H3'/><Object name='H4'/></Object>)");
  // The markup starts Empty4 inactive and A4 and B4 active, the reverse of what is expected, so
  // this passes only if the component has already set them itself.
  EXPECT_TRUE(Shown("Empty4") && !Shown("A4") && !Shown("B4")) << "set when created, before any place changes";
  // The expected picture agrees with busy x pictures / places, rounded half to even and counted
  // from one, with the first picture as the least once anything is busy. For Four, 1 busy gives
  // 0.5, which goes to 0 and so to A4; 3 busy gives 1.5, which goes to 2 and so to B4. With 4
  // busy, Three stays on C3, because P4 is not on its list.
  const struct {
    int busy;
    const char* three;  // shown of Empty3 A3 B3 C3
    const char* four;   // shown of Empty4 A4 B4
  } cases[] = {{0, "Empty3", "Empty4"}, {1, "A3", "A4"}, {2, "B3", "A4"}, {3, "C3", "B4"}, {4, "C3", "B4"}};
  const char* places[] = {"P1", "P2", "P3", "P4"};
  for (const auto& entry : cases) {
    // All four places are emptied first, so each row starts from nothing and does not depend on
    // the row before it.
    for (int i = 0; i < 4; ++i) Get<FoodPlace>(places[i])->FreePlace();
    for (int i = 0; i < entry.busy; ++i) Get<FoodPlace>(places[i])->PlaceFood("Sugar");
    for (const char* name : {"Empty3", "A3", "B3", "C3"}) {
      EXPECT_EQ(Shown(name), std::string_view(name) == entry.three) << entry.busy << " busy: " << name;
    }
    for (const char* name : {"Empty4", "A4", "B4"}) {
      EXPECT_EQ(Shown(name), std::string_view(name) == entry.four) << entry.busy << " busy: " << name;
    }
  }
  // Two places, five pictures, one busy: 2.5 goes to the even 2, so the second picture.
  for (int i = 1; i < 4; ++i) Get<FoodPlace>(places[i])->FreePlace();
  // P1 is still busy from the last row and P2 has just been freed, which gives the one busy place
  // out of two.
  EXPECT_TRUE(Shown("H1") && !Shown("H2"));
}

TEST_F(KitchenMotionTest, AnUpgradeEventRunsOnlyForALevelOnItsList) {
  // InvokeOnAwake makes the event run on creation, with no call from the test. The position of an
  // Item in the list is the level it belongs to, counted from zero.
  SpawnKitchen(R"(<Object name='Lamp'><Action_Upgrade_Depended Upgrade='Fryer' InvokeOnAwake='true'>
      <Level><Item>@Low.SetActive(true)</Item><Item>@High.SetActive(true)</Item></Level></Action_Upgrade_Depended></Object>
    <Object name='Low' active='false'/><Object name='High' active='false'/>
    <Object name='Shut'><Action_Upgrade_Depended Upgrade='Fryer' Kit='Nowhere' InvokeOnAwake='true'>
      <Level><Item>@Lit.SetActive(true)</Item></Level></Action_Upgrade_Depended></Object>
    <Object name='Lit' active='false'/>)");
  EXPECT_TRUE(Shown("Low")) << "the player's level is the first";
  // The two checks after this mean something only if the kit really is locked, so the test ends
  // here if it is not.
  ASSERT_TRUE(Controller_Level::Instance()->IsCurKitLocked("Nowhere"));
  EXPECT_FALSE(Shown("Shut")) << "a locked kit hides its object";
  EXPECT_FALSE(Shown("Lit")) << "and runs none of its events";
  // The list has entries for levels 0 and 1 only. Level 5 runs nothing; it does not fall back to
  // the last entry.
  Get<Action_Upgrade_Depended>("Lamp")->SetLevel(5);
  EXPECT_FALSE(Shown("High"));
  // Level 1 picks the second Item, the one that turns High on.
  Get<Action_Upgrade_Depended>("Lamp")->SetLevel(1);
  EXPECT_TRUE(Shown("High"));
}

TEST_F(KitchenMotionTest, AFrameEventRunsOnlyWhileItsClipShowsThatFrame) {
  // AutoPlay is off so that the clip stays on whatever frame the test sets, and the component
  // watches the clip on its own object.
  SpawnKitchen(std::string("<Object name='Spit'><VectorClip Clips='") + Clip + R"(' AutoPlay='false'/>
      <Action_Swf_Frame_Depended Frame='3' FrameClipController='@Spit' Action='@Mark.SetActive(true)'/></Object>
    <Object name='Mark' active='false'/>)");
  const Ref<VectorClip> clip = Get<VectorClip>("Spit");
  clip->SetCurrentFrame(2);
  // Frame 2 is one short of the watched frame 3, so an event that ran on a near frame would light
  // Mark here.
  RunFrames(2);
  EXPECT_FALSE(Shown("Mark"));
  clip->SetCurrentFrame(3);
  RunFrames(1);
  EXPECT_TRUE(Shown("Mark"));
  // Held on that frame, it runs again on every frame.
  Get("Mark")->SetActive(false);
  RunFrames(1);
  EXPECT_TRUE(Shown("Mark"));
}

TEST_F(KitchenMotionTest, APulsingButtonStopsWhenPressedAtItsOwnSize) {
  SpawnKitchen("<Object name='Plus' size='100 100' scale='0.8'><HitArea/><Button/><Animation_Button_Punch/></Object>");
  const Ref<Animation_Button_Punch> pulse = Get<Animation_Button_Punch>("Plus");
  pulse->StartAnim();
  RunSeconds(0.2);
  // This second start arrives while the first pulse is still running. It must not take a
  // half-grown size as the button's own, or the final check against 0.8 could fail.
  pulse->StartAnim();
  RunSeconds(0.7);
  EXPECT_TRUE(pulse->IsPulsing());
  Get<Button>("Plus")->Click();
  // No frame runs between the click and these checks, so the press itself must both end the pulse
  // and put the scale back.
  EXPECT_FALSE(pulse->IsPulsing());
  // The size to return to is the 0.8 given in the markup, not 1.
  EXPECT_FLOAT_EQ(pulse->GetTransform().LocalScale().x, 0.8f);
}

TEST_F(KitchenMotionTest, ABobbingFoodGoesBackWhereItRests) {
  SpawnKitchen(R"(<Object name='Food' at='10 20'><Animation_Cooking_Move Height='30' Time='1'/></Object>)");
  const Ref<Animation_Cooking_Move> bob = Get<Animation_Cooking_Move>("Food");
  bob->Show();
  // Hide comes in the same frame as Show, while the bob is still waiting to start. It has to
  // cancel that wait as well as any motion, or the food would be moving during the second that
  // follows.
  bob->Hide();
  RunSeconds(1);
  EXPECT_EQ(bob->GetTransform().LocalPosition().y, 20) << "hidden before its wait, it never starts";
  bob->Show();
  RunSeconds(0.75);
  EXPECT_GT(bob->GetTransform().LocalPosition().y, 20);
  bob->Hide();
  // Hide puts the food back at once, in mid-bob and without a frame in between, so the exact
  // comparison with 20 holds.
  EXPECT_EQ(bob->GetTransform().LocalPosition().y, 20);
}

TEST_F(KitchenMotionTest, ABobbingFoodHoldsStillWhileTheKitchenIsPaused) {
  // Pause_Kitchen_Motion sits on the parent, and the bobbing food it holds still is a child below
  // it.
  SpawnKitchen(R"(<Object name='Region'><Pause_Kitchen_Motion/>
    <Object name='Food' at='10 20'><Animation_Cooking_Move Height='30' Time='1'/></Object></Object>)");
  const Ref<Animation_Cooking_Move> bob = Get<Animation_Cooking_Move>("Food");
  bob->Show();
  RunSeconds(0.7);
  // The pause is taken in the name of this test object, and the same object has to be given to
  // UnpauseBy to release it.
  Controller_Pause::Instance()->PauseBy(this);
  // The height is sampled only after two frames under the pause, so that a last step of movement
  // cannot fall between the sample and the comparison.
  RunFrames(2);
  const float held = bob->GetTransform().LocalPosition().y;
  EXPECT_GT(held, 20);
  RunSeconds(0.37);
  EXPECT_EQ(bob->GetTransform().LocalPosition().y, held);
  Controller_Pause::Instance()->UnpauseBy(this);
  RunSeconds(0.2);
  EXPECT_NE(bob->GetTransform().LocalPosition().y, held) << "it bobs on from where it stood";
}

TEST_F(KitchenMotionTest, ARouteLoopsOverItsShortestList) {
  // There are three sequence names and three points but only two times, so the route has two
  // steps. The third name, stop, and the third point, 50 50, are never reached.
  SpawnKitchen(std::string("<Object name='Walker'><VectorClip Clips='") + Clip + R"(' AutoPlay='false'/>
    <Animation_Swf_Move SwfController='@Walker' SequenceNames='start loop stop' SequenceTime='0.5 0.5'
      DestinationPoints='100 0, 0 100, 50 50'/></Object>)");
  const Ref<VectorClip> clip = Get<VectorClip>("Walker");
  EXPECT_EQ(Get<Animation_Swf_Move>("Walker")->StepCount(), 2);
  // The first entry is read before any time runs, so the route must have set its first sequence on
  // creation. The later samples come one step of 0.5 s apart: loop, start again, then loop.
  std::vector<std::string> seen{clip->Sequence()};
  for (int step = 0; step < 3; ++step) {
    RunSeconds(0.5);
    seen.push_back(clip->Sequence());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"start", "loop", "start", "loop"}));
}

TEST_F(KitchenMotionTest, ADeliveryAnimalWalksInUnloadsAndLeaves) {
  // The camel and its three points share one parent, so their local positions can be compared
  // directly. Each of the four sequences belongs to one stage: walking in loaded, standing loaded,
  // standing empty and walking out empty.
  SpawnKitchen(std::string("<Object name='Yard'><Object name='Camel'><VectorClip Clips='") + Clip +
               R"(' AutoPlay='false'/>
      <Animation_Camel_Swf ClipController='@Camel' MoveFullSeq='start' PeaceFullSeq='loop' PeaceEmptySeq='stop'
        MoveEmptySeq='grow' StartPos='@From' PeacePos='@Stand' EndPos='@To'/></Object>
    <Object name='From' at='-400 0'/><Object name='Stand' at='0 0'/><Object name='To' at='400 0'/></Object>)");
  const Ref<Animation_Camel_Swf> camel = Get<Animation_Camel_Swf>("Camel");
  const Ref<VectorClip> clip = Get<VectorClip>("Camel");
  EXPECT_FALSE(Shown("Camel"));
  // The argument sets the length of the walk in, at half a second a unit: 4 gives 2 s from x =
  // -400 to x = 0.
  camel->Delivery(4);
  RunSeconds(1);
  EXPECT_TRUE(Shown("Camel"));
  EXPECT_EQ(clip->Sequence(), "start");
  const float x = camel->GetTransform().LocalPosition().x;
  EXPECT_TRUE(x > -400 && x < 0) << "on its way for 4 x 0.5 s: " << x;
  // This makes 2.5 s since the start: the walk ended at 2 s and the unloading comes at 3 s, so the
  // camel stands still loaded.
  RunSeconds(1.5);
  EXPECT_EQ(clip->Sequence(), "loop");
  RunSeconds(1);
  EXPECT_EQ(clip->Sequence(), "stop") << "unloaded 3 s after the start";
  // Leaving does not start the walk at once. The camel still stands empty after 1.9 s and is
  // walking by 2.2 s, so the two samples close in on a wait of about 2 s.
  camel->Leave();
  RunSeconds(1.9);
  EXPECT_EQ(clip->Sequence(), "stop");
  RunSeconds(0.3);
  EXPECT_EQ(clip->Sequence(), "grow");
  RunSeconds(3);
  // The camel hides itself at the end of its way out, and its position can still be read while it
  // is hidden.
  EXPECT_FALSE(Shown("Camel"));
  EXPECT_NEAR(camel->GetTransform().LocalPosition().x, 400, 1);
}

// Decorations that move on their own tweens or waits stand still under the kitchen's pause, and go on after it.
TEST_F(KitchenMotionTest, AWalkerADeliveryAndARandomClipHoldStillWhileTheKitchenIsPaused) {
  // Walker, Camel and Bird all sit under the one Region that carries the pause component. Each
  // moves by a different component, so each has to obey the pause by its own means.
  SpawnKitchen(std::string("<Object name='Region'><Pause_Kitchen_Motion/><Object name='Walker'><VectorClip Clips='") +
               Clip + R"(' AutoPlay='false'/>
      <Animation_Swf_Move SwfController='@Walker' SequenceNames='start loop' SequenceTime='2 2'
        DestinationPoints='200 0, 0 0'/></Object>
    <Object name='Camel'><VectorClip Clips=')" +
               Clip + R"(' AutoPlay='false'/>
      <Animation_Camel_Swf ClipController='@Camel' MoveFullSeq='start' PeaceFullSeq='loop' PeaceEmptySeq='stop'
        MoveEmptySeq='grow' StartPos='@From' PeacePos='@Stand' EndPos='@To'/></Object>
    <Object name='From' at='-400 0'/><Object name='Stand' at='0 0'/><Object name='To' at='400 0'/>
    <Object name='Bird'><Animator Clips='cooking/kitchen/newyork_3/bird'/>
      <Animation_Randomize StartAnimationDelayRange='0.01' Repeat='true' MinRepeatDelay='5' MaxRepeatDelay='5'/></Object>
    </Object>)");
  // The walker and the bird begin by themselves, but the camel needs this call. Its walk takes 2
  // s, so it is still on the way when the pause comes at 0.5 s.
  Get<Animation_Camel_Swf>("Camel")->Delivery(4);
  RunSeconds(0.5);
  ASSERT_TRUE(Shown("Bird")) << "its first turn came at once";
  Controller_Pause::Instance()->PauseBy(this);
  RunFrames(2);
  const float walker = Get("Walker")->GetTransform().LocalPosition().x,
              camel = Get("Camel")->GetTransform().LocalPosition().x;
  // Longer than either of the bird's flights, after which it would hide were its wait not held.
  RunSeconds(4.1);
  EXPECT_EQ(Get("Walker")->GetTransform().LocalPosition().x, walker);
  EXPECT_EQ(Get("Camel")->GetTransform().LocalPosition().x, camel);
  EXPECT_TRUE(Shown("Bird"));
  Controller_Pause::Instance()->UnpauseBy(this);
  RunSeconds(0.3);
  EXPECT_NE(Get("Walker")->GetTransform().LocalPosition().x, walker);
  EXPECT_NE(Get("Camel")->GetTransform().LocalPosition().x, camel);
}

TEST_F(KitchenMotionTest, TieredClipsTakeTheLastEntryPastTheirLists) {
  // Each list has a single entry, so these are the values whatever the player's level. They are
  // expected on the clip right after spawning, with no call to the component.
  SpawnKitchen(std::string("<Object name='Spit'><VectorClip Clips='") + Clip + R"(' AutoPlay='false'/>
    <Animation_Tiered_Swf FoodType='Fryer' MachineType='Fryer' TargetController='@Spit' AnimationSpeed='1.5'
      CustomPosition='7 8 0' CustomSequence='loop'/></Object>)");
  const Ref<VectorClip> clip = Get<VectorClip>("Spit");
  EXPECT_FLOAT_EQ(clip->RateScale(), 1.5f);
  EXPECT_EQ(clip->Sequence(), "loop");
  EXPECT_EQ(clip->GetTransform().LocalPosition().x, 7);
}

TEST_F(KitchenMotionTest, AClipThatRevealsAnItemPlaysAgainWhenShownAgain) {
  // The lid's clip is set to play once and not by itself, so it is the component on Box that
  // starts it and waits for its end.
  SpawnKitchen(
      std::string(
          "<Object name='Box'><Item_Play_Animation_And_Activate AnimationController='@Lid' ItemToActivate='@Prize'/>") +
      "<Object name='Lid'><VectorClip Clips='" + Clip +
      "' Sequence='stop' AutoPlay='false' LoopMode='Once'/></Object>" + "<Object name='Prize'/></Object>");
  EXPECT_FALSE(Shown("Prize"));
  // The clip finishes within 0.7 s; at that point the prize appears and the lid goes away.
  RunSeconds(0.7);
  EXPECT_TRUE(Shown("Prize"));
  EXPECT_FALSE(Shown("Lid"));
  Get("Box")->SetActive(false);
  // Showing the box again must undo the first run before any frame passes: the prize is hidden and
  // the lid, which had been hidden at the end, is back.
  Get("Box")->SetActive(true);
  EXPECT_FALSE(Shown("Prize"));
  EXPECT_TRUE(Shown("Lid"));
  RunSeconds(0.7);
  EXPECT_TRUE(Shown("Prize"));
}

TEST_F(KitchenMotionTest, AClipOfTheUpgradeLevelPlaysAndReportsItsStartAndEnd) {
  // The position in LevelClipControllers is the level, so a player at the first level gets Level0.
  // ChangeSceneObjectActive ties the clip object's visibility to its playing.
  SpawnKitchen(std::string("<Object name='Spit'><Animation_Upgrade_Depended_Play_Swf Upgrade='Fryer' Kit='Donut'") +
               " LevelClipControllers='@Level0 @Level1' ChangeSceneObjectActive='true'/>" +
               "<Object name='Level0'><VectorClip Clips='" + Clip +
               "' Sequence='stop' AutoPlay='false' LoopMode='Once'/></Object>" +
               "<Object name='Level1'><VectorClip Clips='" + Clip + "' AutoPlay='false'/></Object></Object>");
  const Ref<Animation_Upgrade_Depended_Play_Swf> spit = Get<Animation_Upgrade_Depended_Play_Swf>("Spit");
  int played = 0, stopped = 0;
  // The handlers are added before the first play, so no start or end can be missed. They count
  // through references to locals of this test.
  spit->OnPlayAction.Add(spit.Get(), [&played] { ++played; });
  spit->OnStopPlayingAction.Add(spit.Get(), [&stopped] { ++stopped; });
  EXPECT_FALSE(Shown("Level0")) << "hidden until played";
  spit->PlayIfStopped();
  EXPECT_TRUE(Shown("Level0"));
  EXPECT_EQ(played, 1);
  RunSeconds(0.2);
  const int frame = Get<VectorClip>("Level0")->CurrentFrame();
  // A frame above 0 is needed for the next check: had the clip not moved on yet, a restart from 0
  // would look the same as going on.
  ASSERT_GT(frame, 0);
  spit->PlayIfStopped();
  EXPECT_EQ(played, 1) << "it is playing already";
  EXPECT_EQ(Get<VectorClip>("Level0")->CurrentFrame(), frame) << "and goes on where it was";
  // By now 0.7 s have passed since the only real start, enough for this clip to end, and the end
  // is reported once.
  RunSeconds(0.5);
  EXPECT_EQ(stopped, 1);
  EXPECT_FALSE(Get<VectorClip>("Level1")->IsPlaying()) << "only the player's level";
}

TEST_F(KitchenMotionTest, AClipOfALockedKitStaysHiddenAndStill) {
  ASSERT_TRUE(Level().IsCurKitLocked("Nowhere"));
  SpawnKitchen(std::string("<Object name='Spit'><Animation_Upgrade_Depended_Play_Swf Upgrade='Fryer' Kit='Nowhere'") +
               " LevelClipControllers='@Level0'/><Object name='Level0'><VectorClip Clips='" + Clip +
               "' AutoPlay='false'/></Object></Object>");
  const Ref<Animation_Upgrade_Depended_Play_Swf> spit = Get<Animation_Upgrade_Depended_Play_Swf>("Spit");
  EXPECT_FALSE(Shown("Spit"));
  // Both ways of playing are tried, since each could start the clip and each has to respect the
  // locked kit.
  spit->PlayIfStopped();
  spit->Play(true);
  EXPECT_FALSE(Get<VectorClip>("Level0")->IsPlaying());
}

TEST_F(KitchenMotionTest, AnAppearEffectKeepsItsParticlesOffUntilPlayed) {
  SpawnKitchen("<Object name='Machine'><Effect_Appear/><Object name='Burst' use='fx/sparkle_burst'/></Object>");
  // The markup does not mark Burst as inactive, so it is the effect on the parent that turned it
  // off.
  EXPECT_FALSE(Shown("Burst"));
  Get<Effect_Appear>("Machine")->Play();
  EXPECT_TRUE(Shown("Burst"));
}

TEST_F(KitchenMotionTest, APlacersSplashGoesFiveSecondsAfterEachOfItsPlacements) {
  // Placer='@.' points at the component's own object, here the Jug. The Sack places the same food
  // in the same place, so only the placer in the event can tell the two apart.
  SpawnKitchen(R"(<Object name='P1'><FoodPlace/></Object>
    <Object name='Jug'><FoodPlacer FoodType='Sugar' Places='@P1'/><Animation_Food_Placer Placer='@.' effect='@Splash'/>
    </Object><Object name='Splash' active='false'/>
    <Object name='Sack'><FoodPlacer FoodType='Sugar' Places='@P1'/></Object>)");
  // The events are fired by hand, with no food really placed, so the test controls exactly which
  // placer is named.
  EventManager::Fire(Kitchen_PlaceFood{.Placer = Get<FoodPlacer>("Sack"), .Food = "Sugar", .Count = 1});
  // Placer is left out and keeps its default, which stands for food that no placer brought.
  EventManager::Fire(Kitchen_PlaceFood{.Food = "Sugar", .Count = 1});
  EXPECT_FALSE(Shown("Splash")) << "another placer's food, or a move between places";
  EventManager::Fire(Kitchen_PlaceFood{.Placer = Get<FoodPlacer>("Jug"), .Food = "Sugar", .Count = 1});
  EXPECT_TRUE(Shown("Splash"));
  RunSeconds(3);
  EXPECT_TRUE(Shown("Splash")) << "it lasts five seconds";
  // This second placement comes 3 s after the first. If it restarted the clock, the splash would
  // last until 8 s.
  EventManager::Fire(Kitchen_PlaceFood{.Placer = Get<FoodPlacer>("Jug"), .Food = "Sugar", .Count = 1});
  // The checks fall at 4.9 s and 5.1 s after the first placement, on either side of its five
  // seconds.
  RunSeconds(1.9);
  EXPECT_TRUE(Shown("Splash"));
  RunSeconds(0.2);
  EXPECT_FALSE(Shown("Splash")) << "the first placement's clock ends the splash, though a later one lit it again";
}

TEST_F(KitchenMotionTest, ACookingIconSwingsHalfRoundThenOnToTwiceItsOffset) {
  SpawnKitchen("<Object name='Turn'><Animation_Cooking_Icon doScale='false'/></Object>");
  const Transform& turn = Get("Turn")->GetTransform();
  // Folds the angle into 0 to 360. fmod keeps the sign of its argument, so two full turns are
  // added first to make a backward swing positive.
  const auto angle = [&turn] { return std::fmod(turn.LocalAngles().z + 720.f, 360.f); };
  RunSeconds(0.65);
  EXPECT_NEAR(angle(), 180, 1) << "the first swing ends at the offset";
  RunSeconds(0.75);
  // A full turn may read as 359.5 or as 0.5, which are far apart as numbers. Shifted by half a
  // turn they become 179.5 and 180.5, both within the tolerance.
  EXPECT_NEAR(std::fmod(angle() + 180.f, 360.f), 180, 1) << "the second ends at twice the offset, a full turn";
}

TEST_F(KitchenMotionTest, ACookingIconWobblesHoldsStillUnderThePauseAndStandsBackWhenHidden) {
  // Icon starts at an angle of 10 rather than 0, so going back to its own turn can be told from
  // being reset to zero.
  SpawnKitchen(R"(<Object name='Icon' angle='10'><Animation_Cooking_Icon/></Object>
    <Object name='Still'><Animation_Cooking_Icon doRotate='false' doScale='false'/></Object>)");
  const Transform& icon = Get("Icon")->GetTransform();
  RunSeconds(0.3);
  const float turned = icon.LocalAngles().z;
  EXPECT_NE(turned, 10);
  Controller_Pause::Instance()->PauseBy(this);
  RunFrames(2);
  const float held = icon.LocalAngles().z;
  RunSeconds(0.5);
  EXPECT_EQ(icon.LocalAngles().z, held);
  Controller_Pause::Instance()->UnpauseBy(this);
  RunSeconds(0.2);
  EXPECT_NE(icon.LocalAngles().z, held) << "it wobbles on after the pause";
  // Hiding has to restore the angle at once, since no frame runs before the check.
  Get("Icon")->SetActive(false);
  EXPECT_EQ(icon.LocalAngles().z, 10) << "hidden, it is back at the turn it had when shown";
  // With both motions off it still loops, only in place.
  const Transform& still = Get("Still")->GetTransform();
  // Samples every quarter second over 1.5 s, so a turn or a change of size partway through a loop
  // would show, not only one left at its end.
  for (int i = 0; i < 6; ++i) {
    RunSeconds(0.25);
    EXPECT_EQ(still.LocalAngles().z, 0);
    EXPECT_FLOAT_EQ(still.LocalScale().x, 1);
  }
}

}  // namespace
