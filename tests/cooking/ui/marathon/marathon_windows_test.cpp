#include <gtest/gtest.h>

#include <functional>

#include "cooking/ui/marathon/marathon_windows.h"

#include "base/format.h"
#include "cooking/map/level.h"
#include "cooking/map/map_centering.h"
#include "cooking/map/map_starter.h"
#include "cooking/map/scroll_camera.h"
#include "cooking/map/world/billboard.h"
#include "cooking/map/world/cafe.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/state/economy/controller_balance.h"
#include "cooking/state/extra_maps/controller_extra_map.h"
#include "cooking/state/flow/controller_map.h"
#include "cooking/state/live_ops/controller_marathon.h"
#include "cooking/state/social/controller_social.h"
#include "cooking/ui/map/scroll_city_map_ui.h"
#include "cooking/ui/play_window/play_window.h"
#include "cooking/ui/rewards/reward_item.h"
#include "cooking/ui/window_events/event_continue_window.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/content/resources.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "events/level_events.h"
#include "events/map_events.h"
#include "events/marathon_events.h"
#include "events/social_events.h"
#include "framework/config/configs_loader.h"
#include "framework/events/event_manager.h"
#include "platform/share_kit.h"
#include "support/campaign_test.h"
#include "support/event_timer_check.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

// Steps of 3, 6 and 10 wins each take a third of the bar.
TEST(MarathonWindows, ProgressFillGivesEachStepAnEqualShare) {
  const std::vector<int> counts{3, 6, 10};
  struct Case {
    int progress;
    float fill;
  };
  for (const Case& c : {Case{0, 0}, Case{2, 2.f / 9}, Case{3, 1.f / 3}, Case{4, 1.f / 3 + 1.f / 9},
                        Case{8, 2.f / 3 + 0.5f / 3}, Case{10, 1}, Case{14, 1}}) {
    EXPECT_NEAR(MarathonWindows::ProgressFill(c.progress, counts), c.fill, 1e-5f) << c.progress;
  }
  EXPECT_EQ(MarathonWindows::ProgressFill(5, {}), 0);
}

