/*
 * Tests of the components that show, hide or animate a lobby object while conditions hold: quests,
 * progress values, camera zoom, shop purchases, decorations, dialogue lines and dates. A test
 * spawns an object from scene text, changes the profile, the camera, the clock or a published
 * message, lets frames run and reads whether the object is active. The condition records are also
 * checked alone through `CheckCondition`, which needs no object. Profile, clock and map state are
 * shared by what a test spawns, so the order of its steps matters: a later block starts from the
 * quests and zoom an earlier one left behind.
 */
#include <gmock/gmock.h>

#include "base/format.h"
#include "base/message_broker.h"
#include "boot/profile/user_data.h"
#include "boot/profile/user_profile_save_controller.h"
#include "economy/game_data.h"
#include "engine/animation/animator.h"
#include "engine/camera_rig/camera_pan_zoom.h"
#include "engine/camera_rig/camera_rig.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "lobby/features/quests/quest_local.h"
#include "lobby/map/active_conditions.h"
#include "lobby/map/dialogue_objects.h"
#include "lobby/map/lobby_object_data_local.h"
#include "lobby/map/map_controller.h"
#include "lobby/map/map_data_local.h"
#include "lobby/map/placeable_child_facade.h"
#include "lobby/scene/camera_controller.h"
#include "lobby/scene/scene_game.h"
#include "lobby/shop/shop_local.h"
#include "lobby/shop/shop_messages.h"
#include "lobby/story/dialogue_controller.h"
#include "support/lobby_test.h"

