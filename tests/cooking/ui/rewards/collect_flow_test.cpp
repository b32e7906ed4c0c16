#include <string>

#include "cooking/map/event_maps/event_map_pieces.h"
#include "cooking/map/handlers/map_handler.h"
#include "cooking/map/level.h"
#include "cooking/map/map_starter.h"
#include "cooking/map/scroll_camera.h"
#include "cooking/state/campaign/controller_map_build.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/state/core/game_state.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/state/flow/controller_map.h"
#include "cooking/state/live_ops/controller_chef_card.h"
#include "cooking/ui/common_windows/window_notice.h"
#include "cooking/ui/map/scroll_city_map_ui.h"
#include "cooking/ui/map/view_city_build_points.h"
#include "cooking/ui/rewards/helper_collect.h"
#include "cooking/ui/rewards/item_holder.h"
#include "cooking/ui/rewards/randomizer_item.h"
#include "cooking/ui/rewards/window_collect.h"
#include "cooking/ui/tournament/tournament_windows.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/render/canvas.h"
#include "engine/scene/component_lookup.h"
#include "engine/scene/scene_object.h"
#include "events/balance_events.h"
#include "events/window_events.h"
#include "framework/config/configs_loader.h"
#include "framework/events/event_manager.h"
#include "support/cooking_test.h"

namespace {

/// Maple Harbour's map for a player who has won its first seventeen levels.
class CollectFlowTest : public CookingTest {
 protected:
  void SetUp() override {
    CookingTest::SetUp();
    // Every lesson met so far is done, so that none holds the camera.
    std::string lessons;
    for (const char* name : {"FirstWindow_Chests",
                             "ClansFirstShow2",
                             "TokyoNew0",
                             "TokyoNew",
                             "TokyoOld",
                             "Story",
                             "FixTask",
                             "ShopUpgrade",
                             "KitchenDonuts",
                             "Shop_NotOvercook",
                             "ReplayLevel",
                             "ClickNPC_NotOvercook",
                             "ClickNPC_Cakes",
                             "ClickNPC_Freeze",
                             "CityMapFirstKitchenUpgrade",
                             "DailyTaskMoved",
                             "FirstCityComplete",
                             "CityMapStar_Billboards",
                             "KitchenFirstUpgrade",
                             "KitchenBurgers",
                             "LevelWithMoney",
                             "LevelWithCombo",
                             "LevelWithMaxTimer",
                             "LevelWithNotOvercook",
                             "LevelWithDontUseTrash",
                             "SuddenBurnt",
                             "NewOrder_Donut03"})
      lessons += std::string(R"(<tutorial name=\")") + name + R"(\" value=\"true\"/>)";
    std::string first, second;
    for (int i = 0; i < 10; ++i) first += ToText(i) + ",100,3|";
    for (int i = 0; i < 7; ++i) second += ToText(i) + ",100,3|";
    OpenGameScene(R"({"IsFirstPlay":1,"CookSaveData":"<root><tutorial>)" + lessons +
                  R"(</tutorial><factory unlocked=\"true\"/>)"
                  R"(<progress show_factory=\"true\" city=\"NewYork\" region=\"1\" level=\"7\" finish_city=\"NewYork\")"
                  R"( finish_region=\"1\" finish_level=\"6\" finish_sublevel=\"2\" lastOpenedRoadLocker=\"1\">)"
                  R"(<city name=\"NewYork\"><region index=\"0\" progress=\")" +
                  first + R"(\"/><region index=\"1\" progress=\")" + second +
                  R"(\"/></city><reward name=\"(NewYork,0)\" value=\"true\"/></progress></root>"})");
    _token = EventManager::Subscribe<Reward_Collected>(this, [this](const Reward_Collected& e) {
      if (e.Type == RewardType::Level) ++_collected;
    });
    _dropped =
        EventManager::Subscribe<Window_Collect_RewardDropped>(this, [this](const Window_Collect_RewardDropped& e) {
          if (e.Type == RewardType::Level && e.Info) _shownGold.push_back(e.Info->Price.Gold);
        });
  }
  void TearDown() override {
    EventManager::Unsubscribe<Reward_Collected>(_token);
    EventManager::Unsubscribe<Window_Collect_RewardDropped>(_dropped);
    CookingTest::TearDown();
  }
  static bool IsCollecting() { return Manager_Window::Instance().HasActiveWindowType(WindowType::Window_Collect); }
  static void AddLevelReward(const LevelId& level, int gold) {
    Helper_Collect::Instance().AddLevelReward(level, {.Price = PriceInfo::FromGold("NewYork", gold)});
  }

  /// Where on the screen the collect window's items start, against where the node of `level` shows.
  static std::pair<Vector2, Vector2> ItemsAndNode(const LevelId& level) {
    // The scatterer sits on the items' root.
    const Ref<Randomizer_Item> scatterer = FindComponent<Randomizer_Item>();
    const Ref<Transform> items = scatterer ? &scatterer->GetTransform() : nullptr;
    const Ref<Level> node = MapStarter::FindLevelById(level);
    if (!items || !node) {
      ADD_FAILURE() << "no items or no node " << !!items << !!node;
      return {};
    }
    Transform& root = *items;
    return {Canvas::WorldToScreen(root, root.Position()),
            Canvas::WorldToScreen(node->GetTransform(), node->GetTransform().Position())};
  }
  void OpenOnMap(const LevelId& level) {
    RunScript(
        "wait 3\ntap RegionalButton\nwait-for Regional/Panel\nwait 1\ntap CityMap\nwait-for Map_NewYork 30\nwait 4");
    // The map's own hints go first, as a player would close them.
    for (int i = 0; i < 5 && Manager_Window::Instance().HasAnyActiveWindows(); ++i) RunScript("back\nwait 1.5");
    _cameraBefore = Scroll_Camera::Instance()->PositionX();
    AddLevelReward(level, 300);
    for (int i = 0; i < 600 && !IsCollecting(); ++i) RunFrames(1);
    ASSERT_TRUE(IsCollecting());
    TakeErrors();
  }

  float _cameraBefore = 0;
  ListenerToken _token = ListenerToken::None, _dropped = ListenerToken::None;
  int _collected = 0;
  std::vector<int> _shownGold;
};

