#include "cooking/state/config/booster_info.h"
#include "cooking/state/core/controller_pause.h"
#include "cooking/state/core/starter_common.h"
#include "cooking/state/economy/controller_balance.h"
#include "cooking/state/economy/controller_boosters.h"
#include "cooking/state/economy/controller_immortality.h"
#include "cooking/state/economy/controller_lives.h"
#include "cooking/state/flow/controller_sprite_setup.h"
#include "cooking/ui/boosters/booster_button.h"
#include "cooking/ui/boosters/booster_windows.h"
#include "cooking/ui/boosters/holder_booster.h"
#include "cooking/ui/common_windows/window_buy_spoons.h"
#include "cooking/ui/common_windows/window_lives.h"
#include "cooking/ui/windows/back_button.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "platform/device.h"
#include "support/cooking_test.h"

namespace {

constexpr BoosterName Waiter = BoosterName::Waiter;

class EconomyWindowsTest : public CookingTest {
 protected:
  EconomyWindowsTest() {
    StartCooking();
    SetSpoons(0);
    _toastToken = Device::Current().ToastRequested.Add([this](const std::string& text) { _toasts.push_back(text); });
  }
  ~EconomyWindowsTest() override { Device::Current().ToastRequested.Remove(_toastToken); }

  static Manager_Window& Windows() { return Manager_Window::Instance(); }
  static Controller_Boosters& Boosters() { return *Controller_Boosters::Instance(); }
  static Controller_Lives& Lives() { return *Controller_Lives::Instance(); }
  static int Spoons() { return Controller_Balance::Instance()->GetReal(); }
  static void SetSpoons(int spoons) {
    Controller_Balance::Instance()->SubBalance(PriceInfo::FromReal(Spoons()), "test");
    Controller_Balance::Instance()->AddBalance(PriceInfo::FromReal(spoons), "test");
  }
  Ref<Booster_Button> SpawnButton() {
    return Spawn(
               R"(<Object><Canvas SortingOrder="50"/><Object use="cooking/windows/booster_button" booster="Waiter"/></Object>)")
        ->GetComponentInChildren<Booster_Button>();
  }

  /// A tap short of spoons offers the packs that cover the rest.
  static bool BuySpoonsShown() {
    const auto top = Windows().CurrentWindow();
    return top && top->GetComponent<Window_Buy_Spoons>();
  }
  void CloseTop() {
    Windows().CurrentWindow()->Hide();
    RunSeconds(1);
  }

