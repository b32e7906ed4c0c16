/*
 * Checks the timetables of the map's decorative pieces: movers, swings, clips, blinking signs,
 * particles, speech bubbles and a walker that comes and goes. A test spawns a scene from inline
 * markup, in which paths starting with @ tie a component to other objects, then advances time and
 * reads positions, visibility or clip state. Time adds up through a test, so an expectation
 * depends on all the steps above it, and changing one step shifts every later sample. Steps are
 * set slightly past or between the moments where a piece changes, and tolerances absorb the
 * remainder. Tests of badly described scenes collect the reported errors with TakeErrors.
 */
#include "cooking/map/world/map_ambient.h"
#include "cooking/kitchen/taps/mover_state_path.h"
#include "cooking/ui/animation/path_movers.h"
#include "engine/animation/vector_clip.h"
#include "engine/particles/particle_system.h"
#include "engine/render/camera.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/render/screen.h"
#include "engine/render/sorting.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "events/level_events.h"
#include "framework/events/event_manager.h"
#include "support/engine_test.h"

namespace {

using MapAmbientTest = EngineTest;

TEST_F(MapAmbientTest, AnOutAndBackWaitsItsDelayEachCycleAndSnapsHomeWhenHidden) {
  // The way out takes 0.45 of the 1.5 s duration, 0.675 s, and the hold 0.05 of it, 0.075 s. With
  // the delay of 2 s the piece arrives at 2.675 and leaves again at 2.75.
  const auto mover = Spawn(R"(<Object at="100 0"><Animation_Local_Move Offset="-50 0 0" Duration="1.5" StartDelay="2"/>
    </Object>)");
  const auto x = [&] { return mover->GetTransform().AnchoredPosition().x; };
  RunSeconds(1.9);
  EXPECT_FLOAT_EQ(x(), 100) << "still through the delay";
  // Lands 0.03 s into the hold: the last 0.1 s of the delay, the 0.675 s way out, then the margin.
  RunSeconds(0.1 + 0.675 + 0.03);
  EXPECT_NEAR(x(), 50, 1) << "out by the offset after 0.45 of the duration";
  // The first 0.045 s uses up the rest of the hold, and 0.3375 s is half of the 0.675 s return, so
  // x is midway between 50 and 100.
  RunSeconds(0.045 + 0.3375);
  EXPECT_NEAR(x(), 75, 3) << "halfway back, after a hold of 0.05 of the duration";
  mover->SetActive(false);
  EXPECT_FLOAT_EQ(x(), 100) << "home again at once";
}

TEST_F(MapAmbientTest, OnlyOneVoiceInTheCrowdSpeaksAtATime) {
  // Both speakers are spawned from this one text, so each has its own bubble and label. They share
  // no object in the scene, and the silence between them has to come from the components
  // themselves.
  const std::string voice =
      R"(<Object><Phrases_Crowd LocKey="MapUI.Phrases.Dog_" PhrasesCount="3" Bubble="@Bubble:CanvasGroup"
    Text="@Bubble/Text:Text"/><Object name="Bubble" active="false"><CanvasGroup/><Object name="Text" text=""/></Object></Object>)";
  const auto dog = Spawn(voice)->GetComponent<Phrases_Crowd>();
  const auto duck = Spawn(voice)->GetComponent<Phrases_Crowd>();
  dog->Show();
  RunSeconds(0.5);
  EXPECT_TRUE(dog->NowActive());
  EXPECT_FALSE(dog->Text->GetText().empty());
  // The second speaker's Show has to end the first one's phrase: the dog has been speaking for
  // half a second, far less than a phrase lasts, and its bubble object must be switched off too.
  duck->Show();
  RunSeconds(0.5);
  EXPECT_FALSE(dog->NowActive());
  EXPECT_FALSE(dog->Bubble->GetObject().IsActiveSelf());
  EXPECT_TRUE(duck->NowActive());
  // Five seconds after its own Show, with no other speaker to interrupt it, the duck must have
  // fallen silent by itself.
  RunSeconds(4.5);
  EXPECT_FALSE(duck->NowActive()) << "a phrase is said for a few seconds";
}

