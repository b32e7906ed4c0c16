/*
 * Checks how the lobby's HUD buttons come and go and what they do when tapped, by building small
 * scenes from markup, letting frames or seconds pass and reading back alpha, position, active
 * state or open views. The gate tests share one order: set the player's state, hide the button,
 * show it, run two frames, then read the alpha. The hide cannot be dropped, because a show before
 * it changes nothing and the gate would go untested. Controllers are reached through global
 * instances, so a test changes them directly and then gives the scene time to notice.
 */
#include <gmock/gmock.h>

#include "analytics/analytics_controller.h"
#include "backend/cross_promotion/game_ads_teleport.h"
#include "backend/player_ids.h"
#include "base/date_time.h"
#include "base/format.h"
#include "base/frame_time.h"
#include "boot/profile/profile_records.h"
#include "cooking/state/live_ops/controller_advent_calendar.h"
#include "engine/render/canvas.h"
#include "engine/render/text.h"
#include "engine/ui/button.h"
#include "events/login_reward_events.h"
#include "framework/context/service_settings.h"
#include "framework/events/event_manager.h"
#include "lobby/board/merge_board_controller.h"
#include "lobby/economy/energy_controller.h"
#include "lobby/features/guild/guild_controller.h"
#include "lobby/features/local_events/event_data_local.h"
#include "lobby/flow/interactable_controller.h"
#include "lobby/shop/shop_local.h"
#include "lobby/ui/buttons/button_move_to_mission_game.h"
#include "lobby/ui/buttons/cross_promotion.h"
#include "lobby/ui/buttons/help_mail.h"
#include "lobby/ui/hud/event_column.h"
#include "lobby/ui/hud/lobby_hud_button.h"
#include "lobby/ui/hud/lobby_ui_controller.h"
#include "platform/device.h"
#include "platform/encoding.h"
#include "support/fake_analytics.h"
#include "support/lobby_test.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

// Gives the tests a fixed clock, a lobby holding a single HUD button, and a way to read how far
// that button has faded.
class HudButtonsTest : public LobbyTest {
 protected:
  void SetUp() override {
    LobbyTest::SetUp();
    // Offers and calendars below are placed relative to this moment: a week starting on 3 January
    // is running, one starting on 1 February has not begun.
    Clock::Set(DateTime(2027, 1, 4, 10));
  }

  // The fields are pasted into the tag as they come, so callers write whole attributes with
  // single-quoted values. The button's home is x 300, the number the position checks come back to.
  Ref<LobbyHUDButton> OpenButton(const std::string& fields) {
    OpenLobby("{}", "<Object name='Button' at='300 200' size='100 100'><LobbyHUDButton " + fields + "/></Object>");
    return Get<LobbyHUDButton>("Button");
  }

  // Adds a canvas group if the object has none, so it can be read before a fade has run.
  static float AlphaOf(const Ref<LobbyHUDButton>& button) {
    return button->GetObject().GetOrAddComponent<CanvasGroup>()->Alpha();
  }
};

TEST_F(HudButtonsTest, ASlidingButtonLeavesFadingAndComesBackAtOnceToWhereItStarted) {
  const auto button = OpenButton("HideType='Right'");
  button->Show(0.5f);  // It starts shown, so this changes nothing.
  EXPECT_EQ(AlphaOf(button), 1);

  button->Hide({900, 200}, 0.3f);
  // Halfway through a 0.3 s slide. The checks ask only for a place strictly between 300 and 900,
  // so they do not depend on the easing curve.
  RunSeconds(0.15);
  EXPECT_GT(button->GetTransform().LocalPosition().x, 300);
  EXPECT_LT(button->GetTransform().LocalPosition().x, 900);
  RunSeconds(0.3);
  EXPECT_NEAR(button->GetTransform().LocalPosition().x, 900, 0.1);
  EXPECT_EQ(AlphaOf(button), 0);

  button->Show(0.5f);
  // Read before a frame runs: the position must jump home inside the show itself, while the alpha
  // takes its 0.5 s and is read after 0.6.
  EXPECT_NEAR(button->GetTransform().LocalPosition().x, 300, 0.1);
  RunSeconds(0.6);
  EXPECT_EQ(AlphaOf(button), 1);
}

// A button starts as it was laid out: a show before any hide leaves it where it stands, even off its home.
TEST_F(HudButtonsTest, AShowBeforeAnyHideLeavesTheButtonAsItIs) {
  const auto button = OpenButton("HideType='Right'");
  // Fifty units off its home at 300. A show that always snapped the button home would fail here.
  button->GetTransform().SetLocalPosition({350, 200, 0});
  button->Show(0);
  RunFrames(1);
  EXPECT_NEAR(button->GetTransform().LocalPosition().x, 350, 0.1);
}

