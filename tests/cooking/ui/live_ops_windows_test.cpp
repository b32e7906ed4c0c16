/*
 * Drives the chest and chef card interface inside a simulated campaign: a test spawns a prefab or
 * opens a window, pushes it with clicks, fired events and controller calls, advances frames or
 * seconds, then reads the scene back. Two fixtures feed it from inline XML, one with chests and a
 * card whose first ingredient has no picture, the other with a card for the help window. The
 * second keeps its card config and feature flags in members that derived fixtures change before
 * they call the base SetUp, since that is where they are used. Controllers are singletons shared
 * by the test and the interface, so state set through them shows once the view is refreshed or
 * reopened.
 */
#include <gtest/gtest.h>

#include <map>

#include "cooking/map/world/map_ambient.h"
#include "cooking/state/extra_maps/controller_diner.h"
#include "cooking/state/live_ops/controller_chef_card.h"
#include "cooking/state/live_ops/controller_chests.h"
#include "cooking/ui/chef_card/opener_scoring_event.h"
#include "cooking/ui/live_ops/chef_card_windows.h"
#include "cooking/ui/live_ops/chest_item.h"
#include "cooking/ui/live_ops/chests_popup.h"
#include "cooking/ui/live_ops/window_chests.h"
#include "cooking/ui/rewards/helper_collect.h"
#include "cooking/ui/rewards/reward_item.h"
#include "cooking/ui/windows/controller_window.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/animation/animator.h"
#include "engine/animation/vector_clip.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "engine/ui/button.h"
#include "events/app_events.h"
#include "events/balance_events.h"
#include "events/chef_card_events.h"
#include "events/chests_events.h"
#include "events/map_events.h"
#include "events/progress_events.h"
#include "framework/events/event_manager.h"
#include "framework/xml/xml_document.h"
#include "support/campaign_test.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

/// Bronze and silver chests that open at 5 for two spoons; a dish whose first ingredient has no picture.
constexpr const char* Chests = R"xml(<root><chests cfg_ver="1" regionId="(Paris,0)">
  <chest cfg_ver="2" name="Bronze" target="5"><group drop_rate="1"><rewards drop_rate="1"><reward real="2"/></rewards></group></chest>
  <chest cfg_ver="2" name="Silver" target="5"><group drop_rate="1"><rewards drop_rate="1"><reward real="2"/></rewards></group></chest>
</chests></root>)xml";
// A reward belongs to the ingredient with the same index. Unpictured takes 2 and pays 4 spoons
// with an avatar; Pumpkin takes 3 and pays 1 spoon with a booster. The tests tell by these
// differing amounts which prize was paid, so changing a number here changes their sums. The
// duration of 72 is what the timer test outlasts by skipping 73 hours.
constexpr const char* Cards = R"xml(<root cfg_ver="2">
  <common unlock_level="(Paris,0,0)"/>
  <cards><card cfg_ver="2" name="Mystery" start="2027-01-03 10-00" duration="72" dish="Stew">
    <ingredient_reward index="1" real="4"><avatar name="(NewYork,2,False)"/></ingredient_reward>
    <ingredient_reward index="2" real="1"><booster name="Freeze" value="1"/></ingredient_reward>
  </card></cards>
  <dishes><dish cfg_ver="2" name="Stew"><ingredients>
    <ingredient index="1" name="Unpictured" count="2"/>
    <ingredient index="2" name="Pumpkin" count="3"/>
  </ingredients></dish></dishes>
</root>)xml";

// A campaign with chests switched on and both configs above in place. It suits tests that need a
// running card, chests, or the two together.
class LiveOpsWindowsTest : public CampaignTest {
 protected:
  // The files are added before the configs are downloaded, so the download finds them. The two
  // frames afterwards give the controllers time to take them up before a test begins.
  void SetUp() override {
    AddFile("Configs/Configs/ChestsConfig.xml", Chests);
    AddFile("Configs/Events/ChefCardConfig.xml", Cards);
    StartCampaign({}, {}, "chests='true'");
    DownloadNewestConfigs();
    RunFrames(2);
  }
  // Tests read this before and after an action and compare the difference, so the balance a
  // campaign starts with doesn't matter.
  static int Spoons() { return Controller_Balance::Instance()->GetReal(); }
  /// A bronze chest whose owner, as the chests window does, lets no chest open while one plays.
  Ref<ChestItem> SpawnBronze() {
    // The chest sits inside a holder of fixed size, and its attribute says which kind it is. That
    // is why the component is looked up among the holder's children.
    const Ref<SceneObject> holder =
        Spawn(R"(<Object size="400 400"><Object use="cooking/windows/chest_item" chest="Bronze"/></Object>)");
    const Ref<ChestItem> item = holder->GetComponentInChildren<ChestItem>();
    // The callback answers with the chest's own IsPlaying, so a chest that plays refuses a second
    // tap on itself. With a callback that answered false throughout, the one-at-a-time test would
    // have nothing to hold the tap back.
    item->Setup({{item.Get(), [item] { return item->IsPlaying; }}, {}});
    return item;
  }
};

// Tickets are held as a fraction but shown as a whole number, cut and not rounded: 4.75 reads 4/5
// and the chest stays shut. Rounding would show 5/5 over a chest that can't be opened. The tickets
// and the open button take turns, so exactly one of them is active.
TEST_F(LiveOpsWindowsTest, AChestShowsItsTicketsOrItsOpenButton) {
  const Ref<ChestItem> item = SpawnBronze();
  for (const auto& [held, shown, ready] : std::vector<std::tuple<float, const char*, bool>>{
           {4.75f, "<color=#ee2626>4</color><color=#ffffff>/5</color>", false},
           {5, "<color=#ee2626>5</color><color=#ffffff>/5</color>", true}}) {
    // Loading a saved state sets the count outright, where AddTickets would add to what the
    // previous case left behind. It also lets the test start from a fraction.
    Controller_Chests::Instance()->Load(
        XmlDocument::Parse(Format("<c><chests name='Bronze' count='{0}'/></c>", held)).Node().SelectFirstNode("c"));
    // The view is asked to redraw by hand after the load, so the checks below don't depend on a
    // change event.
    item->UpdateView();
    EXPECT_EQ(Get<Text>("Tickets/Count")->GetText(), shown) << held;
    EXPECT_EQ(Get("Open")->IsActiveSelf(), ready) << held;
    EXPECT_EQ(Get("Tickets")->IsActiveSelf(), !ready) << held;
  }
}

// Follows the sum through two openings at 5 tickets each: 12 leaves 7, then 7 leaves 2. The
// surplus stays in the chest, and each opening pays the 2 spoons of the config.
TEST_F(LiveOpsWindowsTest, AChestOpensOneAtATimeAndKeepsItsSurplus) {
  Controller_Chests::Instance()->AddTickets(ChestName::Bronze, 12);
  const Ref<ChestItem> item = SpawnBronze();
  const int before = Spoons();
  // The price and the prize are both settled inside this call, before a frame runs. The clip that
  // follows is for show, so breaking it off loses nothing.
  item->OnClick();
  EXPECT_TRUE(item->IsPlaying);
  EXPECT_EQ(Controller_Chests::Instance()->GetCurCount(ChestName::Bronze), 7) << "paid before it plays";
  EXPECT_EQ(Spoons(), before + 2);
  item->OnClick();
  EXPECT_EQ(Controller_Chests::Instance()->GetCurCount(ChestName::Bronze), 7) << "a tap while it opens does nothing";
  // Half a second lands in the middle of the clip, where the picture's scale has left its rest
  // value. One more second takes it past the end.
  RunSeconds(0.5);
  EXPECT_NE(Get("Chest/Picture")->GetTransform().LocalScale(), Vector3::All(1)) << "its clip plays";
  RunSeconds(1);
  TakeErrors();
  EXPECT_FALSE(item->IsPlaying);
  EXPECT_EQ(Get("Chest/Picture")->GetTransform().LocalScale(), Vector3::All(1)) << "back at rest";
  EXPECT_TRUE(Get("Open")->IsActiveSelf()) << "seven of five: still full";
  // This tap counts because the first opening has ended and 7 still covers the target of 5. Two
  // more remain afterwards, too few for a third.
  item->OnClick();
  RunSeconds(1.5);
  TakeErrors();
  EXPECT_EQ(Controller_Chests::Instance()->GetCurCount(ChestName::Bronze), 2);
  EXPECT_EQ(Spoons(), before + 4);
}