namespace {

// The profile has quest 1020 opened and 1010 completed, and the tests below lean on both: a record
// asking for 1010 cleared holds from the start, while one asking for 1020 cleared fails until the
// test moves that quest.
class ConditionalObjectsTest : public LobbyTest {
 protected:
  ConditionalObjectsTest() {
    OpenGameScene(R"({"Quest": {"Opened": [1020], "Completed": [1010]}})");
    RunSeconds(1);
  }
};

TEST_F(ConditionalObjectsTest, QuestRecordsReadTheOpenedAndCompletedLists) {
  // Quest 1020 is opened and not completed, so `BeforeCleared` holds for it and `BeforeOpened`
  // doesn't. `None` is met by no state here.
  const std::pair<ActiveQuestType, bool> open[] = {{ActiveQuestType::IsOpened, true},
                                                   {ActiveQuestType::IsCleared, false},
                                                   {ActiveQuestType::BeforeCleared, true},
                                                   {ActiveQuestType::BeforeOpened, false},
                                                   {ActiveQuestType::None, false}};
  for (const auto& [type, holds] : open)
    EXPECT_EQ((ActiveByQuestData{1020, type}.CheckCondition()), holds) << EnumName(type);
  EXPECT_TRUE((ActiveByQuestData{1010, ActiveQuestType::IsCleared}.CheckCondition()));
  // 1030 stands in neither list, which is what `BeforeOpened` asks for.
  EXPECT_TRUE((ActiveByQuestData{1030, ActiveQuestType::BeforeOpened}.CheckCondition()));
}

TEST_F(ConditionalObjectsTest, AQuestObjectFollowsTheQuestBothWays) {
  const auto cat = Spawn(R"(
    <Object name="Cat"><ActiveByQuestObj onOff="true" bothSide="true">
      <QuestDatas><Item questId="1020" activeQuestType="IsCleared"/></QuestDatas>
    </ActiveByQuestObj></Object>)");
  RunFrames(2);
  EXPECT_FALSE(cat->IsActiveSelf());
  // Clearing a quest takes two edits, since the lists are separate: it leaves `Opened` and enters
  // `Completed`. The cat's record looks for 1020 among the completed ones.
  User().Quest->Opened.Remove(1020);
  User().Quest->Completed.Add(1020);
  RunFrames(2);
  EXPECT_TRUE(cat->IsActiveSelf());
  // 1020 is now in neither list. With `bothSide` set, a record that fails again hides the object.
  User().Quest->Completed.Remove(1020);
  RunFrames(2);
  EXPECT_FALSE(cat->IsActiveSelf());

  // Even with a fade, it goes at once when its quest no longer holds.
  const auto owl = Spawn(R"(
    <Object name="Owl"><ActiveByQuestObj onOff="true" bothSide="true" isFaded="true">
      <QuestDatas><Item questId="1020" activeQuestType="IsCleared"/></QuestDatas>
    </ActiveByQuestObj><SpriteRenderer Sprite="lobby_map/props/star"/></Object>)");
  RunFrames(2);
  User().Quest->Completed.Add(1020);
  // Long enough for a fade in of about a second to finish, so the check after the quest is lost
  // starts from a fully shown object.
  RunSeconds(1.2);
  EXPECT_TRUE(owl->IsActiveSelf());
  User().Quest->Completed.Remove(1020);
  RunFrames(2);
  EXPECT_FALSE(owl->IsActiveSelf()) << "at once";
}

// Without the two-way flag a quest object only ever shows: losing the quest leaves it, and one that holds from the
// start stops listening.
TEST_F(ConditionalObjectsTest, AOneWayQuestObjectOnlyEverAppliesItsState) {
  // The cat's record fails at first and the dog's holds at first. The two starts part ways: the
  // cat goes on listening until its quest is cleared, the dog applies its state and is done.
  const auto cat = Spawn(R"(
    <Object name="Cat"><ActiveByQuestObj onOff="true">
      <QuestDatas><Item questId="1020" activeQuestType="IsCleared"/></QuestDatas>
    </ActiveByQuestObj></Object>)");
  const auto dog = Spawn(R"(
    <Object name="Dog"><ActiveByQuestObj onOff="true">
      <QuestDatas><Item questId="1010" activeQuestType="IsCleared"/></QuestDatas>
    </ActiveByQuestObj></Object>)");
  RunFrames(2);
  EXPECT_FALSE(cat->IsActiveSelf());
  EXPECT_TRUE(dog->IsActiveSelf());
  dog->SetActive(false);  // as a story scene would hide it
  // This change serves both objects. It clears the cat's quest, and it would bring the dog back if
  // the dog still listened, because 1010 is still completed.
  User().Quest->Completed.Add(1020);
  RunFrames(2);
  EXPECT_TRUE(cat->IsActiveSelf());
  EXPECT_FALSE(dog->IsActiveSelf()) << "it held from the start, so it no longer listens";
  User().Quest->Completed.Remove(1020);
  RunFrames(2);
  EXPECT_TRUE(cat->IsActiveSelf()) << "one way: nothing hides it again";
}

// The record asks for the value 2 under its key. The key has no value at first, so the object
// hides; 2 shows it, and going down to 1 hides it again because `isBothways` is set.
TEST_F(ConditionalObjectsTest, AProgressValueShowsItsObjectAndAnOrListNeedsEntries) {
  const auto falls = Spawn(R"(
    <Object name="Falls"><ActiveByMapAdditionalObj onOff="true" isBothways="true">
      <mapAdditionalDatas><Item key="ReservoirWaterFall" value="2"/></mapAdditionalDatas>
    </ActiveByMapAdditionalObj></Object>)");
  RunFrames();
  EXPECT_FALSE(falls->IsActiveSelf());
  User().MapData->MapAdditionalData->SetValue("ReservoirWaterFall", 2);
  RunFrames();
  EXPECT_TRUE(falls->IsActiveSelf());
  User().MapData->MapAdditionalData->SetValue("ReservoirWaterFall", 1);
  RunFrames();
  EXPECT_FALSE(falls->IsActiveSelf());
}

// A value of 0 is met by a key never stored, which the check then stores with 0.
TEST_F(ConditionalObjectsTest, ANeverStoredProgressKeyCountsAsZeroAndIsStored) {
  // The test means something only if the key is absent beforehand; otherwise the last check would
  // pass without the component having stored anything.
  ASSERT_FALSE(User().MapData->MapAdditionalData->ETCDatas.Contains("BellTowerRang"));
  const auto bird = Spawn(R"(
    <Object name="Bird" active="false"><ActiveByMapAdditionalObj onOff="true">
      <mapAdditionalDatas><Item key="BellTowerRang" value="0"/></mapAdditionalDatas>
    </ActiveByMapAdditionalObj></Object>)");
  // The bird is spawned switched off, so its component has its first chance to check the value
  // when the object is switched on here.
  bird->SetActive(true);
  RunFrames(2);
  EXPECT_TRUE(bird->IsActiveSelf());
  EXPECT_TRUE(User().MapData->MapAdditionalData->ETCDatas.Contains("BellTowerRang"));
}

// A threshold is met exactly at its value when zoomed out, and missed there when zoomed in; nothing is heard
// before the map has been restored.
TEST_F(ConditionalObjectsTest, ZoomRecordsTurnAtTheirValueAndWaitForTheMap) {
  CameraRig& rig = *SceneGame::Instance()->cameraManager->mapCamera;
  // With the threshold at 8, size 8 counts as `Bigger` and not as `Smaller`, and 7.9 the other way
  // round, so exactly one of the two holds at a given size.
  const std::tuple<float, ActiveZoomType, bool> cases[] = {
      {8, ActiveZoomType::Bigger, true},     {8, ActiveZoomType::Smaller, false}, {7.9f, ActiveZoomType::Bigger, false},
      {7.9f, ActiveZoomType::Smaller, true}, {8, ActiveZoomType::None, false},
  };
  for (const auto& [size, type, holds] : cases) {
    // Setting the size is enough for a record checked directly. The objects in the later tests
    // also need the `ZoomChanged` event before they look again.
    rig.SetSize(size);
    EXPECT_EQ((ActiveByZoomData{8, type}.CheckCondition()), holds) << size << " " << EnumName(type);
  }

  // `IsInitialized()` hands out a reference to the flag itself, so the test can take the map back
  // to its unrestored state. The flag must be set again below, or the sign and the fading object
  // after it would go on waiting.
  MapController::IsInitialized() = false;
  // Without zoom records the condition holds at once, so `onOff="false"` should hide the sign.
  // That it stays up for three frames shows that it's waiting for the map, not that a condition
  // failed.
  const auto sign = Spawn(R"(<Object name="Sign"><ActiveByZoomObj onOff="false"/></Object>)");
  RunFrames(3);
  EXPECT_TRUE(sign->IsActiveSelf());
  MapController::IsInitialized() = true;
  RunFrames(3);
  EXPECT_FALSE(sign->IsActiveSelf());

  // A fading one takes in the pictures of its hidden parts too, and brings them out with it.
  Spawn(R"(<Object name="Kites"><ActiveByZoomObj onOff="true" isFaded="true"/>
      <Object name="Far" active="false"><SpriteRenderer Sprite="lobby_map/props/star"/></Object></Object>)");
  RunSeconds(1.2);
  EXPECT_TRUE(Get("Kites/Far")->IsActiveSelf());
}

TEST_F(ConditionalObjectsTest, ZoomedOutObjectsFadeInAndLeaveASecondAfterTheZoomReturns) {
  const auto gulls = Spawn(R"(
    <Object name="Gulls"><ActiveByZoomObj onOff="true" bothSide="true" isFaded="true">
      <ZoomDatas><Item value="8" activeTimeType="Bigger"/></ZoomDatas>
    </ActiveByZoomObj><SpriteRenderer Sprite="lobby_map/props/star"/></Object>)");
  CameraRig& rig = *SceneGame::Instance()->cameraManager->mapCamera;
  // Moves the camera and raises the event by hand. The size is set first because the records read
  // it from the rig; raised earlier, the event would have them weigh the old size.
  const auto zoom = [&](float size) {
    rig.SetSize(size);
    rig.GetComponent<CameraPanZoom>()->ZoomChanged(size);
  };
  zoom(5);
  RunFrames(2);
  EXPECT_FALSE(gulls->IsActiveSelf());
  zoom(8);
  RunFrames(2);
  EXPECT_TRUE(gulls->IsActiveSelf());
  // 6 is below the threshold of 8, so the fade out begins. The object has to stay active while it
  // fades: it's still up after 0.5 s and gone by 1.2 s.
  zoom(6);
  RunSeconds(0.5);
  EXPECT_TRUE(gulls->IsActiveSelf()) << "fading out";
  RunSeconds(0.7);
  EXPECT_FALSE(gulls->IsActiveSelf());
  // The camera still stands at 6, so this checks the boundary once more with another number: a
  // threshold equal to the size counts as `Bigger`.
  EXPECT_TRUE((ActiveByZoomData{6, ActiveZoomType::Bigger}.CheckCondition()));
  EXPECT_FALSE((ActiveByZoomData{6, ActiveZoomType::Smaller}.CheckCondition()));
}

TEST_F(ConditionalObjectsTest, AZoomObjectWithQuestsHearsTheZoomOnlyWhileTheyHoldAndAQuickReturnKeepsItUp) {
  CameraRig& rig = *SceneGame::Instance()->cameraManager->mapCamera;
  const auto zoom = [&](float size) {
    rig.SetSize(size);
    rig.GetComponent<CameraPanZoom>()->ZoomChanged(size);
  };
  // The camera starts below the threshold of 8, so the kite's zoom record fails from the start.
  // What keeps the kite up in the first half is its quest record, which doesn't hold yet.
  zoom(5);
  const auto kite = Spawn(R"(
    <Object name="Kite"><ActiveByZoomWithQuestObj onOff="true" bothSide="true" isFaded="true">
      <ZoomDatas><Item value="8" activeTimeType="Bigger"/></ZoomDatas>
      <QuestDatas><Item questId="1020" activeQuestType="IsCleared"/></QuestDatas>
    </ActiveByZoomWithQuestObj><SpriteRenderer Sprite="lobby_map/props/star"/></Object>)");
  const auto gate = kite->GetComponent<ActiveByZoomWithQuestObj>();
  RunFrames(2);
  // Goes into the range and out again while 1020 is still open. Had either event been heard, the
  // return to 5 would have hidden the kite within the 1.2 s, and `ZoomFailed` would be true.
  zoom(9);
  RunFrames(2);
  zoom(5);
  RunSeconds(1.2);
  EXPECT_TRUE(kite->IsActiveSelf()) << "while its quest is open, no zoom is heard";
  EXPECT_FALSE(gate->ZoomFailed());

  User().Quest->Opened.Remove(1020);
  User().Quest->Completed.Add(1020);
  RunFrames(2);
  // Once the quest holds, the gate weighs the zoom, still at 5, and notes the failure. The
  // object's own state is left alone until a zoom event arrives, which is why the kite is still
  // shown.
  EXPECT_TRUE(gate->ZoomFailed());
  EXPECT_TRUE(kite->IsActiveSelf()) << "the quest alone changes nothing until the next zoom";
  zoom(6);
  RunSeconds(1.2);
  EXPECT_FALSE(kite->IsActiveSelf());
  zoom(9);
  RunFrames(2);
  EXPECT_TRUE(kite->IsActiveSelf());
  EXPECT_FALSE(gate->ZoomFailed());
  // The hide that starts here would fall due after about 1 s. The return to 9 comes at 0.5 s and
  // the check at 1.5 s, by which time a hide that hadn't been dropped would have taken effect.
  zoom(6);
  RunSeconds(0.5);
  zoom(9);
  RunSeconds(1);
  EXPECT_TRUE(kite->IsActiveSelf()) << "coming back within the fade drops the pending hide";
  // The picture is checked as well as the object, because a fade works on the renderers: a
  // cancelled fade out must not leave the kite active with its picture switched off.
  EXPECT_TRUE(kite->GetComponent<SpriteRenderer>()->IsActiveSelf());
}

// One-way, leaving the range changes nothing. With quests, a fade leaves alone the pictures of renovation pieces
// that are switched off, while the others come out with the object.
TEST_F(ConditionalObjectsTest, AOneWayZoomObjectStaysAndAQuestZoomObjectLeavesSwitchedOffPiecesAlone) {
  CameraRig& rig = *SceneGame::Instance()->cameraManager->mapCamera;
  const auto zoom = [&](float size) {
    rig.SetSize(size);
    rig.GetComponent<CameraPanZoom>()->ZoomChanged(size);
  };
  zoom(9);
  const auto flag = Spawn(R"(
    <Object name="Flag"><ActiveByZoomObj onOff="true"><ZoomDatas><Item value="8" activeTimeType="Bigger"/></ZoomDatas>
    </ActiveByZoomObj></Object>)");
  // The flag needs its frames at zoom 9 to be shown first; only then does leaving the range say
  // anything about the one-way case.
  RunFrames(2);
  zoom(5);
  RunSeconds(1.2);
  EXPECT_TRUE(flag->IsActiveSelf()) << "one-way";

  const auto stall = Spawn(R"(
    <Object name="Stall"><ActiveByZoomWithQuestObj onOff="true" bothSide="true" isFaded="true">
      <ZoomDatas><Item value="8" activeTimeType="Bigger"/></ZoomDatas>
      <QuestDatas><Item questId="1010" activeQuestType="IsCleared"/></QuestDatas></ActiveByZoomWithQuestObj>
      <Object name="Awning" active="false"><SpriteRenderer Sprite="lobby_map/props/star"/></Object>
      <Object name="Crate" active="false"><SpriteRenderer Sprite="lobby_map/props/star"/><PlaceableChildFacade/></Object>
    </Object>)");
  // The camera is at 5 here, left there by the flag's part, so the stall fades out and is hidden.
  // It has to be hidden before the zoom to 9 can show which of its parts a fade in brings out.
  RunSeconds(1.2);
  EXPECT_FALSE(stall->IsActiveSelf());
  // Makes sure the crate counts as switched off. Awning and crate both start inactive with the
  // same picture and differ in the `PlaceableChildFacade`, so the different outcome below comes
  // from that component.
  ASSERT_FALSE(Get<PlaceableChildFacade>("Stall/Crate")->CheckOnOff());
  zoom(9);
  RunSeconds(1.2);
  EXPECT_TRUE(stall->IsActiveSelf());
  EXPECT_TRUE(Get("Stall/Awning")->IsActiveSelf());
  EXPECT_FALSE(Get("Stall/Crate")->IsActiveSelf()) << "a piece that is off stays off";
}

TEST_F(ConditionalObjectsTest, AnEitherOrQuestObjectWaitsForAQuestChangeAndFollowsEitherList) {
  // Both lists hold or fail together only by chance: the and-list needs 1010 done, the or-list 1020 done.
  const auto well = Spawn(R"(
    <Object name="Well"><ActiveByQuestMultiConditionObj onOff="true" bothSide="true">
      <QuestDatas><Item questId="1010" activeQuestType="IsCleared"/></QuestDatas>
      <QuestDatas_Or><Item questId="1020" activeQuestType="IsCleared"/></QuestDatas_Or>
    </ActiveByQuestMultiConditionObj></Object>)");
  RunFrames(2);
  EXPECT_FALSE(well->IsActiveSelf()) << "its first state, though its quests hold, until one changes";
  // 1040 is in neither of the well's lists. A change to any quest makes the object look again, and
  // it then finds the and-list met through 1010.
  User().Quest->Opened.Add(1040);
  RunFrames(2);
  EXPECT_TRUE(well->IsActiveSelf());
  // With 1010 gone the and-list fails, and 1020 is still only opened, so the or-list fails too.
  // Completing 1020 next meets the or-list while the and-list stays unmet.
  User().Quest->Completed.Remove(1010);
  RunFrames(2);
  EXPECT_FALSE(well->IsActiveSelf()) << "neither list holds";
  User().Quest->Opened.Remove(1020);
  User().Quest->Completed.Add(1020);
  RunFrames(2);
  EXPECT_TRUE(well->IsActiveSelf()) << "the or-list alone";

  // A zoom that fails on the same object holds the quests' switch back (no camera comes this close).
  const auto kite = Spawn(R"(
    <Object name="Kite"><ActiveByZoomWithQuestObj onOff="true">
      <ZoomDatas><Item value="1" activeTimeType="Smaller"/></ZoomDatas>
      <QuestDatas><Item questId="1020" activeQuestType="IsCleared"/></QuestDatas>
    </ActiveByZoomWithQuestObj><ActiveByQuestMultiConditionObj onOff="true"/></Object>)");
  RunFrames(2);
  // The gate can fail because 1020 was completed above: with its quest unmet it wouldn't weigh the
  // zoom at all. Without this check the kite could be hidden for some other reason and the test
  // would still pass.
  ASSERT_TRUE(kite->GetComponent<ActiveByZoomWithQuestObj>()->ZoomFailed());
  // Gives the quest component the change it waits for. It has no records to fail, so the failed
  // zoom is what keeps it from showing the kite.
  User().Quest->Opened.Add(1050);
  RunFrames(2);
  EXPECT_FALSE(kite->IsActiveSelf());
}

// Both lists must hold, and a change in either is heard. `initOnOff="true"` doesn't keep the raft
// up: the missing progress value hides it within the first frames, unlike the either-or object,
// which keeps its first state until a quest changes.
TEST_F(ConditionalObjectsTest, AQuestAndProgressObjectGoesBothWaysWithoutAFlag) {
  const auto raft = Spawn(R"(
    <Object name="Raft"><ActiveByQuestAndMapAdditionalObj onOff="true" initOnOff="true">
      <mapAdditionalDatas><Item key="PierRaft" value="1"/></mapAdditionalDatas>
      <QuestDatas><Item questId="1010" activeQuestType="IsCleared"/></QuestDatas>
    </ActiveByQuestAndMapAdditionalObj></Object>)");
  RunFrames(2);
  EXPECT_FALSE(raft->IsActiveSelf()) << "no progress yet";
  User().MapData->MapAdditionalData->SetValue("PierRaft", 1);
  RunFrames(2);
  EXPECT_TRUE(raft->IsActiveSelf());
  User().Quest->Completed.Remove(1010);
  RunFrames(2);
  EXPECT_FALSE(raft->IsActiveSelf());
}

// Opens the same quests as the fixture above, with two shop entries loaded first. `Bench_0` has a
// `PurchaseCount` of 1, so a single purchase uses it up; `Lamp_0` sets no such count.
class PurchaseObjectsTest : public LobbyTest {
 protected:
  PurchaseObjectsTest() {
    GameData::Load(R"({"Shop": [
      {"Key": "Lamp_0", "TabID": "Deco", "Index": 0, "PurchaseType": "Free", "ItemKey": ["Coin"], "ItemCount": [1]},
      {"Key": "Bench_0", "TabID": "Deco", "Index": 1, "PurchaseType": "Free", "ItemKey": ["Coin"], "ItemCount": [1],
       "PurchaseCount": 1}]})");
    OpenGameScene(R"({"Quest": {"Opened": [1020], "Completed": [1010]}})");
    RunSeconds(1);
  }
};