// A board's tab takes its larger place while its board is the open one, whichever screen shows.
TEST_F(HudButtonsTest, ABoardsTabTakesItsCurrentGeometryOnlyWhileItsBoardIsOpen) {
  OpenLobby("{}", R"(<Object name="Tab" size="100 100"><MoveToMainHUDButton Board="FlowerGarden" Icon="@Icon">
      <Current Position="10 20" Size="200 120" IconSize="90 90"/><Other Position="10 0" Size="160 100" IconSize="70 70"/>
    </MoveToMainHUDButton><Object name="Icon" size="50 50"/></Object>)");
  RunFrames(1);
  const auto tab = Get<Transform>("Tab");
  // The size comes from the Other entry, not from the object's own 100 by 100, so the tab is laid
  // out even before a board has been opened.
  EXPECT_EQ(tab->SizeDelta(), Vector2(160, 100)) << "no board is open";
  MergeBoardController::Instance()->Init(MergeBoardIdent::FlowerGarden);
  RunFrames(1);
  EXPECT_EQ(tab->SizeDelta(), Vector2(200, 120));
  EXPECT_EQ(Get<Transform>("Tab/Icon")->SizeDelta(), Vector2(90, 90));
  // With another board open the tab goes back to the same size it has with none open.
  MergeBoardController::Instance()->Init(MergeBoardIdent::Main);
  RunFrames(1);
  EXPECT_EQ(tab->SizeDelta(), Vector2(160, 100));
}

TEST_F(HudButtonsTest, AButtonThatOnlyFadesNeverMoves) {
  const auto button = OpenButton("HideType='None'");
  // The same target as in the sliding test, where it moved the button to 900. With this hide type
  // the target is ignored and only the alpha changes.
  button->Hide({900, 200}, 0.3f);
  RunSeconds(0.4);
  EXPECT_NEAR(button->GetTransform().LocalPosition().x, 300, 0.1);
  EXPECT_EQ(AlphaOf(button), 0);
}

// After a board button changed, the event and board buttons take their new places as their own a frame later; after a
// change of the column every button does at once; a button slid away keeps the place it left.
// The bar leaves with the first key and comes back a moment after the last one goes, unless another comes meanwhile;
// a button made while it is away leaves at once, and the picking set leaves again when its key goes.
TEST_F(HudButtonsTest, TheBarLeavesWithTheFirstKeyAndComesBackAMomentAfterTheLast) {
  OpenGameScene();
  LobbyUIController& bar = *LobbyUIController::Instance();
  ASSERT_EQ(bar.GetCount(), 0);
  Spawn(R"(<Object name='Buttons'>
      <Object name='Plain' at='100 100' size='100 100'><LobbyHUDButton HideType='Right'/></Object>
      <Object name='Picker' at='100 300' size='100 100'><LobbyHUDButton HideType='Right' Set='SelectShow'/></Object>
      <Object name='Late' at='100 500' size='100 100'><LobbyHUDButton HideType='Right'/></Object></Object>)");
  const auto plain = Get<LobbyHUDButton>("Plain");
  const auto picker = Get<LobbyHUDButton>("Picker");
  bar.AddLobbyHUDButton(plain);
  bar.AddLobbyHUDButton(picker);
  // Showing the default set brings out Plain, which names no set, and leaves Picker away, since it
  // belongs to SelectShow. Late is not added yet.
  bar.Show(LobbyBtnType::Default, 0);
  ASSERT_TRUE(plain->IsShowed());
  ASSERT_FALSE(picker->IsShowed());
  EXPECT_TRUE(bar.WaitUntilShow().IsCompleted()) << "nothing stacked";

  // The shown flag is read with no frame in between, so the push itself must turn it off.
  bar.Push("First", LobbyBtnType::Default);
  EXPECT_FALSE(plain->IsShowed());
  bar.Push("Second", LobbyBtnType::Default);
  bar.Pop("Second");
  // Longer than the bar's return delay, which the waits below place between 0.1 and 0.2 s. Had
  // popping the second key started a return, it would have happened by now.
  RunSeconds(0.3f);
  EXPECT_FALSE(plain->IsShowed()) << "the first is still open";
  bar.Pop("First");
  RunSeconds(0.1f);
  EXPECT_FALSE(plain->IsShowed()) << "not yet";
  // Arrives 0.1 s into the pending return. The next wait runs well past the moment that return was
  // due, so the new key must hold it off.
  bar.Push("Again", LobbyBtnType::Default);
  RunSeconds(0.3f);
  EXPECT_FALSE(plain->IsShowed()) << "a key pushed meanwhile keeps it away";
  // Taken while a key is stacked, so it stays pending. It completes inside the pop that empties
  // the stack, before the buttons themselves are back.
  const Task<> shown = bar.WaitUntilShow();
  RunFrames(2);
  EXPECT_FALSE(shown.IsCompleted());

  bar.AddLobbyHUDButton(Get<LobbyHUDButton>("Late"));
  EXPECT_FALSE(Get<LobbyHUDButton>("Late")->IsShowed()) << "made while the bar is away";
  // The newest key decides which set is out: Picker appears although the key beneath it still
  // keeps the default buttons away.
  bar.Push("Pick", LobbyBtnType::SelectShow);
  EXPECT_TRUE(picker->IsShowed());
  EXPECT_FALSE(plain->IsShowed());
  bar.Pop("Pick");
  EXPECT_FALSE(picker->IsShowed()) << "the key beneath wants the bar away";

  bar.Pop("Again");
  EXPECT_TRUE(shown.IsCompleted());
  // Only the default set returns once the stack is empty, so Picker stays hidden although the bar
  // is back.
  RunSeconds(0.2f);
  EXPECT_TRUE(plain->IsShowed());
  EXPECT_FALSE(picker->IsShowed());
}

