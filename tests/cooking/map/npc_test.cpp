#include <cmath>
#include <string>

#include "cooking/map/level.h"
#include "cooking/map/map_centering.h"
#include "cooking/map/map_starter.h"
#include "cooking/map/world/npc.h"
#include "cooking/state/economy/controller_boosters.h"
#include "cooking/state/live_ops/controller_task.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "events/map_events.h"
#include "events/tutorial_events.h"
#include "framework/events/event_manager.h"
#include "ids/notice_message_types.h"
#include "support/cooking_test.h"

namespace {

/// Maple Harbour's map for a player who has won its first sixteen levels, or seventeen.
class NpcTest : public CookingTest {
 protected:
  void OpenMap(int won) {
    std::string progress;
    for (int i = 0; i < won - 10 && i < 21; ++i) progress += ToText(i) + ",100,3|";
    std::string first;
    for (int i = 0; i < 10; ++i) first += ToText(i) + ",100,3|";
    const int level = won - 10;
    OpenGameScene(
        R"({"IsFirstPlay":1,"CookSaveData":"<root><tutorial><tutorial name=\"Story\" value=\"true\"/>)"
        R"(<tutorial name=\"FixTask\" value=\"true\"/><tutorial name=\"ShopUpgrade\" value=\"true\"/>)"
        R"(<tutorial name=\"KitchenDonuts\" value=\"true\"/></tutorial><factory unlocked=\"true\"/>)"
        R"(<progress show_factory=\"true\" city=\"NewYork\" region=\"1\" level=\")" +
        ToText(level) + R"(\" finish_city=\"NewYork\" finish_region=\"1\" finish_level=\")" + ToText(level - 1) +
        R"(\" finish_sublevel=\"2\" lastOpenedRoadLocker=\"1\"><city name=\"NewYork\"><region index=\"0\" progress=\")" +
        first + R"(\"/><region index=\"1\" progress=\")" + progress +
        R"(\"/></city><reward name=\"(NewYork,0)\" value=\"true\"/></progress></root>"})");
    RunScript(
        "wait 3\ntap RegionalButton\nwait-for Regional/Panel\nwait 1\ntap CityMap\nwait-for Map_NewYork 30\nwait 4");
    TakeErrors();
  }
  static int Cakes() { return Controller_Boosters::Instance()->GetBoosterCount(BoosterName::Cakes); }
};

TEST_F(NpcTest, TheBakerWaitsWithALockUntilHerLevelIsWon) {
  OpenMap(16);
  const Ref<BoosterNPC> baker = Get<BoosterNPC>("NPC_Cakes");
  EXPECT_TRUE(baker->IsVisiable());
  EXPECT_FALSE(baker->IsOpenable());
  const int before = Cakes();
  baker->TryOpenWindow();
  RunSeconds(0.6);
  EXPECT_EQ(baker->LockText->GetText(), "17");
  EXPECT_GT(baker->LockImage->GetTransform().LocalScale().x, 0.5f) << "the lock shows the level's number";
  EXPECT_EQ(Cakes(), before);
}

TEST_F(NpcTest, TheBakerGivesHerCupcakesOnceAndThenGoes) {
  OpenMap(17);
  const Ref<BoosterNPC> baker = Get<BoosterNPC>("NPC_Cakes");
  ASSERT_TRUE(baker->IsOpenable());
  const int before = Cakes();
  int clicked = 0;
  const ListenerToken heard =
      EventManager::Subscribe<Map_BoosterNPC_Clicked>(this, [&](const Map_BoosterNPC_Clicked&) { ++clicked; });
  baker->TryOpenWindow();
  baker->TryOpenWindow();
  EventManager::Unsubscribe<Map_BoosterNPC_Clicked>(heard);
  RunSeconds(1);
  EXPECT_EQ(Cakes(), before + Controller_Boosters::GetBoosterNpcCount(BoosterName::Cakes)) << "once, for two taps";
  EXPECT_EQ(clicked, 1) << "the lesson hears of one tap";
  EXPECT_TRUE(Controller_Boosters::Instance()->IsBoosterOpened(BoosterName::Cakes));
  RunSeconds(5);
  EXPECT_FALSE(baker->GetObject().IsActiveSelf());
  EXPECT_FALSE(baker->IsVisiable());
}

// A skipped lesson of the baker hands her cupcakes over as her tap would; another lesson's skip leaves her be.
TEST_F(NpcTest, SkippingTheBakersLessonTapsHer) {
  OpenMap(17);
  const int before = Cakes();
  EventManager::Fire(Tutorial_Finish{Controller_Tutorial::GetTutorialNameClickNPC(BoosterName::Freeze), true});
  RunSeconds(1);
  EXPECT_EQ(Cakes(), before);
  EventManager::Fire(Tutorial_Finish{Controller_Tutorial::GetTutorialNameClickNPC(BoosterName::Cakes), false});
  RunSeconds(1);
  EXPECT_EQ(Cakes(), before) << "finished, not skipped";
  EventManager::Fire(Tutorial_Finish{Controller_Tutorial::GetTutorialNameClickNPC(BoosterName::Cakes), true});
  RunSeconds(1);
  EXPECT_EQ(Cakes(), before + Controller_Boosters::GetBoosterNpcCount(BoosterName::Cakes));
}