// An opening that breaks off must not leave the chest marked as playing, or it would refuse taps
// from then on. The payment made at the tap stands, and the unshown prize is handed over by
// another route.
TEST_F(LiveOpsWindowsTest, AnOpeningThatFailsOnTheWayLeavesTheNextFreeToOpen) {
  Controller_Chests::Instance()->AddTickets(ChestName::Bronze, 12);
  const Ref<ChestItem> item = SpawnBronze();
  const int before = Spoons();
  // Nothing may be waiting at the start, otherwise the waiting reward found further down could
  // belong to something else.
  ASSERT_FALSE(Helper_Collect::Instance().HasHolders());
  item->OnClick();
  EXPECT_TRUE(item->IsPlaying);
  // The chest's animator goes while it plays: the opening fails half way.
  item->GetComponent<Animator>()->DestroyComponentNow();
  // Long enough for the opening to run into the lost animator and give up.
  RunFrames(90);
  TakeErrors();
  EXPECT_FALSE(item->IsPlaying);
  EXPECT_EQ(Controller_Chests::Instance()->GetCurCount(ChestName::Bronze), 7) << "paid before it played";
  EXPECT_EQ(Spoons(), before + 2);
  // Paid and never shown in the window, it waits for the collect flow.
  EXPECT_TRUE(Helper_Collect::Instance().AskForWaitingReward());
  // Asking for the waiting reward also uses it up, so the same prize isn't offered a second time.
  EXPECT_FALSE(Helper_Collect::Instance().HasHolders());
  // The animator is still gone here, yet the chest takes the tap and pays: 7 tickets become 2 and
  // the spoons rise by 2 again.
  item->OnClick();
  RunFrames(60);
  TakeErrors();
  EXPECT_EQ(Controller_Chests::Instance()->GetCurCount(ChestName::Bronze), 2);
  EXPECT_EQ(Spoons(), before + 4);
}

// The lobby's chests popup, as the cooking window does, opens no chest while another's opening plays.
TEST_F(LiveOpsWindowsTest, TheLobbysChestsPopupOpensOneChestAtATime) {
  // Exactly one opening's worth of tickets goes to each kind, so a payment shows at once as a
  // count that is no longer 5.
  Controller_Chests::Instance()->AddTickets(ChestName::Bronze, 5);
  Controller_Chests::Instance()->AddTickets(ChestName::Silver, 5);
  UIViewController::ShowView(ViewDB::Chests);
  RunFrames(2);
  const Ref<ChestsPopup> popup = UIViewController::GetView<ChestsPopup>(ViewDB::Chests, false);
  ASSERT_TRUE(popup);
  const Ref<ChestItem> bronze = Get("Grid/Bronze")->GetComponent<ChestItem>();
  const Ref<ChestItem> silver = Get("Grid/Silver")->GetComponent<ChestItem>();
  // Makes sure silver is full. Without this, the refused tap below could simply mean that it had
  // too few tickets.
  ASSERT_TRUE(Controller_Chests::Instance()->IsRewardAvailable(ChestName::Silver));
  bronze->OnClick();
  // Expected to answer true even while bronze plays, so don't read it as saying that another chest
  // may open now.
  ASSERT_TRUE(popup->CanPlayOpenChest());
  silver->OnClick();
  // Both halves matter: silver must not play, and its 5 tickets must be untouched. A chest that
  // took payment and then failed to play would pass the first half alone.
  EXPECT_EQ(std::pair(silver->IsPlaying, Controller_Chests::Instance()->GetCurCount(ChestName::Silver)),
            std::pair(false, 5.f));
  // The same second and a half as for a single chest, after which bronze has finished and silver
  // is free to open.
  RunSeconds(1.5);
  TakeErrors();
  silver->OnClick();
  EXPECT_TRUE(silver->IsPlaying) << "free once the first has played";
  RunSeconds(1.5);
  TakeErrors();
}

// A delivery hides the kind's chest and the waiting balloon while it plays, and one asked for meanwhile only
// refreshes the chests.
TEST_F(LiveOpsWindowsTest, TheChestsWindowDeliversOneChestAtATime) {
  // Fills bronze and leaves silver empty, so the two can be compared for the floating motion.
  Controller_Chests::Instance()->AddTickets(ChestName::Bronze, 5);
  const Ref<SceneObject> window = Spawn(R"(<Object use="cooking/windows/map/Window_Chests"/>)");
  RunFrames(2);
  // The window is spawned as a bare prefab and not opened through the window manager, so its
  // chests are set up by hand here.
  window->GetComponent<Window_Chests>()->SetupItems();
  RunFrames(2);
  const Ref<SceneObject> bronze = Get("Grid/Bronze/Chest"), idle = Get("Body/Idle");
  EXPECT_TRUE(bronze->GetComponent<Animation_Local_Move>()->IsEnabled()) << "a full chest floats";
  // Silver holds no tickets, so its motion component stays switched off.
  EXPECT_FALSE(Get("Grid/Silver/Chest")->GetComponent<Animation_Local_Move>()->IsEnabled());

  // The event names the kind to deliver, and the delivery starts while it is being fired: the
  // checks that follow run without a frame in between.
  EventManager::Fire(Chests_UIChange{true, ChestName::Bronze});
  const Ref<VectorClip> delivery = Get("Body/Delivery")->GetComponent<VectorClip>();
  EXPECT_TRUE(window->GetComponent<Window_Chests>()->IsDeliveryPlaying());
  EXPECT_FALSE(bronze->IsActiveSelf());
  EXPECT_FALSE(idle->IsActiveSelf());
  EXPECT_EQ(delivery->Sequence(), "Bronze");
  RunSeconds(0.6);
  // Remembered in the middle of the clip. No frame runs between this line and the comparison, so
  // an equal number shows that the silver request neither restarted the clip nor moved it.
  const int frame = delivery->CurrentFrame();
  EventManager::Fire(Chests_UIChange{true, ChestName::Silver});
  EXPECT_EQ(delivery->Sequence(), "Bronze");
  EXPECT_EQ(delivery->CurrentFrame(), frame) << "not started again";
  // With the 0.6 seconds already run, this passes the end of the delivery. The chest and the
  // balloon that were hidden at its start must both be back.
  RunSeconds(1);
  EXPECT_FALSE(window->GetComponent<Window_Chests>()->IsDeliveryPlaying());
  EXPECT_FALSE(delivery->GetObject().IsActiveSelf());
  EXPECT_TRUE(bronze->IsActiveSelf());
  EXPECT_TRUE(idle->IsActiveSelf());
}