namespace {

/// A network that takes every share.
struct RecordingShareKit final : ShareKit {
  bool IsInitialized() const override { return true; }
  void ShareLink(const std::string& url, const std::string&, const std::string&, const Done& done) override {
    Shares.push_back(url);
    done({.Answered = true});
  }
  std::vector<std::string> Shares;
};

/// A streak of 3, 6 and 10 wins, a day into its run.
class MarathonRewardWindowTest : public CampaignTest {
 protected:
  void SetUp() override {
    AddFile("Configs/Events/MarathonConfig.xml", R"xml(<root><common unlock_level="(Paris,0,0)"/><events>
      <event name="Streak" start="2027-01-03 10-00" duration="72"><steps>
        <step level_count="3"><reward gold="40"/></step><step level_count="6"><reward real="5"/></step>
        <step level_count="10"><reward real="9"/></step></steps>
        <lose_reward min_level="2"><reward real="1"/></lose_reward></event></events></root>)xml");
    StartCampaign();
    RunFrames(2);
  }
  /// The map's column of icons, holding the streak's.
  auto SpawnIconBar() {
    const auto bar = Spawn(R"(<Object size="400 1490"><Object use="cooking/map/icon_bar"/></Object>)")
                         ->GetComponentInChildren<Scroll_City_Map_UI>();
    bar->LoadTemplates({Resources::Load<Holder_City_Map_UI_Icon>("cooking/citymap_ui_icons/marathon")});
    RunFrames(2);
    return bar;
  }
  static Controller_Marathon& Streak() { return *Controller_Marathon::Instance(); }
  static void WinTimes(int count) {
    for (int i = 0; i < count; ++i) {
      const LevelId level = Streak().CurLevelId();
      EventManager::Fire(Pre_Level_End{level, true});
      Finish(level, true);
      EventManager::Fire(Level_End{level, true});
    }
  }
  static Ref<Transform> ShowPrize() {
    Manager_Window::Instance().ShowOrEnqueueSingleWindow<Window_Marathon_Reward>(
        [](Window_Marathon_Reward& w) { w.Show(); });
    RunFrames(60);
    const Ref<Controller_Window> window = Manager_Window::Instance().CurrentWindow();
    return window && window->GetComponent<Window_Marathon_Reward>() ? Ref(&window->GetObject().GetTransform())
                                                                    : nullptr;
  }
  static bool Shown(const Ref<Transform>& window, std::string_view button) {
    return window->Find(Format("Page/Card/{0}", button))->GetObject().IsActiveSelf();
  }
};

TEST_F(MarathonRewardWindowTest, AStepBeforeTheLastOffersNeitherLoginNorShare) {
  ShareKit::Install(std::make_unique<RecordingShareKit>());
  WinTimes(3);
  const Ref<Transform> first = ShowPrize();
  ASSERT_TRUE(first);
  EXPECT_FALSE(Shown(first, "Login"));
  EXPECT_FALSE(Shown(first, "Share"));
}

// The prize flies out of the box: from the box's place, at no size, to its slot in the row at 0.6 of its size.
TEST_F(MarathonRewardWindowTest, ThePrizeFliesFromTheBoxToItsPlaceAtSixTenths) {
  WinTimes(3);
  Manager_Window::Instance().ShowOrEnqueueSingleWindow<Window_Marathon_Reward>(
      [](Window_Marathon_Reward& w) { w.Show(); });
  RunFrames(2);
  const Ref<Controller_Window> window = Manager_Window::Instance().CurrentWindow();
  ASSERT_TRUE(window && window->GetComponent<Window_Marathon_Reward>());
  const Transform& root = window->GetObject().GetTransform();
  const Vector3 from = root.Find("Page/Card/FlyFrom")->Position();
  std::vector<Ref<Transform>> items;
  const auto collect = [&](const auto& self, const Ref<Transform>& at) -> void {
    if (!at->GetObject().IsActiveSelf()) return;
    if (at->GetObject().GetComponent<RewardItem>()) items.push_back(at);
    for (const Ref<Transform>& child : at->Children()) self(self, child);
  };
  collect(collect, root.Find("Page/Card/Prize"));
  ASSERT_FALSE(items.empty());
  for (const Ref<Transform>& item : items) {
    EXPECT_EQ(item->LocalScale().x, 0);
    EXPECT_NEAR(item->Position().x, from.x, 1);
    EXPECT_NEAR(item->Position().y, from.y, 1);
  }
  RunSeconds(2 + 0.7 * static_cast<double>(items.size()));
  for (const Ref<Transform>& item : items) {
    EXPECT_NEAR(item->LocalScale().x, 0.6f, 0.001f);
    EXPECT_GT(std::abs(item->Position().y - from.y), 50) << "back in the row";
  }
}

// The start window marks the steps reached with a check and keeps the gifts of those ahead, over a bar filled to the
// streak so far.
TEST_F(MarathonRewardWindowTest, TheStartWindowChecksTheStepsReachedAndFillsItsBar) {
  WinTimes(4);
  MarathonWindows::OpenStartWindow();
  RunFrames(30);
  const Ref<Controller_Window> window = Manager_Window::Instance().CurrentWindow();
  ASSERT_TRUE(window && window->GetComponent<Window_Marathon_Start>());
  const Transform& root = window->GetObject().GetTransform();
  const auto active = [&](int step, std::string_view part) {
    return root.Find(Format("Page/Panel/Body/Steps/Step{0}/{1}", step, part))->GetObject().IsActiveSelf();
  };
  EXPECT_TRUE(active(1, "Check"));
  EXPECT_FALSE(active(1, "Gift"));
  for (int step : {2, 3}) {
    EXPECT_FALSE(active(step, "Check")) << step;
    EXPECT_TRUE(active(step, "Gift")) << step;
  }
  // Four wins: the first third, and a third of the way from 3 to 6.
  const float fill = root.Find("Page/Panel/Body/Bar/Fill")->GetObject().GetComponent<Image>()->FillAmount();
  EXPECT_NEAR(fill, 1.f / 3 + 1.f / 9, 1e-4f);
  TakeErrors();
}

// The run's last step may be shared: the login comes first, and the share once logged in.
TEST_F(MarathonRewardWindowTest, TheLastStepOffersTheLoginThenTheShare) {
  RecordingShareKit& kit = ShareKit::Install(std::make_unique<RecordingShareKit>());
  WinTimes(6);
  Streak().DoRewardChoice(false);
  WinTimes(4);
  ASSERT_TRUE(Streak().NeedGiveFinalReward());
  const Ref<Transform> last = ShowPrize();
  ASSERT_TRUE(last);
  EXPECT_TRUE(Shown(last, "Login"));
  EXPECT_FALSE(Shown(last, "Share"));
  Controller_Social::Instance()->TryLogin({});
  EventManager::Fire(Social_LoggedInChange{});
  EXPECT_FALSE(Shown(last, "Login"));
  ASSERT_TRUE(Shown(last, "Share"));

  last->Find("Page/Card/Share")->GetObject().GetComponent<Button>()->OnClick();
  ASSERT_EQ(kit.Shares.size(), 1u);
  EXPECT_NE(kit.Shares[0].find("title=A%2520serve%2520streak"), std::string::npos) << kit.Shares[0];
  EXPECT_FALSE(Shown(last, "Share")) << "one share";
  RunFrames(60);
  EXPECT_EQ(Manager_Window::Instance().CurrentWindow()->Type, WindowType::Window_Notice);
}

// On a town's map a continue after a win gives way to the streak: to its choice first, then to its own level.
TEST_F(MarathonRewardWindowTest, AContinueWaitsForTheStreaksChoiceThenGoesToItsLevel) {
  Controller_Map::Instance()->SetCurCityName("Paris");
  Spawn("<Object><MapStarter/></Object>");
  RunFrames(2);
  ASSERT_TRUE(MapStarter::Instance() && !MapStarter::Instance()->IsInLobby());
  MapStarter& starter = *MapStarter::Instance();
  const Manager_Window& windows = Manager_Window::Instance();
  WinTimes(3);
  ASSERT_TRUE(Streak().NeedShowChoice());
  starter.RegisterContinueLevel(Paris(1, 0));
  starter.TryContinueLevel();
  starter.TryReplayLevel(Paris(0, 1));
  RunFrames(30);
  EXPECT_FALSE(windows.HasActiveWindowType(WindowType::PlayWindow)) << "neither before the choice";
  EXPECT_EQ(starter.ContinueLevel(), Paris(1, 0));

  Streak().DoRewardChoice(false);
  const LevelId next = Streak().CurLevelId();
  ASSERT_EQ(MapStarter::TryForceMarathonLevel(), next);
  starter.TryContinueLevel();
  RunFrames(30);
  const Ref<Controller_Window> window = windows.FindActiveWindow(WindowType::PlayWindow);
  ASSERT_TRUE(window);
  EXPECT_EQ(window->GetComponent<PlayWindow>()->CurLevelId(), next) << "the streak's level, not the one after the win";
  // The continue is spent there, or its event would reopen the window each time the map falls idle.
  EXPECT_FALSE(starter.ContinueLevel().IsExists());
  Event_Continue_Window continueEvent;
  continueEvent.CheckEvent();
  EXPECT_FALSE(continueEvent.HaveToShow);
  // So is one kept while the choice waited, when the streak's window sends the player on as it closes.
  starter.RegisterContinueLevel(Paris(1, 0));
  ASSERT_TRUE(starter.TryContinueMarathonLevel());
  EXPECT_FALSE(starter.ContinueLevel().IsExists());

  Controller_Map::Instance()->SetCurCityName("Rome");
  EXPECT_FALSE(MapStarter::TryForceMarathonLevel().IsExists()) << "the streak runs in Paris";
  TakeErrors();
}

// A streak's level behind a locker that is not open is out of reach: the map glides to the billboard, else to the
// restaurant, and opens no window; once both are open it glides to the level and opens its window.
TEST_F(MarathonRewardWindowTest, TheStreaksLevelBehindALockerShowsTheLockerInstead) {
  Controller_Map::Instance()->SetCurCityName("Paris");
  const LevelId level = Streak().CurLevelId();
  ASSERT_EQ(level.RegionId().CityName(), "Paris");
  Spawn(Format(R"(<Object name="Rig">
    <Object name="Cam" at="540 0 -10"><Camera OrthographicSize="960"/><Scroll_Camera Controller="@Map"/><Map_Centering/></Object>
    <Object name="Map" size="12000 1920" pivot="0 0.5"><Canvas Mode="World" Camera="@Cam"/>
      <Controller_Camera_Scroll Content="@."/><HitArea/>
      <Object anchor="left" at="3000 0"><Cafe RegionIndex="{0}"/></Object>
      <Object anchor="left" at="6000 0"><Billboard Index="0"/></Object>
      <Object name="Node" anchor="left" at="9000 0" size="100"><Image/>
        <Level RegionIndex="{0}" LevelIndex="{1}" LockedSpr="citymap/node_off" UnlockedSpr="citymap/node_0"/>
        <Object name="Content"><Content_Level/></Object></Object></Object></Object>)",
               level.RegionId().RegionIndex(), level.LevelIndex()));
  Spawn("<Object><MapStarter/></Object>");
  RunFrames(2);
  TakeErrors();  // the billboard has none of its pictures here
  MapStarter& starter = *MapStarter::Instance();
  const Ref<Cafe> cafe = Cafe::Instances().front();
  const Ref<Billboard> billboard = Billboard::Instances().front();
  const Ref<::Level> node = ::Level::Instances().front();
  const float cafeX = cafe->GetTransform().Position().x, billboardX = billboard->GetTransform().Position().x,
              nodeX = node->GetTransform().Position().x;
  const Manager_Window& windows = Manager_Window::Instance();

