/*
 * Follows kitchen lessons from their data to the screen: the targets and mask that steps point at,
 * the step lists read from XML, the watcher that picks a lesson when a kitchen opens, and the
 * scene components that react to a running step. Most fixtures start the cooking game in their
 * constructor, set the current sub-level, and then fire the events a real kitchen would.
 * Controller_Tutorial holds the single running lesson and the finished marks, so tests finish a
 * lesson to make room for the next and reset it when it has to be taught again. Order matters
 * throughout: files and definitions are added before the game starts, and the sub-level is set
 * before Kitchen_Open is fired.
 */
#include <gtest/gtest.h>

#include "boot/profile/user_data.h"
#include "cooking/state/campaign/controller_factory.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/state/economy/controller_boosters.h"
#include "cooking/state/extra_maps/controller_large_ft.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/tutorials/gui_tutorials.h"
#include "cooking/tutorials/kitchen_tutorial_events.h"
#include "cooking/tutorials/kitchen_tutorials.h"
#include "cooking/tutorials/processor_kitchen_tutorial.h"
#include "cooking/tutorials/tutorial_booster_popup.h"
#include "cooking/tutorials/tutorial_display.h"
#include "cooking/tutorials/tutorial_kit.h"
#include "cooking/tutorials/tutorial_ui_target.h"
#include "cooking/tutorials/tutorial_views.h"
#include "cooking/tutorials/watcher_tutorial.h"
#include "engine/animation/vector_clip.h"
#include "engine/input/hit_test.h"
#include "engine/render/canvas.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "events/kitchen_food_events.h"
#include "events/kitchen_visitor_events.h"
#include "events/level_events.h"
#include "events/map_events.h"
#include "framework/config/configs_loader.h"
#include "framework/events/event_manager.h"
#include "framework/xml/xml_document.h"
#include "ids/lose_type.h"
#include "support/cooking_test.h"
#include "support/engine_test.h"

