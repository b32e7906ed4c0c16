#include <gmock/gmock.h>

#include <string>

#include "base/format.h"
#include "base/strings.h"
#include "boot/profile/user_data.h"
#include "cooking/map/handlers/map_handler.h"
#include "cooking/map/map_centering.h"
#include "cooking/map/map_starter.h"
#include "cooking/map/scroll_camera.h"
#include "cooking/map/world/factory.h"
#include "cooking/state/campaign/controller_factory.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/core/controller_pause.h"
#include "cooking/state/economy/controller_advertisement.h"
#include "cooking/state/economy/controller_balance.h"
#include "cooking/state/economy/controller_boosters.h"
#include "cooking/state/extra_maps/controller_food_court.h"
#include "cooking/state/flow/controller_map.h"
#include "cooking/state/messaging/controller_statistics.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/ui/common_windows/small_windows.h"
#include "cooking/ui/common_windows/window_buy_spoons.h"
#include "cooking/ui/common_windows/window_notice.h"
#include "cooking/ui/map_windows/map_windows.h"
#include "cooking/ui/map_windows/window_factory.h"
#include "cooking/ui/windows/controller_window.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/animation/vector_clip.h"
#include "engine/content/content_files.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "events/progress_events.h"
#include "framework/events/event_manager.h"
#include "support/cooking_test.h"
#include "support/profile_writes.h"

namespace {

/// The bakery in the lobby's scene, open, with batches of 10 into a shelf of 12 at its first level.
class FactoryTest : public CookingTest {
 protected:
  void Open(int batch, int held, int level = 0, std::string_view bakeMilliseconds = "14400000", bool unlocked = true) {
    std::string defs = Strings::Replace(ContentFiles::Read("Configs/Configs/DefsConfig.xml"), R"(time="14400000")",
                                        Format(R"(time="{0}")", bakeMilliseconds));
    const size_t from = defs.find("<factory "), to = defs.find("</factory>");
    defs.replace(from, to - from, R"(<factory enabled="true" min_level="0" restore_price="10" speed_up_time="30">
      <level real="30" cakes="10" capacity="12"/><level real="40" cakes="11" capacity="14"/>
      <level real="50" cakes="12" capacity="16"/><level real="60" cakes="13" capacity="18"/><level cakes="14" capacity="20"/>)");
    // Closed, it opens only at a level far ahead.
    if (!unlocked) defs = Strings::Replace(defs, R"(min_level="0")", R"(min_level="40")");
    if (!_enabled) defs = Strings::Replace(defs, R"(<factory enabled="true")", R"(<factory enabled="false")");
    defs.replace(defs.find("</tutorials>"), 0, _lesson);
    SetDefs(defs);
    OpenGameScene(Strings::Replace(
        Strings::Replace(
            Strings::Replace(
                Strings::Replace(
                    R"({"Jewel":10,"CookSaveData":"<root><tutorial><tutorial name=\"Story\" value=\"true\"/></tutorial>)"
                    R"(<boosters><booster name=\"Cakes\" count=\"HELD\" opened=\"true\"/></boosters>)"
                    R"(<factory unlocked=\"UNLOCKED\" level=\"LEVEL\" cakes=\"BATCH\"/>)"
                    R"(<progress show_factory=\"true\" city=\"NewYork\" region=\"0\" level=\"1\" )"
                    R"(finish_city=\"NewYork\" finish_region=\"0\" finish_level=\"0\" finish_sublevel=\"0\">)"
                    R"(<city name=\"NewYork\"><region index=\"0\" progress=\"0,30,1|\"/></city></progress></root>"})",
                    "HELD", ToText(held)),
                "BATCH", ToText(batch)),
            "LEVEL", ToText(level)),
        "UNLOCKED", unlocked ? "true" : "false"));
    RunFrames(30);
    _factory =
        Spawn(R"(<Object><Canvas/><Object use="cooking/map/factory"/></Object>)")->GetComponentInChildren<Factory>();
    RunFrames(2);
  }
  template <class T>
  static Ref<T> Shown() {
    RunFrames(90);
    const Ref<Controller_Window> window = Manager_Window::Instance().CurrentWindow();
    return window && window->IsVisible() ? window->GetComponent<T>() : nullptr;
  }
  static int Held() { return Controller_Boosters::Instance()->GetBoosterCount(BoosterName::Cakes); }
  static Controller_Factory& Bakery() { return *Controller_Factory::Instance(); }

  Ref<Factory> _factory;
  bool _enabled = true;
  std::string _lesson;
};