// The bar's chests show their lit look while one is full, and go with the whole button when the upgrades open.
TEST_F(LiveOpsWindowsTest, TheChestsButtonLightsWhileAChestIsFullAndGoesWithTheUpgrades) {
  // The button has two looks, Icon and Ready, and shows one or the other. The checks read both, so
  // a state with the two on top of each other would fail.
  const Ref<SceneObject> icon = Spawn(R"(<Object use="cooking/citymap_ui_icons/chests"/>)");
  // The button is told that the map has started, which is the point from which its place on the
  // bar is checked.
  EventManager::Fire(Map_PostStart{});
  EXPECT_TRUE(icon->IsActiveSelf());
  EXPECT_TRUE(icon->GetTransform().Find("Icon")->GetObject().IsActiveSelf());
  EXPECT_FALSE(Get("Ready")->IsActiveSelf());
  // Reaching the target of 5 changes the look at once. No frame is run before the checks, so the
  // button must react to the change itself.
  Controller_Chests::Instance()->AddTickets(ChestName::Bronze, 5);
  EXPECT_TRUE(Get("Ready")->IsActiveSelf());
  EXPECT_FALSE(icon->GetTransform().Find("Icon")->GetObject().IsActiveSelf());
  // Opened, the chest is no longer full: the button goes back to its own look.
  const std::optional<RewardInfo> reward = Controller_Chests::Instance()->GetReward(ChestName::Bronze);
  ASSERT_TRUE(reward);
  // Opens the chest through the controller, without a window, using the reward drawn just above.
  // The 5 tickets are spent, which leaves the chest short of its target.
  ASSERT_TRUE(Controller_Chests::Instance()->Open(ChestName::Bronze, *reward, "Chest_Bronze"));
  EXPECT_FALSE(Get("Ready")->IsActiveSelf());
  EXPECT_TRUE(icon->GetTransform().Find("Icon")->GetObject().IsActiveSelf());
  // Hides the root object and not just one of the looks, so neither of them can remain over the
  // upgrades.
  EventManager::Fire(Upgrade_Open{});
  EXPECT_FALSE(icon->IsActiveSelf());
}

// An event's own map has no chests button, full chests or not.
TEST_F(LiveOpsWindowsTest, TheChestsButtonStaysAwayFromAnEventsMap) {
  // A full chest is the strongest reason for the button to show, so its absence below can only
  // come from the map.
  Controller_Chests::Instance()->AddTickets(ChestName::Bronze, 5);
  AddFile("ExtraMap_Test.scene.xml", "<Scene/>");
  // The scene has to be current before the button is spawned and the start event fires, because
  // the button decides by the map it finds itself on. An empty scene is enough for that.
  Scenes::LoadNow("ExtraMap_Test");
  const Ref<SceneObject> icon = Spawn(R"(<Object use="cooking/citymap_ui_icons/chests"/>)");
  EventManager::Fire(Map_PostStart{});
  EXPECT_FALSE(icon->IsActiveSelf());
  TakeErrors();
}

// The label is written when the minute changes and not on every tick. The test puts in a word of
// its own, which survives a tick within the same minute and is replaced when the button really
// writes.
TEST_F(LiveOpsWindowsTest, TheChefCardButtonWritesItsTimeAsTheMinutesTurnAndNoneOnceTheCardIsOver) {
  ASSERT_TRUE(Controller_Chef_Card::Instance()->IsCardActive());
  const Ref<SceneObject> icon = Spawn(R"(<Object use="cooking/citymap_ui_icons/chef_card"/>)");
  RunFrames(1);
  const Ref<Text> label = icon->GetTransform().Find("Timer/Label")->GetObject().GetComponent<Text>();
  EXPECT_TRUE(icon->GetTransform().Find("Timer")->GetObject().IsActiveSelf()) << "the time shows under the card";
  // Builds a time left of two hours plus the given minutes and seconds, fires it, and returns the
  // text expected for it. For 30 and 10 that is (120 + 30) * 60 + 10 = 9010 seconds.
  const auto tick = [](bool available, int minutes, int seconds) {
    const TimeDelta left = TimeDelta::FromSpan(TimeSpan::FromSeconds((2 * 60 + minutes) * 60 + seconds));
    EventManager::Fire(ChefCard_TimerChange{available, left});
    return left.PrettyShortWithDays();
  };
  const std::string first = tick(true, 30, 10);
  EXPECT_EQ(label->GetText(), first);
  // A marker: if the label still reads this after a tick, the button left it alone.
  label->SetText("kept");
  const std::string same = tick(true, 30, 5);
  EXPECT_EQ(label->GetText(), "kept") << "the same minute is not written again";
  // The text written is that of the latest tick, the one 5 seconds past the minute, although that
  // tick itself wrote nothing. So the button keeps the last time even when it skips the drawing.
  EventManager::Fire(Settings_LanguageChange{});
  EXPECT_EQ(label->GetText(), same) << "a new language writes the last time again";
  // Going from 30:05 to 29:59 crosses a minute, so a new text is due. The flag is false here, and
  // the button writes it all the same, unlike the card window in the next test.
  const std::string unknown = tick(false, 29, 59);
  EXPECT_EQ(label->GetText(), unknown) << "an unknown server time still counts down";
  // One hour more than the card's duration of 72, so the card is over wherever in its run the test
  // began.
  Skip(TimeSpan::FromHours(73));
  RunFrames(2);
  ASSERT_FALSE(Controller_Chef_Card::Instance()->IsCardActive());
  // The event still claims over two hours left. The label must go by the card's own state and stay
  // empty.
  tick(true, 28, 0);
  EXPECT_EQ(label->GetText(), "");
}

// The window treats a missing server time differently from the button: it clears its label.
// Clearing must also forget the last minute written, or the return of the time within that minute
// would be taken for no change and the label would stay empty.
TEST_F(LiveOpsWindowsTest, TheChefCardWindowEmptiesItsTimeWithoutTheServersAndWritesItAsItReturns) {
  ASSERT_TRUE(Controller_Chef_Card::Instance()->IsCardActive());
  ChefCardWindows::OpenCard();
  RunFrames(90);
  const Ref<Text> label = SceneObject::Find("Window_Chef_Card/Page/Panel/Body/Valid/Timer/Label")->GetComponent<Text>();
  const TimeDelta left = TimeDelta::FromSpan(TimeSpan::FromMinutes(150) + TimeSpan::FromSeconds(10));
  // Five seconds less than the time above but within the same minute, which makes it the tick that
  // must not be written.
  const TimeDelta soon = TimeDelta::FromSpan(TimeSpan::FromMinutes(150) + TimeSpan::FromSeconds(5));
  EventManager::Fire(ChefCard_TimerChange{true, left});
  EXPECT_EQ(label->GetText(), left.PrettyShortWithDays());
  label->SetText("kept");
  EventManager::Fire(ChefCard_TimerChange{true, soon});
  EXPECT_EQ(label->GetText(), "kept") << "the same minute is not written again";
  EventManager::Fire(ChefCard_TimerChange{false, soon});
  EXPECT_EQ(label->GetText(), "");
  EventManager::Fire(ChefCard_TimerChange{true, soon});
  EXPECT_EQ(label->GetText(), soon.PrettyShortWithDays()) << "the time comes back within the same minute";
  TakeErrors();
}

// Holding both of the 2 needed makes the row's Add button available. The join must pay even though
// there is no picture to show on the way, and the 4 spoons identify this ingredient's prize.
TEST_F(LiveOpsWindowsTest, AnIngredientWithoutAPictureStillJoinsTheDish) {
  Controller_Chef_Card& chef = *Controller_Chef_Card::Instance();
  ASSERT_TRUE(chef.IsCardActive());
  chef.SetIngredientCount("Unpictured", 2);
  ChefCardWindows::OpenCard();
  RunFrames(90);
  const int before = Spoons();
  SceneObject::Find("Row1/Add")->GetComponent<Button>()->Click();
  // Gives the join time to run before its outcome is read.
  RunFrames(30);
  TakeErrors();
  EXPECT_TRUE(chef.IsRewardReceived("Unpictured"));
  EXPECT_EQ(Spoons(), before + 4);
}