namespace {

// Works on the bare engine without starting the cooking game, so no Controller_Tutorial exists in
// these tests.
class TutorialTargetsTest : public EngineTest {
 protected:
  // Takes the object's local origin through world space to the screen, which is the space
  // HitTest::Front() is asked in.
  static Vector2 CentreOf(const char* path) {
    Transform& rect = Get<SceneObject>(path)->GetTransform();
    return Canvas::WorldToScreen(rect, rect.LocalToWorld({}));
  }
};

// Both objects ask for the same key. A holds it first; while A is hidden, B answers for it. Once A
// is back and B has moved to kitchen_plate2, each key has one holder, so destroying A leaves
// kitchen_plate1 with none.
TEST_F(TutorialTargetsTest, KeysAreFirstComeFirstServedAmongShownTargets) {
  Spawn(R"(<Object><Canvas/>
    <Object name="A" size="100 100"><TutorialUITarget Target="kitchen_plate1"/></Object>
    <Object name="B" size="100 100"><TutorialUITarget Target="kitchen_plate1"/></Object></Object>)");
  RunFrames();
  EXPECT_EQ(TutorialUITarget::Find(TutorialTargetType::kitchen_plate1), Get<TutorialUITarget>("A"));
  const Ref<TutorialUITarget> b = Get<TutorialUITarget>("B");
  Get<SceneObject>("A")->SetActive(false);
  EXPECT_EQ(TutorialUITarget::Find(TutorialTargetType::kitchen_plate1), b) << "a hidden variant gives the key up";
  Get<SceneObject>("A")->SetActive(true);
  b->SetupKey(TutorialTargetType::kitchen_plate2);
  EXPECT_EQ(TutorialUITarget::Find(TutorialTargetType::kitchen_plate2), b);
  EXPECT_EQ(TutorialUITarget::Find(TutorialTargetType::kitchen_plate1), Get<TutorialUITarget>("A"));
  // Destroyed at once and looked up with no frame in between, so the registry may not wait for a
  // later update to drop its holder.
  Get<SceneObject>("A")->DestroyNow();
  EXPECT_FALSE(TutorialUITarget::Find(TutorialTargetType::kitchen_plate1)) << "no stale holder is handed out";
}

// The mask is the last child and stretches over the whole canvas, so it lies in front of both
// images. A tap reaches Dough because of the hole, while Far, which has no hole, stays covered.
TEST_F(TutorialTargetsTest, TheMaskTakesTapsButWhereAHoleLetsThemThrough) {
  Spawn(R"(<Object><Canvas/>
    <Object name="Dough" size="200 200"><Image/><TutorialUITarget Target="kitchenDonuts_1"/></Object>
    <Object name="Far" size="100 100" at="400 400"><Image/></Object>
    <Object name="Mask" stretch="both"><TutorialMask/></Object></Object>)");
  RunFrames();
  const Ref<TutorialUITarget> dough = Get<TutorialUITarget>("Dough");
  Get<TutorialMask>("Mask")->SetHoles({dough}, 1);
  // Dereferences the hit directly, so something must lie under the point; the stretched mask
  // guarantees that for points on the canvas.
  const auto front = [](Vector2 point) { return HitTest::Front(point)->Target->Name(); };
  EXPECT_EQ(front(CentreOf("Dough")), "Dough");
  EXPECT_EQ(front(CentreOf("Far")), "Mask");
  // No frame runs between setting the flag and the next hit test, so the mask must read it from
  // the target at the time of the tap. The hole itself is not changed.
  dough->IsRaycastLocationValid = false;
  EXPECT_EQ(front(CentreOf("Dough")), "Mask") << "shown, not tappable";
}

// Outside the kitchens no lesson can hear a scene's custom event; the button says so rather than fail unseen.
TEST_F(TutorialTargetsTest, ASceneButtonWithNoLessonsToTellSaysSo) {
  Spawn(R"(<Object name="Jug"><Event_Kitchen_Tutorial_Emit_Custom CustomEventParam="lid"/></Object>)");
  // The precondition of this test: with a controller present, the button would have somewhere to
  // send its event.
  ASSERT_FALSE(Controller_Tutorial::Instance());
  Get<Event_Kitchen_Tutorial_Emit_Custom>("Jug")->EmitEvent();
  EXPECT_EQ(TakeErrors(),
            std::vector<std::string>{"Tutorial: Event_Kitchen_Tutorial_Emit_Custom: Controller_Tutorial not Instance! "
                                     "(Event_Kitchen_Tutorial_Emit_Custom on Jug)"});
}

// Both holders are named Grill, and the checks read the second: its first step has targets where
// the first holder's step has none. Loading goes on past unknown names and gathers them in Faults,
// with the holder's name and the step's index counted from 0.
TEST(GuiTutorialsTest, StepsLoadWithTheirDefaultsAndTheLaterHolderWins) {
  Collection_Gui_Tutorials collection;
  collection.Load(XmlDocument::Parse(R"(<tutorials>
      <tutorial name="Grill"><step/></tutorial>
      <tutorial name="Grill"><step targets="kitchen_plate1 NoSuchKey kitchen_plate2" finger="kitchen_plate2"
        background="false" bubble="true" hollow_scale="1.5" skip_time="2"/>
        <step finger="kitchen_plate" expression="ANGRY"/></tutorial></tutorials>)")
                      .Node()
                      .SelectFirstNode("tutorials"));
  EXPECT_EQ(collection.Get("Unknown"), nullptr);
  const State_Tutorial_Step& step = collection.Get("Grill")->Steps.at(0);
  // The unknown name in the middle is dropped and the known ones keep their order, so three names
  // written give two targets.
  EXPECT_EQ(step.Target, (std::vector{TutorialTargetType::kitchen_plate1, TutorialTargetType::kitchen_plate2}));
  EXPECT_EQ(step.FingerTarget, TutorialTargetType::kitchen_plate2);
  EXPECT_FALSE(step.UserBackground);
  EXPECT_TRUE(step.UseBubble);
  EXPECT_FLOAT_EQ(step.HollowScale.x, 1.5f);
  EXPECT_FLOAT_EQ(step.SkipTimeLimit, 2);
  // A misspelt name loses its hole or finger, so each is told rather than passed over.
  EXPECT_EQ(collection.Faults,
            (std::vector<std::string>{"tutorial \"Grill\", step 0: target \"NoSuchKey\" is unknown",
                                      "tutorial \"Grill\", step 1: finger \"kitchen_plate\" is unknown",
                                      "tutorial \"Grill\", step 1: expression \"ANGRY\" is unknown"}));
  // "kitchen_plate" is not a key, though "kitchen_plate1" is: names are matched whole, and an
  // unknown finger falls back to None.
  EXPECT_EQ(collection.Get("Grill")->Steps.at(1).FingerTarget, TutorialTargetType::None);

  // A list written by hand may hold a name twice: the lookup finds the later one.
  Collection_Gui_Tutorials twice;
  // Filled directly, without Load(), so Get() has to build its lookup from the list itself. The
  // step counts, 1 and 2, tell which holder was found.
  twice.List = {{"Grill", {State_Tutorial_Step{}}}, {"Grill", {State_Tutorial_Step{}, State_Tutorial_Step{}}}};
  EXPECT_EQ(twice.Get("Grill")->Steps.size(), 2u);

  // A step built in code has these defaults, so a step that should show a bubble or drop its
  // background has to say so.
  const State_Tutorial_Step fresh;
  EXPECT_TRUE(fresh.UserBackground && fresh.IsTweenAnimation && !fresh.UseBubble);
  EXPECT_EQ(fresh.FingerTarget, TutorialTargetType::None);
  EXPECT_FLOAT_EQ(fresh.Bubble.AnchoredPosition.y, -262);
}

// Reordering the list for its writer leaves what a built lookup finds as it was, and a new holder unknown to it.
TEST(GuiTutorialsTest, SearchAndInsertReorderTheListAndKeepTheLookup) {
  // The holders have 1, 2 and 3 steps, so a lookup that pointed at the wrong place after a reorder
  // would show up as a wrong step count.
  Collection_Gui_Tutorials collection;
  collection.Load(XmlDocument::Parse(R"(<tutorials><tutorial name="A"><step/></tutorial>
      <tutorial name="B"><step/><step/></tutorial><tutorial name="C"><step/><step/><step/></tutorial></tutorials>)")
                      .Node()
                      .SelectFirstNode("tutorials"));
  const auto names = [&] {
    std::string all;
    for (const State_Tutorial_Holder& holder : collection.List) all += holder.Name + " ";
    return all;
  };
  // Search() swaps the found holder with the first one rather than moving the others down: "A B C"
  // becomes "C B A", where a shift would give "C A B".
  collection.Search("C");
  EXPECT_EQ(names(), "C B A ") << "found before any lookup";
  // This first Get() builds the lookup. The reordering after it must not disturb what it finds.
  ASSERT_EQ(collection.Get("A")->Steps.size(), 1u);
  collection.Search("B");
  // A name that is not in the list leaves the order untouched: the "B C A" checked next comes from
  // the search for B alone.
  collection.Search("Nobody");
  EXPECT_EQ(names(), "B C A ");
  // The new holder is named "Empty" and goes to the front, which shifts each existing holder by
  // one place; A moves from index 2 to 3 and must still be found.
  collection.Insert();
  EXPECT_EQ(names(), "Empty B C A ");
  EXPECT_EQ(collection.Get("A")->Steps.size(), 1u);
  EXPECT_EQ(collection.Get("B")->Steps.size(), 2u);
  EXPECT_EQ(collection.Get("C")->Steps.size(), 3u);
  EXPECT_EQ(collection.Get("Empty"), nullptr) << "the lookup was built before it came";
}

// Names must match exactly: a different case, an inner space or a trailing space gives no kit, and
// neither does the empty name. Callers have to be ready for nullptr.
TEST(TutorialKitsTest, OnlyTutorialsWithAKitGetOne) {
  for (const char* name : {"KitchenDonuts", "FixTask", "ShopUpgrade", "Chest", "Profile"}) {
    EXPECT_NE(TutorialKitCreator::Create(name), nullptr) << name;
  }
  for (const char* name : {"DailyTask", "kitchendonuts", "Kitchen Donuts", "FixTask ", ""}) {
    EXPECT_EQ(TutorialKitCreator::Create(name), nullptr) << name;
  }
}

// Starts the game for the watcher tests, which then speak to the watcher through events as a
// kitchen does.
class KitchenTutorialWatchTest : public CookingTest {
 protected:
  KitchenTutorialWatchTest() { StartCooking(); }
  static Controller_Tutorial& Tutorial() { return *Controller_Tutorial::Instance(); }
  /// As a kitchen opens on that sub-level.
  static void Open(const SubLevelId& subLevel) {
    Controller_Level::Instance()->SetDebugCurSubLevelId(subLevel);
    EventManager::Fire(Kitchen_Open{subLevel.LevelId()});
  }
};

TEST_F(KitchenTutorialWatchTest, TheFirstKitchenBeginsItsLessonUntilItIsFinished) {
  // One is the next level and the other the next tier of the first level, so both the level index
  // and the tier index have to be 0 for the lesson to begin.
  for (const SubLevelId& other : {SubLevelId("NewYork", 0, 1, 0), SubLevelId("NewYork", 0, 0, 1)}) {
    Open(other);
    EXPECT_FALSE(Tutorial().IsTutorialActive()) << other.ToString();
  }
  Open({"NewYork", 0, 0, 0});
  EXPECT_EQ(Tutorial().CurTutorialName(), "KitchenDonuts");
  Tutorial().EmitEvent("skip");

  // Quitting here, the lesson is neither dropped nor taken up in the lobby: its kitchen begins it again.
  RestartCooking();
  // Asks to resume at step 1, as a lobby would with saved progress. The lesson must stay
  // unfinished and keep its entry in LastPlayTutorialInfo.
  Tutorial().TryContinueTutorial("KitchenDonuts", 1).Forget();
  EXPECT_FALSE(Tutorial().IsTutorialFinished("KitchenDonuts"));
  EXPECT_EQ(User().LastPlayTutorialInfo.Keys(), std::vector<std::string>{"KitchenDonuts"});
  // The kitchen starts the lesson over at step 0 instead of taking up the step reached before the
  // restart.
  Open({"NewYork", 0, 0, 0});
  EXPECT_EQ(Tutorial().CurStepIndex(), 0);
  Tutorial().FinishTutorial("KitchenDonuts");
  Open({"NewYork", 0, 0, 0});
  EXPECT_FALSE(Tutorial().IsTutorialActive());
}

}  // namespace

