/*
 * Checks the views that follow cooking or a food place: fading steam, moving decorations, sequence
 * dials, clip helpers and sounds. The scenes mostly use real machines and places, so putting food
 * down starts the cooking and running time carries it on, while some helpers are called directly.
 * The animated tests share one clip file that the fixture adds before any scene is spawned.
 * Results are read from alpha, active flags, clip state, logged errors or the list of sounds that
 * started.
 */
#include <gtest/gtest.h>

#include "cooking/kitchen/effects/action_animated.h"
#include "cooking/kitchen/effects/depended_alpha_cooking_time.h"
#include "cooking/kitchen/effects/food_audio_on.h"
#include "cooking/kitchen/effects/food_motion.h"
#include "cooking/kitchen/effects/place_reactions.h"
#include "cooking/kitchen/effects/pollution_jug.h"
#include "cooking/kitchen/effects/swf_clip_helpers.h"
#include "cooking/kitchen/effects/switcher_jelly_jukebox.h"
#include "cooking/kitchen/food/food_place.h"
#include "cooking/kitchen/food/place_fry.h"
#include "cooking/kitchen/placers/emitter_food.h"
#include "cooking/state/campaign/controller_upgrades.h"
#include "cooking/state/core/configs.h"
#include "cooking/utils/audio_link.h"
#include "engine/animation/vector_clip.h"
#include "engine/audio/audio.h"
#include "engine/render/image.h"
#include "engine/scene/scene_object.h"
#include "events/booster_events.h"
#include "framework/events/event_manager.h"
#include "support/kitchen_stations_test.h"

