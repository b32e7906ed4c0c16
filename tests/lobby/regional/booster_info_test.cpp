/*
 * Drives the lobby's booster popup, and once the kitchen's own purchase window, then checks the
 * gems, the boosters held and the views left open. Open seeds the gem balance through a JSON
 * profile before it shows the popup, so changed definitions are set ahead of it. Buy taps by path,
 * and the results are read back from the user record and the controllers. An ordinary purchase
 * also needs the BigVariant dialog answered with Ok, while the shop lesson's pack arrives with Buy
 * alone.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "cooking/kitchen/starter_kitchen.h"
#include "cooking/state/economy/controller_boosters.h"
#include "cooking/state/messaging/controller_statistics.h"
#include "cooking/state/model/level_stats.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "engine/render/text.h"
#include "engine/ui/button.h"
#include "support/cooking_test.h"
#include "utils/lobby/button_common.h"
#include "views/ui_view_controller.h"

namespace {

/// The burn guard's popup, which sells its pack of ten for 60 gems.
class BoosterInfoTest : public CookingTest {
 protected:
  void Open(int jewels) {
    OpenGameScene(R"({"IsFirstPlay":1,"Jewel":)" + std::to_string(jewels) + "}");
    RunSeconds(1);
    UIViewController::ShowView(ViewDB::BoosterInfo, BoosterName::NotOvercook);
    RunSeconds(1);
  }
  static int Held() { return Controller_Boosters::Instance()->GetBoosterCount(BoosterName::NotOvercook); }
  static Text& Price() { return *Get<Text>("BoosterInfo/Panel/Body/Buy/Price/Amount"); }
  static ButtonCommon::State BuyState() { return Get<ButtonCommon>("BoosterInfo/Panel/Body/Buy")->GetState(); }
  // A single tap, with no answer to any dialog that follows, so each test decides what happens
  // next.
  void Buy() { RunScript("tap BoosterInfo/Panel/Body/Buy\nwait 1"); }
};

TEST_F(BoosterInfoTest, ExactlyThePriceBuysTheLargestCountedPackAndLeavesNothing) {
  // The boundary case: 60 gems against a price of 60 must still buy, leaving 60 - 60 = 0.
  Open(60);
  EXPECT_EQ(Get<Text>("BoosterInfo/Panel/Body/Picture/Count")->PlainText(), "X10") << "the pack of ten, not of three";
  EXPECT_EQ(Price().PlainText(), "60");
  EXPECT_EQ(Price().GetColor(), *Color::TryParseHex("#f6f9fc"));
  EXPECT_EQ(BuyState(), ButtonCommon::State::Green);
  EXPECT_TRUE(Get("BoosterInfo/Panel/Body/Buy")->IsActiveSelf());
  EXPECT_FALSE(Get("BoosterInfo/Panel/Body/Go")->IsActiveSelf()) << "every booster can be bought";
  Buy();
  RunScript("tap BigVariant/Body/Ok\nwait 1");
  EXPECT_EQ(Held(), 10);
  EXPECT_EQ(User().Jewel.Value(), 0);
  EXPECT_FALSE(UIViewController::CheckView(ViewDB::BoosterInfo)) << "a purchase closes the popup";
  // Matching name and third detail together and expecting exactly 1 catches a missing report as
  // well as a doubled one.
  const auto& reported = Controller_Statistics::Instance()->RecentEvents();
  EXPECT_EQ(std::ranges::count_if(
                reported,
                [](const auto& event) { return event.Name == "NotOvercook" && event.Details3 == "single_boost_pack"; }),
            1)
      << "the pack is reported as one bought alone";
}

// The go button of a locked booster takes the player from the popup to the region's levels. No booster is locked
// today, so the button is shown here by hand.
TEST_F(BoosterInfoTest, GoLeavesThePopupForTheRegionsLevels) {
  Open(0);
  Get("BoosterInfo/Panel/Body/Go")->SetActive(true);
  Get<Button>("BoosterInfo/Panel/Body/Go")->Click();
  RunSeconds(1);
  EXPECT_FALSE(UIViewController::CheckView(ViewDB::BoosterInfo));
  EXPECT_TRUE(UIViewController::CheckView(ViewDB::Regional));
  EXPECT_EQ(User().Jewel.Value(), 0);
}

TEST_F(BoosterInfoTest, OneGemShortOffersGemsOverThePopupAndBuysNothing) {
  Open(59);
  EXPECT_EQ(Price().GetColor(), *Color::TryParseHex("#f04242"));
  // Gray is only a look here: the button still takes the tap below and answers it with the gem
  // offer.
  EXPECT_EQ(BuyState(), ButtonCommon::State::Gray);
  Buy();
  EXPECT_TRUE(UIViewController::CheckView(ViewDB::GemNotEnough));
  RunScript("back\nwait 1");
  EXPECT_TRUE(UIViewController::CheckView(ViewDB::BoosterInfo)) << "the popup waits beneath";
  EXPECT_EQ(Held(), 0);
  EXPECT_EQ(User().Jewel.Value(), 59);
}

TEST_F(BoosterInfoTest, TheBoostersShopLessonGivesThePackAwayToAPlayerWithoutGems) {
  Open(0);
  // The lesson begins after the popup is already open, so the popup has to heed it at the tap.
  // Without it, 0 gems against a price of 60 would lead to GemNotEnough.
  Controller_Tutorial::Instance()->ForceBeginTutorialForDebug(
      Controller_Tutorial::GetTutorialNameShop(BoosterName::NotOvercook));
  Buy();
  EXPECT_FALSE(UIViewController::CheckView(ViewDB::GemNotEnough));
  EXPECT_EQ(Held(), 10);
  EXPECT_EQ(User().Jewel.Value(), 0);
}

// A pack without a count of its own is never the one sold, wherever it stands among the booster's packs.
TEST_F(BoosterInfoTest, APackWithoutItsOwnCountIsPassedOver) {
  std::string defs = ContentFiles::Read("Configs/Configs/DefsConfig.xml");
  const std::string tens = R"(<pack name="NotOvercook_10" count="10" allow_in_shop="true" is_best="true">)";
  // The offset skips the opening tag and then the price and closing tag, which puts the new pack
  // right after the pack of ten as its sibling. Both literals must match the configuration
  // character for character. The count is the largest int, so choosing simply by highest count
  // would pick this pack and show 999.
  defs.insert(defs.find(tens) + tens.size() + std::string_view(R"(<price real="60"/></pack>)").size(),
              R"(<pack name="NotOvercook_All" count="2147483647"><price real="999"/></pack>)");
  SetDefs(defs);
  Open(60);
  EXPECT_EQ(Get<Text>("BoosterInfo/Panel/Body/Picture/Count")->PlainText(), "X10");
  EXPECT_EQ(Price().PlainText(), "60");
}

// The lobby's views end with the lobby, so a level's booster button sells through the kitchen's own window; a purchase
// there counts its pack and spoons in the level's figures.
TEST_F(BoosterInfoTest, APurchaseInALevelCountsItsPackAndSpoonsInThatLevel) {
  OpenGameScene(R"({"Jewel":100,"GameLockSetting":{"Freeze":true}})");
  RunScript("wait-for GameScene 60\nlevel NewYork 0 9\ncook 6");
  const Ref<Starter_Kitchen>& kitchen = Starter_Kitchen::Instance();
  ASSERT_TRUE(kitchen && kitchen->CurLevelStats);
  RunScript(
      "tap Pause\nwait-for Window_Pause/Page/Panel/Body/Boosters 5\nwait 1\n"
      "tap Window_Pause/Page/Panel/Body/Boosters/NotOvercook/Unlock/Plate\nwait-for Window_Buy_Booster 5\nwait 1");
  EXPECT_FALSE(UIViewController::CheckView(ViewDB::BoosterInfo));
  RunScript("tap Window_Buy_Booster/Page/Panel/Body/Buy\nwait 1\ntap BigVariant/Body/Ok\nwait 1");
  const BoosterName booster = BoosterName::NotOvercook;
  const int bought = Controller_Boosters::Instance()->GetBoosterCount(booster);
  // The pack's size is read, not assumed. It must be above zero, since with nothing bought the two
  // checks below would pass as 0 == 0.
  ASSERT_GT(bought, 0);
  const LevelStats& stats = *kitchen->CurLevelStats;
  // SpentReal and Jewel describe the same balance: if 60 of the 100 go, 40 remain and SpentReal
  // must be 60.
  EXPECT_EQ(stats.SpentReal, 100 - User().Jewel.Value());
  // The list holds one entry for each booster, not for each pack, so a pack of ten adds ten
  // entries.
  EXPECT_EQ(std::ranges::count(stats.CollectedBoosters, booster), bought);
}

}  // namespace