namespace {

// Walks through several levels in one session, so each lesson is ended before the next part. A
// lesson left running would be the one that CurTutorialName() reports.
TEST_F(KitchenTutorialWatchTest, GoalsLimitsAndDishesAreTaughtWhereTheyFirstComeUp) {
  // The money goal of the first region; the limits only at their fixed levels, not wherever they come up again.
  Open({"NewYork", 0, 3, 0});
  EXPECT_EQ(Tutorial().CurTutorialName(), "LevelWithMoney");
  Tutorial().EmitEvent("skip");
  EXPECT_FALSE(Tutorial().IsTutorialActive());
  Open({"NewYork", 1, 12, 0});
  EXPECT_FALSE(Tutorial().IsTutorialActive()) << "another level that must not burn";
  Open({"NewYork", 1, 1, 0});
  EXPECT_EQ(Tutorial().CurTutorialName(), "LevelWithNotOvercook");
  // A burn on a level that forbids it is the limit's own lesson, not the burn's.
  EventManager::Fire(Kitchen_Overcook{"CutletBurnt"});
  EXPECT_EQ(Tutorial().CurTutorialName(), "LevelWithNotOvercook");
  Tutorial().EmitEvent("skip");

  Open({"NewYork", 0, 8, 0});
  // Clears this level's own timer lesson out of the way, so that what follows depends on the
  // ordered dish alone.
  Tutorial().FinishTutorial("LevelWithMaxTimer");
  EventManager::Fire(Kitchen_NewDishToOrder{{}, "Donut03"});
  EXPECT_FALSE(Tutorial().IsTutorialActive()) << "only on the level where it is first ordered";
  Open({"NewYork", 0, 7, 0});
  // On the right level the dish decides as well: Donut01 starts nothing, Donut03 starts its
  // lesson.
  EventManager::Fire(Kitchen_NewDishToOrder{{}, "Donut01"});
  EXPECT_FALSE(Tutorial().IsTutorialActive());
  EventManager::Fire(Kitchen_NewDishToOrder{{}, "Donut03"});
  EXPECT_EQ(Tutorial().CurTutorialName(), "NewOrder_Donut03");
  // While the new-order lesson runs, customers may be moved on by force; the flag is read from the
  // processor without an instance.
  EXPECT_TRUE(Processor_Kitchen_Tutorial::CanVisitorForceMove());
  Tutorial().EmitEvent("skip");

  // The counterpart of the earlier burn: this level does not forbid burning, so the burn brings
  // the general lesson.
  EventManager::Fire(Kitchen_Overcook{"DonutBurnt"});
  EXPECT_EQ(Tutorial().CurTutorialName(), "SuddenBurnt");
}

TEST_F(KitchenTutorialWatchTest, TheOvensKitchenHalfWaitsForCupcakesAndAKitchenWithTheirStand) {
  // The oven opens with the diner's seventh level.
  for (int index = 0; index <= LevelId("NewYork", 1, 6).GlobalIndex(); ++index) {
    Controller_Progress::Instance()->ApplyFinishLevel(LevelId::FromGlobalIndex(index), {}, true, false, 0, 0, false);
  }
  ASSERT_TRUE(Controller_Factory::Instance()->IsUnlocked());
  // Both lessons could otherwise take the place of the one under test when these kitchens open.
  for (const char* done : {"KitchenBurgers", "LevelWithMoney"}) Tutorial().FinishTutorial(done);
  // Stands for a lobby half already played: the saved entry at step 0 is what arms the kitchen
  // half.
  User().LastPlayTutorialInfo.Set("GiftBattle", 0);

  Open({"NewYork", 1, 7, 0});
  EXPECT_FALSE(Tutorial().IsTutorialActive()) << "no cupcake to give";
  // Now a cupcake is held, so the kitchen is the one condition still open. The donut kitchen
  // refuses; the diner level that refused before now begins the lesson.
  Controller_Boosters::Instance()->AddBooster(BoosterName::Cakes, 1);
  Open({"NewYork", 0, 6, 0});
  EXPECT_FALSE(Tutorial().IsTutorialActive()) << "the donut kitchen has no stand";
  Open({"NewYork", 1, 7, 0});
  EXPECT_EQ(Tutorial().CurTutorialName(), "GiftBattle");
  // Its first step waits for an impatient customer, who comes only while the kitchen runs.
  EXPECT_FALSE(Tutorial().IsTutorialPause());
}

// The loss itself shows nothing. It is remembered, and the reminder comes when the same level is
// opened again, which is why each loss here is followed by Open().
TEST_F(KitchenTutorialWatchTest, LosingTheDinersTenthByLeavingCustomersWithCupcakesHeldRemindsOfThemOnce) {
  for (int index = 0; index <= LevelId("NewYork", 1, 6).GlobalIndex(); ++index) {
    Controller_Progress::Instance()->ApplyFinishLevel(LevelId::FromGlobalIndex(index), {}, true, false, 0, 0, false);
  }
  Controller_Boosters::Instance()->AddBooster(BoosterName::Cakes, 1);
  // These lessons would otherwise claim the opening of the diner's kitchen before the reminder
  // could.
  for (const char* done : {"KitchenBurgers", "LevelWithNotAwayVisitors"}) Tutorial().FinishTutorial(done);
  const LevelId tenth("NewYork", 1, 9);
  Open({tenth, 0});
  EventManager::Fire(Kitchen_LoseLevel{tenth, LoseType::Targets});
  Open({tenth, 0});
  EXPECT_FALSE(Tutorial().IsTutorialActive()) << "a goal missed is not the cupcakes' business";
  EventManager::Fire(Kitchen_LoseLevel{tenth, LoseType::Limits});
  Open({tenth, 0});
  EXPECT_EQ(Tutorial().CurTutorialName(), "CakesNotification");
  EXPECT_FALSE(Tutorial().IsTutorialPause()) << "a cupcake needs a customer, who comes only while the kitchen runs";
  // Giving the cupcake completes the lesson. The same kind of loss is then repeated to show that a
  // finished reminder does not return.
  Tutorial().EmitEvent("give_cake");
  EventManager::Fire(Kitchen_LoseLevel{tenth, LoseType::Limits});
  Open({tenth, 0});
  EXPECT_FALSE(Tutorial().IsTutorialActive());
}

// The pause window's lesson comes on its own level only, for a player who holds a booster and took none at the start.
TEST_F(KitchenTutorialWatchTest, ThePauseBoostersLessonIsForAHeldBoosterNotYetTaken) {
  Controller_Boosters& boosters = *Controller_Boosters::Instance();
  // Adding the negative of the current count brings each booster to zero, so boosters a new player
  // may start with cannot satisfy the condition.
  for (const BoosterName booster : Controller_Boosters::GetAvailableBoostersBeforeLevel())
    boosters.AddBooster(booster, -boosters.GetBoosterCount(booster));
  // The goals' lessons of these levels come first.
  for (const char* done : {"LevelWithMoney", "LevelWithVisitors", "LevelWithMaxTimer"}) Tutorial().FinishTutorial(done);
  const SubLevelId ninth("NewYork", 0, 9, 0);
  // Opens a sub-level and returns the name of the lesson that began, or an empty string. It leaves
  // no trace for the next call: finishing frees the running slot, and resetting removes the
  // finished mark, so the same lesson can begin again.
  const auto opened = [](const SubLevelId& sub, bool taken) {
    Controller_Level::Instance()->SetDebugCurSubLevelId(sub);
    // The booster is taken after the sub-level is set and before the kitchen opens, as a choice
    // made at the start of the level. EXPECT_TRUE is used because an ASSERT cannot return from a
    // lambda that yields a string.
    if (taken) EXPECT_TRUE(Controller_Level::Instance()->TryAddCurBooster(BoosterName::NotOvercook));
    EventManager::Fire(Kitchen_Open{sub.LevelId()});
    const std::string name = Tutorial().CurTutorialName();
    if (!name.empty()) {
      Tutorial().FinishTutorial(name);
      Tutorial().ResetTutorial(name);
    }
    return name;
  };
  EXPECT_EQ(opened(ninth, false), "") << "no booster held";
  boosters.AddBooster(BoosterName::NotOvercook, 1);
  EXPECT_EQ(opened({"NewYork", 0, 10, 0}, false), "") << "another level";
  // Compare with the calls around it: the same level without a booster in stock, a neighbouring
  // level, and the same level with a booster taken all give an empty name.
  EXPECT_EQ(opened(ninth, false), "PauseBoosters");
  EXPECT_EQ(opened(ninth, true), "") << "one was taken at the start";
}

// A campaign kitchen whose tier has no record skips the table, the goals and the limits, but still begins the
// kitchen half that a lobby lesson armed.
TEST_F(KitchenTutorialWatchTest, ATierWithoutItsRecordStillBeginsTheArmedLesson) {
  // The lesson is about this booster, so one is held before the kitchen opens; the saved entry on
  // the next line is what arms the lesson.
  Controller_Boosters::Instance()->AddBooster(BoosterName::Freeze, 1);
  User().LastPlayTutorialInfo.Set("BoosterSugarBattle", 0);
  Open({"NewYork", 0, 3, 9});
  // Tier index 9 is chosen because the level has no such tier. If one were ever added, this line
  // would fail rather than let the test pass for another reason.
  ASSERT_FALSE(Controller_Level::Instance()->IsCurSubLevelInfoExist());
  EXPECT_EQ(Tutorial().CurTutorialName(), "BoosterSugarBattle");
}

TEST_F(KitchenTutorialWatchTest, ALessonCutOffByTheEndOfItsLevelEndsAndIsTaughtAgain) {
  Open({"NewYork", 1, 0, 0});
  ASSERT_EQ(Tutorial().CurTutorialName(), "KitchenBurgers");
  // Losing ends the lesson without marking it finished, and that missing mark is what lets the
  // next opening teach it again from the start.
  EventManager::Fire(Kitchen_LoseLevel{{"NewYork", 1, 0}, LoseType::Targets});
  EXPECT_FALSE(Tutorial().IsTutorialActive()) << "the lose window waits for no lesson";
  EXPECT_FALSE(Tutorial().IsTutorialFinished("KitchenBurgers"));
  Open({"NewYork", 1, 0, 0});
  EXPECT_EQ(Tutorial().CurTutorialName(), "KitchenBurgers");

  // Left from the pause window, the kitchen takes its lesson along rather than leave it to look for its customers in
  // the lobby; a lesson of a level that ends otherwise is left alone.
  EventManager::Fire(Level_Lose{{"NewYork", 1, 0, 0}, false, false});
  EXPECT_EQ(Tutorial().CurTutorialName(), "KitchenBurgers");
  EventManager::Fire(Level_Lose{{"NewYork", 1, 0, 0}, true, false});
  EXPECT_FALSE(Tutorial().IsTutorialActive());
  EXPECT_FALSE(Tutorial().IsTutorialFinished("KitchenBurgers"));

  // Won while the lesson still waits, it does not go on in the lobby either.
  Open({"NewYork", 1, 0, 0});
  ASSERT_EQ(Tutorial().CurTutorialName(), "KitchenBurgers");
  // Winning cuts the waiting lesson off as well. It is not counted as learned, so a later visit to
  // the level can begin it.
  EventManager::Fire(Level_Win{{"NewYork", 1, 0, 0}, nullptr});
  EXPECT_FALSE(Tutorial().IsTutorialActive());
  EXPECT_FALSE(Tutorial().IsTutorialFinished("KitchenBurgers"));
}

TEST_F(KitchenTutorialWatchTest, AnEntryBeginsOnItsSubLevelOrOnAnyLaterOneOfItsRegion) {
  // Entries built here by hand use the controller's own watcher, so a lesson they begin is the
  // controller's running one.
  Watcher_Tutorial& watcher = *Tutorial().Watcher();
  // The last argument chooses the match: true asks for exactly this sub-level, false also takes
  // later ones of the same region.
  Tutorial_Kitchen strict(watcher, "LevelWithMoney", {"NewYork", 0, 2, 0}, true);
  Tutorial_Kitchen later(watcher, "LevelWithMoney", {"NewYork", 0, 2, 0}, false);
  // The first lies before the entry's level, the second in another region. The lenient entry
  // refuses both, so "later" does not reach across regions.
  for (const SubLevelId& sub : {SubLevelId("NewYork", 0, 1, 0), SubLevelId("NewYork", 1, 4, 0)}) {
    EXPECT_FALSE(later.TryBegin(sub)) << sub.ToString();
  }
  // Level 4, tier 1 comes after the entry's level 2, tier 0. The strict entry is tried first,
  // while no lesson runs, so its refusal is due to the sub-level and not to a lesson already
  // begun.
  EXPECT_FALSE(strict.TryBegin({"NewYork", 0, 4, 1}));
  EXPECT_TRUE(later.TryBegin({"NewYork", 0, 4, 1}));
  EXPECT_EQ(Tutorial().CurTutorialName(), "LevelWithMoney");
}

// The played level has index 3 throughout, before the level that brings the kit. What changes
// between the refusal and the success is the player's progress, so replaying an early level can
// still teach a kit unlocked later.
TEST_F(KitchenTutorialWatchTest, AKitEntryBeginsInItsRegionOnlyOnceItsKitIsUnlocked) {
  Tutorial_Kitchen_Kit entry(*Tutorial().Watcher(), "LevelWithMoney", {"NewYork", 0}, "Sprinkles");
  const SubLevelId played("NewYork", 0, 3, 0);
  EXPECT_FALSE(entry.TryBegin(played)) << "the sprinkles come with the eighth level";
  // Finishes indexes 0 to 7, eight levels in all, which unlocks the sprinkles.
  for (int level = 0; level <= 7; ++level) {
    Controller_Progress::Instance()->ApplyFinishLevel({"NewYork", 0, level}, {}, true, false, 0, 0, false);
  }
  EXPECT_FALSE(entry.TryBegin({"NewYork", 1, 0, 0})) << "another region";
  EXPECT_TRUE(entry.TryBegin(played)) << "any level of its region, once the kit is there";
}

// A custom level's orders are not the campaign's: a lesson begins there only when it brings the dish it waits for.
TEST_F(KitchenTutorialWatchTest, OnACustomLevelOnlyALessonThatBringsItsOwnDishBegins) {
  Watcher_Tutorial& watcher = *Tutorial().Watcher();
  // LevelType::ExtraContent is what makes the sub-level custom; its region and level index look
  // like the campaign's first level. The assertion after it confirms this before anything rests on
  // it.
  const SubLevelId event(LevelId({"NewYork", 0}, 0, LevelType::ExtraContent), 0);
  ASSERT_TRUE(event.IsCustomSubLevel());
  // The entry is placed on the very sub-level it is tried on, so the strict match succeeds and the
  // refusal comes from the dish the lesson waits for.
  Tutorial_Kitchen waits(watcher, "NewCombo", event, true);
  EXPECT_FALSE(waits.TryBegin(event)) << "it waits for donuts that an event's customers may never order";
  Tutorial_Kitchen brings(watcher, "KitchenBurgers", event, true);
  EXPECT_TRUE(brings.TryBegin(event));
  // Ends the lesson that has just begun, so that the campaign check starts with none running.
  Tutorial().FinishTutorial("KitchenBurgers");
  const SubLevelId campaign("NewYork", 0, 5, 0);
  EXPECT_TRUE(Tutorial_Kitchen(watcher, "NewCombo", campaign, true).TryBegin(campaign)) << "on the campaign it begins";
}

/// Lessons that wait for a dish served in either way, with the dish named or not, and none bringing its own.
class CustomLevelServingLessonsTest : public CookingTest {
 protected:
  // The definitions are changed before StartCooking() reads them. The new text closes with a
  // NewCombo lesson of its own, so that name stays defined for whatever refers to it.
  CustomLevelServingLessonsTest() {
    SetDefsSection(R"xml(<tutorial name="NewCombo")xml", "</tutorial>", R"xml(
      <tutorial name="FreeSeatDonut" region="(NewYork,0)"><step event="done_order_on_free_place" param="Donut00"/>
      </tutorial>
      <tutorial name="FreeSeatAny" region="(NewYork,0)"><step event="done_order_on_free_place"/></tutorial>
      <tutorial name="ServedDonut" region="(NewYork,0)"><step event="skip"/><step event="done_order" param="Donut00"/>
      </tutorial>
      <tutorial name="NewCombo" region="(NewYork,0)"><step event="done_order" param="Donut00"/></tutorial>)xml");
    StartCooking();
  }
};

TEST_F(CustomLevelServingLessonsTest, OnACustomLevelALessonWaitingForANamedDishServedEitherWayDoesNotBegin) {
  Watcher_Tutorial& watcher = *Controller_Tutorial::Instance()->Watcher();
  const SubLevelId event(LevelId({"NewYork", 0}, 0, LevelType::ExtraContent), 0);
  // ServedDonut waits for its dish in the second step, so looking at the first step alone would
  // wrongly let it begin. FreeSeatAny names no dish, so whatever a custom level's customers order
  // can complete it.
  const struct {
    const char* Lesson;
    bool Begins;
  } cases[] = {{"FreeSeatDonut", false}, {"ServedDonut", false}, {"FreeSeatAny", true}};
  for (const auto& c : cases) {
    EXPECT_EQ(Tutorial_Kitchen(watcher, c.Lesson, event, true).TryBegin(event), c.Begins) << c.Lesson;
    // A lesson that began is ended at once, so it cannot block the next one or the campaign check
    // below.
    if (Controller_Tutorial::Instance()->IsTutorialActive()) Controller_Tutorial::Instance()->FinishTutorial(c.Lesson);
  }
  // The same lesson that was refused on the custom level begins here, which shows that the level's
  // type made the difference.
  const SubLevelId campaign("NewYork", 0, 5, 0);
  EXPECT_TRUE(Tutorial_Kitchen(watcher, "FreeSeatDonut", campaign, true).TryBegin(campaign)) << "on the campaign";
}

/// An event's road whose one level asks for money, as the campaign's first money level does.
class CustomLevelLessonsTest : public CookingTest {
 protected:
  // The event's file is added before the game starts, then the steps of a live session follow in
  // order: configs are downloaded, the event controller takes up its config, time moves on and the
  // map opens. After that, CurLevelId() names the event's level, whose single tier has a money
  // goal of 30.
  void SetUp() override {
    AddFile("Configs/Events/LargeFTConfig.xml", R"xml(<root><events>
      <event cfg_ver="3" name="Big" region="(NewYork,0)" start="2027-01-04 10-00" duration="48"><steps>
        <step level_count="1" immortality="0"><reward real="1"/></step></steps></event>
    </events><cities><city name="NewYork"><region><level_info><level><sublevel><target type='money' count='30'/></sublevel></level></level_info></region></city></cities></root>)xml");
    StartCooking();
    const Promise<> refresh = Context_Cooking::Instance().ConfigsLoader->DownloadNewestConfigs();
    // The wait is capped at 600 frames, so a refresh that never settles ends in failed assertions
    // instead of a hanging test.
    for (int frame = 0; frame < 600 && refresh.IsPending(); ++frame) RunFrames(1);
    Controller_Large_FT::Instance()->TryRefreshConfig();
    Skip(TimeSpan::FromMinutes(1));
    EventManager::Fire(Map_Open{});
    RunFrames(2);
  }
};

// The campaign's goal lessons teach the campaign; an event's level with the same goal gets none of them.
TEST_F(CustomLevelLessonsTest, AnEventsLevelGetsNoneOfTheCampaignsGoalLessons) {
  const SubLevelId event{Controller_Large_FT::Instance()->CurLevelId(), 0};
  ASSERT_TRUE(event.IsCustomSubLevel());
  // Finishes the two kitchens' opening lessons, so that an empty name at the end speaks about the
  // goal lessons.
  for (const char* done : {"KitchenDonuts", "KitchenBurgers"}) Controller_Tutorial::Instance()->FinishTutorial(done);
  Controller_Level::Instance()->SetDebugCurSubLevelId(event);
  // These two assertions give the final check its meaning: the level has its record and does ask
  // for money, so the missing lesson is not due to a missing goal.
  ASSERT_TRUE(Controller_Level::Instance()->IsCurSubLevelInfoExist());
  ASSERT_TRUE(Controller_Level::Instance()->HasCurTarget(LevelTarget::Types::Money));
  EventManager::Fire(Kitchen_Open{event.LevelId()});
  EXPECT_EQ(Controller_Tutorial::Instance()->CurTutorialName(), "");
}

class TutorialOrdersTest : public CookingTest {
 protected:
  // The sub-level is set after StartCooking(), since Controller_Level is reached through its
  // running instance.
  TutorialOrdersTest() {
    StartCooking();
    Controller_Level::Instance()->SetDebugCurSubLevelId({"NewYork", 0, 0, 0});
  }
};

// Glaze and sprinkles cost 2, a shake 3.
TEST_F(TutorialOrdersTest, TheLessonsDishTakesTheCheapestPlaceTheEarliestOfEquals) {
  // The prices are 3, 2 and 2. Index 1 is the first of the two cheapest places, so Glaze gives way
  // and Sprinkles stays.
  OrderInfo order{{"ShakeReady", "Glaze", "Sprinkles"}};
  Processor_Kitchen_Tutorial::ReplaceCheapestDishInOrderBy(order, "Donut03");
  EXPECT_EQ(order.Foods, (std::vector<std::string>{"ShakeReady", "Donut03", "Sprinkles"}));

  // The food named in the call keeps its first place. With prices 2, 3 and 2 and the Glaze at
  // index 0 spared, the cheapest place left is index 2, so the order still holds one Glaze beside
  // the lesson's dish.
  OrderInfo twice{{"Glaze", "ShakeReady", "Glaze"}};
  Processor_Kitchen_Tutorial::ReplaceCheapestSecondDishInOrderBy(twice, "Glaze", "Donut01");
  EXPECT_EQ(twice.Foods, (std::vector<std::string>{"Glaze", "ShakeReady", "Donut01"}));

  // An order without dishes has no place to replace and must come back empty rather than gain the
  // lesson's dish.
  OrderInfo empty;
  Processor_Kitchen_Tutorial::ReplaceCheapestDishInOrderBy(empty, "Donut01");
  EXPECT_TRUE(empty.Foods.empty());
}

TEST(TutorialNamesTest, CombosAndTheSugarBattleAreKnownByTheirExactNames) {
  for (const char* name : {"Combo", "NewCombo", "LevelWithCombo", "LevelWithComboEvent", "KitchenSuperCombo",
                           "KitchenSuperComboTwoPlaces"}) {
    EXPECT_TRUE(Processor_Kitchen_Tutorial::IsComboTutorial(name)) << name;
  }
  // "ComboWin" and "KitchenSuperComboWin" start with accepted names and are still refused, so
  // neither a prefix nor a substring is enough. Case counts too, as "combo" shows. A new combo
  // lesson therefore has to be added to the accepted names.
  for (const char* name : {"combo", "ComboWin", "KitchenSuperComboWin", ""}) {
    EXPECT_FALSE(Processor_Kitchen_Tutorial::IsComboTutorial(name)) << name;
  }
  EXPECT_TRUE(Processor_Kitchen_Tutorial::IsDazzlerTutorial("BoosterSugarBattle"));
  EXPECT_TRUE(Processor_Kitchen_Tutorial::IsEventDishTutorial("KitchenJuice"));
  EXPECT_FALSE(Processor_Kitchen_Tutorial::IsEventDishTutorial("KitchenDonuts"));
}

}  // namespace