TEST_F(PurchaseObjectsTest, APurchaseObjectHearsOnlyItsOwnKeysAFrameLater) {
  const auto lamp = Spawn(R"(
    <Object name="Lamp"><ActiveByPurchaseWithQuestObj onOff="true" bothSide="true">
      <purchaseDatas><Item shopKey="Lamp_0" activePurchaseType="EverPurchased"/></purchaseDatas>
      <QuestDatas><Item questId="1010" activeQuestType="IsCleared"/></QuestDatas>
    </ActiveByPurchaseWithQuestObj></Object>)");
  // The sign would be hidden if both its records held. The first comes to hold during the test,
  // the second names a key that the shop doesn't have, so the sign stays up and shows that the
  // list needs every record.
  const auto sign = Spawn(R"(
    <Object name="Sign"><ActiveByPurchaseObj onOff="false" initOnOff="true">
      <purchaseDatas><Item shopKey="Lamp_0" activePurchaseType="EverPurchased"/>
                     <Item shopKey="Nowhere_0" activePurchaseType="BeforePurchased"/></purchaseDatas>
    </ActiveByPurchaseObj></Object>)");
  RunFrames(2);
  EXPECT_FALSE(lamp->IsActiveSelf());
  EXPECT_TRUE(sign->IsActiveSelf());

  // Raises the count without a message. From here on the lamp's conditions are met, so what the
  // next checks show is when it looks, not what it finds.
  User().Shop->AddPurchaseCount("Lamp_0");
  MessageBroker::Publish(PurchasedMsg{"Bench_0"});
  RunFrames(2);
  EXPECT_FALSE(lamp->IsActiveSelf()) << "another key's purchase is not heard";
  MessageBroker::Publish(PurchasedMsg{"Lamp_0"});
  // No frame has run since the message, so the lamp must still be hidden; the switch comes in the
  // frames that follow.
  EXPECT_FALSE(lamp->IsActiveSelf());
  RunFrames(2);
  EXPECT_TRUE(lamp->IsActiveSelf());
  EXPECT_TRUE(sign->IsActiveSelf()) << "a key without a shop record never holds";
  // The quest list is listened to as well: losing 1010 hides the lamp though its purchase still
  // counts.
  User().Quest->Completed.Remove(1010);
  RunFrames(2);
  EXPECT_FALSE(lamp->IsActiveSelf());
}

