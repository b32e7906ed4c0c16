/*
 * Runs the lobby map's interactive objects against a real lobby: the booster pack, parcels, talk
 * bubbles, sight dialogues, the download bar, a finished seasonal run and sound objects. Tests
 * load tables and a profile, put objects on the map from markup, then drive them by changing user
 * data, moving the clock or publishing messages. Many objects react only on a later frame, so
 * frames are run between an action and its check. Tables go in before the lobby opens.
 */
#include <gtest/gtest.h>

#include "base/format.h"
#include "base/message_broker.h"
#include "boot/profile/profile_records.h"
#include "cooking/state/core/configs.h"
#include "economy/game_data.h"
#include "engine/audio/audio.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/transform.h"
#include "engine/ui/slider.h"
#include "engine/views/ui_view.h"
#include "lobby/features/quests/quest_local.h"
#include "lobby/features/seasonal/lobby_event_local.h"
#include "lobby/map/dialogue_interaction_obj.h"
#include "lobby/map/interaction_objects.h"
#include "lobby/map/lobby_object_data_local.h"
#include "lobby/map/visible_objects.h"
#include "lobby/scene/camera_controller.h"
#include "lobby/scene/scene_game.h"
#include "lobby/scene/ui_pools_manager.h"
#include "lobby/shop/shop_messages.h"
#include "lobby/story/dialogue_data_local.h"
#include "support/lobby_test.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

/// Counts what a sight dialogue would ask the story for.
class CountingSight final : public DialogueOnObjVisible {
 public:
  // Counts instead of playing, so the test sees how often the base class asks without needing a
  // story.
  void PlayDialogue() override { ++asks; }
  int asks = 0;
};

}  // namespace

// The sight test names this component in its markup, so it has to be registered under that name.
REGISTER_COMPONENT(CountingSight);

namespace {

// The pack appears with task 1010; it is free, so the shop always lets it be had.
constexpr const char* PackRows = R"({
  "Shop_Base": [{"Key": "BoosterPack_AppearQuest", "Var_3": 1010}],
  "Shop": [{"Key": "BoosterPack_0", "TabID": "BoosterPack", "Index": 0, "PurchaseType": "Free", "ItemKey": ["Coin"],
            "ItemCount": [1]}]})";
constexpr const char* Pack = R"(<Object name="Pack"><BoosterPackInteractionObj/></Object>)";

class MapObjectsTest : public LobbyTest {
 protected:
  static Ref<BoosterPackInteractionObj> ThePack() { return Get<BoosterPackInteractionObj>("Pack"); }
  static bool PackShown() { return Get("Pack")->IsActiveSelf(); }
  void SetUp() override {
    LobbyTest::SetUp();
    // Subscribed before the test body opens its lobby, so a popup pushed during loading is counted
    // too. The view is checked for null before its name is read, and each match adds one.
    _pushes = MessageBroker::Receive<UIViewPush>().Subscribe(
        [this](const UIViewPush& push) { _popups += push.UIView && push.UIView->ViewName() == ViewDB::BoosterPack; });
  }
  void TearDown() override {
    // The handler writes to this fixture, so it is cut off before the base class takes the lobby
    // down.
    _pushes.Dispose();
    LobbyTest::TearDown();
  }
  /// Openings of the pack's popup since the last call.
  int PackPopups() { return std::exchange(_popups, 0); }

 private:
  Disposable _pushes;
  int _popups = 0;
};

TEST_F(MapObjectsTest, ThePackWaitsForItsQuestThenComesWithItsPopupOnce) {
  GameData::Load(PackRows);
  OpenLobby("{}", Pack);
  RunFrames(3);
  EXPECT_FALSE(PackShown());

  // 1010 is the Var_3 of the appear row; adding it to the completed quests is all that brings the
  // pack out.
  User().Quest->Completed.Add(1010);
  RunFrames(3);
  EXPECT_TRUE(PackShown());
  EXPECT_EQ(PackPopups(), 1) << "a quest done while the lobby runs brings the popup";
  // Another quest finishes while the pack already stands. The count was reset by the previous
  // read, so 0 means no second popup.
  User().Quest->Completed.Add(1020);
  RunFrames(3);
  EXPECT_EQ(PackPopups(), 0) << "once";
  EXPECT_TRUE(ThePack()->interactableFuncAsync) << "a tap asks the shop";

  // Purchases are matched by row key: Other_0 leaves the pack alone, BoosterPack_0 removes it. The
  // removal is not immediate, which is why the pack is still active right after the message and
  // gone two frames later.
  MessageBroker::Publish(PurchasedMsg{"Other_0"});
  RunFrames(2);
  EXPECT_TRUE(PackShown()) << "another row bought";
  MessageBroker::Publish(PurchasedMsg{"BoosterPack_0"});
  EXPECT_TRUE(PackShown()) << "a frame after the purchase";
  RunFrames(2);
  EXPECT_FALSE(PackShown());
}