TEST_F(MapAmbientTest, APathGoesOutThroughItsPointsAndComesBack) {
  // Duration is the time of one way, not of the round trip: both movers are at their far end at 1
  // s and home at 2 s. Looped="false" still includes the way back, which has to be turned off by
  // MakeBackMove.
  const auto root = Spawn(R"(<Object>
    <Object name="A" at="0 0"/><Object name="B" at="100 0"/><Object name="C" at="200 0"/>
    <Object name="Walker" at="0 0"><PathMover Path="@A @B @C" Duration="1" Looped="false" Local="true"/></Object>
    <Object name="Yoyo" at="0 0"><YoyoMover x="true" destinationPos="60 0 0" Duration="1"/></Object></Object>)");
  const auto walker = root->GetTransform().GetChild(3);
  const auto yoyo = root->GetTransform().GetChild(4);
  // The 0.02 s past the turn costs little: at an even 200 units a second the walker would be 4
  // units back, inside the tolerance of 6.
  RunSeconds(1.02);
  EXPECT_NEAR(walker->LocalPosition().x, 200, 6);
  EXPECT_NEAR(yoyo->LocalPosition().x, 60, 6);
  RunSeconds(1.02);
  EXPECT_NEAR(walker->LocalPosition().x, 0, 6) << "and back";
  EXPECT_NEAR(yoyo->LocalPosition().x, 0, 6) << "and back, for ever";
}

// A two-point path turns to its far point over the whole way out, not half of it.
TEST_F(MapAmbientTest, ATwoPointPathTurnsOverTheWholeWayOut) {
  // With no way back the walker stays at B, so its final angle can be read after the 2 s are over.
  const auto root = Spawn(R"(<Object>
    <Object name="A" at="0 0"/><Object name="B" at="100 0" angle="90"/>
    <Object name="Walker" at="0 0"><PathMover Path="@A @B" Duration="2" Looped="false" MakeBackMove="false"
      ApplyRotation="true" Local="true"/></Object></Object>)");
  const auto walker = root->GetTransform().GetChild(2);
  // At 1 s of 2 a turn squeezed into the first half would already read 90. The wide bounds of 10
  // and 80 leave the shape of the ease open.
  RunSeconds(1);
  EXPECT_GT(walker->LocalAngles().z, 10);
  EXPECT_LT(walker->LocalAngles().z, 80) << "still turning halfway along";
  RunSeconds(1.1);
  EXPECT_NEAR(walker->LocalAngles().z, 90, 1);
}

// A yoyo shown again goes on with its one tween rather than starting a second from where it stands.
TEST_F(MapAmbientTest, AYoyoShownAgainKeepsItsOneTween) {
  const auto yoyo = Spawn(R"(<Object at="0 0"><YoyoMover x="true" destinationPos="60 0 0" Duration="1"
    PlayOnEnable="true"/></Object>)");
  RunSeconds(0.5);
  // Hidden and shown with no frame between, so the tween loses no time: 0.5 s before and 1.5 s
  // after make one full trip out and back. A fresh tween begun here would be halfway through its
  // return at the last sample, well away from 0.
  yoyo->SetActive(false);
  yoyo->SetActive(true);
  RunSeconds(1.5);
  EXPECT_NEAR(yoyo->GetTransform().LocalPosition().x, 0, 6) << "home at two seconds, as it always was";
}

// Each pass hides the walker for its delay before and its sleep after; a flipped one walks back mirrored.
TEST_F(MapAmbientTest, APassHidesItsWalkerForItsDelayAndSleepAndAFlippedOneWalksBackMirrored) {
  // One pass runs hidden from 0 to 1 s, out until 2, back until 3, then hidden until 5. The
  // samples fall at 0.5, 1.5, 2.5 and 3.1 s. The width scale of 2 shows that mirroring turns the
  // sign and keeps the size, as a plain -1 would not.
  const auto root = Spawn(R"(<Object>
    <Object name="A" at="0 0"/><Object name="B" at="100 0"/>
    <Object name="Walker" at="0 0" scale="2 1"><PathMover Path="@A @B" Duration="1" Delay="1" Sleep="2" Flip="true"
      Local="true"/></Object></Object>)");
  const auto walker = root->GetTransform().GetChild(2);
  RunSeconds(0.5);
  EXPECT_FALSE(walker->GetObject().IsActiveSelf()) << "the delay";
  RunSeconds(1);
  EXPECT_TRUE(walker->GetObject().IsActiveSelf());
  EXPECT_FLOAT_EQ(walker->LocalScale().x, 2) << "out as it stood";
  RunSeconds(1);
  EXPECT_FLOAT_EQ(walker->LocalScale().x, -2) << "back mirrored";
  RunSeconds(0.6);
  EXPECT_FALSE(walker->GetObject().IsActiveSelf()) << "the sleep";
}