// "Sold out" is read as the map's decorations read it: it holds while the entry can still be bought.
TEST_F(PurchaseObjectsTest, PurchaseRecordsReadTheCountAndWhetherTheEntryCanStillBeBought) {
  using enum ActivePurchaseType;
  const auto holds = [](ActivePurchaseType type) { return ActiveByPurchaseData{"Bench_0", type}.CheckCondition(); };
  // The four results are taken before the purchase, in the order ever purchased, sold out, before
  // purchased, none. The same four are taken again afterwards, and the first three turn round
  // while `None` stays false.
  const std::vector<bool> before{holds(EverPurchased), holds(IsSoldOut), holds(BeforePurchased), holds(None)};
  EXPECT_EQ(before, (std::vector<bool>{false, true, true, false}));
  User().Shop->AddPurchaseCount("Bench_0");  // its only one
  const std::vector<bool> after{holds(EverPurchased), holds(IsSoldOut), holds(BeforePurchased), holds(None)};
  EXPECT_EQ(after, (std::vector<bool>{true, false, false, false}));
}

TEST_F(ConditionalObjectsTest, ADecorationTypeObjectTurnsAtTheFirstNewDecorationThatGivesItsTypeAChoice) {
  // The statue always offers its looks; the botanic plant only those of decorations owned.
  const auto plinth =
      Spawn(R"(<Object name="Plinth"><ActiveByChangeableObj dataType="DecoTerrarium_Statue" onOff="true"/></Object>)");
  const auto pond =
      Spawn(R"(<Object name="Pond"><ActiveByChangeableObj dataType="BotanicalGarden_Plant_0" onOff="true"/></Object>)");
  RunFrames(2);
  EXPECT_FALSE(plinth->IsActiveSelf()) << "nothing is weighed before a decoration comes";
  // The message alone is sent; nothing is added to the profile. That is enough for the plinth,
  // whose type has looks to offer without owned decorations, and leaves the pond hidden. No frame
  // runs before the checks, so the switch happens within `Publish`.
  MessageBroker::Publish(AddLobbyObject{"Deco_Hall_Menu_Aboard"});
  EXPECT_TRUE(plinth->IsActiveSelf());
  EXPECT_FALSE(pond->IsActiveSelf());
  // The decoration must be in the profile before the message goes out, because the pond weighs
  // what is owned at the moment it hears it.
  User().LobbyObjectData->AddObject("Deco_Botanical_Lotus");
  MessageBroker::Publish(AddLobbyObject{"Deco_Botanical_Lotus"});
  EXPECT_TRUE(pond->IsActiveSelf());
}

