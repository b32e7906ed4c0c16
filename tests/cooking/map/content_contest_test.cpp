/*
 * Exercises two components that show one of several child objects according to a kind: one picks
 * by ExtraTargetType, the other by LevelType. Each test spawns a small tree from XML, calls
 * SetupForLevel and reads back which children are active in their own right. A repeated call on
 * the same component has to undo what the previous one showed, so the order of calls inside a test
 * matters.
 */
#include <gtest/gtest.h>

#include "base/exception.h"
#include "cooking/map/content_contest.h"
#include "cooking/map/content_extra_level.h"
#include "engine/scene/scene_object.h"
#include "support/engine_test.h"

namespace {

using ContentContestTest = EngineTest;

TEST_F(ContentContestTest, OnlyThePictureOfWhatTheContestCountsShows) {
  // Drinks starts inactive and Fish active, the reverse of what the first call must leave, so that
  // call has to switch one on and the other off. No Item names Spare, so it must stay active
  // throughout.
  Spawn(R"(<Object name="Contest"><Content_Contest><Content>
      <Item TargetType="Drinks" Holder="@Drinks"/><Item TargetType="Fish" Holder="@Fish"/></Content></Content_Contest>
    <Object name="Drinks" active="false"/><Object name="Fish"/><Object name="Spare"/></Object>)");
  const auto contest = Get<Content_Contest>("Contest");
  // Joins the active names in a fixed order without a separator, so "DrinksSpare" means Drinks and
  // Spare are on and Fish is off.
  const auto shown = [] {
    std::string names;
    for (const char* name : {"Drinks", "Fish", "Spare"}) {
      if (Get(name)->IsActiveSelf()) names += name;
    }
    return names;
  };
  contest->SetupForLevel(ExtraTargetType::Drinks);
  EXPECT_EQ(shown(), "DrinksSpare") << "its own kind, the other variant hidden";
  contest->SetupForLevel(ExtraTargetType::Meat);
  EXPECT_EQ(shown(), "Spare") << "a kind it has no picture of shows none of its own";
  // Fish is shown first to give HideAll something to hide; after Meat both pictures were already
  // off.
  contest->SetupForLevel(ExtraTargetType::Fish);
  contest->HideAll();
  EXPECT_EQ(shown(), "Spare");
}

// A kind listed twice is the author's fault: both pictures are hidden and the use fails, for each variant picker.
TEST_F(ContentContestTest, AKindListedTwiceHidesEveryVariantAndFails) {
  Spawn(R"(<Object name="Contest"><Content_Contest><Content>
      <Item TargetType="Drinks" Holder="@Drinks"/><Item TargetType="Drinks" Holder="@Spare"/></Content></Content_Contest>
    <Content_Extra_Level Types="Diner Diner" Holders="@Drinks @Spare"/>
    <Object name="Drinks"/><Object name="Spare"/></Object>)");
  EXPECT_THROW(Get<Content_Contest>("Contest")->SetupForLevel(ExtraTargetType::Drinks), InvalidOperationException);
  EXPECT_FALSE(Get("Drinks")->IsActiveSelf() || Get("Spare")->IsActiveSelf());
  // The first picker left both objects hidden, so one is switched on again; otherwise the last
  // check would hold even if the second picker hid nothing.
  Get("Drinks")->SetActive(true);
  EXPECT_THROW(Get<Content_Extra_Level>("Contest")->SetupForLevel(LevelType::Diner), InvalidOperationException);
  EXPECT_FALSE(Get("Drinks")->IsActiveSelf() || Get("Spare")->IsActiveSelf());
}

// An event's window and the kitchen's backdrop wear the variant of the level's kind, and none for a kind without one.
TEST_F(ContentContestTest, OnlyTheVariantOfTheLevelsKindShows) {
  // Types and Holders pair up by position: FoodCourt is second in one list, so it shows Court,
  // second in the other.
  const Ref<Content_Extra_Level> content = Spawn(R"(<Object name="Kinds"><Content_Extra_Level Types="Diner FoodCourt"
      Holders="@Diner @Court"/><Object name="Diner"/><Object name="Court"/></Object>)")
                                               ->GetComponent<Content_Extra_Level>();
  const auto shown = [] { return std::pair{Get("Diner")->IsActiveSelf(), Get("Court")->IsActiveSelf()}; };
  content->SetupForLevel(LevelType::FoodCourt);
  EXPECT_EQ(shown(), std::pair(false, true));
  // Normal is not among the Types, so Court, left on by the call before, must go off with nothing
  // taking its place.
  content->SetupForLevel(LevelType::Normal);
  EXPECT_EQ(shown(), std::pair(false, false));
}

}  // namespace
