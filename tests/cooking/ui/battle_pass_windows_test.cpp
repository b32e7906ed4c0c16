#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "base/format.h"
#include "cooking/map/map_starter.h"
#include "cooking/state/economy/controller_balance.h"
#include "cooking/state/flow/controller_map.h"
#include "cooking/state/live_ops/controller_battle_pass.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/ui/common/tooltip.h"
#include "cooking/ui/live_ops/battle_pass_hints.h"
#include "cooking/ui/live_ops/battle_pass_row.h"
#include "cooking/ui/live_ops/battle_pass_side_windows.h"
#include "cooking/ui/rewards/small_reward_windows.h"
#include "cooking/ui/windows/controller_window.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/render/image.h"
#include "engine/render/screen.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "events/battle_pass_events.h"
#include "events/map_events.h"
#include "framework/events/event_manager.h"
#include "framework/xml/xml_document.h"
#include "support/campaign_test.h"

namespace {

/// A two-step pass that runs from a day before the test clock's start.
constexpr const char* Config = R"xml(<root>
  <common unlock_level="(Paris,0,0)"/>
  <drop_types><event_drop name="FinishLinearLevelTier1" points="10"/></drop_types>
  <event cfg_ver="2" name="Pass" start="2027-01-03 10-00" duration="4320" main_bundle="pass_art" decorations="Harvest">
    <reward_point value="10"><reward_type><reward real="2"/></reward_type><reward_type premium="true"><reward real="5"/></reward_type></reward_point>
    <reward_point value="20"><reward_type><reward real="3"/></reward_type><reward_type premium="true"><reward real="6"/></reward_type></reward_point>
  </event>
</root>)xml";

class BattlePassWindowsTest : public CampaignTest {
 protected:
  void SetUp() override {
    AddPackagedBundle("pass_art");
    AddFile("Configs/Events/BattlePassConfig.xml", Config);
    StartCampaign(R"(<tutorials>
      <tutorial name='BattlePassFinish' region='(Paris,0)'><step event='skip'/></tutorial>
      <tutorial name='BattlePassFinishPremium' region='(Paris,0)'><step event='skip'/></tutorial>
      <tutorial name='BattlePassFirstOpen' region='(Paris,0)'><step event='never'/></tutorial>
    </tutorials>)",
                  {}, "cfg_ver='7' battle_pass='true'");
    RunFrames(2);
    if (_startPoints > 0)
      Controller_Progress::Instance()->ApplyReward(
          RewardInfo{.Price = PriceInfo::FromBattlePassPoints("Paris", _startPoints)}, 0, "test");
  }
  int _startPoints = 20;
  static Controller_Battle_Pass& Pass() { return *Controller_Battle_Pass::Instance(); }
  static void Collect(int index, bool premium) {
    Pass().ApplyReward(*Controller_Battle_Pass::GetRewardByIndex(Pass().GetAllEventRewardPointInfos(), index, premium),
                       index, premium);
  }
  /// Opens the track as the map's button does, by default with its first-open lesson gone by.
  void OpenTrack(bool lessonDone = true) {
    if (lessonDone) Controller_Tutorial::Instance()->FinishTutorial("BattlePassFirstOpen", true);
    BattlePassMapWindows::OpenTrack();
    RunFrames(60);
    TakeErrors();
    ASSERT_TRUE(Manager_Window::Instance().HasAnyActiveWindows());
  }
  static std::string Lesson() { return Controller_Tutorial::Instance()->CurTutorialName(); }
  static Ref<Transform> InTrack(std::string_view path) {
    const Ref<Controller_Window> track =
        Manager_Window::Instance().FindActiveWindow(WindowType::BattlePassProgressWindow);
    return track ? track->GetTransform().Find(path) : Ref<Transform>();
  }
  /// Collects the track step by step: a prize before the last leaves it open and quiet.
  void CollectAll() {
    OpenTrack();
    Collect(0, false);
    RunFrames(10);
    EXPECT_TRUE(Manager_Window::Instance().HasAnyActiveWindows());
    EXPECT_EQ(Lesson(), "");
    Collect(1, false);
    RunFrames(60);
    TakeErrors();
    EXPECT_FALSE(Manager_Window::Instance().HasAnyActiveWindows()) << "the last prize closes the track";
  }
};