// The animator decides what a repeated trigger does, so the prop fires at every change while its values hold.
TEST_F(ConditionalObjectsTest, AProgressPropFiresAtEveryChangeWhileItsValuesHold) {
  // Fills the scene text with the name, the list of records and the `_onEnableForceCheck` flag, in
  // that order. Both props are alike but for their records and this flag.
  const auto spawn = [&](const char* name, const char* records, bool onEnable) {
    return Spawn(Format(R"(<Object name="{0}"><AnimateByMapAdditionalObj triggerStr="Rock" _animator="@."
        _onEnableForceCheck="{2}">{1}</AnimateByMapAdditionalObj>
        <Animator Clips="lobby/areas/story_props"/></Object>)",
                        name, records, onEnable ? "true" : "false"));
  };
  const auto any = spawn("Any", "", false);
  const auto gated =
      spawn("Gated", R"(<mapAdditionalDatas><Item key="PierRaft" value="1"/></mapAdditionalDatas>)", true);
  // Tells whether the prop has been triggered since the last call, and winds a running clip to its
  // end so that the same trigger isn't counted twice. Asking therefore changes the prop: a second
  // call straight after a true one gives false.
  const auto fired = [](const Ref<SceneObject>& prop) {
    const auto animator = prop->GetComponent<Animator>();
    const bool rocking = animator->IsInState("Rock") && animator->NormalizedTime() < 1;
    if (rocking) animator->Play("Rock", 1);
    return rocking;
  };
  RunFrames(2);
  EXPECT_TRUE(fired(any)) << "an empty list holds at once";
  EXPECT_FALSE(fired(gated));
  // A change to a key that neither prop names. The prop without records fires, since nothing can
  // fail; the gated one looks too, but `PierRaft` has no value yet.
  User().MapData->MapAdditionalData->SetValue("Other", 3);
  RunFrames(2);
  EXPECT_TRUE(fired(any)) << "any value's change";
  EXPECT_FALSE(fired(gated));
  User().MapData->MapAdditionalData->SetValue("PierRaft", 1);
  RunFrames(2);
  EXPECT_TRUE(fired(any));
  EXPECT_TRUE(fired(gated));

  // Re-enabled, only the one that asks for it checks again.
  for (const auto& prop : {any, gated}) {
    prop->SetActive(false);
    prop->SetActive(true);
  }
  RunFrames(2);
  EXPECT_FALSE(fired(any));
  EXPECT_TRUE(fired(gated));
}