TEST_F(HudButtonsTest, TheBarLetsItsButtonsTakeTheirNewPlacesAfterTheirColumnChanged) {
  OpenGameScene();
  // One button for each way of being treated: an event button, a board button, one with another
  // gate, and one that will be slid away when the places are taken.
  Spawn(R"(<Object name='Buttons'>
      <Object name='Event' at='100 100' size='100 100'><LobbyHUDButton Gate='EventBtn'/></Object>
      <Object name='Board' at='100 300' size='100 100'><LobbyHUDButton Gate='MissionGameBtn'/></Object>
      <Object name='Other' at='100 500' size='100 100'><LobbyHUDButton Gate='Friends'/></Object>
      <Object name='Slider' at='100 700' size='100 100'><LobbyHUDButton HideType='Right'/></Object></Object>)");
  LobbyUIController& bar = *LobbyUIController::Instance();
  const char* names[] = {"Event", "Board", "Other", "Slider"};
  for (const char* name : names) {
    bar.AddLobbyHUDButton(Get<LobbyHUDButton>(name));
    Transform& place = Get<Transform>(name)->GetTransform();
    // Moves each button 50 down without telling the bar, as a changed column would. The remembered
    // homes still read 100, 300, 500 and 700 until the bar is asked to take the new ones.
    place.SetLocalPosition(place.LocalPosition() - Vector3(0, 50, 0));
  }
  // Slid away with no duration, so it already stands off its place when the homes are retaken.
  // Taking 650 then would make it return to the wrong spot.
  Get<LobbyHUDButton>("Slider")->Hide({900, 650}, 0);
  // Reads the remembered home, not where the button stands now.
  const auto homes = [&] {
    std::vector<float> ys;
    for (const char* name : names) ys.push_back(Get<LobbyHUDButton>(name)->InitPos().y);
    return ys;
  };
  bar.UpdateMissionGameBtnPos();
  EXPECT_THAT(homes(), testing::ElementsAre(100, 300, 500, 700)) << "not before the next frame";
  RunFrames(1);
  // Only the event and board buttons took their new places, 100 to 50 and 300 to 250. The Friends
  // button, equally moved, still remembers 500.
  EXPECT_THAT(homes(), testing::ElementsAre(50, 250, 500, 700));
  bar.UpdateLayoutGroupBtnPos();
  // No frame is run here, so this path must work at once. It reaches the Friends button too, 500
  // to 450, while the slid one keeps 700.
  EXPECT_THAT(homes(), testing::ElementsAre(50, 250, 450, 700));
}

TEST_F(HudButtonsTest, TheStarterPackButtonReturnsOnlyWhileItsPackIsUnboughtAndOnOffer) {
  struct Case {
    const char* name;
    int purchases;
    // Counted from the clock's present, negative for an offer already over.
    double endInHours;
    bool isShown;
  };
  // The end time itself still counts as on offer: 0 hours left shows the button, while -0.01
  // hours, 36 seconds past the end, does not. A purchase keeps it away even with two hours left.
  for (const Case& c : {Case{"on offer", 0, 2, true}, Case{"ends this moment", 0, 0, true},
                        Case{"ended", 0, -0.01, false}, Case{"bought", 1, 2, false}}) {
    SCOPED_TRACE(c.name);
    const auto button = OpenButton("Gate='StarterPack'");
    User().Shop->SetPurchaseCount("StarterPack_0", c.purchases);
    User().Shop->SetEndTime("StarterPack_0", Clock::Now().AddHours(c.endInHours));
    // Without this hide the show would do nothing, and the alpha would stay at 1 in the cases that
    // expect 0.
    button->Hide({}, 0);
    button->Show(0);
    RunFrames(2);
    EXPECT_EQ(AlphaOf(button), c.isShown ? 1 : 0);
  }
}

// A local event's button without a board of its own comes back only while some event is on.
TEST_F(HudButtonsTest, AnEventButtonComesBackOnlyWhileALocalEventIsOn) {
  const auto button = OpenButton("HideType='None' Gate='EventBtn'");
  for (const char* key : {"", "Lemon"}) {
    SCOPED_TRACE(key);
    User().EventDataLocal->EventKey = key;
    // One button serves both passes, so it is hidden anew in each and its gate is asked again with
    // the key just set.
    button->Hide({}, 0);
    button->Show(0);
    RunFrames(2);
    EXPECT_EQ(AlphaOf(button), *key ? 1 : 0);
  }
}