TEST_F(BattlePassWindowsTest, TheLastPrizeClosesTheTrackAndSaysALastWord) {
  CollectAll();
  EXPECT_EQ(Lesson(), "BattlePassFinish");
}

TEST_F(BattlePassWindowsTest, WithTheGoldenTicketTheLastWordIsTheGoldenOne) {
  Pass().ApplyPremium();
  CollectAll();
  EXPECT_EQ(Lesson(), "BattlePassFinishPremium");
}

TEST_F(BattlePassWindowsTest, TheTrackEndsInItsGrandPrizeAndItsNumbersRideOverIt) {
  OpenTrack();
  const Ref<Transform> finalReward = InTrack("Page/Panel/Body/Track/Scroll/Content/FinalReward");
  ASSERT_TRUE(finalReward);
  ASSERT_EQ(finalReward->ChildCount(), 1);
  EXPECT_EQ(finalReward->GetChild(0)->GetObject().Name(), "BattlePassFinalReward_Harvest");
  // Each point's plate has left its point for the layer over the track, under the hints alone.
  const Ref<Transform> plates = InTrack("Page/Panel/Body/Track/Scroll/Content/Plates");
  ASSERT_TRUE(plates);
  EXPECT_EQ(plates->ChildCount(), 2);
  const Ref<Transform> content = plates->Parent();
  EXPECT_EQ(content->GetChild(content->ChildCount() - 1)->GetObject().Name(), "Hints");
  EXPECT_EQ(content->GetChild(content->ChildCount() - 2), plates);
  // Both points are reached: the next step's badge is the last step's.
  EXPECT_EQ(InTrack("Page/Panel/Body/Head/Level")->GetObject().GetComponent<Image>()->GetSprite().Name(),
            "pass_events/point_last");
}

TEST_F(BattlePassWindowsTest, TheTicketButtonSwapsTheTrackForTheGoldenPreview) {
  OpenTrack();
  const Ref<Transform> buy = InTrack("Page/Panel/Body/Buy");
  ASSERT_TRUE(buy);
  buy->GetObject().GetComponent<Button>()->OnClick();
  RunFrames(60);
  TakeErrors();
  EXPECT_FALSE(Manager_Window::Instance().HasActiveWindowType(WindowType::BattlePassProgressWindow));
  EXPECT_TRUE(Manager_Window::Instance().HasActiveWindowType(WindowType::CustomWindow_Content_Preview));
}

// The prize's window has no backing, and the track's close once went out from under it.
TEST_F(BattlePassWindowsTest, WhileAPrizeBurstsTheTrackBelowTakesNoTap) {
  OpenTrack();
  const Ref<Transform> claim = InTrack("Page/Panel/Body/Track/Scroll/Content/Row/Free");
  ASSERT_TRUE(claim);
  claim->GetObject().GetComponent<Button>()->Click();
  RunFrames(10);
  ASSERT_TRUE(Manager_Window::Instance().HasActiveWindowType(WindowType::Window_Small_Reward));
  // A tap where the close shows, as a player's would be; a tap by name would wait until it is uncovered.
  std::string close;
  const nlohmann::json tree = nlohmann::json::parse(RunScript("tree"));
  for (const auto& object : tree["objects"]) {
    if (!object["path"].get<std::string>().ends_with("Window_Battle_Pass/Page/Panel/Close")) continue;
    const auto& rect = object["rect"];
    close = Format("{0},{1}", rect[0].get<int>() + rect[2].get<int>() / 2, rect[1].get<int>() + rect[3].get<int>() / 2);
  }
  ASSERT_FALSE(close.empty());
  RunScript("tap " + close);
  RunSeconds(3);
  EXPECT_FALSE(Manager_Window::Instance().HasActiveWindowType(WindowType::Window_Small_Reward));
  EXPECT_TRUE(Manager_Window::Instance().HasActiveWindowType(WindowType::BattlePassProgressWindow));
  EXPECT_TRUE(Pass().IsAlreadyCollected(0, false));
}