TEST_F(ConditionalObjectsTest, ADialogueLineShowsAnObjectAndTheNextLineHidesItAgain) {
  const auto boat = Spawn(R"(
    <Object name="Boat"><ActiveByDialogueObj dialogueGroup="10601" dialogueIndex="2" isStart="true" onOff="true" isBothways="true"/></Object>)");
  RunFrames();
  EXPECT_FALSE(boat->IsActiveSelf());
  MessageBroker::Publish(DialoguePassed{10601, 1, true});
  EXPECT_FALSE(boat->IsActiveSelf());
  MessageBroker::Publish(DialoguePassed{10601, 2, true});
  EXPECT_TRUE(boat->IsActiveSelf());
  // The same line with the last field false, its end rather than its start, hides the boat because
  // `isBothways` is set. That was the second message, so the repeat below is ignored.
  MessageBroker::Publish(DialoguePassed{10601, 2, false});
  EXPECT_FALSE(boat->IsActiveSelf());
  MessageBroker::Publish(DialoguePassed{10601, 2, true});
  EXPECT_FALSE(boat->IsActiveSelf()) << "two messages at most";
}

// A second accepted line within the delay takes the place of the first: the object never shows the first's state.
TEST_F(ConditionalObjectsTest, ASecondLineWithinTheDelayCancelsTheFirstSwitch) {
  const auto boat = Spawn(R"(
    <Object name="Boat"><ActiveByDialogueObj dialogueGroup="10601" dialogueIndex="2" isStart="true" onOff="true" initOnOff="true"
                                             isBothways="true" delaySec="1"/></Object>)");
  RunFrames();
  ASSERT_TRUE(boat->IsActiveSelf());
  MessageBroker::Publish(DialoguePassed{10601, 1, true});  // another line: hides it after the delay
  RunSeconds(0.5);
  MessageBroker::Publish(DialoguePassed{10601, 2, true});  // its own line, before the hide
  // The first line would hide the boat at 1 s and the second show it at 1.5 s. Checking each
  // quarter second from 0.75 s to 2.5 s catches a hide in between, which a single check at the end
  // would miss.
  for (int i = 0; i < 8; ++i) {
    RunSeconds(0.25);
    EXPECT_TRUE(boat->IsActiveSelf()) << "after " << 0.5 + 0.25 * (i + 1) << " s";
  }
}