namespace {

class TutorialSceneHooksTest : public CookingTest {
 protected:
  // The clips file is added before the scene that refers to it opens. AutoPlay is off, so the
  // sequence seen on Chef comes from the animation component: idle by default, wave from step 2 of
  // KitchenDonuts.
  TutorialSceneHooksTest() {
    AddFile("lesson.clips.xml", R"xml(<Clips rate="10">
      <Clip name="idle" length=".5"/><Clip name="wave" length=".5"/></Clips>)xml");
    StartCooking();
    OpenScene(R"(<Scene><Object name='Canvas'><Canvas/>
      <Object name='Chef'><VectorClip Clips='lesson' AutoPlay='false'/>
        <Animation_Tutrorial_Swf SwfClipController='@.' DefaultSequence='idle'>
          <Conditions><Item TutorialName='KitchenDonuts' Step='2' Sequence='wave'/></Conditions>
        </Animation_Tutrorial_Swf></Object>
      <Object name='Starter'><Starter_Kitchen_Tutorial_Custom TutorialName='KitchenDonuts'/></Object>
      <Object name='Button'><Event_Kitchen_Tutorial_Emit_Custom CustomEventParam='lid'/></Object></Object></Scene>)");
    RunFrames(2);
  }
  static Controller_Tutorial& Tutorial() { return *Controller_Tutorial::Instance(); }
  // Names the sequence the chef's clip is on, which is how the tests see the component's choice.
  static std::string Playing() { return Get<VectorClip>("Chef")->Sequence(); }
};

TEST_F(TutorialSceneHooksTest, AStepsSequencePlaysFromItsStepOnAndTheSceneCanBeginALessonOnce) {
  EXPECT_EQ(Playing(), "idle");
  Get<Starter_Kitchen_Tutorial_Custom>("Starter")->StartTutorial();
  ASSERT_EQ(Tutorial().CurTutorialName(), "KitchenDonuts");
  // Leads from step 0 to step 1, which is still below the condition's step 2, so the default
  // sequence stays. The frames after each event give the component time to follow the lesson.
  Tutorial().EmitEvent("skip");
  RunFrames(2);
  EXPECT_EQ(Playing(), "idle");
  // Ends step 1 and reaches step 2, the step named in the condition. The fry_food event below
  // moves past it, and wave goes on because no other condition takes over.
  Tutorial().EmitEvent("place_food", "DonutRaw");
  RunFrames(2);
  EXPECT_EQ(Playing(), "wave");
  Tutorial().EmitEvent("fry_food", "DonutRaw");
  RunFrames(2);
  EXPECT_EQ(Playing(), "wave") << "the step's gesture plays on";

  // Begun once, the scene's starter does not begin it again after it is finished.
  Tutorial().FinishTutorial("KitchenDonuts");
  // The reset removes the finished mark, so it is the starter's own memory of having begun the
  // lesson that stops a second start.
  Tutorial().ResetTutorial("KitchenDonuts");
  Get<Starter_Kitchen_Tutorial_Custom>("Starter")->StartTutorial();
  EXPECT_FALSE(Tutorial().IsTutorialActive());
  // Nothing runs: the custom event goes nowhere.
  Get<Event_Kitchen_Tutorial_Emit_Custom>("Button")->EmitEvent();
  EXPECT_FALSE(Tutorial().IsTutorialActive());
}

// A scene's button ends the step that waits for its own event, and no other.
TEST_F(TutorialSceneHooksTest, ASceneButtonSendsItsOwnCustomEventToTheRunningLesson) {
  Spawn(R"(<Object name='Jug'><Event_Kitchen_Tutorial_Emit_Custom CustomEventParam='cider_cup_full'/></Object>)");
  // The first step ends with "skip" and the second waits for the custom event "cider_cup_full".
  // The fixture's button sends "lid", so it reaches the running lesson but does not match the
  // step.
  ASSERT_TRUE(Tutorial().TryBeginTutorial("KitchenCupTray", 0));
  ASSERT_TRUE(Tutorial().EmitEvent("skip"));
  ASSERT_EQ(Tutorial().CurStepIndex(), 1);
  Get<Event_Kitchen_Tutorial_Emit_Custom>("Button")->EmitEvent();
  EXPECT_EQ(Tutorial().CurStepIndex(), 1) << "another button's event";
  Get<Event_Kitchen_Tutorial_Emit_Custom>("Jug")->EmitEvent();
  EXPECT_EQ(Tutorial().CurStepIndex(), 2);
}

// With the chef's help on the level, a step the helper does for the player is ended for them, a frame after it is
// shown.
TEST_F(TutorialSceneHooksTest, TheChefsHelpEndsItsStepAFrameAfterItIsShown) {
  Spawn(R"(<Object name='Helper'><Emit_Kitchen_Tutorial_Send TutorialName='KitchenDonuts' StepIndex='1'
      EmitEventName='place_food' EmitEventParam='DonutRaw'/></Object>)");
  Controller_Level::Instance()->SetDebugCurSubLevelId({"NewYork", 0, 0, 0});
  // Brings the lesson to step 1, the step the helper is set up for. A failed ASSERT here leaves
  // the lambda and not the test, so the calls below still run after it.
  const auto reachHelpedStep = [] {
    ASSERT_TRUE(Tutorial().TryBeginTutorial("KitchenDonuts", 0));
    ASSERT_TRUE(Tutorial().EmitEvent("skip"));
    ASSERT_EQ(Tutorial().CurStepIndex(), 1);
  };
  reachHelpedStep();
  RunFrames(2);
  EXPECT_EQ(Tutorial().CurStepIndex(), 1) << "no chef's help: the step waits for the player";

  // Finishing alone would keep the lesson from beginning again; the reset clears that mark for the
  // second run, the one with the booster.
  Tutorial().FinishTutorial("KitchenDonuts");
  Tutorial().ResetTutorial("KitchenDonuts");
  ASSERT_TRUE(Controller_Level::Instance()->TryAddCurBooster(BoosterName::ChefHelping));
  reachHelpedStep();
  // No frame has run since the step was reached, so the helper has not sent its event yet. One
  // frame later the step is over, and two more frames leave the index at 2.
  EXPECT_EQ(Tutorial().CurStepIndex(), 1) << "shown first";
  RunFrames(1);
  EXPECT_EQ(Tutorial().CurStepIndex(), 2);
  RunFrames(2);
  EXPECT_EQ(Tutorial().CurStepIndex(), 2) << "sent once";
}

// A lesson view shows one chef of its own at a time, a copy at its centre, and takes it away as it hides.
TEST_F(TutorialSceneHooksTest, ALessonViewShowsOneCopyOfItsChefAndTakesItAwayAsItHides) {
  Spawn(R"(<Object name='Chefs'><Object name='ChefView'><View_Tutrorial_Custom_Chef/></Object>
      <Object name='Grandma'/><Object name='Lady'/></Object>)");
  const Ref<SceneObject> grandma = Get("Chefs/Grandma");
  const Ref<SceneObject> lady = Get("Chefs/Lady");
  grandma->GetTransform().SetLocalPosition({5, 7, 0});
  const Ref<View_Tutrorial_Custom_Chef> view = Get<View_Tutrorial_Custom_Chef>("ChefView");
  const Transform& shown = Get("ChefView")->GetTransform();
  // Clearing a view that shows nothing must be harmless, since no chef has been set up yet.
  view->ClearChefObject();
  RunFrames(1);
  EXPECT_EQ(shown.ChildCount(), 0) << "nothing shown, nothing taken";

  // The copy is there at once, without a frame. It is placed at the view's own origin although its
  // template stands at (5, 7, 0), and the template keeps its position.
  view->SetUp(grandma);
  ASSERT_EQ(shown.ChildCount(), 1);
  EXPECT_EQ(shown.GetChild(0)->LocalPosition(), (Vector3{0, 0, 0}));
  EXPECT_EQ(grandma->GetTransform().LocalPosition(), (Vector3{5, 7, 0})) << "the template stays as it was";

  view->SetUp(lady);
  // A frame is run before counting because the earlier copy need not be gone at the moment the new
  // one is made.
  RunFrames(1);
  ASSERT_EQ(shown.ChildCount(), 1) << "the earlier chef goes";
  EXPECT_EQ(shown.GetChild(0)->GetObject().Name(), "Lady");

  // Hiding does two things: it switches the view off and removes the copy. The templates given to
  // SetUp() belong to the scene and stay active.
  view->Hide();
  RunFrames(1);
  EXPECT_FALSE(Get("ChefView")->IsActiveSelf());
  EXPECT_EQ(shown.ChildCount(), 0);
  EXPECT_TRUE(lady->IsActiveSelf() && grandma->IsActiveSelf()) << "the templates stay";
}

}  // namespace