// The clip of a new card starts once the window stands open, not under its opening swing; its end marks the card
// as seen.
TEST_F(LiveOpsWindowsTest, ANewCardsOpeningClipWaitsForItsWindowToStandOpen) {
  // The NEW mark is the test's probe: it is set while the clip hasn't ended and cleared by its
  // end, so it tells when the clip may have run without looking at the clip.
  Controller_Chef_Card& chef = *Controller_Chef_Card::Instance();
  ASSERT_TRUE(chef.IsCardActive());
  ASSERT_TRUE(chef.IsNew());
  ChefCardWindows::OpenCard();
  Ref<Controller_Window> window;
  // Looks for the window frame by frame and stops as soon as it exists. A fixed wait could run
  // past the entrance and miss the Appear state checked below. The limit of 60 ends the loop if no
  // window comes.
  for (int frame = 0; frame < 60 && !window; ++frame) {
    window = Manager_Window::Instance().FindActiveWindow(WindowType::Window_Chef_Card);
    if (!window) RunFrames(1);
  }
  ASSERT_TRUE(window);
  ASSERT_EQ(window->State(), WindowState::Appear);
  EXPECT_TRUE(chef.IsNew()) << "no clip while the window swings in";
  // Waits for the entrance to end, for at most 120 frames. The assertion after it separates a
  // window that never stood open from a clip that never ran.
  for (int frame = 0; frame < 120 && !window->IsVisible(); ++frame) RunFrames(1);
  ASSERT_TRUE(window->IsVisible());
  RunFrames(2);
  EXPECT_FALSE(chef.IsNew()) << "the clip has played";
  TakeErrors();
}

// Takes Row2 through its life: nothing held, one of three, all three, added to the dish, and found
// again afterwards. The window is closed and reopened for the changes in count, so the row is read
// after a fresh setup.
TEST_F(LiveOpsWindowsTest, AnIngredientRowShowsWhatCanBeDoneWithIt) {
  Controller_Chef_Card& chef = *Controller_Chef_Card::Instance();
  ASSERT_TRUE(chef.IsCardActive());
  // The row's buttons and marks with its bar and label, gathered so that one expected state can be
  // compared in a single call.
  struct Look {
    bool add, find, mark, done;
    float fill;
    std::string text;
  };
  // Finds the row again on every call, since the window is closed and opened between the looks and
  // an earlier reference might no longer be the row in view.
  const auto look = [] {
    const Transform& row = SceneObject::Find("Row2")->GetTransform();
    const auto active = [&](std::string_view path) { return row.Find(path)->GetObject().IsActiveSelf(); };
    return Look{active("Add"),
                active("Find"),
                active("Mark"),
                active("Done"),
                row.Find("Bar/Fill")->GetObject().GetComponent<Image>()->FillAmount(),
                row.Find("Bar/Label")->GetObject().GetComponent<Text>()->GetText()};
  };
  // Compares field by field and adds the name of the stage to each failure. The fill gets a small
  // tolerance because it comes out of a division.
  const auto expect = [&](const Look& want, const std::string& when) {
    const Look got = look();
    EXPECT_EQ(got.add, want.add) << when;
    EXPECT_EQ(got.find, want.find) << when;
    EXPECT_EQ(got.mark, want.mark) << when;
    EXPECT_EQ(got.done, want.done) << when;
    EXPECT_NEAR(got.fill, want.fill, 1e-4) << when;
    EXPECT_EQ(got.text, want.text) << when;
  };

  ChefCardWindows::OpenCard();
  RunFrames(90);
  expect({.add = false, .find = true, .mark = false, .done = false, .fill = 0, .text = "0/3"}, "none held");
  const Image& picture = *SceneObject::Find("Row2/Picture")->GetComponent<Image>();
  EXPECT_EQ(picture.GetTransform().Size(), picture.GetSprite().Size()) << "the picture keeps its own size";
  const Transform& row = SceneObject::Find("Row2")->GetTransform();
  const Image& place = *row.Find("Hint/Places/P1")->GetObject().GetComponent<Image>();
  EXPECT_TRUE(place.GetObject().IsActiveSelf()) << "levels give it at least";
  EXPECT_EQ(place.GetTransform().Size(), place.GetSprite().Size()) << "a place's picture keeps its own size";
  EXPECT_FALSE(row.Find("Hint")->GetObject().IsActiveSelf()) << "the bubble rests closed";
  SceneObject::Find("Window_Chef_Card/Page/Panel/Close")->GetComponent<Button>()->Click();
  RunFrames(30);

  chef.SetIngredientCount("Pumpkin", 1);
  ChefCardWindows::OpenCard();
  RunFrames(90);
  // A bar with something in it runs from 0.04 to 0.92 while the ingredient is collected, so one of
  // three gives 0.04 + 0.88 / 3, about 0.333. Nothing held gives a plain 0, and a full 1 is kept
  // for an ingredient that has joined the dish.
  expect({.add = false, .find = true, .mark = false, .done = false, .fill = 0.04f + 0.88f / 3, .text = "1/3"}, "one");
  SceneObject::Find("Window_Chef_Card/Page/Panel/Close")->GetComponent<Button>()->Click();
  RunFrames(30);

  chef.SetIngredientCount("Pumpkin", 3);
  ChefCardWindows::OpenCard();
  RunFrames(90);
  // All three held gives 0.04 + 0.88 = 0.92. Add takes the place of Find, since there is nothing
  // more to look for.
  expect({.add = true, .find = false, .mark = true, .done = false, .fill = 0.92f, .text = "3/3"}, "all held");
  SceneObject::Find("Row2/Add")->GetComponent<Button>()->Click();
  // The join plays out before the row settles, so this wait is far longer than the others in the
  // test.
  RunFrames(240);
  ASSERT_TRUE(chef.IsRewardReceived("Pumpkin"));
  expect({.add = false, .find = false, .mark = true, .done = true, .fill = 1, .text = "3/3"}, "added");
  SceneObject::Find("Window_Chef_Card/Page/Panel/Close")->GetComponent<Button>()->Click();
  RunFrames(30);

  // More of it found once added is not a second prize to claim.
  chef.SetIngredientCount("Pumpkin", 3);
  ChefCardWindows::OpenCard();
  RunFrames(90);
  // The state is the same as right after the join. Add stays off because the prize has been
  // received, whatever the count says.
  expect({.add = false, .find = false, .mark = true, .done = true, .fill = 1, .text = "3/3"}, "held again");
  TakeErrors();
}

// The prize takes two steps: a tap on the box opens it, and the Collect button claims. Claiming an
// ingredient must not close the card, which the saved state at the end confirms.
TEST_F(LiveOpsWindowsTest, AnIngredientsPrizeBoxPaysItsOwnPrizeOnce) {
  Controller_Chef_Card& chef = *Controller_Chef_Card::Instance();
  chef.SetIngredientCount("Pumpkin", 3);
  const int before = Spoons();
  // The list counts from 0 while the config's index counts from 1, so at(1) is the ingredient with
  // index 2, Pumpkin.
  ChefCardWindows::OpenIngredientPrize(chef.CardDishInfo()->Ingredients().at(1), 0);
  RunFrames(60);
  const auto box = [] {
    return SceneObject::Find("Window_Chef_Card_Reward/Page/Panel/Body/Box")->GetComponent<Button>();
  };
  box()->Click();
  RunFrames(180);
  EXPECT_FALSE(chef.IsRewardReceived("Pumpkin")) << "the first tap only opens the box";
  SceneObject::Find("Window_Chef_Card_Reward/Page/Panel/Body/Collect")->GetComponent<Button>()->Click();
  RunFrames(60);
  TakeErrors();
  EXPECT_TRUE(chef.IsRewardReceived("Pumpkin"));
  EXPECT_EQ(Spoons(), before + 1) << "the ingredient's prize, not the dish's";
  EXPECT_EQ(chef.SavedState().Card.CurEventState, ChefCard::ChefCardEventState::Active);
}