  struct Case {
    bool behindBillboard;
    RoadLockerState locker;
    float cameraX;
    bool window;
  };
  for (const Case& c :
       {Case{true, RoadLockerState::Available, billboardX, false},
        Case{true, RoadLockerState::ReadyToOpen, billboardX, false}, Case{false, RoadLockerState::Closed, cafeX, false},
        Case{true, RoadLockerState::Opened, nodeX, true}, Case{false, RoadLockerState::Opened, nodeX, true}}) {
    cafe->Levels.clear();
    billboard->Levels.clear();
    (c.behindBillboard ? billboard->Levels : cafe->Levels).push_back(node);
    cafe->SetLockState(c.behindBillboard ? RoadLockerState::Opened : c.locker);
    billboard->SetLockState(c.behindBillboard ? c.locker : RoadLockerState::Closed);
    if (const Ref<Controller_Window> open = windows.FindActiveWindow(WindowType::PlayWindow)) {
      open->Hide();
      RunSeconds(1);
    }
    Scroll_Camera::Instance()->ForcePosition({0, 0}, true);
    RunFrames();
    starter.RegisterContinueLevel(Paris(0, 0));
    ASSERT_TRUE(starter.TryContinueMarathonLevel());
    EXPECT_FALSE(starter.ContinueLevel().IsExists()) << "spent on the streak's level either way";
    RunSeconds(1.5);
    EXPECT_NEAR(Map_Centering::GetCameraPosition(), Scroll_Camera::Instance()->ClampPosition(c.cameraX, 0).x, 1)
        << c.behindBillboard << " " << ToText(c.locker);
    const Ref<Controller_Window> window = windows.FindActiveWindow(WindowType::PlayWindow);
    EXPECT_EQ(bool(window), c.window) << c.behindBillboard << " " << ToText(c.locker);
    if (window) EXPECT_EQ(window->GetComponent<PlayWindow>()->CurLevelId(), level);
  }
  TakeErrors();
}