// The tests' clock reads 2027-01-04 10:00.
TEST_F(ConditionalObjectsTest, DateRecordsTurnAtMidnight) {
  // A date turns at its first moment: at 10:00 on the 4th, `After` 20270104 already holds. `None`
  // fails even for a day that has passed.
  const std::tuple<int, ActiveTimeType, bool> cases[] = {
      {20270104, ActiveTimeType::After, true},  {20270104, ActiveTimeType::Before, false},
      {20270105, ActiveTimeType::After, false}, {20270105, ActiveTimeType::Before, true},
      {20270103, ActiveTimeType::None, false},
  };
  for (const auto& [date, type, holds] : cases)
    EXPECT_EQ((ActiveByTimeData{date, type}.CheckCondition()), holds) << date << " " << EnumName(type);
}

TEST_F(ConditionalObjectsTest, ACalendarObjectShowsBeforeItsFadeInAndHidesAfterItsFadeOut) {
  const auto lights = Spawn(R"(
    <Object name="Lights"><ActiveByTimeObj onOff="true" isFaded="true">
      <timeDatas><Item date="20270105" activeTimeType="After"/></timeDatas>
    </ActiveByTimeObj><SpriteRenderer Sprite="lobby_decor/mark"/></Object>)");
  RunSeconds(1.2);
  EXPECT_FALSE(lights->IsActiveSelf());
  const auto renderer = lights->GetComponent<SpriteRenderer>();
  // One second past midnight on the 5th, so the record holds from now on. The 1.1 s that follow
  // leave the object time to notice the new date.
  Clock::Set(DateTime(2027, 1, 5, 0, 0, 1));
  RunSeconds(1.1);
  EXPECT_TRUE(lights->IsActiveSelf()) << "shown as the fade in begins";
  RunSeconds(1);
  EXPECT_FLOAT_EQ(renderer->Alpha(), 1);
  // Setting the clock back makes the record fail again. The object has no two-way flag, yet a date
  // that no longer holds hides it.
  Clock::Set(DateTime(2027, 1, 4, 23, 0, 0));
  // The fade out doesn't start at a known frame, so the test waits for the picture to dim. The
  // limit of 120 frames makes a fade that never starts fail the next check instead of looping
  // forever.
  for (int frame = 0; frame < 120 && renderer->Alpha() > 0.9f; ++frame) RunFrames();
  EXPECT_LT(renderer->Alpha(), 0.9f);
  EXPECT_TRUE(lights->IsActiveSelf()) << "the fade out runs on a shown object";
  RunSeconds(1.1);
  EXPECT_FALSE(lights->IsActiveSelf());
}