// Reads the order of the show from four moments after the tap: the box changes its picture between
// 0.6 and 0.8 seconds, and Collect appears between 2.2 and 2.5.
TEST_F(LiveOpsWindowsTest, ThePrizeBoxOpensThenShowsItsPrizeThenOffersToCollect) {
  Controller_Chef_Card& chef = *Controller_Chef_Card::Instance();
  chef.SetIngredientCount("Pumpkin", 3);
  ChefCardWindows::OpenIngredientPrize(chef.CardDishInfo()->Ingredients().at(1), 0);
  RunSeconds(1);
  const auto box = SceneObject::Find("Window_Chef_Card_Reward/Page/Panel/Body/Box");
  // Kept from before the tap. The box counts as opened once its picture differs from this one, so
  // the test needs no name for the open picture.
  const Sprite closed = box->GetComponent<Image>()->GetSprite();
  const auto collect = box->GetTransform().Parent()->Find("Collect");
  box->GetComponent<Button>()->Click();
  struct Moment {
    // Seconds since the tap, not since the previous moment.
    float at;
    bool opened, collect;
  };
  float now = 0;
  for (const Moment& m :
       {Moment{0.6f, false, false}, Moment{0.8f, true, false}, Moment{2.2f, true, false}, Moment{2.5f, true, true}}) {
    // Runs the difference to the last moment: 0.6, then 0.2, 1.4 and 0.3 seconds. The moments must
    // therefore be listed in rising order.
    RunSeconds(m.at - now);
    now = m.at;
    EXPECT_EQ(box->GetComponent<Image>()->GetSprite() != closed, m.opened) << m.at;
    EXPECT_EQ(collect->GetObject().IsActiveSelf(), m.collect) << m.at;
  }
  TakeErrors();
}

/// The prize box's items, as they stand.
struct PrizeItem {
  // The position in the scene, not relative to the parent, so it can be compared with that of the
  // box.
  Vector3 at;
  // Taken from the x axis alone, which suffices for items scaled evenly.
  float scale;
  bool avatar;
};
// Takes a fresh snapshot of the prize items under the window's page, so calls at different times
// can be compared. The window must be open, since the page is used without a check.
std::vector<PrizeItem> PrizeItems() {
  std::vector<PrizeItem> items;
  for (const Ref<RewardItem>& item :
       SceneObject::Find("Window_Chef_Card_Reward/Page")->GetComponentsInChildren<RewardItem>()) {
    const Transform& t = item->GetTransform();
    items.push_back({t.Position(), t.LocalScale().x, item->Type == ViewModelType::Avatar});
  }
  return items;
}

// Compares two snapshots, one taken while the items are still in the box and one after they have
// landed.
TEST_F(LiveOpsWindowsTest, ThePrizeFliesOutOfTheBoxToItsPlaces) {
  Controller_Chef_Card& chef = *Controller_Chef_Card::Instance();
  chef.SetIngredientCount("Pumpkin", 3);
  ChefCardWindows::OpenIngredientPrize(chef.CardDishInfo()->Ingredients().at(1), 0);
  RunSeconds(1);
  const Vector3 box = SceneObject::Find("Window_Chef_Card_Reward/Page/Panel/Body/Box")->GetTransform().Position();
  EXPECT_TRUE(PrizeItems().empty()) << "nothing shows before the box opens";
  SceneObject::Find("Window_Chef_Card_Reward/Page/Panel/Body/Box")->GetComponent<Button>()->Click();
  RunSeconds(1);
  // One second after the tap the box has opened but the items are still small and close to its
  // middle.
  const std::vector<PrizeItem> leaving = PrizeItems();
  ASSERT_GE(leaving.size(), 2u) << "the spoon and the booster";
  for (const PrizeItem& item : leaving) {
    EXPECT_LT(Distance(item.at, box), 40) << "in the box";
    EXPECT_LT(item.scale, 0.5f);
  }
  // Brings the time since the tap to 2.6 seconds, when the flight is over.
  RunSeconds(1.6);
  const std::vector<PrizeItem> landed = PrizeItems();
  ASSERT_EQ(landed.size(), leaving.size());
  // Landed items stand at least 100 below the box at nearly full size. Neighbours in the list are
  // more than 100 apart, so items dropped on the same spot would fail.
  for (size_t i = 0; i < landed.size(); ++i) {
    EXPECT_LT(landed[i].at.y, box.y - 100) << "below the box";
    EXPECT_NEAR(landed[i].scale, 1, 0.05f);
    if (i > 0) EXPECT_GT(Distance(landed[i].at, landed[i - 1].at), 100) << "side by side";
  }
  TakeErrors();
}

// Uses Unpictured, whose prize holds an avatar beside its spoons. The other items have their turn
// first and shrink away, and then the avatar grows in a place of its own.
TEST_F(LiveOpsWindowsTest, AnAvatarInThePrizeComesAloneAfterTheRest) {
  Controller_Chef_Card& chef = *Controller_Chef_Card::Instance();
  chef.SetIngredientCount("Unpictured", 2);
  ChefCardWindows::OpenIngredientPrize(chef.CardDishInfo()->Ingredients().at(0), 0);
  RunSeconds(1);
  SceneObject::Find("Window_Chef_Card_Reward/Page/Panel/Body/Box")->GetComponent<Button>()->Click();
  const Vector3 place =
      SceneObject::Find("Window_Chef_Card_Reward/Page/Panel/Body/AvatarPlace")->GetTransform().Position();
  struct Moment {
    float at;
    // The scale expected of the ordinary items and of the avatar at that moment; 0 means present
    // but not to be seen.
    float others, avatar;
  };
  float now = 0;
  // At 2.2 seconds the others stand at full size, at 2.75 nothing is visible between the two
  // turns, and at 3.6 the avatar stands alone.
  for (const Moment& m : {Moment{2.2f, 1, 0}, Moment{2.75f, 0, 0}, Moment{3.6f, 0, 1}}) {
    RunSeconds(m.at - now);
    now = m.at;
    const std::vector<PrizeItem> items = PrizeItems();
    // The avatar is there from the first moment, merely scaled to 0. Without this count, a missing
    // avatar would pass the loop below unnoticed.
    ASSERT_EQ(std::ranges::count(items, true, &PrizeItem::avatar), 1) << m.at;
    for (const PrizeItem& item : items) EXPECT_NEAR(item.scale, item.avatar ? m.avatar : m.others, 0.1f) << m.at;
  }
  for (const PrizeItem& item : PrizeItems()) {
    if (item.avatar) EXPECT_LT(Distance(item.at, place), 5) << "in the middle";
  }
  TakeErrors();
}

