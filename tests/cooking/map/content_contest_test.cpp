#include <gtest/gtest.h>

#include "cooking/map/content_contest.h"
#include "engine/scene/scene_object.h"
#include "support/engine_test.h"

namespace {

using ContentContestTest = EngineTest;

TEST_F(ContentContestTest, OnlyThePictureOfWhatTheContestCountsShows) {
  Spawn(R"(<Object name="Contest"><Content_Contest><Content>
      <Item TargetType="Drinks" Holder="@Drinks"/><Item TargetType="Fish" Holder="@Fish"/>
      <Item TargetType="Drinks" Holder="@Spare"/></Content></Content_Contest>
    <Object name="Drinks" active="false"/><Object name="Fish"/><Object name="Spare"/></Object>)");
  const auto contest = Get<Content_Contest>("Contest");
  const auto shown = [] {
    std::string names;
    for (const char* name : {"Drinks", "Fish", "Spare"}) {
      if (Get(name)->IsActiveSelf()) names += name;
    }
    return names;
  };
  contest->SetupForLevel(ExtraTargetType::Drinks);
  EXPECT_EQ(shown(), "Drinks") << "the first of a kind, the others hidden";
  contest->SetupForLevel(ExtraTargetType::Meat);
  EXPECT_EQ(shown(), "") << "a kind it has no picture of shows none";
  contest->SetupForLevel(ExtraTargetType::Fish);
  contest->HideAll();
  EXPECT_EQ(shown(), "");
}

}  // namespace