// On a town's map the streak is one of the bar's icons, so that it takes its turn in the column rather than lying
// over the other bar; its wins go on its badge.
// Sent to the streak's town by its start window, the map opens on the streak's level rather than on the furthest level
// the player has reached, and only that once.
TEST_F(MarathonRewardWindowTest, TheStreaksStartWindowHasTheTownsMapOpenOnTheStreaksLevelOnce) {
  Controller_Map::Instance()->SetCurCityName("Paris");
  const LevelId target = Streak().CurLevelId();
  ASSERT_EQ(ToText(target), ToText(Paris(0, 0)));
  Win(target, 2);
  ASSERT_EQ(ToText(Controller_Progress::Instance()->UnlockedMaxLevelId()), ToText(Paris(0, 1)));
  ASSERT_EQ(ToText(Streak().CurLevelId()), ToText(target)) << "a win outside the level flow leaves the target";
  Streak().NeedCenter = true;
  Spawn(R"(<Object name="Rig">
    <Object name="Cam" at="540 0 -10"><Camera OrthographicSize="960"/><Scroll_Camera Controller="@Map"/><Map_Centering/></Object>
    <Object name="Map" size="12000 1920" pivot="0 0.5"><Canvas Mode="World" Camera="@Cam"/>
      <Controller_Camera_Scroll Content="@."/><HitArea/>
      <Object anchor="left" at="1000 0"><Cafe RegionIndex="0"/></Object>
      <Object name="Target" anchor="left" at="3000 0" size="100"><Image/>
        <Level RegionIndex="0" LevelIndex="0" LockedSpr="citymap/node_off" UnlockedSpr="citymap/node_0"/>
        <Object name="Content"><Content_Level/></Object></Object>
      <Object name="Furthest" anchor="left" at="9000 0" size="100"><Image/>
        <Level RegionIndex="0" LevelIndex="1" LockedSpr="citymap/node_off" UnlockedSpr="citymap/node_0"/>
        <Object name="Content"><Content_Level/></Object></Object></Object></Object>)");
  Spawn("<Object><MapStarter/></Object>");
  RunSeconds(1.5);
  const float targetX = Get<Transform>("Target")->Position().x;
  EXPECT_NEAR(Map_Centering::GetCameraPosition(), Scroll_Camera::Instance()->ClampPosition(targetX, 0).x, 1);
  EXPECT_FALSE(Streak().NeedCenter) << "spent, so that the next opening goes to the furthest level again";
  TakeErrors();  // the map's town has none of its pictures here
}