TEST_F(CollectFlowTest, AWonLevelsRewardCrossesScenesAndShowsOnceOnTheMap) {
  const LevelId won("NewYork", 1, 6);
  RunScript(
      "wait 3\ntap RegionalButton\nwait-for Regional/Panel\nwait 1\ntap CityMap\nwait-for Map_NewYork 30\n"
      "wait 4\nlevel NewYork 1 7\nwait-for Kitchen_NewYork_1 30\nwait 2");
  // A second reward before the first is shown takes its place.
  AddLevelReward(won, 900);
  AddLevelReward(won, 300);
  RunSeconds(2);
  EXPECT_FALSE(IsCollecting()) << "a kitchen has no counters to fly to";
  ASSERT_TRUE(Helper_Collect::Instance().HasHolders());

  Controller_Level::Instance()->GoToMap();
  RunScript("wait-for Map_NewYork 30");
  for (int i = 0; i < 600 && !IsCollecting(); ++i) RunFrames(1);
  ASSERT_TRUE(IsCollecting());
  TakeErrors();

  RunSeconds(10);
  EXPECT_FALSE(IsCollecting());
  EXPECT_EQ(_collected, 1);
  EXPECT_EQ(_shownGold, (std::vector<int>{300}));
  EXPECT_FALSE(Helper_Collect::Instance().HasHolders());
}

TEST_F(CollectFlowTest, TheItemsLeaveTheWonLevelsNode) {
  const LevelId won("NewYork", 1, 6);
  OpenOnMap(won);
  const auto [items, node] = ItemsAndNode(won);
  EXPECT_NEAR(items.x, node.x, 2);
  EXPECT_NEAR(items.y, node.y, 2);
}