TEST_F(BattlePassWindowsTest, OnlyATapOnAPrizeStillToTakeIsAnnounced) {
  Collect(1, false);
  OpenTrack();
  std::vector<std::string> heard;
  const ListenerToken rewards = EventManager::Subscribe<BattlePass_RewardClicked>(
      this, [&](const auto& e) { heard.push_back("reward " + std::to_string(e.Index)); });
  const ListenerToken items = EventManager::Subscribe<BattlePass_ItemClicked>(
      this, [&](const auto& e) { heard.push_back(e.Premium ? "locked golden" : "locked"); });
  const Ref<Transform> content = InTrack("Page/Panel/Body/Track/Scroll/Content");
  ASSERT_TRUE(content);
  std::vector<Ref<Transform>> rows;
  for (int i = 0; i < content->ChildCount(); ++i) {
    const Ref<Transform> child = content->GetChild(i);
    if (child->GetObject().IsActiveSelf() && child->GetObject().GetComponent<BattlePassRow>()) rows.push_back(child);
  }
  ASSERT_EQ(rows.size(), 2u);
  const auto tap = [&](int row, const char* side) {
    ASSERT_TRUE(rows[row]->Find(side)) << row << side;
    rows[row]->Find(side)->GetObject().GetComponent<Button>()->Click();
  };

  // Point 1 is taken already and its golden prize wants the ticket; point 0 opens its prize, and a second tap
  // under the open prize window claims nothing more.
  tap(1, "Free");
  tap(1, "Premium");
  tap(0, "Free");
  RunFrames(10);
  ASSERT_TRUE(Manager_Window::Instance().HasActiveWindowType(WindowType::Window_Small_Reward));
  tap(0, "Free");
  EXPECT_EQ(heard, (std::vector<std::string>{"locked golden", "reward 0"}));

  EventManager::Unsubscribe<BattlePass_RewardClicked>(rewards);
  EventManager::Unsubscribe<BattlePass_ItemClicked>(items);
}

// A golden prize already reached but without the ticket says no count of crowns: it lights the ticket's button.
TEST_F(BattlePassWindowsTest, AGoldenPrizeReachedWithoutTheTicketLightsTheTicketAndCountsNothing) {
  OpenTrack();
  const Ref<Transform> content = InTrack("Page/Panel/Body/Track/Scroll/Content");
  ASSERT_TRUE(content);
  const auto rows = content->GetObject().GetComponentsInChildren<BattlePassRow>();
  ASSERT_FALSE(rows.empty());
  rows.at(0)->GetTransform().Find("Premium")->GetObject().GetComponent<Button>()->Click();
  RunFrames(5);
  EXPECT_FALSE(content->Find("Hints/LeftArrow")->GetObject().IsActiveSelf());
  EXPECT_FALSE(content->Find("Hints/RightArrow")->GetObject().IsActiveSelf());
  const Ref<Transform> glow = InTrack("Page/Panel/Body/Buy/Glow");
  ASSERT_TRUE(glow);
  EXPECT_TRUE(glow->GetObject().IsActiveSelf());
}

// The golden ticket bursts in over the track once an event, and the plane takes over from the train.
TEST_F(BattlePassWindowsTest, TheTicketsBurstPlaysOnceAndThePlaneTakesOver) {
  OpenTrack();
  Pass().ApplyPremium();
  RunFrames(5);
  EXPECT_TRUE(InTrack("Page/Panel/Body/Unlocked")->GetObject().IsActiveSelf());
  RunSeconds(2);
  EXPECT_FALSE(InTrack("Page/Panel/Body/Unlocked")->GetObject().IsActiveSelf());
  EXPECT_TRUE(Pass().PremiumAnimationShown());
  EXPECT_TRUE(InTrack("Page/Panel/Body/Track/Scroll/Content/Plane")->GetObject().IsActiveSelf());
  EXPECT_FALSE(InTrack("Page/Panel/Body/Track/Scroll/Content/Train")->GetObject().IsActiveSelf());

  Manager_Window::Instance().FindActiveWindow(WindowType::BattlePassProgressWindow)->Hide();
  RunSeconds(2);
  OpenTrack();
  EXPECT_FALSE(InTrack("Page/Panel/Body/Unlocked")->GetObject().IsActiveSelf()) << "once an event";
}