TEST_F(FactoryTest, ABatchThatDoesNotFitAsksFirstAndDropsWhatFits) {
  Open(10, 8);
  EXPECT_TRUE(_factory->CakesBox->IsActiveSelf());
  EXPECT_EQ(_factory->CakesBox->StandCountText->GetText(), "x10");
  _factory->TryDropCakes();
  const Ref<Window_Factory_Almost_Full> window = Shown<Window_Factory_Almost_Full>();
  ASSERT_TRUE(window);
  EXPECT_EQ(Held(), 8) << "nothing is dropped before the player agrees";
  EXPECT_TRUE(window->CollectButton->IsActiveSelf());
  EXPECT_EQ(window->CollectButtonText->GetText(), "Take 4");
  EXPECT_EQ(window->CakeText->GetText(), "8/12");
  EXPECT_EQ(window->Description_0->GetText(),
            "Your shelf holds 12, and there is room for only 4 cupcakes more. The rest of the batch will be lost.");
  EXPECT_THAT(window->Description_1->GetText(), testing::HasSubstr("fills it up to 12."));
  EXPECT_FLOAT_EQ(window->Progress->FillAmount(), 0.08f + 0.92f * 8 / 20) << "measured on the best bakery's shelf";

  window->OnCollect();
  RunFrames(30);
  const Ref<Text> lost = Get<Text>("CakeLost/Count");
  ASSERT_TRUE(lost) << "the lost cakes crumble over the bakery";
  EXPECT_EQ(lost->GetText(), "-6");
  RunFrames(30);
  EXPECT_EQ(Held(), 12) << "four of the ten fit";
  EXPECT_EQ(Bakery().Cakes(), 0) << "the six others are lost";
  EXPECT_FALSE(_factory->CakesBox->IsActiveSelf());
  EXPECT_TRUE(_factory->TimerPanel->IsActiveSelf()) << "the oven starts the next batch";
}

TEST_F(FactoryTest, RoomForOneCakeIsToldInTheSingular) {
  Open(10, 11);
  _factory->TryDropCakes();
  const Ref<Window_Factory_Almost_Full> window = Shown<Window_Factory_Almost_Full>();
  ASSERT_TRUE(window);
  EXPECT_THAT(window->Description_0->GetText(), testing::HasSubstr("room for only 1 cupcake more"));
}

TEST_F(FactoryTest, ABatchThatFitsExactlyIsDroppedAtOnce) {
  Open(10, 2);
  _factory->TryDropCakes();
  RunFrames(30);
  EXPECT_EQ(Held(), 12);
  EXPECT_FALSE(Manager_Window::Instance().HasWindows());
}

TEST_F(FactoryTest, AFullShelfOffersNothingToTake) {
  Open(10, 12);
  _factory->TryDropCakes();
  const Ref<Window_Factory_Almost_Full> window = Shown<Window_Factory_Almost_Full>();
  ASSERT_TRUE(window);
  EXPECT_FALSE(window->CollectButton->IsActiveSelf());
  EXPECT_TRUE(window->FullWindow->IsActiveSelf());
  EXPECT_FALSE(window->HavePlaceWindow->IsActiveSelf());
}

// The open bakery shows its level's picture and stand; while it bakes its countdown shows and the stand is away, and a
// batch waiting puts the stand out with its count and puts the countdown away; dropping it turns it round again.
TEST_F(FactoryTest, TheBakeryShowsItsCountdownWhileBakingAndItsStandWithTheCountOnceABatchWaits) {
  Open(0, 0, 1);
  const auto shown = [&](const char* part) { return _factory->GetTransform().Find(part)->GetObject().IsActiveSelf(); };
  EXPECT_TRUE(shown("Opened"));
  EXPECT_FALSE(shown("Closed"));
  EXPECT_EQ(_factory->GetTransform().Find("Opened")->GetObject().GetComponent<Image>()->GetSprite(),
            Sprite::Get("citymap/bakery_1"));
  EXPECT_TRUE(shown("Timer")) << "baking";
  EXPECT_FALSE(shown("Stand") || shown("StandGlow"));
  const Ref<VectorClip> steam = _factory->GetTransform().Find("Opened/Steam")->GetObject().GetComponent<VectorClip>();
  EXPECT_TRUE(steam->IsPlaying()) << "the oven works";
  // The tubes squash once, a second after the map opens.
  const Ref<Transform> tubes = _factory->GetTransform().Find("Opened/Tubes");
  RunSeconds(1.3f - 2.f / 60);
  EXPECT_NEAR(tubes->LocalScale().x, 0.8f, 0.03f);
  RunSeconds(0.3f);
  EXPECT_NEAR(tubes->LocalScale().x, 1.2f, 0.03f);
  RunSeconds(1);
  EXPECT_NEAR(tubes->LocalScale().x, 1, 0.01f);

  Bakery().ForceRestoreOneCake();
  RunFrames(2);
  EXPECT_FALSE(steam->IsPlaying()) << "a batch waits, the oven rests";
  EXPECT_TRUE(shown("Stand") && shown("StandGlow"));
  EXPECT_EQ(_factory->GetTransform().Find("Stand/Count/Label")->GetObject().GetComponent<Text>()->GetText(), "x11");
  EXPECT_EQ(_factory->GetTransform().Find("Stand")->GetObject().GetComponent<Image>()->GetSprite(),
            Sprite::Get("citymap/stand_1"));
  EXPECT_FALSE(shown("Timer")) << "a batch waits";
  _factory->TryDropCakes();
  RunFrames(5);
  EXPECT_EQ(Held(), 11);
  EXPECT_FALSE(shown("Stand") || shown("StandGlow"));
  EXPECT_TRUE(shown("Timer")) << "baking again";
  TakeErrors();
}