// An impatient player needn't wait for Collect: a second tap on the box claims the prize and
// closes the window.
TEST_F(LiveOpsWindowsTest, ASecondTapWhileThePrizeBoxOpensClaimsAtOnce) {
  Controller_Chef_Card& chef = *Controller_Chef_Card::Instance();
  chef.SetIngredientCount("Pumpkin", 3);
  ChefCardWindows::OpenIngredientPrize(chef.CardDishInfo()->Ingredients().at(1), 0);
  RunFrames(60);
  const auto box = SceneObject::Find("Window_Chef_Card_Reward/Page/Panel/Body/Box")->GetComponent<Button>();
  box->Click();
  // Few enough frames that the box is still opening when the second tap comes.
  RunFrames(10);
  EXPECT_FALSE(chef.IsRewardReceived("Pumpkin"));
  box->Click();
  RunFrames(120);
  TakeErrors();
  EXPECT_TRUE(chef.IsRewardReceived("Pumpkin"));
  const auto page = SceneObject::Find("Window_Chef_Card_Reward/Page");
  // The closed window may be removed or merely switched off, so either counts as gone.
  EXPECT_TRUE(!page || !page->IsActiveInHierarchy()) << "the window is gone";
}

/// A dish with two pictured ingredients: the levels drop only the carrot, the food truck both, the diner the carrot,
/// and a place that the game doesn't know drops both.
constexpr const char* HelpCards = R"xml(<root cfg_ver="2">
  <common unlock_level="(Paris,0,0)"/>
  <cards><card cfg_ver="2" name="Help" start="2027-01-03 10-00" duration="72" dish="Broth"/></cards>
  <dishes><dish cfg_ver="2" name="Broth" droprate="0.5">
    <ingredients>
      <ingredient index="1" name="Pumpkin" count="3" drop_probability="0"/>
      <ingredient index="2" name="Carrot" count="3" drop_probability="1"/>
    </ingredients>
    <events_ingredient_reward>
      <event_ingredient_reward name="FoodTruck"><ingredient_reward value="2|2"/></event_ingredient_reward>
      <event_ingredient_reward name="Diner"><ingredient_reward value="0|1"/></event_ingredient_reward>
      <event_ingredient_reward name="Nowhere"><ingredient_reward value="1|1"/></event_ingredient_reward>
    </events_ingredient_reward>
  </dish></dishes>
</root>)xml";

// A campaign whose card and features can be replaced. A derived fixture sets _cards or _features
// first and then calls this SetUp, which reads them once; setting them later has no effect on the
// campaign.
class ChefCardHelpTest : public CampaignTest {
 protected:
  void SetUp() override {
    AddFile("Configs/Events/ChefCardConfig.xml", _cards);
    StartCampaign({}, {}, _features);
    DownloadNewestConfigs();
    RunFrames(2);
    // The card is marked as seen, so that opening it doesn't first play the clip of a new card in
    // front of what a test wants to read.
    Controller_Chef_Card::Instance()->SetIsNew(false);
  }
  using Row = std::pair<std::string, std::vector<std::string>>;
  /// Each row in sight, top to bottom: its words, and the ingredients lit in it.
  static void OpenHelp() {
    // The help is reached through the card's window, so both are open afterwards. A test that
    // calls this ends with CloseHelp.
    ChefCardWindows::OpenCard();
    RunFrames(90);
    SceneObject::Find("Window_Chef_Card/Page/Panel/Body/Help")->GetComponent<Button>()->Click();
    RunFrames(60);
  }
  // Closes in the reverse order, the help first and then the card beneath it, so the next OpenHelp
  // starts from nothing.
  static void CloseHelp() {
    SceneObject::Find("Window_Chef_Card_Help/Page/Panel/Body/Ok")->GetComponent<Button>()->Click();
    RunFrames(30);
    SceneObject::Find("Window_Chef_Card/Page/Panel/Close")->GetComponent<Button>()->Click();
    RunFrames(30);
  }
  /// The open help's row with those words.
  static Ref<Transform> HelpRow(const std::string& words) {
    // Hidden rows are passed over, since they may carry words that are not on show. An empty
    // reference comes back when no row matches, so callers check it before use.
    const auto content = SceneObject::Find("Window_Chef_Card_Help/Page/Panel/Body/Places/Scroll/Content");
    for (const Ref<Transform>& row : content->GetTransform().Children()) {
      if (row->GetObject().IsActiveSelf() && row->Find("Words")->GetComponent<Text>()->GetText() == words) return row;
    }
    return {};
  }
  // Opens and closes the help on each call, so the rows reflect the ingredient counts of that
  // moment. Nothing may have the help open already.
  static std::vector<Row> ReadRows() {
    OpenHelp();
    std::vector<Row> rows;
    const auto content = SceneObject::Find("Window_Chef_Card_Help/Page/Panel/Body/Places/Scroll/Content");
    for (const Ref<Transform>& row : content->GetTransform().Children()) {
      if (!row->GetObject().IsActiveSelf()) continue;
      // The reference points into the vector's newest element and stays good until the next row is
      // added, which is after this one has been filled.
      std::vector<std::string>& lit =
          rows.emplace_back(row->Find("Words")->GetComponent<Text>()->GetText(), std::vector<std::string>{}).second;
      for (const Ref<Transform>& slot : row->Find("Drops")->Children()) {
        if (slot->GetObject().IsActiveSelf())
          lit.emplace_back(slot->GetObject().GetComponent<Image>()->GetSprite().ShortName());
      }
    }
    CloseHelp();
    return rows;
  }
  // Looks rows up by their words and loses their order on the way. Use Order when the order
  // matters.
  static std::map<std::string, std::vector<std::string>> Rows() {
    const std::vector<Row> rows = ReadRows();
    return {rows.begin(), rows.end()};
  }
  // Keeps the rows as they stand from top to bottom, and leaves out what is lit in them.
  static std::vector<std::string> Order() {
    std::vector<std::string> order;
    for (const Row& row : ReadRows()) order.push_back(row.first);
    return order;
  }
  /// The pictures of the places a row of ingredient `index` offers, in order.
  static std::vector<std::string> OfferedPlaces(int index, bool withPlacePictures) {
    using enum ChefCard::ScoringEventType;
    // Levels get a picture in either case, the truck and the diner only on request. That separates
    // a place left out for want of a picture from one the player can't go to.
    Config_Chef_Card_Events_Image pictures;
    pictures.ScoringEvents = {{AnyLevel, Sprite::Find("icons/coin"), 0}};
    if (withPlacePictures) {
      pictures.ScoringEvents.push_back({FoodTruck, Sprite::Find("icons/gift"), 0});
      pictures.ScoringEvents.push_back({Diner, Sprite::Find("icons/star"), 0});
    }
    // The opener may return no list at all, which is treated here like an empty one.
    const auto entries = Opener_Scoring_Event::GetIngredientEvents(pictures, index);
    std::vector<std::string> offered;
    for (const Opener_Scoring_Event::Entry& entry : entries.value_or(std::vector<Opener_Scoring_Event::Entry>{}))
      offered.push_back(entry.Picture.Name());
    return offered;
  }
  // Only _cards has a starting value; _features begins empty, which adds no feature to the
  // campaign.
  std::string _features, _cards = HelpCards;
};

// A place ranks by how much of the ingredient it drops, and one that drops none, or that the game doesn't know, is
// left out. A row offers only the places the player can go to now, with a picture, and levels after them.
TEST_F(ChefCardHelpTest, APlaceRanksByWhatItDropsAndARowOffersOnlyWhereThePlayerCanGo) {
  using enum ChefCard::ScoringEventType;
  using Types = std::vector<ChefCard::ScoringEventType>;
  // The ranking comes from the card's config alone. Pumpkin, index 1, gets 2 from the truck and 0
  // from the diner, which leaves the truck; Carrot gets 2 and 1, so the truck goes before the
  // diner. Index 3 names no ingredient and yields an empty list.
  const ChefCardConfig::CardInfo& card = *Controller_Chef_Card::Instance()->CurrentCardConfig();
  EXPECT_EQ(Opener_Scoring_Event::GetPrioritizedEvents(1, card), Types{FoodTruck});
  EXPECT_EQ(Opener_Scoring_Event::GetPrioritizedEvents(2, card), (Types{FoodTruck, Diner}));
  EXPECT_EQ(Opener_Scoring_Event::GetPrioritizedEvents(3, card), Types{});

  // No truck or diner runs here: the carrot's row offers levels alone.
  EXPECT_EQ(OfferedPlaces(2, true), std::vector<std::string>{"icons/coin"});
  TakeErrors();
}

