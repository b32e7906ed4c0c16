#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "base/format.h"
#include "economy/data_load.h"
#include "economy/game_data.h"
#include "engine/audio/audio.h"
#include "engine/localization/localization.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "lobby/board/info/item_info_popup.h"
#include "lobby/delivery/atlas_config.h"
#include "lobby/economy/get_effect.h"
#include "lobby/economy/get_effect_controller.h"
#include "lobby/features/local_events/event_data_local.h"
#include "lobby/features/quests/quest_local.h"
#include "lobby/features/seasonal/lobby_event_controller.h"
#include "lobby/flow/screen_controller.h"
#include "lobby/sound/sound_ids.h"
#include "support/board_test.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

class LemonCustomersTest : public BoardTest {
 protected:
  /// The stand's board on screen on a day of spring, with Sunny's and Pip's quests open.
  void OnLemonBoard() {
    OpenStand();
    ShowBoard();
  }
  void OpenStand(std::string_view opened = "1010, 1020") {
    Clock::Set(*DateTime::TryParse("2027-03-10T12:00:00"));
    OpenGameScene(
        Format(R"({{"IsFirstPlay": 1, "FirstAccessDate": "2027-01-10T09:00:00", "Quest": {{"Completed": [1040]}},
      "DialogueData": {{"CompletedOneTime": [20211220]}},
      "EventDataLocal": {{"EventKey": "Lemon", "OpenTime": "2027-03-09T00:00:00", "EndTime": "2027-03-12T00:00:00",
                         "ProgressQuestID": 100000, "Quest": {{"Opened": [{0}]}}}}}})",
               opened));
    RunSeconds(2);
  }
  static void ShowBoard() {
    MergeBoardController::Instance()->Init(MergeBoardIdent::LemonTree);
    ScreenController::Instance()->TransitionForce(ScreenState::MissionGame);
    RunSeconds(2);
  }
  /// The flights now under way that carry `sprite`.
  static int Flying(const Sprite& sprite) {
    int flying = 0;
    for (const auto& effect :
         GetEffectController::Anchor(HudAnchor::Parent)->GetObject().GetComponentsInChildren<GetEffect>())
      flying += effect->GetComponentInChildren<Image>()->GetSprite() == sprite;
    return flying;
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
  for (int frame = 0; frame < 60 && Get<Transform>("Slot2")->ChildCount() == 0; ++frame) RunFrames(1);
  ASSERT_EQ(Get<Transform>("Slot2")->ChildCount(), 1);
  const Ref<Transform> customer = Get<Transform>("Slot2/Customer_1030");
  ASSERT_TRUE(customer);
  RunFrames(2);
  EXPECT_LT(customer->LocalScale().x, 0.9f) << "it grows in";
  RunSeconds(0.25);
  EXPECT_FLOAT_EQ(customer->LocalScale().x, 1) << "in a quarter of a second";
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

// An item the customer still lacks explains itself on a tap, which serves nothing; once the board holds it, its
// tap serves the customer instead. Every tap clicks.
TEST_F(LemonCustomersTest, AMissingItemOpensItsInformationAndAHeldOneServes) {
  OnLemonBoard();
  int clicks = 0;
  Audio::Started().Add([&clicks](std::string_view id) { clicks += id == EnumName(SFX::xu_changjiande_dianji); });
  const std::string badge = Get<Transform>("Slot0/Customer_1010/Quest/Needs")->Children()[0]->GetObject().Path();
  ASSERT_TRUE(Shown(badge + "/Info"));
  // Out of the way: the story of the level the player reached on the way stands over the board.
  UIViewController::HideView(ViewDB::FullDialogue);
  RunSeconds(1);
  const auto info = [] {
    const auto popup = UIViewController::GetView<ItemInfoPopup>(ViewDB::ItemInfo, false);
    return popup && popup->GetObject().IsActiveInHierarchy();
  };
  RunScript(Format("tap {0}/Info\nwait 1", badge));
  EXPECT_TRUE(info());
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(User().EventDataLocal->Quest->Completed.Contains(1010));
  RunScript("back\nwait 1");
  ASSERT_FALSE(info());

  Get<Button>("Slot0/Customer_1010")->Click();
  RunSeconds(0.3);
  EXPECT_EQ(clicks, 2) << "a customer not yet servable only clicks";
  EXPECT_FALSE(User().EventDataLocal->Quest->Completed.Contains(1010));

  Put(ItemType::ningmeng_yezi_02, {0, 0});
  RunSeconds(0.5);
  EXPECT_FALSE(Shown(badge + "/Info")) << "held: nothing to explain";
  RunScript(Format("tap {0}/Icon\nwait 0.3", badge));
  EXPECT_FALSE(info());
  EXPECT_TRUE(User().EventDataLocal->Quest->Completed.Contains(1010));
  EXPECT_EQ(clicks, 3);
}

// Serving, from the tap: the items' marks stay, the experience and coins fly after a second, the request folds away
// in a quarter, the thanks opens 0.15 s later in a quarter, stays two and a half seconds, the customer folds away in a
// quarter and its slot is free a second later.
TEST_F(LemonCustomersTest, ServingTakesItsTimeFromTheTapToTheFreedSlot) {
  OnLemonBoard();
  Put(ItemType::ningmeng_yezi_02, {0, 0});
  RunSeconds(0.5);
  const std::string path = "Slot0/Customer_1010";
  EXPECT_EQ(Get<Text>(path + "/Quest/Pay/Coins")->GetText(), "5");
  const Ref<Transform> customer = Get<Transform>(path);
  const Ref<Transform> quest = Get<Transform>(path + "/Quest");
  const Ref<Transform> thanks = Get<Transform>(path + "/Thanks");
  const Ref<Transform> tick = Get<Transform>(path + "/Quest/Needs")->Children()[0]->Find("Done");
  const Sprite xp = Get<Image>(path + "/Quest/Pay/Star")->GetSprite();
  const Sprite coin = Get<Image>(path + "/Quest/Pay/Coin")->GetSprite();
  Get<Button>(path)->Click();
  double now = 0;
  const auto at = [&now](double seconds) {
    RunSeconds(seconds - now);
    now = seconds;
  };
  at(0.97);
  EXPECT_TRUE(tick->GetObject().IsActiveSelf()) << "the taken item's mark stays";
  EXPECT_EQ(Flying(xp) + Flying(coin), 0);
  EXPECT_FLOAT_EQ(quest->LocalScale().x, 1);
  at(1.02);
  EXPECT_EQ(Flying(xp), 1);
  EXPECT_EQ(Flying(coin), 1);
  at(1.25);
  EXPECT_FLOAT_EQ(quest->LocalScale().x, 0);
  at(1.35);
  EXPECT_FLOAT_EQ(thanks->LocalScale().x, 0) << "not before 0.15 s";
  EXPECT_TRUE(thanks->GetObject().IsActiveSelf());
  at(1.64);
  EXPECT_FLOAT_EQ(thanks->LocalScale().x, 1);
  EXPECT_EQ(Get<Text>(path + "/Thanks/Words")->GetText(), *Localization::Find("LemonCustomer_Thanks_1"));
  at(4.08);
  EXPECT_FLOAT_EQ(customer->LocalScale().x, 1);
  at(4.37);
  EXPECT_FLOAT_EQ(customer->LocalScale().x, 0);
  at(5.32);
  EXPECT_TRUE(customer) << "a second more";
  at(5.38);
  EXPECT_FALSE(customer);
  EXPECT_EQ(Get<Transform>("Slot0")->ChildCount(), 0);
}

// A serving that fails on its way still takes the customer away, so its slot does not stay taken.
TEST_F(LemonCustomersTest, AServingThatFailsStillFreesTheSlot) {
  OnLemonBoard();
  Put(ItemType::ningmeng_yezi_02, {0, 0});
  RunSeconds(0.5);
  Get<Button>("Slot0/Customer_1010")->Click();
  RunSeconds(0.3);
  Get<Transform>("Slot0/Customer_1010/Quest/Pay/Star")->GetObject().Destroy();
  RunSeconds(1);
  EXPECT_FALSE(TakeErrors().empty());
  EXPECT_EQ(Get<Transform>("Slot0")->ChildCount(), 0);
  EXPECT_TRUE(User().EventDataLocal->Quest->Completed.Contains(1010));
}

// Leaving the board drops the customers still to be placed: back on it, each open quest stands once, the one
// opened just before leaving too. Sample badges left in the template's bubble are not taken for needs.
TEST_F(LemonCustomersTest, LeavingTheBoardDropsThePlacingsStillToComeAndReturningPlacesEachQuestOnce) {
  OpenStand("1010");
  Instantiate(Get<Transform>("Customers/Customer/Quest/Need"), Get<Transform>("Customers/Customer/Quest/Needs"));
  ShowBoard();
  User().EventDataLocal->Quest->Opened.Add(1030);
  RunSeconds(0.5);
  const auto screens = ScreenController::Instance();
  const auto show = [&screens](ScreenState state) {
    screens->TransitionForce(state);
    for (int frame = 0; frame < 180 && screens->ScreenState().Value() != state; ++frame) RunFrames(1);
  };
  show(ScreenState::Lobby);
  MergeBoardController::Instance()->Init(MergeBoardIdent::LemonTree);
  show(ScreenState::MissionGame);
  RunSeconds(4);
  const auto standing = [](const char* customer) {
    int count = 0;
    for (const char* slot : {"Slot0", "Slot1", "Slot2"}) count += Get<Transform>(slot)->Find(customer) ? 1 : 0;
    return count;
  };
  EXPECT_EQ(standing("Customer_1010"), 1);
  EXPECT_EQ(standing("Customer_1030"), 1);
  EXPECT_EQ(Get<Transform>("Slot2")->ChildCount(), 0);
  EXPECT_EQ(Get<Transform>("Slot0/Customer_1010/Quest/Needs")->ChildCount(), 1) << "its one need, not the sample";
}

}  // namespace
