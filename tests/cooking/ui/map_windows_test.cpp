#include "cooking/ui/map_windows/map_windows.h"

#include <gmock/gmock.h>

#include <cmath>

#include "cooking/map/content_extra_level.h"
#include "cooking/map/handlers/map_handler.h"
#include "cooking/map/level.h"
#include "cooking/map/map_centering.h"
#include "cooking/map/map_starter.h"
#include "cooking/map/scroll_camera.h"
#include "cooking/map/world/bigboard_booster.h"
#include "cooking/map/world/billboard.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/state/core/controller_locale.h"
#include "cooking/state/core/controller_time.h"
#include "cooking/state/economy/controller_boosters.h"
#include "cooking/state/messaging/controller_statistics.h"
#include "cooking/state/social/controller_social.h"
#include "cooking/state/social/controller_tournament.h"
#include "cooking/ui/avatars/avatar_player.h"
#include "cooking/ui/common/tooltip.h"
#include "cooking/ui/common_windows/help_windows.h"
#include "cooking/ui/common_windows/window_notice.h"
#include "cooking/ui/map/extra_map_views.h"
#include "cooking/ui/rewards/helper_collect.h"
#include "cooking/ui/rewards/reward_item.h"
#include "cooking/ui/rewards/setup_event_prize.h"
#include "cooking/ui/tournament/tournament_windows.h"
#include "cooking/ui/window_events/animation_event_reward.h"
#include "cooking/ui/window_events/event_map_windows.h"
#include "cooking/ui/window_events/event_window_contents.h"
#include "cooking/ui/window_events/window_event_start.h"
#include "cooking/ui/windows/canvas_window.h"
#include "cooking/ui/windows/loader_window_content.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/animation/vector_clip.h"
#include "engine/localization/localization.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "events/booster_events.h"
#include "events/map_events.h"
#include "events/social_events.h"
#include "events/window_events.h"
#include "framework/delivery/bundles_loader.h"
#include "framework/events/event_manager.h"
#include "platform/share_kit.h"
#include "support/cooking_test.h"

namespace {

/// A share kit that can share, counting its shares and answering as told.
struct CountingShareKit final : ShareKit {
  bool IsInitialized() const override { return true; }
  void ShareLink(const std::string&, const std::string&, const std::string&, const Done& done) override {
    ++Shares;
    done({.Answered = Answer});
  }
  int Shares = 0;
  bool Answer = true;
};

/// The lobby, for a player who has won the first tier of Maple Harbour's first levels.
class MapWindowsTest : public CookingTest {
 protected:
  MapWindowsTest()
      : MapWindowsTest(
            R"({"CookSaveData":"<root><tutorial><tutorial name=\"Story\" value=\"true\"/></tutorial>)"
            R"(<progress city=\"NewYork\" region=\"0\" level=\"7\" finish_city=\"NewYork\" finish_region=\"0\" )"
            R"(finish_level=\"6\" finish_sublevel=\"0\" unlocked_max_city=\"NewYork\" unlocked_max_region=\"0\" )"
            R"(unlocked_max_level=\"7\" started_max_city=\"NewYork\" started_max_region=\"0\" started_max_level=\"7\" )"
            R"(total_winCount=\"7\"><city name=\"NewYork\"><region index=\"0\" )"
            R"(progress=\"0,30,1|1,30,1|2,30,1|3,30,1|4,30,1|5,30,1|6,30,1|\"/></city></progress></root>"})") {}
  explicit MapWindowsTest(const char* profile, bool serverTime = true) {
    if (!serverTime) _http.Answer("/time/", {.Status = 503});
    OpenGameScene(profile);
    RunFrames(30);
  }
  static MapStarter& Map() { return *MapStarter::Instance(); }
  /// An event map's entry on the town map, and what its go button says when it cannot go.
  std::string PressGoOfTheDinersEntry() {
    const Ref<SceneObject> entry = Spawn(
        R"(<Object><Canvas/><View_Extra_Map GoButton="@Go:Button"/><Object name="Go"><Button/></Object></Object>)");
    RunFrames(2);
    entry->GetComponent<View_Extra_Map>()->Init(LevelType::Diner, {}, false);
    entry->GetTransform().Find("Go")->GetObject().GetComponent<Button>()->Click();
    RunFrames(90);
    const Ref<Controller_Window> window = Manager_Window::Instance().CurrentWindow();
    const Ref<Window_Notice> notice = window && window->IsVisible() ? window->GetComponent<Window_Notice>() : nullptr;
    std::string texts;
    if (notice) {
      for (const Ref<Text>& text : notice->GetComponentsInChildren<Text>()) texts += text->GetText() + "|";
    }
    EXPECT_FALSE(MapHandler::GetCustomMapHandler(LevelType::Diner)->IsMapActive()) << "it goes nowhere";
    return texts;
  }

  template <class T>
  static Ref<T> Shown() {
    RunFrames(90);
    const Ref<Controller_Window> window = Manager_Window::Instance().CurrentWindow();
    return window && window->IsVisible() ? window->GetComponent<T>() : nullptr;
  }
  static int Keys() { return Controller_Progress::Instance()->GetRecommendationCountForCity("NewYork"); }
  static std::string TextOf(const Ref<Text>& text) { return text->GetText(); }
  /// A map with a scroll camera at its left end and two boards far to its right, "Later" and "Ready".
  void SpawnBoardRig() {
    Spawn(R"(<Object name="Rig">
    <Object name="Cam" at="540 0 -10"><Camera OrthographicSize="960"/><Scroll_Camera Controller="@Map"/><Map_Centering/></Object>
    <Object name="Map" size="12000 1920" pivot="0 0.5"><Canvas Mode="World" Camera="@Cam"/>
      <Controller_Camera_Scroll Content="@."/><HitArea/>
      <Object name="Later" anchor="left" at="3000 0"><Object use="cooking/map/bigboard_booster"/></Object>
      <Object name="Ready" anchor="left" at="7000 0"><Object use="cooking/map/bigboard_booster"/></Object></Object></Object>)");
    RunFrames(2);
    Scroll_Camera::Instance()->ForcePosition({0, 0}, true);
    RunFrames(2);
  }
  static Bigboard_Booster& InitBoard(const char* name, BoosterName booster) {
    Bigboard_Booster& board =
        *Get<SceneObject>(std::string("Rig/Map/") + name)->GetComponentInChildren<Bigboard_Booster>();
    board.Booster = booster;
    board.Init();
    RunFrames(2);
    return board;
  }
};

TEST_F(MapWindowsTest, AClosedRestaurantCountsTheKeysThatTheRoadBeforeItAsksFor) {
  ASSERT_GT(Keys(), 0);
  Map().OpenRestaurantWindow({"NewYork", 1});
  const Ref<Window_Restaurant> window = Shown<Window_Restaurant>();
  TakeErrors();  // the city's posters come with its map
  ASSERT_TRUE(window);
  EXPECT_EQ(TextOf(window->RecommendationsCountText), Format("Keys: {0}/10", Keys()));
  EXPECT_EQ(TextOf(window->RemainsCountText), ToText(10 - Keys()));
  EXPECT_EQ(TextOf(window->BoosterCount), "30m");
  EXPECT_EQ(TextOf(window->Reward_ImmortalityDesc),
            Controller_Locale::TransFormat("MapUI.Window_Restaurant.RewardDescription", "30m"));
}

