/*
 * Drives the popup that a chest on the map opens, from the click on the chest to what the player
 * holds afterwards. Open builds and clicks the chest, the test lets the popup settle, calls the
 * take handler directly and compares balances and finished quests with the starting profile. A
 * priced chest, one beyond the player's means and a free one are covered.
 */
#include <gtest/gtest.h>

#include "boot/profile/user_data.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/views/ui_view.h"
#include "lobby/features/quests/quest_local.h"
#include "lobby/features/treasure/treasure_reward_popup.h"
#include "lobby/map/interaction_objects.h"
#include "support/lobby_test.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

/// A chest on the map of a player with 100 jewels and 200 coins.
class TreasureRewardPopupTest : public LobbyTest {
 protected:
  void SetUp() override {
    OpenGameScene(R"({"IsFirstPlay":1,"Jewel":100,"Gold":200})");
    RunSeconds(2);
  }
  static Ref<TreasureRewardPopup> Popup() {
    return UIViewController::CheckView<TreasureRewardPopup>(ViewDB::TreasureReward);
  }
  // True only for a visible popup. The unaffordable case asks the controller by name instead,
  // since there the shop lies on top.
  static bool Shown() { return static_cast<bool>(UIView::FindVisible(ViewDB::TreasureReward)); }
  static bool Active(std::string_view path) { return Get(path)->IsActiveInHierarchy(); }
  static std::string Words() { return Get<Text>("TreasureReward/Panel/Body/Desc")->GetText(); }

  /// Taps the chest, as the router does when it wins.
  static void Open(CostData cost) {
    // The fields are filled before OnClicked, so the popup opens with this price and these two
    // rewards.
    const Ref<SceneObject> object = SceneObject::Create("Chest");
    const auto chest = object->AddComponent<ItemInteractionMysteryObj>();
    chest->itemInteractionType = ItemInteractionType::ShowTreasurePopup;
    chest->_costData = cost;
    chest->_itemDatas = {RewardItemInfo("Coin", 50), RewardItemInfo("Energy", 5)};
    chest->completeQuestID = 1010;
    chest->OnClicked();
  }
};

TEST_F(TreasureRewardPopupTest, APricedTreasureShowsItsPriceAndTakingItPaysGrantsAndCloses) {
  Open({Currencies::Diamond, 30});
  RunSeconds(1);
  ASSERT_TRUE(Shown());
  EXPECT_TRUE(Active("TreasureReward/Panel/Body/Open"));
  EXPECT_FALSE(Active("TreasureReward/Panel/Body/Take"));
  EXPECT_EQ(Get<Text>("TreasureReward/Panel/Body/Open/Price/Text")->GetText(), "30");
  EXPECT_EQ(Words(), "It's locked tight. Open it, and everything inside is yours.");
  EXPECT_TRUE(Active("TreasureReward/Panel/Body/Well/Slots/Reward2"));
  EXPECT_FALSE(Active("TreasureReward/Panel/Body/Well/Slots/Reward3")) << "one slot a reward";

  // The profile sets no energy, so the gain is measured from the value just before the press.
  const int energy = User().Energy.Value();
  Popup()->OnClickGetReward();
  RunSeconds(1);
  // 100 jewels less the price of 30; the coins below are 200 plus the 50 from the chest.
  EXPECT_EQ(User().Jewel.Value(), 70);
  EXPECT_EQ(User().Gold.Value(), 250);
  EXPECT_EQ(User().Energy.Value(), energy + 5);
  EXPECT_TRUE(User().Quest->Completed.Contains(1010)) << "the mystery's quest, once taken";
  EXPECT_FALSE(Shown());
}

TEST_F(TreasureRewardPopupTest, APriceThatCannotBePaidTakesNothingAndLeavesThePopupOpen) {
  Open({Currencies::Coin, 500});
  RunSeconds(1);
  Popup()->OnClickGetReward();
  RunSeconds(1);
  // Still 200, so the refused payment also held back the chest's 50 coins.
  EXPECT_EQ(User().Gold.Value(), 200);
  EXPECT_EQ(User().Jewel.Value(), 100);
  EXPECT_FALSE(User().Quest->Completed.Contains(1010));
  // The shop comes for the coins, over the popup, which waits beneath it.
  EXPECT_TRUE(UIViewController::Instance()->ContainsName(ViewDB::TreasureReward));
}

TEST_F(TreasureRewardPopupTest, AFreeTreasureSaysSoAndASecondPressTakesNothingMore) {
  Open({Currencies::None, 0});
  RunSeconds(1);
  EXPECT_FALSE(Active("TreasureReward/Panel/Body/Open"));
  EXPECT_TRUE(Active("TreasureReward/Panel/Body/Take"));
  EXPECT_EQ(Words(), "It's open, and everything inside is yours.");
  // No frame runs between the presses, so the second arrives before the popup has had time to
  // close. One grant gives 200 + 50 = 250; two would give 300.
  Popup()->OnClickGetReward();
  Popup()->OnClickGetReward();
  RunSeconds(1);
  EXPECT_EQ(User().Gold.Value(), 250);
}

}  // namespace