TEST_F(CollectFlowTest, ADistantNodeBringsTheCameraAndTheItemsWaitWhereItWillBe) {
  // The road's first level lies far behind the camera, which stands by the next one.
  const LevelId won("NewYork", 0, 0);
  OpenOnMap(won);
  RunSeconds(3);
  EXPECT_GT(std::abs(Scroll_Camera::Instance()->PositionX() - _cameraBefore), 600);
  const auto [items, node] = ItemsAndNode(won);
  EXPECT_NEAR(items.x, node.x, 2);
  EXPECT_NEAR(items.y, node.y, 2);
}

// A reward farther than 600 from the camera brings the camera to it; one exactly 600 away leaves the camera be.
TEST_F(CollectFlowTest, OnlyARewardMoreThanSixHundredFromTheCameraBringsTheCamera) {
  RunScript(
      "wait 3\ntap RegionalButton\nwait-for Regional/Panel\nwait 1\ntap CityMap\nwait-for Map_NewYork 30\nwait 4");
  for (int i = 0; i < 5 && Manager_Window::Instance().HasAnyActiveWindows(); ++i) RunScript("back\nwait 1.5");
  const Ref<Level> node = MapStarter::FindLevelById(LevelId("NewYork", 1, 6));
  ASSERT_TRUE(node);
  TakeErrors();
  for (const auto& [away, brings] : {std::pair{600.f, false}, {601.f, true}}) {
    SCOPED_TRACE(away);
    Scroll_Camera& camera = *Scroll_Camera::Instance();
    const float before = camera.PositionX();
    // Towards the side with room for the camera to go.
    const float side = camera.ClampPositionX(before + 1000) > before + 500 ? 1.f : -1.f;
    const Vector3 at{before + side * away, node->GetTransform().Position().y, node->GetTransform().Position().z};
    Manager_Window::Instance().ShowWindow<Window_Collect>([&](Window_Collect& window) {
      window.Show(RewardInfo::FromPrice("NewYork", 30), RewardType::Inbox, {}, true, {}, {&node->GetTransform(), at});
    });
    RunSeconds(1.5);
    if (brings) {
      EXPECT_NEAR(camera.PositionX(), camera.ClampPositionX(at.x), 2);
    } else {
      EXPECT_NEAR(camera.PositionX(), before, 0.5f);
    }
    for (int i = 0; i < 600 && IsCollecting(); ++i) RunFrames(1);
    TakeErrors();
  }
}

TEST_F(CollectFlowTest, AMapWideRewardStartsWhereTheCameraLooks) {
  RunScript(
      "wait 3\ntap RegionalButton\nwait-for Regional/Panel\nwait 1\ntap CityMap\nwait-for Map_NewYork 30\nwait 4");
  for (int i = 0; i < 5 && Manager_Window::Instance().HasAnyActiveWindows(); ++i) RunScript("back\nwait 1.5");
  const float cameraX = Scroll_Camera::Instance()->PositionX();
  Helper_Collect::Instance().AddInboxReward(RewardInfo::FromPrice("NewYork", 200, 0, 0));
  for (int i = 0; i < 600 && !IsCollecting(); ++i) RunFrames(1);
  ASSERT_TRUE(IsCollecting());
  TakeErrors();
  const Ref<Randomizer_Item> scatterer = FindComponent<Randomizer_Item>();
  const Ref<Level> node = MapStarter::FindLevelById(LevelId("NewYork", 1, 6));
  ASSERT_TRUE(scatterer && node);
  Transform& root = scatterer->GetTransform();
  const Vector2 items = Canvas::WorldToScreen(root, root.Position());
  // The point (camera x, 0) of the map's own world, not the window's centre.
  const Vector2 start = Canvas::WorldToScreen(node->GetTransform(), {cameraX, 0, node->GetTransform().Position().z});
  EXPECT_NEAR(items.x, start.x, 2);
  EXPECT_NEAR(items.y, start.y, 2);
}

