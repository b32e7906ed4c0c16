/*
 * Drives the booster, lives and spoon-buying windows of a started cooking game and checks them
 * against the controllers behind them. A test typically sets up state through a controller
 * singleton, shows a window or spawns a piece of scene from markup, sends taps by script, lets
 * game time run, and then reads back both the controllers and the scene objects. The controllers,
 * the window manager and the device are shared by the whole game, so the fixture starts the game
 * before anything touches them and sets the spoons to zero. Time has to be run after an action
 * because windows, layouts and animations settle over frames, and expectations read too early
 * would see the old state.
 */
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/config/booster_info.h"
#include "cooking/state/config/level_info.h"
#include "cooking/state/core/configs.h"
#include "cooking/state/core/controller_locale.h"
#include "cooking/state/core/controller_pause.h"
#include "cooking/state/core/starter_common.h"
#include "cooking/state/economy/controller_balance.h"
#include "cooking/state/economy/controller_boosters.h"
#include "cooking/state/economy/controller_immortality.h"
#include "cooking/state/economy/controller_lives.h"
#include "cooking/state/flow/controller_sprite_setup.h"
#include "cooking/state/messaging/controller_message.h"
#include "cooking/state/messaging/controller_statistics.h"
#include "cooking/state/social/controller_social.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/ui/animation/clip_timing.h"
#include "cooking/ui/boosters/booster_button.h"
#include "cooking/ui/boosters/booster_windows.h"
#include "cooking/ui/boosters/holder_booster.h"
#include "cooking/ui/common/level_caps.h"
#include "cooking/ui/common/tooltip.h"
#include "cooking/ui/common_windows/window_buy_spoons.h"
#include "cooking/ui/common_windows/window_lives.h"
#include "cooking/ui/common_windows/window_notice.h"
#include "cooking/ui/social/window_messages.h"
#include "cooking/ui/windows/back_button.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/content/content_files.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/layout_group.h"
#include "events/message_events.h"
#include "events/social_events.h"
#include "framework/events/event_manager.h"
#include "platform/device.h"
#include "platform/sign_in.h"
#include "support/cooking_test.h"

namespace {

// The scene markup and tap paths below spell this booster's name out as text, so changing the
// constant means changing those strings too.
constexpr BoosterName Waiter = BoosterName::Waiter;

// Starts the game in its constructor because the accessors below dereference controller instances.
// A test that must change the configuration before the start therefore cannot use this fixture.
// With the balance at zero, each test states for itself what the player can afford.
class EconomyWindowsTest : public CookingTest {
 protected:
  EconomyWindowsTest() {
    StartCooking();
    SetSpoons(0);
    // The listener captures this fixture, while the device is reached through a global accessor.
    // The token is kept so that the destructor can remove the listener before the captured pointer
    // goes stale.
    _toastToken = Device::Current().ToastRequested.Add([this](const std::string& text) { _toasts.push_back(text); });
  }
  ~EconomyWindowsTest() override { Device::Current().ToastRequested.Remove(_toastToken); }

  static Manager_Window& Windows() { return Manager_Window::Instance(); }
  static Controller_Boosters& Boosters() { return *Controller_Boosters::Instance(); }
  static Controller_Lives& Lives() { return *Controller_Lives::Instance(); }
  static int Spoons() { return Controller_Balance::Instance()->GetReal(); }
  // Sets an exact balance in two steps: everything held is taken away, then the wanted amount is
  // added. Going from 5 to 90 subtracts 5 and adds 90, so what an earlier step left over does not
  // leak into the next one.
  static void SetSpoons(int spoons) {
    Controller_Balance::Instance()->SubBalance(PriceInfo::FromReal(Spoons()), "test");
    Controller_Balance::Instance()->AddBalance(PriceInfo::FromReal(spoons), "test");
  }
  // The button comes back without Init having been called on it. Callers do that themselves,
  // because they differ in whether the booster is recommended and in what a choice should do.
  Ref<Booster_Button> SpawnButton() {
    return Spawn(
               R"(<Object><Canvas SortingOrder="50"/><Object use="cooking/windows/booster_button" booster="Waiter"/></Object>)")
        ->GetComponentInChildren<Booster_Button>();
  }

  /// A tap short of spoons offers the packs that cover the rest.
  static bool BuySpoonsShown() {
    // With no window open there is no top to ask, and the answer is simply false.
    const auto top = Windows().CurrentWindow();
    return top && top->GetComponent<Window_Buy_Spoons>();
  }
  // Needs an open window, as the current one is used without a check. The second that follows lets
  // the hiding finish, so the window beneath is current again for the next tap.
  void CloseTop() {
    Windows().CurrentWindow()->Hide();
    RunSeconds(1);
  }

