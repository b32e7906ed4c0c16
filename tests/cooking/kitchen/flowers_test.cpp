/*
 * Drives a flower bed, its watering can and its booster mode through a scene spawned from XML, and
 * reads the outcome mainly from which child objects are switched on. The fixture fetches the bed's
 * component once; the can is wired to the same rose, drop and dry look, which is how a tap reaches
 * the bed. The can gives water while the drop is shown, so tests also switch the drop by hand to
 * set up a tap. Poses show at once, but after watering in booster mode the sparkles wait for the
 * rose to loop, so those tests run frames.
 */
#include <gtest/gtest.h>

#include "cooking/kitchen/effects/cooking_animators.h"
#include "cooking/kitchen/effects/flowers.h"
#include "cooking/kitchen/food/food_place.h"
#include "cooking/kitchen/mechanics/trigger_delayed.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "events/booster_events.h"
#include "framework/events/event_manager.h"
#include "support/kitchen_stations_test.h"

namespace {

/// A bed of one place on the fryer's record, with a rose that sways, sparkles, a dry look and a drop that asks for
/// water. The can waters it with dough, which the bed then grows.
class FlowersTest : public KitchenStationsTest {
 protected:
  FlowersTest() {
    SpawnKitchen(R"(<Object name='Bed'><Machine_Food Type='Fryer'/>
        <Object name='Flowers'><Controller_Flowers_Anim LoopAnimControllers='@Rose' Emitters='@Sparkles' Effect='@Dry'
          WateringIndicator='@Drop'/></Object>
        <Object name='Rose'><VectorClip Clips='cooking/kitchen/prague_2/flowers' AutoPlay='false'/>
          <Controller_Cooking_Swf_Sequence_Loop StartSequence='start' LoopSequence='loop' StopSequence='stop'/></Object>
        <Object name='Sparkles'/><Object name='Dry' active='false'/><Object name='Drop' active='false'/>
        <Object name='Cup'><FoodPlace/><PlaceFry/></Object>
        <Object name='Can'><Processor_Flowers_Tap FlowerLoops='@Rose' WaterIndicator='@Drop' Effect='@Dry'
          WaterPlacer='@Water' AnimController='@Flowers'/>
          <Object name='Water'><FoodPlacer FoodType='Dough' Places='@Cup'/></Object></Object>
      </Object>)");
    _flowers = Get<Controller_Flowers_Anim>("Flowers");
  }

  bool Shown(std::string_view name) { return Get(name)->IsActiveSelf(); }
  // The can's placer puts its dough on Cup, so a busy cup stands for a tap that got through. No
  // test here frees it again.
  bool Watered() { return Get<FoodPlace>("Cup")->IsBusy(); }