// A reward of the diner as a whole starts where the diner's camera stands, (its x, 0) in the map's world, and not on
// the window's centre line as a reward without a place does.
TEST_F(CollectFlowTest, ADinerRewardStartsAtTheDinersCameraNotTheWindowsMiddle) {
  RunScript(
      "wait 3\ntap RegionalButton\nwait-for Regional/Panel\nwait 1\ntap CityMap\nwait-for Map_NewYork 30\nwait 4");
  for (int i = 0; i < 5 && Manager_Window::Instance().HasAnyActiveWindows(); ++i) RunScript("back\nwait 1.5");
  const Ref<Level> node = MapStarter::FindLevelById(LevelId("NewYork", 1, 6));
  ASSERT_TRUE(node);
  const float cameraX = Scroll_Camera::Instance()->PositionX();
  const Ref<SceneObject> diner = Spawn("<Object><Control_Diner_Camera/></Object>", node->GetTransform().Parent());
  diner->GetTransform().SetPosition({cameraX + 400, 0, node->GetTransform().Position().z});
  RunFrames(2);
  // The diner brings the camera to itself as it starts; it is sent back, so that the diner stands off the middle.
  Scroll_Camera::Instance()->SetInstantPosition(cameraX);
  RunFrames(2);
  Helper_Collect::Instance().AddDinerReward(RewardInfo::FromPrice("NewYork", 200));
  for (int i = 0; i < 600 && !IsCollecting(); ++i) RunFrames(1);
  ASSERT_TRUE(IsCollecting());
  TakeErrors();
  Transform& root = FindComponent<Randomizer_Item>()->GetTransform();
  const Vector2 items = Canvas::WorldToScreen(root, root.Position());
  const Vector3 dinerAt = diner->GetTransform().Position();
  const Vector2 start = Canvas::WorldToScreen(diner->GetTransform(), {dinerAt.x, 0, dinerAt.z});
  EXPECT_NEAR(items.x, start.x, 2);
  EXPECT_NEAR(items.y, start.y, 2);
  Transform& window = FindComponent<Window_Collect>()->GetTransform();
  EXPECT_GT(std::abs(items.x - Canvas::WorldToScreen(window, window.Position()).x), 100) << "off the centre line";
}

// Ingredients fly to the chef card's icon on the bar while a card runs. Without a card they show nothing: the card
// was credited all the same, and there is no icon for them to land on.
TEST_F(CollectFlowTest, IngredientsFlyToTheChefCardWhileACardRuns) {
  // The card opens with the next level, once the newest configs have come.
  for (int tier = 0; tier < 3; ++tier)
    Controller_Progress::Instance()->ApplyFinishLevel({"NewYork", 1, 7}, {}, true, false, 0, 0, false);
  const Promise<> downloaded = Context_Cooking::Instance().ConfigsLoader->DownloadNewestConfigs();
  for (int i = 0; i < 300 && downloaded.IsPending(); ++i) RunFrames(1);
  GameState::Instance()->TryRefreshConfigs();
  RunScript(
      "wait 3\ntap RegionalButton\nwait-for Regional/Panel\nwait 1\ntap CityMap\nwait-for Map_NewYork 30\nwait 4");
  for (int i = 0; i < 5 && Manager_Window::Instance().HasAnyActiveWindows(); ++i) RunScript("back\nwait 1.5");
  Controller_Chef_Card& chef = *Controller_Chef_Card::Instance();
  ASSERT_TRUE(chef.IsCardActive());
  const Icon_City_Map_UI* icon = FindComponent<Scroll_City_Map_UI>()->GetIcon_City_Map_UI(UIIconType::ChefCard);
  ASSERT_TRUE(icon && icon->GO);
  RewardInfo reward = RewardInfo::FromChefCard("Tomato", 10);
  reward.AddChefCardScore("Onion", 1);
  Helper_Collect::Instance().AddInboxReward(reward);
  for (int i = 0; i < 600 && !IsCollecting(); ++i) RunFrames(1);
  ASSERT_TRUE(IsCollecting());
  const std::vector<Ref<BaseItem>> items = FindComponents<BaseItem>();
  EXPECT_EQ(items.size(), 3u) << "two of the first, one of the second";
  for (const Ref<BaseItem>& item : items) EXPECT_EQ(item->GetTarget(), Ref<Transform>(&icon->GO->GetTransform()));
  RunSeconds(10);
  EXPECT_FALSE(IsCollecting());

  size_t withoutCard = 99;
  Manager_Window::Instance().ShowWindow<Window_Collect>([&](Window_Collect& window) {
    chef.ClearCardData();
    window.Show(reward, RewardType::Inbox, {}, true, {});
    withoutCard = FindComponents<BaseItem>().size();
  });
  EXPECT_EQ(withoutCard, 0u);
  RunSeconds(5);
  EXPECT_FALSE(IsCollecting()) << "with nothing to fly it closes by itself";
  TakeErrors();
}

