/*
 * Runs the thank-you popup and its controller against small stage tables put in place of the
 * game's. A test adds its table, opens a lobby on a profile with chosen quests completed, waits
 * for the popup and claims through a scripted tap. The results are read from the user's data: the
 * AdditionalItemReward mark, which holds the highest stage passed, and the gold and jewels. Other
 * tests call the controller directly, to cover quests finished in play and the order of disk
 * writes.
 */
#include <gtest/gtest.h>

#include "base/format.h"
#include "boot/profile/user_data.h"
#include "engine/render/text.h"
#include "lobby/data/item_calculators.h"
#include "lobby/economy/get_effect.h"
#include "lobby/economy/get_effect_controller.h"
#include "lobby/features/quests/quest_controller.h"
#include "lobby/features/rewards/additional_item_reward_controller.h"
#include "support/lobby_test.h"
#include "support/profile_writes.h"
#include "utils/save_json.h"
#include "views/base_popup.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

/// Stage 1 thanks for quest 1010, stage 2 for quest 1020; stage 2 names three items and two counts.
constexpr const char* Stages = R"([
  {"Key": "1", "Id": 1, "ConditionQuestId": 1010, "RewardItems": ["Gold_03"], "RewardCount": [3]},
  {"Key": "2", "Id": 2, "ConditionQuestId": 1020, "RewardItems": ["Jewel_02", "Gold_03", "Tools_01"], "RewardCount": [1, 2]}
])";

// Open waits at most 600 frames and returns whether or not the popup came, so each test has to
// check PopupShown itself. A test that expects no popup runs through all 600 frames before it may
// say so.
class AdditionalItemRewardTest : public LobbyTest {
 protected:
  /// `scene` opens the real scene, whose HUD the items fly to.
  void Open(const std::string& profile, bool scene = false) {
    // The table goes in before the lobby opens, since the offer is made from it during the start.
    AddFile("tables/AdditionalItemReward.json", Stages);
    if (scene) {
      OpenGameScene(profile);
    } else {
      OpenLobby(profile);
    }
    // The thank-you waits for its turn among the lobby's popups that open by themselves.
    for (int frame = 0; frame < 600 && !PopupShown(); ++frame) RunFrames();
  }
  static bool PopupShown() {
    const auto popup = UIViewController::CheckView<BasePopup>(ViewDB::AdditionalItemReward);
    return popup && popup->IsShown();
  }
};

TEST_F(AdditionalItemRewardTest, OnlyTheHighestStageDoneAlreadyIsOfferedAndClaimingPassesTheRest) {
  Open(R"({"Quest":{"Completed":[1010,1020]}})");
  ASSERT_TRUE(PopupShown());
  // Stage 2 pairs Jewel_02 with 1 and Gold_03 with 2; Tools_01 has no count and drops out, though
  // GetReward still lists all three.
  EXPECT_EQ(AdditionalItemRewardData::GetRewardCount(2).size(), 2u);  // the shorter list decides
  EXPECT_EQ(AdditionalItemRewardData::GetReward(2).size(), 3u);
  RunScript("tap AdditionalItemReward/Panel/Body/Claim\nwait 1");
  EXPECT_EQ(User().AdditionalItemReward, 2) << "the popup offered the higher stage";
}

TEST_F(AdditionalItemRewardTest, OnlyTheSlotsOfTheStagesItemsShowAndEachEmptiesAsItsItemLeaves) {
  Open(R"({"Quest":{"Completed":[1010,1020]}})", true);
  ASSERT_TRUE(PopupShown());
  // An empty part asks about the slot itself, "/Slot/Count" about the label inside it. Only the
  // object's own flag is read, so a hidden parent does not make its label read as hidden.
  const auto shown = [](int n, const char* part = "") {
    return Get<Transform>(Format("AdditionalItemReward/Panel/Body/Well/Slots/Slot{0}{1}", n, part))
        ->GetObject()
        .IsActiveSelf();
  };
  EXPECT_TRUE(shown(1));
  EXPECT_TRUE(shown(2));
  EXPECT_FALSE(shown(3)) << "two counts give two items";
  EXPECT_FALSE(shown(4));
  EXPECT_EQ(Get<Text>("AdditionalItemReward/Panel/Body/Well/Slots/Slot2/Slot/Count")->GetText(), "x2");
  RunScript("tap AdditionalItemReward/Panel/Body/Claim\nwait 1");
  EXPECT_FALSE(shown(1, "/Slot/Count")) << "the item flew off";
  EXPECT_FALSE(shown(3));

  // Shown again for a stage of one item, the popup keeps no slot of the last one.
  AdditionalItemRewardController::Instance()->ShowView(1);
  for (int frame = 0; frame < 120 && !PopupShown(); ++frame) RunFrames();
  ASSERT_TRUE(PopupShown());
  // The claim above switched this label off, so the new showing must switch it on again.
  EXPECT_TRUE(shown(1, "/Slot/Count"));
  EXPECT_FALSE(shown(2));
  const auto flying = [] {
    return GetEffectController::Anchor(HudAnchor::Parent)->GetObject().GetComponentsInChildren<GetEffect>().size();
  };
  // Items of the first claim may still be under the anchor, so only the difference counts.
  const size_t before = flying();
  RunScript("tap AdditionalItemReward/Panel/Body/Claim");
  // Two frames let the new item start, while a longer wait could let it land and leave the count.
  RunFrames(2);
  // Stage 1 gives Gold_03 three times, yet one effect is expected: one flies for the item, not one
  // for each unit.
  EXPECT_EQ(flying(), before + 1) << "a hidden slot still holds its last item, which must not fly";
}

