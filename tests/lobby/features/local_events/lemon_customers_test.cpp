#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "base/format.h"
#include "economy/data_load.h"
#include "economy/game_data.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "lobby/delivery/atlas_config.h"
#include "lobby/economy/get_effect.h"
#include "lobby/economy/get_effect_controller.h"
#include "lobby/features/local_events/event_data_local.h"
#include "lobby/features/quests/quest_local.h"
#include "lobby/features/seasonal/lobby_event_controller.h"
#include "lobby/flow/screen_controller.h"
#include "support/board_test.h"

namespace {

class LemonCustomersTest : public BoardTest {
 protected:
  /// The stand's board on screen on a day of spring, with Sunny's and Pip's quests open.
  void OnLemonBoard() {
    Clock::Set(*DateTime::TryParse("2027-03-10T12:00:00"));
    OpenGameScene(R"({"IsFirstPlay": 1, "FirstAccessDate": "2027-01-10T09:00:00", "Quest": {"Completed": [1040]},
      "DialogueData": {"CompletedOneTime": [20211220]},
      "EventDataLocal": {"EventKey": "Lemon", "OpenTime": "2027-03-09T00:00:00", "EndTime": "2027-03-12T00:00:00",
                         "ProgressQuestID": 100000, "Quest": {"Opened": [1010, 1020]}}})");
    RunSeconds(2);
    MergeBoardController::Instance()->Init(MergeBoardIdent::LemonTree);
    ScreenController::Instance()->TransitionForce(ScreenState::MissionGame);
    RunSeconds(2);
  }
  /// A spring that takes `category`'s points, and points on the lemon leaf that Sunny asks for.
  static void SpringTaking(int category) {
    auto tables = nlohmann::ordered_json::parse(DataLoad::JoinSources());
    tables["LobbyEvent"] = nlohmann::ordered_json::parse(Format(
        R"([{{"Key": "Spring_9", "Kind": "Spring_0", "EventType": 2, "NoticeStartDate": 20270226,
          "PointStartDate": 20270301, "PointStartDateMin": 20270331, "PointEndDate": 20270331,
          "ShopStartDate": 20270301, "ShopEndDate": 20270403, "EarnPointType": [{0}], "StartQuest": [1040]}}])",
        category));
    for (auto& item : tables["Item"]) {
      if (item["Name"] == "ningmeng_yezi_02") item["LobbyEventPoint"] = 4;
    }
    GameData::Load(tables.dump());
  }
  static bool Shown(std::string_view path) { return Get<Transform>(path)->GetObject().IsActiveInHierarchy(); }
};

TEST_F(LemonCustomersTest, ABoysBubbleIsBlueAndAGirlsRose) {
  OnLemonBoard();
  EXPECT_EQ(Get<Image>("Slot0/Customer_1010/Quest")->GetSprite().ShortName(), "card_rose");
  EXPECT_EQ(Get<Image>("Slot0/Customer_1010/Quest/Tail")->GetSprite().ShortName(), "card_tail_rose");
  EXPECT_EQ(Get<Image>("Slot1/Customer_1020/Quest")->GetSprite().ShortName(), "card_blue");
  EXPECT_EQ(Get<Image>("Slot1/Customer_1020/Quest/Tail")->GetSprite().ShortName(), "card_tail_blue");
}

// A quest that opens while the board is shown waits five seconds for its customer, in the first free slot.
TEST_F(LemonCustomersTest, AQuestOpenedOnTheBoardGetsItsCustomerFiveSecondsLater) {
  OnLemonBoard();
  ASSERT_EQ(Get<Transform>("Slot2")->ChildCount(), 0);
  User().EventDataLocal->Quest->Opened.Add(1030);
  RunSeconds(4.5);
  EXPECT_EQ(Get<Transform>("Slot2")->ChildCount(), 0) << "not before five seconds";
  RunSeconds(1);
  ASSERT_EQ(Get<Transform>("Slot2")->ChildCount(), 1);
  EXPECT_TRUE(Get<Transform>("Slot2")->Find("Customer_1030"));
}