TEST_F(BattlePassWindowsTest, AHintOpensTowardsTheMiddleAndOnlyOneAtATime) {
  const Ref<SceneObject> root = Spawn(R"(<Object>
    <Holder_Battle_Pass_Hint LeftArrow="@Left" RightArrow="@Right"/>
    <Object name="Left" active="false"><HintView/><Preview_Battle_Pass_Reward HintView="@." StepsCounterText="@Words"/>
      <Object name="Words" text=""/></Object>
    <Object name="Right" active="false"><HintView/><Preview_Battle_Pass_Reward HintView="@." StepsCounterText="@Words"/>
      <Object name="Words" text=""/></Object>
  </Object>)");
  auto& holder = *root->GetComponent<Holder_Battle_Pass_Hint>();
  const auto shown = [&](const char* name) { return root->GetTransform().Find(name)->GetObject().IsActiveSelf(); };
  const Rect screen = Screen::Bounds();

  holder.Show({screen.x + 10, screen.Center().y}, 5, {});
  RunFrames(2);
  EXPECT_TRUE(shown("Right"));
  EXPECT_EQ(root->GetTransform().Find("Right/Words")->GetObject().GetComponent<Text>()->GetText(),
            "5 more crowns to go");
  holder.Show({screen.Max().x - 10, screen.Center().y}, 7, {});
  RunFrames(2);
  EXPECT_FALSE(shown("Left")) << "nothing new while a bubble is open";

  root->GetTransform().Find("Right")->GetObject().GetComponent<HintView>()->Hide(true);
  holder.Show({screen.Max().x - 10, screen.Center().y}, 7, {});
  RunFrames(2);
  EXPECT_TRUE(shown("Left"));
  EXPECT_FALSE(shown("Right"));
}

TEST_F(BattlePassWindowsTest, TheTracksFirstOpeningBeginsItsLessonAtTheFarEnd) {
  OpenTrack(false);
  EXPECT_EQ(Lesson(), "BattlePassFirstOpen");
}

// The lesson is gone as the closing starts, before the track has hidden, so what opens behind it finds none running.
TEST_F(BattlePassWindowsTest, ClosingTheTrackEndsItsFirstOpenLessonAsTheClosingStarts) {
  OpenTrack(false);
  const Ref<Controller_Window> track =
      Manager_Window::Instance().FindActiveWindow(WindowType::BattlePassProgressWindow);
  ASSERT_TRUE(track);
  track->Hide();
  EXPECT_EQ(track->State(), WindowState::Disappear);
  EXPECT_EQ(Lesson(), "");
  EXPECT_TRUE(Controller_Tutorial::Instance()->IsTutorialFinished("BattlePassFirstOpen"));
}

// Both points reached since the train last looked: it drives there once, and the next opening finds it parked.
TEST_F(BattlePassWindowsTest, TheTrainDrivesOnceToThePointLastReached) {
  ASSERT_EQ(Pass().VehiclePointIndex(), -1);
  const auto trainAtLastPoint = [] {
    const Ref<Transform> content = InTrack("Page/Panel/Body/Track/Scroll/Content");
    const auto rows = content->GetObject().GetComponentsInChildren<BattlePassRow>();
    return std::abs(content->Find("Train")->Position().x - rows.at(1)->GetTransform().Position().x) < 1;
  };
  const auto scrollHeld = [] {
    return !InTrack("Page/Panel/Body/Track/Scroll")->GetObject().GetComponent<ScrollView>()->IsEnabled();
  };
  OpenTrack();
  RunSeconds(2);
  EXPECT_EQ(Pass().VehiclePointIndex(), 1);
  EXPECT_TRUE(trainAtLastPoint());
  EXPECT_FALSE(scrollHeld());

  Manager_Window::Instance().FindActiveWindow(WindowType::BattlePassProgressWindow)->Hide();
  RunSeconds(2);
  OpenTrack();
  EXPECT_TRUE(trainAtLastPoint()) << "parked where it drove";
  EXPECT_FALSE(scrollHeld()) << "nothing to drive, so nothing holds the track";
}

/// Halfway along the pass: the first point reached, the second not.
class BattlePassHalfwayTest : public BattlePassWindowsTest {
 protected:
  void SetUp() override {
    _startPoints = 15;
    BattlePassWindowsTest::SetUp();
  }
};