// A walker waits its start delay where it stands, then jumps to its path's start, hides for its delay and tells of
// the pass as it shows again.
TEST_F(MapAmbientTest, AWalkerWaitsItsStartDelayThenStartsOnItsPathAndTellsOfEachPassAfterItsDelay) {
  // The raw string needs the x delimiter because the OnReplay value ends in a bracket followed by
  // a quote, which would close a plain one. Told starts inactive, so finding it active proves that
  // the action ran.
  const auto root = Spawn(R"x(<Object>
    <Object name="A" at="0 0"/><Object name="B" at="100 0"/><Object name="Told" active="false"/>
    <Object name="Walker" at="50 40"><PathMover Path="@A @B" Duration="1" StartDelay="0.5" Delay="1"
      TeleportToStart="true" MakeBackMove="false" Looped="false" Local="true" OnReplay="@Told.SetActive(true)"/>
    </Object></Object>)x");
  const auto walker = root->GetTransform().GetChild(3);
  const auto told = [&] { return root->GetTransform().GetChild(2)->GetObject().IsActiveSelf(); };
  // The walker stands until 0.5 s, is hidden until 1.5 s and then sets off. The samples at 0.3,
  // 0.8 and 1.6 s take one from each stretch.
  RunSeconds(0.3);
  EXPECT_FLOAT_EQ(walker->LocalPosition().x, 50) << "waiting its start delay";
  EXPECT_TRUE(walker->GetObject().IsActiveSelf());
  RunSeconds(0.5);
  EXPECT_FALSE(walker->GetObject().IsActiveSelf()) << "hidden for its delay";
  // The height tells the jump from a walk: the walker was placed at y 40 and the path lies wholly
  // at y 0.
  EXPECT_NEAR(walker->LocalPosition().y, 0, 0.01) << "at its path's start";
  EXPECT_FALSE(told());
  RunSeconds(0.8);
  EXPECT_TRUE(walker->GetObject().IsActiveSelf());
  EXPECT_TRUE(told()) << "the pass is told of once the delay is over";
}

// A neon's first lit spell is cut short by its offset; after that it keeps its own lit and dark times.
TEST_F(MapAmbientTest, ANeonIsLitForItsIntervalLessTheOffsetFirstThenKeepsItsTimes) {
  // The scene gives no times, so the component's own defaults are under test: lit 2.3 s, dark 1.5
  // s, offset 0.3 s. The sign goes dark at 2.0, lights at 3.5 and goes dark again at 5.8.
  const auto sign = Spawn(R"(<Object sprite="icons/star" size="50"><Neon OffSprite="icons/gem"/></Object>)");
  const auto shows = [&] { return sign->GetComponent<Image>()->GetSprite(); };
  const Sprite lit = Sprite::Get("icons/star"), dark = Sprite::Get("icons/gem");
  RunSeconds(1.9);
  EXPECT_EQ(shows(), lit);
  RunSeconds(0.2);
  EXPECT_EQ(shows(), dark) << "2.3 less 0.3";
  RunSeconds(1.4);
  EXPECT_EQ(shows(), lit) << "dark for 1.5";
  // At 5.7 s the sign must still be lit. If the offset were taken off this spell as well, it would
  // have gone dark at 5.5.
  RunSeconds(2.2);
  EXPECT_EQ(shows(), lit);
  RunSeconds(0.2);
  EXPECT_EQ(shows(), dark) << "lit for the whole 2.3 now";
}

// A tapped cat shows a thought for two seconds; a tap while it shows is ignored rather than starting it over.
TEST_F(MapAmbientTest, ACatTappedDuringItsThoughtLetsTheThoughtRunOut) {
  // The button sits on the cat itself and the thought is a child whose CanvasGroup alpha is what
  // shows or hides it, so the test reads alpha and not the active flag.
  const auto cat = Spawn(R"(<Object size="100"><Button/><CatAnim Images="@Heart:CanvasGroup" Button="@.:Button"/>
    <Object name="Heart" size="50"><CanvasGroup/></Object></Object>)");
  const Ref<CanvasGroup> heart = cat->GetTransform().GetChild(0)->GetObject().GetComponent<CanvasGroup>();
  EXPECT_FLOAT_EQ(heart->Alpha(), 0);
  cat->GetComponent<Button>()->Click();
  RunSeconds(1);
  EXPECT_FLOAT_EQ(heart->Alpha(), 1);
  // This tap comes 1 s into the thought. Had it started the thought over, the heart would stay up
  // until about 3 s; instead it is mostly faded at 1.9 and gone at 2.1.
  cat->GetComponent<Button>()->Click();
  RunSeconds(0.9);
  EXPECT_LT(heart->Alpha(), 0.5f) << "fading out on its first schedule";
  RunSeconds(0.2);
  EXPECT_FLOAT_EQ(heart->Alpha(), 0);
}

