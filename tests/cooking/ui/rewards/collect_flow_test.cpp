#include <string>

#include "cooking/state/flow/controller_level.h"
#include "cooking/ui/rewards/helper_collect.h"
#include "cooking/ui/rewards/item_holder.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/scene/scene_object.h"
#include "events/balance_events.h"
#include "events/window_events.h"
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
    for (const char* name : {"ClansFirstShow2",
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

}  // namespace