  // Filled by the listener from the constructor on, in the order the toasts were requested.
  std::vector<std::string> _toasts;
  ListenerToken _toastToken{};
};

// Takes the two conditions apart: first enough spoons with full lives, then a missing life with
// one spoon too few, then both met. The lives window stays open through the first two, which is
// why the later taps need no new ShowWindow.
TEST_F(EconomyWindowsTest, RefillingNeedsBothAMissingLifeAndTheSpoons) {
  const int price = Controller_Lives::RestoreAllLivesPrice().Real;
  SetSpoons(price);
  Windows().ShowWindow<Window_Lives>();
  RunScript("wait 1\ntap Buttons/Restore");
  EXPECT_EQ(Spoons(), price);
  EXPECT_EQ(Get<Text>("Description")->GetText(),
            Controller_Locale::TransFormat("MapUI.Window_Lives.Description", price));
  // Without an advert to watch, a signed-out player is offered the login; asking friends waits for it.
  EXPECT_TRUE(Get<Transform>("Buttons/Button_Login")->GetObject().IsActiveSelf());
  EXPECT_FALSE(Get<Transform>("Buttons/AskFriends")->GetObject().IsActiveSelf());

  // One spoon under the price is the nearest refusal, so a comparison that is off by one would
  // show here. The refusal leads to the spoons' window and leaves the life missing.
  Lives().DropLive();
  SetSpoons(price - 1);
  RunScript("tap Buttons/Restore\nwait 1");
  EXPECT_FALSE(Lives().IsMaxLives());
  EXPECT_TRUE(BuySpoonsShown());
  CloseTop();

  // Exactly the price must be enough, and the balance of 0 afterwards shows that the full price
  // was taken once.
  SetSpoons(price);
  RunScript("tap Buttons/Restore\nwait 1");
  EXPECT_TRUE(Lives().IsMaxLives());
  EXPECT_EQ(Spoons(), 0);
  EXPECT_FALSE(Window_Lives::GetActiveInstance());
  // Covers the whole run: neither the refusals nor the refill may announce themselves by a toast.
  EXPECT_EQ(_toasts, std::vector<std::string>());
}

// The spoons' window opens over the lives' one: the back key closes one, then the other.
TEST_F(EconomyWindowsTest, TooFewGemsForARefillLeaveTheWindowToTheBackKey) {
  BackButton::AddCallback([] {});  // as every cooking scene does
  // The fixture left no spoons, so the refill tapped below cannot be paid for and the spoons'
  // window opens instead.
  Lives().DropLive();
  Windows().ShowWindow<Window_Lives>();
  RunScript("wait 1\ntap Buttons/Restore\nwait 1");
  EXPECT_TRUE(BuySpoonsShown());
  // The upper window is hidden directly here, which leaves the lives window as the one the back
  // key has to close.
  CloseTop();
  EXPECT_FALSE(BuySpoonsShown());
  ASSERT_TRUE(Window_Lives::GetActiveInstance());
  RunScript("back\nwait 1");
  EXPECT_FALSE(Window_Lives::GetActiveInstance());
}

// One thing, one picture: the booster's buttons, its offers and its rewards all draw the same, in every city.
TEST_F(EconomyWindowsTest, TheMoreCustomersBoosterHasOnePictureEverywhere) {
  // The pictures are compared by name for the controller's sprites and by sprite for the spawned
  // views, both against the one resource loaded here.
  const Controller_Sprite_Setup& sprites = *Controller_Sprite_Setup::Instance();
  const Sprite picture = Sprite::Get("boosters/AdvComp");
  for (const Sprite& shown :
       {sprites.GetBoosterSprite(BoosterName::AdvComp, true), sprites.GetBoosterSprite(BoosterName::AdvComp, false),
        sprites.GetRewardIcon("AdvComp"), sprites.GetSmallRewardIcon("AdvComp")})
    EXPECT_EQ(shown.Name(), picture.Name());
  for (const auto& [view, icon] :
       {std::pair{R"(<Object use="cooking/windows/booster_offer_row" booster="AdvComp"/>)", "AdvComp/Plate/Icon"},
        {R"(<Object use="cooking/windows/booster_pictures"/>)", "AdvComp"}}) {
    // Both views hold an object called AdvComp, and Get looks objects up by path. The first view
    // is destroyed at once so that the second lookup cannot land in it.
    const Ref<SceneObject> shown = Spawn(Format(R"(<Object><Canvas/>{0}</Object>)", view));
    EXPECT_EQ(Get<Image>(icon)->GetSprite(), picture) << view;
    shown->DestroyNow();
  }
}

TEST_F(EconomyWindowsTest, OnlyAFinishedVideoBringsALife) {
  // One life is missing, so a single finished video is enough to reach the maximum. The unfinished
  // one must leave both the lives and the open window as they were.
  Lives().DropLive();
  Windows().ShowWindow<Window_Lives>();
  RunSeconds(1);
  Window_Lives::OnAdFinish(false);
  EXPECT_TRUE(!Lives().IsMaxLives() && Window_Lives::GetActiveInstance());
  Window_Lives::OnAdFinish(true);
  EXPECT_TRUE(Lives().IsMaxLives());
  RunScript("wait-for Notification_Ad");
}

// Closing the lives window short of lives offers the placement of its close, at every close; not with the lives full,
// and not once a video was started from the window.
TEST_F(EconomyWindowsTest, ClosingTheLivesWindowShortOfLivesEmitsItsPlacementUnlessAVideoWasStarted) {
  Controller_Statistics& statistics = *Controller_Statistics::Instance();
  constexpr const char* Placement = "restore_lives_window_close";
  // A replacement is used up by the next emission, which shows whether there was one.
  const auto closeEmits = [&] {
    // Plants a mark that an emission during the close would use up. The query at the end then
    // finds either the mark, meaning nothing was emitted, or something else, meaning the close did
    // emit. The query itself uses up an untouched mark, so the next round does not inherit it.
    statistics.ReplacePlacementNextTime(Placement, "marked");
    Window_Lives::GetActiveInstance()->Controller().Hide();
    RunSeconds(1);
    return statistics.TryReplacePlacement(Placement) != "marked";
  };
  const auto open = [] {
    Windows().ShowWindow<Window_Lives>();
    RunSeconds(1);
    return static_cast<bool>(Window_Lives::GetActiveInstance());
  };
  ASSERT_TRUE(open());
  EXPECT_FALSE(closeEmits()) << "lives full";
  Lives().DropLive();
  // Two rounds, because a placement offered at the first close alone would pass a single one.
  for (int close = 0; close < 2; ++close) {
    ASSERT_TRUE(open());
    EXPECT_TRUE(closeEmits()) << close;
  }
  ASSERT_TRUE(open());
  EXPECT_TRUE(Window_Lives::GetActiveInstance()->Call("OnButtonWatchAd"));
  // The video ends unfinished so that the life stays missing. Were the lives full, the silent
  // close would be explained by that and would say nothing about the started video.
  Window_Lives::OnAdFinish(false);
  ASSERT_FALSE(Lives().IsMaxLives());
  EXPECT_FALSE(closeEmits()) << "a video was started from it";
}

TEST_F(EconomyWindowsTest, AnEmptyBoosterButtonSellsTheLastPackAndChoosesTheBooster) {
  // The window is expected to sell the last pack listed, so the price and count checked below are
  // read from that entry and not written as numbers.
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
  // The first tap opens the buying window and the second tries to buy with one spoon too few. The
  // game stays paused and nothing is chosen, since the purchase is still pending behind the
  // spoons' window.
  RunScript("tap Waiter/Plate\nwait 1\ntap Body/Buy\nwait 1");
  EXPECT_TRUE(Controller_Pause::Instance()->IsPaused());
  EXPECT_EQ(choices, 0);
  EXPECT_TRUE(BuySpoonsShown());
  CloseTop();

  // The five extra spoons make the final balance telling: with a price of 90 the purse goes from
  // 95 to 5, so neither a double charge nor an emptied purse could pass.
  SetSpoons(pack.Price.Real + 5);
  EXPECT_EQ(Get<Text>("Balance/Value")->GetText(), ToText(pack.Price.Real + 5)) << "the purse shows as it changes";
  // More than a handful of gems: the purchase asks once.
  ASSERT_GT(pack.Price.Real, Starter_Common::GemsSpentWithoutAsking);
  // This tap brings up the question and takes nothing yet; the balance moves with the Ok that
  // follows.
  RunScript("tap Body/Buy\nwait 1");
  EXPECT_EQ(Spoons(), pack.Price.Real + 5);
  RunScript("tap BigVariant/Body/Ok\nwait 1");
  EXPECT_EQ(Spoons(), 5);
  EXPECT_EQ(choices, 1);
  EXPECT_EQ(Get<Text>("HaveValue")->GetText(), Format("x{0}", pack.Count));
  EXPECT_FALSE(Controller_Pause::Instance()->IsPaused());
  Boosters().AddBooster(Waiter, 1);
  EXPECT_EQ(choices, 1) << "a later gain must not toggle the choice off";
}

// A pack of the largest count is a gift's, not for sale here: the window sells the last pack listed before it.
TEST_F(CookingTest, TheBuyingWindowLeavesOutAPackThatIsNotForSale) {
  // Uses the plain base fixture because the definitions must be replaced before StartCooking, and
  // the economy fixture has already started the game by the time a test body runs.
  std::string defs = ContentFiles::Read("Configs/Configs/DefsConfig.xml");
  const std::string ten = R"(<pack name="Waiter_10" count="10" allow_in_shop="true"><price real="90"/></pack>)";
  // The insertion point is found by this exact text. If the configuration no longer contained it,
  // find would return npos and the insert position would be meaningless, so the test stops here
  // first.
  ASSERT_NE(defs.find(ten), std::string::npos);
  // The gift goes in right behind the pack of ten and costs 1, so choosing it by mistake would
  // show in the count and the price alike.
  defs.insert(defs.find(ten) + ten.size(), R"(<pack name="Waiter_Gift" count="2147483647"><price real="1"/></pack>)");
  SetDefs(defs);
  StartCooking();
  Manager_Window::Instance().ShowWindow<Window_Buy_Booster>([](Window_Buy_Booster& window) { window.Show(Waiter); });
  RunSeconds(1);
  EXPECT_EQ(Get<Text>("BuyCountText")->GetText(), "+10");
  EXPECT_EQ(Get<Text>("PriceText")->GetText(), "90");
}

// While the booster's shop lesson runs, its pack is on the house, and a player without gems is not sent to buy any.
TEST_F(EconomyWindowsTest, TheShopLessonsPackIsFreeInTheBuyingWindow) {
  constexpr BoosterName NotOvercook = BoosterName::NotOvercook;
  // Begins the lesson directly, without playing up to it. The fixture's empty purse does the rest:
  // the purchase below can go through only if the pack costs nothing.
  Controller_Tutorial::Instance()->ForceBeginTutorialForDebug(Controller_Tutorial::GetTutorialNameShop(NotOvercook));
  const int held = Boosters().GetBoosterCount(NotOvercook);
  Windows().ShowWindow<Window_Buy_Booster>([](Window_Buy_Booster& window) { window.Show(NotOvercook); });
  RunScript("wait 1\ntap Body/Buy\nwait 1");
  EXPECT_FALSE(BuySpoonsShown());
  // Asks for a gain of any size, so the test does not depend on how many the lesson's pack holds.
  EXPECT_GT(Boosters().GetBoosterCount(NotOvercook), held);
  EXPECT_EQ(Spoons(), 0);
}

TEST_F(EconomyWindowsTest, BoosterButtonsKeepTheirPlacesInTheirRow) {
  const Ref<SceneObject> row = Spawn(R"(<Object><Canvas/><HorizontalLayout Spacing="10"/>
    <Object use="cooking/windows/booster_button" booster="EcoFood"/>
    <Object use="cooking/windows/booster_button" booster="Waiter"/></Object>)");
  for (const Ref<Booster_Button>& button : row->GetComponentsInChildren<Booster_Button>()) button->Init(false, {});
  // The layout gets two frames to place the buttons before the position is read, and two more
  // after the count changes, so a shift would have had time to appear.
  RunFrames(2);
  const float waiterX = Get("Waiter")->GetTransform().Position().x;
  Boosters().AddBooster(Waiter, 1);
  RunFrames(2);
  EXPECT_EQ(Get("EcoFood")->GetTransform().SiblingIndex(), 0);
  EXPECT_EQ(Get("Waiter")->GetTransform().SiblingIndex(), 1);
  EXPECT_FLOAT_EQ(Get("Waiter")->GetTransform().Position().x, waiterX) << "no jump as its count changes";
}

// The row starts with EcoFood as its one listed button, while the scene below it also holds a
// Waiter button that is switched off. FindButtons may pick that one up only when the debug flag is
// on.
TEST_F(EconomyWindowsTest, ARowFindsItsButtonsOnlyBehindTheDebugGate) {
  const Ref<Display_Boosters> row = Spawn(R"(<Object><Canvas/><GridLayout CellSize="200 200"/>
    <Display_Boosters Boosters="@EcoFood"/>
    <Object use="cooking/windows/booster_button" booster="EcoFood"/>
    <Object name="Hidden"><Object use="cooking/windows/booster_button" booster="Waiter" active="false"/></Object>
    </Object>)")
                                        ->GetComponent<Display_Boosters>();
  row->FindButtons();
  EXPECT_EQ(row->Boosters.size(), 1u) << "shut gate, nothing changes";
  // The flag lives in the shared configuration, so it is on for this one call and put back before
  // the expectations.
  Configs::Current().EnableDebugGUI = true;
  row->FindButtons();
  Configs::Current().EnableDebugGUI = false;
  EXPECT_EQ(row->Boosters.size(), 2u) << "a hidden button below counts too";
  EXPECT_TRUE(row->IsHideFineTuningParams());
  row->FineTuning = true;
  EXPECT_FALSE(row->IsHideFineTuningParams());
}

TEST_F(EconomyWindowsTest, AChosenBoosterHidesItsCountUntilTheCountChanges) {
  Boosters().AddBooster(Waiter, 2);
  // Read back rather than taken to be 2, so the label expected at the end holds even if the player
  // started with some.
  const int held = Boosters().GetBoosterCount(Waiter);
  const Ref<Booster_Button> button = SpawnButton();
  button->Init(false, {});
  button->SelectBooster(true);
  EXPECT_TRUE(Get("ChosenBoosterGlow")->IsActiveSelf());
  EXPECT_FALSE(Get("HaveBack")->IsActiveSelf()) << "the badge hides while chosen";
  Boosters().AddBooster(Waiter, 1);
  EXPECT_FALSE(Get("ChosenBoosterGlow")->IsActiveSelf()) << "a new count clears the look";
  EXPECT_TRUE(Get("HaveBack")->IsActiveSelf());
  EXPECT_EQ(Get<Text>("HaveValue")->GetText(), Format("x{0}", held + 1));
}

// With a group to fade, the choice shows as its alpha and the icon keeps its picture; an endless booster keeps both.
TEST_F(EconomyWindowsTest, AButtonWithAGroupFadesWhatIsNotChosen) {
  Boosters().AddBooster(Waiter, 1);
  // The markup adds a CanvasGroup to the icon and hands it to the button as ChoseGroup. The
  // unchosen alpha of 0.4 is given here so that the value expected after Init is known.
  const Ref<Booster_Button> button =
      Spawn(R"(<Object><Canvas/><Object use="cooking/windows/booster_button" booster="Waiter">
        <Booster_Button ChoseGroup="@Icon:CanvasGroup" UnchosenAlpha="0.4"/><Edit name="Icon"><CanvasGroup/></Edit>
      </Object></Object>)")
          ->GetComponentInChildren<Booster_Button>();
  const Ref<CanvasGroup> group = Get<CanvasGroup>("Icon");
  button->Init(false, {});
  const Sprite picture = Get<Image>("Icon")->GetSprite();
  EXPECT_FLOAT_EQ(group->Alpha(), 0.4f);
  button->SelectBooster(true);
  EXPECT_FLOAT_EQ(group->Alpha(), 1);
  EXPECT_EQ(Get<Image>("Icon")->GetSprite(), picture) << "no chosen picture while a group shows the choice";
  // For a counted booster, deselecting would bring the alpha back to 0.4. With the endless time
  // running, the same call must leave it at 1.
  Boosters().ApplyEndless(Waiter, 60);
  button->SelectBooster(false);
  EXPECT_FLOAT_EQ(group->Alpha(), 1) << "an endless booster's look stays";
}

TEST_F(EconomyWindowsTest, AnEndlessBoosterShowsMinutesInsteadOfItsCount) {
  SpawnButton()->Init(false, {});
  // 120 minutes less about 1.5 seconds reads 119:58. Comparing just the start, 119:5, accepts
  // 119:50 to 119:59, so the exact number of frames run does not matter.
  Boosters().ApplyEndless(Waiter, 120);
  RunSeconds(1.5);
  EXPECT_TRUE(Get<Text>("TimerRoot/Label")->GetText().starts_with("119:5"));
  EXPECT_FALSE(Get("CounterBack")->IsActiveInHierarchy() || Get("AddBooster")->IsActiveSelf());
}

// The minutes count every hour of the day, but not whole days.
TEST_F(EconomyWindowsTest, AnEndlessBoostersTimerCountsTheDaysHoursInItsMinutes) {
  SpawnButton()->Init(false, {});
  // Each adds to what is left: an hour, then two hours, then a day and an hour, each short of a few seconds.
  for (const auto& [minutes, shown] : {std::pair{60, "59:5"}, {61, "120:5"}, {23 * 60, "60:5"}}) {
    // Traced in seconds, with about 1.5 lost per round: 3600 becomes 3598.5, or 59:58. Adding 3660
    // leaves about 7257, or 120:57. Adding 82800 leaves about 90055, which is one day of 86400 and
    // 3655 more, shown as 60:55.
    Boosters().ApplyEndless(Waiter, minutes);
    RunSeconds(1.5);
    const std::string text = Get<Text>("TimerRoot/Label")->GetText();
    EXPECT_TRUE(text.starts_with(shown)) << "adding " << minutes << " minutes shows " << text;
  }
}

// A recommended booster wiggles by itself and wears its hint, which gives way while its tooltip is open.
TEST_F(EconomyWindowsTest, ARecommendedButtonsHintGivesWayToItsTooltip) {
  const Ref<Booster_Button> button = SpawnButton();
  const Ref<Tooltip> tooltip = Get<Tooltip>("Tooltip");
  button->Init(true, {});
  EXPECT_FALSE(Get<Animator_Swf_Sleep>("Icon")->OnDemand);
  EXPECT_TRUE(Get("RecomTooltip")->IsActiveSelf());
  button->ShowTooltip();
  EXPECT_TRUE(tooltip->Shown());
  EXPECT_FALSE(Get("RecomTooltip")->IsActiveSelf());
  button->HideTooltip();
  EXPECT_FALSE(tooltip->Shown());
  EXPECT_TRUE(Get("RecomTooltip")->IsActiveSelf());

  // The lock's own button opens the tooltip; hiding the button closes it.
  Get("Lock")->SetActive(true);
  RunScript("tap Lock");
  EXPECT_TRUE(tooltip->Shown());
  button->SetActive(false);
  EXPECT_FALSE(tooltip->Shown());
  button->SetActive(true);

  // Init is called a second time on the same button, so it has to take back the recommended look
  // as well as give it.
  button->Init(false, {});
  EXPECT_TRUE(Get<Animator_Swf_Sleep>("Icon")->OnDemand) << "the others wiggle only when chosen";
  EXPECT_FALSE(Get("RecomTooltip")->IsActiveSelf());
}

// The row is ordered by the level that opens each booster, and a tuning row for as many buttons sets their size.
TEST_F(EconomyWindowsTest, ARowOrdersItsBoostersByTheirOpeningAndFitsThemToTheirNumber) {
  std::vector<BoosterName> boosters = {BoosterName::EcoFood, BoosterName::NotOvercook, Waiter};
  const auto opensAt = [](BoosterName booster) { return Controller_Boosters::FindBoosterInfo(booster)->MinLevel; };
  // Sorts from the latest opening to the earliest, so the buttons are put into the scene in the
  // wrong order and the row has to rearrange them.
  std::ranges::sort(boosters, std::greater{}, opensAt);
  // If the boosters all opened at the same level, any order would count as sorted and the check
  // below would prove nothing.
  ASSERT_LT(opensAt(boosters.back()), opensAt(boosters.front()));
  std::string buttons;
  for (const BoosterName booster : boosters) {
    buttons += Format(R"(<Object use="cooking/windows/booster_button" booster="{0}"/>)", EnumName(booster));
  }
  // The tuning list has a row for two buttons and one for three. Three buttons must take the
  // second: scale 0.8 and spacing 30, which differ both from the other row and from the grid's own
  // spacing of 8.
  const Ref<Display_Boosters> row =
      Spawn(R"(<Object><Canvas/><Object name="Row"><GridLayout CellSize="200 200" Spacing="8 0"/>
        <Display_Boosters Boosters="@Row/*" FineTuning="true">
          <FineTuningParams><Item BoostersCount="2" BoosterScale="0.5" GridSpacing="1 0"/>
            <Item BoostersCount="3" BoosterScale="0.8" GridSpacing="30 0"/></FineTuningParams>
        </Display_Boosters>)" +
            buttons + "</Object></Object>")
          ->GetComponentInChildren<Display_Boosters>();
  RunFrames(2);
  std::vector<int> order;
  // The opening levels are compared, not the names, so boosters that open at the same level may
  // stand in either order.
  for (const Ref<Booster_Button>& button : row->Boosters) order.push_back(opensAt(button->Id));
  EXPECT_TRUE(std::ranges::is_sorted(order)) << testing::PrintToString(order);
  EXPECT_EQ(row->ShownBoostersCount(), 3);
  for (const Ref<Booster_Button>& button : row->Boosters) {
    EXPECT_FLOAT_EQ(button->GetTransform().LocalScale().x, 0.8f);
  }
  EXPECT_FLOAT_EQ(row->GetComponent<GridLayout>()->Spacing.x, 30);
}

