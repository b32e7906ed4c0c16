/*
 * Checks that the promotion's reward, the Velkas_Reward row of Shop_Base, is paid exactly once,
 * whether the lobby or a map's window pays it. ClaimReward carries the state: at 1 the reward is
 * due, and paying moves it to 2 in the live profile and in the save. In the lobby, CheckEvent sets
 * HaveToShow and TryShow pays; on the map, Window_Velkas_Reward pays as it hides. Tests that need
 * another reward swap the row through UseRewardRow before they ask what is due.
 */
#include <gtest/gtest.h>

#include <utility>

#include <nlohmann/json.hpp>

#include "base/singleton.h"
#include "boot/profile/profile_records.h"
#include "boot/profile/user_data.h"
#include "boot/profile/user_profile_save_controller.h"
#include "cooking/ui/map_windows/window_velkas_reward.h"
#include "cooking/ui/windows/manager_window.h"
#include "economy/data_load.h"
#include "economy/game_data.h"
#include "engine/render/text.h"
#include "lobby/economy/reward_controller.h"
#include "lobby/features/promotion/event_velkas_reward_window.h"
#include "support/cooking_test.h"
#include "support/profile_writes.h"
#include "views/base_popup.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

/// Ships `row` as the promotion's reward instead; an empty one ships none.
void UseRewardRow(nlohmann::ordered_json row) {
  // Parsing the joined sources afresh on each call keeps a row from an earlier call out of the new
  // tables.
  auto tables = nlohmann::ordered_json::parse(DataLoad::JoinSources());
  row["Key"] = "Velkas_Reward";
  auto kept = nlohmann::ordered_json::array();
  for (const auto& other : tables["Shop_Base"]) {
    if (other["Key"] != "Velkas_Reward") kept.push_back(other);
  }
  // Key was set above, so a row that came in empty has size 1 here and is left out, while one with
  // Var_1 and Var_3 has size 3 and is added.
  if (row.size() > 1) kept.push_back(row);
  tables["Shop_Base"] = kept;
  GameData::Load(tables.dump());
}

/// The lobby of a player who has followed the link to another app of ours, with the reward still to come.
class PromotionRewardTest : public CookingTest {
 protected:
  PromotionRewardTest() {
    OpenGameScene(R"({"Jewel": 100, "VelkasData": {"ShownUrls": ["https://example.com/ours"], "ClaimReward": 1},)"
                  R"("CookSaveData":"<root><tutorial><tutorial name=\"Story\" value=\"true\"/></tutorial></root>"})");
    RunFrames(30);
  }

  // Asks a fresh event each time, so the flag of an event that a test is holding stays as it was.
  static bool IsDue() {
    Event_Velkas_Reward_Window event;
    event.CheckEvent();
    return event.HaveToShow;
  }
  static int Jewels() { return User().Jewel.Value(); }
  // Goes through the save controller instead of User(), so a claim changed only in memory does not
  // pass for a saved one.
  static int SavedClaim() { return UserProfileSaveController::Load(false)->VelkasData->ClaimReward; }
};

TEST_F(PromotionRewardTest, TheLobbyPaysTheShippedGemsOnceInItsRewardPopupAndSavesAtOnce) {
  ASSERT_TRUE(IsDue());
  Event_Velkas_Reward_Window event;
  event.CheckEvent();
  // No frame runs between this call and the checks below, so the gems, the popup and the save must
  // all be there when it returns.
  EXPECT_TRUE(event.TryShow());
  EXPECT_FALSE(event.HaveToShow);
  EXPECT_EQ(Jewels(), 120);
  const auto popup = UIViewController::CheckView<BasePopup>(ViewDB::CookReward);
  ASSERT_TRUE(popup);
  EXPECT_TRUE(popup->IsShown());
  EXPECT_EQ(User().VelkasData->ClaimReward, 2);
  EXPECT_EQ(SavedClaim(), 2);

  EXPECT_FALSE(IsDue());
  EXPECT_FALSE(event.TryShow()) << "a stale flag pays nothing more";
  EXPECT_EQ(Jewels(), 120);
}

TEST_F(PromotionRewardTest, OnlyAFollowedLinkIsRewarded) {
  for (const int claim : {0, 2}) {
    User().VelkasData->ClaimReward = claim;
    EXPECT_FALSE(IsDue()) << claim;
  }
}