/// A feature's button that says by itself whether it may come back.
class SelfGatedFeature final : public Component, public ILobbyHUDButtonTutorial {
 public:
  // True keeps the button away. The test flips the flag between two shows to see both answers from
  // one component.
  bool CantEnable() const override { return cant; }
  bool cant = true;
};

// Each feature's button comes back only while its feature is open to the player; the effects it was given come and go
// with it.
TEST_F(HudButtonsTest, AFeaturesButtonComesBackOnlyWhileItsFeatureIsOpen) {
  // Opens a fresh lobby on each call, so nothing carries over from the profile before. It also
  // checks that the glow goes with the hide, before a frame runs.
  const auto comesBack = [this](const std::string& gate, const std::string& profile) {
    OpenLobby(profile, "<Object name='Button' size='100 100'><LobbyHUDButton Gate='" + gate +
                           "' Objects='@Glow'/><Object name='Glow'/></Object>");
    const auto button = Get<LobbyHUDButton>("Button");
    button->Hide({}, 0);
    EXPECT_FALSE(Get("Button/Glow")->IsActiveSelf()) << gate;
    button->Show(0);
    RunFrames(2);
    return AlphaOf(button) == 1;
  };
  // Each pair differs in one thing only, so that one thing must open the feature. The guild is
  // still closed at exactly its open level and opens one level above it. The doubled braces are
  // how the formatter writes a single one.
  const struct {
    const char* gate;
    std::string closed, open;
  } cases[] = {
      {"MailBox", R"({"Level": 9})", R"({"Level": 9, "Quest": {"Completed": [2250]}})"},
      {"Book", R"({"Level": 9})", R"({"Level": 9, "Quest": {"Completed": [1130]}})"},
      {"Guild", Format(R"({{"Level": {0}}})", GuildController::OpenLevel),
       Format(R"({{"Level": {0}}})", GuildController::OpenLevel + 1)},
  };
  for (const auto& [gate, closed, open] : cases) {
    EXPECT_FALSE(comesBack(gate, closed)) << gate;
    EXPECT_TRUE(comesBack(gate, open)) << gate;
    // Looks into the lobby left by the last call, the open one, so the glow must have come back
    // together with its button.
    EXPECT_TRUE(Get("Button/Glow")->IsActiveSelf()) << gate;
  }

  // A button that decides by itself, and the promotion's, which stays away while no promotion is on.
  const auto button = OpenButton("Gate='Interface'");
  // Sits on the same object as the HUD button, which has to find it there. It is added before the
  // first hide, so the first show already meets its refusal.
  const Ref<SelfGatedFeature> feature = button->GetObject().AddComponent<SelfGatedFeature>();
  button->Hide({}, 0);
  button->Show(0);
  RunFrames(2);
  EXPECT_EQ(AlphaOf(button), 0);
  feature->cant = false;
  button->Hide({}, 0);
  button->Show(0);
  RunFrames(2);
  EXPECT_EQ(AlphaOf(button), 1);

  OpenLobby("{}",
            "<Object name='Promo' sprite='ui/pill' size='100 100'><Button/><LobbyHUDButton Gate='CrossPromotion'/>"
            "<CrossPromotionLobbyHUDButton/></Object>");
  const auto promo = Get<LobbyHUDButton>("Promo");
  promo->Hide({}, 0);
  promo->Show(0);
  RunFrames(2);
  EXPECT_EQ(AlphaOf(promo), 0) << "no promotion is on";
}

// An event's button with a board of its own comes back only while that board's event is the one on.
TEST_F(HudButtonsTest, AnEventButtonWithItsOwnBoardComesBackOnlyWhileThatBoardsEventIsOn) {
  OpenLobby("{}",
            "<Object name='Button' size='100 100'><LobbyHUDButton Gate='EventBtn'/>"
            "<ButtonMoveToMissionGame Board='LemonTree'/></Object>");
  const auto button = Get<LobbyHUDButton>("Button");
  // CityMan is the telling case: an event is on, which is enough for a button without a board, but
  // it is not the one LemonTree belongs to. Only Lemon brings the button back.
  for (const auto& [key, shown] : {std::pair{"", false}, std::pair{"CityMan", false}, std::pair{"Lemon", true}}) {
    User().EventDataLocal->EventKey = key;
    button->Hide({}, 0);
    button->Show(0);
    RunFrames(2);
    EXPECT_EQ(AlphaOf(button), shown ? 1 : 0) << key;
  }
}

