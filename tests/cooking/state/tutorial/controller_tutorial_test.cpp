/*
 * Drives the lesson engine through a campaign of seven small lessons, sending it kitchen events by
 * hand and checking the step it is on, the messages it fires, the profile and the cooking save. A
 * test begins a lesson by the gated way or the testers' one, steps it with EmitEvent and reads the
 * state back from the one shared controller. The running lesson's step lies in the profile's
 * LastPlayTutorialInfo, the finished ones in the set that Save and Load handle. RestartCooking
 * between an action and its check shows what outlives the session.
 */
#include "cooking/state/tutorial/controller_tutorial.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "analytics/analytics_controller.h"
#include "base/strings.h"
#include "cooking/state/core/controller_settings.h"
#include "events/tutorial_events.h"
#include "framework/events/event_manager.h"
#include "support/campaign_test.h"
#include "support/fake_analytics.h"

namespace {

class TutorialEngineTest : public CampaignTest {
 protected:
  TutorialEngineTest() {
    // Grill has params and a way back, Tips waits on one blocker and Dessert on two, Recap names
    // Grill in depend, Blank has no steps, Pasta belongs to another town and Nowhere to a region
    // that the engine reports as invalid. The tests rely on these names and step counts, so a
    // change here shifts their expectations.
    StartCampaign(R"xml(<tutorials>
      <tutorial name='Grill' region='(Paris,0)'>
        <step event='place_food' param='Patty' rev_event='trash_food'/>
        <step event='done_order' rev_event='trash_food' rev_param='Bun' pause='true'/>
      </tutorial>
      <tutorial name='Tips' region='(Paris,0)'><blocker name='Grill'/><step event='grab_tip'/></tutorial>
      <tutorial name='Recap' region='(Paris,1)' depend='Grill'><step event='skip'/></tutorial>
      <tutorial name='Dessert' region='(Paris,1)'><blocker name='Grill'/><blocker name='Recap'/><step event='skip'/></tutorial>
      <tutorial name='Blank' region='(Paris,0)'/>
      <tutorial name='Pasta' region='(Rome,0)'><step event='skip'/></tutorial>
      <tutorial name='Nowhere' region='(Atlantis,0)'><step event='skip'/></tutorial></tutorials>)xml");
  }
  static Controller_Tutorial& Tutorial() { return *Controller_Tutorial::Instance(); }
};

TEST_F(TutorialEngineTest, EventsStepItBothWaysAndItsFollowUpBegins) {
  FakeAnalytics& analytics = FakeAnalytics::Install();
  AnalyticsController::RuntimeInit();
  analytics.FinishFirebaseCheck(AnalyticsKit::Available);
  // Tips is blocked by Grill, so as a follow-up it can begin only once Grill is finished, which
  // the done_order below brings about.
  ASSERT_TRUE(Tutorial().TryBeginTutorial("Grill", "Tips"));
  EXPECT_FALSE(Tutorial().TryBeginTutorial("Recap")) << "one at a time";
  // The rows run in order on one lesson, each from the step where the row before left it. At step
  // 0 trash_food is taken, but there is no earlier step, so the index stays 0. At step 1 it needs
  // the rev_param: Patty is refused, Bun leads back to 0.
  const struct {
    const char *Event, *Param;
    bool Taken;
    int Step;
  } events[] = {{"trash_food", "", true, 0},       {"place_food", "Bun", false, 0}, {"place_food", "Patty", true, 1},
                {"trash_food", "Patty", false, 1}, {"trash_food", "Bun", true, 0},  {"place_food", "Patty", true, 1}};
  int moves = 0;
  // Subscribed after the begin, so the change that announces step 0 is not counted. The rows move
  // 0 to 1, 1 to 0 and 0 to 1 again, hence three.
  EventManager::Subscribe<Tutorial_Change>(this, [&moves] { ++moves; });
  for (const auto& e : events) {
    EXPECT_EQ(Tutorial().EmitEvent(e.Event, e.Param), e.Taken) << e.Event;
    EXPECT_EQ(Tutorial().CurStepIndex(), e.Step) << e.Event;
  }
  EXPECT_EQ(moves, 3) << "a step back from the first step goes nowhere and says nothing";
  EXPECT_TRUE(Tutorial().IsTutorialPause());
  // This step names no param, so any value completes it. As it is Grill's last step, the lesson
  // finishes and Tips begins within the same call.
  Tutorial().EmitEvent("done_order", "anything");
  EXPECT_EQ(Tutorial().CurTutorialName(), "Tips");
  // Each step forward is reported by the step it reaches, the last by the count of steps.
  std::vector<std::string> reached;
  for (const AnalyticsCall& call : analytics.Calls) {
    // Patty was taken twice, which gives two entries of _1, and the finish gives _2. The step back
    // and the begin of Tips add none.
    if (call.Name == "complete_noviceguide") reached.push_back(call.Values.At("guide_step").ToString());
  }
  EXPECT_EQ(reached, (std::vector<std::string>{"[Grill]_1", "[Grill]_1", "[Grill]_2"}));

  // Finishing Grill dropped its entry from the profile, so only Tips is left there. The restart
  // does not resume it by itself: nothing is active until TryContinueTutorial is called.
  RestartCooking();
  EXPECT_TRUE(Tutorial().IsTutorialFinished("Grill"));
  EXPECT_FALSE(Tutorial().IsTutorialActive());
  EXPECT_EQ(User().LastPlayTutorialInfo.Keys(), std::vector<std::string>{"Tips"});
  // The task is not awaited, yet the checks follow at once, so the lesson must be finished before
  // this call returns.
  Tutorial().TryContinueTutorial("Tips", 0).Forget();
  EXPECT_TRUE(Tutorial().IsTutorialFinished("Tips")) << "it has no rule to go on by";
  EXPECT_TRUE(User().LastPlayTutorialInfo.empty());
}

// The kitchen marks a lesson from its start, before it is current; the overlay and the kits read a step already
// saved; with lessons switched off a begin runs through to its finish within the call.
TEST_F(TutorialEngineTest, ABeginIsToldBeforeItIsCurrentAndEachStepOnceItIsSaved) {
  // Each handler writes down what it can read at the moment it is called, so the list shows both
  // the order of the messages and how far the engine's state had got.
  std::vector<std::string> heard;
  EventManager::Subscribe<TutorialStart>(this,
                                         [&] { heard.push_back(Format("start {0}", Tutorial().IsTutorialActive())); });
  EventManager::Subscribe<Tutorial_Change>(this, [&](const Tutorial_Change& e) {
    const int* saved = User().LastPlayTutorialInfo.Find(e.TutorialName);
    // A missing entry is written as -1, which is no step index, so a change fired before its step
    // was saved would show up in the comparison.
    heard.push_back(Format("{0} {1} saved {2}", e.TutorialName, e.StepIndex, saved ? *saved : -1));
  });
  EventManager::Subscribe<Tutorial_Finish>(this, [&](const Tutorial_Finish& e) {
    heard.push_back(
        Format("finish {0} {1} {2}", e.TutorialName, e.Skip, Tutorial().IsTutorialFinished(e.TutorialName)));
  });
  ASSERT_TRUE(Tutorial().TryBeginTutorial("Grill"));
  EXPECT_EQ(heard, (std::vector<std::string>{"start False", "Grill 0 saved 0"}));
  heard.clear();
  Tutorial().EmitEvent("place_food", "Patty");
  Tutorial().EmitEvent("done_order");
  EXPECT_EQ(heard, (std::vector<std::string>{"Grill 1 saved 1", "finish Grill False True"}));
  heard.clear();
  Controller_Settings::Instance()->DisableTutorials();
  // Grill was finished above, so Tips is no longer blocked; its one step then completes without a
  // grab_tip.
  ASSERT_TRUE(Tutorial().TryBeginTutorial("Tips"));
  EXPECT_EQ(heard, (std::vector<std::string>{"start False", "Tips 0 saved 0", "finish Tips False True"}));
}

TEST_F(TutorialEngineTest, WhatMayBeginDependsOnWhatIsFinished) {
  // Tips and Dessert are held by their blockers, Blank has no step to run and Unknown is not
  // defined.
  for (const char* name : {"Tips", "Dessert", "Blank", "Unknown"})
    EXPECT_FALSE(Tutorial().CanBeginTutorial(name)) << name;
  // With lessons switched off, a begin is also a finish, so the rest of the test completes a
  // lesson just by beginning it.
  Controller_Settings::Instance()->DisableTutorials();
  EXPECT_TRUE(Tutorial().TryBeginTutorial("Tips", "Grill")) << "the follow-up in its stead";
  EXPECT_FALSE(Tutorial().CanBeginTutorial("Dessert")) << "one of its blockers is still to do";
  EXPECT_TRUE(Tutorial().TryBeginTutorial("Recap"));
  EXPECT_TRUE(Tutorial().CanBeginTutorial("Dessert"));
  EXPECT_TRUE(Tutorial().CanBeginTutorial("Tips"));
  // The lesson and its follow-up are both finished by now, so neither can begin.
  EXPECT_FALSE(Tutorial().CanBeginTutorial("Recap", "Grill"));
  // Recap was finished too, but it names Grill in depend, so resetting Grill makes it available
  // again. Unlike a blocker, depend does not hold Recap back while Grill is undone.
  Tutorial().ResetTutorial("Grill");
  EXPECT_TRUE(Tutorial().CanBeginTutorial("Recap"));
}

// The finished set is kept in the cooking save: flags in any case, a later entry over an earlier one, and no entry
// without its name.
TEST_F(TutorialEngineTest, TheFinishedSetReadsAnyCaseAndRefusesANamelessEntry) {
  // An unreadable value such as maybe and a missing one both read as not finished; neither makes
  // the load fail.
  const XmlDocument saved = XmlDocument::Parse(R"(<root starter_pack_window_shown='TRUE'>
    <tutorial name='Grill' value='True'/><tutorial name='Tips' value='true'/><tutorial name='Tips' value='FALSE'/>
    <tutorial name='Recap' value='maybe'/><tutorial name='Blank'/></root>)");
  Tutorial().Load(saved.Root());
  EXPECT_TRUE(Tutorial().StarterPackWindowShown);
  EXPECT_TRUE(Tutorial().IsTutorialFinished("Grill"));
  for (const char* name : {"Tips", "Recap", "Blank"}) EXPECT_FALSE(Tutorial().IsTutorialFinished(name)) << name;

  const XmlDocument written = XmlDocument::Parse("<root/>");
  Tutorial().Save(written.Root());
  // Saving writes lower-case flags and one entry for each name, in order of first appearance, and
  // keeps the false ones. The replace evens out the space that the writer may put before the
  // closing slash.
  EXPECT_EQ(Strings::Replace(written.Root().OuterXml(), " />", "/>"),
            R"(<root starter_pack_window_shown="true"><tutorial name="Grill" value="true"/>)"
            R"(<tutorial name="Tips" value="false"/><tutorial name="Recap" value="false"/>)"
            R"(<tutorial name="Blank" value="false"/></root>)");

  // The message is checked as well as the throw, hence the try block; ADD_FAILURE covers a load
  // that returns normally.
  try {
    Tutorial().Load(XmlDocument::Parse("<root><tutorial value='true'/></root>").Root());
    ADD_FAILURE() << "a nameless entry was read";
  } catch (const Exception& error) {
    EXPECT_STREQ(error.what(), "GetNotEmptyStringAttr: string attribute wrong(name)");
  }
}

// Starting a town over forgets the lessons of each of its regions, and of no other town.
TEST_F(TutorialEngineTest, ATownStartedOverForgetsTheLessonsOfEachOfItsRegions) {
  for (const char* name : {"Grill", "Recap", "Pasta"}) Tutorial().DebugForceCompleteTutorial(name);
  // None of the lessons marked above lies in Atlantis, so this call has nothing to forget. The
  // restart below shows that the reset of Paris was saved and not just made in memory.
  Tutorial().ResetTutorials("Atlantis");
  Tutorial().ResetTutorials("Paris");
  RestartCooking();
  EXPECT_FALSE(Tutorial().IsTutorialFinished("Grill"));
  EXPECT_FALSE(Tutorial().IsTutorialFinished("Recap")) << "the second region too";
  EXPECT_TRUE(Tutorial().IsTutorialFinished("Pasta"));
}

// The testers' begin takes any lesson with steps, done or blocked, while none runs; it does not announce a start, but
// each step goes out and into the profile as usual. A lesson whose region is no region is reported.
TEST_F(TutorialEngineTest, TheTestersBeginSkipsTheGatesButNotTheSteps) {
  int starts = 0;
  std::vector<std::string> changes;
  EventManager::Subscribe<TutorialStart>(this, [&] { ++starts; });
  EventManager::Subscribe<Tutorial_Change>(this, [&](const Tutorial_Change& e) { changes.push_back(e.TutorialName); });
  Tutorial().ForceBeginTutorialForDebug("Tips");
  EXPECT_EQ(Tutorial().CurTutorialName(), "Tips") << "though its blocker is still to do";
  EXPECT_EQ(starts, 0);
  EXPECT_EQ(changes, std::vector<std::string>{"Tips"});
  EXPECT_EQ(User().LastPlayTutorialInfo.Keys(), std::vector<std::string>{"Tips"});
  // Neither call may replace the running lesson, whether the name is defined or not.
  Tutorial().ForceBeginTutorialForDebug("Grill");
  Tutorial().ForceBeginTutorialForDebug("Unknown");
  EXPECT_EQ(Tutorial().CurTutorialName(), "Tips") << "one at a time";
  Tutorial().FinishTutorial("Tips");
  EXPECT_FALSE(Tutorial().EmitEvent("grab_tip")) << "no lesson runs to take it";

  // The bad region is reported as an error but does not stop the begin.
  Tutorial().ForceBeginTutorialForDebug("Nowhere");
  EXPECT_EQ(Tutorial().CurTutorialName(), "Nowhere");
  const std::vector<std::string> errors = TakeErrors();
  EXPECT_TRUE(std::ranges::any_of(errors, [](const std::string& error) {
    return Strings::Contains(error, "Invalid tutorial region for 'Nowhere'");
  }));
}

// The definitions name a booster's lessons by these.
TEST(TutorialNamesTest, ABoostersLessonsAreNamedByItsName) {
  EXPECT_EQ(Controller_Tutorial::GetTutorialNameClickNPC(BoosterName::Freeze), "ClickNPC_Freeze");
  EXPECT_EQ(Controller_Tutorial::GetTutorialNameShop(BoosterName::NotOvercook), "Shop_NotOvercook");
  EXPECT_EQ(Controller_Tutorial::GetTutorialNameBooster(BoosterName::Cakes), "Booster_Cakes");
}

}  // namespace