TEST_F(EconomyWindowsTest, TheHintGrantsItsBoostersOnceHoweverItCloses) {
  int expected = 0;
  // Three ways to close: the claim button, a tap near the screen's corner, and, for the empty
  // entry, the scene being unloaded under the open window.
  for (const std::string_view way : {"tap Body/Claim", "tap 10,10", ""}) {
    Windows().ShowWindow<Window_Booster_Hint>([](Window_Booster_Hint& hint) { hint.Show(Waiter); });
    RunSeconds(1);
    // Since one arm of the conditional yields nothing, the result of the other is cast to void so
    // that the two agree.
    way.empty() ? Windows().OnSceneUnloaded() : void(RunScript(way));
    RunSeconds(1);
    // The expected count grows by one grant per round. With a grant of 3 it is 3, 6 and then 9, so
    // a second grant on closing, or none, fails in the round where it happens.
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
  // The texts are joined with a separator so that the words searched for cannot be pieced together
  // from the end of one label and the start of the next.
  for (const Ref<Text>& line : window->GetComponentsInChildren<Text>()) text += line->GetText() + "|";
  // MinLevel counts from 0 while the player reads levels from 1, so a MinLevel of 4 must appear as
  // level 5.
  EXPECT_NE(text.find(Format("level {0}", waiter->MinLevel + 1)), std::string::npos) << text;
  std::vector<std::string> shown;
  for (const BoosterName booster : {Waiter, BoosterName::EcoFood, BoosterName::Cakes, BoosterName::Freeze}) {
    if (Get("Boosters/" + EnumName(booster))->IsActiveSelf()) shown.push_back(EnumName(booster));
  }
  EXPECT_EQ(shown, std::vector<std::string>{"Waiter"});
}

TEST_F(EconomyWindowsTest, BoostersCountAndImmortalityStartsOnlyOnceTheyHaveLanded) {
  // Makes a holder that counts as still on its way, without the flight itself.
  const auto launch = [](BoosterName booster) {
    const Ref<Holder_Booster> holder = SceneObject::Create("Item")->AddComponent<Holder_Booster>();
    holder->InitDummy(booster);
    return holder;
  };
  Boosters().AddBooster(Waiter, 5);
  launch(Waiter), launch(Waiter);
  // Five are held and two holders are in the air, so 5 - 2 = 3 count as arrived.
  EXPECT_EQ(Holder_Booster::GetCurrentCount(Waiter), 3);

  Controller_Immortality::Instance()->TryAddImmortality(30);
  launch(BoosterName::Immortality);
  // One of the two immortality holders is spent, but the other is still in the air, and that alone
  // must hold the immortality back.
  launch(BoosterName::Immortality)->Spend();
  EXPECT_FALSE(Controller_Immortality::Instance()->IsImmortal());
  // Clearing drops the holders left over. With nothing in the air the added immortality takes
  // effect and all five boosters count.
  Holder_Booster::Clear();
  EXPECT_TRUE(Controller_Immortality::Instance()->IsImmortal());
  EXPECT_EQ(Holder_Booster::GetCurrentCount(Waiter), 5);
}

// Logged out, the window offers the login where the friends would be; a login while it is open swaps them.
TEST_F(EconomyWindowsTest, TheLivesWindowOffersTheLoginUntilThePlayerIsIn) {
  Windows().ShowWindow<Window_Lives>();
  RunSeconds(1);
  const auto shown = [](const std::string& name) { return Get("Buttons/" + name)->IsActiveSelf(); };
  EXPECT_TRUE(shown("Button_Login"));
  EXPECT_FALSE(shown("AskFriends") || shown("WatchAd"));
  Controller_Social::Instance()->TryLogin({});
  // The login gets a second to finish before the change event is fired, so the open window finds
  // the player signed in when it looks again.
  RunSeconds(1);
  EventManager::Fire(Social_LoggedInChange{});
  EXPECT_TRUE(shown("AskFriends"));
  EXPECT_FALSE(shown("Button_Login"));
}

/// A sign-in that lets the game see the player's friends.
class FriendsSignIn final : public SignInKit {
 public:
  bool HasFriendsPermission() const override { return true; }
};

// A signed-in player's ask goes to the mailbox's page of lives in place of the lives window; without leave to see
// friends it explains the login instead.
TEST_F(EconomyWindowsTest, AskingFriendsOpensTheMailboxForLivesOnlyWithLeaveToSeeFriends) {
  Controller_Social::Instance()->TryLogin({});
  RunSeconds(1);
  // Opens a new lives window, taps the ask button and returns whatever window is on top
  // afterwards. The lives window has to be gone in both cases, so that is checked here.
  const auto ask = [this] {
    Windows().ShowWindow<Window_Lives>();
    RunScript("wait 1\ntap Buttons/AskFriends/Ask\nwait 1");
    EXPECT_FALSE(Window_Lives::GetActiveInstance());
    return Windows().CurrentWindow();
  };
  Ref<Controller_Window> top = ask();
  ASSERT_TRUE(top);
  EXPECT_TRUE(top->GetComponent<Window_Notice>());
  // The notice is closed first, so the second ask begins without it and cannot return it as its
  // own result.
  top->Hide();
  RunSeconds(1);

  SignInKit::Install(std::make_unique<FriendsSignIn>());
  // Both conditions are checked before asking, so a mailbox that is not ready is reported as such
  // and not as the wrong window.
  ASSERT_TRUE(Controller_Message::Instance()->CanAskLives() && Controller_Message::Instance()->IsReadyToUse());
  top = ask();
  ASSERT_TRUE(top);
  EXPECT_TRUE(top->GetComponent<Window_Messages>());
}

// Asking every friend at once asks each one still askable and puts the button away; with none left to ask, it says
// how many hours to wait, never fewer than one.
TEST_F(EconomyWindowsTest, AskingAllFriendsAsksTheAskableOnesOrSaysHowLongToWait) {
  Controller_Social::Instance()->TryLogin({});
  RunSeconds(1);
  SignInKit::Install(std::make_unique<FriendsSignIn>());
  Controller_Message& messages = *Controller_Message::Instance();
  ASSERT_TRUE(messages.IsReadyToUse());
  // The friends' list is optional, and an absent one is treated as empty. The test needs at least
  // one friend, because the first is read further down without another check.
  ASSERT_FALSE(messages.Friends().value_or(std::vector<UserInfo>{}).empty());
  std::vector<Message_Notice> notices;
  // The handler writes to a local vector through a reference, so it must be unsubscribed before
  // the test returns. No ASSERT stands between here and the Unsubscribe, as its early return would
  // leave the handler behind.
  const ListenerToken token =
      EventManager::Subscribe<Message_Notice>(this, [&](const Message_Notice& e) { notices.push_back(e); });
  const Ref<SceneObject> button = Spawn(R"(<Object name="AskAll"><Button/><Button_All_Ask_Live/></Object>)");
  button->GetComponent<Button>()->Click();
  RunSeconds(1);
  EXPECT_FALSE(button->IsActiveSelf());
  const std::string friendId = messages.Friends()->front().RaveId;
  EXPECT_FALSE(messages.CanSendToUser(MessageType::AskLives, friendId)) << "asked";
  EXPECT_TRUE(notices.empty());
  // The successful ask put the button away, so it is shown again for the second click, which finds
  // no friend left to ask.
  button->SetActive(true);
  button->GetComponent<Button>()->Click();
  RunSeconds(1);
  EventManager::Unsubscribe<Message_Notice>(token);
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].Type, NoticeMessageTypes::message_wait);
  EXPECT_GE(std::stoi(notices[0].FormatValue), 1);
  // The lower bound is part of the text: a wait of 0 whole hours is still announced as 1.
  EXPECT_EQ(notices[0].FormatValue, std::to_string(std::max(1, messages.GetWaitHours())));
  EXPECT_FALSE(button->IsActiveSelf());
  TakeErrors();
}