// A dish of two ingredients shows two rows and hides the rest; a dish already cooked opens on its prize with the
// rows dimmed.
TEST_F(ChefCardHelpTest, TheCardShowsARowPerIngredientAndACookedDishOpensOnItsPrize) {
  // Paths are given relative to the body shown for a valid card, which keeps the checks below
  // short.
  const auto part = [](const std::string& path) {
    return SceneObject::Find("Window_Chef_Card")->GetTransform().Find("Page/Panel/Body/Valid/" + path);
  };
  const auto shown = [&](const std::string& path) { return part(path)->GetObject().IsActiveSelf(); };
  ChefCardWindows::OpenCard();
  RunFrames(90);
  EXPECT_TRUE(shown("Rows/Row1"));
  EXPECT_TRUE(shown("Rows/Row2"));
  EXPECT_FALSE(shown("Rows/Row3"));
  EXPECT_FALSE(shown("Rows/Row4"));
  EXPECT_FALSE(shown("Dish/Prize"));
  SceneObject::Find("Window_Chef_Card/Page/Panel/Close")->GetComponent<Button>()->Click();
  RunFrames(30);

  // Cooked is set straight on the controller, without filling the ingredients first, and the
  // window is then opened anew to take it up.
  Controller_Chef_Card::Instance()->SetIsDishCooked(true);
  ChefCardWindows::OpenCard();
  RunFrames(90);
  EXPECT_TRUE(shown("Dish/Prize"));
  // The dimming is a half-transparent layer over the rows, so its alpha is what gets checked.
  EXPECT_NEAR(part("Rows/Dim")->GetObject().GetComponent<Image>()->GetColor().a, 0.5f, 0.01f);
  TakeErrors();
}

TEST_F(ChefCardHelpTest, TheHelpListsEachPlaceWithTheIngredientsStillToFind) {
  using Listed = std::map<std::string, std::vector<std::string>>;
  Controller_Chef_Card& chef = *Controller_Chef_Card::Instance();
  // Values such as 0|1 follow the order of the ingredients, so the diner lights the carrot alone.
  // Levels go by drop_probability instead, which is 0 for the pumpkin and 1 for the carrot.
  EXPECT_EQ(Rows(), (Listed{{"Won levels in town", {"Carrot"}},
                            {"The food truck's prize", {"Pumpkin", "Carrot"}},
                            {"The diner's steps", {"Carrot"}}}))
      << "a place that the game doesn't know is left out; levels light only what they drop";
  EXPECT_EQ(Order(), (std::vector<std::string>{"Won levels in town", "The food truck's prize", "The diner's steps"}))
      << "nothing runs before the map opens: the levels, then the places in their order";
  // With the carrot complete, the diner has nothing left to give and loses its row. The levels
  // keep theirs with nothing lit, because the pumpkin is still to be found.
  chef.SetIngredientCount("Carrot", 3);
  EXPECT_EQ(Rows(), (Listed{{"Won levels in town", {}}, {"The food truck's prize", {"Pumpkin"}}}))
      << "a carrot held in full needs finding no more";
  chef.SetIngredientCount("Pumpkin", 3);
  EXPECT_EQ(Rows(), Listed{}) << "nothing left to find";
  TakeErrors();
}

// The help shows each of the dish's ingredients with the number the dish needs, and no slot past them; a place that
// does not run now wears no live mark.
TEST_F(ChefCardHelpTest, TheHelpSaysHowManyOfEachIngredientTheDishNeeds) {
  OpenHelp();
  // Looked up by name on each use. The slot must exist, hidden or not, since the result is used
  // without a check.
  const auto slot = [](const char* name) -> Transform& {
    return *SceneObject::Find("Window_Chef_Card_Help/Page/Panel/Body/Needs")->GetTransform().Find(name);
  };
  for (const char* name : {"I1", "I2"}) {
    ASSERT_TRUE(slot(name).GetObject().IsActiveSelf()) << name;
    EXPECT_EQ(slot(name).Find("Count")->GetComponent<Text>()->GetText(), "3") << name;
  }
  EXPECT_FALSE(slot("I3").GetObject().IsActiveSelf());
  const Ref<Transform> diner = HelpRow("The diner's steps");
  ASSERT_TRUE(diner);
  EXPECT_FALSE(diner->Find("Icon/Live")->GetObject().IsActiveSelf());
  CloseHelp();
  TakeErrors();
}

/// A dish that no won level drops.
class ChefCardHelpNoDropTest : public ChefCardHelpTest {
 protected:
  // The card has to be altered before the base SetUp, which hands it to the campaign. Carrot keeps
  // its drop_probability of 1, so the test shows that a droprate of 0 is enough to silence the
  // levels.
  void SetUp() override {
    _cards = Strings::Replace(HelpCards, R"(droprate="0.5")", R"(droprate="0")");
    ChefCardHelpTest::SetUp();
  }
};

TEST_F(ChefCardHelpNoDropTest, ADishThatNoLevelDropsHasNoRowForTheLevels) {
  const std::map<std::string, std::vector<std::string>> rows = Rows();
  EXPECT_EQ(rows.count("Won levels in town"), 0u);
  // The diner's row stays, so the droprate of 0 takes away the levels and not the other places.
  EXPECT_EQ(rows.count("The diner's steps"), 1u);
  TakeErrors();
}

/// The daily tasks drop by step: each step has its own row, and the words name it.
class ChefCardHelpStepsTest : public ChefCardHelpTest {
 protected:
  // The new place comes in just before Nowhere and has two rewards under one name: step 2 gives
  // the carrot and step 3 the pumpkin. The added term has a gap for the step's number, which is
  // what tells the two rows apart.
  void SetUp() override {
    // Read after the shipped texts, so that this one stands.
    AddFile("cooking/windows/test_chef_card_help.terms.xml", R"xml(<Terms language="English">
      <Term key="Cook/MapUI/ChefCard/HelpWindow/DailyTask">Task of level {0}</Term></Terms>)xml");
    _cards =
        Strings::Replace(HelpCards, R"(<event_ingredient_reward name="Nowhere">)",
                         R"(<event_ingredient_reward name="DailyTask"><ingredient_reward reward_index="2" value="0|1"/>
        <ingredient_reward reward_index="3" value="1|0"/></event_ingredient_reward>
      <event_ingredient_reward name="Nowhere">)");
    ChefCardHelpTest::SetUp();
  }
};

/// The help's dish as a pumpkin soup, its ingredients paying a spoon each, on a card not yet looked at.
class ChefCardButtonTest : public ChefCardHelpTest {
 protected:
  // The rewards are put in first and the dish renamed afterwards. The other way round, the search
  // for the card's dish by its old name would find nothing and the rewards would be missing. The
  // rename changes the card and the dish alike, so they still match.
  void SetUp() override {
    // A dish with a picture of its own, for the button waits for the dish's and the ingredients' pictures.
    _cards = Strings::Replace(Strings::Replace(HelpCards, R"(dish="Broth"/>)", R"(dish="Broth">
      <ingredient_reward index="1" real="1"/><ingredient_reward index="2" real="1"/></card>)"),
                              "Broth", "PumpkinSoup");
    ChefCardHelpTest::SetUp();
    // Undoes what the base SetUp has just done, so it has to come after it.
    Controller_Chef_Card::Instance()->SetIsNew(true);
  }
};