TEST_F(MarathonRewardWindowTest, TheStreakStandsInTheMapsColumnWithItsWins) {
  const auto bar = SpawnIconBar();
  const Icon_City_Map_UI* icon = bar->GetIcon_City_Map_UI(UIIconType::Marathon);
  ASSERT_TRUE(icon && icon->GO && icon->GO->IsActiveInHierarchy());
  EXPECT_EQ(icon->GO->GetTransform().Parent(), &bar->Scroll->Content());
  WinTimes(2);
  EXPECT_EQ(icon->GO->GetTransform().Find("Wins/Label")->GetObject().GetComponent<Text>()->GetText(), "2");
}

// The streak's timers on the map's bar, its window and the lobby's popup write its time once its minute changes,
// leave it alone within the minute, and clear while the time is not known.
TEST_F(MarathonRewardWindowTest, TheStreaksTimersRewriteOnANewMinuteAndClearWithoutTheTime) {
  struct Case {
    const char* name;
    std::function<Ref<Text>()> open;
    std::function<void()> close;
  };
  Ref<SceneObject> icon;
  const std::vector<Case> cases{
      {"map button",
       [&] {
         icon = Spawn(R"(<Object use="cooking/citymap_ui_icons/marathon"/>)");
         RunFrames(2);
         return Ref<Text>(&*icon->GetTransform().Find("Timer/Label")->GetComponent<Text>());
       },
       [&] { icon->Destroy(); }},
      {"map window",
       [] {
         MarathonWindows::OpenStartWindow();
         RunFrames(30);
         const Ref<Controller_Window> window = Manager_Window::Instance().CurrentWindow();
         return Ref<Text>(
             &*window->GetObject().GetTransform().Find("Page/Panel/Body/Timer/Label")->GetComponent<Text>());
       },
       [] {
         Manager_Window::Instance().CurrentWindow()->Hide();
         RunFrames(30);
       }},
      {"lobby popup",
       [] {
         UIViewController::ShowView(ViewDB::Marathon);
         RunFrames(30);
         return Get<Text>("Marathon/Panel/Body/Timer/Label");
       },
       [] {
         UIViewController::HideView(ViewDB::Marathon);
         RunFrames(30);
       }},
  };
  for (const Case& c : cases) {
    const Ref<Text> label = c.open();
    ASSERT_TRUE(label) << c.name;
    ExpectTimerRewritesOnANewMinute<Marathon_TimerChange>(*label, c.name, 1, OnUnknownTime::Clears);
    c.close();
  }
  TakeErrors();
}