// The fade keeps going while the game's time stands still, as it does under a paused screen.
TEST_F(HudButtonsTest, TheFadeRunsOnRealTime) {
  const auto button = OpenButton("HideType='None'");
  // A fade counted in game time would stand still at this scale and never reach 0, however long
  // the wait below.
  FrameTime::SetTimeScale(0);
  button->Hide({}, 0.3f);
  RunSeconds(0.5);
  EXPECT_EQ(AlphaOf(button), 0);
  // The scale is set through a static call and does not go away with this test's objects, so it is
  // put back by hand.
  FrameTime::SetTimeScale(1);
}

TEST_F(HudButtonsTest, TheChestsButtonFollowsItsLessonsMarkOnceASecondAndOpensTheChests) {
  // The lesson is already marked complete in the profile, yet the button starts hidden, because
  // the mark is looked at on a timer and not at once.
  OpenLobby(R"({"GameLockSetting": {"ChestTutorialComplete": true}})",
            "<Object name='Chests' size='100 100'><Button/><ChestsButton/></Object>");
  const auto button = Get<SceneObject>("Chests");
  RunSeconds(0.5);
  EXPECT_FALSE(button->IsActiveSelf()) << "hidden through its first second";
  RunSeconds(0.7);
  EXPECT_TRUE(button->IsActiveSelf());

  // Changed straight in the data, with no notice sent. The 1.1 s wait is just over one period, so
  // at least one look at the mark falls within it.
  User().GameLockSetting->ChestTutorialComplete = false;
  RunSeconds(1.1);
  EXPECT_FALSE(button->IsActiveSelf());
  User().GameLockSetting->ChestTutorialComplete = true;
  RunSeconds(1.1);
  ASSERT_TRUE(button->IsActiveSelf());
  button->GetComponent<Button>()->Click();
  RunFrames(2);
  EXPECT_TRUE(UIViewController::CheckView(ViewDB::Chests));
}

// A looping guide hand bobs twenty units up from where it woke, and starts again from there each time it shows.
TEST_F(HudButtonsTest, ALoopingGuideHandBobsTwentyUpFromWhereItWoke) {
  OpenLobby(
      "{}",
      "<Object name='Hand' at='0 100' size='60 60'><GuideHandAnimation Hand='@.' Animation='LoopUpDown'/></Object>");
  const Ref<Transform> hand = Get<Transform>("Hand");
  const float rest = 100;  // where it was placed
  // Samples the height after every frame, at 60 frames to a second, and keeps the highest. For 2.5
  // s that is 150 samples, which should peak near 120.
  const auto highest = [&hand](float seconds) {
    float top = -1e9f;
    for (int frame = 0; frame < seconds * 60; ++frame) {
      RunFrames(1);
      top = std::max(top, hand->AnchoredPosition().y);
    }
    return top;
  };
  EXPECT_NEAR(highest(2.5f), rest + 20, 0.5f);
  EXPECT_GT(hand->AnchoredPosition().y, rest) << "still bobbing";
  // Off and on with no frame in between, and the height is then compared exactly. The return to
  // 100 must therefore happen as the hand is shown again, not on its next update.
  hand->GetObject().SetActive(false);
  hand->GetObject().SetActive(true);
  EXPECT_EQ(hand->AnchoredPosition().y, rest) << "back where it woke";
  EXPECT_NEAR(highest(1.5f), rest + 20, 0.5f);
}

// Adds a calendar to the pinned clock, so a test chooses between a running and a coming calendar
// by its start date alone.
class GiftCalendarButtonTest : public HudButtonsTest {
 protected:
  /// The lobby, with a gift calendar of a week that starts on `start`; its button.
  Ref<SceneObject> OpenOnCalendar(std::string_view start) {
    // The file goes in before the scene opens, so the calendar is there when the scene loads. The
    // duration is in hours, 168 being seven days. Rewards exist for the first two days only, so a
    // running calendar must be tested on one of those.
    AddFile("Configs/Events/AdventCalendarConfig.xml", Format(R"xml(<root><common unlock_level="(NewYork,0,0)"/><events>
                <event cfg_ver="1" name="Week" start="{0}" duration="168"><rewards>
                  <day count="1"><reward real="10"/></day><day count="2"><reward real="20"/></day>
                </rewards></event></events></root>)xml",
                                                              start));
    // These are raw strings, so the backslashes before the quotes stay in the text handed to the
    // profile helper.
    OpenGameScene(CookSaveProfile(R"(<tutorial><tutorial name=\"Story\" value=\"true\"/></tutorial>)"
                                  R"(<advent_calendar_rewards novice_collection_box=\"2\"/>)"));
    return Get("CollectBoxButton");
  }
};