// More quests than slots: three customers half a second after the board shows, in the slots' order; the fourth
// takes the first slot that a served customer leaves.
TEST_F(LemonCustomersTest, CustomersFillTheSlotsInOrderAndTheRestWaitForOneToLeave) {
  Clock::Set(*DateTime::TryParse("2027-03-10T12:00:00"));
  OpenGameScene(R"({"IsFirstPlay": 1, "FirstAccessDate": "2027-01-10T09:00:00", "Quest": {"Completed": [1040]},
    "DialogueData": {"CompletedOneTime": [20211220]},
    "EventDataLocal": {"EventKey": "Lemon", "OpenTime": "2027-03-09T00:00:00", "EndTime": "2027-03-12T00:00:00",
                       "ProgressQuestID": 100000, "Quest": {"Opened": [1010, 1020, 1030, 1040]}}})");
  RunSeconds(2);
  MergeBoardController::Instance()->Init(MergeBoardIdent::LemonTree);
  ScreenController::Instance()->TransitionForce(ScreenState::MissionGame);
  const auto screens = ScreenController::Instance();
  for (int frame = 0; frame < 120 && screens->ScreenState().Value() != ScreenState::MissionGame; ++frame) RunFrames(1);
  RunSeconds(0.4);
  EXPECT_EQ(Get<Transform>("Slot0")->ChildCount(), 0) << "not before half a second";
  RunSeconds(0.2);
  for (const auto& [slot, customer] :
       {std::pair{"Slot0", "Customer_1010"}, {"Slot1", "Customer_1020"}, {"Slot2", "Customer_1030"}}) {
    EXPECT_TRUE(Get<Transform>(slot)->Find(customer)) << slot;
  }
  Put(ItemType::ningmeng_yezi_02, {0, 0});
  RunSeconds(0.5);
  Get<Button>("Slot0/Customer_1010")->Click();
  RunSeconds(6);
  EXPECT_TRUE(Get<Transform>("Slot0")->Find("Customer_1040")) << "the waiting quest takes the freed slot";
}

// A tap while a customer is being served serves nothing more, even with its items on the board again; leaving the
// board takes the customers away at once, the one being served too, and coming back brings only the quests still open.
TEST_F(LemonCustomersTest, ASecondTapServesNothingMoreAndLeavingTheBoardTakesTheCustomersAway) {
  OnLemonBoard();
  Put(ItemType::ningmeng_yezi_02, {0, 0});
  RunSeconds(0.5);
  const int coins = User().EventCoin.Value();
  const Ref<Button> sunny = Get<Button>("Slot0/Customer_1010");
  sunny->Click();
  RunSeconds(0.3);
  const int paid = User().EventCoin.Value() - coins;
  EXPECT_GT(paid, 0);
  Put(ItemType::ningmeng_yezi_02, {0, 1});
  RunSeconds(0.3);
  sunny->Click();
  RunSeconds(0.5);
  EXPECT_EQ(User().EventCoin.Value() - coins, paid) << "served once";

  const auto screens = ScreenController::Instance();
  screens->TransitionForce(ScreenState::Lobby);
  for (int frame = 0; frame < 120 && screens->ScreenState().Value() != ScreenState::Lobby; ++frame) RunFrames(1);
  RunFrames(2);
  EXPECT_EQ(Get<Transform>("Slot0")->ChildCount(), 0) << "gone while still being served";
  EXPECT_EQ(Get<Transform>("Slot1")->ChildCount(), 0);

  // Back on the stand's board, only the quest still open comes back.
  MergeBoardController::Instance()->Init(MergeBoardIdent::LemonTree);
  screens->TransitionForce(ScreenState::MissionGame);
  RunSeconds(2);
  EXPECT_TRUE(Get<Transform>("Slot0")->Find("Customer_1020"));
  for (const char* slot : {"Slot0", "Slot1", "Slot2"})
    EXPECT_FALSE(Get<Transform>(slot)->Find("Customer_1010")) << slot;
}