// The posters come with the town's map windows: each region shows its own, and one without a poster none.
TEST_F(MapWindowsTest, AClosedRestaurantShowsItsRegionsOwnPoster) {
  Context_Cooking::Instance().BundleLoader().DownloadBundle(
      Resolver_Window_Bundle::GetBundleName(WindowContentType::Map, "NewYork"));
  RunSeconds(2);
  for (const auto& [region, poster] :
       {std::pair{1, "kitchen_scenes/newyork_1/backdrop"}, {3, "kitchen_scenes/newyork_3/backdrop"}, {4, ""}}) {
    Map().OpenRestaurantWindow({"NewYork", region});
    const Ref<Window_Restaurant> window = Shown<Window_Restaurant>();
    ASSERT_TRUE(window) << region;
    EXPECT_EQ(window->PosterGroup->Alpha(), *poster ? 1 : 0) << region;
    if (*poster) EXPECT_EQ(window->PosterImage->GetSprite(), Sprite::Get(poster)) << region;
    Manager_Window::Instance().CurrentWindow()->Hide();
    RunFrames(60);
  }
  EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

// A town whose map windows bring no posters keeps the poster away and names the town once.
TEST_F(MapWindowsTest, ATownWithoutPostersIsNamedOnce) {
  Map().OpenRestaurantWindow({"NoSuchTown", 1});
  const Ref<Window_Restaurant> window = Shown<Window_Restaurant>();
  ASSERT_TRUE(window);
  const std::vector<std::string> errors = TakeErrors();
  EXPECT_EQ(std::ranges::count_if(errors,
                                  [](const std::string& e) {
                                    return e.find("Window_Restaurant: No sprite for city: NoSuchTown") != e.npos;
                                  }),
            1)
      << testing::PrintToString(errors);
  EXPECT_EQ(window->PosterGroup->Alpha(), 0);
}

TEST_F(MapWindowsTest, ABillboardCountsTheKeysOfTheRoadUpToItsLevel) {
  Map().OpenWindow_Billboard({"NewYork", 1, 2});
  const Ref<Window_Billboard> window = Shown<Window_Billboard>();
  ASSERT_TRUE(window);
  // Ten levels in the first region, and the billboard's own is the third of the second. Maple Harbour is renovated
  // by its keys, so the count says what they build.
  EXPECT_EQ(TextOf(window->RecommendationText), Format("Keys for the building: {0}/13", Keys()));
  EXPECT_EQ(TextOf(window->FindText), Format("Keys still to win before the road opens: {0}", 13 - Keys()));
  const auto& told = Controller_Statistics::Instance()->LastEvent();
  EXPECT_EQ(told.Name, "next_billboard");
  EXPECT_EQ(told.Details3, "13") << "the billboard's level, counted in the town";
}

TEST_F(MapWindowsTest, TheStarsWindowTellsGoldFromSilver) {
  for (const auto& [grade, gold, title] : {std::tuple{1, true, "Gold stars"}, {0, false, "Silver stars"}}) {
    Map().ShowWindow_Stars(grade, 0);
    const Ref<Window_Stars> window = Shown<Window_Stars>();
    ASSERT_TRUE(window) << grade;
    EXPECT_EQ(window->GoldCaps->IsActiveSelf(), gold);
    EXPECT_EQ(window->SilverCaps->IsActiveSelf(), !gold);
    EXPECT_EQ(TextOf(window->Title), title);
    Manager_Window::Instance().CurrentWindow()->Hide();
    RunFrames(60);
  }
}

// Silver counts the levels whose second tier is won, gold those whose third is.
TEST_F(MapWindowsTest, TheStarsWindowCountsTheLevelsThatWonItsOwnTier) {
  const Ref<Billboard> billboard =
      Spawn("<Object><Billboard Index='0'/><Effect_Unboxing_Levels_On_Map/></Object>")->GetComponent<Billboard>();
  for (const int index : {0, 1, 2}) {
    billboard->Levels.push_back(Spawn(Format(R"(<Object><Image/><Level RegionIndex='0' LevelIndex='{0}'
      LockedSpr='citymap/node_off' UnlockedSpr='citymap/node_0'/><Object name='Content'><Content_Level/></Object>
      </Object>)",
                                             index))
                                    ->GetComponent<Level>());
  }
  RunFrames(2);
  TakeErrors();  // the billboard has none of its pictures here
  const std::vector<LevelId> levels = Map_Windows::BillboardLevels(0);
  ASSERT_EQ(levels.size(), 3u);
  const auto counter = [](int grade) {
    Map().ShowWindow_Stars(grade, 0);
    const Ref<Window_Stars> window = Shown<Window_Stars>();
    const std::string text = window ? TextOf(window->Counter) : "";
    Manager_Window::Instance().CurrentWindow()->Hide();
    RunFrames(60);
    return text;
  };
  const std::string all = ToText(levels.size());
  Controller_Progress& progress = *Controller_Progress::Instance();
  for (const LevelId& level : levels) {
    if (Progress::LevelState* state = progress.FindLevelState(level)) state->MaxSubLevel = 1;
  }
  EXPECT_EQ(counter(0), "Levels done: 0/" + all) << "the first tier is no star";
  progress.FindLevelState(levels[0])->MaxSubLevel = 2;
  EXPECT_EQ(counter(0), "Levels done: 1/" + all);
  EXPECT_EQ(counter(1), "Levels done: 0/" + all);
  progress.FindLevelState(levels[1])->MaxSubLevel = 3;
  EXPECT_EQ(counter(0), "Levels done: 2/" + all);
  EXPECT_EQ(counter(1), "Levels done: 1/" + all);
}

// The map's guarded openers keep a window back while the player is busy: over another window it is dropped, behind
// the collect window it waits its turn; the lives window opens on top of anything but the collect window.
TEST_F(MapWindowsTest, AGuardedWindowIsDroppedOverAnotherAndWaitsBehindTheCollectWindow) {
  Manager_Window& windows = Manager_Window::Instance();
  const auto top = [&] {
    const Ref<Controller_Window> current = windows.CurrentWindow();
    return current ? current->Type : WindowType::None;
  };
  Map().OpenWindow_Billboard({"NewYork", 1, 2});
  RunFrames(90);
  ASSERT_EQ(top(), WindowType::Window_Billboard);
  Map().ShowWindow_Level_Timer({"NewYork", 1});
  RunFrames(90);
  EXPECT_EQ(top(), WindowType::Window_Billboard) << "dropped, not waiting";
  Map().OpenWindow_Lives();
  RunFrames(90);
  EXPECT_EQ(top(), WindowType::Window_Lives);
  windows.TryToHideAllWindows();
  RunFrames(90);
  ASSERT_EQ(top(), WindowType::None);

  Helper_Collect::Instance().AddInboxReward({.Boosters = {{BoosterName::EcoFood, 1}}});
  for (int i = 0; i < 120 && top() != WindowType::Window_Collect; ++i) RunFrames(1);
  ASSERT_EQ(top(), WindowType::Window_Collect);
  Map().OpenWindow_Billboard({"NewYork", 1, 2});
  Map().OpenWindow_Lives();
  RunFrames(2);
  EXPECT_EQ(top(), WindowType::Window_Collect) << "both wait";
  for (int i = 0; i < 900 && top() == WindowType::Window_Collect; ++i) RunFrames(1);
  RunFrames(90);
  EXPECT_EQ(top(), WindowType::Window_Billboard) << "the first in the queue; the second found it taken";
  windows.TryToHideAllWindows();
  RunFrames(90);
  EXPECT_EQ(top(), WindowType::None);
}