TEST_F(MapAmbientTest, SnowThatDriftsOutOfTheCameraBandComesBackEverySeventhFrame) {
  Spawn(R"(<Object at="0 0 -10"><Camera/></Object>)");
  // The system does not play by itself, so the test can supply the flakes. A long life and no
  // given velocity leave the wrap as the one thing expected to move them.
  const auto snow = Spawn(R"(<Object><ParticleSystem Radius="400" PlayOnEnable="false"/><SnowEffect/></Object>)");
  // A reference to the system's own list, not a copy: the positions written here are the ones the
  // effect shifts, and its changes are read back through the same elements.
  std::vector<Particle>& flakes = snow->GetComponent<ParticleSystem>()->Particles();
  flakes.assign(3, Particle{.Life = 100});
  flakes[0].Position = {-800, 0};  // twice the width left of the camera
  flakes[1].Position = {500, 0};   // out on the right
  flakes[2].Position = {150, 0};   // inside the band
  // The first frame wraps at once. A flake outside the band moves by one width of 400 towards the
  // camera: -800 becomes -400 and 500 becomes 100, while 150 stays.
  RunFrames(1);
  EXPECT_FLOAT_EQ(flakes[0].Position.x, -400);
  EXPECT_FLOAT_EQ(flakes[1].Position.x, 100);
  EXPECT_FLOAT_EQ(flakes[2].Position.x, 150);
  RunFrames(6);
  EXPECT_FLOAT_EQ(flakes[0].Position.x, -400) << "the wrap waits six frames";
  // The eighth frame is the seventh after the first wrap. A wrap moves a flake by one width and no
  // more, so the far one needs two wraps to get from -800 to 0.
  RunFrames(1);
  EXPECT_FLOAT_EQ(flakes[0].Position.x, 0) << "still outside, so moved again";
}

TEST_F(MapAmbientTest, AWanderingClipPlaysAgainSomewhereOnTheScreenEachTimeItEnds) {
  const auto camera = Spawn(R"(<Object at="0 0 -10"><Camera OrthographicSize="960"/></Object>)");
  const auto bird = Spawn(R"(<Object><VectorClip/><Swf_Change_Position/></Object>)");
  RunSeconds(3);  // its first play waits up to two seconds
  const Ref<VectorClip> clip = bird->GetComponent<VectorClip>();
  const Ref<Camera> eye = camera->GetComponent<Camera>();
  for (int i = 0; i < 5; ++i) {
    // Stop serves as the end of the clip. No frame runs before the position is read, so the clip
    // must have been moved during this call.
    clip->Stop();
    // The position is judged in screen pixels, from 0 up to but not including the width or height.
    // Depth is read from the world position instead, where the camera's own -10 must not leak in.
    const Vector3 at = eye->WorldToScreen(bird->GetTransform().Position());
    EXPECT_GE(at.x, 0);
    EXPECT_LT(at.x, Screen::Width());
    EXPECT_GE(at.y, 0);
    EXPECT_LT(at.y, Screen::Height());
    EXPECT_FLOAT_EQ(bird->GetTransform().Position().z, 0) << "it keeps its depth";
  }
}

TEST_F(MapAmbientTest, ABubbleGunSendsItsBubblesInTurn) {
  // A burst is over within 0.6 s, 0.1 s of duration and 0.5 s of life. That is far shorter than
  // the gap between shots, so a sample sees the latest system alone.
  const auto gun = Spawn(R"(<Object><BubbleGun Bubbles="@A:ParticleSystem @B:ParticleSystem @C:ParticleSystem"/>
    <Object name="A"><ParticleSystem Bursts="1" Duration=".1" Life=".5" PlayOnEnable="false"/></Object>
    <Object name="B"><ParticleSystem Bursts="1" Duration=".1" Life=".5" PlayOnEnable="false"/></Object>
    <Object name="C"><ParticleSystem Bursts="1" Duration=".1" Life=".5" PlayOnEnable="false"/></Object></Object>)");
  const auto playing = [&] {
    std::string names;
    for (const char* name : {"A", "B", "C"}) {
      if (gun->GetTransform().Find(name)->GetObject().GetComponent<ParticleSystem>()->IsPlaying()) names += name;
    }
    return names;
  };
  RunSeconds(0.2);
  EXPECT_EQ(playing(), "") << "the gun fires first";
  RunSeconds(0.2);
  EXPECT_EQ(playing(), "A");
  for (const char* next : {"B", "C", "A"}) {
    // A step of 3.3 s keeps the samples in time with the shots: each must land in the short spell
    // while the next system still plays. The list ends on A to show that the turn goes round.
    RunSeconds(3.3);
    EXPECT_EQ(playing(), next);
  }
}