TEST_F(MapObjectsTest, ThePacksPopupWaitsForTheDialogueItsTaskOwes) {
  GameData::Load(PackRows);
  // The profile owes dialogue 10101. The pack itself still appears on time; only its popup is
  // held, and it comes once the dialogue is settled.
  OpenLobby(R"({"DialogueData": {"OwedDialogue": [10101]}})", Pack);
  RunFrames(3);
  User().Quest->Completed.Add(1010);
  RunFrames(3);
  EXPECT_TRUE(PackShown());
  EXPECT_EQ(PackPopups(), 0) << "the task's dialogue is still to come";
  User().DialogueData->Settle(10101);
  RunFrames(3);
  EXPECT_EQ(PackPopups(), 1);
}

TEST_F(MapObjectsTest, APackWhoseQuestWasDoneBeforeComesWithoutItsPopup) {
  GameData::Load(PackRows);
  // The quest is already complete in the loaded profile, so nothing is finished during this
  // session and the popup count stays 0.
  OpenLobby(R"({"Quest": {"Completed": [1010]}})", Pack);
  RunFrames(3);
  EXPECT_TRUE(PackShown());
  EXPECT_EQ(PackPopups(), 0);
}

TEST_F(MapObjectsTest, APackWithoutItsShopRowStaysHidden) {
  // The quest is done here, so the empty shop table alone keeps the pack hidden.
  GameData::Load(R"({"Shop_Base": [{"Key": "BoosterPack_AppearQuest", "Var_3": 1010}], "Shop": []})");
  OpenLobby(R"({"Quest": {"Completed": [1010]}})", Pack);
  RunFrames(3);
  EXPECT_FALSE(PackShown());
}

// A parcel shows only while the shop would let it be had, and asks again at every tap.
TEST_F(MapObjectsTest, AParcelShowsOnlyWhileItsShopRowCanBeHad) {
  const struct {
    const char* rows;
    bool shown;
  } cases[] = {{R"({"Shop": [{"Key": "Parcel_0", "TabID": "BoosterPack", "Index": 0, "PurchaseType": "Free",
                              "ItemKey": ["Coin"], "ItemCount": [1]}]})",
                true},
               {R"({"Shop": []})", false}};
  for (const auto& c : cases) {
    // Each case loads its own shop table and opens the lobby anew, so the parcel decides from that
    // case's rows.
    GameData::Load(c.rows);
    OpenLobby("{}", R"(<Object name="Parcel"><PackageInteractionObj targetKey="Parcel_0"/></Object>)");
    RunFrames(3);
    EXPECT_EQ(Get("Parcel")->IsActiveSelf(), c.shown) << c.shown;
    // Calls the function a tap would use, even on the hidden parcel. The answer may take frames to
    // arrive, so completion is asserted before the result is read.
    const Task<bool> asked = Get<PackageInteractionObj>("Parcel")->interactableFuncAsync();
    RunFrames(2);
    ASSERT_TRUE(asked.IsCompleted());
    EXPECT_EQ(asked.Result(), c.shown);
  }
}

TEST_F(MapObjectsTest, TheScheduledBubbleComesBackAtTwoInTheAfternoonAndItsTalksGoRound) {
  OpenLobby("{}", R"(<Object name="Bubble"><DialogueInteractionObj key="Magnolia"/></Object>)");
  RunFrames(2);
  const auto bubble = Get<DialogueInteractionObj>("Bubble");
  // Looks the record up afresh at each call, so it shows the index after the latest talk.
  const auto record = [] { return User().LobbyObjectData->GetInteractiveDialogueData("Magnolia"); };
  ASSERT_TRUE(bubble->IsVisible()) << "never talked to";

  // A talk before two o'clock hides the bubble until two the same day, a later one until two the
  // next day. The first row talks on January 4 at 9 and is due that day at 14; the second talks on
  // January 6 at 15 and is due on January 7 at 14.
  const struct {
    int talkHour, hiddenDay, hiddenHour;
  } talks[] = {{9, 0, 14}, {15, 1, 14}};
  for (const auto& talk : talks) {
    const DateTime day(2027, 1, 4 + 2 * talk.hiddenDay);
    Clock::Set(day.AddHours(talk.talkHour));
    bubble->OnClicked();
    const DateTime back = day.AddDays(talk.hiddenDay).AddHours(talk.hiddenHour);
    Clock::Set(back.AddSeconds(-1));
    EXPECT_FALSE(bubble->IsVisible()) << talk.talkHour;
    Clock::Set(back);
    EXPECT_FALSE(bubble->IsVisible()) << "two o'clock sharp is still early";
    Clock::Set(back.AddSeconds(1));
    EXPECT_TRUE(bubble->IsVisible()) << talk.talkHour;
  }

  std::vector<int> indexes;
  // Starts at 2 because the loop above already had two talks. The clock stands at 14:00:01, so
  // each step of a day lands one second past the bubble's next return. The third talk stores 3,
  // the seventh 7, and the eighth goes back to 5.
  for (int talk = 2; talk < 10; ++talk) {
    Clock::Set(Clock::Now().AddDays(1));
    bubble->OnClicked();
    indexes.push_back(record()->index);
  }
  // After the eighth talk the last three come round in turn.
  EXPECT_EQ(indexes, (std::vector<int>{3, 4, 5, 6, 7, 5, 6, 7}));
}