// The streak's lobby popup: opened, the start notice counts as seen; it shows each step's wins, the streak over the
// last step, and one step's prizes at a time.
TEST_F(MarathonRewardWindowTest, TheStreaksPopupShowsItsStepsAndMarksItsNoticeSeen) {
  WinTimes(1);
  ASSERT_FALSE(Streak().SavedState().StateFlags.NoticeShown);
  UIViewController::ShowView(ViewDB::Marathon);
  RunFrames(30);
  EXPECT_TRUE(Streak().SavedState().StateFlags.NoticeShown);
  for (const auto& [step, wins] : {std::pair{1, "3"}, std::pair{2, "6"}, std::pair{3, "10"}})
    EXPECT_EQ(Get<Text>(Format("Marathon/Panel/Body/Steps/Step{0}/Count", step))->GetText(), wins) << step;
  EXPECT_EQ(Get<Text>("Marathon/Panel/Body/Bar/Label")->GetText(), "1/10");
  EXPECT_FLOAT_EQ(Get<Slider>("Marathon/Panel/Body/Bar")->Value(), 0.1f);
  const auto tips = [] {
    std::string shown;
    for (int k = 1; k <= 3; ++k) shown += Get(Format("Marathon/Panel/Body/Tips/Tip{0}", k))->IsActiveSelf() ? "o" : "-";
    return shown + (Get("Marathon/Panel/Body/CloseTips")->IsActiveSelf() ? " close" : "");
  };
  EXPECT_EQ(tips(), "---");
  RunScript("tap Step2\nwait 0.2");
  EXPECT_EQ(tips(), "-o- close");
  EXPECT_GT(Get<Transform>("Marathon/Panel/Body/Tips/Tip2")->ChildCount(), 0u) << "the step's prize";
  RunScript("tap CloseTips\nwait 0.2");
  EXPECT_EQ(tips(), "---");
  UIViewController::HideView(ViewDB::Marathon);
  RunFrames(30);
  TakeErrors();
}

// At a step, the choice: going on keeps the streak running; ending asks again, and taking the prize there leaves it
// to the next turn of the map's queue.
TEST_F(MarathonRewardWindowTest, TheStreaksChoicePopupsGoOnOrTakeThePrize) {
  for (const bool take : {false, true}) {
    SCOPED_TRACE(take);
    WinTimes(3);  // to the next step
    ASSERT_EQ(Streak().CurState(), Marathon::EventState::StepChoose);
    UIViewController::ShowView(ViewDB::MarathonChioce);
    RunFrames(30);
    RunScript("tap MarathonChioce/Panel/Body/Take\nwait 0.5");
    EXPECT_TRUE(UIViewController::CheckView(ViewDB::MarathonChioceEnd)) << "the end asks again";
    EXPECT_EQ(Streak().CurState(), Marathon::EventState::StepChoose);
    RunScript(take ? "tap MarathonChioceEnd/Panel/Body/Take\nwait 0.5"
                   : "tap MarathonChioceEnd/Panel/Body/Go\nwait 0.5");
    EXPECT_EQ(Streak().CurState(), take ? Marathon::EventState::FinalReward : Marathon::EventState::Active);
    RunFrames(30);
    for (const char* view : {ViewDB::Regional, ViewDB::MarathonChioceEnd})
      if (UIViewController::CheckView(view)) UIViewController::HideView(view);
    RunFrames(30);
  }
  TakeErrors();
}