TEST_F(MapAmbientTest, ATwinkleComesBackWithinFourSeconds) {
  const auto glints = Spawn(
      R"(<Object><Blink_Random/><ParticleSystem Bursts="1" Duration=".01" Life=".02" PlayOnEnable="false"/></Object>)");
  const Ref<ParticleSystem> particles = glints->GetComponent<ParticleSystem>();
  int plays = 0, since = 0, longest = 0;
  // Covers 30 s at 60 frames a second. With waits of up to 4 s at least seven plays fit, since 30
  // / 4 is 7.5.
  for (int frame = 0; frame < 60 * 30; ++frame) {
    const bool was = particles->IsPlaying();
    RunFrames(1);
    ++since;
    // A play is counted on the frame where the system goes from idle to playing. The count of
    // frames starts at zero before the loop, so the wait for the first play is measured along with
    // the gaps between plays.
    if (!was && particles->IsPlaying()) {
      ++plays;
      longest = std::max(longest, since);
      since = 0;
    }
  }
  EXPECT_GE(plays, 7);
  // Four seconds are 240 frames; the two extra allow for the burst itself and for rounding to
  // whole frames.
  EXPECT_LE(longest, 4 * 60 + 2);
  EXPECT_GE(Blink_Random::RandomTime(), 0);
  EXPECT_LE(Blink_Random::RandomTime(), 4);
}

TEST_F(MapAmbientTest, APlayOnceThenLoopStartsOverFromItsFirstSequence) {
  AddFile("idle_test.clips.xml", R"(<Clips><Clip name="Hello" length=".5"><Track move="0 0; 0 10"/></Clip>
    <Clip name="Idle" length=".5"><Track move="0 0; 0 10"/></Clip></Clips>)");
  // The figure's component is told the two sequence names but not which clip to use. The only clip
  // is on a child that starts hidden and does not play by itself, so Play has to reach it there.
  const auto figure = Spawn(R"(<Object><Idle_Swf_Play_Once_And PlayOnceSeq="Hello" LoopSeq="Idle"/>
    <Object name="Body" active="false"><VectorClip Clips="idle_test" AutoPlay="false"/></Object></Object>)");
  const Ref<VectorClip> clip = figure->GetTransform().Find("Body")->GetObject().GetComponent<VectorClip>();
  figure->GetTransform().Find("Body")->GetObject().SetActive(true);
  Idle_Swf_Play_Once_And& idle = *figure->GetComponent<Idle_Swf_Play_Once_And>();
  idle.Play();
  EXPECT_EQ(clip->Sequence(), "Hello");
  RunSeconds(1);
  EXPECT_EQ(clip->Sequence(), "Idle");
  EXPECT_EQ(clip->LoopMode(), VectorClip::LoopModes::Loop);
  // Idle is half a second long, so still playing after another full second means it has gone
  // round.
  RunSeconds(1);
  EXPECT_TRUE(clip->IsPlaying()) << "the second one loops";
  // Called while the loop runs, Play must restore both the first sequence and the Once mode; a
  // leftover Loop mode would keep Hello from ever giving way to Idle.
  idle.Play();
  EXPECT_EQ(clip->Sequence(), "Hello");
  EXPECT_EQ(clip->LoopMode(), VectorClip::LoopModes::Once);
}

TEST_F(MapAmbientTest, CarvedFacesLightOneByOneThenAllTogetherAndGoDarkWhenHidden) {
  // With a tween of 1 s, A brightens and dims over 0 to 2 s, B over 2 to 4, and both together over
  // 4 to 6. The cycle is 2 x 2 + 2 = 6 s, so A is bright again at 7.
  const auto patch =
      Spawn(R"(<Object><Animation_Halloween_Faces Faces="@A:CanvasGroup @B:CanvasGroup" TweenDuration="1"/>
    <Object name="A"><CanvasGroup/></Object><Object name="B"><CanvasGroup/></Object></Object>)");
  const auto alpha = [&](const char* name) {
    return patch->GetTransform().Find(name)->GetObject().GetComponent<CanvasGroup>()->Alpha();
  };
  RunSeconds(1);
  EXPECT_NEAR(alpha("A"), 1, 0.05f) << "the first face lights alone";
  EXPECT_NEAR(alpha("B"), 0, 0.05f);
  RunSeconds(2);
  EXPECT_NEAR(alpha("A"), 0, 0.05f);
  EXPECT_NEAR(alpha("B"), 1, 0.05f) << "then the second";
  RunSeconds(2);
  EXPECT_NEAR(alpha("A"), 1, 0.05f) << "then both together";
  EXPECT_NEAR(alpha("B"), 1, 0.05f);
  RunSeconds(1);
  EXPECT_NEAR(alpha("A"), 0, 0.05f);
  RunSeconds(1);
  EXPECT_NEAR(alpha("A"), 1, 0.05f) << "and round again, (2 x faces + 2) x the duration later";
  patch->SetActive(false);
  EXPECT_FLOAT_EQ(alpha("A"), 0) << "dark at once when hidden";
}