// The card's bar fills as its ingredients join the dish; a new card wears its mark.
TEST_F(ChefCardButtonTest, TheChefCardButtonFillsAsIngredientsJoinTheDishAndMarksANewCard) {
  Controller_Chef_Card& chef = *Controller_Chef_Card::Instance();
  const Ref<SceneObject> icon = Spawn(R"(<Object use="cooking/citymap_ui_icons/chef_card"/>)");
  // A true answer means that pictures are still being loaded. The button can't be judged before
  // they are there, and the limit of 300 frames keeps a picture that never comes from holding up
  // the run.
  for (int i = 0; i < 300 && Controller_Chef_Card::TryLoadRequiredCardElements(); ++i) RunFrames(1);
  RunFrames(2);
  const Ref<Image> fill = icon->GetTransform().Find("Fill/Bar")->GetObject().GetComponent<Image>();
  EXPECT_FLOAT_EQ(fill->FillAmount(), 0.f);
  EXPECT_TRUE(icon->GetTransform().Find("New")->GetObject().IsActiveSelf());
  // Holding the carrots isn't enough to move the bar: the ingredient has to be claimed as well,
  // which is why the claim follows. One of two claimed gives 1 / 2 = 0.5.
  chef.SetIngredientCount("Carrot", 3);
  ASSERT_TRUE(chef.ClaimIngredientReward(chef.CardDishInfo()->Ingredients().at(1)));
  EventManager::Fire(ChefCard_IngredientCountChanged{});
  EXPECT_FLOAT_EQ(fill->FillAmount(), 0.5f) << "one of the soup's two ingredients";
  TakeErrors();
}

// One place with two rewards must give two rows, told apart by the step's number in their words. A
// missing row is read as "none", so a failure prints a difference instead of throwing out of the
// lookup.
TEST_F(ChefCardHelpStepsTest, EachStepOfAPlaceHasItsOwnRowNamedByIt) {
  const std::map<std::string, std::vector<std::string>> rows = Rows();
  EXPECT_EQ(rows.count("Task of level 2") ? rows.at("Task of level 2") : std::vector<std::string>{"none"},
            std::vector<std::string>{"Carrot"});
  EXPECT_EQ(rows.count("Task of level 3") ? rows.at("Task of level 3") : std::vector<std::string>{"none"},
            std::vector<std::string>{"Pumpkin"});
  EXPECT_EQ(rows.count("The diner's steps"), 1u) << "words without a place for the step are used as they stand";
  TakeErrors();
}

/// Once the map is open the diner runs, and the food truck with it: both come before the levels.
class ChefCardHelpLiveTest : public ChefCardHelpTest {
 protected:
  // The diner's config and its feature flag are set before the base SetUp starts the campaign and
  // downloads the configs. The refresh and the opening of the map come after it, because they need
  // the controllers.
  void SetUp() override {
    AddFile("Configs/Events/DinerConfig.xml", R"xml(<root><events>
  <event cfg_ver="3" name="Diner_Help" region="(Paris,0)" start="2027-01-03 10-00" duration="72"><steps>
    <step level_count="1"><reward real="2"/></step></steps></event>
</events><cities><city name="Paris"><region><level_info><level><sublevel><target type='dishes' count='3'/>
</sublevel></level></level_info></region></city></cities></root>)xml");
    _features = "diner='true'";
    ChefCardHelpTest::SetUp();
    Controller_Diner::Instance()->TryRefreshConfig();
    EventManager::Fire(Map_Open{});
    RunFrames(2);
  }
};

TEST_F(ChefCardHelpLiveTest, TheDinersMapShowsTheIngredientItGivesWhileTheCardWantsIt) {
  const Ref<SceneObject> view = Spawn(R"(<Object use="cooking/map/chef_card_preview" type="Diner"/>)");
  RunFrames(2);
  // Reads just the pictures that are switched on, since the holder may keep others that are
  // hidden.
  const auto pictures = [&] {
    std::vector<std::string> shown;
    for (const Ref<Transform>& picture : view->GetTransform().Find("Tag/Holder")->Children()) {
      if (picture->GetObject().IsActiveSelf())
        shown.emplace_back(picture->GetObject().GetComponent<Image>()->GetSprite().ShortName());
    }
    return shown;
  };
  ASSERT_TRUE(view->GetTransform().Find("Tag")->GetObject().IsActiveSelf());
  EXPECT_EQ(pictures(), std::vector<std::string>{"Carrot"});
  // The same news twice must not double the picture, so the old preview is cleared before a new
  // one is made.
  EventManager::Fire(ChefCard_Change{});
  RunFrames(1);
  EXPECT_EQ(pictures(), std::vector<std::string>{"Carrot"}) << "the last preview goes before the next";
  // The count is raised first because the claim needs all three. After the claim the carrot no
  // longer belongs on the diner's map, and it was all the diner had to give.
  Controller_Chef_Card::Instance()->SetIngredientCount("Carrot", 3);
  Controller_Chef_Card::Instance()->ClaimIngredientReward(
      Controller_Chef_Card::Instance()->CardDishInfo()->Ingredients().at(1));
  EventManager::Fire(ChefCard_Change{});
  RunFrames(1);
  EXPECT_TRUE(pictures().empty());
  EXPECT_FALSE(view->GetTransform().Find("Tag")->GetObject().IsActiveSelf()) << "a received ingredient is not offered";
  TakeErrors();
}

TEST_F(ChefCardHelpLiveTest, APlaceThatRunsNowIsListedFirst) {
  ASSERT_TRUE(Controller_Diner::Instance()->IsEventActive());
  // The running places move ahead of the levels and keep their order among themselves. Without a
  // running event, the levels stand first.
  EXPECT_EQ(Order(), (std::vector<std::string>{"The food truck's prize", "The diner's steps", "Won levels in town"}));
  // Order has closed the help again, so it is opened once more to look at the live mark.
  OpenHelp();
  const Ref<Transform> diner = HelpRow("The diner's steps");
  ASSERT_TRUE(diner);
  EXPECT_TRUE(diner->Find("Icon/Live")->GetObject().IsActiveSelf()) << "it runs now";
  CloseHelp();
  TakeErrors();
}

}  // namespace

// The button is unseen both before and after a redraw, so its transparency alone would prove
// nothing. The test therefore makes it visible by hand and takes the return to 0 as the sign that
// the button has set itself up again.
TEST_F(LiveOpsWindowsTest, TheChefCardButtonSetsItselfUpAgainOnceACollectionEnds) {
  // The fixture's dish lacks a picture, so the button keeps its place unseen until its pictures arrive.
  const Ref<SceneObject> icon = Spawn(R"(<Object use="cooking/citymap_ui_icons/chef_card"/>)");
  RunFrames(2);
  const Ref<CanvasGroup> group = icon->GetComponent<CanvasGroup>();
  ASSERT_TRUE(group);
  ASSERT_EQ(group->Alpha(), 0.f);
  // Set by hand before each event, otherwise the check that follows would hold even if the event
  // did nothing.
  group->SetAlpha(1);
  EventManager::Fire(Reward_Collected{RewardType::Restaurant});
  EXPECT_EQ(group->Alpha(), 0.f) << "the collection redrew the button";
  group->SetAlpha(1);
  EventManager::Fire(ChefCard_ItemDownloaded{});
  EXPECT_EQ(group->Alpha(), 0.f) << "each picture that arrives redraws it, unseen while one is missing";
}
