#include <gtest/gtest.h>

#include "cooking/ui/rewards/reward_components.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/scroll_view.h"
#include "lobby/ui/rewards/cook_reward_popup.h"
#include "support/lobby_test.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

using Setup_Event_PrizeRewards::Reward_Common;

class CookRewardPopupTest : public LobbyTest {
 protected:
  void SetUp() override {
    LobbyTest::SetUp();
    OpenGameScene(R"({"IsFirstPlay":1})");
  }

  /// `entries` rows in each of `components` components; the last row reads "x2" in place of its count.
  static std::vector<IRewardComponent> Rewards(int components, int entries) {
    std::vector<IRewardComponent> all;
    for (int c = 0; c < components; ++c) {
      std::vector<IRewardComponent::Row> rows(entries);
      for (int e = 0; e < entries; ++e) rows[e].Count = 10 * c + e;
      rows.back().Format = "x2";
      all.push_back(Reward_Common(rows));
    }
    return all;
  }

  /// The texts of the items on show, and whether the list scrolls.
  static std::pair<std::string, bool> Shown() {
    RunSeconds(1);
    std::string texts;
    const auto& content = Get<ScrollView>("CookReward/Panel/Body/Well/Scroll")->Content();
    for (const auto& item : content.Children()) {
      if (item->IsActiveSelf()) texts += item->Find("Count")->GetComponent<Text>()->PlainText() + " ";
    }
    return {texts, Get<ScrollView>("CookReward/Panel/Body/Well/Scroll")->IsEnabled()};
  }
};

TEST_F(CookRewardPopupTest, ItShowsEveryEntryAndScrollsForMoreThanEightOfThem) {
  UIViewController::ShowView(ViewDB::CookReward, Rewards(3, 4));
  EXPECT_EQ(Shown(), std::pair(std::string("0 1 2 x2 10 11 12 x2 20 21 22 x2 "), true))
      << "12 entries in 3 components: the third row is reached by scrolling";
  const auto scroll = Get<ScrollView>("CookReward/Panel/Body/Well/Scroll");
  EXPECT_NEAR(scroll->Content().WorldRect().Max().y, scroll->Viewport().WorldRect().Max().y, 1) << "from the top";

  UIViewController::HideView(ViewDB::CookReward);
  UIViewController::ShowView(ViewDB::CookReward, Rewards(8, 1));
  EXPECT_EQ(Shown(), std::pair(std::string("x2 x2 x2 x2 x2 x2 x2 x2 "), false))
      << "the items are used again, and only these show";

  UIViewController::HideView(ViewDB::CookReward);
  UIViewController::ShowView(ViewDB::CookReward, Rewards(1, 1));
  EXPECT_EQ(Shown(), std::pair(std::string("x2 "), false));
  const Rect item = scroll->Content().Children()[0]->WorldRect();
  EXPECT_NEAR(item.Center().y, scroll->Viewport().WorldRect().Center().y, 1)
      << "a lone item rests in the middle of the well";
  EXPECT_NEAR(item.Center().x, scroll->Viewport().WorldRect().Center().x, 1);
}

TEST_F(CookRewardPopupTest, FilledAfterOpeningItTakesItsTitle) {
  const auto popup = UIViewController::ShowView<CookRewardPopup>(ViewDB::CookReward);
  popup->Init({}, "reward_title_1");
  EXPECT_EQ(Shown().first, "") << "nothing to show leaves it as it was";
  popup->Init({{Sprite(), "+5"}}, "reward_title_1");
  EXPECT_EQ(Shown().first, "+5 ");
  EXPECT_EQ(Get<Text>("CookReward/Panel/Title/Label")->PlainText(), "Kitchen complete!");
}

// Shown by name with its rewards alone it takes the common title; filled from counted pictures it shows them all;
// what was asked to run at its close runs once.
TEST_F(CookRewardPopupTest, ItsCommonTitleEveryCountedPictureAndAOneTimeCloseStep) {
  UIViewController::ShowView(ViewDB::CookReward, Rewards(1, 1));
  RunSeconds(1);
  const std::string common = Get<Text>("CookReward/Panel/Title/Label")->PlainText();
  EXPECT_EQ(common, "Well done!");
  UIViewController::HideView(ViewDB::CookReward);
  RunSeconds(1);

  const auto popup = UIViewController::ShowView<CookRewardPopup>(ViewDB::CookReward);
  popup->SetView(RewardsInfoData::GetRewardsInfo({"Coin", "Diamond", "Energy"}, {4, 5, 6}), "reward_title");
  EXPECT_EQ(Shown().first, "4 5 6 ");
  int closed = 0;
  CookRewardPopup::HideAction() = {this, [&closed] { ++closed; }};
  UIViewController::HideView(ViewDB::CookReward);
  RunSeconds(1);
  UIViewController::ShowView(ViewDB::CookReward, Rewards(1, 1));
  RunSeconds(1);
  UIViewController::HideView(ViewDB::CookReward);
  RunSeconds(1);
  EXPECT_EQ(closed, 1);
}

// A title term given with the rewards names the popup, an empty one leaves the common title; opened with nothing, it
// shows no items and keeps the title it had until it is filled.
TEST_F(CookRewardPopupTest, ATitleTermGivenWithTheRewardsAndAnEmptyOpening) {
  const auto title = [] {
    RunSeconds(1);
    return Get<Text>("CookReward/Panel/Title/Label")->PlainText();
  };
  UIViewController::ShowView(ViewDB::CookReward, Rewards(1, 2), std::string("reward_title_1"));
  EXPECT_EQ(title(), "Kitchen complete!");
  UIViewController::HideView(ViewDB::CookReward);
  UIViewController::ShowView(ViewDB::CookReward, Rewards(1, 1), std::string());
  EXPECT_EQ(title(), "Well done!");
  UIViewController::HideView(ViewDB::CookReward);

  UIViewController::ShowView(ViewDB::CookReward, Rewards(1, 2), std::string("reward_title_1"));
  RunSeconds(1);
  UIViewController::HideView(ViewDB::CookReward);
  RunSeconds(1);
  UIViewController::ShowView(ViewDB::CookReward);
  EXPECT_EQ(Shown(), std::pair(std::string(), false));
  EXPECT_EQ(title(), "Kitchen complete!");
}

}  // namespace