TEST_F(MapAmbientTest, AStatePathShowsEachLegsStateRestsHiddenAndStartsOverButEndsItsReplayOnce) {
  // B is 100 away and takes its distance at 0.01 s a unit; C has a time of its own.
  const auto root = Spawn(R"(<Object>
    <Object name="A" at="0 0"/><Object name="B" at="100 0"/><Object name="C" at="100 50"/>
    <Object name="Hopper"><Mover_State_Path Waypoints="@../A @../B @../C" WaypointStates="-1 0 1" WaypointDuration="0 0 0.5"
      States="@Walk @Jump" TimeByDistance="0.01" Sleep="1" HideOnSleep="true" Local="true" PlayOnStart="false"/>
      <Object name="Walk"/><Object name="Jump"/></Object></Object>)");
  const auto hopper = root->GetTransform().GetChild(3);
  const Ref<Mover_State_Path> mover = hopper->GetObject().GetComponent<Mover_State_Path>();
  const auto shown = [&](const char* state) { return hopper->Find(state)->GetObject().IsActiveSelf(); };
  int ends = 0;
  // PlayOnStart is off, so this call sets the time origin for every sample below. The end action
  // handed over here belongs to this replay and not to the passes the loop adds.
  mover->Replay({this, [&ends] { ++ends; }});
  RunSeconds(0.5);
  EXPECT_NEAR(hopper->LocalPosition().x, 50, 3) << "halfway to B after half its distance's time";
  EXPECT_TRUE(shown("Walk"));
  EXPECT_FALSE(shown("Jump"));
  RunSeconds(0.75);
  EXPECT_NEAR(hopper->LocalPosition().y, 25, 3) << "on C's own half second";
  EXPECT_TRUE(shown("Jump"));
  EXPECT_FALSE(shown("Walk"));
  RunSeconds(0.5);
  EXPECT_EQ(ends, 1) << "the pass has ended";
  EXPECT_FLOAT_EQ(hopper->LocalPosition().x, 0) << "back on the first waypoint to rest";
  EXPECT_FALSE(shown("Jump")) << "hidden while it rests";
  RunSeconds(1.5);
  EXPECT_GT(hopper->LocalPosition().x, 10) << "and off again";
  EXPECT_TRUE(mover->IsPlaying());
  // This is 5.25 s in: the second pass ended at 4 s, so an action kept for each pass would have
  // counted twice by now.
  RunSeconds(2);
  EXPECT_EQ(ends, 1) << "the end action ran once, for the first pass only";
}

// A leg takes its own ease where the list gives one and the mover's ease past the list's end.
TEST_F(MapAmbientTest, AStatePathLegWithoutItsOwnEaseTakesTheMoversEase) {
  // The ease list has one entry for two legs. The hopper starts at 0 0, so the first leg changes x
  // alone and the second y alone, and each ease can be read separately.
  const auto root = Spawn(R"(<Object>
    <Object name="A" at="100 0"/><Object name="B" at="100 100"/>
    <Object name="Hopper"><Mover_State_Path Waypoints="@../A @../B" WaypointStates="-1 -1" WaypointDuration="1 1"
      WaypointEase="InQuad" MoveEase="Linear" Looped="false" Local="true" PlayOnStart="false"/></Object></Object>)");
  const auto hopper = root->GetTransform().GetChild(2);
  hopper->GetObject().GetComponent<Mover_State_Path>()->Replay();
  // Halfway through the first leg InQuad gives 0.5 x 0.5 x 100 = 25 where Linear would give 50. On
  // the second leg the same moment reads 50, where InQuad would give 25.
  RunSeconds(0.5);
  EXPECT_LT(hopper->LocalPosition().x, 40) << "its own ease: slow to leave";
  RunSeconds(1);
  EXPECT_NEAR(hopper->LocalPosition().y, 50, 4) << "the mover's: half way at half time";
}