// The gift calendar's button shows while a calendar runs, marked while today's gift waits.
TEST_F(GiftCalendarButtonTest, ShowsWhileACalendarRunsAndIsMarkedWhileAGiftWaits) {
  // The clock stands 34 hours after this start, on the calendar's second day, which has a reward.
  const Ref<SceneObject> box = OpenOnCalendar("2027-01-03 00-00");
  ASSERT_TRUE(box);
  RunSeconds(2.2);
  ASSERT_TRUE(EventColumnEntry::Find("CollectBox")->IsLive());
  EXPECT_TRUE(box->IsActiveSelf());
  Controller_Advent_Calendar& calendar = *Controller_Advent_Calendar::Instance();
  // Makes sure that a gift really waits. Otherwise a missing mark below could mean that there was
  // never one to take.
  ASSERT_TRUE(calendar.IsAvailableRewards());
  EXPECT_TRUE(Get("CollectBoxButton/Gift")->IsActiveSelf()) << "today's gift waits";
  const int today = calendar.CurrentEventDay();
  // The day is both recorded and its reward applied, straight on the controller, so the button has
  // to notice the change by itself within the next 1.1 s.
  calendar.SetDayReward(today);
  calendar.ApplyCombineReward(today);
  RunSeconds(1.1);
  EXPECT_FALSE(Get("CollectBoxButton/Gift")->IsActiveSelf()) << "taken";
}

TEST_F(GiftCalendarButtonTest, StaysAwayWhileNoCalendarRuns) {
  // Almost four weeks after the clock's present, so the calendar is configured but not running.
  const Ref<SceneObject> box = OpenOnCalendar("2027-02-01 00-00");
  ASSERT_TRUE(box);
  RunSeconds(2.2);
  // Ties the hidden button to its cause: the controller finds no current event, though the scene
  // did make the button.
  ASSERT_FALSE(Controller_Advent_Calendar::Instance()->FindCurrentEventInfo());
  EXPECT_FALSE(box->IsActiveSelf());
}

TEST_F(HudButtonsTest, TheGardensTipsButtonOpensItsTips) {
  OpenLobby("{}", "<Object name='Tips' size='100 100'><Button/><FlowerTipsButton/></Object>");
  Get<Button>("Tips")->Click();
  RunFrames(2);
  EXPECT_TRUE(UIViewController::CheckView(ViewDB::FlowerCollectPopup));
}

TEST_F(HudButtonsTest, TheGiftCalendarsTimeIsRewrittenOnlyWhenItsMinutesChange) {
  OpenLobby("{}", R"(<Object name='Box' size='100 100'><Button/><CollectBoxButton Badge='@Gift' Time='@Time'/>
                       <Object name='Gift'/><Object name='Time'><Text/></Object></Object>)");
  const auto label = Get<Text>("Box/Time");
  Get("Box")->SetActive(true);  // As while a calendar runs; it listens only while shown.
  // Fires the timer's notice by hand, so the test picks the exact times and no calendar has to
  // run.
  const auto tick = [](int days, int hours, int minutes, int seconds) {
    EventManager::Fire(AdventCalendar_TimerChanged{TimeDelta::FromValues(days, hours, minutes, seconds)});
  };
  const std::string first = TimeDelta::FromValues(0, 1, 59, 0).PrettyShortWithDays();
  tick(0, 1, 59, 0);
  EXPECT_EQ(label->GetText(), first);
  // Only the minutes part is compared with the last one written. Going from 1:59 to 3:59 leaves
  // the label alone, while 59 to 0 below rewrites it whole, days and hours included.
  tick(0, 3, 59, 0);  // The hours differ, the minutes do not.
  EXPECT_EQ(label->GetText(), first) << "same minutes";
  tick(2, 1, 0, 0);
  EXPECT_EQ(label->GetText(), TimeDelta::FromValues(2, 1, 0, 0).PrettyShortWithDays()) << "59 to 0";
}

// The calendar's own popup counts days and hours from five whole days left, and hours and minutes below that.
TEST_F(HudButtonsTest, TheGiftCalendarsPopupCountsDaysFromFiveWholeDaysLeft) {
  OpenLobby("{}");
  UIViewController::ShowView(ViewDB::CollectBox);
  RunFrames(30);
  const Ref<Text> label = Get<Text>("Timer/Label");
  ASSERT_TRUE(label);
  // The label is read straight after the notice, so the popup must write it while handling the
  // event. The two calls use different minutes, so a label that is rewritten only on a change of
  // minutes would still follow.
  const auto shows = [&](int days, int hours, int minutes) {
    const TimeDelta left = TimeDelta::FromValues(days, hours, minutes, 0);
    EventManager::Fire(AdventCalendar_TimerChanged{left});
    return label->GetText();
  };
  EXPECT_EQ(shows(5, 3, 1), TimeDelta::FromValues(5, 3, 1, 0).PrettyShortInBattlePass());
  // Four days and 23 hours are 4 x 24 + 23 = 119 hours, the last hour before the count changes
  // over to days.
  EXPECT_EQ(shows(4, 23, 2), "119h 2m") << "hours, not four days";
}