  std::vector<std::string> _toasts;
  ListenerToken _toastToken{};
};

TEST_F(EconomyWindowsTest, RefillingNeedsBothAMissingLifeAndTheSpoons) {
  const int price = Controller_Lives::RestoreAllLivesPrice().Real;
  SetSpoons(price);
  Windows().ShowWindow<Window_Lives>();
  RunScript("wait 1\ntap Buttons/Restore");
  EXPECT_EQ(Spoons(), price);
  // Without an advert to watch, a signed-out player is offered the login; asking friends waits for it.
  EXPECT_TRUE(Get<Transform>("Buttons/Button_Login")->GetObject().IsActiveSelf());
  EXPECT_FALSE(Get<Transform>("Buttons/AskFriends")->GetObject().IsActiveSelf());

  Lives().DropLive();
  SetSpoons(price - 1);
  RunScript("tap Buttons/Restore\nwait 1");
  EXPECT_FALSE(Lives().IsMaxLives());
  EXPECT_TRUE(BuySpoonsShown());
  CloseTop();

  SetSpoons(price);
  RunScript("tap Buttons/Restore\nwait 1");
  EXPECT_TRUE(Lives().IsMaxLives());
  EXPECT_EQ(Spoons(), 0);
  EXPECT_FALSE(Window_Lives::GetActiveInstance());
  EXPECT_EQ(_toasts, std::vector<std::string>());
}

// The spoons' window opens over the lives' one: the back key closes one, then the other.
TEST_F(EconomyWindowsTest, TooFewGemsForARefillLeaveTheWindowToTheBackKey) {
  BackButton::AddCallback([] {});  // as every cooking scene does
  Lives().DropLive();
  Windows().ShowWindow<Window_Lives>();
  RunScript("wait 1\ntap Buttons/Restore\nwait 1");
  EXPECT_TRUE(BuySpoonsShown());
  CloseTop();
  EXPECT_FALSE(BuySpoonsShown());
  ASSERT_TRUE(Window_Lives::GetActiveInstance());
  RunScript("back\nwait 1");
  EXPECT_FALSE(Window_Lives::GetActiveInstance());
}

// One thing, one picture: the booster's buttons, its offers and its rewards all draw the same, in every city.
TEST_F(EconomyWindowsTest, TheMoreCustomersBoosterHasOnePictureEverywhere) {
  const Controller_Sprite_Setup& sprites = *Controller_Sprite_Setup::Instance();
  const Sprite picture = Sprite::Get("boosters/AdvComp");
  for (const Sprite& shown :
       {sprites.GetBoosterSprite(BoosterName::AdvComp, true), sprites.GetBoosterSprite(BoosterName::AdvComp, false),
        sprites.GetRewardIcon("AdvComp"), sprites.GetSmallRewardIcon("AdvComp")})
    EXPECT_EQ(shown.Name(), picture.Name());
  for (const auto& [view, icon] :
       {std::pair{R"(<Object use="cooking/windows/booster_offer_row" booster="AdvComp"/>)", "AdvComp/Plate/Icon"},
        {R"(<Object use="cooking/windows/booster_pictures"/>)", "AdvComp"}}) {
    const Ref<SceneObject> shown = Spawn(Format(R"(<Object><Canvas/>{0}</Object>)", view));
    EXPECT_EQ(Get<Image>(icon)->GetSprite(), picture) << view;
    shown->DestroyNow();
  }
}

TEST_F(EconomyWindowsTest, OnlyAFinishedVideoBringsALife) {
  Lives().DropLive();
  Windows().ShowWindow<Window_Lives>();
  RunSeconds(1);
  Window_Lives::OnAdFinish(false);
  EXPECT_TRUE(!Lives().IsMaxLives() && Window_Lives::GetActiveInstance());
  Window_Lives::OnAdFinish(true);
  EXPECT_TRUE(Lives().IsMaxLives());
  RunScript("wait-for Notification_Ad");
}

TEST_F(EconomyWindowsTest, AnEmptyBoosterButtonSellsTheLastPackAndChoosesTheBooster) {
  const BoosterPackInfo pack = Controller_Boosters::FindBoosterInfo(Waiter)->Packs.Values().back();
  int choices = 0;
  const Ref<Booster_Button> button = SpawnButton();
  // It last saw more than the pack holds, and they were spent while it was hidden.
  Boosters().AddBooster(Waiter, pack.Count + 1);
  button->SetActive(false);
  Boosters().SubBooster(Waiter, pack.Count + 1);
  button->SetActive(true);
  button->Init(false, [&](BoosterName) { ++choices; });
  SetSpoons(pack.Price.Real - 1);
  RunScript("tap Waiter/Plate\nwait 1\ntap Body/Buy\nwait 1");
  EXPECT_TRUE(Controller_Pause::Instance()->IsPaused());
  EXPECT_EQ(choices, 0);
  EXPECT_TRUE(BuySpoonsShown());
  CloseTop();

  SetSpoons(pack.Price.Real + 5);
  // More than a handful of gems: the purchase asks once.
  ASSERT_GT(pack.Price.Real, Starter_Common::GemsSpentWithoutAsking);
  RunScript("tap Body/Buy\nwait 1");
  EXPECT_EQ(Spoons(), pack.Price.Real + 5);
  RunScript("tap BigVariant/Body/Ok\nwait 1");
  EXPECT_EQ(Spoons(), 5);
  EXPECT_EQ(choices, 1);
  EXPECT_EQ(Get<Text>("HaveValue")->GetText(), Format("x{0}", pack.Count));
  EXPECT_FALSE(Controller_Pause::Instance()->IsPaused());
}

TEST_F(EconomyWindowsTest, BoosterButtonsKeepTheirPlacesInTheirRow) {
  const Ref<SceneObject> row = Spawn(R"(<Object><Canvas/><HorizontalLayout Spacing="10"/>
    <Object use="cooking/windows/booster_button" booster="EcoFood"/>
    <Object use="cooking/windows/booster_button" booster="Waiter"/></Object>)");
  for (const Ref<Booster_Button>& button : row->GetComponentsInChildren<Booster_Button>()) button->Init(false, {});
  RunFrames(2);
  const float waiterX = Get("Waiter")->GetTransform().Position().x;
  Boosters().AddBooster(Waiter, 1);
  RunFrames(2);
  EXPECT_EQ(Get("EcoFood")->GetTransform().SiblingIndex(), 0);
  EXPECT_EQ(Get("Waiter")->GetTransform().SiblingIndex(), 1);
  EXPECT_FLOAT_EQ(Get("Waiter")->GetTransform().Position().x, waiterX) << "no jump as its count changes";
}

TEST_F(EconomyWindowsTest, AnEndlessBoosterShowsMinutesInsteadOfItsCount) {
  SpawnButton()->Init(false, {});
  Boosters().ApplyEndless(Waiter, 120);
  RunSeconds(1.5);
  EXPECT_TRUE(Get<Text>("TimerRoot/Label")->GetText().starts_with("119:5"));
  EXPECT_FALSE(Get("CounterBack")->IsActiveInHierarchy() || Get("AddBooster")->IsActiveSelf());
}

TEST_F(EconomyWindowsTest, TheHintGrantsItsBoostersOnceHoweverItCloses) {
  int expected = 0;
  for (const std::string_view way : {"tap Body/Claim", "tap 10,10", ""}) {
    Windows().ShowWindow<Window_Booster_Hint>([](Window_Booster_Hint& hint) { hint.Show(Waiter); });
    RunSeconds(1);
    way.empty() ? Windows().OnSceneUnloaded() : void(RunScript(way));
    RunSeconds(1);
    EXPECT_EQ(Boosters().GetBoosterCount(Waiter), expected += Controller_Boosters::GetBoosterNpcCount(Waiter)) << way;
  }
  EXPECT_TRUE(Boosters().IsBoosterOpened(Waiter));
}

// The lock names the level, counted from 1, that opens its booster, and shows that booster alone.
TEST_F(EconomyWindowsTest, TheLockWindowNamesTheLevelThatOpensItsBooster) {
  const BoosterInfo* waiter = Controller_Boosters::FindBoosterInfo(Waiter);
  ASSERT_TRUE(waiter);
  Starter_Common::AbstractInstance()->ShowWindow_Booster_Lock(Waiter);
  RunSeconds(1);
  const Ref<Controller_Window> window = Windows().CurrentWindow();
  ASSERT_TRUE(window && window->GetComponent<Window_Booster_Lock>());
  std::string text;
  for (const Ref<Text>& line : window->GetComponentsInChildren<Text>()) text += line->GetText() + "|";
  EXPECT_NE(text.find(Format("level {0}", waiter->MinLevel + 1)), std::string::npos) << text;
  std::vector<std::string> shown;
  for (const BoosterName booster : {Waiter, BoosterName::EcoFood, BoosterName::Cakes, BoosterName::Freeze}) {
    if (Get("Boosters/" + EnumName(booster))->IsActiveSelf()) shown.push_back(EnumName(booster));
  }
  EXPECT_EQ(shown, std::vector<std::string>{"Waiter"});
}

TEST_F(EconomyWindowsTest, BoostersCountAndImmortalityStartsOnlyOnceTheyHaveLanded) {
  const auto launch = [](BoosterName booster) {
    const Ref<Holder_Booster> holder = SceneObject::Create("Item")->AddComponent<Holder_Booster>();
    holder->InitDummy(booster);
    return holder;
  };
  Boosters().AddBooster(Waiter, 5);
  launch(Waiter), launch(Waiter);
  EXPECT_EQ(Holder_Booster::GetCurrentCount(Waiter), 3);

  Controller_Immortality::Instance()->TryAddImmortality(30);
  launch(BoosterName::Immortality);
  launch(BoosterName::Immortality)->Spend();
  EXPECT_FALSE(Controller_Immortality::Instance()->IsImmortal());
  Holder_Booster::Clear();
  EXPECT_TRUE(Controller_Immortality::Instance()->IsImmortal());
  EXPECT_EQ(Holder_Booster::GetCurrentCount(Waiter), 5);
}

}  // namespace