// A bakery not yet open shows its closed look, and a tap on it or on the map's cupcake button asks about it.
TEST_F(FactoryTest, AClosedBakeryShowsItIsClosedAndItsTapsAskAboutIt) {
  Open(0, 0, 0, "14400000", false);
  ASSERT_TRUE(Bakery().IsLocked());
  EXPECT_TRUE(_factory->GetTransform().Find("Closed")->GetObject().IsActiveSelf());
  EXPECT_FALSE(_factory->GetTransform().Find("Opened")->GetObject().IsActiveSelf());
  _factory->TryDropCakes();
  EXPECT_TRUE(Shown<Window_Billboard>()) << "the question of where it opens";
  Manager_Window::Instance().CurrentWindow()->Hide();
  RunFrames(60);
  const Ref<SceneObject> button = Spawn("<Object><Button/><Button_Cupcake/></Object>");
  RunFrames(2);
  button->GetComponent<Button_Cupcake>()->OnClick();
  EXPECT_TRUE(Shown<Window_Billboard>());
  TakeErrors();
}

// A bakery switched off in the definitions shows its disabled look only, and the map has no cupcake button for it.
TEST_F(FactoryTest, ASwitchedOffBakeryShowsOnlyItsDisabledLookAndNoButton) {
  _enabled = false;
  Open(0, 0);
  ASSERT_TRUE(Bakery().IsDisabled());
  std::string shown;
  for (const char* look : {"Opened", "Closed", "Disabled", "Upgrade"}) {
    const Ref<Transform> part = _factory->GetTransform().Find(look);
    if (part && part->GetObject().IsActiveSelf()) shown += std::string(look) + " ";
  }
  EXPECT_EQ(shown, "Disabled ");
  const Ref<SceneObject> button = Spawn("<Object><Button/><Button_Cupcake/></Object>");
  RunFrames(2);
  EXPECT_FALSE(button->IsActiveSelf());
  TakeErrors();
}

TEST_F(FactoryTest, WithoutABatchATapShowsTheUpgradeAndItsBar) {
  // Five levels: at the third, the bar is three fifths full.
  Open(0, 0, 2);
  _factory->TryDropCakes();
  const Ref<Window_Factory_Upgrade> window = Shown<Window_Factory_Upgrade>();
  ASSERT_TRUE(window);
  EXPECT_FLOAT_EQ(window->LevelProgress->FillAmount(), 0.6f);
  ASSERT_GT(window->LevelObjs.size(), 2u);
  for (size_t level = 0; level < window->LevelObjs.size(); ++level) {
    EXPECT_EQ(window->LevelObjs[level]->IsActiveSelf(), level == 2) << "only the bakery as it is now shows";
  }
  EXPECT_EQ(window->AmountText->GetText(), "12");
  EXPECT_EQ(window->CakeCountText->GetText(), "13");
  EXPECT_EQ(window->DiffText->GetText(), "+1");
  EXPECT_EQ(window->CostText->GetText(), "50");
  EXPECT_TRUE(window->UpgradeButton->IsActiveSelf());
  EXPECT_FALSE(window->Stars->IsActiveSelf());
  EXPECT_EQ(window->CakeTimeText->GetText(), "A batch bakes in 4h 0m");

  // Too few spoons take none, and lead to the shop instead.
  ASSERT_LT(Controller_Balance::Instance()->GetReal(), 50);
  window->OnUpgradePressed();
  RunFrames(60);
  EXPECT_EQ(Bakery().Level(), 2);
  EXPECT_TRUE(Shown<Window_Buy_Spoons>());
}

TEST_F(FactoryTest, TheUpgradeButtonAsksBeforeItsGemsAndANoKeepsThem) {
  Open(0, 0, 2);
  Controller_Balance::Instance()->AddBalance(PriceInfo::FromReal(90), "");
  _factory->TryDropCakes();
  const Ref<Window_Factory_Upgrade> window = Shown<Window_Factory_Upgrade>();
  ASSERT_TRUE(window);
  const int gems = Controller_Balance::Instance()->GetReal();
  window->UpgradeButton->Click();
  RunSeconds(1);
  EXPECT_EQ(Get<Text>("BigVariant/Body/Column/Description")->GetText(), "Spend 50 gems on this?");
  RunScript("tap BigVariant/Close\nwait 1");
  EXPECT_EQ(Bakery().Level(), 2);
  EXPECT_EQ(Controller_Balance::Instance()->GetReal(), gems);

  window->UpgradeButton->Click();
  RunScript("wait 1\ntap BigVariant/Body/Ok\nwait 1");
  EXPECT_EQ(Bakery().Level(), 3);
  EXPECT_EQ(Controller_Balance::Instance()->GetReal(), gems - 50);
  EXPECT_FALSE(Manager_Window::Instance().HasWindows()) << "the window closes on the upgrade";
}