TEST_F(MapObjectsTest, AnyOtherBubbleIsAlwaysThereAndStartsNoTalk) {
  OpenLobby("{}", R"(<Object name="Bubble"><DialogueInteractionObj key="Gull"/></Object>)");
  RunFrames(2);
  const auto bubble = Get<DialogueInteractionObj>("Bubble");
  // With this key a click neither hides the bubble nor writes a dialogue record, unlike the
  // scheduled one.
  bubble->OnClicked();
  EXPECT_TRUE(bubble->IsVisible());
  EXPECT_TRUE(Get("Bubble")->IsActiveSelf());
  EXPECT_FALSE(User().LobbyObjectData->InteractiveDialogueIndex.Find("Gull")) << "no talk of its own";
}

TEST_F(MapObjectsTest, TheDecorationChangeViewHidesTheBubblesAndItsCloseBringsBackOnlyTheDueOnes) {
  OpenLobby("{}", R"(<Object name="Gull"><DialogueInteractionObj key="Gull"/></Object>
    <Object name="Magnolia"><DialogueInteractionObj key="Magnolia"/></Object>)");
  RunFrames(2);
  // A bare view with this object name is enough to stand for the change view; the same view is
  // pushed and later popped.
  const Ref<UIView> change = SceneObject::Create("ChangeObject")->AddComponent<UIView>();
  MessageBroker::Publish(UIViewPush{change});
  EXPECT_FALSE(Get("Gull")->IsActiveSelf());
  EXPECT_FALSE(Get("Magnolia")->IsActiveSelf());
  // A talk while the view is open sends the scheduled bubble away until the afternoon.
  Clock::Set(DateTime(2027, 1, 4, 9, 0, 0));
  Get<DialogueInteractionObj>("Magnolia")->OnClicked();
  MessageBroker::Publish(UIViewPop{change});
  EXPECT_TRUE(Get("Gull")->IsActiveSelf());
  EXPECT_FALSE(Get("Magnolia")->IsActiveSelf());
}

// The spring run of 2027 kept its shop until April 7; this player's run was told to last a little longer.
std::string SpringProfile(bool vip) {
  // Doubled braces are literal ones for Format. The flag text carries its own trailing comma, so
  // the JSON stays valid whether it is filled in or left empty.
  return Format(R"({{"FirstAccessDate": "2027-01-10T09:00:00", "Quest": {{"Completed": [1040]}},
    "LobbyEventLocal": {{"LobbyEventDatas": {{"Spring_2": {{"EventKey": "Spring_2", "EventPoint": 100, {0}
    "EventStartTime": "2027-02-23T10:00:00", "EventEndTime": "2027-04-08T06:00:00"}}}}}}}})",
                vip ? R"("IsVip": true,)" : "");
}

// A spot that comes into view asks for its dialogue each time it comes back, not while it stays.
TEST_F(MapObjectsTest, ASightDialogueIsAskedForEachTimeItsSpotComesIntoView) {
  OpenGameScene();
  const Ref<SceneObject> spot = Spawn("<Object><BoxCollider2D Size='0.5 0.5'/><CountingSight/></Object>");
  const Rect view = CameraController::Main()->GetCamera().WorldRect();
  const auto place = [&](bool inView) {
    // Out of view means three view widths from the view's x, well past its far side; in view means
    // its centre.
    spot->GetTransform().SetPosition(inView ? Vector3(view.Center().x, view.Center().y, 0)
                                            : Vector3(view.x + view.width * 3, view.y, 0));
    RunFrames(2);
  };
  const Ref<CountingSight> sight = spot->GetComponent<CountingSight>();
  // Moved out before any frame runs, so the first entry into view is the one counted. The repeated
  // place(true) then leaves it in view and must add nothing.
  place(false);
  EXPECT_EQ(sight->asks, 0);
  place(true);
  place(true);
  EXPECT_EQ(sight->asks, 1);
  place(false);
  place(true);
  EXPECT_EQ(sight->asks, 2);
}