// A need's tick follows the board while the customer waits; serving flies the item from the board into its badge.
TEST_F(LemonCustomersTest, ANeedsTickFollowsTheBoardAndServingFliesTheItemIntoItsBadge) {
  OnLemonBoard();
  const Ref<Transform> needs = Get<Transform>("Slot0/Customer_1010/Quest/Needs");
  ASSERT_EQ(needs->ChildCount(), 1);
  const Ref<Transform> badge = needs->Children()[0];
  const auto ticked = [&badge] { return badge->Find("Done")->GetObject().IsActiveSelf(); };
  EXPECT_FALSE(ticked());
  Put(ItemType::ningmeng_yezi_02, {0, 0});
  RunSeconds(0.5);
  EXPECT_TRUE(ticked()) << "the board holds it";
  const int before = static_cast<int>(
      GetEffectController::Anchor(HudAnchor::Parent)->GetObject().GetComponentsInChildren<GetEffect>().size());
  Get<Button>("Slot0/Customer_1010")->Click();
  RunFrames(2);
  int intoTheBadge = 0;
  for (const auto& effect :
       GetEffectController::Anchor(HudAnchor::Parent)->GetObject().GetComponentsInChildren<GetEffect>()) {
    intoTheBadge += effect->GetComponentInChildren<Image>()->GetSprite() ==
                    AtlasConfig::Instance().GetItemIcon(ItemType::ningmeng_yezi_02);
  }
  EXPECT_GT(
      static_cast<int>(
          GetEffectController::Anchor(HudAnchor::Parent)->GetObject().GetComponentsInChildren<GetEffect>().size()),
      before);
  EXPECT_EQ(intoTheBadge, 1);
}

// A served customer's experience flies to the stand's level button, where it is counted, not to the stack.
TEST_F(LemonCustomersTest, AServedCustomersExperienceFliesToTheStandsLevel) {
  OnLemonBoard();
  Put(ItemType::ningmeng_yezi_02, {0, 0});
  RunSeconds(0.5);
  const Sprite xp = Get<Image>("Slot0/Customer_1010/Quest/Pay/Star")->GetSprite();
  Get<Button>("Slot0/Customer_1010")->Click();
  RunSeconds(1.7);
  const Vector3 level = GetEffectController::Anchor(HudAnchor::EventBoardButtonMissionGame)->Position();
  const Vector3 stack = GetEffectController::Anchor(HudAnchor::StackButton)->Position();
  int flying = 0;
  for (const auto& effect :
       GetEffectController::Anchor(HudAnchor::Parent)->GetObject().GetComponentsInChildren<GetEffect>()) {
    if (effect->GetComponentInChildren<Image>()->GetSprite() != xp) continue;
    ++flying;
    const Vector3 at = effect->GetTransform().Position();
    EXPECT_LT(Distance(at, level), Distance(at, stack)) << "nearly there, and not at the stack";
  }
  EXPECT_EQ(flying, 1);
}

// A season that takes the stand's quests shows what serving brings and adds it; one that takes other points shows
// nothing and adds nothing.
class LemonCustomerPointsTest : public LemonCustomersTest, public ::testing::WithParamInterface<bool> {};

TEST_P(LemonCustomerPointsTest, ServingBringsTheSeasonsPointsOnlyWhileTheSeasonTakesTheStandsQuests) {
  const bool takesLemons = GetParam();
  SpringTaking(static_cast<int>(takesLemons ? LobbyEventController::Category::Lemon_Task
                                            : LobbyEventController::Category::Flower_Task));
  OnLemonBoard();
  const std::string badge = "Slot0/Customer_1010/Quest/EventPoints/Badge";
  EXPECT_EQ(Shown(badge), takesLemons);
  if (takesLemons) EXPECT_EQ(Get<Text>(badge + "/Text")->GetText(), "+4");

  Put(ItemType::ningmeng_yezi_02, {0, 0});
  RunSeconds(0.5);
  // Through its button: the season's opening story stands over the board.
  Get<Button>("Slot0/Customer_1010")->Click();
  RunSeconds(1);
  EXPECT_TRUE(User().EventDataLocal->Quest->Completed.Contains(1010));
  EXPECT_EQ(LobbyEventController::Instance()->GetEventPoint("Spring_9"), takesLemons ? 4 : 0);
}

INSTANTIATE_TEST_SUITE_P(Seasons, LemonCustomerPointsTest, ::testing::Bool());

}  // namespace