// The track holds still for half a second, then the train drives for a second to the point reached; the head counts
// towards the next point and names it, and each road fills by the crowns since the point before.
TEST_F(BattlePassHalfwayTest, TheHeadCountsToTheNextPointAndTheTrainDrivesToThePointReached) {
  Controller_Tutorial::Instance()->FinishTutorial("BattlePassFirstOpen", true);
  BattlePassMapWindows::OpenTrack();
  for (int i = 0; i < 120 && !InTrack("Page/Panel/Body/Track/Scroll/Content"); ++i) RunFrames(1);
  TakeErrors();
  const Ref<Transform> content = InTrack("Page/Panel/Body/Track/Scroll/Content");
  ASSERT_TRUE(content);
  const Ref<ScrollView> scroll = InTrack("Page/Panel/Body/Track/Scroll")->GetObject().GetComponent<ScrollView>();
  const auto rows = content->GetObject().GetComponentsInChildren<BattlePassRow>();
  ASSERT_EQ(rows.size(), 2u);
  const auto trainAt = [&](const Transform& place) {
    return std::abs(content->Find("Train")->Position().x - place.Position().x) < 1;
  };
  EXPECT_FALSE(scroll->IsEnabled()) << "held for the drive";
  EXPECT_TRUE(trainAt(*content->Find("Start"))) << "waiting at the start";
  RunSeconds(0.4);
  EXPECT_TRUE(trainAt(*content->Find("Start"))) << "half a second first";
  RunSeconds(0.3);
  EXPECT_FALSE(scroll->IsEnabled()) << "driving";
  EXPECT_FALSE(trainAt(*content->Find("Start")));
  EXPECT_FALSE(trainAt(rows[0]->GetTransform()));
  RunSeconds(1);
  EXPECT_TRUE(trainAt(rows[0]->GetTransform()));
  EXPECT_TRUE(scroll->IsEnabled());
  EXPECT_EQ(Pass().VehiclePointIndex(), 0);

  const auto text = [](std::string_view path) { return InTrack(path)->GetObject().GetComponent<Text>()->GetText(); };
  EXPECT_EQ(text("Page/Panel/Body/Head/Bar/Label"), "15/20");
  EXPECT_EQ(text("Page/Panel/Body/Head/Level/Value"), "2");
  EXPECT_EQ(InTrack("Page/Panel/Body/Head/Level")->GetObject().GetComponent<Image>()->GetSprite(),
            Sprite::Get("pass_events/point"));
  EXPECT_EQ(text("Page/Panel/Body/Timer/Label"), Pass().EventTimer().PrettyShortWithDays());
  const auto road = [&](int row) { return rows[row]->GetTransform().Find("Road")->GetObject().GetComponent<Slider>(); };
  EXPECT_FLOAT_EQ(road(0)->Value(), 1);
  EXPECT_NEAR(road(1)->Value(), 0.5f, 1e-4f) << "five of the ten crowns from the point before";
}

/// A pass with no point reached yet.
class BattlePassUntouchedTest : public BattlePassWindowsTest {
 protected:
  void SetUp() override {
    _startPoints = 0;
    BattlePassWindowsTest::SetUp();
  }
};

// With no point reached the train's goal is its start, where it stands, and nothing holds the track.
TEST_F(BattlePassUntouchedTest, WithNoPointReachedTheTrainStaysAtTheStart) {
  OpenTrack();
  EXPECT_TRUE(InTrack("Page/Panel/Body/Track/Scroll")->GetObject().GetComponent<ScrollView>()->IsEnabled());
  RunSeconds(2);
  const Ref<Transform> content = InTrack("Page/Panel/Body/Track/Scroll/Content");
  EXPECT_NEAR(content->Find("Train")->Position().x, content->Find("Start")->Position().x, 1);
  EXPECT_EQ(Pass().VehiclePointIndex(), -1);
}

