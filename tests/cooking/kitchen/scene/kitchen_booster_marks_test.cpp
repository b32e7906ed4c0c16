/*
 * Checks what a player sees of the freeze booster in a running kitchen: the burst over the stage,
 * the frost on the customers' bars and the stock on the pause button. A second group spawns a test
 * badge and a glow pop beside the same level and drives them by hand. The level controller holds
 * which boosters the level has, while events announce changes, and the tests use one without the
 * other to show which of the two a mark follows. Results are read from active flags, scales and
 * label texts after a set run of frames or seconds.
 */
#include <gmock/gmock.h>

#include "base/format.h"
#include "cooking/kitchen/starter_kitchen.h"
#include "cooking/state/core/controller_pause.h"
#include "cooking/state/economy/controller_boosters.h"
#include "cooking/state/flow/controller_level.h"
#include "engine/particles/particle_system.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/transform.h"
#include "events/booster_events.h"
#include "events/happy_chef_events.h"
#include "framework/events/event_manager.h"
#include "support/cooking_test.h"

namespace {

/// The freeze's marks in a real kitchen, as a player who spends one meets them.
class KitchenBoosterMarksTest : public CookingTest {
 protected:
  // The doubled braces are escapes for Format, so with the default the save reads
  // {"Jewel":100,"GameLockSetting":{"Freeze":true}}. Three freezes are added whatever freezeGiven
  // says, so a hidden stock can only come from the lock and not from an empty count. The scene
  // check stands before AddBooster, which needs the level's controllers.
  void StartLevel(bool freezeGiven = true) {
    OpenGameScene(Format(R"({{"Jewel":100,"GameLockSetting":{{"Freeze":{0}}}}})", freezeGiven ? "true" : "false"));
    RunScript("wait-for GameScene 60\nlevel NewYork 0 9\ncook 6");
    ASSERT_TRUE(Scenes::Find("Kitchen_NewYork_0"));
    Controller_Boosters::Instance()->AddBooster(BoosterName::Freeze, 3);
  }
  /// Below an active object, switched off or not.
  static Ref<Transform> Find(std::string_view active, std::string_view below) {
    const Ref<SceneObject> root = SceneObject::Find(active);
    return root ? root->GetTransform().Find(below) : nullptr;
  }
};

TEST_F(KitchenBoosterMarksTest, AFreezeBurstsOverTheStageOnceAndFrostsTheBarsUntilItEnds) {
  StartLevel();
  const Ref<Text> stock = Find("StageUI/Pause", "FreezeStock/Root/Count")->GetComponent<Text>();
  EXPECT_TRUE(stock->GetObject().IsActiveInHierarchy()) << "the player has been given the booster";
  EXPECT_EQ(stock->GetText(), "3");
  // Held from the start because the burst is switched off before and after it plays; the later
  // checks then look at the same object without a new search.
  const Ref<SceneObject> burst = &Find("StageUI/Limit", "FrostBurst")->GetObject();
  // The bar of whichever customer came first.
  Ref<Transform> flake;
  // The loop has no break, so with several bubbles showing, the last seat in child order supplies
  // the flake. Seats with no bubble, or with one that is switched off, are passed over.
  for (const Ref<Transform>& seat : Find("Region/Bubbles", "")->Children()) {
    const Ref<Transform> bubble = seat->Find("Bubble [Presenter]");
    if (bubble && bubble->IsActiveInHierarchy()) flake = bubble->Find("Freeze/Flake");
  }
  // With no customer seated yet the flake stays null, and the scale checks below would have
  // nothing to read.
  ASSERT_TRUE(flake);
  EXPECT_FALSE(burst->IsActiveSelf());
  EXPECT_FLOAT_EQ(flake->LocalScale().x, 0);

  // Spending one takes the stock from 3 to 2, which the label shows by the time the burst is in
  // mid-play.
  ASSERT_TRUE(Starter_Kitchen::Instance()->TryUseBooster(BoosterName::Freeze));
  RunSeconds(0.7f);
  EXPECT_TRUE(burst->IsActiveSelf());
  EXPECT_EQ(stock->GetText(), "2");
  EXPECT_GT(flake->LocalScale().x, 0.5f);

  // A pause in mid-burst holds it, and it plays out afterwards.
  Controller_Pause::Instance()->PauseBy(this);
  // Three seconds is longer than the 0.7 + 1.5 = 2.2 seconds in which the burst is over when time
  // runs, so a burst that ignored the pause would be gone by now.
  RunSeconds(3);
  EXPECT_TRUE(burst->IsActiveSelf()) << "a paused burst must not be put away";
  Controller_Pause::Instance()->UnpauseBy(this);
  RunSeconds(1.5f);
  EXPECT_FALSE(burst->IsActiveSelf()) << "the burst plays once";
  EXPECT_GT(flake->LocalScale().x, 0.5f) << "the bars stay frosted while the freeze lasts";

  // Long enough to outlast the freeze itself; the flake then returns to the scale of 0 it had
  // before the booster was used.
  RunSeconds(30);
  EXPECT_FLOAT_EQ(flake->LocalScale().x, 0) << "the frost melts with the freeze";
  EXPECT_FALSE(flake->Find("Snow")->GetComponent<ParticleSystem>()->IsEmitting());
}

// The pause button's freeze stock counts to 99 and then reads "99+".
TEST_F(KitchenBoosterMarksTest, ThePauseButtonCountsTheFreezesInStockUpTo99) {
  StartLevel();
  const Ref<Text> count = Get<Text>("FreezeStock/Root/Count");
  EXPECT_TRUE(Get<SceneObject>("FreezeStock/Root")->IsActiveSelf()) << "the booster was given";
  Controller_Boosters& boosters = *Controller_Boosters::Instance();
  // AddBooster takes a difference, so each round adds the wanted stock minus the present one: from
  // 3 it adds 96, then 1, then -97. The last round shows that the label comes back from "99+" to a
  // plain number. No frame runs in between, so the label has to follow the count at once.
  for (const auto& [stock, shown] : {std::pair{99, "99"}, {100, "99+"}, {3, "3"}}) {
    boosters.AddBooster(BoosterName::Freeze, stock - boosters.GetBoosterCount(BoosterName::Freeze));
    EXPECT_EQ(count->PlainText(), shown) << stock;
  }
}

TEST_F(KitchenBoosterMarksTest, BeforeTheFreezeIsGivenItsStockStaysHiddenWhateverItsCount) {
  StartLevel(false);
  // The stock is now 3 + 2 = 5, so the count gives no reason to hide it.
  Controller_Boosters::Instance()->AddBooster(BoosterName::Freeze, 2);
  RunFrames(2);
  EXPECT_FALSE(Get<SceneObject>("FreezeStock/Root")->IsActiveSelf());
}

/// A badge of the stage display and the no-burn pop, on their own beside a running kitchen level.
class StageBoosterBadgeTest : public KitchenBoosterMarksTest {
 protected:
  void SetUp() override {
    StartLevel();
    // Badge listens for EcoFood, and its Time child starts switched off, so a visible timer must
    // have been turned on by an event. Pop gets its glow and its sparks by reference.
    Spawn(R"(<Object name="TestMarks">
      <Object name="Badge"><StageUI_Booster_On Booster="EcoFood" Time="@Time" TimeText="@Time/Value:Text"/>
        <Object name="Time" active="false"><Object name="Value"><Text/></Object></Object></Object>
      <Object name="Pop"><Effect_NotOvercook Image="@Glow:Image" Particles="@Sparks:ParticleSystem"/>
        <Object name="Glow"><Image/></Object><Object name="Sparks"><ParticleSystem Looping="true"/></Object></Object>
    </Object>)");
    // Lets the spawned components start before a test fires its first event at them.
    RunFrames(2);
  }
  static Controller_Level& Level() { return *Controller_Level::Instance(); }
  static bool BadgeShown() { return Get<SceneObject>("TestMarks/Badge")->IsActiveSelf(); }
  static bool TimeShown() { return Get<SceneObject>("TestMarks/Badge/Time")->IsActiveSelf(); }
  static float GlowScale() { return Get<Transform>("TestMarks/Pop/Glow")->LocalScale().x; }
  // Only announces a change. It does not give the level the booster; AddTransientBooster does
  // that.
  static void Publish(BoosterName booster, bool on) { EventManager::Fire(Booster_StateChange{booster, on}); }
};

TEST_F(StageBoosterBadgeTest, ABadgeShowsWhileItsBoosterIsOnAndCountsDownAHappyChefsBonus) {
  EXPECT_FALSE(BadgeShown()) << "the level has no such booster";
  Level().AddTransientBooster(BoosterName::EcoFood);
  // The level has EcoFood by now, but the badge still waits for news of its own booster.
  Publish(BoosterName::Freeze, true);
  EXPECT_FALSE(BadgeShown()) << "another booster's news";
  Publish(BoosterName::EcoFood, true);
  EXPECT_TRUE(BadgeShown());

  const Ref<Text> seconds = Get<Text>("TestMarks/Badge/Time/Value");
  EventManager::Fire(HappyChef_ChangeBoosterTimer{BoosterName::ChefHelping, 1, 10});
  EXPECT_FALSE(TimeShown());
  // The label shows the whole seconds left with the fraction dropped: 10 - 2.3 = 7.7 reads "7S",
  // where rounding would give "8S", and 10 - 9.7 = 0.3 reads "0S".
  for (const auto& [elapsed, shown] : {std::pair{2.3f, "7S"}, {9.7f, "0S"}}) {
    EventManager::Fire(HappyChef_ChangeBoosterTimer{BoosterName::EcoFood, elapsed, 10});
    EXPECT_TRUE(TimeShown());
    EXPECT_EQ(seconds->PlainText(), shown) << elapsed;
  }
  // Stopping hides the timer but leaves its last text in place.
  EventManager::Fire(HappyChef_StopBoosterTimer{BoosterName::EcoFood});
  EXPECT_FALSE(TimeShown());
  EXPECT_EQ(seconds->PlainText(), "0S");

  Publish(BoosterName::EcoFood, false);
  EXPECT_FALSE(BadgeShown());
}

TEST_F(StageBoosterBadgeTest, TheNoBurnPopPlaysOnEachChangeOfItsBoosterOnlyWhileTheLevelHasIt) {
  Publish(BoosterName::NotOvercook, true);
  RunSeconds(0.2f);
  EXPECT_FLOAT_EQ(GlowScale(), 0) << "the level does not have it";
  Level().AddTransientBooster(BoosterName::NotOvercook);
  const Ref<ParticleSystem> sparks = Get<ParticleSystem>("TestMarks/Pop/Sparks");
  // Switching the booster off plays the same pop as switching it on. Each round looks once near
  // the height of the pop and once a second later, when the glow is back at 0 and the next round
  // can start from rest.
  for (const bool on : {true, false}) {
    Publish(BoosterName::NotOvercook, on);
    RunSeconds(0.25f);
    EXPECT_GT(GlowScale(), 0.5f) << on;
    EXPECT_TRUE(sparks->IsPlaying()) << "its sparks fly with it";
    RunSeconds(1);
    EXPECT_FLOAT_EQ(GlowScale(), 0) << on;
    EXPECT_FALSE(sparks->IsPlaying()) << "and stop at its end";
  }
  // The level still has NotOvercook here, so the pop stays still because the event names a
  // different booster.
  Publish(BoosterName::EcoFood, true);
  RunSeconds(0.25f);
  EXPECT_FLOAT_EQ(GlowScale(), 0) << "another booster";
}

}  // namespace