// Each leg starts its own clip again from its first frame, the last clip serving the legs past the list's end.
TEST_F(MapAmbientTest, AStatePathLegStartsItsClipAgainFromItsFirstFrame) {
  const auto root = Spawn(R"(<Object>
    <Object name="A" at="100 0"/><Object name="B" at="100 100"/>
    <Object name="Flap"><VectorClip Clips="cooking/map/renovation/town" Sequence="stay" AutoPlay="false"/></Object>
    <Object name="Hopper"><Mover_State_Path Waypoints="@../A @../B" WaypointStates="-1 -1" WaypointDuration="1 1"
      WaypointReplayClips="@../Flap:VectorClip" Looped="false" Local="true" PlayOnStart="false"/></Object></Object>)");
  const Ref<VectorClip> flap = root->GetTransform().GetChild(2)->GetObject().GetComponent<VectorClip>();
  ASSERT_FALSE(flap->IsPlaying());
  root->GetTransform().GetChild(3)->GetObject().GetComponent<Mover_State_Path>()->Replay();
  // No frame has run since Replay, so the first leg must start its clip within that call.
  EXPECT_TRUE(flap->IsPlaying());
  EXPECT_EQ(flap->CurrentFrame(), 0);
  RunSeconds(0.5);
  // Stopped by hand so that playing again at 1.1 s can only come from the second leg, which began
  // at 1 s. The low frame number then shows a start from the beginning and not a resumed clip.
  flap->Stop();
  RunSeconds(0.6);
  EXPECT_TRUE(flap->IsPlaying()) << "the second leg plays the last clip again";
  EXPECT_LE(flap->CurrentFrame(), 4);
}

TEST_F(MapAmbientTest, ALoopedStatePathThatTakesNoTimeStopsRatherThanSpinning) {
  // One waypoint and no duration or distance time make a pass of zero length, which a loop could
  // repeat without end inside one frame. The mover starts by itself here, still reaches its
  // waypoint and then gives up.
  const auto root = Spawn(R"(<Object><Object name="A" at="5 0"/>
    <Object name="Hopper"><Mover_State_Path Waypoints="@../A" Local="true"/></Object></Object>)");
  RunFrames(3);
  const auto hopper = root->GetTransform().GetChild(1);
  EXPECT_FLOAT_EQ(hopper->LocalPosition().x, 5);
  EXPECT_FALSE(hopper->GetObject().GetComponent<Mover_State_Path>()->IsPlaying());
  const std::vector<std::string> errors = TakeErrors();
  ASSERT_EQ(errors.size(), 1u) << "said once, as a fault of the scene";
  EXPECT_NE(errors[0].find("takes no time"), std::string::npos);
}

TEST_F(MapAmbientTest, AWalkerComesInStopsTurnsAndGoesOutThenComesBackAfterItsInterval) {
  AddFile("t/walk.clips.xml",
          R"(<Clips rate="24" start=""><Clip name="GO" length="1" loop="true"/><Clip name="STOP" length="1"/>
    <Clip name="tran2" length="1"/><Clip name="end" length="1" loop="true"/></Clips>)");
  // Two movers of one type sit on the walker; #2 picks the second, whose path runs the other way.
  // Neither plays on start, so the controller decides when each one runs.
  const auto root = Spawn(R"(<Object>
    <Object name="Far" at="300 0"/><Object name="Near" at="0 0"/>
    <Object name="Walker" at="300 0"><VectorClip Clips="t/walk" AutoPlay="false"/>
      <PathMover Path="@Far @Near" Duration="1" Looped="false" MakeBackMove="false" PlayOnStart="false" Local="true"/>
      <PathMover Path="@Near @Far" Duration="1" Looped="false" MakeBackMove="false" PlayOnStart="false" Local="true"/>
      <Controller_Elephant_Animation SwfController="@.:VectorClip" InMover="@.:PathMover" OutMover="@.:PathMover#2"
        Interval="1" StayTime="1" TurnAnimTime="0.5"/></Object></Object>)");
  const auto walker = root->GetTransform().GetChild(2);
  const Ref<VectorClip> clip = walker->GetObject().GetComponent<VectorClip>();
  const auto x = [&] { return walker->LocalPosition().x; };
  // The walker waits until 1 s, walks in until 2, stays until 3, turns until 3.5, walks out until
  // 4.5 and waits again until 5.5. The samples fall at 0.9, 1.5, 2.1, 3.1, 3.7, 4.7 and 6.2 s.
  RunSeconds(0.9);
  EXPECT_FLOAT_EQ(x(), 300) << "waits its interval first";
  RunSeconds(0.6);
  EXPECT_EQ(clip->Sequence(), "GO");
  EXPECT_LT(x(), 290) << "walking in";
  RunSeconds(0.6);
  EXPECT_NEAR(x(), 0, 3);
  EXPECT_EQ(clip->Sequence(), "STOP");
  RunSeconds(1);
  EXPECT_EQ(clip->Sequence(), "tran2") << "turns after its stay";
  RunSeconds(0.6);
  EXPECT_EQ(clip->Sequence(), "end");
  RunSeconds(1);
  EXPECT_NEAR(x(), 300, 3) << "out along the other path";
  RunSeconds(1.5);
  EXPECT_EQ(clip->Sequence(), "GO") << "and in again after the interval";
}