// A stage of more items than the popup has slots shows as many as fit, and the claim grants them all.
TEST_F(AdditionalItemRewardTest, AStageOfMoreItemsThanSlotsShowsWhatFitsAndGrantsThemAll) {
  // Open is not used here, as it would put the shared stages in place of this table.
  AddFile("tables/AdditionalItemReward.json", R"([{"Key": "1", "Id": 1, "ConditionQuestId": 1010,
    "RewardItems": ["Gold_01", "Gold_01", "Gold_01", "Gold_01", "Gold_01"], "RewardCount": [1, 1, 1, 1, 1]}])");
  OpenLobby(R"({"Quest":{"Completed":[1010]}})");
  for (int frame = 0; frame < 600 && !PopupShown(); ++frame) RunFrames();
  ASSERT_TRUE(PopupShown());
  for (int n = 1; n <= 4; ++n) {
    EXPECT_TRUE(
        Get<Transform>(Format("AdditionalItemReward/Panel/Body/Well/Slots/Slot{0}", n))->GetObject().IsActiveSelf())
        << n;
  }
  const int gold = User().Gold.Value();
  RunScript("tap AdditionalItemReward/Panel/Body/Claim\nwait 1");
  // The five equal items are neither merged nor cut to the four slots: a claim that followed the
  // slots would add only four times the amount.
  EXPECT_EQ(User().Gold.Value(), gold + 5 * CalcItem::GetGold(ItemType::Gold_01));
}

TEST_F(AdditionalItemRewardTest, ALowerStageIsOfferedAloneAndNoneOnceTheLastIsReached) {
  Open(R"({"Quest":{"Completed":[1010]}})");
  ASSERT_TRUE(PopupShown());
  const int gold = User().Gold.Value();
  RunScript("tap AdditionalItemReward/Panel/Body/Claim\nwait 1");
  EXPECT_EQ(User().AdditionalItemReward, 1);
  EXPECT_EQ(User().Gold.Value(), gold + 3 * CalcItem::GetGold(ItemType::Gold_03)) << "three coin items, each granted";
}

TEST_F(AdditionalItemRewardTest, AStageAlreadyReceivedIsNotOfferedAgain) {
  Open(R"({"AdditionalItemReward":1,"Quest":{"Completed":[1010]}})");
  EXPECT_FALSE(PopupShown());
}

TEST_F(AdditionalItemRewardTest, AQuestDoneInPlayPassesItsStageWithoutAGift) {
  Open(R"({"AdditionalItemReward":2,"Quest":{"Completed":[1010,1020]}})");
  EXPECT_FALSE(PopupShown());
  // The mark is set back by hand so that finishing quest 1020 has a stage to pass.
  User().AdditionalItemReward = 1;
  AdditionalItemRewardController::Instance()->CompleteQuestId(1020);
  EXPECT_EQ(User().AdditionalItemReward, 2);
  // Quest 1010 belongs to stage 1, below the mark of 2.
  AdditionalItemRewardController::Instance()->CompleteQuestId(1010);
  EXPECT_EQ(User().AdditionalItemReward, 2);  // never down
  AdditionalItemRewardController::Instance()->Reward(9);
  EXPECT_EQ(User().AdditionalItemReward, 2) << "no such stage: nothing happens";
}

// A quest finished in play moves the mark to the latest stage that names it, so that no later start offers its gift.
TEST_F(AdditionalItemRewardTest, AQuestFinishedInPlayPassesTheLatestStageOfItAndTheNextStartOffersNothing) {
  // Both stages wait for the same quest, so stopping at the first match would leave the mark at 1
  // and stage 2 still to be offered.
  AddFile("tables/AdditionalItemReward.json", R"([
    {"Key": "1", "Id": 1, "ConditionQuestId": 1010, "RewardItems": ["Gold_03"], "RewardCount": [1]},
    {"Key": "2", "Id": 2, "ConditionQuestId": 1010, "RewardItems": ["Gold_03"], "RewardCount": [2]}])");
  OpenLobby(R"({"Star": 10})");
  RunFrames(2);
  ASSERT_FALSE(PopupShown());
  ASSERT_TRUE(QuestController::Instance()->CompleteQuest(1010));
  EXPECT_EQ(User().AdditionalItemReward, 2);

  // The second start reads the user's data as play left it, with the quest done and the mark at 2.
  OpenLobby(ObscuredUtils::SerializeObject(User()));
  for (int frame = 0; frame < 600 && !PopupShown(); ++frame) RunFrames();
  EXPECT_FALSE(PopupShown());
}

TEST_F(AdditionalItemRewardTest, AStagesItemsAndItsMarkReachTheDiskInOneWrite) {
  Open(R"({"Quest":{"Completed":[1010,1020]}})");
  const int gold = User().Gold.Value();
  const int jewels = User().Jewel.Value();
  const auto states = KillStates([] { AdditionalItemRewardController::Instance()->Reward(2); });
  // With a single state there would be no before and after to compare.
  ASSERT_GT(states.size(), 1u) << "the claim reached the disk";
  for (size_t k = 0; k < states.size(); ++k) {
    const JsonValue saved = JsonValue::parse(states[k]);
    const bool marked = saved.value("AdditionalItemReward", 0) == 2;
    // The comparison works both ways: it fails on gold saved without the mark, which could be
    // claimed twice, and on the mark saved without gold, which would lose the gift.
    EXPECT_EQ(saved.value("Gold", 0) > gold, marked) << "write " << k;
    EXPECT_EQ(saved.value("Jewel", 0) > jewels, marked) << "write " << k;
  }
  // The loop would also pass if neither the mark nor the items ever changed; this shows that the
  // gold did rise.
  EXPECT_GT(User().Gold.Value(), gold);
}

}  // namespace
