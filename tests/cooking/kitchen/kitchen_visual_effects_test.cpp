/*
 * Exercises the effects drawn over a running kitchen, from the arithmetic of a bent flight up to
 * the opening that holds play back. The two flight tests need no scene. The others spawn a small
 * kitchen as XML, build Effects_Kitchen_Visual on it and then either call its Update by hand or
 * let frames run. Much of what they touch is reached through static functions and shared by the
 * whole process: the pause, the clip group, the event manager, the balance data. A test that
 * changes such state without its fixture's help has to put it back itself.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "base/random.h"
#include "base/strings.h"
#include "cooking/balance/distributor_auto_balance_data.h"
#include "cooking/kitchen/effects/effects_kitchen_visual.h"
#include "cooking/kitchen/effects/fly_effect.h"
#include "cooking/kitchen/effects/swap_effect.h"
#include "cooking/kitchen/food/dish.h"
#include "cooking/kitchen/food/food_place.h"
#include "cooking/kitchen/machines/timer_cooking.h"
#include "cooking/kitchen/mechanics/scene_boosters.h"
#include "cooking/kitchen/scene/nameplate_holder.h"
#include "cooking/kitchen/starter_kitchen.h"
#include "cooking/state/core/controller_pause.h"
#include "cooking/state/flow/controller_sprite_setup.h"
#include "engine/animation/vector_clip.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/render/image.h"
#include "engine/scene/transform.h"
#include "events/booster_events.h"
#include "framework/events/event_manager.h"
#include "support/kitchen_stations_test.h"
#include "utils/cooking/sound.h"

namespace {

using Kind = LevelTarget::Types;

// The numbers pin the limits of a flight. The offset is a fifth of the distance held between 150
// and 250, so 300 gives 60 and becomes 150, while 2000 gives 400 and becomes 250.
TEST(FlyEffect, AShortFlightBendsOnceByTheLeastOffsetInTheLeastTime) {
  FlyEffect fly;
  // With the random side left on, the offset could come back as -150 as well as 150, and the
  // equalities below would hold only by luck.
  fly.RandomDirectionOffset = false;
  EXPECT_EQ(fly.GetMidPointCount(300), 1) << "300 / 325 is clamped up to one point";
  EXPECT_FLOAT_EQ(fly.GetCurrentOffset(300), 150) << "0.2 x 300 is clamped up";
  EXPECT_FLOAT_EQ(fly.GetCurrentOffset(2000), 250) << "and down";
  // The time does not grow in step with the distance: 5000 is nearly seventeen times as far as
  // 300, yet takes less than twice as long.
  EXPECT_FLOAT_EQ(fly.GetDuration(300), 0.25f);
  EXPECT_FLOAT_EQ(fly.GetDuration(5000), 0.45f);

  // The path holds its start and its end as well as the bends, so one bend makes three points. The
  // flight runs along +x, a quarter turn clockwise from that is -y, and an offset of 150 at the
  // middle therefore lies at (150, -150).
  const std::vector<Vector3> path = fly.GetPath({0, 0}, {300, 0}, 150);
  ASSERT_EQ(path.size(), 3u);
  EXPECT_NEAR(path[1].x, 150, 1e-3) << "halfway along";
  EXPECT_NEAR(path[1].y, -150, 1e-3) << "bent a quarter turn clockwise from the flight";
  EXPECT_NEAR(path[2].x, 300, 1e-3);

  // The limit is raised to three because the number of bends is held to it as well as worked out
  // from the distance: 1000 / 325 is a little over 3, which gives three bends and, with both ends,
  // five points.
  fly.MaxMidPointsCount = 3;
  const std::vector<Vector3> longer = fly.GetPath({0, 0}, {0, 1000}, 100);
  ASSERT_EQ(longer.size(), 5u) << "1000 / 325 gives three bend points";
  // This flight runs along +y, so the side of a bend shows in the sign of its x. A negative
  // product means that two neighbouring bends lie on opposite sides.
  EXPECT_LT(longer[1].x * longer[2].x, 0) << "the bend swaps sides";
  // The last argument is a share of the way. A share of 2 would land at x = 20, past the end at
  // 10, so the point is held at the end.
  EXPECT_EQ(FlyEffect::GetMiddlePoint({0, 0}, {10, 0}, 2).x, 10) << "clamped to the end";
}

TEST(FlyEffect, TheBendGoesEitherWayWithoutTouchingTheGamesChance) {
  FlyEffect fly;
  // The seed is set twice. The first time only reads the number that the seed gives first, the
  // second starts the sequence over. If an offset drew from Random, the number read after the
  // forty calls would no longer be that first one.
  Random::Seed(3);
  const double next = Random::NextDouble();
  Random::Seed(3);
  // The set folds forty offsets into the distinct ones. With both sides equally likely, forty
  // tries miss one of them so rarely that the test can demand both.
  std::set<float> sides;
  for (int i = 0; i < 40; ++i) sides.insert(fly.GetCurrentOffset(300));
  EXPECT_EQ(sides, (std::set<float>{-150, 150}));
  EXPECT_EQ(Random::NextDouble(), next) << "a seeded game plays on as if no flight had bent";
}

/// The effects of a level of the test campaign, over the stations fixture's pool.
class KitchenVisualEffectsTest : public KitchenStationsTest {
 protected:
  KitchenVisualEffectsTest() {
    // The pool part lends one target effect of type 4 and no other type, and the last test of this
    // fixture relies on that. Parent has to be spawned before the visual, which is given its
    // transform below.
    SpawnKitchen(R"(<Object name='Parent'/>
      <Object name='Lent'><PoolPart/><Object name='Effects'><Object name='Like'><Effect_Target Type='4'/></Object></Object></Object>)");
    _visual = std::make_unique<Effects_Kitchen_Visual>(*Starter_Kitchen::Instance(), Get<Transform>("Parent"));
  }
  // A derived destructor runs before that of its base, so the visual is gone while the kitchen
  // fixture it was built on still stands.
  ~KitchenVisualEffectsTest() override { _visual.reset(); }

  std::unique_ptr<Effects_Kitchen_Visual> _visual;
};

TEST_F(KitchenVisualEffectsTest, OnlyWhatCountsForTheFirstTargetFlies) {
  // Tips count towards a money target, but neither tips nor money count towards anything else
  // listed here. The last two rows show that matching kinds are not enough: customers and combos
  // do not fly even on a level of their own.
  const struct {
    Kind kind, target;
    bool shows;
  } cases[] = {
      {Kind::Tips, Kind::Money, true},         {Kind::Money, Kind::Money, true},   {Kind::Tips, Kind::Dishes, false},
      {Kind::Dishes, Kind::Money, false},      {Kind::Dishes, Kind::Dishes, true}, {Kind::Likes, Kind::Likes, true},
      {Kind::Visitors, Kind::Visitors, false}, {Kind::Combo, Kind::Combo, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Effects_Kitchen_Visual::ShowsFor(c.kind, LevelTarget{c.target, 1}), c.shows)
        << EnumName(c.kind) << " on a " << EnumName(c.target) << " level";
  }
}

TEST_F(KitchenVisualEffectsTest, TheKitchensClipsFollowThePauseAndItsSpeed) {
  Controller_Pause& pause = *Controller_Pause::Instance();
  // A pause is held under a key, here the test itself, and the same key has to lift it again.
  pause.PauseBy(this);
  // The clip group learns of a pause or a new speed only when the visual updates, so each change
  // below is followed by an Update before it is checked.
  _visual->Update();
  EXPECT_TRUE(VectorClip::IsGroupPaused(Effects_Kitchen_Visual::KitchenClipGroup));
  pause.UnpauseBy(this);
  pause.TimeScale();
  _visual->Update();
  EXPECT_FALSE(VectorClip::IsGroupPaused(Effects_Kitchen_Visual::KitchenClipGroup));
  // The rate is compared with what the pause controller reports and not with a fixed number, so
  // the check holds whatever speed TimeScale() switches to.
  EXPECT_FLOAT_EQ(VectorClip::GroupRateScale(Effects_Kitchen_Visual::KitchenClipGroup), pause.CurTimeScale());
  pause.TimeScale();
}

// A later cut takes the place of the one still waiting, and the cut comes a tenth of a second before the end.
TEST_F(KitchenVisualEffectsTest, ASecondSoundCutReplacesTheFirst) {
  // The clip loops, so it cannot fall silent by reaching its end, and silence can only come from
  // the cut.
  const Ref<AudioSource> pan =
      Spawn(R"(<Object><AudioSource Clip="sizzle" Loop="true"/></Object>)")->GetComponent<AudioSource>();
  ASSERT_TRUE(pan->IsPlaying());
  // Asked for an end at 0.5 s, this cut would fall at 0.4 s; the next one falls at 2.4 s. The
  // source still playing at 1.5 s shows that the first was dropped, and its silence at 2.5 s that
  // the second was kept.
  _visual->ScheduleSoundOff(0.5f);
  _visual->ScheduleSoundOff(2.5f);
  RunSeconds(1.5f);
  EXPECT_TRUE(pan->IsPlaying()) << "the first cut was called off";
  RunSeconds(1);
  EXPECT_FALSE(pan->IsPlaying());
}

// The cut comes a tenth of a second before the end it is given, and never before the call.
TEST_F(KitchenVisualEffectsTest, TheSoundIsCutATenthBeforeTheEnd) {
  // An end of 1 s puts the cut at 0.9 s, between the looks at 0.85 s and 0.95 s. An end of 0.05 s
  // would put it before the call, so it falls at once and a single frame of 1/60 s is enough. The
  // -1 means that there is no moment at which the sound should still be heard.
  const struct {
    float end;
    float stillPlaying;
    float silent;
  } cases[] = {{1.0f, 0.85f, 0.95f}, {0.05f, -1, 1 / 60.f}};
  for (const auto& c : cases) {
    const Ref<AudioSource> pan =
        Spawn(R"(<Object><AudioSource Clip="sizzle" Loop="true"/></Object>)")->GetComponent<AudioSource>();
    ASSERT_TRUE(pan->IsPlaying());
    _visual->ScheduleSoundOff(c.end);
    if (c.stillPlaying > 0) {
      RunSeconds(c.stillPlaying);
      EXPECT_TRUE(pan->IsPlaying()) << c.end;
    }
    // The time already run is taken off, so both looks count from the call. The max turns the -1
    // of the second case into 0, which would otherwise add a second to the wait.
    RunSeconds(c.silent - std::max(c.stillPlaying, 0.f));
    EXPECT_FALSE(pan->IsPlaying()) << c.end;
  }
}

// Against the clock, the kitchen closes its door when its time is up.
TEST_F(KitchenVisualEffectsTest, TheClosedSignShowsWhileNoMoreCustomersCome) {
  const Ref<SceneObject> sign =
      Spawn("<Object><NameplateHolder guanbi_mingpai='@Closed'/><Object name='Closed' active='false'/></Object>");
  Starter_Kitchen& kitchen = *Starter_Kitchen::Instance();
  kitchen.NameplateHolder = sign->GetComponent<NameplateHolder>();
  const Ref<SceneObject>& closed = kitchen.NameplateHolder->guanbi_mingpai;
  // The balance data is reached through a static function and would outlast this test, which is
  // why the test ends with Reset().
  Distributor_Auto_Balance_Data::Current() = {.Time = 90, .HasTime = true};
  _visual->Update();
  EXPECT_FALSE(closed->IsActiveSelf()) << "customers are still to come";
  // The level's clock counts up, so 90.5 s is just past the 90 s that the balance data allows.
  kitchen.CurrentState().LevelTimer = 90.5f;
  _visual->Update();
  EXPECT_TRUE(closed->IsActiveSelf()) << "the time is up";
  // A grind level plays on against its own clock: its door never closes.
  Level().SetDebugCurSubLevelId({{"Paris", 0, 0, LevelType::Grind}, 0});
  // The kitchen must still count as closed here. Otherwise the sign could be hidden for that
  // reason, and the check below would say nothing about the kind of level.
  ASSERT_TRUE(kitchen.IsClosed());
  _visual->Update();
  EXPECT_FALSE(closed->IsActiveSelf()) << "not on a grind level";
  Distributor_Auto_Balance_Data::Reset();
}

// The eco mark of a food or a dish on a place goes as the booster ends.
TEST_F(KitchenVisualEffectsTest, TheEcoMarksComeOffWhenTheBoosterEnds) {
  const Ref<FoodPlace> plate = Spawn("<Object><FoodPlace/></Object>")->GetComponent<FoodPlace>();
  const Ref<FoodPlace> tray = Spawn("<Object><FoodPlace/></Object>")->GetComponent<FoodPlace>();
  plate->PlaceFood("Donut");
  const Ref<Dish> ring = Cooking().TryCreateDishByName("Ring");
  ring->SetupDishInfo(Cooking().DetectDish({"Donut"}), {"Donut"}, {"Donut"});
  tray->PlaceDish(ring);
  // The marks are plain objects hung on the food and on the dish, so their active flags alone tell
  // whether the event reached both kinds of place.
  const Ref<SceneObject> foodMark = Spawn("<Object/>");
  const Ref<SceneObject> dishMark = Spawn("<Object/>");
  plate->Food()->EcoFood = foodMark;
  ring->EcoFoodMarker = dishMark;
  // Only the event is fired; the booster itself was not applied. The marks have to react to the
  // event and not to a change in the level's list of boosters.
  EventManager::Fire(Booster_StateChange::Deactivate(BoosterName::EcoFood));
  EXPECT_FALSE(foodMark->IsActiveSelf());
  EXPECT_FALSE(dishMark->IsActiveSelf());
}

TEST_F(KitchenVisualEffectsTest, TheChefsHelpPutsTheBoostedLookOnEveryDialThatCooks) {
  const Ref<Timer_Cooking> dial = Spawn(R"(<Object><Timer_Cooking BarImage='@Bar'>
      <RegularState Bar='kitchen/newyork_0/dial_bar'/><RegularBoostedState Bar='kitchen/newyork_0/dial_bar_danger'/>
    </Timer_Cooking><Object name='Bar'><Image/></Object></Object>)")
                                      ->GetComponent<Timer_Cooking>();
  dial->OnFoodChangedState(CookingStage::Cooking);
  // The dial is given half a second to settle into its regular look. The assertion that follows
  // fixes that starting point, so that the boosted sprite can only come from the chef's help.
  RunSeconds(0.5);
  const Ref<Image>& bar = dial->BarImage;
  ASSERT_EQ(bar->GetSprite(), dial->RegularState.Bar);
  _visual->PlayChefHelpingEffect();
  EXPECT_EQ(bar->GetSprite(), dial->RegularBoostedState.Bar);
}

// A Ref turns false once its object is destroyed. That is how the test tells an effect lent by the
// pool, which survives its flight, from one made on request, which does not.
TEST_F(KitchenVisualEffectsTest, ACountFliesToTheCounterAndItsEffectComesBack) {
  const Ref<Effect_Target> lent = Effects_Kitchen_Visual::GetEffect(4);
  ASSERT_TRUE(lent);
  EXPECT_EQ(lent.Get(), Get<Effect_Target>("Like").Get()) << "the pool's own first";
  lent->StartPlay(Get<Transform>("Parent"), {100, 200, 0});
  RunSeconds(0.5);
  EXPECT_TRUE(lent) << "back in the pool";
  EXPECT_EQ(Pool::GetItemsCount<Effect_Target>({}, true), 1) << "free again";

  // The fixture's pool lends only type 4, so an effect of type 2 has to be made. Type 3 gets
  // neither a lent nor a made one, and the caller has to cope with an empty answer.
  const Ref<Effect_Target> made = Effects_Kitchen_Visual::GetEffect(2);
  ASSERT_TRUE(made) << "a pool without target effects has one made";
  EXPECT_EQ(made->Type, 2);
  EXPECT_FALSE(Effects_Kitchen_Visual::GetEffect(3)) << "customers have no effect of their own";

  made->StartPlay(Get<Transform>("Parent"), {100, 200, 0});
  EXPECT_EQ(made->GetTransform().Parent(), Get<Transform>("Parent"));
  // The end of the flight is read before time passes. The last check needs it to differ from the
  // start at (100, 200), since a flight that goes nowhere would prove little.
  const Vector3 end = Starter_Kitchen::Instance()->TargetCounterPosition();
  RunSeconds(0.5);
  EXPECT_FALSE(made) << "made for the flight, gone after it";
  EXPECT_TRUE(end.x != 100 || end.y != 200);
}

/// The same, on the tier whose target is likes.
class LikesLevelEffectsTest : public KitchenStationsTest {
 protected:
  // The target is swapped in the region's text before the base fixture receives it. Index 2 below
  // then picks the tier whose combo target has become likes.
  LikesLevelEffectsTest()
      : KitchenStationsTest(
            Strings::Replace(Region(2, Menu), "<target type='combo' count='9'/>", "<target type='likes' count='9'/>")) {
    // The tier is chosen before the kitchen is spawned and before the visual is built, so both
    // meet a level played for likes.
    Level().SetDebugCurSubLevelId({Paris(0, 0), 2});
    SpawnKitchen(R"(<Object name='Parent'/><Object use='cooking/sound/creator'/>
      <Object name='Lent'><PoolPart/><Object name='Effects'><Object name='Like'><Effect_Target Type='4'/></Object>
        <Object name='Dish'><Effect_Target Type='2'/></Object></Object></Object>)");
    _visual = std::make_unique<Effects_Kitchen_Visual>(*Starter_Kitchen::Instance(), Get<Transform>("Parent"));
    Sound::Caching(AudioEvent::GetBonus);  // a loaded clip starts within the call that plays it
    RunFrames(15);
  }
  // The visual goes first, while the kitchen it refers to is still there.
  ~LikesLevelEffectsTest() override { _visual.reset(); }

  std::unique_ptr<Effects_Kitchen_Visual> _visual;
};

// A like on a likes level flies with the bonus sound and swells on its way; a sale there counts for nothing and
// neither flies nor sounds.
TEST_F(LikesLevelEffectsTest, ALikeSwellsOnItsWayAndSoundsTheBonus) {
  std::vector<std::string> started;
  // The listener writes into a local vector by reference. The Clear() further down takes it off
  // again, since a sound started after the test would otherwise write into a vector that is gone.
  Audio::Started().Add([&started](std::string_view id) { started.emplace_back(id); });
  _visual->TryShowEffect_Target({100, 200, 0}, Kind::Dishes);
  EXPECT_TRUE(started.empty()) << "a sale is no like";
  EXPECT_EQ(Get<Transform>("Dish")->Parent(), Get<Transform>("Effects")) << "the sale's effect stays lent";
  _visual->TryShowEffect_Target({100, 200, 0}, Kind::Likes);
  Audio::Started().Clear();
  EXPECT_EQ(started, std::vector<std::string>{"sparkle"});
  const Ref<Transform> like = Get<Transform>("Like");
  EXPECT_EQ(like->Parent(), Get<Transform>("Parent"));
  // The swelling peaks somewhere along the flight and is over at its end, so the scale is sampled
  // after each of 20 frames, a third of a second in all, and the largest value is kept.
  float widest = 0;
  for (int frame = 0; frame < 20; ++frame) {
    RunFrames(1);
    widest = std::max(widest, like->LocalScale().x);
  }
  EXPECT_GT(widest, 1.4f) << "it grows towards twice its size on the way";
}

}  // namespace

namespace {

// Init gives the icon the sprite of the target and, for a combo, moves the count text under the
// icon and shows it. Execute then shakes the icon, changes it to money and hides the text again.
TEST_F(KitchenVisualEffectsTest, ATargetIconShakesIntoTheMoneyIcon) {
  const Ref<SceneObject> root = Spawn(R"(<Object name='Swap'><SwapEffect ComboIconText='@Times' SpeedScale='0.5'/>
      <Object name='Icon'><Image/></Object><Object name='Times' active='false'/></Object>)");
  const Ref<SwapEffect> swap = Get<SwapEffect>("Swap");
  const Ref<Image> icon = Get<Image>("Icon");
  swap->Init(LevelTarget::Types::Combo, icon);
  EXPECT_TRUE(Get("Times")->IsActiveSelf()) << "a combo's count stands over its icon";
  EXPECT_EQ(Get<Transform>("Times")->Parent(), Get<Transform>("Icon"));
  EXPECT_EQ(icon->GetSprite(), Controller_Sprite_Setup::Instance()->GetTargetSprite(LevelTarget::Types::Combo));
  // If the combo's sprite were already the money sprite, the change checked below could not be
  // seen.
  ASSERT_NE(icon->GetSprite(), SwapEffect::MoneySpr());

  swap->Execute(TweenSequence(root));
  // The two looks, at 0.1 s and 0.3 s, lie on either side of the moment at which the sprite
  // changes.
  RunSeconds(0.1);
  EXPECT_NE(icon->GetSprite(), SwapEffect::MoneySpr()) << "still shaking";
  RunSeconds(0.2);
  EXPECT_EQ(icon->GetSprite(), SwapEffect::MoneySpr());
  EXPECT_FALSE(Get("Times")->IsActiveSelf());
}

}  // namespace

namespace {

using KitchenOpeningTest = KitchenStationsTest;

// The boosters start 0.1 s apart, at 0, 0.1 and 0.2 s. Updates at 0, 0.15 and 0.25 s therefore
// find one, two and three of them begun, and only the last may set LevelStarted.
TEST_F(KitchenOpeningTest, PlayBeginsAsTheRegionsLastBoosterStartsToFlyIn) {
  Level().TryAddCurBooster(BoosterName::EcoFood);
  Level().TryAddCurBooster(BoosterName::NotOvercook);
  Level().TryAddCurBooster(BoosterName::Waiter);
  SpawnKitchen(R"(<Object name='Region'><Object name='Opening' active='false'><Appear_Scene_Boosters/>
      <Object name='Eco' at='0 200'><Scene_Booster_On Booster='EcoFood'/><Object name='B'><CanvasGroup/><Object/></Object></Object>
      <Object name='Safe' at='0 100'><Scene_Booster_On Booster='NotOvercook'/><Object name='B'><CanvasGroup/><Object/></Object></Object>
      <Object name='Tray' at='0 0'><Scene_Booster_On Booster='Waiter'/><Object name='B'><CanvasGroup/><Object/></Object></Object>
    </Object></Object>)");
  Starter_Kitchen& kitchen = *Starter_Kitchen::Instance();
  kitchen.RegionParent = Get<Transform>("Region");
  // The flag is cleared by hand, so that it can become true only through the opening under test.
  kitchen.LevelStarted = false;
  Effects_Kitchen_Visual visual(kitchen, Get<Transform>("Region"));
  EXPECT_TRUE(Get("Opening")->IsActiveSelf()) << "the region's first child is shown";
  RunFrames(1);

  // With an opening in the region, SetupStartEffect only sets the boosters going. LevelStarted is
  // raised by a later Update, which is why each step below calls Update before it looks.
  visual.SetupStartEffect();
  EXPECT_FALSE(kitchen.LevelStarted) << "the boosters fly in first";
  visual.Update();
  EXPECT_FALSE(kitchen.LevelStarted) << "the first has begun, two wait";
  RunSeconds(0.15f);
  visual.Update();
  EXPECT_FALSE(kitchen.LevelStarted);
  RunSeconds(0.1f);
  visual.Update();
  EXPECT_TRUE(kitchen.LevelStarted) << "the third began 0.2 s after the first";
}

// An opening that waits before its boosters fly in holds nothing up: play begins in the first update, and the boosters
// come in afterwards.
TEST_F(KitchenOpeningTest, PlayBeginsAtOnceWhileTheOpeningStillWaitsToStart) {
  Level().TryAddCurBooster(BoosterName::EcoFood);
  SpawnKitchen(R"(<Object name='Region'><Object name='Opening' active='false'><Appear_Scene_Boosters BeginDelay='1'/>
      <Object name='Eco'><Scene_Booster_On Booster='EcoFood'/><Object name='B'><CanvasGroup/><Object/></Object></Object>
    </Object></Object>)");
  Starter_Kitchen& kitchen = *Starter_Kitchen::Instance();
  kitchen.RegionParent = Get<Transform>("Region");
  kitchen.LevelStarted = false;
  Effects_Kitchen_Visual visual(kitchen, Get<Transform>("Region"));
  RunFrames(1);
  // The flag stays false here although nothing will hold play up. SetupStartEffect has found an
  // opening and leaves the decision to Update.
  visual.SetupStartEffect();
  EXPECT_FALSE(kitchen.LevelStarted);
  visual.Update();
  EXPECT_TRUE(kitchen.LevelStarted) << "nothing waits to begin yet";
  const Ref<Scene_Booster_On> eco = Get<Scene_Booster_On>("Eco");
  EXPECT_FALSE(eco->Active);
  // The wait of one second is over by 1.2 s, so the booster has come in although play began long
  // before it.
  RunSeconds(1.2f);
  EXPECT_TRUE(eco->Active) << "the booster flies in after the wait";
  visual.DeInit();
}

TEST_F(KitchenOpeningTest, WithoutAnOpeningEffectPlayBeginsAtOnce) {
  SpawnKitchen("<Object name='Region'><Object name='Backdrop'/></Object>");
  Starter_Kitchen& kitchen = *Starter_Kitchen::Instance();
  kitchen.RegionParent = Get<Transform>("Region");
  kitchen.LevelStarted = false;
  Effects_Kitchen_Visual visual(kitchen, Get<Transform>("Region"));
  // No child of this region carries an Appear_Scene_Boosters, so SetupStartEffect raises the flag
  // itself and no Update is needed.
  visual.SetupStartEffect();
  EXPECT_TRUE(kitchen.LevelStarted);
}

}  // namespace
