#include <gtest/gtest.h>

#include "cooking/state/economy/controller_boosters.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "engine/render/text.h"
#include "support/lobby_test.h"
#include "utils/lobby/button_common.h"
#include "views/ui_view_controller.h"

namespace {

/// The burn guard's popup, which sells its pack of ten for 60 gems.
class BoosterInfoTest : public LobbyTest {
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
  void Buy() { RunScript("tap BoosterInfo/Panel/Body/Buy\nwait 1"); }
};

TEST_F(BoosterInfoTest, ExactlyThePriceBuysTheLargestCountedPackAndLeavesNothing) {
  Open(60);
  EXPECT_EQ(Get<Text>("BoosterInfo/Panel/Body/Picture/Count")->PlainText(), "X10") << "the pack of ten, not of three";
  EXPECT_EQ(Price().PlainText(), "60");
  EXPECT_EQ(Price().GetColor(), *Color::TryParseHex("#f6f9fc"));
  EXPECT_EQ(BuyState(), ButtonCommon::State::Green);
  Buy();
  RunScript("tap BigVariant/Body/Ok\nwait 1");
  EXPECT_EQ(Held(), 10);
  EXPECT_EQ(User().Jewel.Value(), 0);
  EXPECT_FALSE(UIViewController::CheckView(ViewDB::BoosterInfo)) << "a purchase closes the popup";
}

TEST_F(BoosterInfoTest, OneGemShortOffersGemsOverThePopupAndBuysNothing) {
  Open(59);
  EXPECT_EQ(Price().GetColor(), *Color::TryParseHex("#f04242"));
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
  Controller_Tutorial::Instance()->ForceBeginTutorialForDebug(
      Controller_Tutorial::GetTutorialNameShop(BoosterName::NotOvercook));
  Buy();
  EXPECT_FALSE(UIViewController::CheckView(ViewDB::GemNotEnough));
  EXPECT_EQ(Held(), 10);
  EXPECT_EQ(User().Jewel.Value(), 0);
}

}  // namespace