// The hearts of the top bar gather into one: a start while they move is ignored, and so is one once they have met.
TEST_F(EconomyWindowsTest, EndlessLivesGatherTheHeartsIntoOneAtTwoAndAHalfSeconds) {
  std::string hearts, backs;
  // Five hearts and their backs stand 44 apart, at 0, 44, 88, 132 and 176. The clips do not play
  // by themselves, so the animation under test decides when they start.
  for (int i = 0; i < 5; ++i) {
    backs += Format(R"(<Object name="Back{0}" sprite="ui/disc" size="46" at="{1} 0"/>)", i, 44 * i);
    hearts += Format(R"(<Object name="Heart{0}" sprite="icons/heart" size="44" at="{1} 0">
      <VectorClip Clips="cooking/map/infinite_heart" AutoPlay="false"/></Object>)",
                     i, 44 * i);
  }
  const Ref<Animation_Infinite_Lives_UI> lives = Spawn(Format(R"(<Object><Canvas/><Object name="Infinite">
    <Animation_Infinite_Lives_UI HeartAnim="@Row/Gathered:VectorClip" AnimRoot="@Row" CompletedRoot="@Done"
                                 LiveAddAnim="@LiveAdd:ParticleSystem" LiveBacks="@Row/Backs/*" LiveImages="@Row/Hearts/*"/>
    <Object name="Done" active="false"/>
    <Object name="LiveAdd" active="false"><ParticleSystem Sprites="fx/sparkle" Bursts="4" Duration=".1" PlayOnEnable="false"/></Object>
    <Object name="Row" active="false"><Object name="Backs">{0}</Object><Object name="Hearts">{1}</Object>
      <Object name="Gathered" sprite="icons/heart" size="96" active="false"><VectorClip Clips="cooking/map/infinite_heart" AutoPlay="false"/></Object>
    </Object></Object></Object>)",
                                                              backs, hearts))
                                                     ->GetComponentInChildren<Animation_Infinite_Lives_UI>();
  // The first heart's place, noted before anything moves, is where the other four are expected to
  // end up.
  const Vector3 first = Get("Heart0")->GetTransform().LocalPosition();
  lives->PlayLiveAddAnim();
  EXPECT_FALSE(Get("LiveAdd")->IsActiveSelf()) << "no sparkles before the look is endless";

  lives->StartAnimation(5);
  RunSeconds(1.2);
  EXPECT_TRUE(Get("Row")->IsActiveSelf() && Get("Gathered")->IsActiveSelf());
  EXPECT_FALSE(Get("Heart0")->IsActiveSelf()) << "the big heart stands in for the first";
  lives->StartAnimation(5);  // ignored: a restart would keep the row up until 3.7 s
  // Brings the clock to 2.6 s, just past the end at 2.5 s and well before the 3.7 s at which a
  // restarted run would end. The row being gone therefore shows that the second start was ignored.
  RunSeconds(1.4);
  EXPECT_FALSE(Get("Row")->IsActiveSelf());
  EXPECT_TRUE(Get("Done")->IsActiveSelf());
  RunSeconds(0.5);  // the last heart set off at 2.5 s
  // Begins at 1 because the first heart stays where it is and the others travel to it.
  for (int i = 1; i < 5; ++i) {
    EXPECT_NEAR(Get(Format("Heart{0}", i))->GetTransform().LocalPosition().x, first.x, 0.5f) << i;
    EXPECT_FLOAT_EQ(Get(Format("Back{0}", i))->GetTransform().LocalScale().x, 0) << i;
  }
  lives->StartAnimation(5);
  EXPECT_FALSE(Get("Row")->IsActiveSelf()) << "already endless";
  lives->PlayLiveAddAnim();
  EXPECT_TRUE(Get("LiveAdd")->IsActiveSelf());
  lives->SetState(false);
  EXPECT_FALSE(Get("Done")->IsActiveSelf() || Get("Row")->IsActiveSelf());
}