TEST_F(MapWindowsTest, AFinishedRestaurantGrantsItsRewardOnlyOnCollect) {
  const RegionId region("NewYork", 0);
  ASSERT_TRUE(Map().TryOpenCongratsWindow(region));
  const Ref<Window_Restaurant_Complete> window = Shown<Window_Restaurant_Complete>();
  ASSERT_TRUE(window);
  EXPECT_FALSE(Controller_Progress::Instance()->IsRewardedForRegion(region));
  // The login is offered while logged out, and goes once logged in.
  EXPECT_TRUE(window->Button_Login->GetObject().IsActiveSelf());
  Controller_Social::Instance()->TryLogin({});
  EventManager::Fire(Social_LoggedInChange{});
  EXPECT_FALSE(window->Button_Login->GetObject().IsActiveSelf());
  window->Complete();
  RunFrames(60);
  EXPECT_TRUE(Controller_Progress::Instance()->IsRewardedForRegion(region));
  EXPECT_FALSE(Map().TryOpenCongratsWindow(region)) << "once";
}

// Every topic of the list has a page, which shows that topic alone.
TEST_F(MapWindowsTest, TheHelpListAndItsPagesOpenFromTheMap) {
  Map().OpenHelpWindow();
  const Ref<HelpWindow> list = Shown<HelpWindow>();
  ASSERT_TRUE(list);
  std::vector<HelpType> topics;
  for (const HelpWindow::HelpButton& button : list->Buttons) topics.push_back(button.Type);
  EXPECT_EQ(topics.size(), EnumValues<HelpType>().size() - 1) << "all but None";
  topics.push_back(HelpType::None);
  for (const HelpType topic : topics) {
    Map().OpenWindow_Help_Info(topic);
    const Ref<Window_Help_Info> page = Shown<Window_Help_Info>();
    ASSERT_TRUE(page) << EnumName(topic);
    std::vector<HelpType> shown;
    for (const Window_Help_Info::HelpItem& item : page->Items) {
      if (item.Item->IsActiveSelf()) shown.push_back(item.Type);
    }
    EXPECT_EQ(shown, topic == HelpType::None ? std::vector<HelpType>{} : std::vector{topic}) << EnumName(topic);
    page->Controller().Hide();
    RunFrames(30);
  }
}

// The money page and its button picture the town's own money, as its counter does, not another coin.
TEST_F(MapWindowsTest, TheMoneyPagePicturesTheTownsMoney) {
  Map().OpenHelpWindow();
  const Ref<HelpWindow> list = Shown<HelpWindow>();
  ASSERT_TRUE(list);
  Map().OpenWindow_Help_Info(HelpType::Money);
  const Ref<Window_Help_Info> page = Shown<Window_Help_Info>();
  ASSERT_TRUE(page);
  RunFrames(2);
  const Sprite coin = Sprite::Get("icons/coin");
  int pages = 0;
  for (const Window_Help_Info::HelpItem& item : page->Items) {
    if (item.Type != HelpType::Money) continue;
    ++pages;
    for (const char* row : {"Earn/Icon", "Spend/Icon"}) {
      const Ref<Transform> icon = item.Item->GetTransform().Find(row);
      ASSERT_TRUE(icon) << row;
      EXPECT_NE(icon->GetComponent<Image>()->GetSprite(), coin) << row;
    }
  }
  EXPECT_EQ(pages, 1);
  for (const HelpWindow::HelpButton& button : list->Buttons) {
    if (button.Type != HelpType::Money) continue;
    const Ref<Transform> icon = button.Trigger->GetTransform().Find("Icon");
    ASSERT_TRUE(icon);
    EXPECT_NE(icon->GetComponent<Image>()->GetSprite(), coin) << "the button";
  }
}

// The list steps aside for a page only once the page is on top; a tap while the last page still closes opens none,
// and the list must then stay on screen rather than wait, hidden, under nothing.
TEST_F(MapWindowsTest, AHelpPageOpensOverTheListWhichWaitsBelowOnlyWhileAPageIsThere) {
  Map().OpenHelpWindow();
  const Ref<HelpWindow> list = Shown<HelpWindow>();
  ASSERT_TRUE(list && !list->Buttons.empty());
  Button& topic = *list->Buttons.front().Trigger;
  topic.OnClick();
  const Ref<Window_Help_Info> page = Shown<Window_Help_Info>();
  ASSERT_TRUE(page);
  EXPECT_TRUE(list->Controller().IsSuspended());

  page->Controller().Hide();
  RunFrames(2);
  EXPECT_TRUE(list->Controller().IsVisible());
  topic.OnClick();
  EXPECT_EQ(Shown<HelpWindow>(), list);
  RunScript("tap 10,10");
  RunSeconds(1.5);
  EXPECT_FALSE(Manager_Window::Instance().CurrentWindow());
  EXPECT_FALSE(Manager_Window::Instance().Background()->IsActiveSelf());
}

TEST_F(MapWindowsTest, AFinishedRestaurantsRewardFliesInFromTheTrophyToItsPlaces) {
  ASSERT_TRUE(Map().TryOpenCongratsWindow({"NewYork", 0}));
  RunFrames(3);
  const Ref<Controller_Window> shown = Manager_Window::Instance().CurrentWindow();
  ASSERT_TRUE(shown);
  const Ref<Window_Restaurant_Complete> window = shown->GetComponent<Window_Restaurant_Complete>();
  ASSERT_TRUE(window && window->AnimStartPosition);
  const std::vector<Ref<RewardItem>> items = window->GetComponentsInChildren<RewardItem>();
  // The region's reward shows its unlimited lives once: in minutes, not also as a booster.
  ASSERT_EQ(items.size(), 3u);
  const Vector3 start = window->AnimStartPosition->Position();
  for (const Ref<RewardItem>& item : items) {
    EXPECT_NEAR(item->GetTransform().Position().x, start.x, 1);
    EXPECT_NEAR(item->GetTransform().Position().y, start.y, 1);
    EXPECT_NEAR(item->GetTransform().LocalScale().x, 0, 1e-3f);
  }
  RunSeconds(1.5f + 0.5f * static_cast<float>(items.size()) + 1);
  // Each has come to rest in its own place in the row, at full size.
  for (const Ref<RewardItem>& item : items) {
    EXPECT_NEAR(item->GetTransform().LocalScale().x, 1, 1e-3f);
    EXPECT_GT(std::abs(item->GetTransform().Position().y - start.y), 50);
  }
  EXPECT_GT(std::abs(items[0]->GetTransform().Position().x - items[1]->GetTransform().Position().x), 50);
}

}  // namespace

