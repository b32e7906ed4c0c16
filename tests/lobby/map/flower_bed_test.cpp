/*
 * Runs the lobby's chooser for changeable map objects against a real game scene, mostly through
 * one planter offering three flowers. The base fixture rewrites the planter's table row before the
 * scene opens, and derived fixtures fill its strings beforehand to add a seasonal run or further
 * row fields. Tests stock the garden inventory and the flower collection, open the chooser, pick
 * an entry and confirm. They then read the outcome from saved map data, remaining items, event
 * points, analytics reports or dialogue. Later tests bypass the chooser and write saved looks or
 * publish change messages directly, or open previews. Scene time moves when a test runs it, so
 * opening, confirming and cancelling are followed by a run of one second.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "analytics/hub.h"
#include "base/message_broker.h"
#include "base/strings.h"
#include "engine/content/content_files.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/views/ui_view.h"
#include "lobby/board/item_collection_controller.h"
#include "lobby/economy/item_data_utils.h"
#include "lobby/features/flower_garden/flower_garden_inventory_controller.h"
#include "lobby/features/quests/quest_local.h"
#include "lobby/features/seasonal/lobby_event_controller.h"
#include "lobby/map/change_object_controller.h"
#include "lobby/map/changeable_press_interaction_obj.h"
#include "lobby/map/lobby_object_data_local.h"
#include "lobby/map/map_controller.h"
#include "lobby/map/map_data_local.h"
#include "lobby/story/dialogue_controller.h"
#include "lobby/story/full_dialogue_view.h"
#include "lobby/ui/decoration/change_object_popup.h"
#include "support/fake_analytics.h"
#include "support/lobby_test.h"

namespace {

// Second in the bed's NeedItemTypes, so its look has index 1 in the saved data, whatever place the
// chooser lists it in.
constexpr auto Sunflower = ItemType::hua_xiangrikui_04;

/// The café's planter as a flower bed: three flowers, three of each planted, the first always offered.
class FlowerBedTest : public LobbyTest {
 protected:
  // Table files are put in place before the scene opens. GoogleTest constructs the fixture before
  // it calls SetUp, so a derived fixture has to fill LobbyEvents and RowExtra in its constructor;
  // a value set in the test body comes too late.
  void SetUp() override {
    constexpr const char* Path = "tables/ChangeableObject.json";
    const std::string table = ContentFiles::Read(Path);
    // Cuts out the pool's row from its opening brace to the first closing one, which works while
    // the row is flat; a nested object would end the cut early.
    const size_t start = table.find(R"({"Key": "DecoPool_Flowers")");
    const size_t end = table.find('}', start) + 1;
    // The lists run in parallel: index 0 is the tulip, shown always, index 1 the sunflower, index
    // 2 the third flower, each needing three. The closing brace is added after RowExtra, so extra
    // fields must start with a comma.
    AddFile(Path, table.substr(0, start) +
                      R"({"Key": "DecoPool_Flowers", "NeedItemTypes": ["hua_yujinxiang_04", "hua_xiangrikui_04",
                          "hua_anshu_03"], "NeedItemCounts": [3, 3, 3], "ShowAlways": [1, 0, 0],
                          "NeedCompleteQuest": [1010])" +
                      RowExtra + "}" + table.substr(end));
    if (!LobbyEvents.empty()) AddFile("tables/LobbyEvent.json", LobbyEvents);
    // The save already has quest 1010 completed, which the row's NeedCompleteQuest asks for and
    // the seasonal run below names as its StartQuest.
    OpenGameScene(R"({"IsFirstPlay": 1, "Quest": {"Completed": [1010]}})");
    RunSeconds(1);
  }
  /// Seasonal runs for the test, in the table's own form.
  std::string LobbyEvents;
  /// More fields of the bed's row.
  std::string RowExtra;

  static ChangeObjectController& Changes() { return *ChangeObjectController::Instance(); }
  static Ref<ChangeablePressInteractionObj> Planter() { return MapController::Instance()->GetChangeable("CH_Hall", 0); }
  // Dereferences the visible view, so the chooser must already be on screen: call it after
  // TryChange and a second of running.
  static ChangeObjectPopup& Popup() { return *UIView::FindVisible("ChangeObject")->GetComponent<ChangeObjectPopup>(); }
  // The cell is a position in the chooser's list, not a table index, and the text comes back with
  // its colour markup.
  static std::string CountText(int cell) {
    return Get<Text>("Flowers/Flower" + std::to_string(cell) + "/Count/Text")->GetText();
  }
  static void Confirm() {
    Get<Button>("ChangeObject/Panel/Body/Confirm")->Click();
    RunSeconds(1);
  }
};

// Each refused confirm has one obstacle fewer than the one before: no choice, then a flower
// missing from the collection, then too few held. The chooser stays open through all three, and a
// null record shows that nothing was saved.
TEST_F(FlowerBedTest, TheBedListsFlowersHeldOrAlwaysShownAndPlantsOnlyWhatIsThere) {
  auto& flowers = *FlowerGardenInventoryController::Instance();
  flowers.AddItem(Sunflower);
  Changes().TryChange(Planter(), false);
  RunSeconds(1);
  // The sunflower is held, the tulip always shown, the third neither.
  ASSERT_EQ(Popup().Datas().size(), 2u);
  EXPECT_EQ(CountText(0), "<color=#b72f2f>0</color>/3");
  EXPECT_EQ(CountText(1), "<color=#b72f2f>1</color>/3");

  Confirm();
  EXPECT_EQ(User().MapData->GetChangeable("CH_Hall", 0), nullptr) << "nothing chosen yet";
  Popup().OnClick(Popup().Datas()[1]);
  Confirm();
  EXPECT_EQ(User().MapData->GetChangeable("CH_Hall", 0), nullptr) << "a flower the garden has not grown yet";
  ItemCollectionController::Instance()->AddCollection(Sunflower);
  Confirm();
  EXPECT_EQ(User().MapData->GetChangeable("CH_Hall", 0), nullptr) << "one sunflower of three";
  // The refused confirm took nothing from the stock.
  EXPECT_EQ(ItemDataUtils::GetTotalUsableItemCount(Sunflower), 1);

  flowers.AddItem(Sunflower);
  flowers.AddItem(Sunflower);
  flowers.AddItem(Sunflower);
  // Closes the chooser and opens it again after the stock has changed, so that the new list is
  // built with four sunflowers held.
  Changes().CancelChange();
  RunSeconds(1);
  Changes().TryChange(Planter(), false);
  RunSeconds(1);
  // Looked up by type because the order depends on collection and stock: the sunflower was at
  // position 1 before and may now lead the list.
  const auto sunflower = std::ranges::find(Popup().Datas(), Sunflower, &ChangeObjectData::Type);
  ASSERT_NE(sunflower, Popup().Datas().end());
  Popup().OnClick(*sunflower);
  Confirm();
  ASSERT_NE(User().MapData->GetChangeable("CH_Hall", 0), nullptr);
  // The saved index is the flower's place in the table row, not its place in the list.
  EXPECT_EQ(User().MapData->GetChangeable("CH_Hall", 0)->ImageIndex, 1);
  // One plus three were held, and planting used three, so 4 - 3 = 1 remains.
  EXPECT_EQ(ItemDataUtils::GetTotalUsableItemCount(Sunflower), 1) << "three were planted";
  TakeErrors();
}

// Being in the collection outranks being held in full: the third flower, grown but at 2 of 3,
// comes before the tulip at 3 of 3. Among the two grown ones the full stock decides, which puts
// the sunflower first. Table indices are therefore listed as 1, 2, 0, so plain table order could
// not pass.
TEST_F(FlowerBedTest, FlowersOfTheCollectionListFirstThenThoseHeldInFullThenTableOrder) {
  // The tulip is held in full but not yet grown in the garden; the third is grown but one short; the sunflower both.
  auto& flowers = *FlowerGardenInventoryController::Instance();
  for (const auto& [type, held, grown] :
       {std::tuple{ItemType::hua_yujinxiang_04, 3, false}, std::tuple{ItemType::hua_anshu_03, 2, true},
        std::tuple{Sunflower, 3, true}}) {
    for (int i = 0; i < held; ++i) flowers.AddItem(type);
    if (grown) ItemCollectionController::Instance()->AddCollection(type);
  }
  Changes().TryChange(Planter(), false);
  RunSeconds(1);
  std::vector<ItemType> listed;
  for (const ChangeObjectData& entry : Popup().Datas()) listed.push_back(entry.Type);
  EXPECT_EQ(listed, (std::vector<ItemType>{Sunflower, ItemType::hua_anshu_03, ItemType::hua_yujinxiang_04}));
  TakeErrors();
}

TEST_F(FlowerBedTest, APressCountsTheFlowersAlwaysShownAndTheFlowersHeld) {
  EXPECT_EQ(Changes().GetChangeableCount(&*Planter()), 1) << "the tulip alone, always shown";
  // A single sunflower is enough to be counted, although planting needs three; the count tells
  // what is offered, not what can be planted.
  FlowerGardenInventoryController::Instance()->AddItem(Sunflower);
  EXPECT_EQ(Changes().GetChangeableCount(&*Planter()), 2);
}

/// A point run of January that takes planting points only, and pays five a sunflower.
class PlantingPointsTest : public FlowerBedTest {
 protected:
  // Set here so that the base SetUp finds the string filled and adds the event table.
  // FlowerItemPoint applies to the flower named by FlowerItemKey; the tulip is priced by its own
  // item points.
  PlantingPointsTest() {
    LobbyEvents = R"([{"Key": "Summer_9", "Kind": "Summer_0", "EventType": 1, "NoticeStartDate": 20270101,
      "PointStartDate": 20270101, "PointStartDateMin": 20270131, "PointEndDate": 20270131, "ShopStartDate": 20270101,
      "ShopEndDate": 20270131, "EarnPointType": [4], "StartQuest": [1010], "FlowerItemKey": "hua_xiangrikui_04",
      "FlowerItemPoint": 5}])";
  }
};

TEST_F(PlantingPointsTest, PlantedFlowersEarnTheSeasonsPointsAndAreReportedAndFlowersNotHeldEarnNothing) {
  // The fake is installed before the analytics controller starts, and the Firebase check is then
  // finished by hand as available.
  FakeAnalytics& analytics = FakeAnalytics::Install();
  AnalyticsController::RuntimeInit();
  analytics.FinishFirebaseCheck(AnalyticsKit::Available);
  auto& events = *LobbyEventController::Instance();
  ASSERT_EQ(events.GetEventPoint("Summer_9"), 0);
  ItemCollectionController::Instance()->AddCollection(Sunflower);
  for (int i = 0; i < 3; ++i) FlowerGardenInventoryController::Instance()->AddItem(Sunflower);
  // The lookup result is dereferenced at once, so the type must be in the list, either held or
  // always shown. Each call opens the chooser itself, so an earlier one has to be closed first.
  const auto plant = [&](ItemType type) {
    Changes().TryChange(Planter(), false);
    RunSeconds(1);
    Popup().OnClick(*std::ranges::find(Popup().Datas(), type, &ChangeObjectData::Type));
    Confirm();
  };
  // Drops what was reported during setup; taking the reports empties them, so later searches see
  // just what follows.
  analytics.Take();
  // Before the choice, each flower's cell tells what its planting pays: the season's price for its own flower, the
  // item's points for another; the pass badge stays hidden while no pass runs.
  Changes().TryChange(Planter(), false);
  RunSeconds(1);
  const auto badge = [](int cell, const std::string& path) {
    return Get<SceneObject>("Flowers/Flower" + std::to_string(cell) + "/" + path);
  };
  ASSERT_EQ(Popup().Datas()[0].Type, Sunflower);
  EXPECT_TRUE(badge(0, "EventPoints/Badge")->IsActiveSelf());
  EXPECT_EQ(Get<Text>("Flowers/Flower0/EventPoints/Badge/Text")->GetText(), "+15") << "what the planting below pays";
  EXPECT_EQ(Get<Text>("Flowers/Flower1/EventPoints/Badge/Text")->GetText(), "+12") << "three tulips at four";
  EXPECT_FALSE(badge(0, "PassPoints")->IsActiveSelf());
  Changes().CancelChange();
  RunSeconds(1);
  plant(Sunflower);
  EXPECT_EQ(events.GetEventPoint("Summer_9"), 15) << "three sunflowers at five";
  // Kept in a string because a second Take would no longer contain these reports.
  const std::string reports = analytics.Take();
  EXPECT_NE(reports.find("EVENT_FLOWER_PLANT"), std::string::npos) << reports;
  // The place is reported as the object's key and its index joined by an underscore.
  EXPECT_NE(reports.find("WHERE=CH_Hall_0"), std::string::npos) << reports;

  // The tulip is always offered, but none are held: the confirm plants nothing, and nothing is earned or reported.
  plant(ItemType::hua_yujinxiang_04);
  // Had the tulips been paid at their badge's 12, the total would be 27.
  EXPECT_EQ(events.GetEventPoint("Summer_9"), 15);
  EXPECT_EQ(analytics.Take().find("EVENT_FLOWER_PLANT"), std::string::npos);
  TakeErrors();
}

// The chooser tells how many flowers are missing; flowers that are gone by the commit leave the choice saved but
// earn and report nothing.
TEST_F(PlantingPointsTest, FlowersGoneBeforeTheCommitKeepTheChoiceButEarnNothing) {
  FakeAnalytics& analytics = FakeAnalytics::Install();
  AnalyticsController::RuntimeInit();
  analytics.FinishFirebaseCheck(AnalyticsKit::Available);
  ItemCollectionController::Instance()->AddCollection(Sunflower);
  auto& flowers = *FlowerGardenInventoryController::Instance();
  flowers.AddItem(Sunflower);
  Changes().TryChange(Planter(), false);
  RunSeconds(1);
  Popup().OnClick(*std::ranges::find(Popup().Datas(), Sunflower, &ChangeObjectData::Type));
  EXPECT_FALSE(Changes().CanChange());
  // Three needed less one held leaves two lacking.
  EXPECT_EQ(Changes().GetLackCount(), 2);
  for (int i = 0; i < 4; ++i) flowers.AddItem(Sunflower);
  EXPECT_TRUE(Changes().CanChange());
  // Five are now held, and 3 - 5 = -2: the count goes below zero for a surplus, so test it against
  // zero or less rather than for equality.
  EXPECT_EQ(Changes().GetLackCount(), -2) << "more than enough";

  analytics.Take();
  // Leaves one of five, too few for the bed, after the choice was already found plantable.
  ASSERT_TRUE(ItemDataUtils::RemoveTotalUsableItems(Sunflower, 4));
  // Commits directly instead of through the confirm button, which refuses a short stock in the
  // first test.
  Changes().Change();
  RunSeconds(1);
  const ChangeableObjData* saved = User().MapData->GetChangeable("CH_Hall", 0);
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(saved->ImageIndex, 1);
  EXPECT_EQ(LobbyEventController::Instance()->GetEventPoint("Summer_9"), 0);
  EXPECT_EQ(analytics.Take().find("EVENT_FLOWER_PLANT"), std::string::npos);
  TakeErrors();
}

// The garden's views ask whether a bed grows one of their flowers: the terrace bed's flowers grow four hours, the
// planter's here not at all, so only the terrace's count.
TEST_F(FlowerBedTest, ABedHoldsAGrowingFlowerOnlyUntilItHasGrown) {
  MapDataLocal& map = *User().MapData;
  EXPECT_FALSE(Changes().IsObjectItem("Nowhere", 0, "hua_xiangrikui_04"));
  EXPECT_FALSE(map.MapSaveDatas.Contains("Nowhere")) << "asking leaves no record behind";
  // Looks are written straight into the save, with index 1 standing for the sunflower in both
  // pools.
  map.SetChangeable("CH_Terrace", 2, "Flowers_0", 1);
  map.SetChangeable("CH_Hall", 0, "DecoPool_Flowers", 1);
  EXPECT_TRUE(Changes().IsObjectItem("CH_Terrace", 2, "hua_xiangrikui_04"));
  EXPECT_FALSE(Changes().IsObjectItem("CH_Terrace", 2, "hua_yujinxiang_04")) << "another flower";
  EXPECT_FALSE(Changes().IsObjectItem("CH_Hall", 0, "hua_xiangrikui_04")) << "a look that never grows";
  // Moves the clock by the full growing time, so reaching four hours already counts as grown.
  Clock::Set(Clock::Now().AddHours(4));
  EXPECT_FALSE(Changes().IsObjectItem("CH_Terrace", 2, "hua_xiangrikui_04")) << "grown";
}

// Planted from the start, or planted by a later change of this bed: either makes it a bed of that flower.
TEST_F(FlowerBedTest, ABedWatchedForAFlowerAnswersFromItsSavedLookAndEachChange) {
  // The unplanted round must come first, because the look saved by the planted round stays in the
  // map data.
  for (const bool plantedBefore : {false, true}) {
    if (plantedBefore) User().MapData->SetChangeable("CH_Terrace", 2, "Flowers_0", 1);
    std::vector<bool> answers;
    // Declared after the answers so that it is destroyed before them at the end of each round; the
    // subscriber holds a reference to that vector.
    CompositeDisposable watch;
    Changes()
        .ObservableChangeable("CH_Terrace", 2, "hua_xiangrikui_04")
        .Subscribe([&answers](bool planted) { answers.push_back(planted); })
        .AddTo(watch);
    RunFrames(2);
    EXPECT_TRUE(answers.empty()) << "nothing changed yet";
    // One matching change, then another look, then no look, then the sunflower's index on a
    // different object. All four bring an answer, even the one for the other object.
    for (const ChangeLobbyObjectMsg& change :
         {ChangeLobbyObjectMsg{"CH_Terrace", 2, "Flowers_0", 1}, ChangeLobbyObjectMsg{"CH_Terrace", 2, "Flowers_0", 0},
          ChangeLobbyObjectMsg{"CH_Terrace", 2, "Flowers_0", -1}, ChangeLobbyObjectMsg{"CH_Hall", 2, "Flowers_0", 1}})
      MessageBroker::Publish(change);
    // With the sunflower saved, the answer stays true whatever the message says, as publishing
    // does not alter the save. Without it, the message alone decides, and the first is the sole
    // match.
    const std::vector<bool> expected =
        plantedBefore ? std::vector<bool>{true, true, true, true} : std::vector<bool>{true, false, false, false};
    EXPECT_EQ(answers, expected) << plantedBefore;
  }
}

/// The bed's sunflower, and the planter's lavender, each with a word of the gardener's at its first placement.
class FirstPlacementTest : public FlowerBedTest {
 protected:
  // Entries line up with the row's flowers, so the dialogue belongs to index 1, the sunflower. The
  // leading comma joins the field to the row.
  FirstPlacementTest() { RowExtra = R"(, "AfterFirstSetDialogue": [0, 3760098, 0])"; }
  static void ReadDialogue() {
    // Bounded at 40 taps, or 12 seconds of running, so a dialogue that will not end fails the
    // caller's assertion instead of hanging the test.
    for (int taps = 0; taps < 40 && DialogueController::IsProgress(); ++taps) {
      FullDialogueView::Instance()->OnClickDialogue();
      RunSeconds(0.3);
    }
  }
};

TEST_F(FirstPlacementTest, AFlowerSpeaksAtItsFirstPlantingOnly) {
  ItemCollectionController& collection = *ItemCollectionController::Instance();
  collection.AddCollection(Sunflower);
  // Six cover two plantings of three.
  for (int i = 0; i < 6; ++i) FlowerGardenInventoryController::Instance()->AddItem(Sunflower);
  const auto plant = [&](ItemType type) {
    Changes().TryChange(Planter(), false);
    RunSeconds(1);
    Popup().OnClick(*std::ranges::find(Popup().Datas(), type, &ChangeObjectData::Type));
    Confirm();
  };
  plant(Sunflower);
  EXPECT_TRUE(collection.IsEverChosenChangeable(Sunflower));
  EXPECT_TRUE(DialogueController::IsProgress()) << "the first sunflowers";
  ReadDialogue();
  ASSERT_FALSE(DialogueController::IsProgress());
  plant(Sunflower);
  // An empty stock proves the second planting went through; without that, the silence checked next
  // would mean nothing.
  EXPECT_EQ(ItemDataUtils::GetTotalUsableItemCount(Sunflower), 0) << "planted twice";
  EXPECT_FALSE(DialogueController::IsProgress()) << "said once";
  TakeErrors();
}

TEST_F(FlowerBedTest, APreviewShowsDecorationsUnsavedAndItsWayBackRestoresTheMap) {
  auto& spot = *MapController::Instance()->GetChangeable("CH_Hall", 1);
  // The preview starts even though the decoration's quest is still open; the look is merely left
  // off the map.
  ASSERT_TRUE(Changes().StartPreview({"Deco_Hall_Menu_Lightbox"}));
  RunSeconds(1);
  EXPECT_EQ(spot.currentIndex, -1) << "the menu stand waits for task 1030";
  Changes().CancelChange();
  RunSeconds(1);
  // Completes the quest directly in the save, and the next preview picks it up.
  User().Quest->Completed.Add(1030);
  ASSERT_TRUE(Changes().StartPreview({"Deco_Hall_Menu_Lightbox"}));
  RunSeconds(1);
  EXPECT_EQ(spot.currentIndex, 2);
  // In a preview the back button takes the place of the confirm button, so the look cannot be
  // committed from here.
  EXPECT_TRUE(Get<SceneObject>("ChangeObject/Panel/Body/Back")->IsActiveInHierarchy());
  EXPECT_FALSE(Get<SceneObject>("ChangeObject/Panel/Body/Confirm")->IsActiveInHierarchy());
  EXPECT_TRUE(Get<SceneObject>("ChangeObject/Panel/Body/Note")->IsActiveInHierarchy())
      << "a decoration without a description still fills the panel";
  EXPECT_FALSE(Get<Text>("ChangeObject/Panel/Body/Note/Text")->GetText().empty());
  Get<Button>("ChangeObject/Panel/Body/Back")->Click();
  RunSeconds(1);
  EXPECT_EQ(spot.currentIndex, -1);
  // The index on the map and the save are checked apart: the look is gone from view, and no record
  // of it was written.
  EXPECT_EQ(User().MapData->GetChangeable("CH_Hall", 1), nullptr);
}

// A preview of nothing still lets its way back close the chooser, which would otherwise stay up for good.
TEST_F(FlowerBedTest, AnEmptyPreviewsWayBackClosesTheChooser) {
  // An empty list still counts as a started preview and opens the chooser.
  ASSERT_TRUE(Changes().StartPreview({}));
  RunSeconds(1);
  ASSERT_TRUE(UIView::FindVisible("ChangeObject"));
  Get<Button>("ChangeObject/Panel/Body/Back")->Click();
  RunSeconds(1);
  EXPECT_FALSE(UIView::FindVisible("ChangeObject"));
}

}  // namespace