// The bar under a locked booster fills, each time its window opens, from where it stood when the player last saw it.
TEST_F(EconomyWindowsTest, AnUnlockBarFillsFromWhereThePlayerLastSawIt) {
  constexpr BoosterName booster = BoosterName::NotOvercook;
  ASSERT_FALSE(Boosters().IsBoosterOpened(booster));
  const Ref<Indicator_Booster_Progress> bar = Spawn(R"(<Object><Canvas/><Object name="Bar" size="88 22">
    <Indicator_Booster_Progress WindowType="Window_Lives" Booster="NotOvercook" FillImage="@Fill:Image"/>
    <Object name="Fill" sprite="customers/bar_green" stretch="both"><Image Type="Filled" FillMethod="Horizontal"/></Object>
    </Object></Object>)")
                                                  ->GetComponentInChildren<Indicator_Booster_Progress>();
  const int unlock = Controller_Boosters::GetUnlockLevel(booster).GlobalIndex();
  // Leaves room for two distinct stages below the unlock: at 4 the steps are 4 / 2 = 2 and 4 - 1 =
  // 3.
  ASSERT_GT(unlock, 3);
  Controller_Progress& progress = *Controller_Progress::Instance();
  // Finishes the newest level over and over until the wanted index is reached, and does nothing if
  // it already is. The loop relies on each finish opening a further level.
  const auto winUpTo = [&progress](int index) {
    while (progress.MaxLevelGlobalIndex() < index)
      progress.ApplyFinishLevel(progress.MaxLevelId(), {}, true, false, 0, 0, false);
  };
  const auto fill = [] { return Get<Image>("Fill")->FillAmount(); };

  winUpTo(unlock / 2);
  // Worked out from the index actually reached. The cast comes before the division because whole
  // numbers would give 0: level 10 of 20 must be 0.5.
  const float half = static_cast<float>(progress.MaxLevelGlobalIndex()) / unlock;
  // Steps frame by frame until the window is up and then one frame more, so the bar is read at the
  // start of its filling. Waiting a full second, as elsewhere, would miss the value it starts
  // from.
  const auto open = [] {
    Windows().ShowWindow<Window_Lives>();
    while (!Windows().CurrentWindow()) RunFrames(1);
    RunFrames(1);
  };
  open();
  // The player has not seen this bar before, so the first filling starts from empty.
  EXPECT_FLOAT_EQ(fill(), 0);
  RunSeconds(3);
  EXPECT_FLOAT_EQ(fill(), half);
  CloseTop();

  winUpTo(unlock - 1);
  open();
  EXPECT_FLOAT_EQ(fill(), half) << "from where it stood";
  // One second in, the bar must have left its old value; the two seconds after that let it arrive.
  RunSeconds(1);
  EXPECT_GT(fill(), half);
  RunSeconds(2);
  EXPECT_FLOAT_EQ(fill(), bar->Progress());
  CloseTop();

  Boosters().TryOpenBooster(booster);
  open();
  EXPECT_FALSE(Get("Bar")->IsActiveSelf()) << "an opened booster needs no bar";
}