// A key flies to the first of: a renovating town's points on the bar, the next billboard when it belongs to the key's
// own region, the next region's cafe, the map's end. With none of them it waits out its flight where it stands.
TEST_F(CollectFlowTest, AKeyFliesToTheFirstPlaceThatCountsItsRegionsKeys) {
  OpenOnMap({"NewYork", 1, 7});
  RunSeconds(10);
  const auto target = [](const LevelId& level) {
    Ref<Transform> to;
    Manager_Window::Instance().ShowWindow<Window_Collect>([&](Window_Collect& window) {
      RewardInfo reward;
      reward.TicketLevel = level;
      window.Show(reward, RewardType::Inbox, {}, true, {});
      EXPECT_EQ(Holder_Ticket::Instances().size(), 1u) << level.ToString();
      if (!Holder_Ticket::Instances().empty()) to = Holder_Ticket::Instances().front()->GetTarget();
    });
    RunSeconds(6);
    EXPECT_FALSE(IsCollecting());
    return to;
  };
  const auto named = [](const char* name) { return Ref<Transform>(&SceneObject::Find(name)->GetTransform()); };
  const Ref<View_City_Build_Points> points = FindComponent<View_City_Build_Points>();
  ASSERT_TRUE(Controller_Map_Build::Instance()->IsCurCityIsBuildMeta());
  ASSERT_TRUE(points && points->GetObject().IsActiveInHierarchy());
  EXPECT_EQ(target({"NewYork", 1, 7}), points->AnimationAnchor);
  points->GetObject().SetActive(false);
  EXPECT_EQ(target({"NewYork", 1, 7}), named("Billboard_0")) << "its own region's billboard";
  EXPECT_EQ(target({"NewYork", 0, 5}), named("Cafe_1")) << "the billboard further on counts another region's keys";
  EXPECT_EQ(target({"NewYork", 3, 10}), named("MapEnd"));

  SceneObject::Find("MapEnd")->DestroyNow();
  Manager_Window::Instance().ShowWindow<Window_Collect>([](Window_Collect& window) {
    RewardInfo reward;
    reward.TicketLevel = {"NewYork", 3, 10};
    window.Show(reward, RewardType::Inbox, {}, true, {});
  });
  ASSERT_EQ(Holder_Ticket::Instances().size(), 1u);
  const Ref<Holder_Ticket> ticket = Holder_Ticket::Instances().front();
  EXPECT_FALSE(ticket->GetTarget());
  RunSeconds(1);
  ASSERT_TRUE(Holder_Ticket::Instances().empty()) << "it has appeared and set off";
  const Vector3 at = ticket->GetTransform().Position();
  RunSeconds(1.5);
  ASSERT_TRUE(ticket) << "two seconds on its way";
  EXPECT_EQ(ticket->GetTransform().Position(), at) << "with nowhere to go it stays";
  RunSeconds(1);
  EXPECT_FALSE(ticket);
  TakeErrors();
}