TEST_F(HudButtonsTest, AButtonThatSharesTheLobbysLockIsTappableOnlyWhileTheLobbyIsFree) {
  OpenLobby("{}", "<Object name='Plus' size='100 100'><Button/><SharedInteractableTransform/></Object>");
  const auto button = Get<Button>("Plus");
  EXPECT_TRUE(button->IsInteractable());
  // The lock is shared by the lobby, not set on this button. The button must answer to it at once,
  // as no frame runs before the check.
  InteractableController::Instance()->SetInteractableUI(false);
  EXPECT_FALSE(button->IsInteractable());
  InteractableController::Instance()->SetInteractableUI(true);
  EXPECT_TRUE(button->IsInteractable());
}

TEST_F(HudButtonsTest, TheSupportMailSendsBlanksAsEscapesAndEndsWithThePlayersId) {
  OpenLobby();
  const std::string link = HelpMail::Link();
  EXPECT_TRUE(link.starts_with("mailto:")) << link;
  // Brackets, blanks and line ends are percent-escaped, but the ampersand between subject and body
  // stays bare, because it separates the link's two fields.
  EXPECT_NE(link.find("subject=%5BDorrlune%5D%20Inquiry%20Mail&body=Please%20fill%20in%20here"
                      "%0A%0A%0A%0A%0A%0A%0ASystem%20Info%0AVer."),
            std::string::npos)
      << link;
  // Form encoding would turn blanks into plus signs, which a mailto link does not read back as
  // blanks.
  EXPECT_EQ(link.find('+'), std::string::npos) << link;
  EXPECT_TRUE(link.ends_with("UserID%3A" + UidController::Instance().Id() + "%0A%0A%0A")) << link;
}

TEST_F(HudButtonsTest, TheLobbyOffersAnotherGameOnlyWhileEnergyIsOutAndThePromotionAsksForItsIcon) {
  // Energy is out and its last charge is stamped with the present, so no time has passed that
  // could refill it.
  OpenGameScene(Format(R"({{"Energy": 0, "LastEnergyChargeTime": {0}}})", ToJson(Clock::Now())));
  const auto button = Get("CrossPromotionButton");
  RunFrames(3);
  EXPECT_FALSE(button->IsActiveSelf()) << "no promotion has come";

  const std::string picture = Base64::Decode(
      "iVBORw0KGgoAAAANSUhEUgAAAAIAAAACCAYAAABytg0kAAAAEUlEQVR4nGM40eHyH4QZYAwAW/wKTXMBikUAAAAASUVORK5CYII=");
  // The answers are set before the promotion is asked for, since its reply names the two pictures,
  // which are then fetched in turn. One picture serves for both.
  _http.Answer("icon.png", {.Status = 200, .Body = picture});
  _http.Answer("banner.png", {.Status = 200, .Body = picture});
  _http.Answer("/common/api.php", {.Status = 200, .Body = R"({"success": true, "data": {"show_lobby_icon_on": 1,
      "url": "https://example.com/app", "icon_image": "https://cdn.example/icon.png",
      "banner_image": "https://cdn.example/banner.png"}})"});
  GameAdsTeleport::Instance().Init("vorabell", "get", "android", CROSS_PROMOTION_DISPLAY_PLACE::lobby_icon);
  RunFrames(5);
  ASSERT_TRUE(button->IsActiveSelf());
  // The button must carry the promotion's own icon, not merely have become visible.
  EXPECT_EQ(button->GetComponent<Image>()->GetSprite(), GameAdsTeleport::Instance().Data().Value()->Icon);

  button->GetComponent<Button>()->Click();
  RunSeconds(1);
  EXPECT_TRUE(UIViewController::CheckView(ViewDB::CrossPromotion));
  // Its button follows the promotion's link and closes the popup.
  struct Browser : Device {
    // Records the address in place of opening it, so the test can read where a tap would have led.
    void OpenUrl(const std::string& url) override { Opened.push_back(url); }
    std::vector<std::string> Opened;
  };
  // The device takes ownership of the browser; the reference kept here only reads what it
  // recorded.
  const Browser& browser = Device::Install(std::make_unique<Browser>());
  RunScript("tap CrossPromotion/Panel/Body/Move\nwait 1");
  // Stops the test if nothing was opened, since the next line reads the first entry.
  ASSERT_EQ(browser.Opened.size(), 1u);
  EXPECT_TRUE(browser.Opened[0].starts_with("https://example.com/app")) << browser.Opened[0];
  EXPECT_FALSE(UIViewController::CheckView(ViewDB::CrossPromotion));

  // One unit is enough to take the offer away, although the promotion itself is still on.
  Resolve<EnergyController>()->AddEnergy(1);
  RunFrames(2);
  EXPECT_FALSE(button->IsActiveSelf()) << "energy is left";
}

// The lobby's fold button hides itself as the lobby opens; pressed, it folds the feature column in and out.
TEST_F(HudButtonsTest, TheFoldButtonStartsHiddenAndFoldsTheFeatureColumn) {
  OpenGameScene();
  RunFrames(2);
  const auto fold = Get<Button>("Buttons/TaskButton");
  const auto column = Get("Buttons/Left");
  ASSERT_TRUE(fold && column);
  EXPECT_FALSE(fold->GetObject().IsActiveSelf());
  fold->GetObject().SetActive(true);  // As a tester would bring it out.
  // Clicked twice, to show that the button toggles: the first click folds the column away, the
  // second brings it back.
  fold->Click();
  EXPECT_FALSE(column->IsActiveSelf());
  fold->Click();
  EXPECT_TRUE(column->IsActiveSelf());
}