// The full-shelf notice that offers the upgrade opens it on a yes, and leaves the map as it was on a no.
TEST_F(FactoryTest, TheFullShelfNoticeOpensTheUpgradeOnlyOnAYes) {
  Open(0, 0, 2);
  for (const auto& [button, opens] : {std::pair{"BigVariant/Body/Ok", true}, {"BigVariant/Close", false}}) {
    MapStarter::Instance()->OpenWindow_Notice(NoticeMessageTypes::factory_full_upgrade);
    ASSERT_TRUE(Shown<Window_Notice>()) << button;
    RunScript(Format("tap {0}\nwait 1", button));
    EXPECT_EQ(static_cast<bool>(Shown<Window_Factory_Upgrade>()), opens) << button;
    if (opens) Manager_Window::Instance().CurrentWindow()->Hide();
    RunFrames(60);
    EXPECT_FALSE(Manager_Window::Instance().HasWindows()) << button;
  }
}

TEST_F(FactoryTest, TheBestBakeryShowsItsCrownAndNoUpgrade) {
  Open(0, 0, 4);
  _factory->OnUpgradeButtonClick();
  const Ref<Window_Factory_Upgrade> window = Shown<Window_Factory_Upgrade>();
  ASSERT_TRUE(window);
  EXPECT_TRUE(window->Stars->IsActiveSelf());
  EXPECT_TRUE(window->BestIcon->GetObject().IsActiveSelf());
  EXPECT_EQ(window->CakeCountText->GetText(), "0");
  EXPECT_FALSE(window->DiffText->GetObject().IsActiveSelf());
  EXPECT_FALSE(window->UpgradeButton->IsActiveSelf());
  EXPECT_TRUE(_factory->BestItems.at(0)->IsActiveSelf());
}

TEST_F(FactoryTest, ABatchOfMoreThanADayCountsItsWholeHours) {
  Open(0, 0, 0, "95400000");
  _factory->OnUpgradeButtonClick();
  const Ref<Window_Factory_Upgrade> window = Shown<Window_Factory_Upgrade>();
  ASSERT_TRUE(window);
  EXPECT_EQ(window->CakeTimeText->GetText(), "A batch bakes in 26h 30m");
}

TEST(FactoryWindows, TheShelfCountsOneTwoToFourAndTheRest) {
  for (const auto& [count, key] : {std::pair{1, Window_Factory_Almost_Full::CakesSingular},
                                   {2, Window_Factory_Almost_Full::CakesPlural0},
                                   {4, Window_Factory_Almost_Full::CakesPlural0},
                                   {0, Window_Factory_Almost_Full::CakesPlural1},
                                   {5, Window_Factory_Almost_Full::CakesPlural1}}) {
    EXPECT_STREQ(Window_Factory_Almost_Full::PluralKey(count), key) << count;
  }
  EXPECT_FLOAT_EQ(Window_Factory_Almost_Full::Fill(0, 20), 0.08f);
  EXPECT_FLOAT_EQ(Window_Factory_Almost_Full::Fill(20, 20), 1.f);
  EXPECT_FLOAT_EQ(Window_Factory_Almost_Full::Fill(30, 20), 1.f);
}

// The countdown window writes its clock once a minute, so it shows hours and minutes: seconds would stand still.
TEST_F(FactoryTest, TheCountdownWindowShowsHoursAndMinutesAndFollowsTheMinute) {
  Open(0, 0);
  Manager_Window::Instance().ShowWindow<Window_Reset_Cake_Timer>([](Window_Reset_Cake_Timer& w) { w.Show(); });
  const Ref<Window_Reset_Cake_Timer> window = Shown<Window_Reset_Cake_Timer>();
  ASSERT_TRUE(window);
  EXPECT_EQ(window->TimerText->GetText(), "4h 0m");
  EXPECT_EQ(window->DescriptionText->GetText(), "Bake the batch now for 10 gems, or wait for the oven.");
  EXPECT_EQ(window->LevelImage->GetSprite().Name(), window->LevelSprites.front().Name());
  EXPECT_FALSE(window->PlayAdButton->IsActiveSelf()) << "the kitchens' adverts offer no placement";
  Skip(TimeSpan::FromSeconds(70));
  RunFrames(2);
  EXPECT_EQ(window->TimerText->GetText(), "3h 59m");
}