namespace {

class BoosterLessonPageTest : public CookingTest {
 protected:
  BoosterLessonPageTest() {
    StartCooking();
    OpenScene(R"(<Scene><Object name='Canvas'><Canvas/>
      <Object name='Lesson'><CanvasGroup/><TutorialBoosterPopup CanvasGroup='@.:CanvasGroup' root='@Pages/*'/>
        <Object name='Pages'><Object name='Protect'/><Object name='SellDouble'/><Object name='Freeze'/>
          <Object name='Quickly'/><Object name='Waiter'/><Object name='Sugar'/></Object></Object></Object></Scene>)");
    RunFrames(1);
  }
};

TEST_F(BoosterLessonPageTest, APageShowsAloneOnceSettledAndClosingItBeginsItsBoostersLesson) {
  const Ref<TutorialBoosterPopup> popup = Get<TutorialBoosterPopup>("Lesson");
  // Show() takes the booster's type and leaves active just the page whose name fits it:
  // BoosterWaiter shows Waiter and switches off the other five.
  popup->Show(TutorialBoosterPopup::BoosterType::BoosterWaiter);
  for (const Ref<SceneObject>& page : popup->Pages) {
    EXPECT_EQ(page->IsActiveSelf(), page->Name() == "Waiter") << page->Name();
  }
  EXPECT_EQ(popup->Fade->Alpha(), 0) << "hidden until its layout settles";
  // Counted from Show(), the alpha is 0 at once and after one frame, and 1 after three. Showing it
  // earlier would let the player see the page before its layout is rebuilt.
  RunFrames(1);
  EXPECT_EQ(popup->Fade->Alpha(), 0) << "the layout is rebuilt a frame on, and shown the frame after";
  RunFrames(2);
  EXPECT_EQ(popup->Fade->Alpha(), 1);

  // Closing the popup itself starts the lesson of the booster last shown, so no further call is
  // needed from whoever opened it.
  popup->SelfHide();
  EXPECT_FALSE(popup->GetObject().IsActiveSelf());
  EXPECT_EQ(Controller_Tutorial::Instance()->CurTutorialName(), "BoosterWaiter");
}

}  // namespace