// The settings' links to the maker's other game, the community and the store stay away while the build names no page.
TEST_F(HudButtonsTest, TheSettingsLinksStayAwayWithoutTheirPages) {
  OpenGameScene();
  UIViewController::ShowView(ViewDB::Settings);
  RunSeconds(1);
  EXPECT_FALSE(Get("Links/MoreGames")->IsActiveSelf());
  EXPECT_FALSE(Get("Links/Community")->IsActiveSelf());
  EXPECT_FALSE(Get("Well/Update")->IsActiveSelf());
}

// Named, they open their pages, and the community's counts its tap and reports where it came from.
TEST_F(HudButtonsTest, TheSettingsLinksOpenTheirPages) {
  OpenGameScene();
  // The pages are named before the popup opens, because a link without a page hides itself when
  // the settings show.
  ServiceSettings::Current().Override(
      R"({"promoted_app_url": "https://example.com/other", "facebook_page_url": "https://example.com/town",
          "store_url": "https://example.com/store"})");
  struct Browser : Device {
    void OpenUrl(const std::string& url) override { Opened.push_back(url); }
    std::vector<std::string> Opened;
  };
  const Browser& browser = Device::Install(std::make_unique<Browser>());
  // The fake goes in before the controller starts, and the availability check is then finished by
  // hand, so that the community tap's event can reach the fake.
  FakeAnalytics& analytics = FakeAnalytics::Install();
  AnalyticsController::RuntimeInit();
  analytics.FinishFirebaseCheck(AnalyticsKit::Available);
  UIViewController::ShowView(ViewDB::Settings);
  RunSeconds(1);
  // A reference into the player's data, so the checks after the taps see the new count without
  // fetching it again.
  const auto& clicked = User().AppEventData->LobbyDailyData.LobbyHUDButtonClicked;
  // The category may have no entry yet, which counts as zero.
  const int before = clicked.Contains(LobbyHUDButtonCategory::ETC) ? clicked.At(LobbyHUDButtonCategory::ETC) : 0;
  RunScript("tap Links/MoreGames\ntap Links/Community\ntap Well/Update\nwait 0.5");
  EXPECT_EQ(browser.Opened, (std::vector<std::string>{"https://example.com/other", "https://example.com/town",
                                                      "https://example.com/store"}));
  ASSERT_TRUE(clicked.Contains(LobbyHUDButtonCategory::ETC));
  // Three links were tapped but the count rises by one, so only the community's tap is counted.
  EXPECT_EQ(clicked.At(LobbyHUDButtonCategory::ETC), before + 1);
  std::vector<std::string> jumps;
  for (const AnalyticsCall& call : analytics.Calls) {
    // Other events may be sent along the way, so only the jumps are gathered. Exactly one is
    // expected, with its type and source joined by a blank.
    if (call.Name == "community_jump") {
      jumps.push_back(call.Values.Find("community_type")->ToString() + " " +
                      call.Values.Find("Jump_source")->ToString());
    }
  }
  EXPECT_EQ(jumps, (std::vector<std::string>{"FB Setting"}));
}

// The community button opens its page and says where it was pressed from; with no page it stays away.
TEST_F(HudButtonsTest, TheCommunityButtonOpensItsPageAndReportsTheJump) {
  struct Browser : Device {
    void OpenUrl(const std::string& url) override { Opened.push_back(url); }
    std::vector<std::string> Opened;
  };
  const Browser& browser = Device::Install(std::make_unique<Browser>());
  FakeAnalytics& analytics = FakeAnalytics::Install();
  // The two buttons differ only in having an address, so that alone decides which one stays away.
  OpenLobby("{}",
            R"(<Object name='Page' use='kit/button'><OpenURLButton Url='https://example.org/town' Where='Setting'/>
                      </Object><Object name='NoPage' use='kit/button'><OpenURLButton Where='Setting'/></Object>)");
  RunFrames(2);
  EXPECT_TRUE(Get<SceneObject>("Page")->IsActiveSelf());
  EXPECT_FALSE(Get<SceneObject>("NoPage")->IsActiveSelf());
  // Drops whatever was sent while the lobby opened, so the text taken below begins with the
  // click's own event.
  analytics.Calls.clear();
  Get<Button>("Page")->Click();
  EXPECT_EQ(browser.Opened, std::vector<std::string>{"https://example.org/town"});
  const std::string sent = analytics.Take();
  EXPECT_THAT(sent, testing::StartsWith("community_jump "));
  EXPECT_THAT(sent, testing::HasSubstr(" community_type=FB Jump_source=Setting"));
}

}  // namespace