// A tier's arrangement stands only for its own tier and state; the level's key shows on the tiers that carry one
// while the region's recommendation is still open.
TEST_F(EconomyWindowsTest, TierMarksShowTheirTierAndItsKey) {
  // The arrangement under test belongs to tier 1 and holds marks for tiers 0 and 1, each with its
  // own key.
  const Ref<CapSetup> caps = Spawn(R"(<Object><Canvas/><Object name="Caps">
    <CapSetup SubLevelIndex="1" SubLevels="@Marks/*"/>
    <Object name="Marks">
      <Object name="Tier0"><Setup_Sub_Level SubLevelIndex="0" Recommendation="@Key"/><Object name="Key"/></Object>
      <Object name="Tier1"><Setup_Sub_Level SubLevelIndex="1" Recommendation="@Key"/><Object name="Key"/></Object>
    </Object></Object></Object>)")
                                 ->GetComponentInChildren<CapSetup>();
  LevelInfo level;
  level.SubLevels.resize(3);
  level.SubLevels[1].Recommendation = true;
  const LevelId id("NewYork", 0, 3);
  // The key is expected on this condition: a recommendation already taken for the level would be a
  // reason to hide it.
  ASSERT_FALSE(Controller_Progress::Instance()->HasRecommendationForLevel(id));

  caps->Init(&level, {id, 1}, false);
  EXPECT_TRUE(Get("Caps")->IsActiveSelf());
  EXPECT_TRUE(Get("Tier1/Key")->IsActiveSelf());
  EXPECT_FALSE(Get("Tier0/Key")->IsActiveSelf());
  caps->Init(&level, {id, 1}, true);
  EXPECT_FALSE(Get("Caps")->IsActiveSelf()) << "the arrangement for the tier before it is won";
  // The level is the same and still not won, but tier 0 is not the arrangement's tier 1, so the
  // whole arrangement hides.
  caps->Init(&level, {id, 0}, false);
  EXPECT_FALSE(Get("Caps")->IsActiveSelf());

  caps->Init(nullptr, {LevelId("NewYork", 0, 3, LevelType::Grind), 1}, false);
  EXPECT_TRUE(TakeErrors().empty()) << "a challenge level has no record to show";
  // Without a record, an ordinary level must report exactly one error and show nothing. The
  // TakeErrors call just before emptied the list, so the count covers this call alone.
  caps->Init(nullptr, {id, 1}, false);
  EXPECT_EQ(TakeErrors().size(), 1u);
  EXPECT_FALSE(Get("Caps")->IsActiveSelf());
}

}  // namespace
