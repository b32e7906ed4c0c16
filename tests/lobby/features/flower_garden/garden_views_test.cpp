/*
 * Plays the flower garden on its real screen: sheds, basket, order board, gifts, adverts and the
 * week of the botanic season. A test loads a profile, and often changed tables and a set clock,
 * then acts by scripted taps and drags or by calling a button, lets time run, and compares what is
 * shown with what the profile holds. Tables and clock are set before the scene opens, because the
 * lobby is built from them. Waits matter, since views follow their data over frames and
 * animations. The second fixture enters on chosen days of a season and reuses the helpers of the
 * first.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "analytics/app_event_data_local.h"
#include "analytics/hub.h"
#include "base/format.h"
#include "base/message_broker.h"
#include "cooking/state/core/configs.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/state/tutorial/tutorial_names.h"
#include "economy/adverts/ads_controller.h"
#include "economy/data_load.h"
#include "economy/game_data.h"
#include "engine/audio/audio.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "events/board_events.h"
#include "lobby/board/records/merge_board_local.h"
#include "lobby/board/view/drop_zone.h"
#include "lobby/board/view/item_facade.h"
#include "lobby/data/currencies_data.h"
#include "lobby/delivery/atlas_config.h"
#include "lobby/economy/get_effect.h"
#include "lobby/economy/get_effect_controller.h"
#include "lobby/features/flower_garden/flower_board_quest_controller.h"
#include "lobby/features/flower_garden/flower_board_quest_local.h"
#include "lobby/features/flower_garden/flower_delivery.h"
#include "lobby/features/flower_garden/flower_garden_factory.h"
#include "lobby/features/flower_garden/flower_garden_inventory_controller.h"
#include "lobby/features/flower_garden/flower_garden_local.h"
#include "lobby/features/passes/periodical_event_controller.h"
#include "lobby/features/passes/periodical_event_local.h"
#include "lobby/features/seasonal/lobby_event_controller.h"
#include "lobby/flow/screen_controller.h"
#include "lobby/sound/sound_ids.h"
#include "lobby/ui/rewards/get_reward_popup.h"
#include "lobby/utils/bubbleup_notice_view.h"
#include "platform/advert_kit.h"
#include "support/board_test.h"
#include "support/fake_analytics.h"
#include "support/profile_writes.h"
#include "utils/lobby/app_utils.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

using enum ItemType;

/// The garden as the player meets it, on the real screen.
class GardenViewsTest : public BoardTest {
 protected:
  // The board is chosen before the screen changes, so the board screen comes up with the garden on
  // it. The two waits run four seconds of game time, which tests with a countdown have to allow
  // for.
  void Enter(const std::string& profile) {
    OpenGameScene(profile);
    RunSeconds(2);
    MergeBoardController::Instance()->Init(MergeBoardIdent::FlowerGarden);
    ScreenController::Instance()->TransitionForce(ScreenState::MissionGame);
    RunSeconds(2);
  }
  // Asks whether the whole chain of parents is active, so a part inside a hidden panel counts as
  // hidden even if it is switched on itself.
  static bool Shown(std::string_view path) { return Get<Transform>(path)->GetObject().IsActiveInHierarchy(); }
  // Gives the text with its markup, so a check on it sees colour tags as well.
  static std::string TextOf(std::string_view path) { return Get<Text>(path)->GetText(); }
  static FlowerGardenFactoryLocal& Factory(int index) { return *User().FlowerGardenLocal->Factories[index]; }
  /// Runs a named operation of the object, as a tester's control would.
  static void Operate(std::string_view path, std::string_view operation) {
    // The components are asked in turn, and the first one that knows the operation ends the
    // search.
    for (const auto& component : Get(path)->Components()) {
      if (component->Call(operation)) return;
    }
    // FAIL leaves only this helper; the test that called it runs on, marked as failed.
    FAIL() << path << " has no " << operation;
  }
};

TEST_F(GardenViewsTest, ALockedShedShowsItsPriceAndOpensForIt) {
  Enter(R"({"IsFirstPlay": 1})");
  // The price stands on the closed shed, and its balloon shows no items yet.
  EXPECT_EQ(TextOf("Factory1/Unlock/Open/Price"), "80");
  EXPECT_FALSE(Shown("Factory1/Quest/Balloon/Asked0"));
  // Eighty gems are asked about once.
  RunScript("tap Factory1/Unlock/Open\nwait 1\ntap BigVariant/Body/Ok\nwait 2");
  EXPECT_TRUE(Factory(1).IsOpen.Value());
  // The profile names no gems, so the player starts with the default 100, and the price of 80
  // leaves 20.
  EXPECT_EQ(User().Jewel.Value(), 20);
  EXPECT_FALSE(Shown("Factory1/Unlock/Open"));
  EXPECT_TRUE(Shown("Factory1/Quest/Balloon/Asked1")) << "its first quest shows once it is open";
}

// An opened shed's quest waits a second before it grows in, so that the opening is seen first.
TEST_F(GardenViewsTest, AnOpenedShedsQuestGrowsInOnlyAfterASecond) {
  Enter(R"({"IsFirstPlay": 1})");
  // Looks the transform up at each call and reads the scale of the moment, which is what the
  // growing animation changes.
  const auto scale = [] { return Get<Transform>("Factory1/Quest")->LocalScale().x; };
  EXPECT_FLOAT_EQ(scale(), 0) << "a locked shed asks for nothing";
  // The last wait is only half a second after the purchase is confirmed, inside the time for which
  // the quest is held back.
  RunScript("tap Factory1/Unlock/Open\nwait 1\ntap BigVariant/Body/Ok\nwait 0.5");
  ASSERT_TRUE(Factory(1).IsOpen.Value());
  EXPECT_FLOAT_EQ(scale(), 0) << "not within its first second";
  RunSeconds(1.5);
  // Two seconds have passed since the purchase. The check asks for more than half size, so it does
  // not depend on the exact end of the growth.
  EXPECT_GT(scale(), 0.5f);
}

TEST_F(GardenViewsTest, AShedsQuestShowsThePointsItEarnsWhileASeasonTakesThem) {
  // A spring that takes the sheds' points, and points on the two things the first shed asks for.
  auto tables = nlohmann::ordered_json::parse(DataLoad::JoinSources());
  // The season replaces all lobby events, so no shipped one can add points. Its EarnPointType of 2
  // is the kind that the sheds' quests earn, and its start quest, 1040, is completed in the
  // profile below.
  tables["LobbyEvent"] = nlohmann::ordered_json::parse(R"([{"Key": "Spring_9", "Kind": "Spring_0", "EventType": 2,
    "NoticeStartDate": 20270226, "PointStartDate": 20270301, "PointStartDateMin": 20270331, "PointEndDate": 20270331,
    "ShopStartDate": 20270301, "ShopEndDate": 20270403, "EarnPointType": [2], "StartQuest": [1040]}])");
  for (auto& item : tables["Item"]) {
    if (item["Name"] == "hua_shui_03") item["LobbyEventPoint"] = 5;
    if (item["Name"] == "hua_turang_02") item["LobbyEventPoint"] = 3;
  }
  GameData::Load(tables.dump());
  // The 10th of March lies between the season's point start on the 1st and its end on the 31st.
  Clock::Set(*DateTime::TryParse("2027-03-10T12:00:00"));
  Enter(R"({"IsFirstPlay": 1, "FirstAccessDate": "2027-01-10T09:00:00", "Quest": {"Completed": [1040]},
            "DialogueData": {"CompletedOneTime": [20211220]}})");
  ASSERT_TRUE(Shown("Factory0/Quest/Balloon/Points/Badge"));
  // The badge adds up both items: 5 for the water and 3 for the soil.
  EXPECT_EQ(TextOf("Factory0/Quest/Balloon/Points/Badge/Text"), "+8");
  // Handing the quest in earns them.
  const auto events = LobbyEventController::Instance();
  // The points are compared with their state before the hand-in, so points held earlier do not
  // matter.
  const int points = events->GetEventPoint("Spring_9");
  Put(hua_shui_03, {0, 0});
  Put(hua_turang_02, {1, 0});
  RunSeconds(0.2);
  Get<Button>("Factory0/Quest/Balloon/Submit")->OnClick.Invoke();  // under the spring's greeting
  RunSeconds(0.5);
  EXPECT_EQ(events->GetEventPoint("Spring_9") - points, 8);
  TakeErrors();
}

TEST_F(GardenViewsTest, TheSubmitButtonShowsWhenTheItemsAreThereAndTheSeedsPileUp) {
  // With 500 gems the skip further down can be paid for whatever it costs.
  Enter(R"({"IsFirstPlay": 1, "Jewel": 500})");
  EXPECT_FALSE(Shown("Factory0/Quest/Balloon/Submit"));
  Put(hua_shui_03, {0, 0});
  Put(hua_turang_02, {1, 0});
  RunSeconds(0.2);
  ASSERT_TRUE(Shown("Factory0/Quest/Balloon/Submit"));
  RunScript("tap Factory0/Quest/Balloon/Submit\nwait 0.5");
  // Read once the work has begun, to show later that finished work does not move the shed on by
  // itself.
  const int progress = Factory(0).NumberProgress;
  Put(hua_shui_03, {2, 0});
  EXPECT_TRUE(Factory(0).IsWorking());
  // Handing in took the soil off the board.
  EXPECT_EQ(Count(hua_turang_02), 0);
  RunSeconds(1.5);
  EXPECT_TRUE(Shown("Factory0/Product/Skip"));
  const int jewels = User().Jewel.Value();
  // The price is read from the button just before the tap, so the test also shows that the player
  // pays what was displayed.
  const int price = std::stoi(TextOf("Factory0/Product/Skip/Price"));
  RunScript("tap Factory0/Product/Skip\nwait 0.5");
  EXPECT_EQ(User().Jewel.Value(), jewels - price);
  // The badge on the pile has to agree with the amount stored in the profile.
  EXPECT_EQ(TextOf("Factory0/Product/Pile/Badge/Count"), std::to_string(Factory(0).ProductAmount.Value()));
  EXPECT_EQ(Factory(0).NumberProgress, progress) << "no quest while seeds wait";

  while (Factory(0).ProductAmount.Value() > 0) RunScript("tap Factory0/Product/Pile\nwait 0.3");
  EXPECT_FALSE(Shown("Factory0/Product/Pile")) << "the pile hides with its last bag";
}

// The guide hears when a shed's quest can be handed in, from the quest's own part, and when a handed-in quest sets
// the shed to work.
TEST_F(GardenViewsTest, TheGuideHearsAQuestBecomeReadyAndTheWorkStart) {
  Enter(R"({"IsFirstPlay": 1})");
  // Both messages go into one list, so their order is checked along with their number.
  std::vector<std::string> heard;
  const Disposable ready =
      MessageBroker::Receive<FlowerFactoryQuestReady>().Subscribe([&heard](const FlowerFactoryQuestReady& e) {
        // The name of the sending object shows which part spoke; a message without an owner leaves
        // an empty entry.
        heard.push_back(e.QuestOwner ? e.QuestOwner->GetObject().Name() : "");
      });
  const Disposable started = MessageBroker::Receive<FlowerFactoryStartWork>().Subscribe(
      [&heard](const FlowerFactoryStartWork&) { heard.emplace_back("work"); });
  Put(hua_shui_03, {0, 0});
  Put(hua_turang_02, {1, 0});
  RunSeconds(0.2);
  RunScript("tap Factory0/Quest/Balloon/Submit\nwait 0.5");
  // The exact list also rules out a second ready message while the items lie on the board.
  EXPECT_EQ(heard, (std::vector<std::string>{"Quest", "work"}));
  // The handlers write to a list that lives only in this test, so both are disposed of before it
  // goes.
  ready.Dispose();
  started.Dispose();
}

// Handing in a quest flies each item taken off the board from its cell to its own picture in the balloon, which
// shrinks away meanwhile.
TEST_F(GardenViewsTest, AHandedInQuestFliesEachItemFromItsCellToItsPictureInTheBalloon) {
  Enter(R"({"IsFirstPlay": 1, "Jewel": 500})");
  Put(hua_shui_03, {0, 0});
  Put(hua_turang_02, {1, 0});
  RunSeconds(0.2);
  // There is no wait after the tap, so the recording below begins while the items are still near
  // their cells.
  RunScript("tap Factory0/Quest/Balloon/Submit");
  // For each sprite, the positions it had frame by frame, in the order of flight.
  std::map<std::string, std::vector<Vector3>> flights;
  // The effects exist only while they fly, so they have to be sampled on each frame; sixty frames
  // cover the flight.
  for (int frame = 0; frame < 60; ++frame) {
    for (const auto& effect : Get<Transform>("Canvas/Effects")->Children()) {
      for (const auto& image : effect->GetObject().GetComponentsInChildren<Image>()) {
        flights[std::string(image->GetSprite().ShortName())].push_back(image->GetTransform().Position());
      }
    }
    RunFrames(1);
  }
  const auto flew = [&flights](const std::string& sprite, std::string_view picture) {
    const auto found = flights.find(sprite);
    // A sprite that never flew fails the check here, before its list of positions is used.
    if (found == flights.end()) return false;
    const Vector3 to = Get<Transform>(picture)->Position();
    const Vector3 from = found->second.front(), end = found->second.back();
    // The last position must lie within 20 units of the picture and the first more than 100 away.
    // An item that merely appeared at its goal would not pass.
    return std::hypot(end.x - to.x, end.y - to.y) < 20 && std::hypot(from.x - to.x, from.y - to.y) > 100;
  };
  EXPECT_TRUE(flew("hua_shui_03", "Factory0/Quest/Balloon/Asked0/Icon")) << "the water";
  EXPECT_TRUE(flew("hua_turang_02", "Factory0/Quest/Balloon/Asked1/Icon")) << "the soil";
}

// A second tap while the balloon still shows must not hand in the spare items for the same work.
TEST_F(GardenViewsTest, ASecondTapOnTheSubmitButtonSoonAfterTakesNothingMore) {
  // There are two full sets on the board, so a second hand-in would find all it needs.
  Enter(R"({"IsFirstPlay": 1})");
  Put(hua_shui_03, {0, 0});
  Put(hua_turang_02, {1, 0});
  Put(hua_shui_03, {2, 0});
  Put(hua_turang_02, {3, 0});
  RunSeconds(0.2);
  ASSERT_TRUE(Shown("Factory0/Quest/Balloon/Submit"));
  // The second tap comes 0.05 seconds after the first, while the balloon is still on its way out.
  RunScript("tap Factory0/Quest/Balloon/Submit\nwait 0.05\ntap Factory0/Quest/Balloon/Submit\nwait 0.5");
  // One water and one soil are left, so exactly one set was taken.
  EXPECT_EQ(std::pair(Count(hua_shui_03), Count(hua_turang_02)), std::pair(1, 1));
}

TEST_F(GardenViewsTest, OnlyAFullGrownFlowerDroppedOnTheBasketGoesIntoItAndLeavesTheBoard) {
  Enter(R"({"IsFirstPlay": 1})");
  const auto inventory = FlowerGardenInventoryController::Instance();
  Put(hua_baihe_04, {0, 0});
  Put(hua_baihe_05, {1, 0});
  RunFrames(4);
  // Counted before the drags, so the checks depend only on what the drags change.
  const int young = Count(hua_baihe_04), grown = Count(hua_baihe_05);
  // The item's name carries its cell: Item0_0 is the young flower at {0, 0}, and Item1_0 the grown
  // one.
  RunScript("drag Item0_0 Basket\nwait 1");
  EXPECT_EQ(std::pair(Count(hua_baihe_04), inventory->GetCount(hua_baihe_04)), std::pair(young, 0))
      << "not yet grown: it goes back to its cell";
  EXPECT_FALSE(Get("Basket/Stored")->IsActiveSelf()) << "nothing went in";
  // This drag has no wait behind it, because the shine has to be caught while it is on.
  RunScript("drag Item1_0 Basket");
  EXPECT_TRUE(Get("Basket/Stored")->IsActiveSelf()) << "the basket shines as it takes the flower";
  RunScript("wait 1");
  // The flower has changed places: one fewer on the board, one more in the inventory.
  EXPECT_EQ(std::pair(Count(hua_baihe_05), inventory->GetCount(hua_baihe_05)), std::pair(grown - 1, 1));
}

// While a flower that can go in is held over the basket, the basket glows; a young one leaves it dark.
TEST_F(GardenViewsTest, TheBasketGlowsOnlyUnderAFlowerItCanTake) {
  Enter(R"({"IsFirstPlay": 1})");
  Put(hua_baihe_04, {0, 0});
  Put(hua_baihe_05, {1, 0});
  RunFrames(4);
  // The cast to a reference throws if the cell's view is of another type, so a wrong setup shows
  // at once.
  const auto view = [](Coord cell) -> ItemFacade& { return dynamic_cast<ItemFacade&>(*At(cell)->GetItemFacade()); };
  DropZone& basket = *Get<DropZone>("Basket");
  // The zone's enter and leave calls are made directly, so the glow is tested without a drag and
  // without dropping the flower.
  basket.In(view({0, 0}));
  EXPECT_FALSE(Get("Basket/Glow")->IsActiveSelf());
  basket.In(view({1, 0}));
  EXPECT_TRUE(Get("Basket/Glow")->IsActiveSelf());
  basket.Out(view({1, 0}));
  // The glow is checked a second after the flower leaves, which gives it time to go out.
  RunSeconds(1);
  EXPECT_FALSE(Get("Basket/Glow")->IsActiveSelf());
}

// The basket stands on the flower garden's board alone; its tap is counted, clicks and opens the basket.
TEST_F(GardenViewsTest, TheBasketStandsOnTheGardensBoardAndItsTapIsCounted) {
  Enter(R"({"IsFirstPlay": 1})");
  ASSERT_TRUE(Get("Basket")->IsActiveSelf());
  const auto& clicked = User().AppEventData->LobbyDailyData.MissionGameButtonClicked;
  // The count may not exist yet in a new profile, so a missing entry reads as 0.
  const int clicks = clicked.GetOr(MissiongameButtonCategory::FlowerInventory, 0);
  std::vector<std::string> sounds;
  // The sounds are recorded as they start, since a short click could be over by the time of the
  // check.
  Audio::Started().Add([&](std::string_view id) { sounds.emplace_back(id); });
  RunScript("tap Basket\nwait 1");
  EXPECT_EQ(clicked.GetOr(MissiongameButtonCategory::FlowerInventory, 0), clicks + 1);
  EXPECT_NE(std::ranges::find(sounds, EnumName(SFX::xu_changjiande_dianji)), sounds.end());
  EXPECT_TRUE(UIViewController::CheckView(ViewDB::FlowerGardenInventory));
  // Open views are closed before the board changes, so the last check sees the main board on its
  // own.
  UIViewController::Instance()->HideAll();
  RunSeconds(1);
  MergeBoardController::Instance()->Init(MergeBoardIdent::Main);
  RunSeconds(1);
  EXPECT_FALSE(Get("Basket")->IsActiveSelf()) << "on the main board";
}

TEST_F(GardenViewsTest, BasketFlowersStackAndComeBackToTheBoard) {
  // The number 33005 is the grown lily: 7 of them lie in slot 0 and 6 in slot 1.
  Enter(R"({"IsFirstPlay": 1, "FlowerGardenLocal": {"1": {"1": [{"1": 33005, "2": 7}, {"1": 33005, "2": 6}]}}})");
  RunScript("tap Basket\nwait 1");
  ASSERT_TRUE(Shown("Flower0"));
  RunScript("drag Flower0 Place1\nwait 1");
  const auto inventory = FlowerGardenInventoryController::Instance();
  // Slot 1 had room for 4, so it is now full with 10, and 3 of the 7 stay where they were.
  EXPECT_EQ(inventory->GetSlot(0), std::optional(std::pair(hua_baihe_05, 3)));
  EXPECT_EQ(inventory->GetSlot(1), std::optional(std::pair(hua_baihe_05, 10)));
  EXPECT_EQ(TextOf("Flower0/Count"), "3");

  RunScript("drag Flower0 Place5\nwait 1");
  EXPECT_EQ(inventory->GetSlot(5), std::optional(std::pair(hua_baihe_05, 3))) << "onto an empty place, it moves";
  const int onBoard = Count(hua_baihe_05);
  RunScript("tap Flower5\nwait 1");
  // The basket held 13 flowers in all. A tap sends one of them to the board and leaves 12.
  EXPECT_EQ(std::pair(Count(hua_baihe_05), inventory->GetCount(hua_baihe_05)), std::pair(onBoard + 1, 12));
}

TEST_F(GardenViewsTest, ALastBasketFlowerStaysWhileTheBoardIsFullAndItsViewGoesWithIt) {
  // The profile is loaded afresh on each pass, so the second one again starts with a single flower
  // in the basket.
  for (const bool full : {true, false}) {
    Enter(R"({"IsFirstPlay": 1, "FlowerGardenLocal": {"1": {"1": [{"1": 33005, "2": 1}]}}})");
    if (full) FillBoard();
    const int onBoard = Count(hua_baihe_05);
    RunScript("tap Basket\nwait 1\ntap Flower0\nwait 1");
    const auto inventory = FlowerGardenInventoryController::Instance();
    // On a full board the flower must stay in the basket; otherwise it would be gone from both
    // places.
    EXPECT_EQ(inventory->GetCount(hua_baihe_05), full ? 1 : 0) << full;
    EXPECT_EQ(Count(hua_baihe_05), onBoard + (full ? 0 : 1)) << full;
    // The picture of the flower goes exactly when its slot becomes empty.
    EXPECT_EQ(Shown("Flower0"), full) << full;
    if (full) {
      // The notice may be made of several texts, so they are joined before the comparison with the
      // translated sentence.
      std::string toasted;
      for (const Ref<Text>& text : BubbleupNoticeView::Instance()->GetComponentsInChildren<Text>())
        toasted += text->PlainText();
      EXPECT_EQ(toasted, AppUtils::TermFormat("SpaceNotEnough_Tips_01")) << "no room on the board";
    }
  }
}

TEST_F(GardenViewsTest, AnOrderIsDeliveredFromTheBoardAndItsSlotCoolsDown) {
  // Order 1 at rate 0 asks for the low end of its range, which is one lily of the fourth level.
  Enter(
      R"({"IsFirstPlay": 1, "FlowerBoardQuestLocal": {"Opened": {"_data": [{"Index": 0, "QuestID": 1, "Rate": 0}]}}})");
  // The board's lesson was had before.
  Controller_Tutorial::Instance()->DebugForceCompleteTutorial("FlowerOrder");
  Controller_Tutorial::Instance()->DebugForceCompleteTutorial("FlowerActivity");
  RunScript("tap Orders\nwait 1");
  // Without the flower the order offers an exchange and no delivery.
  EXPECT_FALSE(Shown("Slot0/Panel/Deliver"));
  EXPECT_TRUE(Shown("Slot0/Exchange"));
  // The board view is closed while the flower is put down, then opened again to show the order
  // with it.
  RunScript("tap Close\nwait 1");
  Put(hua_baihe_04, {0, 0});
  RunScript("tap Orders\nwait 1");
  ASSERT_TRUE(Shown("Slot0/Panel/Deliver"));
  EXPECT_FALSE(Shown("Slot0/Exchange")) << "nothing to exchange once the flowers are at hand";
  // The count turns green with its tick, and the flower's picture tells about it.
  EXPECT_EQ(TextOf("Slot0/Need/Goal"), "<color=#00ff00>1</color>/1");
  EXPECT_TRUE(Shown("Slot0/Need/Tick"));
  RunScript("tap Slot0/Need\nwait 1");
  EXPECT_TRUE(UIViewController::CheckLastView(ViewDB::ItemInfo));
  // Back closes only the item's description, and the order board below it takes the next tap.
  RunScript("back\nwait 1\ntap Slot0/Panel/Deliver\nwait 1.5");
  // A delivered order stays in its slot, marked complete, until its cool-down brings another.
  const auto& order = *User().FlowerBoardQuestLocal->Opened.Get(0);
  EXPECT_TRUE(order.IsComplete);
  EXPECT_EQ(Count(hua_baihe_04), 0);
  EXPECT_TRUE(Shown("Slot0/Mask"));
  EXPECT_FALSE(TextOf("Slot0/Mask/Time").empty());
  EXPECT_FALSE(Shown("Slot0/Panel")) << "the rewards and the deliver button go with the order";
}

// A delivery takes its flowers, marks the order and pays it in one write. Experience that brings a level saves on its
// way: a kill after any write finds the order paid or its flowers still on the board, never the flowers gone unpaid.
TEST_F(GardenViewsTest, AKillAfterAnyWriteOfADeliveryLeavesTheOrderPaidOrItsFlowersOnTheBoard) {
  // The stored experience lies so close to the next level that this one order is enough to reach
  // it, as a check below makes sure.
  const std::string profile =
      R"({"IsFirstPlay": 1, "CurrentExp": 9, "FlowerBoardQuestLocal": {"Opened": {"_data": [{"Index": 0, "QuestID": 1, "Rate": 0}]}}})";
  Enter(profile);
  Controller_Tutorial::Instance()->DebugForceCompleteTutorial("FlowerOrder");
  Controller_Tutorial::Instance()->DebugForceCompleteTutorial("FlowerActivity");
  Put(hua_baihe_04, {0, 0});
  RunScript("tap Orders\nwait 1");
  ASSERT_TRUE(Shown("Slot0/Panel/Deliver"));
  // The flower and the finished lessons are saved first. Without this, the state before the
  // delivery would not yet be on the disk, and the first replay would not match it.
  UserProfileSaveController::Instance()->Save(true);
  // The four values that must change together: gold, level, the order's mark and the flowers on
  // the board.
  const auto read = [] {
    return std::tuple(User().Gold.Value(), User().Level.Value(),
                      User().FlowerBoardQuestLocal->Opened.Get(0)->IsComplete, Count(hua_baihe_04));
  };
  const auto before = read();
  const std::vector<std::string> states = KillStates([this] { RunScript("tap Slot0/Panel/Deliver\nwait 1.5"); });
  const auto after = read();
  // If the delivery had not happened, before and after would be equal and each state would pass
  // for nothing.
  ASSERT_NE(before, after);
  ASSERT_GT(std::get<1>(after), std::get<1>(before)) << "the order's experience brings a level";
  // State 0 is the profile before any write of the delivery, and state k the one after write k.
  for (size_t k = 0; k < states.size(); ++k) {
    // Opening the scene from the saved state does what a restart after a kill would do.
    Enter(states[k]);
    const auto now = read();
    // Only the two complete states are allowed. Flowers gone with the order unmarked, or a mark
    // without the gold, would match neither.
    EXPECT_TRUE(now == before || now == after)
        << "after write " << k << " of " << states.size() - 1 << ": gold " << std::get<0>(now) << ", level "
        << std::get<1>(now) << ", delivered " << std::get<2>(now) << ", flowers " << std::get<3>(now);
  }
}

// Paid in gems, an exchange takes its price once and turns the card over at an even pace to a new order; a press
// while it turns is ignored.
TEST_F(GardenViewsTest, AnExchangePaidInGemsTurnsTheCardToANewOrderOnce) {
  Clock::Set(*DateTime::TryParse("2027-03-10T12:00:00"));
  Enter(R"({"IsFirstPlay": 1, "Jewel": 100, "FlowerBoardQuestLocal": {"Opened": {"_data": [
              {"Index": 0, "QuestID": 1, "Rate": 0}]}}})");
  Controller_Tutorial::Instance()->DebugForceCompleteTutorial("FlowerOrder");
  Controller_Tutorial::Instance()->DebugForceCompleteTutorial("FlowerActivity");
  FlowerBoardQuestController::ShowBoardPopup();
  RunSeconds(1.5);
  const auto& opened = User().FlowerBoardQuestLocal->Opened;
  // Holding the shared pointer keeps the old order alive, so a new one cannot get the same address
  // and pass for it.
  const std::shared_ptr<DataFlowerBoard> before = opened.Get(0);
  // Makes sure that this order is exchanged for gems, since an exchange paid otherwise would prove
  // nothing about the price.
  ASSERT_TRUE(before->IsRefreshJewel());
  // The cost is read before the press, because afterwards the slot holds another order.
  const int cost = before->RefreshCost();
  const Ref<Button> exchange = Get<Button>("Orders/Slot0/Exchange");
  exchange->Click();
  RunSeconds(0.125);
  // This second press falls in the middle of the turn. If it counted, the price would be taken
  // twice.
  exchange->Click();
  // The turn is drawn by narrowing the card, so its width tells how far the turn has come. At an
  // even pace it is near a half here, and the bounds leave room for a frame or two.
  const float turning = Get<Transform>("Orders/Slot0")->LocalScale().x;
  EXPECT_GT(turning, 0.35f) << "half way at half time";
  EXPECT_LT(turning, 0.65f);
  RunSeconds(1);
  EXPECT_EQ(User().Jewel.Value(), 100 - cost);
  // Another object in the slot means that another order came, even if it should ask for the same
  // flower.
  EXPECT_NE(opened.Get(0), before);
  EXPECT_FALSE(opened.Get(0)->IsComplete);
  // The card has to end at full width, with nothing left over from the ignored press.
  EXPECT_FLOAT_EQ(Get<Transform>("Orders/Slot0")->LocalScale().x, 1);
}

// A delivered order's mask counts down what is left of its cool-down and, at its end, turns over to a new order.
TEST_F(GardenViewsTest, ACoolDownCountsDownAndEndsInANewOrder) {
  Clock::Set(*DateTime::TryParse("2027-03-10T12:00:00"));
  // The cool-down ends 70 seconds after the clock's start.
  Enter(R"({"IsFirstPlay": 1, "FlowerBoardQuestLocal": {"Opened": {"_data": [
              {"Index": 0, "QuestID": 1, "Rate": 0, "IsComplete": true, "NextQuestTime": "2027-03-10T12:01:10"}]}}})");
  Controller_Tutorial::Instance()->DebugForceCompleteTutorial("FlowerOrder");
  Controller_Tutorial::Instance()->DebugForceCompleteTutorial("FlowerActivity");
  FlowerBoardQuestController::ShowBoardPopup();
  // Entering took four seconds and this wait takes one more, so about 65 of the 70 seconds are
  // left.
  RunSeconds(1);
  const auto& opened = User().FlowerBoardQuestLocal->Opened;
  const std::shared_ptr<DataFlowerBoard> delivered = opened.Get(0);
  // A little over 64 seconds are left: the count rounds up.
  EXPECT_EQ(TextOf("Orders/Slot0/Mask/Time"), "1m 5s");
  RunSeconds(60);
  // A minute later the count has lost exactly that minute, and the minutes are no longer written.
  EXPECT_EQ(TextOf("Orders/Slot0/Mask/Time"), "5s");
  EXPECT_TRUE(Shown("Orders/Slot0/Mask"));
  // The card turns once as the last second runs, and takes the next order at the turn's middle.
  RunSeconds(10);
  // The delivered order was held by a shared pointer, so a different pointer is sure to be a new
  // order.
  EXPECT_NE(opened.Get(0), delivered);
  EXPECT_FALSE(opened.Get(0)->IsComplete);
  EXPECT_FALSE(Shown("Orders/Slot0/Mask"));
  EXPECT_TRUE(Shown("Orders/Slot0/Panel"));
  EXPECT_FLOAT_EQ(Get<Transform>("Orders/Slot0")->LocalScale().x, 1);
}

// A season that takes the order board's points: an open order shows what it earns, a delivered one promises nothing,
// and a season that takes other points leaves the badge hidden.
TEST_F(GardenViewsTest, AnOpenOrderShowsTheSeasonsPointsItEarns) {
  // The same board is shown twice, with a season that takes the orders' points and with one that
  // does not.
  for (const bool takesOrders : {true, false}) {
    auto tables = nlohmann::ordered_json::parse(DataLoad::JoinSources());
    tables["LobbyEvent"] = nlohmann::ordered_json::parse(R"([{"Key": "Spring_9", "Kind": "Spring_0", "EventType": 2,
      "NoticeStartDate": 20270226, "PointStartDate": 20270301, "PointStartDateMin": 20270331, "PointEndDate": 20270331,
      "ShopStartDate": 20270301, "ShopEndDate": 20270403, "EarnPointType": [2], "StartQuest": [1040]}])");
    // Overrides the kind of points given in the text above: 3 is earned by the order board, while
    // 2 is not.
    tables["LobbyEvent"][0]["EarnPointType"] = {takesOrders ? 3 : 2};
    for (auto& item : tables["Item"]) {
      // Each lily is worth 4 points, so the badge has to show four times the number asked for.
      if (item["Name"] == "hua_baihe_04") item["LobbyEventPoint"] = 4;
    }
    GameData::Load(tables.dump());
    Clock::Set(*DateTime::TryParse("2027-03-10T12:00:00"));
    // Slot 0 holds an open order and slot 1 a delivered one that rests until 14:00, two hours
    // after the clock's start.
    Enter(R"({"IsFirstPlay": 1, "FirstAccessDate": "2027-01-10T09:00:00", "Quest": {"Completed": [1040]},
              "DialogueData": {"CompletedOneTime": [20211220, 300]}, "FlowerBoardQuestLocal": {"Opened": {"_data": [
                {"Index": 0, "QuestID": 1, "Rate": 0},
                {"Index": 1, "QuestID": 1, "Rate": 0, "IsComplete": true, "NextQuestTime": "2027-03-10T14:00:00"}]}}})");
    Controller_Tutorial::Instance()->DebugForceCompleteTutorial("FlowerOrder");
    Controller_Tutorial::Instance()->DebugForceCompleteTutorial("FlowerActivity");
    FlowerBoardQuestController::ShowBoardPopup();
    RunSeconds(1.5);
    const auto& order = *User().FlowerBoardQuestLocal->Opened.Get(0);
    // Only the fourth-level lily was given points, so the test stops if the order asks for
    // something else.
    ASSERT_EQ(order.NeedItemType(), hua_baihe_04);
    EXPECT_EQ(Shown("Orders/Slot0/EventPoints/Badge"), takesOrders);
    if (takesOrders)
      EXPECT_EQ(TextOf("Orders/Slot0/EventPoints/Badge/Text"), "+" + std::to_string(4 * order.NeedItemCount()));
    EXPECT_TRUE(Shown("Orders/Slot1/Mask"));
    // The delivered order shows no badge on either pass, even with a season that takes its points.
    EXPECT_FALSE(Shown("Orders/Slot1/EventPoints/Badge"));
  }
}

// An advert closed before its end pays for no new order, and one watched does; the flip blocks a second delivery.
TEST_F(GardenViewsTest, OnlyAWatchedAdvertSkipsTheCoolDownAndTheFlipTakesNoSecondDelivery) {
  Clock::Set(*DateTime::TryParse("2027-03-10T12:00:00"));
  // Slot 1 is marked as cooling down behind an advert, so its skip offers an advert and not a
  // price in gems.
  Enter(R"({"IsFirstPlay": 1, "FlowerBoardQuestLocal": {"Opened": {"_data": [
              {"Index": 0, "QuestID": 1, "Rate": 0},
              {"Index": 1, "QuestID": 1, "Rate": 0, "IsComplete": true, "NextQuestTime": "2027-03-10T14:00:00",
               "isAdsCoolTime": true}]}}})");
  // The fake has to be in place before the analytics start, so that the events they send reach it.
  FakeAnalytics& analytics = FakeAnalytics::Install();
  AnalyticsController::RuntimeInit();
  analytics.FinishFirebaseCheck(AnalyticsKit::Available);
  Controller_Tutorial::Instance()->DebugForceCompleteTutorial("FlowerOrder");
  Controller_Tutorial::Instance()->DebugForceCompleteTutorial("FlowerActivity");
  // Two lilies, so that a second delivery would have something to take.
  Put(hua_baihe_04, {0, 0});
  Put(hua_baihe_04, {1, 0});
  FlowerBoardQuestController::ShowBoardPopup();
  RunSeconds(1.5);
  // The listener below reads this flag through a reference, so changing it later changes how the
  // next advert ends.
  bool toTheEnd = false;
  int asked = 0;
  // Stands in for the advert itself: it counts the request and at once reports whether the advert
  // was watched to its end.
  const ListenerToken card = AdvertKit::Current().AdvertRequested.Add(
      this, [&](AdvertKit::Kind, const std::function<void(bool)>& closed) { ++asked, closed(toTheEnd); });
  AdsController::CheckInit();
  const auto& opened = User().FlowerBoardQuestLocal->Opened;
  ASSERT_TRUE(Shown("Orders/Slot1/Mask/Skip/Advert"));
  RunScript("tap Orders/Slot1/Mask/Skip\nwait 1");
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(opened.Get(1)->IsComplete) << "an advert closed early";
  EXPECT_TRUE(Shown("Orders/Slot1/Mask"));
  // An advert closed early must not be reported as watched, just as it must not be paid for.
  EXPECT_THAT(analytics.Take(), testing::Not(testing::HasSubstr("REWARD_AD_WATCHING_COMPLETED")));
  toTheEnd = true;
  RunScript("tap Orders/Slot1/Mask/Skip\nwait 1");
  // The listener refers to locals of this test, so it is removed once the adverts are done.
  AdvertKit::Current().AdvertRequested.Remove(card);
  EXPECT_EQ(asked, 2);
  // The watched advert puts an open order into the slot, and the mask goes with the old one.
  EXPECT_FALSE(opened.Get(1)->IsComplete);
  EXPECT_FALSE(Shown("Orders/Slot1/Mask"));
  EXPECT_THAT(analytics.Take(), testing::HasSubstr("REWARD_AD_WATCHING_COMPLETED"));

  // The second press lands in the same frame, before the card hides its button.
  const Ref<Button> deliver = Get<Button>("Orders/Slot0/Panel/Deliver");
  deliver->Click();
  deliver->Click();
  RunSeconds(1);
  // One of the two lilies is left, so the second press took nothing.
  EXPECT_EQ(Count(hua_baihe_04), 1);
}

// Three seeds are granted one by one and listed once; without the week's pass no pass entry is listed. The delivery is
// reported with the flower and, outside the delivery days, with the season that takes points then.
TEST_F(GardenViewsTest, ADeliveryPaysEachSeedAloneListsThemOnceAndNamesTheSeason) {
  FakeAnalytics& analytics = FakeAnalytics::Install();
  AnalyticsController::RuntimeInit();
  analytics.FinishFirebaseCheck(AnalyticsKit::Available);
  // A Wednesday of the delivery, and a Friday of the break that waits for Monday.
  for (const bool delivering : {true, false}) {
    const std::string day = delivering ? "2027-03-10T12:00:00" : "2027-03-12T12:00:00";
    auto tables = nlohmann::ordered_json::parse(DataLoad::JoinSources());
    // This season takes points of kind 2 and not those of the order board, yet it is the one to be
    // named on the Friday.
    tables["LobbyEvent"] = nlohmann::ordered_json::parse(R"([{"Key": "Spring_9", "Kind": "Spring_0", "EventType": 2,
      "NoticeStartDate": 20270226, "PointStartDate": 20270301, "PointStartDateMin": 20270331, "PointEndDate": 20270331,
      "ShopStartDate": 20270301, "ShopEndDate": 20270403, "EarnPointType": [2], "StartQuest": [1040]}])");
    for (auto& row : tables["FlowerBoardQuest"]) {
      // Both ends of the range are 3, so the number of seeds does not depend on the order's rate.
      if (row["Id"] == 2) row["RewardSeed"] = {3, 3};
    }
    GameData::Load(tables.dump());
    Clock::Set(*DateTime::TryParse(day));
    // Braces are doubled because the text goes through Format. The one real place, {0}, takes the
    // phase: empty for the delivery, or a stored break that ends on Monday the 15th.
    Enter(Format(R"({{"IsFirstPlay": 1, "FirstAccessDate": "2027-01-10T09:00:00", "Quest": {{"Completed": [1040]}},
              "DialogueData": {{"CompletedOneTime": [20211220, 300]}}, "FlowerBoardQuestLocal": {{{0}"Opened": {{"_data": [
                {{"Index": 0, "QuestID": 2, "Rate": 0, "RewardItemType": 30121}}]}}}}}})",
                 delivering ? "" : R"("OpenType": 1, "CompleteTime": "2027-03-15T00:00:00", )"));
    Controller_Tutorial::Instance()->DebugForceCompleteTutorial("FlowerOrder");
    Controller_Tutorial::Instance()->DebugForceCompleteTutorial("FlowerActivity");
    Put(hua_baihe_05, {0, 0});
    FlowerBoardQuestController::ShowBoardPopup();
    RunSeconds(1.5);
    // Opening the board may set the phase anew, so the test makes sure that it is the one meant
    // for this day.
    ASSERT_EQ(User().FlowerBoardQuestLocal->OpenType.Value() == FlowerDelivery::IsProgress, delivering) << day;
    // Without a running pass there must be no entry for it in the list of rewards.
    ASSERT_FALSE(PeriodicalEventController::Instance()->IsPassEnabled()) << day;
    EXPECT_EQ(TextOf("Orders/Slot0/Panel/Rewards/Seed/Value"), "3");
    EXPECT_EQ(Get<Image>("Orders/Slot0/Panel/Rewards/Seed/Icon")->GetSprite(),
              AtlasConfig::Instance().GetItemIcon(ItemType(30121)))
        << "the seed it pays, not seeds in general";
    const auto& stack = User().Board(MergeBoardIdent::FlowerGarden)->Stack;
    const int stacked = stack.Count();
    // What has been collected so far is thrown away, so the check at the end sees only the events
    // of the delivery.
    analytics.Take();
    Get<Button>("Orders/Slot0/Panel/Deliver")->Click();
    RunSeconds(1);
    // Three seeds make three entries on the garden's stack, not one entry with a count.
    ASSERT_EQ(stack.Count() - stacked, 3) << day;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(stack[i]->ItemType, ItemType(30121)) << day;
    const auto reward = GetRewardPopup::Instance();
    ASSERT_TRUE(reward && reward->IsShown()) << day;
    // Experience, coins and the seeds: no pass entry.
    EXPECT_TRUE(Shown("GetReward/Contents/Slots/Reward3")) << day;
    // The list counts its entries from 1, so the third and last is the seeds, joined into one
    // line.
    EXPECT_EQ(TextOf("GetReward/Contents/Slots/Reward3/Count"), "x3") << day;
    EXPECT_FALSE(Shown("GetReward/Contents/Slots/Reward4")) << day;
    // On a delivery day the event names the delivery itself. In the break it names the season that
    // is running.
    EXPECT_THAT(analytics.Take(), testing::HasSubstr(delivering ? "EVENT_KEY=Flower" : "EVENT_KEY=Spring_9")) << day;
  }
}

TEST_F(GardenViewsTest, TheOrdersBadgeCountsTheOrdersThatCanBeDeliveredNow) {
  // All three slots hold the same order, so one kind of flower decides about them all.
  Enter(R"({"IsFirstPlay": 1, "FlowerBoardQuestLocal": {"Opened": {"_data": [
    {"Index": 0, "QuestID": 2, "Rate": 0}, {"Index": 1, "QuestID": 2, "Rate": 0}, {"Index": 2, "QuestID": 2, "Rate": 0}]}}})");
  // The water is of use to the shed but to no order, so the badge has to stay away.
  Put(hua_shui_03, {0, 0});
  RunSeconds(0.2);
  EXPECT_FALSE(Shown("Orders/Badge")) << "no order can be delivered";
  // One lily is all each of the three asks for.
  Put(hua_baihe_05, {1, 0});
  RunSeconds(0.2);
  ASSERT_TRUE(Shown("Orders/Badge"));
  // Each order is held against the board on its own. The badge says 3 although the single lily can
  // serve only one of them.
  EXPECT_EQ(TextOf("Orders/Badge/Count"), "3");
}

TEST_F(GardenViewsTest, FromTheLobbyTheOrderBoardKeepsItsButtonsAndTitleClear) {
  OpenGameScene(R"({"IsFirstPlay": 1})");
  RunSeconds(2);
  UIViewController::ShowView(ViewDB::FlowerBoardQuest);
  RunSeconds(1.5);
  // Opened from the lobby, the board offers a way to the garden, and that button must not cover an
  // order's own.
  ASSERT_TRUE(Shown("FlowerBoardQuest/Panel/Body/ToGarden"));
  const Rect toGarden = Get<Transform>("FlowerBoardQuest/Panel/Body/ToGarden")->WorldRect();
  for (int i = 0; i < 9; ++i) {
    const std::string slot = "Orders/Slot" + std::to_string(i);
    // World rectangles are compared, so parts with different parents can be held against each
    // other.
    EXPECT_FALSE(toGarden.Overlaps(Get<Transform>(slot + "/Exchange")->WorldRect())) << slot;
  }
  // The counters' captions hang below them, where a tall panel's ribbon would lie.
  EXPECT_FALSE(Get<Transform>("FlowerBoardQuest/Panel/Title")
                   ->WorldRect()
                   .Overlaps(Get<Transform>("Counters/Energy/Full")->WorldRect()));
}

TEST_F(GardenViewsTest, TheOrderBoardsDescriptionShowsOnlyWhileItsQuestionIsHeld) {
  OpenGameScene(R"({"IsFirstPlay": 1})");
  RunSeconds(2);
  UIViewController::ShowView(ViewDB::FlowerBoardQuest);
  RunSeconds(1.5);
  // The position is taken once and used for the tap and for the hold, so the two differ only in
  // how long the finger stays.
  const Vector2 question = AreaOf("FlowerBoardQuest/Panel/Body/Rows/Head/AboutButton").Center();
  Tap(question);
  RunSeconds(1);
  // A short tap must leave nothing behind, not even a second later.
  EXPECT_FALSE(Shown("FlowerBoardQuest/Panel/Body/About"));
  Press(question);
  RunSeconds(0.5);
  EXPECT_TRUE(Shown("FlowerBoardQuest/Panel/Body/About"));
  RunSeconds(2);
  // The text stays for as long as the finger does and does not go away by itself after a while.
  EXPECT_TRUE(Shown("FlowerBoardQuest/Panel/Body/About"));
  Release();
  // No time runs between the release and this check, so the text has to go at once.
  EXPECT_FALSE(Shown("FlowerBoardQuest/Panel/Body/About"));
}

TEST_F(GardenViewsTest, WithoutAPassTheOrderBoardLeavesNoBandWhereThePassWouldBe) {
  OpenGameScene(R"({"IsFirstPlay": 1})");
  RunSeconds(2);
  UIViewController::ShowView(ViewDB::FlowerBoardQuest);
  RunSeconds(1.5);
  // A new profile has no pass, so the row between the two that are measured below is hidden.
  ASSERT_FALSE(Shown("Rows/Botanic"));
  const Rect head = Get<Transform>("Rows/Head")->WorldRect();
  const Rect week = Get<Transform>("Rows/Week")->WorldRect();
  // The distance between the rows' centres less half of both heights is the empty space between
  // them. With heights of 100 and 60 and centres 90 apart, it is 90 - 80 = 10.
  const float gap = std::abs((head.y + head.height / 2) - (week.y + week.height / 2)) - (head.height + week.height) / 2;
  // Above zero, the rows do not overlap; below half a row's height, no room is kept for the hidden
  // one.
  EXPECT_GT(gap, 0);
  EXPECT_LT(gap, head.height / 2) << "the pass's row went, and its room with it";
}

TEST_F(GardenViewsTest, TheGardensFourCountersAndItsQuestionButtonFitTheScreenApart) {
  Enter(R"({"IsFirstPlay": 1})");
  const Rect screen = Get<Transform>("Canvas")->WorldRect();
  const Rect tips = Get<Transform>("Factories/Tips")->WorldRect();
  // The plus button is checked apart from its counter, since it could stick out beyond the
  // counter's own rectangle.
  for (const char* counter : {"Level", "Energy", "Currency", "Jewel", "Jewel/Plus"}) {
    const Rect shown = Get<Transform>(std::string("TopHud/Counters/") + counter)->WorldRect();
    // A rectangle that equals its intersection with the screen lies wholly inside it.
    EXPECT_EQ(screen.Intersection(shown), shown) << counter;
    EXPECT_FALSE(shown.Overlaps(tips)) << counter;
  }
}

TEST_F(GardenViewsTest, AGiftThatIsDueFliesFromItsPictureWhenTheOrderBoardOpens) {
  // Nine delivered: the first level's coins (three are needed) are due, the second level's seven are not.
  OpenGameScene(R"({"IsFirstPlay": 1, "FlowerBoardQuestLocal": {"SendCount": 9}})");
  RunSeconds(2);
  Controller_Tutorial::Instance()->DebugForceCompleteTutorial("FlowerOrder");
  Controller_Tutorial::Instance()->DebugForceCompleteTutorial("FlowerActivity");
  // The gold is read before the board opens, because opening it is what pays the gift.
  const int gold = User().Gold.Value();
  FlowerBoardQuestController::ShowBoardPopup();
  RunFrames(2);
  const FlowerBoardQuestLocal& record = *User().FlowerBoardQuestLocal;
  // Two frames are enough for the gold, the level and the count to change. The payment does not
  // wait for the coins to land.
  EXPECT_EQ(std::tuple(User().Gold.Value(), record.Level.Value(), record.SendCount.Value()),
            std::tuple(gold + 200, 2, 4));
  int coinsInFlight = 0;
  for (const auto& effect :
       GetEffectController::Anchor(HudAnchor::Parent)->GetObject().GetComponentsInChildren<GetEffect>()) {
    // Only effects that carry the picture for 200 coins are counted, so another effect in flight
    // does not disturb the result.
    coinsInFlight += effect->GetComponentInChildren<Image>()->GetSprite() == CurrenciesData::GetCoinIcon(200);
  }
  EXPECT_EQ(coinsInFlight, 1);
  RunSeconds(2);
  // The four left over are too few for the second level's seven, so no further gift follows with
  // time.
  EXPECT_EQ(record.Level.Value(), 2) << "the next gift waits for its own count";
}

TEST_F(GardenViewsTest, TheOrderBoardsTestOperationsActOnlyBehindTheTestersGate) {
  Enter(
      R"({"IsFirstPlay": 1, "FlowerBoardQuestLocal": {"Opened": {"_data": [{"Index": 0, "QuestID": 1, "Rate": 0}]}}})");
  Controller_Tutorial::Instance()->DebugForceCompleteTutorial("FlowerOrder");
  Controller_Tutorial::Instance()->DebugForceCompleteTutorial("FlowerActivity");
  RunScript("tap Orders\nwait 1");
  const FlowerBoardQuestLocal& record = *User().FlowerBoardQuestLocal;
  const int gold = User().Gold.Value();
  // The same three operations run first with the gate closed and then open, so the first pass also
  // shows that the record is untouched when the second begins.
  for (const bool gate : {false, true}) {
    Configs::Current().EnableDebugGUI = gate;
    Operate("FlowerBoardQuest", "Test_Levelup");
    Operate("FlowerBoardQuest", "Test_AddSend");
    Operate("Orders/Slot0", "Test_ReceiveItems");
    RunSeconds(1);
    // Ten added, and one for the delivered order.
    EXPECT_EQ(std::tuple(record.Level.Value(), record.SendCount.Value(), record.Opened.Get(0)->IsComplete),
              std::tuple(gate ? 2 : 1, gate ? 10 + 1 : 0, gate))
        << gate;
  }
  // The delivery paid its coins without taking flowers, and a second one pays nothing more.
  const int paid = User().Gold.Value();
  // The board never held the lilies, so the rise in gold shows that the test operation pays
  // without them.
  EXPECT_GT(paid, gold);
  Operate("Orders/Slot0", "Test_ReceiveItems");
  // The order is already marked complete, and that mark keeps it from being paid twice.
  EXPECT_EQ(User().Gold.Value(), paid);

  Operate("FlowerBoardQuest", "Test_RemoveData");
  // Removing the data brings back a new record: level 1, nothing sent, phase 0 and no orders.
  EXPECT_EQ(std::tuple(record.Level.Value(), record.SendCount.Value(), record.OpenType.Value(), record.Opened.Count()),
            std::tuple(1, 0, 0, 0));
  // The setting is shared by the whole program, so it is switched off again for the tests that
  // follow.
  Configs::Current().EnableDebugGUI = false;
}

// Without the gems to pay, the exchange and the skip fade their price with the gem; with them, both read plainly.
TEST_F(GardenViewsTest, TooFewGemsFadeThePricesAndGemsOfTheExchangeAndTheSkip) {
  for (const int jewels : {0, 100}) {
    Clock::Set(*DateTime::TryParse("2027-03-10T12:00:00"));
    // The braces of the profile are doubled for Format, and {0} takes the number of gems.
    Enter(Format(R"({{"IsFirstPlay": 1, "Jewel": {0}, "FlowerBoardQuestLocal": {{"Opened": {{"_data": [
                {{"Index": 0, "QuestID": 1, "Rate": 0}},
                {{"Index": 1, "QuestID": 1, "Rate": 0, "IsComplete": true, "NextQuestTime": "2027-03-10T14:00:00"}}]}}}}}})",
                 jewels));
    Controller_Tutorial::Instance()->DebugForceCompleteTutorial("FlowerOrder");
    Controller_Tutorial::Instance()->DebugForceCompleteTutorial("FlowerActivity");
    FlowerBoardQuestController::ShowBoardPopup();
    RunSeconds(1.5);
    // The underscore is needed because short is a word of the language.
    const bool short_ = jewels == 0;
    const std::string cost = std::to_string(User().FlowerBoardQuestLocal->Opened.Get(0)->RefreshCost());
    for (const std::string button : {"Orders/Slot0/Exchange", "Orders/Slot1/Mask/Skip"}) {
      // Exactly one of the two price labels may be visible, the plain one or the faded one.
      EXPECT_EQ(std::pair(Shown(button + "/Price"), Shown(button + "/PriceShort")), std::pair(!short_, short_))
          << button << " with " << jewels;
      // The skip of the delivered order is held to the same cost as the exchange of the open one;
      // both come from the same row.
      EXPECT_EQ(TextOf(button + (short_ ? "/PriceShort" : "/Price")), cost) << button;
    }
    // The gem is part of the exchange button itself, but on the skip it sits one level deeper.
    for (const std::string gem : {"Orders/Slot0/Exchange", "Orders/Slot1/Mask/Skip/Jewel"}) {
      EXPECT_EQ(std::pair(Shown(gem + "/Gem"), Shown(gem + "/Short")), std::pair(!short_, short_))
          << gem << " with " << jewels << ": the faded gem is not drawn over the bright one";
    }
  }
}

// Pressed without the gems, the exchange and the skip open the shop and leave both orders as they were.
TEST_F(GardenViewsTest, WithoutTheGemsAnExchangeOrASkipOpensTheShopAndKeepsTheOrder) {
  Clock::Set(*DateTime::TryParse("2027-03-10T12:00:00"));
  Enter(R"({"IsFirstPlay": 1, "Jewel": 0, "FlowerBoardQuestLocal": {"Opened": {"_data": [
              {"Index": 0, "QuestID": 1, "Rate": 0},
              {"Index": 1, "QuestID": 1, "Rate": 0, "IsComplete": true, "NextQuestTime": "2027-03-10T14:00:00"}]}}})");
  Controller_Tutorial::Instance()->DebugForceCompleteTutorial("FlowerOrder");
  Controller_Tutorial::Instance()->DebugForceCompleteTutorial("FlowerActivity");
  const auto& opened = User().FlowerBoardQuestLocal->Opened;
  for (const char* button : {"Orders/Slot0/Exchange", "Orders/Slot1/Mask/Skip"}) {
    // The order board is opened anew for each button, since the press before led away to the shop.
    FlowerBoardQuestController::ShowBoardPopup();
    RunSeconds(1.5);
    // Both orders are held by shared pointers, so equal pointers afterwards prove that neither was
    // replaced.
    const std::shared_ptr<DataFlowerBoard> open = opened.Get(0), delivered = opened.Get(1);
    Get<Button>(button)->Click();
    RunSeconds(1);
    EXPECT_TRUE(UIViewController::CheckView(ViewDB::Shop)) << button;
    EXPECT_EQ(opened.Get(0), open) << button;
    EXPECT_EQ(opened.Get(1), delivered) << button;
    EXPECT_TRUE(delivered->IsComplete) << button;
    // A refused purchase must not take the gems below zero.
    EXPECT_EQ(User().Jewel.Value(), 0);
    UIViewController::HideView(ViewDB::Shop);
    RunSeconds(1);
  }
}

// A slot for which no order of the table may appear stands hidden among the others.
TEST_F(GardenViewsTest, ASlotWithoutAnyOrderThatMayAppearThereIsHidden) {
  auto tables = nlohmann::ordered_json::parse(DataLoad::JoinSources());
  // Slots are numbered from 0, so this list leaves out the ninth and last, slot 8.
  for (auto& row : tables["FlowerBoardQuest"]) row["AppearableBoard"] = {0, 1, 2, 3, 4, 5, 6, 7};
  GameData::Load(tables.dump());
  Enter(R"({"IsFirstPlay": 1})");
  Controller_Tutorial::Instance()->DebugForceCompleteTutorial("FlowerOrder");
  Controller_Tutorial::Instance()->DebugForceCompleteTutorial("FlowerActivity");
  FlowerBoardQuestController::ShowBoardPopup();
  RunSeconds(1.5);
  EXPECT_TRUE(Shown("Orders/Slot7"));
  EXPECT_FALSE(Shown("Orders/Slot8"));
  // The slot may have no entry at all or an entry without a row behind it; either counts as empty.
  EXPECT_FALSE(User().FlowerBoardQuestLocal->Opened.Get(8) && User().FlowerBoardQuestLocal->Opened.Get(8)->HasData());
}

// The shipped garden on a day that runs the week's pass and a seasonal event: the order names both points, and its
// delivery lists the pass's experience beside its rewards, adds it to the pass and gives the event the flowers' points.
TEST_F(GardenViewsTest, WhileThePassRunsADeliveryListsAndAddsItsExperienceAndTheSeasonsPoints) {
  // A Monday, on which the delivery and the week's pass both run.
  Clock::Set(*DateTime::TryParse("2027-01-11T10:00:00"));
  Enter(R"({"IsFirstPlay": 1, "Level": 6, "FirstAccessDate": "2027-01-04T09:00:00",
            "DialogueData": {"CompletedOneTime": [2022051201, 20211220, 300]},
            "Quest": {"Completed": [1040, 2250, 2260]}, "FlowerBoardQuestLocal": {"Opened": {"_data": [
              {"Index": 0, "QuestID": 1, "Rate": 0}]}}})");
  Controller_Tutorial::Instance()->DebugForceCompleteTutorial("FlowerOrder");
  Controller_Tutorial::Instance()->DebugForceCompleteTutorial("FlowerActivity");
  const auto periodical = PeriodicalEventController::Instance();
  const auto events = LobbyEventController::Instance();
  // If the shipped tables no longer ran a pass on this day, the checks on its experience would
  // have no meaning, so the test stops here.
  ASSERT_TRUE(periodical->IsPassEnabled());
  const std::vector<std::string> seasons = events->GetCurrentEvents(LobbyEventController::Category::FlowerBoard_Task);
  // Exactly one season must take the order board's points, as the badge is compared with the
  // points of a single one.
  ASSERT_EQ(seasons.size(), 1u);
  // Three lilies are put down so that the order can be filled if it asks for up to three.
  Put(hua_baihe_04, {0, 0});
  Put(hua_baihe_04, {1, 0});
  Put(hua_baihe_04, {2, 0});
  FlowerBoardQuestController::ShowBoardPopup();
  RunSeconds(1.5);
  const auto& order = *User().FlowerBoardQuestLocal->Opened.Get(0);
  ASSERT_EQ(order.NeedItemType(), hua_baihe_04);
  // The count is read from the order, so the sums below hold whatever amount the table gives.
  const int count = order.NeedItemCount();
  // A fourth-level lily is worth 4 of the season's points and 12 of the pass's experience.
  EXPECT_EQ(TextOf("Orders/Slot0/EventPoints/Badge/Text"), "+" + std::to_string(4 * count));
  EXPECT_TRUE(Shown("Orders/Slot0/PassPoints"));
  // The pass's experience follows the number of flowers, just as the season's points do.
  EXPECT_EQ(TextOf("Orders/Slot0/PassPoints/Value"), std::to_string(12 * count));

  PeriodicalEventPassLocal& pass = User().PeriodicalEventLocal->GetPassInitialize();
  // Both totals are read before the delivery, so only what it adds is compared.
  const int exp = pass.Exp.Value();
  const int points = events->GetEventPoint(seasons.front());
  Get<Button>("Orders/Slot0/Panel/Deliver")->Click();
  RunSeconds(1);
  ASSERT_TRUE(GetRewardPopup::Instance() && GetRewardPopup::Instance()->IsShown());
  // Experience, coins, then the pass's entry: the first order pays no seeds.
  EXPECT_EQ(TextOf("GetReward/Contents/Slots/Reward3/Count"), "x" + std::to_string(12 * count));
  EXPECT_FALSE(Shown("GetReward/Contents/Slots/Reward4"));
  // What the card and the reward list promised is also what the pass and the season receive.
  EXPECT_EQ(pass.Exp.Value() - exp, 12 * count);
  EXPECT_EQ(events->GetEventPoint(seasons.front()) - points, 4 * count);
}

/// The garden in a botanic season, on the Sunday that announces a week's pass or the Monday that starts it.
class GardenSeasonViewsTest : public GardenViewsTest {
 protected:
  /// With `weekLesson`, the order board's lesson of the week is still to come.
  void EnterOn(const char* time, bool weekLesson = false) {
    // The date has to stand before the scene opens, because the season and the pass are decided
    // from it.
    Clock::Set(*DateTime::TryParse(time));
    Enter(R"({"IsFirstPlay": 1, "Level": 6, "Exp": 30, "DialogueData": {"CompletedOneTime": [2022051201]},
              "Quest": {"Completed": [2250, 2260]}})");
    Controller_Tutorial::Instance()->DebugForceCompleteTutorial("FlowerOrder");
    // The general lesson is finished in either case. The week's lesson would otherwise open over
    // the board and take the taps meant for it.
    if (!weekLesson) Controller_Tutorial::Instance()->DebugForceCompleteTutorial("FlowerActivity");
  }
  // The orders button's usual look, its clock and its shine; its caption names it whatever the look.
  static std::tuple<bool, bool, bool> Looks() {
    // The caption is checked at each look, so no state of the button can lose it unnoticed.
    EXPECT_TRUE(Shown("Orders/Label"));
    // In this order: the tulip, the clock of a coming pass, the shine of a running season.
    return {Shown("Orders/Tulip"), Shown("Orders/Soon"), Shown("Orders/Shine")};
  }
};

TEST_F(GardenSeasonViewsTest, TheOrdersButtonsLookFollowsTheSeason) {
  EnterOn("2027-01-10T10:00:00");
  const auto periodical = PeriodicalEventController::Instance();
  // This reference belongs to the profile of the first day. After the second entry the property is
  // fetched again from the new profile.
  ReactiveProperty<bool>& started = User().PeriodicalEventLocal->IsEventStarted;
  ASSERT_TRUE(periodical->IsPassComingSoon()) << "Sunday announces the pass";
  started = true;
  // The button follows the property on a tick, so one frame runs between the change and the look.
  RunFrames(1);
  EXPECT_EQ(Looks(), std::tuple(true, true, false)) << "a coming pass hangs its clock and keeps the tulip";
  started = false;
  RunFrames(1);
  EXPECT_EQ(Looks(), std::tuple(false, true, false)) << "the tulip waits for the season to start";

  EnterOn("2027-01-11T10:00:00");
  // Makes sure that the season is running on this Monday, since the shine depends on the time it
  // has left.
  ASSERT_GT(PeriodicalEventController::Instance()->GetEventRemainTime().Ticks(), 0);
  User().PeriodicalEventLocal->IsEventStarted = true;
  RunFrames(1);
  EXPECT_EQ(Looks(), std::tuple(true, false, true)) << "a started season shines behind the button";
  User().PeriodicalEventLocal->IsEventStarted = false;
  RunFrames(1);
  EXPECT_EQ(Looks(), std::tuple(false, false, false));

  // Once the season's time is up the tulip is back, started or not, and nothing shines.
  User().PeriodicalEventLocal->IsEventStarted = true;
  RunFrames(1);
  // The clock goes one hour past the end of the season, however long it had still to run.
  Clock::Advance(PeriodicalEventController::Instance()->GetEventRemainTime() + TimeSpan::FromHours(1));
  RunSeconds(2);
  // With the season over, this flag must no longer hide the tulip, as it did a moment ago.
  User().PeriodicalEventLocal->IsEventStarted = false;
  RunFrames(1);
  ASSERT_LE(PeriodicalEventController::Instance()->GetEventRemainTime().Ticks(), 0);
  EXPECT_TRUE(std::get<0>(Looks()));
  EXPECT_FALSE(std::get<2>(Looks()));
}

TEST_F(GardenSeasonViewsTest, TheWeekMarksThePassDaysAndAHeldPassDayTellsTheSeasonsDaysLeft) {
  EnterOn("2027-01-11T10:00:00");
  RunScript("tap Orders\nwait 1");
  // The week's pass runs from Monday to Friday; the weekend rests.
  for (int day = 0; day < 7; ++day) {
    const std::string cell = "Week/Day" + std::to_string(day);
    // The days count from Monday as 0, so 0 to 4 carry the pass's mark and 5 and 6 the mark of
    // rest.
    EXPECT_EQ(std::pair(Shown(cell + "/Botanic"), Shown(cell + "/Rest")), std::pair(day < 5, day >= 5)) << cell;
    EXPECT_FALSE(Shown(cell + "/Flower")) << cell;
  }
  EXPECT_EQ(Get<Slider>("Week/WeekBar")->Value(), 0) << "Monday starts the week";
  EXPECT_FALSE(Shown("Week/Tip"));

  RunScript("hold Week/Day5 0.5");
  // The tip's text is read after the finger is gone, so an empty one shows that the hold on a rest
  // day wrote nothing.
  EXPECT_EQ(TextOf("Week/Tip/Days"), "") << "a rest day holds no tip";
  RunScript("hold Week/Day1 0.5");
  const int daysLeft =
      static_cast<int>(std::ceil(PeriodicalEventController::Instance()->GetEventRemainTime().TotalDays()));
  EXPECT_GT(daysLeft, 0);
  EXPECT_EQ(TextOf("Week/Tip/Days"), std::to_string(daysLeft) + " days left");
  EXPECT_FALSE(Shown("Week/Tip")) << "the tip goes with the finger";
}

// A Sunday closes the week that began six days before: its marks are Saturday's, and its bar is full. The lotus's
// last day is a Sunday and the magnolia's pass days run from Tuesday, so the week after looks otherwise.
TEST_F(GardenSeasonViewsTest, OnASundayTheWeekIsTheOneThatEndsThatDay) {
  // Writes the week as seven letters from Monday on, B for the pass, F for the delivery and R for
  // rest, so that two weeks can be compared as text.
  const auto marks = [] {
    std::string found;
    for (int day = 0; day < 7; ++day) {
      const std::string cell = "Week/Day" + std::to_string(day);
      found += Shown(cell + "/Botanic") ? 'B' : Shown(cell + "/Flower") ? 'F' : 'R';
    }
    return found;
  };
  EnterOn("2027-01-30T10:00:00");
  FlowerBoardQuestController::ShowBoardPopup();
  RunSeconds(1);
  const std::string saturday = marks();
  // On Saturday the bar stands just short of its end, and the Sunday after it must fill it.
  EXPECT_FLOAT_EQ(Get<Slider>("Week/WeekBar")->Value(), 0.85f);
  EnterOn("2027-01-31T10:00:00");
  FlowerBoardQuestController::ShowBoardPopup();
  RunSeconds(1);
  // The same seven marks on both days show that Sunday still belongs to the week before it,
  // although the delivery counts it towards the next.
  EXPECT_EQ(marks(), saturday);
  EXPECT_FLOAT_EQ(Get<Slider>("Week/WeekBar")->Value(), 1.f);
  EnterOn("2027-02-01T10:00:00");
  FlowerBoardQuestController::ShowBoardPopup();
  RunSeconds(1);
  // This guards the comparison above: if all weeks looked alike, Sunday's marks would match
  // whichever week was shown.
  EXPECT_NE(marks(), saturday) << "a new week, with its own pass days " << saturday;
}

// Left open into a week with other pass days, each day keeps one mark only.
TEST_F(GardenSeasonViewsTest, AWeekThatTurnsWhileTheBoardIsOpenShowsOneMarkADay) {
  EnterOn("2027-01-31T10:00:00");
  FlowerBoardQuestController::ShowBoardPopup();
  RunSeconds(1);
  // The lotus's week marks its Monday for the pass, so there is an old mark that the change has to
  // take away.
  ASSERT_TRUE(Shown("Week/Day0/Botanic"));
  // The clock jumps to Monday while the view stays open, so the marks must change on the view's
  // own tick and not by building it again.
  Clock::Set(*DateTime::TryParse("2027-02-01T10:00:00"));
  RunSeconds(1.5);
  for (int day = 0; day < 7; ++day) {
    const std::string cell = "Week/Day" + std::to_string(day);
    // The three flags are added as numbers. A sum of 2 would be an old mark left beside the new
    // one, and 0 a day without any.
    EXPECT_EQ(Shown(cell + "/Botanic") + Shown(cell + "/Flower") + Shown(cell + "/Rest"), 1) << cell;
  }
  EXPECT_FALSE(Shown("Week/Day0/Botanic")) << "the magnolia's pass days start on Tuesday";
}

// While the botanic season runs, the break after the delivery ends on Friday and the season has the rest of the week.
TEST_F(GardenSeasonViewsTest, WithTheSeasonTheBreakEndsOnFridayAndTheWeekEndIsTheSeasons) {
  EnterOn("2027-01-14T10:00:00");
  // The season has to be running, since without it the break would last until Monday.
  ASSERT_TRUE(PeriodicalEventController::Instance()->IsEventEnabled());
  auto& record = *User().FlowerBoardQuestLocal;
  FlowerDelivery::ChangeOpenDateType(record);
  EXPECT_EQ(record.OpenType.Value(), FlowerDelivery::OnCoolTime);
  // It is Thursday the 14th, and the break ends as Friday begins.
  EXPECT_EQ(record.CompleteTime, *DateTime::TryParse("2027-01-15T00:00:00"));
  Clock::Set(*DateTime::TryParse("2027-01-15T00:00:01"));
  FlowerDelivery::ChangeOpenDateType(record);
  EXPECT_EQ(record.OpenType.Value(), FlowerDelivery::IsPeriodical);
  // From Friday on the season holds the board until the next Monday begins.
  EXPECT_EQ(record.CompleteTime, *DateTime::TryParse("2027-01-18T00:00:00"));
}

// From Thursday the delivery rests; while the week's pass runs its band takes the board and no waiting clock shows.
TEST_F(GardenSeasonViewsTest, WhileThePassRunsTheDeliverysRestShowsNoWaitingClock) {
  EnterOn("2027-01-14T10:00:00");
  // The phase is set from the date before the board opens, so the view finds the delivery already
  // at rest.
  FlowerDelivery::ChangeOpenDateType(*User().FlowerBoardQuestLocal);
  RunScript("tap Orders\nwait 1");
  // Opening the board must not have moved the phase on, or the missing clock would prove nothing.
  ASSERT_EQ(User().FlowerBoardQuestLocal->OpenType.Value(), FlowerDelivery::OnCoolTime);
  EXPECT_TRUE(Shown("Rows/Botanic"));
  EXPECT_FALSE(Shown("Head/Delivery"));
  EXPECT_FALSE(Shown("Head/Waiting"));
}

TEST_F(GardenSeasonViewsTest, OnTheBoardTheOrderBoardHidesItsWayThereAndBeginsItsWeekLessonOnlyEarlyInTheWeek) {
  // A Thursday, when the delivery is over for the week, and a Tuesday in the middle of it.
  for (const auto& [time, begins] : {std::pair("2027-01-14T10:00:00", false), std::pair("2027-01-12T10:00:00", true)}) {
    EnterOn(time, true);
    // The lesson must still be to come, otherwise its absence on the Thursday would prove nothing.
    ASSERT_FALSE(Controller_Tutorial::Instance()->IsTutorialFinished(TutorialNames::FlowerActivity));
    RunScript("tap Orders\nwait 1");
    ASSERT_TRUE(UIViewController::CheckView(ViewDB::FlowerBoardQuest));
    EXPECT_FALSE(Shown("FlowerBoardQuest/Panel/Body/ToGarden")) << "already in the garden";
    const auto& tutorial = *Controller_Tutorial::Instance();
    // Asks for this lesson by name, so another one running at the time is not taken for it.
    EXPECT_EQ(tutorial.IsTutorialActive() && tutorial.CurTutorialName() == TutorialNames::FlowerActivity, begins)
        << time;
    if (begins) {
      // Its two bubbles, on the delivery's clock and on the week, are read by taps and end it.
      RunScript("wait 1\ntap Tutorial/Mask\nwait 1\ntap Tutorial/Mask\nwait 1");
      // Two taps finish the lesson, and it is then recorded as done.
      EXPECT_TRUE(tutorial.IsTutorialFinished(TutorialNames::FlowerActivity));
    }
    TakeErrors();
  }
}

TEST_F(GardenSeasonViewsTest, TheOrderBoardFollowsTheWeeksPassAndOpensIt) {
  EnterOn("2027-01-11T10:00:00");
  const auto periodical = PeriodicalEventController::Instance();
  RunScript("tap Orders\nwait 1");
  ASSERT_TRUE(Shown("Rows/Botanic"));
  EXPECT_TRUE(Shown("Head/Delivery")) << "the week's first days run both";
  // The shipped pass's first steps stand at 20, 45 and 75.
  const auto steps = [] {
    // The step reached, the step after it, and the points within the present step, as the band
    // shows them.
    return std::tuple(TextOf("Botanic/Step/Text"), TextOf("Botanic/NextStep/Text"), TextOf("Botanic/Bar/Label"));
  };
  EXPECT_EQ(steps(), std::tuple("0", "1", "0 / 20"));
  EXPECT_FALSE(TextOf("Botanic/Timer/Label").empty());
  EXPECT_FALSE(TextOf("Botanic/Caption").empty());

  // 30 points pass the first step at 20. The other 10 count towards the second, which is 45 - 20 =
  // 25 long.
  periodical->AddPassEXP(30);
  RunSeconds(1);
  EXPECT_EQ(steps(), std::tuple("0", "1", "0 / 20")) << "the bar waits for the points to land";
  // After three and a half seconds in all, the points have landed and the bar has finished its
  // run.
  RunSeconds(2.5);
  EXPECT_EQ(std::get<1>(steps()), "2");
  EXPECT_EQ(std::get<2>(steps()), "10 / 25");
  EXPECT_FLOAT_EQ(Get<Slider>("Botanic/Bar")->Value(), 10.f / 25);

  // Points earned while the board is closed show, without a run of the bar, when it opens again.
  RunScript("tap FlowerBoardQuest/Panel/Close\nwait 1");
  // The total is now 50, past the step at 45. Five points are left over for the third, which is 75
  // - 45 = 30 long.
  periodical->AddPassEXP(20);
  RunSeconds(3);
  RunScript("tap Orders\nwait 1");
  // One second after opening the band already shows the final values, sooner than a run of the bar
  // would have let it.
  EXPECT_EQ(steps(), std::tuple("2", "3", "5 / 30"));

  RunScript("tap Botanic/Pass\nwait 1");
  // The name of the view is asked of the controller, so the test does not tie itself to one
  // season's pass.
  EXPECT_TRUE(UIViewController::CheckView(periodical->GetViewDBName()));
}

}  // namespace