// A swing turns out by its offset, holds, turns back and holds, and stands still while the game is paused; without
// its way back, each cycle starts again from where it began.
TEST_F(MapAmbientTest, ASwingTurnsOutAndBackStopsWithThePauseAndStartsEachCycleFromItsAngle) {
  const auto swing = Spawn(R"(<Object><Animation_Local_Rotate Offset="0 0 40" Duration="1" BeetweenDelay="0.5"/>
    </Object>)");
  const auto z = [&] { return swing->GetTransform().LocalAngles().z; };
  // The turn out takes 0.45 of the duration, so the swing has just begun its 0.5 s hold when the
  // pause comes. A hold that ran on through the paused second would have let it turn back.
  RunSeconds(0.46);
  EXPECT_NEAR(z(), 40, 0.5);
  EventManager::Fire(Pause_OnPauseChanged{true});
  RunSeconds(1);
  EXPECT_NEAR(z(), 40, 0.5) << "paused with the game";
  EventManager::Fire(Pause_OnPauseChanged{false});
  // About 0.49 s of the hold is left, then 0.45 s of turning back, which together end just inside
  // this 0.96 s.
  RunSeconds(0.5 + 0.46);
  EXPECT_NEAR(z(), 0, 0.5) << "held, then back";
  swing->SetActive(false);
  EXPECT_EQ(z(), 0);

  const auto once = Spawn(R"(<Object><Animation_Local_Rotate Offset="0 0 40" Duration="1" PingPong="false"/>
    </Object>)");
  // A swing resting where its turn ended would read 40 here; a value under 20 means it went back
  // to its first angle.
  RunSeconds(0.46 + 0.1);
  EXPECT_LT(once->GetTransform().LocalAngles().z, 20) << "the next cycle began again from the start";
}

// The sky drifts at one speed: from halfway it covers the rest in half its time, then starts over from its start.
TEST_F(MapAmbientTest, TheSkyDriftsAtOneSpeedAndStartsOverFromItsStartPoint) {
  // The speed is 1000 / 10 = 100 units a second. From 500 the sky reaches its end at 5 s, and 2.5
  // s into the next run, counted from the start point 0 and not from 500, it stands at 250.
  const auto sky =
      Spawn(R"(<Object at="500 0"><Loop_Move_Sky StartPoint="0 0 0" Distance="1000" Time="10"/></Object>)");
  const auto x = [&] { return sky->GetTransform().AnchoredPosition().x; };
  RunSeconds(2.5);
  EXPECT_NEAR(x(), 750, 10);
  RunSeconds(2.5 + 2.5);
  EXPECT_NEAR(x(), 250, 10) << "over again from its start point";
  sky->SetActive(false);
  const float stopped = x();
  sky->SetActive(true);
  RunSeconds(1);
  EXPECT_EQ(x(), stopped) << "hidden once, it drifts no more";
}

// A building clip borrowed from the pool shows while it is out and draws at the order it is given.
TEST_F(MapAmbientTest, ABorrowedBuildingClipShowsWhileOutAndDrawsAtItsOrder) {
  const auto clip = Spawn("<Object><Anim_Building/><SortingGroup/></Object>");
  Anim_Building& building = *clip->GetComponent<Anim_Building>();
  // Deinit and Init are the return to and the loan from the pool, seen here as the object's active
  // flag. Prepare then passes its order to the SortingGroup on the same object.
  building.Deinit();
  EXPECT_FALSE(clip->IsActiveSelf());
  building.Init();
  EXPECT_TRUE(clip->IsActiveSelf());
  building.Prepare(7);
  EXPECT_EQ(clip->GetComponent<SortingGroup>()->SortingOrder(), 7);
}

// A cat without pictures or button, and a walker without its clip or paths, say what their scene lacks.
TEST_F(MapAmbientTest, ACatOrAWalkerMissingItsPartsSaysSo) {
  Spawn("<Object name='Cat'><CatAnim/></Object>");
  RunFrames(1);
  // The whole list is compared, so a second message, or the same one repeated, would fail the
  // test.
  EXPECT_EQ(TakeErrors(), std::vector<std::string>{"UI: CatAnim: Wrong description!"});
  const auto walker = Spawn("<Object name='Walker'><Controller_Elephant_Animation/></Object>");
  EXPECT_FALSE(walker->GetComponent<Controller_Elephant_Animation>()->CheckDescription());
  const std::vector<std::string> errors = TakeErrors();
  ASSERT_FALSE(errors.empty());
  // Other errors may come before it, so only the last one is compared. Its ending names the
  // component and the object, which lets a faulty scene be traced.
  EXPECT_EQ(errors.back(),
            "CityMap: Controller_Elephant_Animation. Wrong description! (Controller_Elephant_Animation on Walker)");
}

}  // namespace