// Too few spoons for the batch open the spoon purchase and take nothing; enough buy it and close the window.
TEST_F(FactoryTest, TheCountdownWindowBuysTheBatchOnlyWithSpoonsEnough) {
  Open(0, 0);
  const int price = Bakery().RestoreCakesPrice().Real;
  ASSERT_GT(price, 0);
  const auto open = [] {
    Manager_Window::Instance().ShowWindow<Window_Reset_Cake_Timer>([](Window_Reset_Cake_Timer& w) { w.Show(); });
    return Shown<Window_Reset_Cake_Timer>();
  };
  // A window that closes may go with its object, so its handle is asked first.
  const auto showing = [](const Ref<Window_Reset_Cake_Timer>& window) {
    return window && window->GetComponent<Controller_Window>()->IsVisible();
  };
  UserData::Instance()->Jewel = price - 1;
  Ref<Window_Reset_Cake_Timer> window = open();
  ASSERT_TRUE(window);
  window->OnTryRestore();
  RunFrames(30);
  EXPECT_EQ(UserData::Instance()->Jewel.Value(), price - 1);
  EXPECT_EQ(Bakery().Cakes(), 0);
  EXPECT_TRUE(showing(window)) << "the window stays";
  EXPECT_TRUE(Shown<Window_Buy_Spoons>());
  Manager_Window::Instance().TryToHideAllWindows();
  RunFrames(60);

  UserData::Instance()->Jewel = price;
  window = open();
  ASSERT_TRUE(window);
  window->OnTryRestore();
  RunFrames(60);
  EXPECT_EQ(UserData::Instance()->Jewel.Value(), 0);
  EXPECT_GT(Bakery().Cakes(), 0);
  EXPECT_FALSE(showing(window));
}

// The clip's end: a skipped one only closes the window; a finished one bakes half an hour sooner when no more than
// that is left, and reports it, and either way tells the player.
TEST_F(FactoryTest, TheCountdownClipSpeedsTheOvenOnlyWhenFinishedWithinItsHalfHour) {
  Open(0, 0);
  EXPECT_EQ(Window_Reset_Cake_Timer::AdSpeedUpText(120), "Watch a short clip to bake 2 h sooner.");
  EXPECT_EQ(Window_Reset_Cake_Timer::AdSpeedUpText(90), "Watch a short clip to bake 1 h sooner.");
  const auto open = [] {
    Manager_Window::Instance().ShowWindow<Window_Reset_Cake_Timer>([](Window_Reset_Cake_Timer& w) { w.Show(); });
    return Shown<Window_Reset_Cake_Timer>();
  };
  const auto reported = [] {
    int count = 0;
    for (const auto& e : Controller_Statistics::Instance()->RecentEvents()) {
      count += e.Name == "video_cake" && e.Details1 == "rewarded_video" && e.Details2 == "speed_up";
    }
    return count;
  };
  const auto notice = [] {
    const Ref<Notification_Ad> shown = Shown<Notification_Ad>();
    const std::string text = shown ? Get<Text>("Notification_Ad/Page/Panel/Body/Message")->GetText() : "";
    if (shown) shown->Controller().Hide();
    RunFrames(60);
    return text;
  };
  const std::string told = "Your cupcakes are out of the oven!";

  Ref<Window_Reset_Cake_Timer> window = open();
  ASSERT_TRUE(window);
  window->OnPlayAd();
  EXPECT_FALSE(window->PlayAdButton->IsActiveSelf());
  EXPECT_EQ(Controller_Advertisement::Instance()->AdShowAttemptsInCurrentSession().back(), "cupcake_cooldown");
  Controller_Pause::Instance()->UnpauseBy(Controller_Advertisement::Instance().Get());
  window->OnAdFinish(false);
  EXPECT_FALSE(Shown<Window_Reset_Cake_Timer>());
  EXPECT_EQ(notice(), "") << "a skipped clip only closes the window";

  window = open();
  ASSERT_TRUE(window);
  const int left = Bakery().CakesRemainingTime();
  window->OnAdFinish(true);
  EXPECT_EQ(Bakery().CakesRemainingTime(), left) << "four hours are beyond the clip";
  EXPECT_FALSE(Shown<Window_Reset_Cake_Timer>());
  EXPECT_EQ(notice(), told);
  EXPECT_EQ(reported(), 0);

  Skip(TimeSpan::FromMinutes(215));
  RunFrames(3);
  window = open();
  ASSERT_TRUE(window);
  window->OnAdFinish(true);
  EXPECT_EQ(notice(), told);
  RunFrames(3);
  EXPECT_GT(Bakery().Cakes(), 0) << "the last 25 minutes are skipped";
  EXPECT_EQ(reported(), 1);
}

}  // namespace