// A run's last step offers the login while logged out, then the share once the kit can share; a share that went
// through says so.
TEST_F(MapWindowsTest, AnEventsLastStepOffersTheLoginThenTheShare) {
  CountingShareKit& kit = ShareKit::Install(std::make_unique<CountingShareKit>());
  EventMapWindows::ShowEnd(LevelType::Diner, RewardInfo::FromPrice("NewYork", 0, 5), 0, true);
  const Ref<Window_Event_End> window = Shown<Window_Event_End>();
  ASSERT_TRUE(window);
  const auto shown = [](const Ref<Button>& button) { return button->GetObject().IsActiveSelf(); };
  EXPECT_TRUE(shown(window->Button_Login));
  EXPECT_FALSE(shown(window->ShareButton));
  Controller_Social::Instance()->TryLogin({});
  EventManager::Fire(Social_LoggedInChange{});
  EXPECT_FALSE(shown(window->Button_Login));
  ASSERT_TRUE(shown(window->ShareButton));
  window->ShareButton->OnClick();
  TakeErrors();  // no diner runs, so the share names no event
  EXPECT_EQ(kit.Shares, 1);
  EXPECT_FALSE(shown(window->ShareButton)) << "one share";
  RunFrames(60);
  EXPECT_EQ(Manager_Window::Instance().CurrentWindow()->Type, WindowType::Window_Notice);
}

// A finished restaurant's share goes out once, and says whether it went through.
TEST_F(MapWindowsTest, AFinishedRestaurantSharesOnceAndSaysHowItWent) {
  CountingShareKit& kit = ShareKit::Install(std::make_unique<CountingShareKit>());
  Controller_Social::Instance()->TryLogin({});
  std::vector<std::string> texts;
  for (const bool sent : {true, false}) {
    kit.Answer = sent;
    ASSERT_TRUE(Map().TryOpenCongratsWindow({"NewYork", 0}));
    const Ref<Window_Restaurant_Complete> window = Shown<Window_Restaurant_Complete>();
    ASSERT_TRUE(window);
    ASSERT_TRUE(window->ShareButton->GetObject().IsActiveSelf());
    window->ShareButton->OnClick();
    EXPECT_FALSE(window->ShareButton->GetObject().IsActiveSelf()) << "one share";
    RunFrames(60);
    const Ref<Controller_Window> notice = Manager_Window::Instance().CurrentWindow();
    ASSERT_TRUE(notice && notice->Type == WindowType::Window_Notice);
    std::string text;
    for (const Ref<Text>& line : notice->GetComponentsInChildren<Text>()) text += line->GetText();
    texts.push_back(text);
    notice->Hide();
    window->Controller().Hide();
    RunFrames(60);
    // What flies in meanwhile keeps its pace: a finished region's window waits for it rather than hurry it.
    for (int i = 0; i < 900 && Manager_Window::Instance().HasActiveWindowType(WindowType::Window_Collect); ++i)
      RunFrames(1);
  }
  EXPECT_EQ(kit.Shares, 2);
  EXPECT_NE(texts[0], texts[1]) << "sent, then failed";
}

TEST_F(MapWindowsTest, AStepThatIsNotTheLastOffersNoShare) {
  Controller_Social::Instance()->TryLogin({});
  EventMapWindows::ShowEnd(LevelType::Diner, RewardInfo::FromPrice("NewYork", 0, 5), 0, false);
  const Ref<Window_Event_End> window = Shown<Window_Event_End>();
  ASSERT_TRUE(window);
  EXPECT_FALSE(window->Button_Login->GetObject().IsActiveSelf());
  EXPECT_FALSE(window->ShareButton->GetObject().IsActiveSelf());
}

// The diner's end window wears the diner's own gift from its window bundle, which hands out the prize in place of the
// window's slots; the buttons stay.
TEST_F(MapWindowsTest, TheDinersEndWindowWearsItsOwnGift) {
  EventMapWindows::ShowEnd(LevelType::Diner, RewardInfo::FromPrice("NewYork", 0, 5), 0, false);
  const Ref<Window_Event_End> window = Shown<Window_Event_End>();
  ASSERT_TRUE(window);
  EXPECT_TRUE(window->ExtraContentRoot->GetObject().GetComponentInChildren<Content_Event_End_Window_Extra>());
  EXPECT_FALSE(window->Rewards->GetObject().IsActiveSelf());
  EXPECT_TRUE(window->ConfirmButton->GetObject().IsActiveInHierarchy());
}

// The start page tells the kind of event in its own words; the renovation brings its page from its town's bundle,
// and a page without its holder is hidden, not shown half-made.
TEST_F(MapWindowsTest, TheEventStartPageTellsItsEventAndTakesTheRenovationsOwnPage) {
  Map().OpenWindow_Event_Start(LevelType::FoodCourt);
  Ref<Window_Event_Start> window = Shown<Window_Event_Start>();
  ASSERT_TRUE(window);
  EXPECT_EQ(window->ShownLevelType(), LevelType::FoodCourt);
  EXPECT_EQ(TextOf(Get<Text>("Window_Event_Start/Page/Panel/Body/Desc")),
            Localization::Find("Cook/ExtraMap/Start/Description_Court"));
  window->CloseButton->Click();
  RunFrames(60);
  EXPECT_FALSE(window && window->Controller().IsVisible());

  const Ref<SceneObject> bare = Spawn(R"(<Object name="NoHolder"/>)");
  bare->SetActive(false);
  Map().OpenWindow_Event_Start(LevelType::ExtraContent, bare);
  window = Shown<Window_Event_Start>();
  ASSERT_TRUE(window);
  EXPECT_EQ(TakeErrors().size(), 1u) << "the page without its holder";
  const Ref<SceneObject> page = Spawn(R"(<Object name="OwnPage"><Content_Event_Start_Window_Extra>
      <Content EventDesc="@Words:Text" CommonDescStr="Cook/ExtraMap/Start/Description"/></Content_Event_Start_Window_Extra>
      <Object name="Words" text="" style="body"/></Object>)");
  page->SetActive(false);
  window->Show(LevelType::ExtraContent, page);
  RunFrames(2);
  const Ref<Content_Event_Start_Window_Extra> placed =
      window->ExtraContent->GetObject().GetComponentInChildren<Content_Event_Start_Window_Extra>();
  ASSERT_TRUE(placed);
  EXPECT_EQ(TextOf(placed->Content.EventDesc), Localization::Find("Cook/ExtraMap/Start/Description"));
}