// A league's move and a tournament's reward are told once: another open window must not drop them, as it drops a
// safe window such as the tournament's start.
TEST_F(CollectFlowTest, TheLeagueMoveOpensOverAnotherWindowAndWaitsBehindTheCollectWindow) {
  const LevelId won("NewYork", 1, 6);
  OpenOnMap(won);
  MapStarter& map = *MapStarter::Instance();
  map.OpenTournamentLeagueMoveWindow(2, 1, 5);
  // It waits in the queue, which hurries the items on.
  EXPECT_TRUE(IsCollecting());
  EXPECT_FALSE(Manager_Window::Instance().HasActiveWindowType(WindowType::Window_Tournament_League_Change));
  RunSeconds(3);
  EXPECT_FALSE(IsCollecting());
  EXPECT_TRUE(Manager_Window::Instance().HasActiveWindowType(WindowType::Window_Tournament_League_Change));

  map.OpenWindow_Tournament_Start();
  RunSeconds(1);
  EXPECT_FALSE(Manager_Window::Instance().HasActiveWindowType(WindowType::Window_Tournament_Start));

  Manager_Window::Instance().CurrentWindow()->Hide();
  RunSeconds(1);
  Manager_Window::Instance().ShowWindow<Window_Notice>(
      [](Window_Notice& notice) { notice.Show(NoticeMessageTypes::no_connection); });
  RunSeconds(1);
  map.OpenTournamentLeagueMoveWindow(3, -1, 5);
  RunSeconds(1);
  EXPECT_TRUE(Manager_Window::Instance().HasActiveWindowType(WindowType::Window_Notice));
  EXPECT_TRUE(Manager_Window::Instance().HasActiveWindowType(WindowType::Window_Tournament_League_Change));
  TakeErrors();
}

TEST_F(CollectFlowTest, TheLobbyLeavesALevelsRewardToItsRegionPopup) {
  RunSeconds(3);
  AddLevelReward({"NewYork", 1, 6}, 300);
  // An inbox gift behind it is still shown.
  Helper_Collect::Instance().AddInboxReward(RewardInfo::FromPrice("NewYork", 100));
  for (int i = 0; i < 300 && !IsCollecting(); ++i) RunFrames(1);
  EXPECT_TRUE(IsCollecting());
  EXPECT_EQ(FindComponents<Holder_Balance>().size(), 1u);
  RunSeconds(10);
  EXPECT_EQ(_collected, 0);
  EXPECT_FALSE(Helper_Collect::Instance().HasHolders());
}

// An event's renovation map moves its own camera, so a reward shown over it starts from the window's middle; on a
// town map that is itself a renovation, and wherever no renovation camera is, it starts from its own place.
class CollectPlacementTest : public CookingTest {
 protected:
  void SetUp() override {
    CookingTest::SetUp();
    OpenGameScene(R"({"CookSaveData":"<root><tutorial><tutorial name=\"Story\" value=\"true\"/></tutorial></root>"})");
    RunFrames(30);
  }
  /// Where the items' root stands once a reward from (300, 200) is shown.
  static Vector2 ItemsAt(bool onMap) {
    Vector2 at{-1, -1};
    Manager_Window::Instance().ShowWindow<Window_Collect>([&at, onMap](Window_Collect& window) {
      window.Show(RewardInfo::FromPrice("NewYork", 30), RewardType::Inbox, {300, 200}, onMap, {});
      at = FindComponent<Randomizer_Item>()->GetTransform().AnchoredPosition();
    });
    for (int i = 0; i < 600 && Manager_Window::Instance().HasActiveWindowType(WindowType::Window_Collect); ++i)
      RunFrames(1);
    return at;
  }
};

TEST_F(CollectPlacementTest, OnlyAnEventsRenovationMapShowsTheItemsFromTheWindowsMiddle) {
  EXPECT_EQ(ItemsAt(true), Vector2(300, 200)) << "no renovation camera";
  EXPECT_EQ(ItemsAt(false), Vector2(0, 200));

  Spawn("<Object><Controller_Build_Map_Camera CenterCameraOnStart='false'/></Object>");
  RunFrames(1);
  ASSERT_TRUE(Controller_Map_Build::Instance()->IsCurCityIsBuildMeta()) << CityHelper::CurCityName();
  EXPECT_EQ(ItemsAt(true), Vector2(300, 200)) << "the town is a renovation of its own";
  Controller_Map::Instance()->ClearMapScene();
  Controller_Map::Instance()->SumulatorEnterMap("Prague");  // a town that is not renovated, as an event's city is not
  ASSERT_FALSE(Controller_Map_Build::Instance()->IsCurCityIsBuildMeta()) << CityHelper::CurCityName();
  EXPECT_EQ(ItemsAt(true), Vector2(0, 0)) << "an event's renovation map";
}

}  // namespace