// The map's cupcake counter: the bakery's level in its picture, the cupcakes held of all it holds, and a tap that
// brings the bakery into view even with no cupcakes held, rather than offer its upgrade.
TEST_F(FactoryTest, TheCupcakeCounterShowsTheBakerysLevelAndATapOpensNoWindow) {
  Open(0, 0, 2);
  const Ref<SceneObject> counter = Spawn(R"(<Object use="kit/counter" icon="icons/cake">
      <Button OnClick="OnClick"/><Button_Cupcake/>
      <View_Storage_UI FactoryIcon="@Icon:Image" CounterText="@Value:Text" LevelSprites="icons/cake icons/lock"/>
    </Object>)");
  RunFrames(2);
  const Ref<View_Storage_UI> storage = counter->GetComponent<View_Storage_UI>();
  EXPECT_EQ(storage->CounterText->GetText(), "0/16");
  EXPECT_EQ(storage->FactoryIcon->GetSprite().Name(), storage->LevelSprites.back().Name())
      << "a level past the list takes its last picture";
  counter->GetComponent<Button>()->Click();
  RunFrames(90);
  EXPECT_FALSE(Manager_Window::Instance().HasWindows());
}

// More cupcakes than the bakery holds (a bundle's) read as a count, never as "20/16", which looks like a fault.
TEST_F(FactoryTest, TheCupcakeCountReadsAgainstTheShelfOnlyWhileItHoldsThemAll) {
  Open(0, 20, 2);
  EXPECT_EQ(View_Storage_UI::CountText(5), "5/16");
  EXPECT_EQ(View_Storage_UI::CountText(16), "16/16");
  EXPECT_EQ(View_Storage_UI::CountText(20), "20");
}

// Views redraw on each of the bakery's events, so their order and their silence count.
TEST_F(FactoryTest, AnUpgradeTellsTheBatchThenTheLevelThenTheTimerAndAFullShelfTellsNothing) {
  // Level 3 shelves 18: the upgrade fills the shelf that these 18 cakes already take.
  Open(0, 18, 2);
  std::string heard;
  const ListenerToken cakes = EventManager::Subscribe<Factory_CakesCountChange>(
      this, [&heard](const Factory_CakesCountChange& e) { heard += Format("cakes {0} ", e.Cakes); });
  const ListenerToken upgrade =
      EventManager::Subscribe<Factory_Upgrade>(this, [&heard](const Factory_Upgrade&) { heard += "upgrade "; });
  const ListenerToken timer = EventManager::Subscribe<Factory_TimerChange>(
      this,
      [&heard](const Factory_TimerChange& e) { heard += e.Timer == TimeDelta() ? "timer 0 " : "timer running "; });
  Controller_Balance::Instance()->AddBalance(PriceInfo::FromReal(90), "");
  ASSERT_TRUE(Bakery().TryUpdate("NewYork"));
  EXPECT_EQ(heard, "cakes 13 upgrade timer 0 ") << "a stocked bakery's timer stands at zero";

  heard.clear();
  int dropped = 0;
  EXPECT_FALSE(Bakery().DropCakes("NewYork", dropped));
  EXPECT_EQ(heard, "") << "nothing moves onto a full shelf";
  EXPECT_EQ(Bakery().Cakes(), 13);
  EventManager::Unsubscribe<Factory_CakesCountChange>(cakes);
  EventManager::Unsubscribe<Factory_Upgrade>(upgrade);
  EventManager::Unsubscribe<Factory_TimerChange>(timer);
}

// An empty bakery's countdown ticks once a second for the clocks that show it; a stocked one has nothing to count.
TEST_F(FactoryTest, TheTimerTicksEachSecondOnlyWhileTheBakeryIsEmpty) {
  Open(0, 0);
  int ticks = 0;
  const ListenerToken timer =
      EventManager::Subscribe<Factory_TimerChange>(this, [&ticks](const Factory_TimerChange&) { ++ticks; });
  const auto seconds = [](int count) {
    for (int second = 0; second < count; ++second) {
      Skip(TimeSpan::FromSeconds(1));
      RunFrames(3);
    }
  };
  seconds(4);
  EXPECT_EQ(ticks, 4);
  Bakery().ForceRestoreOneCake();
  seconds(1);  // the next tick tells the zero
  ticks = 0;
  seconds(4);
  EXPECT_EQ(ticks, 0) << "a stocked bakery's timer stands at zero";
  EventManager::Unsubscribe<Factory_TimerChange>(timer);
}