// The court's first tap only opens its gift, so its close buttons must not darken as if they closed; the second tap
// takes the prize. Both taps tell the tutorials.
TEST_F(MapWindowsTest, TheCourtsEndWindowOpensItsGiftBeforeItCloses) {
  int hides = 0;
  const ListenerToken token =
      EventManager::Subscribe<Window_Event_End_Hide>(this, [&hides](const Window_Event_End_Hide&) { ++hides; });
  EventMapWindows::ShowEnd(LevelType::FoodCourt, RewardInfo::FromPrice("NewYork", 0, 5), 0, false);
  const Ref<Window_Event_End> window = Shown<Window_Event_End>();
  ASSERT_TRUE(window);
  // No court runs here, so its gift is set up as a reached first step would.
  window->FCRewardAnim->Init(0, window->Rewards->GetComponentsInChildren<RewardItem>());
  EXPECT_FALSE(window->ConfirmButton->PressTint());
  EXPECT_FALSE(window->HideButton->PressTint());
  window->ConfirmButton->Click();
  RunFrames(10);
  EXPECT_TRUE(window->FCRewardAnim->IsShown());
  EXPECT_TRUE(window->Controller().IsVisible()) << "the first tap opens the gift";
  EXPECT_TRUE(window->ConfirmButton->PressTint());
  EXPECT_TRUE(window->HideButton->PressTint());
  EXPECT_EQ(hides, 1);
  window->HideButton->Click();
  RunFrames(60);
  EXPECT_FALSE(window && window->Controller().IsVisible());
  EXPECT_EQ(hides, 2);
  EventManager::Unsubscribe<Window_Event_End_Hide>(token);
}

// The gift of the step opens with its "open" clip and then idles, looping; shown again, it comes back shut.
TEST_F(MapWindowsTest, TheCourtsGiftPlaysItsOpeningThenIdles) {
  EventMapWindows::ShowEnd(LevelType::FoodCourt, RewardInfo::FromPrice("NewYork", 0, 5), 0, false);
  const Ref<Window_Event_End> window = Shown<Window_Event_End>();
  ASSERT_TRUE(window);
  window->FCRewardAnim->Init(1, window->Rewards->GetComponentsInChildren<RewardItem>());
  const Ref<VectorClip> gift = Get<VectorClip>("CourtGift/Gift/Middle");
  EXPECT_FALSE(Get<SceneObject>("CourtGift/Gift/Small")->IsActiveSelf());
  EXPECT_FALSE(gift->IsPlaying());
  window->FCRewardAnim->StartAnimation();
  RunSeconds(1);
  EXPECT_EQ(gift->Sequence(), "open");
  EXPECT_TRUE(gift->IsPlaying());
  RunSeconds(1.5f);
  EXPECT_EQ(gift->Sequence(), "idle");
  RunSeconds(3);
  EXPECT_TRUE(gift->IsPlaying()) << "it loops";
  window->FCRewardAnim->Init(1, window->Rewards->GetComponentsInChildren<RewardItem>());
  EXPECT_EQ(gift->Sequence(), "open");
  EXPECT_EQ(gift->CurrentFrame(), 0);
  EXPECT_FALSE(window->FCRewardAnim->IsShown());
}

// An end window with nothing to give is a fault of its opener: it is said, and the window never shows.
TEST_F(MapWindowsTest, AnEndWindowWithNothingToGiveIsSaidAndNeverShows) {
  TakeErrors();
  EventMapWindows::ShowEnd(LevelType::Diner, RewardInfo(), 0, false);
  RunFrames(90);
  EXPECT_FALSE(Manager_Window::Instance().HasActiveWindowType(WindowType::Window_Event_End));
  EXPECT_THAT(
      TakeErrors(),
      testing::Contains(testing::HasSubstr("Trying to show Window_Event_End without proper reward. LevelType: Diner")));
  EventMapWindows::ShowEnd(LevelType::Diner, RewardInfo(), 30, false);
  EXPECT_TRUE(Shown<Window_Event_End>()) << "lives alone are something to give";
  TakeErrors();
}

// A dressing without its component is a fault of the bundle: it is said, and the window keeps its own prize.
TEST_F(MapWindowsTest, AnEndDressingWithoutItsComponentIsSaidAndTheWindowKeepsItsPrize) {
  const Ref<SceneObject> bare = Spawn(R"(<Object name="Bare"/>)");
  bare->SetActive(false);
  EventMapWindows::ShowEnd(LevelType::Diner, RewardInfo::FromPrice("NewYork", 0, 5), 0, false, bare);
  const Ref<Window_Event_End> window = Shown<Window_Event_End>();
  ASSERT_TRUE(window);
  const std::vector<std::string> errors = TakeErrors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Window_Event_End: Content_Event_End_Window_Extra is null"), std::string::npos);
  EXPECT_TRUE(window->Rewards->GetObject().IsActiveSelf());
}

namespace {

/// The hard league's town window; its buttons as the template names them.
bool Says(const std::string& texts, const char* type) {
  return texts.find(Controller_Locale::Trans(std::string("Common.Window_Notice.MessageTypes.") + type)) !=
         std::string::npos;
}

// With the event's settings still the built-in ones, the entry's go says they are out of date.
TEST_F(MapWindowsTest, AnEventEntrysGoSaysWhenItsSettingsAreOutOfDate) {
  ASSERT_TRUE(MapHandler::IsConfigOutdated(LevelType::Diner));
  EXPECT_TRUE(Says(PressGoOfTheDinersEntry(), "config_outdated"));
  TakeErrors();
}

// Without the server's time, the entry's go says there is no connection, before anything else.
class NoServerTimeMapTest : public MapWindowsTest {
 protected:
  NoServerTimeMapTest()
      : MapWindowsTest(
            R"({"CookSaveData":"<root><tutorial><tutorial name=\"Story\" value=\"true\"/></tutorial></root>"})",
            false) {}
};

TEST_F(NoServerTimeMapTest, AnEventEntrysGoSaysThereIsNoConnection) {
  ASSERT_FALSE(Controller_Time::Instance()->IsAvailable());
  EXPECT_TRUE(Says(PressGoOfTheDinersEntry(), "no_connection"));
  TakeErrors();
}

class TownWindowTest : public MapWindowsTest {
 protected:
  static Ref<Controller_Window> Town() {
    RunSeconds(1.5);
    return Manager_Window::Instance().FindActiveWindow(WindowType::Window_Tournament_City_Hard_League);
  }
  static void Tap(const Ref<Controller_Window>& window, const char* button) {
    window->GetTransform().Find(std::string("Page/Panel/Body/") + button)->GetObject().GetComponent<Button>()->Click();
    RunSeconds(1.5);
  }
  static bool IsOpen(WindowType type) {
    const auto window = Manager_Window::Instance().FindActiveWindow(type);
    return window && window->IsVisible();
  }
};

TEST_F(TownWindowTest, CancelWithALevelOpensTheLevelStartWindow) {
  Map().OpenTournamentNoProgressCityWindow({"NewYork", 0, 7});
  const auto window = Town();
  ASSERT_TRUE(window);
  EXPECT_EQ(TextOf(window->GetTransform().Find("Page/Panel/Body/Cancel/Label")->GetObject().GetComponent<Text>()),
            Controller_Locale::Trans("MapUI.Window_Tournament_City_Hard_League.Stay"));
  Tap(window, "Cancel");
  EXPECT_FALSE(IsOpen(WindowType::Window_Tournament_City_Hard_League));
  EXPECT_TRUE(IsOpen(WindowType::PlayWindow));
}