TEST_F(PromotionRewardTest, TheMapPaysOnlyGemsItselfAndLeavesTheRestToTheLobby) {
  struct Case {
    nlohmann::ordered_json Row;
    int Real;  // 0: the map cannot pay it
  };
  const Case cases[] = {
      {{{"Var_1", {"Diamond"}}, {"Var_3", 35}}, 35},
      {{{"Var_1", {"Coin"}}, {"Var_3", 500}}, 0},
      {{{"Var_1", {"Diamond"}}, {"Var_3", 0}}, 0},
      {{}, 0},
  };
  for (const Case& test : cases) {
    UseRewardRow(test.Row);
    const auto reward = Window_Velkas_Reward::MapReward();
    // No reward at all and a reward without gems both read as 0.
    EXPECT_EQ(reward ? reward->Price.Real : 0, test.Real) << test.Row.dump();
  }
}

TEST_F(PromotionRewardTest, TheMapsWindowPaysAsItClosesAndOnlyOnce) {
  const auto show = [] {
    Manager_Window::Instance().ShowWindow<Window_Velkas_Reward>([](Window_Velkas_Reward& window) { window.Show(); });
    RunFrames(90);
    return Manager_Window::Instance().FindActiveWindow(WindowType::Window_Velkas_Reward);
  };
  Ref<Controller_Window> window = show();
  ASSERT_TRUE(window);
  EXPECT_EQ(Jewels(), 100) << "nothing is paid while it stands";
  const Ref<Text> message = window->GetTransform().Find("Page/Card/Message")->GetObject().GetComponent<Text>();
  EXPECT_NE(message->GetText().find("our other game"), std::string::npos) << "no document names the app now";
  const std::vector<std::string> states = KillStates([&] {
    window->Hide();
    RunFrames(60);
  });
  EXPECT_EQ(Jewels(), 120);
  EXPECT_EQ(SavedClaim(), 2);
  // A kill after any write leaves the reward taken and marked, or neither.
  for (size_t k = 0; k < states.size(); ++k) {
    const auto saved = UserProfileSaveController::Load(states[k]);
    ASSERT_TRUE(saved) << k;
    // Gems and claim must agree in every saved state: 100 with the claim still at 1, or 120 with
    // it at 2. A state of 120 with 1 would pay again after a restart, and 100 with 2 would lose
    // the gems.
    EXPECT_EQ(saved->Jewel.Value(), saved->VelkasData->ClaimReward == 2 ? 120 : 100) << "after write " << k;
  }

  // The window still opens with the claim at 2, but closing it adds nothing.
  window = show();
  ASSERT_TRUE(window);
  window->Hide();
  RunFrames(60);
  EXPECT_EQ(Jewels(), 120);
}

/// Away from the lobby, with no reward controller of its own to pay with, as on a town's map.
class PromotionRewardAwayTest : public CookingTest {
 protected:
  PromotionRewardAwayTest() {
    StartCooking(R"({"VelkasData": {"ShownUrls": ["https://example.com/ours"], "ClaimReward": 1}})");
    // Emptying the global makes RewardController::Instance() null for the test; the old reference
    // is kept to be put back.
    _lobbys = std::exchange(Global<Ref<RewardController>>(), {});
  }
  // This runs before the base fixture's destructor, which therefore finds the controller in place
  // again.
  ~PromotionRewardAwayTest() override { Global<Ref<RewardController>>() = _lobbys; }

 private:
  Ref<RewardController> _lobbys;
};

TEST_F(PromotionRewardAwayTest, AwayFromTheLobbyOnlyWhatTheMapCanPayIsDueSoTheQueueIsNotHeldBack) {
  ASSERT_FALSE(RewardController::Instance());
  const auto isDue = [](nlohmann::ordered_json row) {
    UseRewardRow(std::move(row));
    Event_Velkas_Reward_Window event;
    event.CheckEvent();
    return event.HaveToShow;
  };
  EXPECT_TRUE(isDue({{"Var_1", {"Diamond"}}, {"Var_3", 20}}));
  EXPECT_FALSE(isDue({{"Var_1", {"Coin"}}, {"Var_3", 500}}));
  EXPECT_FALSE(isDue({}));
}

}  // namespace