// Everything reached and driven to: the track opens at the first prize still to take, and at its end once all are.
TEST_F(BattlePassWindowsTest, WithTheWholeTrackDrivenItOpensAtTheFirstPrizeStillToTake) {
  OpenTrack();
  RunSeconds(2);
  Manager_Window::Instance().FindActiveWindow(WindowType::BattlePassProgressWindow)->Hide();
  RunSeconds(1);
  const auto reopen = [] {
    if (const auto open = Manager_Window::Instance().FindActiveWindow(WindowType::BattlePassProgressWindow))
      open->Hide();
    RunSeconds(1);
    BattlePassMapWindows::OpenTrack();
    RunFrames(60);
    return InTrack("Page/Panel/Body/Track/Scroll")->GetObject().GetComponent<ScrollView>();
  };
  Ref<ScrollView> scroll = reopen();
  EXPECT_FLOAT_EQ(scroll->HorizontalPosition(), 0) << "the first prize is still to take";
  EXPECT_TRUE(scroll->IsEnabled()) << "nothing to drive";
  Collect(0, false);
  scroll = reopen();
  EXPECT_FLOAT_EQ(scroll->HorizontalPosition(), 1) << "the second point is the last";
  TakeErrors();
}

TEST_F(BattlePassWindowsTest, TheMapButtonMarksANewPassOnceAndPulsesWhileAPrizeWaits) {
  int loads = 0;
  [[maybe_unused]] const ListenerToken token =
      EventManager::Subscribe<Map_IconLoad>(this, [&](const Map_IconLoad&) { ++loads; });
  constexpr const char* Icon = R"(<Object use="cooking/citymap_ui_icons/battle_pass"/>)";
  // Off a town's map the button keeps still and says nothing.
  const Ref<SceneObject> away = Spawn(Icon);
  RunFrames(2);
  EXPECT_EQ(loads, 0);
  EXPECT_TRUE(Pass().IsFirstShown()) << "the mark waits for a map";
  away->Destroy();

  Controller_Map::Instance()->SetCurCityName("Paris");
  const Ref<SceneObject> first = Spawn(Icon);
  RunFrames(2);
  EXPECT_GE(loads, 1);
  EXPECT_TRUE(first->GetTransform().Find("New")->GetObject().IsActiveSelf());
  EXPECT_FALSE(Pass().IsFirstShown());
  Transform& mark = *first->GetTransform().Find("Reward");
  EXPECT_TRUE(mark.GetObject().IsActiveSelf()) << "both points are reached and waiting";
  float peak = 1;
  for (int frame = 0; frame < 30; ++frame) {
    RunFrames(1);
    peak = std::max(peak, mark.LocalScale().x);
  }
  EXPECT_GT(peak, 1.1f) << "it pulses";
  first->SetActive(false);
  EXPECT_FLOAT_EQ(mark.LocalScale().x, 1) << "stopped, it is back at its size";
  first->Destroy();

  // The bar builds its icons again as events come and go: the mark stays until the pass is opened, once.
  const Ref<SceneObject> rebuilt = Spawn(Icon);
  RunFrames(2);
  EXPECT_TRUE(rebuilt->GetTransform().Find("New")->GetObject().IsActiveSelf());
  rebuilt->GetComponent<Button>()->OnClick();
  RunFrames(2);
  TakeErrors();
  EXPECT_FALSE(rebuilt->GetTransform().Find("New")->GetObject().IsActiveSelf());
  rebuilt->Destroy();
  const Ref<SceneObject> second = Spawn(Icon);
  RunFrames(2);
  EXPECT_FALSE(second->GetTransform().Find("New")->GetObject().IsActiveSelf()) << "a pass is new once";
  Collect(0, false);
  Collect(1, false);
  RunFrames(2);
  TakeErrors();
  EXPECT_FALSE(second->GetTransform().Find("Reward")->GetObject().IsActiveSelf());
}

TEST_F(BattlePassWindowsTest, AButtonStandingBeforeThePassIsTakenUpSetsItselfUpThen) {
  // Raised before any town map was active: it waited, and the pass's take-up sets it up.
  const Ref<SceneObject> icon = Spawn(R"(<Object use="cooking/citymap_ui_icons/battle_pass"/>)");
  RunFrames(2);
  SceneObject& fresh = icon->GetTransform().Find("New")->GetObject();
  ASSERT_TRUE(Pass().IsFirstShown());
  Controller_Map::Instance()->SetCurCityName("Paris");
  EventManager::Fire(BattlePass_Active{});
  EXPECT_TRUE(fresh.IsActiveSelf());
  EXPECT_FALSE(Pass().IsFirstShown());
  EXPECT_TRUE(icon->GetTransform().Find("Reward")->GetObject().IsActiveSelf());
  EventManager::Fire(BattlePass_Active{});
  EXPECT_TRUE(fresh.IsActiveSelf()) << "a second take-up does not take the mark back";
  icon->Destroy();
}

