/*
 * Checks how a Heating_Boiler turns wood into heat. A log raises the fire's reserve of seconds,
 * the reserve burns down with simulated time and decides the level, and the level sets the frying
 * pace, the thermometer, the lamp and the clips. The fixture spawns the stove in its constructor,
 * so a test starts with a cold fire and empty places. Most steps run on RunSeconds, but the gap
 * between logs from the pile goes by real time, which is moved on separately.
 */
#include <gtest/gtest.h>

#include "base/frame_time.h"
#include "cooking/kitchen/food/food.h"
#include "cooking/kitchen/food/food_place.h"
#include "cooking/kitchen/machines/heating_boiler.h"
#include "cooking/kitchen/machines/timer_kinds.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "engine/animation/vector_clip.h"
#include "engine/render/image.h"
#include "engine/scene/scene_object.h"
#include "support/kitchen_stations_test.h"

namespace {

using DialState = Timer_Controllable_Cooking::State;

/// A stove of two places over a fire with marks 0, 10 and 20 s and speeds 0, 1 and 2. Dough fries in 2 s at speed
/// 1; a donut burns 6 s later.
class HeatingBoilerTest : public KitchenStationsTest {
 protected:
  explicit HeatingBoilerTest(const std::string& tutorials = {}) : KitchenStationsTest(Region(2, Menu), tutorials) {
    // The lists go by level: level 1 has the mark 10, the speed 1 and 0.4 of the thermometer,
    // level 2 the remaining 0.6. P1 and P2 serve both as food places and as cookings, and the dial
    // follows P1 alone.
    SpawnKitchen(R"(<Object name='Stove'><Machine_Food Type='Fryer' ForAllUpgradeLevels='true'/>
        <Heating_Boiler FoodPlaces='@P1 @P2' Cookings='@P1 @P2' CoolingDown='0 10 20' CoeffSpeeds='0 1 2'
          ThermometesScale='0 0.4 0.6' Thermometes='@Mercury' Light='@Lamp' Timer='@Dial'/>
        <Object name='P1'><FoodPlace/><PlaceFry/></Object><Object name='P2'><FoodPlace/><PlaceFry/></Object>
        <Object name='Mercury'><Image/></Object><Object name='Lamp'/>
        <Object name='Dial'><Timer_Controllable_Cooking RefPlace='@P1' Cooking='@P1'/></Object>
      </Object>)");
    _boiler = Get<Heating_Boiler>("Stove");
  }

  // An empty place gives an empty string, so the results for two places can be joined and compared
  // at once.
  std::string Holds(std::string_view place) {
    const Ref<Food>& food = Get<FoodPlace>(place)->Food();
    return food ? food->Type : "";
  }
  bool LampOn() { return Get<SceneObject>("Lamp")->IsActiveSelf(); }
  float Thermometer() { return Get<Image>("Mercury")->FillAmount(); }
  DialState Dial() { return Get<Timer_Controllable_Cooking>("Dial")->CurrentState(); }