namespace {

// Needs the whole game running, since a click has to reach a lesson through Controller_Tutorial.
class TutorialTargetClicksTest : public CookingTest {
 protected:
  TutorialTargetClicksTest() { StartCooking(); }
  static Controller_Tutorial& Tutorial() { return *Controller_Tutorial::Instance(); }
};

TEST_F(TutorialTargetClicksTest, AClickOnATargetSendsItsKeyAsTheStepsEventOnceItsButtonIsBound) {
  // Pause has its button and key from the start, while Late has neither and receives them during
  // the test.
  Spawn(R"(<Object><Canvas/>
    <Object name="Pause" size="100 100"><Button/><TutorialUITarget Target="kitchen_pause"/></Object>
    <Object name="Late" size="100 100"><TutorialUITarget/></Object></Object>)");
  RunFrames();
  EXPECT_FALSE(TutorialUITarget::Find(TutorialTargetType::None)) << "a target without a key is never registered";
  ASSERT_TRUE(Tutorial().TryBeginTutorial("PauseBoosters"));
  // Moves past the opening step to index 1, the step that waits for the target's key,
  // kitchen_pause, as its event.
  Tutorial().EmitEvent("skip");
  ASSERT_EQ(Tutorial().CurStepIndex(), 1);

  // A button given after waking says nothing until it is bound.
  const Ref<TutorialUITarget> late = Get<TutorialUITarget>("Late");
  // Late takes the same key as Pause, so a click on either can end the step once its button is
  // bound.
  late->SetupKey(TutorialTargetType::kitchen_pause);
  late->Button = Get<SceneObject>("Late")->AddComponent<Button>();
  late->Button->OnClick();
  EXPECT_EQ(Tutorial().CurStepIndex(), 1);
  // Connects the button assigned by hand. The click before it changed nothing and the same click
  // after it ends the last step, so code that sets Button later must make this call itself.
  late->TryBindButton();
  late->Button->OnClick();
  EXPECT_TRUE(Tutorial().IsTutorialFinished("PauseBoosters")) << "the key is the step's event";

  // The first target's own button, bound as it woke, speaks too.
  Tutorial().ResetTutorial("PauseBoosters");
  // Begins directly at step 1, which the reset above makes possible after the lesson was finished,
  // so a single click on Pause is enough to end it.
  ASSERT_TRUE(Tutorial().TryBeginTutorial("PauseBoosters", 1));
  Get<Button>("Pause")->OnClick();
  EXPECT_TRUE(Tutorial().IsTutorialFinished("PauseBoosters"));
}

}  // namespace