// The golden ticket gives the map's button its golden look.
TEST_F(BattlePassWindowsTest, TheButtonWearsTheTicketOnceBought) {
  Controller_Map::Instance()->SetCurCityName("Paris");
  const Ref<SceneObject> icon = Spawn(R"(<Object use="cooking/citymap_ui_icons/battle_pass"/>)");
  RunFrames(2);
  const auto shown = [&](const char* part) { return icon->GetTransform().Find(part)->GetObject().IsActiveSelf(); };
  EXPECT_TRUE(shown("Icon"));
  EXPECT_FALSE(shown("Golden"));
  Pass().ApplyPremium();
  RunFrames(2);
  EXPECT_FALSE(shown("Icon"));
  EXPECT_TRUE(shown("Golden"));
  icon->Destroy();
}

// Prizes waiting on a pass still running are collected on its track, not handed over by the button.
TEST_F(BattlePassWindowsTest, ARunningPassesButtonLeavesWaitingPrizesToItsTrack) {
  Controller_Tutorial::Instance()->FinishTutorial("BattlePassFirstOpen", true);
  Pass().SetIsStartWindowShown(true);
  ASSERT_FALSE(Pass().GetUncollectedRewards().empty());
  const Ref<SceneObject> icon = Spawn(R"(<Object use="cooking/citymap_ui_icons/battle_pass"/>)");
  icon->GetComponent<Button>()->Click();
  RunFrames(90);
  TakeErrors();
  EXPECT_FALSE(FindComponent<Window_Small_Reward>());
  EXPECT_EQ(Pass().GetUncollectedRewards().size(), 2u);
}

TEST_F(BattlePassWindowsTest, AFinishedPassesButtonGrantsWhatWasLeftInOneGiftOnce) {
  // A pass whose end was cut short with both points' free prizes still waiting.
  XmlDocument saved = XmlDocument::Parse("<battle_pass/>");
  const XmlNode node = saved.Node().SelectFirstNode("battle_pass");
  Pass().Save(node);
  ASSERT_TRUE(node.TryChangeAttr<std::string>("ready_to_finish_event", [](const std::string&) { return "Pass"; }));
  Pass().Load(node);
  ASSERT_TRUE(Pass().ReadyToFinishCurrentEvent());
  const int before = Controller_Balance::Instance()->GetReal();
  const Ref<SceneObject> icon = Spawn(R"(<Object use="cooking/citymap_ui_icons/battle_pass"/>)");
  icon->GetComponent<Button>()->Click();
  RunFrames(90);
  const Ref<Window_Small_Reward> gift = FindComponent<Window_Small_Reward>();
  ASSERT_TRUE(gift) << "the small gift in place of the track";
  EXPECT_FALSE(Manager_Window::Instance().FindActiveWindow(WindowType::BattlePassProgressWindow));
  gift->Call("OnDailyRewardClick");
  RunFrames(400);
  TakeErrors();
  EXPECT_EQ(Controller_Balance::Instance()->GetReal(), before + 5) << "both prizes, summed";
  EXPECT_FALSE(Pass().ReadyToFinishCurrentEvent());
  EXPECT_TRUE(Pass().GetUncollectedRewards().empty());
}

// The map's button fills with the crowns gathered over the whole pass and counts its time down.
TEST_F(BattlePassWindowsTest, TheMapButtonFillsWithTheCrownsOfTheWholePassAndCountsItsTimeDown) {
  // Five of the twenty crowns the pass's last point asks for.
  XmlDocument saved = XmlDocument::Parse("<battle_pass/>");
  const XmlNode node = saved.Node().SelectFirstNode("battle_pass");
  Pass().Save(node);
  ASSERT_TRUE(node.SelectFirstNode("event_progress_info").TryChangeAttr<int>("progress", [](int) { return 5; }));
  Pass().Load(node);
  ASSERT_EQ(Pass().GetCurrentProgress(), 5);
  Controller_Map::Instance()->SetCurCityName("Paris");
  const Ref<SceneObject> icon = Spawn(R"(<Object use="cooking/citymap_ui_icons/battle_pass"/>)");
  RunFrames(2);
  EXPECT_FLOAT_EQ(icon->GetTransform().Find("Fill/Bar")->GetObject().GetComponent<Image>()->FillAmount(), 0.25f);
  // Up to four days the button counts the pass in hours, as the lobby's pass box does.
  const Ref<Text> timer = icon->GetTransform().Find("Timer/Label")->GetObject().GetComponent<Text>();
  EventManager::Fire(BattlePass_TimerChange{true, TimeDelta::FromSpan(TimeSpan::FromHours(49.5))});
  EXPECT_EQ(timer->GetText(), "49h 30m");
  EventManager::Fire(BattlePass_TimerChange{true, TimeDelta::FromSpan(TimeSpan::FromHours(5 * 24 + 3.5))});
  EXPECT_EQ(timer->GetText(), "5d 3h");
  icon->Destroy();
}