// Go takes the player to the newest town, which is the one the player is in: the window closes and no level opens.
TEST_F(TownWindowTest, ConfirmGoesToTheNewestTownAndOpensNoLevel) {
  Map().OpenTournamentNoProgressCityWindow({"NewYork", 0, 7});
  const auto window = Town();
  ASSERT_TRUE(window);
  EXPECT_EQ(TextOf(window->GetTransform().Find("Page/Panel/Body/Heading")->GetObject().GetComponent<Text>()),
            Controller_Locale::Trans("MapUI.Window_Tournament_City_Hard_League.NoProgressTitle"));
  Tap(window, "Confirm");
  EXPECT_FALSE(IsOpen(WindowType::Window_Tournament_City_Hard_League));
  EXPECT_FALSE(IsOpen(WindowType::PlayWindow));
  EXPECT_EQ(CityHelper::CurCityName(), "NewYork");
}

/// New York's player with Prague opened and a cup running in league 1, where every town counts.
class TownWithCupTest : public TownWindowTest {
 protected:
  TownWithCupTest() {
    OpenGameScene(
        R"({"CookSaveData":"<root><tutorial><tutorial name=\"Story\" value=\"true\"/></tutorial>)"
        R"(<progress city=\"Prague\" region=\"0\" level=\"0\" finish_city=\"NewYork\" finish_region=\"3\" )"
        R"(finish_level=\"13\" finish_sublevel=\"2\" unlocked_max_city=\"Prague\" unlocked_max_region=\"0\" )"
        R"(unlocked_max_level=\"0\" started_max_city=\"Prague\" started_max_region=\"0\" started_max_level=\"0\">)"
        R"(<reward name=\"(NewYork,0)\" value=\"true\"/><reward name=\"(NewYork,1)\" value=\"true\"/>)"
        R"(<reward name=\"(NewYork,2)\" value=\"true\"/><reward name=\"(NewYork,3)\" value=\"true\"/></progress>)"
        R"(<tournament league=\"1\" new_player=\"false\" ever_appeared=\"true\" help_appeared=\"true\"/></root>"})");
    Controller_Tournament& cup = *Controller_Tournament::Instance();
    for (int i = 0; i < 240 && !cup.Available(); ++i) RunSeconds(0.5f);
    TakeErrors();
  }
};

// Go goes to the newest town only when the one the player is in gives no points.
TEST_F(TownWithCupTest, ConfirmWhileTheTownCountsClosesWithoutMoving) {
  Controller_Tournament& cup = *Controller_Tournament::Instance();
  ASSERT_TRUE(cup.Available());
  ASSERT_EQ(cup.GetMaxRealCityName(), "Prague");
  ASSERT_TRUE(cup.IsCityCorrect("NewYork"));
  std::vector<std::string> loaded;
  const ListenerToken token =
      EventManager::Subscribe<Map_StartLoading>(this, [&](const Map_StartLoading& e) { loaded.push_back(e.CityName); });
  Map().OpenTournamentNoProgressCityWindow({"NewYork", 0, 7});
  Tap(Town(), "Confirm");
  EXPECT_FALSE(IsOpen(WindowType::Window_Tournament_City_Hard_League));
  EXPECT_FALSE(IsOpen(WindowType::PlayWindow));
  EXPECT_THAT(loaded, testing::IsEmpty());
  EXPECT_EQ(CityHelper::CurCityName(), "NewYork");

  // In a hard league New York no longer counts, and the same Go takes the player to Prague.
  for (int i = 0; i < 3; ++i) cup.DebugIncLeague();
  ASSERT_FALSE(cup.IsCityCorrect("NewYork"));
  Map().OpenTournamentNoProgressCityWindow({"NewYork", 0, 7});
  Tap(Town(), "Confirm");
  EXPECT_THAT(loaded, testing::ElementsAre("Prague"));
  EventManager::Unsubscribe<Map_StartLoading>(token);
}

// The cup's start window leads on by the town it closes in: a town that counts starts its cup level on Play; in a
// hard league New York does not count, and the town window says so, keeping the level for Play and none for a close.
TEST_F(TownWithCupTest, TheStartWindowLeadsToTheTownsLevelOrToTheTownWindow) {
  Controller_Tournament& cup = *Controller_Tournament::Instance();
  ASSERT_TRUE(cup.Available());
  const auto start = [](const char* button) {
    Manager_Window::Instance().ShowWindow<Window_Tournament_Start>(
        [](Window_Tournament_Start& window) { window.Show(); });
    RunSeconds(1.5);
    const auto window = Manager_Window::Instance().FindActiveWindow(WindowType::Window_Tournament_Start);
    ASSERT_TRUE(window);
    if (std::string_view(button) == "Close") {
      window->Hide();
      RunSeconds(1.5);
    } else {
      Tap(window, button);
    }
  };
  const auto closeAll = [] {
    while (const auto window = Manager_Window::Instance().CurrentWindow()) {
      window->Hide();
      RunSeconds(1.5);
    }
  };
  start("Confirm");
  EXPECT_TRUE(IsOpen(WindowType::PlayWindow)) << "New York counts in league 1";
  closeAll();
  start("Close");
  EXPECT_FALSE(IsOpen(WindowType::Window_Tournament_City_Hard_League));
  closeAll();

  for (int i = 0; i < 3; ++i) cup.DebugIncLeague();
  cup.ApplyRaiseHardLeague();
  ASSERT_FALSE(cup.IsCityCorrect("NewYork"));
  for (const bool confirm : {true, false}) {
    SCOPED_TRACE(confirm);
    start(confirm ? "Confirm" : "Close");
    EXPECT_FALSE(IsOpen(WindowType::PlayWindow));
    const auto town = Town();
    ASSERT_TRUE(town);
    Tap(town, "Cancel");
    EXPECT_EQ(IsOpen(WindowType::PlayWindow), confirm) << "the level chosen by Play, and none without it";
    closeAll();
  }
  TakeErrors();
}