TEST_F(ConditionalObjectsTest, AnObjectWhoseSwitchGoesDuringItsFadeIsLeftAsItWas) {
  const auto falls = Spawn(R"(
    <Object name="Falls"><ActiveByMapAdditionalObj onOff="false" initOnOff="true" isFaded="true">
      <mapAdditionalDatas><Item key="ReservoirWaterFall" value="2"/></mapAdditionalDatas>
    </ActiveByMapAdditionalObj><Object name="Water"><SpriteRenderer Sprite="lobby_decor/mark"/></Object></Object>)");
  RunFrames(2);
  // Meets the record, so the falls begin to fade out, and would be hidden after about a second.
  User().MapData->MapAdditionalData->SetValue("ReservoirWaterFall", 2);
  RunSeconds(0.5);
  ASSERT_TRUE(falls->IsActiveSelf()) << "still fading";
  // Removed halfway through the fade. The check comes 1.5 s after the fade began, when the hide
  // would have happened, so the pending hide must have gone with the component.
  falls->GetComponent<ActiveByMapAdditionalObj>()->DestroyComponentNow();
  RunSeconds(1);
  EXPECT_TRUE(falls->IsActiveSelf());
}

TEST_F(ConditionalObjectsTest, ACalendarObjectWithADateThatIsNoDateKeepsItsFirstState) {
  // `2027` lacks a month and a day. The object keeps the state from `initOnOff`, and the error is
  // counted to make sure it's reported once and not at each check.
  const auto sign = Spawn(R"(
    <Object name="Sign"><ActiveByTimeObj onOff="true" initOnOff="true">
      <timeDatas><Item date="2027" activeTimeType="After"/></timeDatas>
    </ActiveByTimeObj></Object>)");
  RunFrames(2);
  EXPECT_TRUE(sign->IsActiveSelf());
  EXPECT_EQ(TakeErrors().size(), 1u) << "the bad date is reported";
}

// An object that reads the profile waits for it: it keeps its first state until the profile is there.
using LateProfileObjectsTest = LobbyTest;
TEST_F(LateProfileObjectsTest, AQuestObjectWaitsForTheProfile) {
  // No scene has been opened here, so there is no profile yet. Were there one, the sign would show
  // at once, having no record that could fail.
  ASSERT_FALSE(UserData::Instance());
  const auto sign = Spawn(R"(<Object name="Sign"><ActiveByQuestObj onOff="true" initOnOff="false"/></Object>)");
  RunFrames(2);
  EXPECT_FALSE(sign->IsActiveSelf());
  // Saves a minimal profile, then loads and initialises it. The save has to come first, as the
  // load reads what was stored.
  UserProfileSaveController::Save(std::string(R"({"IsFirstPlay": 1})"), false);
  UserProfileSaveController::Load(false)->Init();
  RunFrames(1);
  EXPECT_TRUE(sign->IsActiveSelf()) << "no record: it applies its state once the profile has come";
}

}  // namespace