  Ref<Heating_Boiler> _boiler;
};

TEST_F(HeatingBoilerTest, NothingFriesOnTheColdFireAndItsLampIsOn) {
  Get<FoodPlace>("P1")->PlaceFood("Dough");
  // More than twice the dough's frying time, but the speed at level 0 is 0.
  RunSeconds(5);
  EXPECT_EQ(Holds("P1"), "Dough");
  EXPECT_EQ(_boiler->CurIndex(), 0);
  EXPECT_TRUE(LampOn());
  EXPECT_FLOAT_EQ(Thermometer(), 0);
  EXPECT_EQ(Dial(), DialState::Off);
}

TEST_F(HeatingBoilerTest, WoodRaisesTheLevelToItsMarkAndTheFireCoolsStepByStep) {
  _boiler->TryAddWood();
  EXPECT_EQ(_boiler->CurIndex(), 1);
  EXPECT_FLOAT_EQ(_boiler->Reserve(), 10);
  _boiler->TryAddWood();
  _boiler->TryAddWood();
  EXPECT_EQ(_boiler->CurIndex(), 2) << "no higher than the last level";
  EXPECT_FLOAT_EQ(_boiler->Reserve(), 20);

  // Leaves 15 s, halfway between the marks 10 and 20.
  RunSeconds(5);
  EXPECT_NEAR(Thermometer(), 0.4f + 0.6f * 0.5f, 0.01f) << "half of the upper segment is left";
  EXPECT_FALSE(LampOn());
  RunSeconds(5.1);
  EXPECT_EQ(_boiler->CurIndex(), 1);
  // 17.3 s have burnt in all, so 2.7 s are left: the lamp comes on while the fire is still at
  // level 1.
  RunSeconds(7.2);
  EXPECT_TRUE(LampOn()) << "less than three seconds are left";
  RunSeconds(3);
  EXPECT_EQ(_boiler->CurIndex(), 0);
  EXPECT_LT(_boiler->Reserve(), 0) << "the reserve runs on below nothing";
  EXPECT_FLOAT_EQ(Thermometer(), 0);
}

TEST_F(HeatingBoilerTest, HeatSetsTheFryingPaceButAReadyFoodBurnsAtTheNormalPace) {
  Get<FoodPlace>("P1")->PlaceFood("Dough");
  _boiler->TryAddWood();
  _boiler->TryAddWood();
  // At speed 2 this is 2.2 s of frying, past the 2 s the dough needs.
  RunSeconds(1.1);
  EXPECT_EQ(Holds("P1"), "Donut") << "twice as fast on a hot fire";
  Get<FoodPlace>("P2")->PlaceFood("Dough");
  RunSeconds(1.1);
  EXPECT_EQ(Holds("P2"), "Donut") << "food put on later fries as fast";
  // P1 turned into a donut about 1 s in and has now lain 5.7 of its 6 s. At double speed it would
  // have burnt after 3 s.
  RunSeconds(4.5);
  EXPECT_EQ(Holds("P1"), "Donut") << "burning does not speed up with the heat";
  RunSeconds(1);
  EXPECT_EQ(Holds("P1"), "Burnt");
}

TEST_F(HeatingBoilerTest, EveryClockStopsWhenTheFireGoesOut) {
  _boiler->TryAddWood();
  RunSeconds(5);
  // A donut put down directly is ready food, so its burning time starts here: 5 s pass before the
  // fire dies at 10 s.
  Get<FoodPlace>("P2")->PlaceFood("Donut");
  RunSeconds(4);
  Get<FoodPlace>("P1")->PlaceFood("Dough");
  // The fire goes out after 1 s of this, with the dough at 1 of 2 s and the donut at 5 of 6 s. The
  // 1.1 s after the new log finish both only if neither clock was reset.
  RunSeconds(1.1);
  ASSERT_EQ(_boiler->CurIndex(), 0);
  RunSeconds(10);
  EXPECT_EQ(Holds("P1") + Holds("P2"), "DoughDonut") << "raw and ready food wait on a cold fire";
  _boiler->TryAddWood();
  RunSeconds(1.1);
  EXPECT_EQ(Holds("P1") + Holds("P2"), "DonutBurnt") << "and go on where they stopped once it is lit again";
}

TEST_F(HeatingBoilerTest, AQuickSecondLogFromThePileIsNotTakenNorOneAtFullHeat) {
  _boiler->TryAddWoodBurnt();
  FrameTime::SkipRealTime(0.3);
  _boiler->TryAddWoodBurnt();
  EXPECT_EQ(_boiler->CurIndex(), 1);
  // Makes 0.9 s since the log that was taken, against the 0.3 s that was too soon.
  FrameTime::SkipRealTime(0.6);
  _boiler->TryAddWoodBurnt();
  EXPECT_EQ(_boiler->CurIndex(), 2);
  RunSeconds(1);
  // Lets the gap between logs pass, so that only the full heat can be the reason for the refusal.
  // A log taken here would bring the reserve from 19 back to 20.
  FrameTime::SkipRealTime(0.6);
  _boiler->TryAddWoodBurnt();
  EXPECT_LT(_boiler->Reserve(), 20) << "a full fire takes no log";

  // Burns off the 19 s that were left, so the level is 0 again.
  RunSeconds(20);
  _boiler->TryAddWoodFilledPlace();
  EXPECT_EQ(_boiler->CurIndex(), 0) << "only once every place holds something";
  Get<FoodPlace>("P1")->PlaceFood("Dough");
  Get<FoodPlace>("P2")->PlaceFood("Dough");
  _boiler->TryAddWoodFilledPlace();
  EXPECT_EQ(_boiler->CurIndex(), 1);
}

TEST_F(HeatingBoilerTest, TheDialIsGreenWhileFryingThenRegularAndRedWhileBurning) {
  Get<FoodPlace>("P1")->PlaceFood("Dough");
  RunSeconds(0.5);
  EXPECT_EQ(Dial(), DialState::Off) << "a raw food on a cold fire";
  _boiler->TryAddWood();
  _boiler->TryAddWood();
  RunSeconds(0.5);
  EXPECT_EQ(Dial(), DialState::Green);
  // The dough was done after 1 s on the hot fire, so the donut is now 0.5 s into its 6 s of
  // burning.
  RunSeconds(1);
  ASSERT_EQ(Holds("P1"), "Donut");
  RunSeconds(1);
  EXPECT_EQ(Dial(), DialState::Regular) << "the first half of the burning time";
  // Brings the donut to 4.5 s, past the 3 s that halve its burning time.
  RunSeconds(3);
  EXPECT_EQ(Dial(), DialState::Red);
}

// The fire's clips play the sequence of its level, and stand still once it is out.
TEST_F(KitchenStationsTest, TheFiresClipsFollowItsLevelAndStandWhenItIsOut) {
  // Uses the plain fixture, because HeatingBoilerTest already spawns a Stove without clips.
  // AutoPlay is off, so the flame plays only when the boiler starts it.
  SpawnKitchen(R"(<Object name='Stove'><Machine_Food Type='Fryer' ForAllUpgradeLevels='true'/>
      <Heating_Boiler FoodPlaces='@P1' Cookings='@P1' CoolingDown='0 10 20' CoeffSpeeds='0 1 2'
        Clips='@Flame' ClipStages='Low Mid High'/>
      <Object name='P1'><FoodPlace/><PlaceFry/></Object>
      <Object name='Flame'><Image/><VectorClip Clips='cooking/kitchen/prague_0/wok_flame' AutoPlay='false'
        LoopMode='Loop'/></Object></Object>)");
  const Ref<Heating_Boiler> boiler = Get<Heating_Boiler>("Stove");
  const Ref<VectorClip> flame = Get<VectorClip>("Flame");
  boiler->TryAddWood();
  boiler->TryAddWood();
  EXPECT_EQ(flame->Sequence(), "High");
  EXPECT_TRUE(flame->IsPlaying());
  RunSeconds(10.5);
  EXPECT_EQ(flame->Sequence(), "Mid");
  // 21 s have burnt against a reserve of 20, so the level is 0: the flame takes that level's
  // sequence but does not play it.
  RunSeconds(10.5);
  EXPECT_EQ(flame->Sequence(), "Low");
  EXPECT_FALSE(flame->IsPlaying()) << "out";
}

/// The lesson of a fire gone out: it waits for the fire to be low, then for a log the player is shown.
class BoilerLessonTest : public HeatingBoilerTest {
 protected:
  // The test never sends the second step's event, so the lesson stays open at index 1 while the
  // logs are added.
  BoilerLessonTest()
      : HeatingBoilerTest(R"(<tutorials><tutorial name='KitchenBoilerLowTemp' region='(Paris,0)'>
          <step event='pan_lower_temp'/><step event='skip'/></tutorial></tutorials>)") {}
};

// The lesson of a cold fire begins only once the fire has burnt and gone out; at its second step every log brings the
// fire to its first level.
TEST_F(BoilerLessonTest, TheColdFireLessonComesOnlyAfterAFireAndItsLogsLightTheFirstLevel) {
  Controller_Tutorial& lessons = *Controller_Tutorial::Instance();
  RunSeconds(1);
  EXPECT_FALSE(lessons.IsTutorialActive()) << "never lit, so no lesson";
  _boiler->TryAddWood();
  RunSeconds(10.5);
  ASSERT_EQ(_boiler->CurIndex(), 0);
  EXPECT_EQ(lessons.CurTutorialName(), "KitchenBoilerLowTemp");
  EXPECT_EQ(lessons.CurStepIndex(), 1) << "the cold fire is told to it in every frame";
  _boiler->TryAddWood();
  // Outside the lesson a second log takes the fire to level 2, as the wood test above shows.
  _boiler->TryAddWood();
  EXPECT_EQ(_boiler->CurIndex(), 1) << "the lesson's log lights the first level only";
  // The reserve had run about half a second below zero, so exactly 10 means the log sets the
  // reserve to the mark and does not add to it.
  EXPECT_FLOAT_EQ(_boiler->Reserve(), 10);
}

}  // namespace