// The raise to a hard league shows that league's badge and, once seen, is not due again; closed with a level it opens
// that level's start window, without one nothing.
TEST_F(TownWithCupTest, TheRaiseWindowShowsTheHardLeagueAndLeadsToTheLevelItWasGiven) {
  Controller_Tournament& cup = *Controller_Tournament::Instance();
  ASSERT_TRUE(cup.Available());
  const std::string name = cup.GetCurrentTournamentName();
  const auto raise = [](const LevelId& level) {
    Map().OpenWindow_Tournament_Raise_Hard_League(level);
    RunSeconds(1.5);
    const auto window = Manager_Window::Instance().FindActiveWindow(WindowType::Window_Tournament_Raise_Hard_League);
    return window ? window->GetTransform().Find("Page/Panel/Body/League")->GetObject().GetComponent<Image>()
                  : Ref<Image>();
  };
  const auto closeAll = [] {
    while (const auto window = Manager_Window::Instance().CurrentWindow()) {
      window->Hide();
      RunSeconds(1.5);
    }
  };
  Ref<Image> badge = raise(LevelId::Empty());
  ASSERT_TRUE(badge);
  EXPECT_FALSE(badge->IsEnabled()) << "league 1 is no hard league";
  closeAll();
  EXPECT_FALSE(IsOpen(WindowType::PlayWindow));

  for (int i = 0; i < 3; ++i) cup.DebugIncLeague();
  ASSERT_TRUE(cup.IsShowRaiseHardLeague(name));
  badge = raise({"NewYork", 0, 7});
  ASSERT_TRUE(badge);
  EXPECT_TRUE(badge->IsEnabled());
  EXPECT_EQ(badge->GetSprite(), Sprite::Find("tournament/league_4"));
  Manager_Window::Instance().FindActiveWindow(WindowType::Window_Tournament_Raise_Hard_League)->Hide();
  RunSeconds(1.5);
  EXPECT_FALSE(cup.IsShowRaiseHardLeague(name)) << "told once in league 4";
  EXPECT_TRUE(IsOpen(WindowType::PlayWindow));
  closeAll();
  cup.DebugIncLeague();
  badge = raise(LevelId::Empty());
  ASSERT_TRUE(badge);
  EXPECT_EQ(badge->GetSprite(), Sprite::Find("tournament/league_5"));
  closeAll();
  TakeErrors();
}

// The first hard town's notice has its own words and, closed either way, is marked seen for the cup.
TEST_F(TownWithCupTest, TheFirstHardTownsNoticeHasItsOwnWordsAndIsMarkedSeen) {
  Controller_Tournament& cup = *Controller_Tournament::Instance();
  ASSERT_TRUE(cup.Available());
  const std::string name = cup.GetCurrentTournamentName();
  for (int i = 0; i < 3; ++i) cup.DebugIncLeague();
  ASSERT_TRUE(cup.IsFirstCityHard(name, "NewYork"));
  Map().OpenWindow_Tournament_City_Hard_League();
  const auto window = Town();
  ASSERT_TRUE(window);
  const Ref<Transform> body = window->GetTransform().Find("Page/Panel/Body");
  EXPECT_EQ(TextOf(body->Find("Heading")->GetObject().GetComponent<Text>()),
            Controller_Locale::Trans("MapUI.Window_Tournament_City_Hard_League.FirstTitle"));
  EXPECT_EQ(TextOf(body->Find("Cancel/Label")->GetObject().GetComponent<Text>()),
            Controller_Locale::Trans("MapUI.Window_Tournament_City_Hard_League.FirstStay"));
  EXPECT_FALSE(body->Find("League/Place")->GetObject().IsActiveSelf()) << "no score yet, so no place";
  Tap(window, "Cancel");
  EXPECT_FALSE(cup.IsFirstCityHard(name, "NewYork"));
  EXPECT_FALSE(IsOpen(WindowType::PlayWindow)) << "no level was given";
  TakeErrors();
}

// Without cups there is no entry to show: the window keeps its own texts, its picture and its buttons unbound.
TEST_F(TownWindowTest, TheLoginWindowDoesNothingWhileCupsAreUnavailable) {
  ASSERT_FALSE(Controller_Tournament::Instance()->Available());
  Map().OpenWindow_Tournament_Login();
  RunSeconds(1.5);
  const auto window = Manager_Window::Instance().FindActiveWindow(WindowType::Window_Tournament_Login);
  ASSERT_TRUE(window);
  const Ref<Transform> body = window->GetTransform().Find("Page/Panel/Body");
  const std::string name = TextOf(body->Find("Name/Label")->GetObject().GetComponent<Text>());
  EXPECT_FALSE(body->Find("Avatar")->GetObject().GetComponent<Avatar_Player>()->IsMe());
  body->Find("Regen")->GetObject().GetComponent<Button>()->Click();
  RunFrames(2);
  EXPECT_EQ(TextOf(body->Find("Name/Label")->GetObject().GetComponent<Text>()), name) << "regenerate is not bound";
}

// A board is lit and glows while its booster can be claimed, and fades away as the booster is taken; a board whose
// booster is far off only waits.
TEST_F(MapWindowsTest, ABoosterBoardGlowsWhileItsBoosterWaitsAndFadesAsItIsTaken) {
  Controller_Boosters& boosters = *Controller_Boosters::Instance();
  ASSERT_TRUE(boosters.IsReadyToOpen(BoosterName::NotOvercook));
  ASSERT_FALSE(boosters.IsReadyToOpen(BoosterName::Waiter));
  const auto board = [this](BoosterName booster) {
    const Ref<SceneObject> object = Spawn(R"(<Object use="cooking/map/bigboard_booster"/>)");
    object->GetComponent<Bigboard_Booster>()->Booster = booster;
    object->GetComponent<Bigboard_Booster>()->Init();
    return object;
  };
  const Ref<SceneObject> ready = board(BoosterName::NotOvercook), later = board(BoosterName::Waiter);
  EXPECT_FALSE(board(BoosterName::AdvComp)->IsActiveSelf()) << "an owned booster's board is gone at once";
  RunFrames(2);
  const auto glows = [](const Ref<SceneObject>& b) {
    return b->GetTransform().Find("Glow")->GetObject().IsActiveSelf();
  };
  EXPECT_TRUE(glows(ready));
  EXPECT_FALSE(glows(later));
  EXPECT_TRUE(later->IsActiveSelf());
  EXPECT_EQ(ready->GetComponent<Image>()->GetSprite().ShortName(), "bigboard_on") << "its level is open";
  // The ready board's glow grows by half; the hint window waits until the board has shown off a little.
  const auto glowSize = [](const Ref<SceneObject>& b) { return b->GetTransform().Find("Glow")->LocalScale().x; };
  EXPECT_NEAR(glowSize(ready), 1.5f * glowSize(later), 0.01f);
  Bigboard_Booster& readyBoard = *ready->GetComponent<Bigboard_Booster>();
  EXPECT_FALSE(readyBoard.AllowShowWindow());
  RunSeconds(1.4);
  EXPECT_TRUE(readyBoard.AllowShowWindow());
  // A tap on a board whose booster is still to come explains its level; on a ready one it says nothing.
  Bigboard_Booster& laterBoard = *later->GetComponent<Bigboard_Booster>();
  laterBoard.TryShowTooltip();
  RunFrames(2);
  EXPECT_TRUE(laterBoard.Tooltip->Shown());
  EXPECT_EQ(TextOf(laterBoard.Tooltip->Label_text),
            Format("Opened at level {0}", Controller_Boosters::GetUnlockLevel(BoosterName::Waiter).LevelNumber()));
  readyBoard.TryShowTooltip();
  RunFrames(2);
  EXPECT_FALSE(readyBoard.Tooltip->Shown());
  ASSERT_TRUE(boosters.TryOpenBooster(BoosterName::NotOvercook));
  EventManager::Fire(Booster_CountChange{BoosterName::NotOvercook});
  RunSeconds(0.5);
  EXPECT_TRUE(ready->IsActiveSelf()) << "it fades rather than blinks out";
  RunSeconds(0.7);
  EXPECT_FALSE(ready->IsActiveSelf());
  EXPECT_TRUE(later->IsActiveSelf());
  TakeErrors();
}