// The start window on a map counts the pass's time in minutes: a second gone changes nothing, a minute does. Its Play
// leads to the track.
TEST_F(BattlePassWindowsTest, TheStartWindowRewritesItsTimeByTheMinuteAndPlaysOnToTheTrack) {
  Controller_Tutorial::Instance()->FinishTutorial("BattlePassFirstOpen", true);
  Controller_Map::Instance()->SetCurCityName("Paris");
  Spawn("<Object><MapStarter/></Object>");
  RunFrames(2);
  TakeErrors();  // the tests' own starter came first
  MapStarter::Instance()->OpenWindow_Battle_Pass_Start();
  RunFrames(60);
  const Ref<Controller_Window> start =
      Manager_Window::Instance().FindActiveWindow(WindowType::Window_Battle_Pass_Start);
  ASSERT_TRUE(start);
  EXPECT_TRUE(Pass().IsStartWindowShown());
  const Ref<Text> timer = Get<Text>("Window_Battle_Pass_Start/Page/Panel/Body/Timer/Label");
  const auto tell = [](double seconds) {
    EventManager::Fire(BattlePass_TimerChange{true, TimeDelta::FromSpan(TimeSpan::FromSeconds(seconds))});
  };
  tell(3 * 3600 + 20 * 60 + 30);
  timer->SetText("seen");
  tell(3 * 3600 + 20 * 60 + 10);
  EXPECT_EQ(timer->GetText(), "seen") << "the same minute";
  tell(3 * 3600 + 19 * 60 + 50);
  EXPECT_EQ(timer->GetText(),
            TimeDelta::FromSpan(TimeSpan::FromSeconds(3 * 3600 + 19 * 60 + 50)).PrettyShortWithDays());

  Get<Button>("Window_Battle_Pass_Start/Page/Panel/Body/Play")->Click();
  RunFrames(90);
  TakeErrors();
  EXPECT_FALSE(Manager_Window::Instance().FindActiveWindow(WindowType::Window_Battle_Pass_Start));
  EXPECT_TRUE(Manager_Window::Instance().FindActiveWindow(WindowType::BattlePassProgressWindow));
}

// A point reached shows its free prize alone without the golden ticket, and beside the golden one with it.
TEST_F(BattlePassWindowsTest, APointReachedShowsItsFreePrizeAloneOrBesideTheGoldenOne) {
  Pass().SetIsStartWindowShown(true);
  for (const bool golden : {false, true}) {
    SCOPED_TRACE(golden);
    if (golden) Pass().ApplyPremium();
    Pass().RequestForcePopup();
    ASSERT_TRUE(BattlePassMapWindows::TryShowDue());
    RunFrames(60);
    const Ref<Controller_Window> window =
        Manager_Window::Instance().FindActiveWindow(WindowType::Window_Battle_Pass_Reward);
    ASSERT_TRUE(window);
    const auto shown = [](const char* box) {
      return Get("Window_Battle_Pass_Reward/Page/Panel/Body/" + std::string(box))->IsActiveSelf();
    };
    EXPECT_EQ(shown("Single"), !golden);
    EXPECT_EQ(shown("Free"), golden);
    EXPECT_EQ(shown("Premium"), golden);
    EXPECT_FALSE(Pass().IsForcePopupDue()) << "shown once";
    window->Hide();
    RunFrames(60);
    TakeErrors();
  }
}

}  // namespace