// A broken streak's notice sets the streak going again as soon as it shows, before its button is pressed.
TEST_F(MarathonRewardWindowTest, ABrokenStreaksNoticeRunsTheStreakOnAsItShows) {
  WinTimes(2);
  const LevelId target = Streak().CurLevelId();
  EventManager::Fire(Pre_Level_End{target, false});
  Finish(target, false);
  EventManager::Fire(Level_End{target, false});
  ASSERT_EQ(Streak().CurState(), Marathon::EventState::StreakBreak);
  UIViewController::ShowView(ViewDB::MarathonFail);
  RunFrames(30);
  EXPECT_EQ(Streak().CurState(), Marathon::EventState::Active);
  EXPECT_EQ(Streak().CurProgress(), 0);
  UIViewController::HideView(ViewDB::MarathonFail);
  RunFrames(30);
  TakeErrors();
}

// Time out with a streak worth the consolation: closing its notice grants it, and closing it again grants nothing more.
TEST_F(MarathonRewardWindowTest, ClosingTheConsolationsNoticeGrantsItOnce) {
  WinTimes(2);
  Skip(TimeSpan::FromDays(3));
  RunFrames(2);
  ASSERT_EQ(Streak().CurState(), Marathon::EventState::ConsolationReward);
  const int spoons = Controller_Balance::Instance()->GetReal();
  for (int showing = 0; showing < 2; ++showing) {
    UIViewController::ShowView(ViewDB::MarathonSmallPrize);
    RunFrames(30);
    EXPECT_EQ(Controller_Balance::Instance()->GetReal(), spoons + showing) << "not before it closes";
    UIViewController::HideView(ViewDB::MarathonSmallPrize);
    RunFrames(30);
    EXPECT_EQ(Controller_Balance::Instance()->GetReal(), spoons + 1) << showing;
    if (UIViewController::CheckView(ViewDB::CookReward)) UIViewController::HideView(ViewDB::CookReward);
    RunFrames(30);
  }
  TakeErrors();
}

/// The streak with a food truck run live beside it, whose map the player can open.
class MarathonOnEventMapTest : public MarathonRewardWindowTest {
 protected:
  void SetUp() override {
    AddFile("Configs/Events/ExtraMapConfig.xml", R"xml(<root><events>
      <event name="Truck" region="(NewYork,0)" start="2027-01-04 08-00" duration="48"><reward real="1"/></event>
      </events><cities><city name="NewYork"><region><level_info><level><sublevel/></level></level_info></region>
      </city></cities></root>)xml");
    MarathonRewardWindowTest::SetUp();
    const Promise<> refresh = Context_Cooking::Instance().ConfigsLoader->DownloadNewestConfigs();
    for (int frame = 0; frame < 600 && refresh.IsPending(); ++frame) RunFrames(1);
    Controller_Extra_Map::Instance()->TryRefreshConfig();
    EventManager::Fire(Map_Open{});
    RunFrames(2);
  }
};

// On an event's own map the streak's button stays out of the bar, even while the streak runs.
TEST_F(MarathonOnEventMapTest, OnAnEventsOwnMapTheStreaksButtonStaysHidden) {
  ASSERT_TRUE(Controller_Extra_Map::Instance()->IsEventActive());
  const auto bar = SpawnIconBar();
  const Icon_City_Map_UI* icon = bar->GetIcon_City_Map_UI(UIIconType::Marathon);
  ASSERT_TRUE(icon && icon->GO && icon->GO->IsActiveSelf());
  Controller_Extra_Map::Instance()->OpenMap("Paris");
  EventManager::Fire(Marathon_EventChange{});
  RunFrames(2);
  EXPECT_FALSE(icon->GO->IsActiveSelf());
}

}  // namespace