namespace {

class CookingDrivenViewsTest : public KitchenStationsTest {
 protected:
  // Three clips of half a second with the same movement, so tests tell them apart by sequence name
  // and a run of 0.6 s sees one to its end.
  CookingDrivenViewsTest() {
    AddFile("dial_test.clips.xml", R"(<Clips><Clip name="A" length=".5"><Track move="0 0; 0 10"/></Clip>
      <Clip name="B" length=".5"><Track move="0 0; 0 10"/></Clip><Clip name="C" length=".5"><Track move="0 0; 0 10"/></Clip></Clips>)");
  }
  bool Active(std::string_view name) { return Get<SceneObject>(name)->IsActiveSelf(); }
};

TEST_F(CookingDrivenViewsTest, SteamFadesInWithTheCookingOfTheSourcesThatWereOnAtTheStart) {
  SpawnKitchen(R"(<Object name='Pot'><Machine_Food Type='Fryer' ForAllUpgradeLevels='true'/>
      <Object name='On'><FoodPlace/><PlaceFry/></Object><Object name='Off'><FoodPlace/><PlaceFry enabled='false'/></Object>
      <Object name='Steam'><Image/><Depended_Alpha_Cooking_Time Cookings='@On @Off'/></Object></Object>)");
  const Ref<Image> steam = Get<Image>("Steam");
  // This frame lets the view settle which sources it follows, with Off still disabled. Enabling
  // Off on a later line must not add it.
  RunFrames(1);
  EXPECT_FLOAT_EQ(steam->Alpha(), 0) << "nothing cooks yet";
  Get<SceneObject>("Off")->GetComponent<PlaceFry>()->SetEnabled(true);
  // Food really cooks on Off for a second, so an alpha of 0 afterwards means the source is
  // ignored, not idle.
  Get<FoodPlace>("Off")->PlaceFood("Dough");
  RunSeconds(1);
  EXPECT_FLOAT_EQ(steam->Alpha(), 0) << "a source that was off at the start is not followed";
  Get<FoodPlace>("On")->PlaceFood("Dough");
  RunSeconds(1);
  // One second of the fryer's two-second run is half way, and the alpha equals that share. The
  // tolerance covers the rounding of time to whole frames.
  EXPECT_NEAR(steam->Alpha(), 0.5f, 0.02f);
}

TEST_F(CookingDrivenViewsTest, TheMovingDecorationsOfTheFoodsLevelShowOnlyWhileItCooks) {
  // The items of LevelAnims stand for upgrade levels in order. The first has a root object to
  // switch; the second has none, so its listed animation is switched itself.
  SpawnKitchen(R"(<Object name='Pot'><Machine_Food Type='Fryer' ForAllUpgradeLevels='true'/>
      <Object name='Slot'><FoodPlace/><PlaceFry/></Object>
      <Group_Cooking_Move_Animation Cooking='@Slot' FoodType='Donut'>
        <LevelAnims><Item RootObject='@Lid0' Anims='@Lid0/Knob'/><Item Anims='@Lid1'/></LevelAnims>
      </Group_Cooking_Move_Animation>
      <Object name='Lid0'><Object name='Knob'><Animation_Cooking_Move/></Object></Object>
      <Object name='Lid1'><Animation_Cooking_Move/></Object></Object>)");
  EXPECT_FALSE(Active("Lid0") || Active("Lid1")) << "hidden until the food cooks";
  EXPECT_TRUE(Active("Lid0/Knob")) << "a group with a root switches only the root";
  Get<FoodPlace>("Slot")->PlaceFood("Dough");
  RunFrames(1);
  EXPECT_TRUE(Active("Lid0")) << "a donut of upgrade level 0";
  EXPECT_FALSE(Active("Lid1"));
  // Just past the two-second run: Dough has become Donut, and although the slot goes on towards
  // burning, that phase does not count as cooking for this view.
  RunSeconds(2.1);
  EXPECT_FALSE(Active("Lid0")) << "the donut is ready: it only burns from here";
}

TEST_F(CookingDrivenViewsTest, TheSequenceDialGoesRoundAndSkipsToTheEndWhileItsBoosterRuns) {
  SpawnKitchen(R"(<Object name='Dial'><VectorClip Clips='dial_test' AutoPlay='false' LoopMode='Once'/>
      <Switcher_Jelly_Jukebox_Swf_Sequences AnimationController='@.' RightSequences='A B C' LeftSequences='C A B'
        OnPlayAction='@Flag.SetActive(true)'/><Object name='Flag' active='false'/></Object>)");
  const Ref<Switcher_Jelly_Jukebox_Swf_Sequences> dial = Get<Switcher_Jelly_Jukebox_Swf_Sequences>("Dial");
  const Ref<VectorClip> clip = Get<VectorClip>("Dial");
  // Turning left steps the index from 0 to below the first and wraps to 2, then reads
  // RightSequences, whose entry 2 is C.
  dial->SwitchSequence(false);
  EXPECT_EQ(dial->CurIndex(), 2) << "below the first comes the last";
  EXPECT_EQ(clip->Sequence(), "C");
  EXPECT_TRUE(clip->IsPlaying());
  // Turning right wraps the index from 2 to 0 and reads LeftSequences, whose entry 0 is also C.
  // The lists are ordered differently so that reading the wrong one would give A.
  dial->SwitchSequence(true);
  EXPECT_EQ(dial->CurIndex(), 0) << "past the last comes the first";
  EXPECT_EQ(clip->Sequence(), "C") << "turning right reads the left list";
  EXPECT_TRUE(Active("Flag"));

  // Only the event is fired and the level is not told, so the dial has to react to the event
  // itself.
  EventManager::Fire(Booster_StateChange::Activate(BoosterName::ChefHelping));
  dial->SwitchSequence(true);
  // The index goes from 0 to 1, and LeftSequences has A there. The clip is put on its last frame
  // without playing, which is where a full turn would have left it.
  EXPECT_EQ(clip->Sequence(), "A");
  EXPECT_FALSE(clip->IsPlaying());
  EXPECT_EQ(clip->CurrentFrame(), clip->FrameCount() - 1);
}

// A level begun with the chef's help skips the dial's animation from the first turn, and skips it no more once the help
// has gone.
TEST_F(CookingDrivenViewsTest, TheSequenceDialKnowsABoosterTheLevelBeganWith) {
  // Has to come before the scene is spawned. No Activate event is fired here, so the dial can know
  // of the help only by asking the level.
  Level().TryAddCurBooster(BoosterName::ChefHelping);
  SpawnKitchen(R"(<Object name='Dial'><VectorClip Clips='dial_test' AutoPlay='false' LoopMode='Once'/>
      <Switcher_Jelly_Jukebox_Swf_Sequences AnimationController='@.' RightSequences='A B C' LeftSequences='A B C'/></Object>)");
  const Ref<Switcher_Jelly_Jukebox_Swf_Sequences> dial = Get<Switcher_Jelly_Jukebox_Swf_Sequences>("Dial");
  const Ref<VectorClip> clip = Get<VectorClip>("Dial");
  dial->SwitchSequence(true);
  EXPECT_FALSE(clip->IsPlaying());
  EXPECT_EQ(clip->CurrentFrame(), clip->FrameCount() - 1);
  EventManager::Fire(Booster_StateChange::Deactivate(BoosterName::ChefHelping));
  dial->SwitchSequence(true);
  EXPECT_TRUE(clip->IsPlaying()) << "played again once the help is over";
}

TEST_F(CookingDrivenViewsTest, TheEmitterDialChangesWhatItsEmitterMakes) {
  SpawnKitchen(R"(<Object name='Box'><Emitter_Food FoodType='Glaze'/>
      <Switcher_Jelly_Jukebox_Emitter Emitter_Food='@.' InputFoods='Glaze Sugar'/></Object>)");
  // The list starts on the emitter's own food, so the first turn moves from Glaze to Sugar and the
  // second wraps round to Glaze.
  Get<Switcher_Jelly_Jukebox_Emitter>("Box")->SwitchEmitter(true);
  EXPECT_EQ(Get<Emitter_Food>("Box")->FoodType, "Sugar");
  Get<Switcher_Jelly_Jukebox_Emitter>("Box")->SwitchEmitter(true);
  EXPECT_EQ(Get<Emitter_Food>("Box")->FoodType, "Glaze");
}

TEST_F(CookingDrivenViewsTest, ClipHelpersFollowTheirClipAndThePlacesFood) {
  // Everything hangs on one clip. Donut is listed twice, with A and with B, to show which entry
  // wins, and the condition waits for B alone.
  SpawnKitchen(R"(<Object name='Anim'><VectorClip Clips='dial_test' AutoPlay='false' LoopMode='Once'/>
      <Cond_Swf_Clip_Actions_And Condition='OnStopPlaying' Sequence='B' Clip='@.' OnAction='@Done.SetActive(true)'/>
      <Clip_Play_Swf_Food ClipController='@.' FoodPlace='@Slot'>
        <Clips><Item FoodType='Donut' Sequence='A'/><Item FoodType='Dough' Sequence='C'/><Item FoodType='Donut' Sequence='B'/></Clips>
      </Clip_Play_Swf_Food><Helper_Swf_Clip_Controller Clip='@.'/>
      <Object name='Done' active='false'/><Object name='Slot'><FoodPlace/></Object></Object>)");
  const Ref<VectorClip> clip = Get<VectorClip>("Anim");
  Get<Clip_Play_Swf_Food>("Anim")->Play();
  EXPECT_FALSE(clip->IsPlaying()) << "an empty place plays nothing";
  Get<FoodPlace>("Slot")->PlaceFood("Donut");
  Get<Clip_Play_Swf_Food>("Anim")->Play();
  EXPECT_EQ(clip->Sequence(), "B") << "the last entry for the food stays";
  // Longer than the half-second clip, so B ends by itself and its stop sets off the action.
  RunSeconds(0.6);
  EXPECT_TRUE(Active("Done")) << "B stopped";

  // Cleared by hand, since nothing in the scene hides it again; the check after C would otherwise
  // see the result of B.
  Get<SceneObject>("Done")->SetActive(false);
  clip->PlaySequence("C");
  RunSeconds(0.6);
  EXPECT_FALSE(Active("Done")) << "another sequence stopped";
  // C has ended by now, and the helper starts the stopped clip again from frame 0.
  Get<Helper_Swf_Clip_Controller>("Anim")->PlayStopped();
  EXPECT_TRUE(clip->IsPlaying());
  EXPECT_EQ(clip->CurrentFrame(), 0);
}

TEST_F(CookingDrivenViewsTest, BareHelpersAreQuietInPlayAndAWrongDescriptionToTheCheck) {
  // Each helper is spawned without the references it needs. Running the scene must log nothing,
  // and only the explicit description check complains.
  SpawnKitchen(R"(<Object><Object name='Cond'><Cond_Swf_Clip_Actions_And Condition='OnStopPlaying'/></Object>
      <Object name='Dial'><Switcher_Jelly_Jukebox_Emitter/></Object>
      <Object name='Jug'><Pollution_Jug/></Object>
      <Object name='Tray'><Object_State_Place/></Object><Object name='Chime'><Place_Audio_On/></Object>
      <Object name='Start'><Action_Animated/></Object></Object>)");
  RunSeconds(0.1);
  EXPECT_TRUE(TakeErrors().empty()) << "a missing reference is skipped in play";
  // The entries of a braced list are evaluated in order, so the errors are logged in the order of
  // the expected texts and can be matched by index below.
  const std::pair<bool, std::string> checks[] = {
      {Get<Cond_Swf_Clip_Actions_And>("Cond")->CheckDescription(), "Cond_Swf_Clip_Actions_And. Wrong description!"},
      {Get<Switcher_Jelly_Jukebox_Emitter>("Dial")->CheckDescription(),
       "Switcher_Jelly_Jukebox_Emitter. Wrong description!"},
      {Get<Pollution_Jug>("Jug")->CheckDescription(), "Pollution_Jug. Wrong description!"},
      {Get<Object_State_Place>("Tray")->CheckDescription(), "Object_State_Place. Wrong description!"},
      {Get<Place_Audio_On>("Chime")->CheckDescription(), "Place_Audio_On. Wrong description!"},
      {Get<Action_Animated>("Start")->CheckDescription(), "Action_Animated: Wrong description!"},
  };
  const std::vector<std::string> errors = TakeErrors();
  // Must end the test on a mismatch, because the loop uses the index of one list to read the
  // other.
  ASSERT_EQ(errors.size(), std::size(checks));
  for (size_t i = 0; i < errors.size(); ++i) {
    EXPECT_FALSE(checks[i].first) << checks[i].second;
    EXPECT_NE(errors[i].find(checks[i].second), std::string::npos) << errors[i];
  }
}

TEST_F(CookingDrivenViewsTest, AMachineThatCooksFasterAnimatesFaster) {
  // Granted before the scene is spawned, so the machine and the rate helper start out with the
  // upgrade in place.
  Upgrades().FreeUpgradeForTutorial(_bistro, "Fryer");
  SpawnKitchen(R"(<Object name='Fryer'><Machine_Food Type='Fryer' KitType='Donut' ForAllUpgradeLevels='true'/>
      <VectorClip Clips='dial_test' AutoPlay='false' Speed='0.5'/>
      <Scale_Upgrade_Depended_Swf_Clip_Rate Machine_Food='@.' Clip='@.'/></Object>)");
  // The clip's own speed of 0.5 is multiplied, not replaced: a cooking time cut to half gives a
  // factor of 2, and 0.5 × 2 = 1.
  EXPECT_FLOAT_EQ(Get<VectorClip>("Fryer")->RateScale(), 1) << "half the time at the first upgrade, twice the rate";
}

TEST_F(CookingDrivenViewsTest, AFryersSoundsFollowItsStagesFromTheBatterToTheBurn) {
  SpawnKitchen(R"(<Object use='cooking/sound/creator'/><Object name='Fryer'>
      <Machine_Food Type='Fryer' ForAllUpgradeLevels='true'/><Object name='Slot'><FoodPlace/><PlaceFry/></Object>
      <Object name='Sounds'><Food_Audio_On Cooking='@Slot' Place='@Slot' SoundRaw='@Raw' SoundReady='@Ready'
        SoundBurnt='@Burn'/></Object>
      <Object name='Raw'><AudioLink Event='CutletRaw'/></Object><Object name='Ready'><AudioLink Event='CutletReady'/></Object>
      <Object name='Burn'><AudioLink Event='CutletBurnt'/></Object></Object>)");
  std::vector<std::string> started;
  // The listener holds a reference to the local list, so it must be cleared before the test
  // returns. The checks in between are all non-fatal for that reason: an early return would leave
  // the listener pointing at a dead list.
  Audio::Started().Add([&started](std::string_view id) { started.emplace_back(id); });
  const Ref<FoodPlace> slot = Get<FoodPlace>("Slot");
  // Asks whether the slot holds food before reading its type, as the slot may be empty.
  const auto holds = [&slot](std::string_view type) { return slot->Food() && slot->Food()->Type == type; };
  RunFrames(15);
  slot->PlaceFood("Dough");
  RunFrames(15);
  EXPECT_EQ(started, std::vector<std::string>{"frying"}) << "the batter sizzles";
  // The frame limit keeps food that never changes from hanging the test; the check after the loop
  // then reports it.
  for (int frame = 0; frame < 600 && !holds("Donut"); ++frame) RunFrames(1);
  EXPECT_TRUE(holds("Donut"));
  RunFrames(15);
  // Comparing the whole list also proves that no sound started twice and that none came out of
  // turn.
  EXPECT_EQ(started, (std::vector<std::string>{"frying", "ready"})) << "ready as the burning phase begins";
  for (int frame = 0; frame < 900 && !holds("Burnt"); ++frame) RunFrames(1);
  EXPECT_TRUE(holds("Burnt"));
  RunFrames(15);
  EXPECT_EQ(started, (std::vector<std::string>{"frying", "ready", "burnt"})) << "and burnt once it is off";
  Audio::Started().Clear();
}

// Off, the sound says what was left on the place: burnt always, ready only where the station asks for it.
TEST_F(CookingDrivenViewsTest, AStationTurnedOffSoundsWhatItsPlaceHolds) {
  SpawnKitchen(R"(<Object use='cooking/sound/creator'/><Object name='Slot'><FoodPlace/></Object>
      <Object name='Sounds'><Food_Audio_On Place='@Slot' SoundReady='@Ready' SoundBurnt='@Burn'/></Object>
      <Object name='Ready'><AudioLink Event='CutletReady'/></Object><Object name='Burn'><AudioLink Event='CutletBurnt'/></Object>)");
  const Ref<Food_Audio_On> sounds = Get<Food_Audio_On>("Sounds");
  const Ref<FoodPlace> slot = Get<FoodPlace>("Slot");
  RunFrames(15);
  const struct {
    const char* food;
    bool checkReady;
    std::vector<std::string> heard;
  } cases[] = {{"Burnt", false, {"burnt"}}, {"Donut", false, {}}, {"Donut", true, {"ready"}}, {"Dough", true, {}}};
  for (const auto& c : cases) {
    std::vector<std::string> started;
    // Added before the food is placed, so a sound set off by the placing itself would also be
    // heard and fail the case.
    Audio::Started().Add([&started](std::string_view id) { started.emplace_back(id); });
    slot->FreePlace();
    slot->PlaceFood(c.food);
    sounds->CheckReadyOnOff = c.checkReady;
    // The scene has no cooking source, so the stage is handed straight to the component and the
    // place is all it has to go by.
    sounds->OnFoodChangedState(CookingStage::Off);
    RunFrames(15);
    // Cleared on every pass, or the next case would also write to this pass's list, which is gone
    // by then.
    Audio::Started().Clear();
    EXPECT_EQ(started, c.heard) << c.food << (c.checkReady ? " checked" : "");
  }
}

TEST_F(CookingDrivenViewsTest, TheSoundsFindTheirFryerAndPlaceOnlyBehindTheDebugGate) {
  SpawnKitchen(
      R"(<Object name='Fryer'><Machine_Food Type='Fryer' ForAllUpgradeLevels='true'/><Object name='CookingPlace'><FoodPlace/><PlaceFry/></Object>
      <Object name='Out'><FoodPlace/></Object><Object name='Sounds'><Food_Audio_On/></Object></Object>)");
  const Ref<Food_Audio_On> sounds = Get<Food_Audio_On>("Sounds");
  // Called with the debug setting still off, so the search must leave both references empty.
  sounds->FindFirstFoodPlace();
  EXPECT_TRUE(!sounds->Cooking && !sounds->Place) << "shut gate, nothing changes";
  Configs::Current().EnableDebugGUI = true;
  sounds->FindFirstFoodPlace();
  // The setting is shared, not part of the scene, so it goes back before the assertion that could
  // end the test early and leave it on for others.
  Configs::Current().EnableDebugGUI = false;
  ASSERT_TRUE(sounds->Cooking && sounds->Place);
  EXPECT_EQ(&sounds->Cooking->GetObject(), Get<SceneObject>("CookingPlace").Get());
  // CookingPlace has a FoodPlace too and comes first in the scene, so taking simply the first one
  // found would pick the wrong place.
  EXPECT_EQ(sounds->Place.Get(), Get<FoodPlace>("Out").Get()) << "the cooking slot is not the place it reads";
}

}  // namespace