namespace {

// What the bakery holds and what it cost, as a restart reads it.
struct Oven {
  int Spoons, Level, Batch, Held;
  bool operator==(const Oven&) const = default;
};

// A drop sends the batch flying into the counter, crumbles what is lost and tells the lesson the cakes were taken.
TEST_F(FactoryTest, ADropFliesItsCakesCrumblesTheLostAndTellsTheLesson) {
  _lesson = R"x(<tutorial name="Take" region="(NewYork,0)"><step event="drop_cakes"/><step event="skip"/></tutorial>)x";
  Open(10, 8);
  Controller_Tutorial& lessons = *Controller_Tutorial::Instance();
  lessons.FinishTutorial(lessons.CurTutorialName());
  lessons.ForceBeginTutorialForDebug("Take");
  ASSERT_EQ(lessons.CurTutorialName(), "Take");
  ASSERT_EQ(lessons.CurStepIndex(), 0);
  _factory->DropCakes(6);
  RunFrames(2);
  const Ref<Transform> canvas = Get("CakeFlight")->GetTransform().Parent();
  int flying = 0;
  for (int i = 0; i < canvas->ChildCount(); ++i) flying += canvas->GetChild(i)->GetObject().Name() == "CakeFlight";
  EXPECT_EQ(flying, 4) << "the four that fit fly";
  EXPECT_EQ(Get<Text>("CakeLost/Count")->GetText(), "-6");
  EXPECT_EQ(lessons.CurStepIndex(), 1) << "the lesson heard the drop";

  // Nothing to drop tells the lesson nothing.
  _factory->DropCakes(0);
  EXPECT_EQ(lessons.CurStepIndex(), 1);
  EXPECT_THAT(TakeErrors(), testing::Contains(testing::HasSubstr("Factory. Can't drop cakes")));
}

// Each upgrade dresses the bakery at its new level at once, and shows its building clip half a second on, put away
// once it has played.
TEST_F(FactoryTest, AnUpgradePlaysTheBuildingClipAndPutsItAway) {
  Open(0, 0);
  const Ref<SceneObject> build = &_factory->GetTransform().Find("Opened/Build")->GetObject();
  ASSERT_FALSE(build->IsActiveSelf());
  Controller_Balance::Instance()->AddBalance(PriceInfo::FromReal(90), "");
  ASSERT_TRUE(Bakery().TryUpdate("NewYork"));
  RunFrames(1);
  EXPECT_EQ(_factory->GetTransform().Find("Opened")->GetObject().GetComponent<Image>()->GetSprite(),
            Sprite::Get("citymap/bakery_1"));
  EXPECT_TRUE(build->IsActiveSelf());
  const Ref<VectorClip> clip = build->GetComponent<VectorClip>();
  EXPECT_FALSE(clip->IsPlaying()) << "it waits half a second";
  RunSeconds(0.6);
  EXPECT_TRUE(clip->IsPlaying());
  for (int i = 0; i < 40 && build->IsActiveSelf(); ++i) RunSeconds(0.5);
  EXPECT_FALSE(build->IsActiveSelf()) << "played, it is put away";
  TakeErrors();
}

// The first map start with the bakery open cuts its ribbon once, and dresses it at its level as the ribbon goes; the
// next start shows it dressed straight away.
TEST_F(FactoryTest, AnOpenBakeryIsRevealedOnlyOnce) {
  Open(0, 0, 1);
  Controller_Progress& progress = *Controller_Progress::Instance();
  progress.SetShowFactory(false);
  const auto spawn = [&] {
    // Its ribbon is cut over a level of the player's own region.
    return Spawn(R"(<Object><Canvas/><Object use="cooking/map/factory" centerLevel="1"/></Object>)")
        ->GetComponentInChildren<Factory>();
  };
  const auto look = [](const Ref<Factory>& factory) {
    return std::string(
        factory->GetTransform().Find("Opened")->GetObject().GetComponent<Image>()->GetSprite().ShortName());
  };
  const Ref<Factory> first = spawn();
  RunFrames(30);
  EXPECT_TRUE(progress.ShowFactory()) << "kept as shown";
  const Ref<Transform> ribbon = first->GetTransform().Find("RevealRoot");
  EXPECT_EQ(ribbon->ChildCount(), 1) << "the ribbon is up";
  EXPECT_EQ(look(first), "bakery_0") << "not yet dressed";
  for (int i = 0; i < 40 && ribbon->ChildCount() > 0; ++i) RunSeconds(0.5);
  EXPECT_EQ(ribbon->ChildCount(), 0) << "cut, it goes";
  EXPECT_EQ(look(first), "bakery_1");

  const Ref<Factory> again = spawn();
  RunFrames(30);
  EXPECT_EQ(again->GetTransform().Find("RevealRoot")->ChildCount(), 0) << "no second ribbon";
  EXPECT_EQ(look(again), "bakery_1");
  TakeErrors();
}

// The town map's cupcake button brings the camera to the bakery.
TEST_F(FactoryTest, TheCupcakeButtonCentresTheMapOnTheBakeryButNotOnAnEventsMap) {
  Open(0, 0);
  // The camera stands still under a lesson.
  Controller_Tutorial& lessons = *Controller_Tutorial::Instance();
  lessons.FinishTutorial(lessons.CurTutorialName());
  Spawn(R"(<Object name="Rig">
    <Object name="Cam" at="540 0 -10"><Camera OrthographicSize="960"/><Scroll_Camera Controller="@Map"/><Map_Centering/></Object>
    <Object name="Map" size="12000 1920" pivot="0 0.5"><Canvas Mode="World" Camera="@Cam"/>
      <Controller_Camera_Scroll Content="@."/><HitArea/></Object></Object>)");
  RunFrames(2);
  const Ref<Factory> bakery = MapStarter::FindFirstFactory();
  ASSERT_TRUE(bakery && bakery->MapCenteringDummy);
  const float target = Scroll_Camera::Instance()->ClampPosition(bakery->MapCenteringDummy->Position().x, 0).x;
  const float away = Scroll_Camera::Instance()->ClampPosition(target > 6000 ? target - 4000 : target + 4000, 0).x;
  Map_Centering::CenterToTrans(away, Map_Centering::Reasons::InitNavigation, true);
  RunSeconds(3);
  ASSERT_GT(std::abs(Map_Centering::GetCameraPosition() - target), 100) << "the camera starts away from it";
  const Ref<SceneObject> button = Spawn(R"(<Object><Button OnClick="OnClick"/><Button_Cupcake/></Object>)");
  RunFrames(2);
  button->GetComponent<Button>()->Click();
  RunSeconds(3);
  EXPECT_NEAR(Map_Centering::GetCameraPosition(), target, 1);

  // An event's map takes no cupcakes from this bakery: there the button is off and a tap leaves the camera be.
  Controller_Map::Instance()->ClearMapScene();
  Controller_Food_Court::Instance()->StartMap("NewYork");
  RunSeconds(3);
  ASSERT_TRUE(MapHandler::IsCustomMap());
  if (lessons.IsTutorialActive()) lessons.FinishTutorial(lessons.CurTutorialName());
  if (!MapStarter::FindFirstFactory()) Spawn(R"(<Object><Canvas/><Object use="cooking/map/factory"/></Object>)");
  RunFrames(2);
  const Ref<Factory> other = MapStarter::FindFirstFactory();
  ASSERT_TRUE(other);
  const float bakeryThere = Scroll_Camera::Instance()->ClampPosition(other->MapCenteringDummy->Position().x, 0).x;
  Map_Centering::CenterToTrans(away, Map_Centering::Reasons::InitNavigation, true);
  RunFrames(2);
  ASSERT_GT(std::abs(Map_Centering::GetCameraPosition() - bakeryThere), 1000);
  const Ref<SceneObject> there = Spawn(R"(<Object><Button OnClick="OnClick"/><Button_Cupcake/></Object>)");
  RunFrames(2);
  EXPECT_FALSE(there->GetComponent<Button>()->Interactable());
  there->GetComponent<Button_Cupcake>()->OnClick();
  RunSeconds(3);
  EXPECT_GT(std::abs(Map_Centering::GetCameraPosition() - bakeryThere), 1000) << "not brought to the bakery";
  TakeErrors();
}
}  // namespace