// The target level carries the streak's pulsing marker, which gives the level its own picture back once the streak
// waits only for its prize.
TEST_F(MarathonRewardWindowTest, TheTargetLevelCarriesTheMarkerUntilOnlyThePrizeIsLeft) {
  Controller_Map::Instance()->SetCurCityName("Paris");
  WinTimes(3);
  ASSERT_TRUE(Streak().NeedShowChoice()) << "the choice still marks its level";
  const LevelId target = Streak().CurLevelId();
  const Ref<SceneObject> node = Spawn(Format(R"(<Object name="Node" size="100"><Image/>
      <Level RegionIndex="{0}" LevelIndex="{1}" LockedSpr="citymap/node_off" UnlockedSpr="citymap/node_0"/>
      <Object name="Content"><Content_Level/></Object></Object>)",
                                             target.RegionId().RegionIndex(), target.LevelIndex()));
  Spawn(R"(<Object><Manager_Marathon_Icon Marker="cooking/map/marathon_marker"/></Object>)");
  RunFrames(2);
  const Ref<Transform> marker = node->GetTransform().GetChild(0);
  ASSERT_TRUE(marker && marker->GetObject().Name().starts_with("MarathonMarker"));
  EXPECT_TRUE(marker->GetObject().IsActiveSelf());
  EXPECT_EQ(node->GetComponent<Image>()->Alpha(), 0) << "the marker stands for the level's picture";

  Streak().DoRewardChoice(true);
  ASSERT_TRUE(Streak().NeedGiveFinalReward());
  EventManager::Fire(Marathon_EventChange{});
  EXPECT_FALSE(marker->GetObject().IsActiveSelf()) << "no marker while only the prize is left";
  EXPECT_NE(node->GetComponent<Image>()->Alpha(), 0);
  TakeErrors();
}

// The marker wears the look of the furthest sub-level reached on its level and lifts itself onto the layer of a level
// drawn on a layer of its own; a target level not on this map has none.
TEST_F(MarathonRewardWindowTest, TheMarkerWearsTheSubLevelReachedOnTheLevelsOwnLayer) {
  Controller_Map::Instance()->SetCurCityName("Paris");
  const LevelId target = Streak().CurLevelId();
  const Ref<SceneObject> manager =
      Spawn(R"(<Object><Manager_Marathon_Icon Marker="cooking/map/marathon_marker"/></Object>)");
  const Ref<SceneObject> elsewhere = Spawn(Format(R"(<Object name="Node" size="100"><Image/>
      <Level RegionIndex="{0}" LevelIndex="{1}" LockedSpr="citymap/node_off" UnlockedSpr="citymap/node_0"/>
      <Object name="Content"><Content_Level/></Object></Object>)",
                                                  target.RegionId().RegionIndex(), target.LevelIndex() + 1));
  RunFrames(2);
  EXPECT_EQ(elsewhere->GetTransform().ChildCount(), 1) << "no marker without the target's node";

  for (int i = 0; i < 3; ++i) Finish(target, true);
  ASSERT_EQ(Controller_Progress::Instance()->GetLevelMaxSubLevel(target), 3);
  const Ref<SceneObject> node = Spawn(Format(R"(<Object name="Node" size="100"><Image/>
      <Level RegionIndex="{0}" LevelIndex="{1}" LockedSpr="citymap/node_off" UnlockedSpr="citymap/node_0"
             OverrideAnimationLayer="Cook_UI" OverrideAnimationOrder="7"/>
      <Object name="Content"><Content_Level/></Object></Object>)",
                                             target.RegionId().RegionIndex(), target.LevelIndex()));
  RunFrames(1);
  EventManager::Fire(Marathon_EventChange{});
  const Ref<Transform> marker = node->GetTransform().GetChild(0);
  ASSERT_TRUE(marker && marker->GetObject().Name().starts_with("MarathonMarker"));
  EXPECT_EQ(marker->Find("Node")->GetObject().GetComponent<Image>()->GetSprite(),
            Sprite::Find("cook_events/marathon_node_3"));
  const Ref<Canvas> canvas = marker->GetObject().GetComponent<Canvas>();
  ASSERT_TRUE(canvas);
  EXPECT_TRUE(canvas->OverridesSorting());
  EXPECT_EQ(canvas->SortingLayerName(), "Cook_UI");
  EXPECT_EQ(canvas->SortingOrder(), 7);
  TakeErrors();
}

// A marker made without its pictures says so as it wakes.
TEST_F(MarathonRewardWindowTest, AMarkerWithoutItsPicturesSaysSo) {
  Spawn(R"(<Object><Icon_Marathon/></Object>)");
  const std::vector<std::string> errors = TakeErrors();
  EXPECT_TRUE(std::ranges::find(errors, "Pool: Icon_Marathon: Wrong description!") != errors.end())
      << ::testing::PrintToString(errors);
}