// A ready board's glow turns backwards, a full turn every five seconds, for as long as the booster waits.
TEST_F(MapWindowsTest, AReadyBoardsGlowKeepsTurningBackwards) {
  const Ref<SceneObject> object = Spawn(R"(<Object use="cooking/map/bigboard_booster"/>)");
  Bigboard_Booster& board = *object->GetComponent<Bigboard_Booster>();
  board.Booster = BoosterName::NotOvercook;
  board.Init();
  RunFrames(2);
  const auto angle = [&board] { return board.Glow->GetTransform().LocalAngle(); };
  const auto turned = [](float from, float to) { return std::remainder(to - from, 360.f); };
  for (const float after : {0.f, 5.f}) {
    SCOPED_TRACE(after);
    RunSeconds(after);
    const float before = angle();
    RunSeconds(1.25f);
    EXPECT_NEAR(turned(before, angle()), -90, 3);
  }
  TakeErrors();
}

// A ready board whose billboard is still shut glows, but unlit; it lights once the billboard's levels are unboxed.
TEST_F(MapWindowsTest, AReadyBoardBehindAShutBillboardGlowsUnlitUntilTheBillboardOpens) {
  const LevelId unlock = Controller_Boosters::GetUnlockLevel(BoosterName::NotOvercook);
  const Ref<SceneObject> node = Spawn(Format(R"(<Object><Image/>
    <Level RegionIndex="{0}" LevelIndex="{1}" LockedSpr="citymap/node_off" UnlockedSpr="citymap/node_0"/>
    <Object name="Content"><Content_Level/></Object></Object>)",
                                             unlock.RegionId().RegionIndex(), unlock.LevelIndex()));
  const Ref<Billboard> shut =
      Spawn("<Object><Billboard Index='0'/><Effect_Unboxing_Levels_On_Map/></Object>")->GetComponent<Billboard>();
  RunFrames(2);
  shut->Levels = {node->GetComponent<Level>()};
  ASSERT_NE(shut->LockState(), RoadLockerState::Opened);
  ASSERT_EQ(MapStarter::FindBillboardForLevel(unlock), shut);
  const Ref<SceneObject> board = Spawn(R"(<Object use="cooking/map/bigboard_booster"/>)");
  board->GetComponent<Bigboard_Booster>()->Booster = BoosterName::NotOvercook;
  board->GetComponent<Bigboard_Booster>()->Init();
  RunFrames(2);
  EXPECT_TRUE(board->GetTransform().Find("Glow")->GetObject().IsActiveSelf());
  EXPECT_EQ(board->GetComponent<Image>()->GetSprite().ShortName(), "bigboard_off");
  shut->SetLockState(RoadLockerState::Opened);
  RunFrames(2);
  EXPECT_EQ(board->GetComponent<Image>()->GetSprite().ShortName(), "bigboard_off") << "until the boxes are opened";
  EventManager::Fire(UnboxingEffect_Finish{});
  RunFrames(2);
  EXPECT_EQ(board->GetComponent<Image>()->GetSprite().ShortName(), "bigboard_on");
  TakeErrors();
}

// The camera comes to a board the moment its booster can be claimed; a board still waiting leaves it where it is.
TEST_F(MapWindowsTest, TheMapComesToABoosterBoardAsItsBoosterBecomesReady) {
  ASSERT_TRUE(Controller_Boosters::Instance()->IsReadyToOpen(BoosterName::NotOvercook));
  ASSERT_FALSE(Controller_Boosters::Instance()->IsReadyToOpen(BoosterName::Waiter));
  SpawnBoardRig();
  const auto init = [](const char* name, BoosterName booster) {
    return InitBoard(name, booster).GetTransform().Position().x;
  };
  const float start = Map_Centering::GetCameraPosition();
  init("Later", BoosterName::Waiter);
  EXPECT_NEAR(Map_Centering::GetCameraPosition(), start, 1);
  const float readyX = init("Ready", BoosterName::NotOvercook);
  ASSERT_GT(std::abs(Scroll_Camera::Instance()->ClampPosition(readyX, 0).x - start), 100);
  EXPECT_NEAR(Map_Centering::GetCameraPosition(), Scroll_Camera::Instance()->ClampPosition(readyX, 0).x, 1);
  TakeErrors();
}

/// Four levels past the protection booster's level, with the booster never claimed.
class FarPastBoardTest : public MapWindowsTest {
 protected:
  FarPastBoardTest()
      : MapWindowsTest(
            R"({"CookSaveData":"<root><tutorial><tutorial name=\"Story\" value=\"true\"/></tutorial>)"
            R"(<progress city=\"NewYork\" region=\"1\" level=\"1\" finish_city=\"NewYork\" finish_region=\"1\" )"
            R"(finish_level=\"0\" finish_sublevel=\"0\" unlocked_max_city=\"NewYork\" unlocked_max_region=\"1\" )"
            R"(unlocked_max_level=\"1\" started_max_city=\"NewYork\" started_max_region=\"1\" started_max_level=\"1\" )"
            R"(total_winCount=\"11\"><city name=\"NewYork\"><region index=\"0\" )"
            R"(progress=\"0,30,1|1,30,1|2,30,1|3,30,1|4,30,1|5,30,1|6,30,1|7,30,1|8,30,1|9,30,1|\"/>)"
            R"(<region index=\"1\" progress=\"0,30,1|\"/></city></progress>)"
            R"(<boosters><booster name=\"NotOvercook\" count=\"0\" opened=\"false\"/></boosters></root>"})") {}
};

// A player long past a board's level still finds it glowing, yet the camera is not pulled back along the road to it.
TEST_F(FarPastBoardTest, TheMapStaysWhereItIsForABoardLongBehindThePlayer) {
  Controller_Boosters& boosters = *Controller_Boosters::Instance();
  ASSERT_TRUE(boosters.IsReadyToOpen(BoosterName::NotOvercook)) << "an unclaimed booster waits however far behind";
  ASSERT_GT(Controller_Progress::Instance()->UnlockedMaxLevelId().GlobalIndex(),
            Controller_Boosters::GetUnlockLevel(BoosterName::NotOvercook).GlobalIndex() + 1);
  SpawnBoardRig();
  const float start = Map_Centering::GetCameraPosition();
  Bigboard_Booster& board = InitBoard("Ready", BoosterName::NotOvercook);
  ASSERT_GT(std::abs(Scroll_Camera::Instance()->ClampPosition(board.GetTransform().Position().x, 0).x - start), 100);
  EXPECT_NEAR(Map_Centering::GetCameraPosition(), start, 1);
  EXPECT_TRUE(board.GetTransform().Find("Glow")->GetObject().IsActiveSelf());
  RunSeconds(1.4);
  EXPECT_TRUE(board.AllowShowWindow());
  TakeErrors();
}

}  // namespace