// The map's controller hears of its advert gifts only; the other kind is not for it.
TEST_F(MapObjectsTest, AMapObjectsMessageReachesOnlyThoseListeningForItsKind) {
  std::vector<std::string> heard;
  const Disposable listening = MapObjInteraction::Receive(MapObjInteraction::MapObjType::RewardAds)
                                   .Subscribe([&heard](const MapObjInteraction& m) { heard.push_back(m.data); });
  // The first message is of the other kind, so its data must be missing from what was heard.
  MapObjInteraction::Publish(MapObjInteraction::MapObjType::BoosterPack, "Pack");
  MapObjInteraction::Publish(MapObjInteraction::MapObjType::RewardAds, "CH_Hall");
  EXPECT_EQ(heard, std::vector<std::string>{"CH_Hall"});
}

TEST_F(MapObjectsTest, TheDownloadBarKeepsItsProgressBetweenEmptyAndFull) {
  OpenGameScene();
  const Ref<MapDownloadView> bar = SceneGame::Instance()->gamePools->Spawn<MapDownloadView>("MapDownloadView", true);
  ASSERT_TRUE(bar);
  const Ref<Slider> slider = bar->GetComponent<Slider>();
  // Progress is reported before the start on purpose: StartDownload has to bring the bar back to
  // 0.
  bar->OnUpdated(0.5f);
  bar->StartDownload();
  EXPECT_EQ(slider->NormalizedValue(), 0);
  // Reports outside 0 to 1 are clamped: 1.7 shows as 1 and -0.3 as 0.
  for (const auto [reported, shown] : {std::pair{0.4f, 0.4f}, {1.7f, 1.f}, {-0.3f, 0.f}, {1.f, 1.f}}) {
    bar->OnUpdated(reported);
    EXPECT_FLOAT_EQ(slider->Value(), shown) << reported;
  }
}

TEST_F(MapObjectsTest, TheMapSettlesAPaidPassLeftOverFromAPastSpring) {
  for (const bool vip : {false, true}) {
    // Four hours after the run's stored end, so the run is over when the scene opens.
    Clock::Set(DateTime(2027, 4, 8, 10));
    OpenGameScene(SpringProfile(vip));
    RunSeconds(1);
    const auto run = User().LobbyEventLocal->GetLobbyEventData("Spring_2");
    // Both profiles hold 100 points. With the ticket, opening the map marks 4 steps as received;
    // without it none are marked.
    EXPECT_EQ(run->GetRewardStep->Count(), vip ? 4 : 0) << vip;
    EXPECT_EQ(run->GetRewardStepVip->Count() > 0, vip) << "the ticket's side too";
    // Clears the scene so that the second profile opens on its own.
    Scenes::UnloadAll();
  }
}

class SoundObjectsTest : public LobbyTest {};

TEST_F(SoundObjectsTest, TheTestersSoundPlaysBehindTheGateWhateverTheOptions) {
  OpenLobby(R"({"Settings": {"OptionSoundEffect": false, "OptionBGM": false}})",
            "<Object name='Falls'><PlaySoundOnObjVisible playSFX='xu_pubu'/></Object>");
  RunFrames(2);
  const auto sound = Get<PlaySoundOnObjVisible>("Falls");
  // The call succeeds even with the gate shut, so silence alone shows that the sound was held
  // back.
  ASSERT_TRUE(sound->Call("Test_PlaySound", "xu_pubu"));
  EXPECT_FALSE(Audio::IsPlaying("xu_pubu")) << "the gate is shut";
  Configs::Current().EnableDebugGUI = true;
  // The sound comes from the argument, not from the object's playSFX: the second name is not set
  // on it.
  for (const char* name : {"xu_pubu", "xu_datang_huanjing"}) {
    sound->Call("Test_PlaySound", name);
    EXPECT_TRUE(Audio::IsPlaying(name)) << name << ", a sound the options turned off";
  }
  // Puts the shared configuration back, since the flag would otherwise stay on after this point.
  Configs::Current().EnableDebugGUI = false;
}

}  // namespace