// Each paid or paying step of the bakery keeps its price, its level, its batch and the cakes it gave in one write:
// after a kill at any write the restart finds all of the step or none of it.
TEST_F(FactoryTest, AKillAfterAnyWriteOfAnUpgradeADropOrARestoreLeavesAllOfItOrNone) {
  struct Case {
    const char* Name;
    int Batch, ExtraSpoons;
    bool (*Step)();
  };
  const Case cases[] = {
      {"upgrade", 10, 40, [] { return Bakery().TryUpdate("NewYork"); }},
      {"drop", 10, 0,
       [] {
         int dropped = 0;
         return Bakery().DropCakes("NewYork", dropped);
       }},
      {"restore", 0, 0, [] { return Bakery().TryBuyRestoreCakes(); }},
  };
  const auto read = [] {
    return Oven{Controller_Balance::Instance()->GetReal(), Bakery().Level(), Bakery().Cakes(), Held()};
  };
  for (const Case& c : cases) {
    Open(c.Batch, 0);
    if (c.ExtraSpoons) Controller_Balance::Instance()->AddBalance(PriceInfo::FromReal(c.ExtraSpoons), "");
    UserProfileSaveController::Instance()->Save(true);
    const Oven before = read();
    const std::vector<std::string> states = KillStates([&] { ASSERT_TRUE(c.Step()) << c.Name; });
    const Oven after = read();
    ASSERT_NE(before, after) << c.Name;
    ASSERT_GT(states.size(), 1u) << c.Name << " reached the disk";
    for (size_t k = 0; k < states.size(); ++k) {
      RestartFrom(states[k]);
      RunFrames(2);
      const Oven now = read();
      EXPECT_TRUE(now == before || now == after)
          << c.Name << " after write " << k << ": spoons " << now.Spoons << ", level " << now.Level << ", batch "
          << now.Batch << ", held " << now.Held;
    }
  }
}