TEST_F(NpcTest, AnotherCharacterTappedMakesAnOpenableOneCallAgain) {
  OpenMap(17);
  ASSERT_TRUE(Get<BoosterNPC>("NPC_Cakes")->IsOpenable());
  std::vector<BoosterName> calling;
  const ListenerToken heard = EventManager::Subscribe<Map_BoosterNPC_Clickable>(
      this, [&](const Map_BoosterNPC_Clickable& e) { calling.push_back(e.Booster); });
  EventManager::Fire(Map_BoosterNPC_Clicked{BoosterName::Freeze});
  EventManager::Fire(Map_BoosterNPC_Clicked{BoosterName::Cakes});
  EventManager::Unsubscribe<Map_BoosterNPC_Clickable>(heard);
  // The map's other openable character, of the no-burn booster, answers both taps; the baker not her own.
  EXPECT_EQ(calling, (std::vector{BoosterName::NotOvercook, BoosterName::Cakes, BoosterName::NotOvercook}));
}

TEST_F(NpcTest, ABoosterHandedOverByItsHintSendsItsCharacterAway) {
  OpenMap(17);
  const Ref<BoosterNPC> baker = Get<BoosterNPC>("NPC_Cakes");
  ASSERT_TRUE(baker->IsVisiable());
  ASSERT_TRUE(Controller_Boosters::Instance()->TryOpenBooster(BoosterName::Cakes));
  EventManager::Fire(UnboxingEffect_Finish{});
  RunSeconds(5);
  EXPECT_FALSE(baker->IsVisiable());
  EXPECT_FALSE(baker->GetObject().IsActiveSelf());
}

// A character found openable while a window is up waits for the last window to go before the map turns to it.
TEST_F(NpcTest, AnOpenableCharacterIsCentredOnlyOnceTheLastWindowCloses) {
  OpenMap(17);
  Manager_Window::Instance().TryToHideAllWindows();
  RunSeconds(2);
  ASSERT_FALSE(Manager_Window::Instance().HasWindows());
  Map_Centering::CenterToTrans(Map_Centering::GetCameraPosition() - 3000, Map_Centering::Reasons::InitNavigation, true);
  RunSeconds(3);
  const float away = Map_Centering::GetCameraPosition();
  MapStarter::Instance()->OpenWindow_Notice(NoticeMessageTypes::factory_full_upgrade);
  RunSeconds(1);
  ASSERT_TRUE(Manager_Window::Instance().HasWindows());
  EventManager::Fire(UnboxingEffect_Finish{});  // the baker looks again, as after an unboxing
  RunSeconds(3);
  EXPECT_FLOAT_EQ(Map_Centering::GetCameraPosition(), away) << "not while the window is up";
  Manager_Window::Instance().TryToHideAllWindows();
  RunSeconds(3);
  EXPECT_GT(std::abs(Map_Centering::GetCameraPosition() - away), 100) << "the map has turned to the baker";
}

TEST_F(NpcTest, NobodyStandsBehindALockerThatIsNotOpen) {
  OpenMap(17);
  EXPECT_FALSE(Get<BoosterNPC>("NPC_Freeze")->GetObject().IsActiveSelf());
}

// The tasks' character speaks for the daily tasks only until they open: once open, nobody stands there.
TEST_F(NpcTest, TheTasksCharacterStandsOnlyUntilTheDailyTasksOpen) {
  OpenMap(16);
  const Ref<TaskNPC> guide = Get<TaskNPC>("NPC_Tasks");
  ASSERT_TRUE(guide);
  ASSERT_FALSE(Controller_Task::Instance()->IsOpen());
  EXPECT_TRUE(guide->IsVisiable());
  EXPECT_TRUE(guide->GetObject().IsActiveSelf());
  // Nor before the level it waits for.
  const Ref<Level> shown = guide->ShowLevel;
  guide->ShowLevel = MapStarter::FindLevelById(LevelId("NewYork", 1, 7));
  ASSERT_TRUE(guide->ShowLevel);
  EXPECT_FALSE(guide->IsVisiable());
  guide->ShowLevel = shown;
  ASSERT_TRUE(Controller_Task::Instance()->TryOpen());
  EXPECT_FALSE(guide->IsVisiable());
}

// While a character on the map has a gift to hand over, a replay asked for opens nothing: the gift comes first.
TEST_F(NpcTest, AReplayOpensNothingWhileACharacterHasAGiftToHandOver) {
  OpenMap(17);
  ASSERT_TRUE(MapStarter::IsAnyOpenableNPC());
  // The baker's own lesson points at her; a replay would wait for its end anyway.
  Controller_Tutorial& lessons = *Controller_Tutorial::Instance();
  if (lessons.IsTutorialActive()) lessons.FinishTutorial(lessons.CurTutorialName());
  ASSERT_FALSE(lessons.IsTutorialActive());
  MapStarter::Instance()->TryReplayLevel(LevelId("NewYork", 1, 2));
  RunSeconds(1);
  EXPECT_FALSE(Manager_Window::Instance().HasActiveWindowType(WindowType::PlayWindow));
}

}  // namespace