  Ref<Controller_Flowers_Anim> _flowers;
};

TEST_F(FlowersTest, EachPoseIsAppliedOnceInARowAndWateringStartsTheBed) {
  EXPECT_FALSE(Shown("Sparkles")) << "the emitters start off";
  _flowers->EnableAction();
  EXPECT_TRUE(Shown("Drop"));
  EXPECT_TRUE(Shown("Dry"));
  // Hidden by hand so that a second EnableAction would give itself away by showing the drop again.
  Get("Drop")->SetActive(false);
  _flowers->EnableAction();
  EXPECT_FALSE(Shown("Drop")) << "a second call in a row changes nothing";

  Get<Processor_Flowers_Tap>("Can")->Tap();
  EXPECT_FALSE(Watered()) << "no water while the bed does not ask for it";

  Get("Drop")->SetActive(true);
  // The same tap was refused a moment ago; the drop being shown is what differs.
  Get<Processor_Flowers_Tap>("Can")->Tap();
  EXPECT_TRUE(Watered());
  EXPECT_FALSE(Shown("Drop"));
  EXPECT_FALSE(Shown("Dry"));
  EXPECT_TRUE(_flowers->IsInitialized);

  _flowers->DisableAction();
  EXPECT_TRUE(Shown("Sparkles"));
  // Leaves time for the rose's start sequence, since LoopStarted stays false until the loop itself
  // begins.
  RunSeconds(0.6);
  EXPECT_TRUE(Get<Controller_Cooking_Swf_Sequence_Loop>("Rose")->LoopStarted) << "the rose sways on";
}

TEST_F(FlowersTest, ABedStartsWithItsSparklesOffUnlessInBoosterMode) {
  for (const bool booster : {false, true}) {
    // Switched on before each copy, so the pass without the booster has something to turn off. The
    // copy is made of Flowers alone, so its emitters still point at this object.
    Get("Sparkles")->SetActive(true);
    InstantiateWith(_flowers, &Get("Bed")->GetTransform(), [&](SceneObject& copy) {
      // The flag is set in the callback, before the copy begins, because the starting pose depends
      // on it.
      copy.GetComponent<Controller_Flowers_Anim>()->IsBoosterActivated = booster;
      instantiation::Inject(copy);
    });
    RunFrames(2);
    EXPECT_EQ(Shown("Sparkles"), booster) << "booster mode " << booster;
  }
}

TEST_F(FlowersTest, AnyNewsOfTheNoOvercookBoosterLeavesTheBedInBoosterMode) {
  EventManager::Fire(Booster_StateChange::Activate(BoosterName::Freeze));
  EXPECT_FALSE(_flowers->IsBoosterActivated);
  // Heard also while the bed is switched off.
  Get("Flowers")->SetActive(false);
  EventManager::Fire(Booster_StateChange::Deactivate(BoosterName::NotOvercook));
  Get("Flowers")->SetActive(true);
  EXPECT_TRUE(_flowers->IsBoosterActivated);
  // Outside booster mode this call would show the drop, as the first test does.
  _flowers->EnableAction();
  EXPECT_FALSE(Shown("Drop")) << "the base poses are blocked";

  // Watered in booster mode, the loops start again and the emitters return once they loop.
  Get("Drop")->SetActive(true);
  Get<Processor_Flowers_Tap>("Can")->Tap();
  EXPECT_TRUE(Watered());
  EXPECT_FALSE(Shown("Sparkles"));
  RunSeconds(0.6);
  EXPECT_TRUE(Shown("Sparkles"));
}

TEST_F(FlowersTest, WateredInBoosterModeTheSparklesComeBackOnceTheRoseSwaysAgain) {
  _flowers->BoosterAction();
  ASSERT_TRUE(Shown("Drop"));
  ASSERT_FALSE(Shown("Sparkles"));
  Get<Processor_Flowers_Tap>("Can")->Tap();
  EXPECT_TRUE(Watered());
  const Ref<Controller_Cooking_Swf_Sequence_Loop> rose = Get<Controller_Cooking_Swf_Sequence_Loop>("Rose");
  RunFrames(2);
  ASSERT_FALSE(rose->LoopStarted) << "the rose plays its start first";
  EXPECT_FALSE(Shown("Sparkles"));
  // Steps one frame at a time to catch the moment the loop begins; the bound of 600 makes a rose
  // that does not loop fail the assert instead of hanging.
  for (int frame = 0; frame < 600 && !rose->LoopStarted; ++frame) RunFrames(1);
  ASSERT_TRUE(rose->LoopStarted);
  // One more frame lets the bed notice LoopStarted, whichever of the two updates first.
  RunFrames(1);
  EXPECT_TRUE(Shown("Sparkles"));
}

TEST_F(FlowersTest, TheFirstBoosterActionAsksForWaterAndTheNextIsReadyAtOnce) {
  _flowers->BoosterAction();
  EXPECT_TRUE(_flowers->IsInitialized);
  EXPECT_TRUE(Shown("Drop"));
  EXPECT_FALSE(Shown("Sparkles"));
  // The first call set IsInitialized, so this one skips the request for water and shows the
  // sparkles.
  _flowers->BoosterAction();
  EXPECT_TRUE(Shown("Sparkles"));
  EXPECT_FALSE(Shown("Drop"));
  EXPECT_TRUE(_flowers->IsBoosterActivated);
}

TEST_F(FlowersTest, WithATriggerThatIsNotCountingTheBoosterWaitsForItsDelay) {
  const Ref<Trigger_Delayed> trigger = Get("Bed")->AddComponent<Trigger_Delayed>();
  _flowers->Trigger = trigger;
  // Set by hand to get past the first call's request for water and on to the trigger.
  _flowers->IsInitialized = true;
  _flowers->BoosterAction();
  EXPECT_FALSE(Shown("Sparkles")) << "armed, not yet ready";
  EXPECT_TRUE(_flowers->IsBoosterActivated);
  Get("Drop")->SetActive(true);
  // Raised directly, so the test needs no real delay.
  trigger->OnDelayCompleteEvent();
  EXPECT_TRUE(Shown("Sparkles"));
  EXPECT_TRUE(Shown("Drop")) << "the delay leaves the watering drop as it was";
}

}  // namespace
