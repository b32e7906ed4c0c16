/*
 * Drives the reward side of the cooking game through a running lobby and checks what a player
 * would see. A typical test puts a reward in the Helper_Collect queue or opens a gift window, runs
 * frames until the window is up, inspects the flying items, slots or icons, and then runs on until
 * the window has closed. Other tests skip the queue and fill slots, prize rows, hints and preview
 * bubbles spawned from inline markup. The controllers are singletons that all steps of a test
 * share, so windows are drained before the next case and a changed setting is put back. Logged
 * errors are part of the result: TakeErrors hands them over and empties the list, so where it is
 * called decides which steps a check covers.
 */
#include <functional>
#include <map>
#include <numbers>

#include "base/format.h"
#include "cooking/map/controller_complete_reward.h"
#include "cooking/map/handlers/map_handler.h"
#include "cooking/map/helper_level.h"
#include "cooking/map/map_starter.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/config/level_info.h"
#include "cooking/state/config/region_info.h"
#include "cooking/state/core/configs.h"
#include "cooking/state/core/controller_locale.h"
#include "cooking/state/economy/controller_avatars.h"
#include "cooking/state/economy/controller_balance.h"
#include "cooking/state/economy/controller_boosters.h"
#include "cooking/state/economy/controller_custom_content.h"
#include "cooking/state/economy/controller_immortality.h"
#include "cooking/state/flow/controller_scenes.h"
#include "cooking/state/flow/controller_sprite_setup.h"
#include "cooking/state/flow/starter_loading.h"
#include "cooking/state/live_ops/controller_battle_pass.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/ui/avatars/holder_tournament_avatars.h"
#include "cooking/ui/boosters/holder_booster.h"
#include "cooking/ui/common_windows/window_lives.h"
#include "cooking/ui/map/map_ui.h"
#include "cooking/ui/map/scroll_city_map_ui.h"
#include "cooking/ui/map_windows/map_windows.h"
#include "cooking/ui/play_window/play_window.h"
#include "cooking/ui/rewards/helper_collect.h"
#include "cooking/ui/rewards/item_holder.h"
#include "cooking/ui/rewards/place_reward.h"
#include "cooking/ui/rewards/preview_reward.h"
#include "cooking/ui/rewards/prize_card.h"
#include "cooking/ui/rewards/prize_rows.h"
#include "cooking/ui/rewards/randomizer_item.h"
#include "cooking/ui/rewards/reward_components.h"
#include "cooking/ui/rewards/reward_item.h"
#include "cooking/ui/rewards/reward_views.h"
#include "cooking/ui/rewards/setup_event_prize.h"
#include "cooking/ui/rewards/small_reward_windows.h"
#include "cooking/ui/rewards/window_collect.h"
#include "cooking/ui/window_events/helper_window.h"
#include "engine/content/resources.h"
#include "engine/input/input.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/application.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/layout.h"
#include "engine/ui/layout_group.h"
#include "events/balance_events.h"
#include "events/booster_events.h"
#include "events/lives_events.h"
#include "events/progress_events.h"
#include "events/scene_events.h"
#include "events/window_events.h"
#include "framework/events/event_manager.h"
#include "lobby/economy/get_effect_controller.h"
#include "lobby/ui/regional/regional_popup.h"
#include "support/cooking_test.h"
#include "views/ui_view_controller.h"

namespace {

// Starts every test in the lobby with its scene already running. Fixtures further down derive from
// it to replace icon tables, and can do so only in their constructors, since SetUp has opened the
// scene by the time a test body runs.
class RewardsTest : public CookingTest {
 protected:
  // The order matters: the base fixture is set up first, then the scene is opened, and thirty
  // frames let it start before a test touches its singletons.
  void SetUp() override {
    CookingTest::SetUp();
    OpenGameScene();
    RunFrames(30);
  }
  // Dereferences the instance without a check, so it may be called only while the lobby's map
  // exists.
  static MapStarter& Map() { return *MapStarter::Instance(); }
  static bool IsOpen(WindowType type) { return Manager_Window::Instance().HasActiveWindowType(type); }
  /// Counts the events of a type from now on.
  template <class Event>
  static void Count(int& count) {
    // The lambda keeps a reference to the caller's int, so that variable has to outlive any event
    // that can still fire. The counter is not reset here: events fired before the call are not
    // seen, and the caller chooses the starting value.
    EventManager::Subscribe<Event>(&Map(), [&count](const Event&) { ++count; });
  }
};

// Opens the lobby a second time on top of the one from SetUp, and checks the state it leaves: the
// active scene, the frame rate, the level found for the city and the callbacks that were waiting.
TEST_F(RewardsTest, TheLobbyOpensTheCityMapInPlaceAndRunsWhatWaitedForIt) {
  EXPECT_EQ(CityHelper::CurCityName(), "NewYork");
  int runs = 0;
  // Subscribed before the scene is opened again, so the callback waits for that opening. The count
  // of one below shows both that it ran and that it was not repeated during the following thirty
  // frames.
  Controller_Scenes::Instance()->Subscribe(SceneTypes::Map, SceneEventTypes::PostStart2, [&] { ++runs; });
  OpenGameScene("");
  RunFrames(30);
  EXPECT_EQ(Scenes::Active().Name(), "GameScene");
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(Application::TargetFrameRate(), 60);
  EXPECT_EQ(Helper_Level::FindLevel("NewYork"), LevelId("NewYork", 0, 0));
  // This count comes from the city's level data, so it has to follow when levels are added to or
  // removed from that city.
  EXPECT_EQ(Helper_Level::FindAllLevelsForCurrentMap().size(), 88u);
  EXPECT_FALSE(MapHandler::TryGoToCustomMap(LevelType::Diner));
}

// Covers both halves of the key's behaviour: with the lives window open it closes that window, and
// with nothing open it has no effect on the scene. The ninety frames before the first press give
// the window time to open.
TEST_F(RewardsTest, TheBackKeyClosesACookingWindowInTheLobbyAndNothingElse) {
  Map().OpenWindow_Lives();
  RunFrames(90);
  ASSERT_TRUE(IsOpen(WindowType::Window_Lives));
  RunScript("back\nwait 1");
  EXPECT_FALSE(IsOpen(WindowType::Window_Lives));
  EXPECT_EQ(UIViewController::Instance()->GetStackCount(), 0);

  // Nothing is left to close at this point, so a key press that fell through to the scene would
  // show up as a change of the active scene's name.
  RunScript("back\nwait 1");
  EXPECT_EQ(Scenes::Active().Name(), "GameScene");
}

// Follows two rewards through the queue while a lives window asks for its turn. The order checked
// is first reward, lives window, second reward: a window that waits goes ahead of a reward that is
// still queued.
TEST_F(RewardsTest, ScheduledRewardsAreCollectedInTurnAndAWaitingWindowHurriesThem) {
  int collected = 0;
  Count<Reward_Collected>(collected);
  Helper_Collect& queue = Helper_Collect::Instance();
  queue.ScheduleReward(RewardType::Tournament, {.TournamentTarget = 4});
  EXPECT_FALSE(queue.HasHolders());

  // Nine boosters are granted but the check below reads five, because at most five items are shown
  // for them and each holds back one booster from the counter.
  queue.ScheduleReward(RewardType::Inbox, {.Boosters = {{BoosterName::EcoFood, 9}}});
  queue.ScheduleReward(RewardType::Inbox, RewardInfo::FromPrice("NewYork", 250));
  RunFrames(30);
  EXPECT_EQ(Holder_Booster::GetTotalDecrease(BoosterName::EcoFood), 5);
  // The collect window is still flying its items here, so the lives window has to wait and the map
  // locks its controls meanwhile. Within ninety frames the first reward is finished, the lock is
  // gone and the lives window is up.
  Map().OpenWindow_Lives();
  EXPECT_TRUE(Map().IsControlsLocked());
  RunFrames(90);
  EXPECT_EQ(collected, 1);
  EXPECT_FALSE(Map().IsControlsLocked());
  ASSERT_TRUE(IsOpen(WindowType::Window_Lives));

  // The second reward has not been collected while the lives window was open: the count was still
  // one. Hiding the window frees the queue, which then shows the remaining reward.
  Manager_Window::Instance().CurrentWindow()->Hide();
  RunFrames(400);
  EXPECT_EQ(collected, 2);
  EXPECT_FALSE(MapStarter::HasWindowsInProgress());
}

// Tabulates Holder_Reward::IsValid, the test a reward has to pass to be queued. Targets for a
// tournament, contest or marathon carry nothing to fly by themselves, whereas a charity target
// does count.
TEST_F(RewardsTest, OnlyARewardWithSomethingToFlyIsQueued) {
  const RewardInfo gold = RewardInfo::FromPrice("NewYork", 10);
  RewardInfo chest, chef = RewardInfo::FromChefCard("Tomato", 2);
  chest.AddChestTicket(ChestName::Bronze, 1);
  // Reading the rows: a booster with count zero is nothing, unless it has minutes, as {Freeze, 0,
  // 60} does. One empty booster does not spoil a whole reward, though, so gold beside it is still
  // valid. Immortality alone is enough to make the tournament reward valid, while the type None is
  // refused even with gold and immortality.
  const struct {
    RewardType type;
    RewardInfo reward;
    bool hasImmortality, isValid;
  } cases[] = {
      {RewardType::Tournament, {.TournamentTarget = 4}, false, false},
      {RewardType::Tournament, {.TournamentTarget = 4}, true, true},
      {RewardType::Inbox, {.Boosters = {{BoosterName::EcoFood, 2}, {BoosterName::Freeze, 0}}}, false, false},
      {RewardType::Inbox, gold + RewardInfo{.Boosters = {{BoosterName::Freeze, 0}}}, false, true},
      {RewardType::Inbox, {.Boosters = {{BoosterName::Freeze, 0, 60}}}, false, true},
      {RewardType::Inbox, chest, false, true},
      {RewardType::Inbox, chef, false, true},
      {RewardType::Inbox, {.CharityEventTarget = true}, false, true},
      {RewardType::Inbox, {.ContestTarget = 3, .MarathonTarget = true}, false, false},
      {RewardType::None, gold, true, false},
  };
  // The holder is built directly, without the queue, so the rule is checked apart from any
  // scheduling.
  for (const auto& [type, reward, hasImmortality, isValid] : cases) {
    const Holder_Reward holder{.Type = type, .Info = reward, .HasImmortality = hasImmortality};
    EXPECT_EQ(holder.IsValid(), isValid) << EnumName(type) << " " << hasImmortality;
  }
}

// Walks one queue through replacing, appending and filtering. The steps build on each other, so
// each expectation depends on the holder that the previous step left at the head.
TEST_F(RewardsTest, ALevelsRewardReplacesTheOneThatWaitsAndACustomLevelShowsOnlyItsIngredients) {
  Helper_Collect& queue = Helper_Collect::Instance();
  // Two levels are needed because the queue treats them differently: the first is an ordinary
  // level, the second has the type ExtraMap and is the custom level whose coins are left out.
  const LevelId level("NewYork", 0, 2), event(RegionId("NewYork", 0), 1, LevelType::ExtraMap);
  const auto gold = [](int amount) { return LevelRewardParts{.Price = PriceInfo::FromGold("NewYork", amount)}; };
  // Three rewards arrive for the same level and one holder remains. Its gold is 200, the last
  // amount, and not 500 or 505, so a later level reward replaces the earlier ones and does not add
  // to them.
  queue.AddExtraLevelPointReward(level, PriceInfo::FromGold("NewYork", 5));
  queue.AddLevelReward(level, gold(300));
  queue.AddLevelReward(level, gold(200));
  ASSERT_EQ(queue.Holders().size(), 1u);
  EXPECT_EQ(queue.Holders().front().Info.Price.Gold, 200);

  // The holder at the head was queued as a level reward, and the appended inbox reward takes over
  // neither its type nor its place. Seven spoons are merged into its price, and zero minutes leave
  // HasImmortality false.
  queue.ScheduleOrAppendReward(RewardInfo::FromPrice("NewYork", 0, 7), RewardType::Inbox, 0);
  ASSERT_EQ(queue.Holders().size(), 1u) << "it joins the head, whatever its kind";
  EXPECT_EQ(queue.Holders().front().Type, RewardType::Level);
  EXPECT_EQ(queue.Holders().front().Info.Price.Real, 7);
  EXPECT_FALSE(queue.Holders().front().HasImmortality);
  // An empty reward still matters when minutes come with it: thirty minutes set the flag on the
  // existing holder and no second holder is made.
  queue.ScheduleOrAppendReward({}, RewardType::Inbox, 30);
  EXPECT_TRUE(queue.Holders().front().HasImmortality) << "the lives that came with it join the head too";

  // The custom level gets coins, a ticket and ingredients at once, so that one call shows which
  // parts survive. Only the three ingredient cards do; the price becomes zero and the ticket level
  // is cleared.
  LevelRewardParts parts = gold(400);
  parts.HasTicket = true;
  parts.ChefCardRewards = {{"Tomato", 3}};
  queue.AddLevelReward(event, parts);
  ASSERT_EQ(queue.Holders().size(), 1u);
  // A reference into the queue's front holder. It must not be read after the next AddLevelReward
  // call, which removes that holder.
  const RewardInfo& shown = queue.Holders().front().Info;
  EXPECT_TRUE(shown.Price.IsZero());
  EXPECT_FALSE(shown.TicketLevel.IsExists());
  EXPECT_EQ(shown.Reward_Chef_CardCount(), 3);
  // With coins alone nothing is left to show after the filtering, so no new holder is queued. The
  // earlier one is dropped all the same, which leaves the queue empty.
  queue.AddLevelReward(event, gold(400));
  EXPECT_FALSE(queue.HasHolders()) << "nothing of a custom level's coins is shown, and the one that waited is gone";
}

// The current city is NewYork, so Prague's 500 gold and its boosters are of no use to the map
// being shown and are left out, while 4 spoons and 6 points stay. The same amount of gold for
// NewYork passes unchanged.
TEST_F(RewardsTest, ALoginRewardOfAnotherCityShowsOnlyItsSpoonsAndPoints) {
  Helper_Collect& queue = Helper_Collect::Instance();
  RewardInfo reward = RewardInfo::FromPrice("Prague", 500, 4, 6);
  reward.Boosters = {{BoosterName::EcoFood, 2}};
  queue.AddLoginReward(reward, 0);
  queue.AddLoginReward(RewardInfo::FromPrice("NewYork", 500), 0);
  // Login rewards are queued side by side. Unlike level rewards, the second does not replace the
  // first, and the front and back of the queue can be compared.
  ASSERT_EQ(queue.Holders().size(), 2u);
  const RewardInfo& elsewhere = queue.Holders().front().Info;
  EXPECT_EQ(elsewhere.Price.Gold, 0);
  EXPECT_EQ(elsewhere.Price.Real, 4);
  EXPECT_EQ(elsewhere.Price.ExtraLevelPoints, 6);
  EXPECT_TRUE(elsewhere.Boosters.empty());
  EXPECT_EQ(queue.Holders().back().Info.Price.Gold, 500);
}

// Holder_Reward::Reward builds the reward to show: it takes the stored one and adds an Immortality
// booster if the flag is set and the player is mortal at the moment of the call. The answer can
// therefore change between two calls on the same holder.
TEST_F(RewardsTest, AHeartComesWithARewardOnlyWhileThePlayerIsMortal) {
  const Holder_Reward holder{.Type = RewardType::Inbox, .HasImmortality = true};
  ASSERT_EQ(holder.Reward().Boosters.size(), 1u);
  EXPECT_EQ(holder.Reward().Boosters.front().BoosterName(), BoosterName::Immortality);
  EXPECT_TRUE(holder.Info.Boosters.empty()) << "the stored reward stays as it was";
  // Two steps are needed. TryAddImmortality only records the minutes, and ApplyReward_Immortality
  // makes them count; without the second call the player would still be mortal here.
  Controller_Immortality::Instance()->TryAddImmortality(30);
  Controller_Immortality::Instance()->ApplyReward_Immortality();
  ASSERT_TRUE(Controller_Immortality::Instance()->IsImmortal());
  EXPECT_TRUE(holder.Reward().Boosters.empty());
}

// Minutes of immortality that come with a reward are applied as the reward is shown, even when the player is immortal
// already and so sees no heart for them.
TEST_F(RewardsTest, TheLivesThatComeWithARewardApplyAsItIsShownEvenToAnImmortalPlayer) {
  // The first thirty minutes are added and applied so that the player is already immortal when the
  // reward arrives. That is the case in which no heart is shown and a heart's landing cannot be
  // what applies the new minutes.
  Controller_Immortality& immortality = *Controller_Immortality::Instance();
  immortality.TryAddImmortality(30);
  immortality.ApplyReward_Immortality();
  ASSERT_TRUE(immortality.IsImmortal());
  int collected = 0;
  Count<Reward_Collected>(collected);
  // These twenty minutes are recorded but not applied, which is what the false answer of
  // IsReward_Immortalityed means. The reward below carries the same twenty, and showing it has to
  // turn that answer to true.
  immortality.TryAddImmortality(20);
  EXPECT_FALSE(immortality.IsReward_Immortalityed());
  Helper_Collect::Instance().AddInboxReward({.Boosters = {{BoosterName::EcoFood, 1}}}, 20);
  // Steps one frame at a time and stops as soon as the event arrives, with a limit of 600 frames
  // so that a reward that never finishes fails the assertion below and does not hang the run.
  for (int i = 0; i < 600 && collected == 0; ++i) RunFrames(1);
  ASSERT_EQ(collected, 1);
  EXPECT_TRUE(immortality.IsReward_Immortalityed());
}

// Shows that the queue holds a reward back while the player is off the map, opens it on return,
// and that touching an item sends it at once.
TEST_F(RewardsTest, ARewardWaitsForTheMapAndATouchSendsItsItem) {
  RunScript("tap BoardButton\nwait 2");
  Helper_Collect::Instance().AddInboxReward({.Boosters = {{BoosterName::EcoFood, 1}}});
  // Long enough for the window to open if the map were showing. Staying closed over these frames
  // is the evidence that the reward is waiting.
  RunFrames(30);
  EXPECT_FALSE(IsOpen(WindowType::Window_Collect));

  RunScript("tap Home");
  for (int i = 0; i < 120 && !IsOpen(WindowType::Window_Collect); ++i) RunFrames(1);
  // Gives the items time to spread and become touchable, yet stays short of the two seconds after
  // which the timer would send one by itself. The count of one just below confirms that the tap is
  // what sends it.
  RunFrames(70);
  ASSERT_EQ(Holder_Booster::GetTotalDecrease(BoosterName::EcoFood), 1);
  RunScript("tap " + FindComponents<Holder_Booster>().front()->Name());
  EXPECT_EQ(Holder_Booster::GetTotalDecrease(BoosterName::EcoFood), 0);
}

// Checks targets by identity: every flying item is asked where it is going, and those headed for
// the settings anchor are counted. The second half repeats the reward with an unknown avatar and
// an unknown pack.
TEST_F(RewardsTest, ANewAvatarAndAContentPackFlyToTheSettingsWhereTheyAreChosen) {
  const Ref<Transform> settings = GetEffectController::Anchor(HudAnchor::Settings);
  ASSERT_TRUE(settings);
  // Counts over all BaseItem objects in the scene, so it gives a meaningful number only while one
  // collect window is up and before its items have landed.
  const auto toSettings = [&settings] {
    int count = 0;
    for (const Ref<BaseItem>& item : FindComponents<BaseItem>()) count += item->GetTarget() == settings ? 1 : 0;
    return count;
  };
  // A bought pack is fetched as it is owned; here its preview fetches it.
  Controller_Custom_Content::Instance()->GetOverridePreviewAsync("winter_lights", OverrideType::All);
  // The preview request is asynchronous. The pack counts as downloaded only after some frames, and
  // a pack that is not downloaded would give no item to count.
  RunFrames(30);
  ASSERT_TRUE(Controller_Custom_Content::Instance()->IsContentPackDownloaded("winter_lights"));
  // The five spoons do not fly to the settings, so they are not counted. They are here to keep the
  // reward worth showing in the second half, where neither the avatar nor the pack gives an item.
  RewardInfo reward{.Price = PriceInfo::FromReal(5)};
  reward.Avatar = {"NewYork", 2};
  reward.ContentItem = "winter_lights";
  Helper_Collect::Instance().AddInboxReward(reward);
  for (int i = 0; i < 120 && !IsOpen(WindowType::Window_Collect); ++i) RunFrames(1);
  ASSERT_TRUE(IsOpen(WindowType::Window_Collect));
  EXPECT_EQ(toSettings(), 2) << "one for the avatar, one for the pack";
  // The first window has to be closed before the second reward is queued; otherwise its items
  // would still be in the scene and the count of zero below could not hold.
  RunFrames(900);
  ASSERT_FALSE(IsOpen(WindowType::Window_Collect));

  // An avatar nobody knows and a pack that is not there show nothing.
  reward.Avatar = {"Atlantis", 7};
  reward.ContentItem = "no_such_pack";
  Helper_Collect::Instance().AddInboxReward(reward);
  for (int i = 0; i < 120 && !IsOpen(WindowType::Window_Collect); ++i) RunFrames(1);
  ASSERT_TRUE(IsOpen(WindowType::Window_Collect));
  EXPECT_EQ(toSettings(), 0);
}

// Sends three kinds of prize at once and sorts the items by where they go. Two pass points give
// two items for the pass button, one chest ticket goes to the restaurants' anchor and one spoon to
// the spoon counter.
TEST_F(RewardsTest, PassPointsFlyToThePassButtonOnTheMapsBarAndTicketsWithoutOneToTheRestaurants) {
  // The template is added before the bar loads it below. The fixed size and layout element give
  // the icon a place in the bar.
  AddFile("test/icons/battle_pass.xml",
          "<Object size=\"160 166\"><Holder_City_Map_UI_Icon Type=\"BattlePass\"/>"
          "<LayoutElement PreferredHeight=\"166\"/></Object>");
  // The two predicates decide the outcome: the pass answers true and gets a button on the bar, the
  // chests answer false and get none, which is why the ticket has to find another target.
  const CityMapIconEntry pass{UIIconType::BattlePass, [] { return true; }};
  const CityMapIconEntry chests{UIIconType::Chests, [] { return false; }};
  const auto bar = Spawn(R"(<Object size="400 1490"><Object use="cooking/map/icon_bar"/></Object>)")
                       ->GetComponentInChildren<Scroll_City_Map_UI>();
  // Only the pass template is handed over. The two frames after it let the bar build its icon,
  // which the assertion below requires along with its object, since the target comparison
  // dereferences it.
  bar->LoadTemplates({Resources::Load<Holder_City_Map_UI_Icon>("test/icons/battle_pass")});
  RunFrames(2);
  const Icon_City_Map_UI* icon = bar->GetIcon_City_Map_UI(UIIconType::BattlePass);
  ASSERT_TRUE(icon && icon->GO);

  RewardInfo reward{.Price = PriceInfo::FromReal(1)};
  reward.Price.BattlePassPoints = 2;
  reward.AddChestTicket(ChestName::Bronze, 1);
  Helper_Collect::Instance().AddInboxReward(reward);
  for (int i = 0; i < 120 && !IsOpen(WindowType::Window_Collect); ++i) RunFrames(1);
  ASSERT_TRUE(IsOpen(WindowType::Window_Collect));
  // Counting by label and comparing whole maps catches a missing item, an extra one and one with a
  // wrong target, which would appear under "other".
  std::map<std::string, int> targets;
  for (const Ref<ItemHolder>& item : FindComponents<ItemHolder>()) {
    const Ref<Transform> target = item->GetTarget();
    ++targets[target == &icon->GO->GetTransform()   ? "pass"
              : target == MapStarter::ShopTarget()  ? "shop"
              : target == MapStarter::SpoonTarget() ? "spoons"
                                                    : "other"];
  }
  EXPECT_EQ(targets, (std::map<std::string, int>{{"pass", 2}, {"shop", 1}, {"spoons", 1}}))
      << "the chests show no button: in the lobby their ticket goes where the restaurants are";
}

// Gold is named together with a city, and that city's artwork is loaded on demand. The slot has to
// change its picture by itself once the artwork is there.
TEST_F(RewardsTest, ASlotShowsAnotherCitysMoneyOnceItHasLoaded) {
  const auto slot = Spawn(R"(<Object use="cooking/rewards/slot"/>)")->GetComponent<RewardItem>();
  slot->SetupAs("Gold", 5, "", "Prague");
  // Thirty frames give Prague's pictures time to arrive. The second comparison below matters as
  // much as the first: if both cities still shared a default picture, the first alone would pass.
  RunFrames(30);
  EXPECT_EQ(slot->Icon->GetSprite(), RewardIcons::Gold("Prague"));
  EXPECT_NE(slot->Icon->GetSprite(), RewardIcons::Gold("NewYork"));
}

// The gift bursts into a few icons however large the reward: ten coins at most, and a single one for lives.
TEST_F(RewardsTest, AnItemSwellsToItsCountersSizeOnItsWayAndVanishesAsItLands) {
  // The counter is scaled to 2 while the item starts at its ordinary scale of 1, so growth towards
  // the counter can be told from an item that keeps its size.
  const Ref<SceneObject> counter = SceneObject::Create("Counter");
  counter->GetTransform().SetLocalScale(2);
  const Ref<SceneObject> object = SceneObject::Create("Item");
  object->AddComponent<Image>();
  const Ref<BaseItem> item = object->AddComponent<BaseItem>();
  item->Init(&counter->GetTransform(), {}, {});
  item->MoveOut(TweenSequence(item.Get()), 1);
  RunFrames(18);
  // Any value above 1.5 shows that more than half of the growth from 1 to 2 has happened. Thirty
  // frames later the scale is back to nothing, which is how an item vanishes on landing.
  EXPECT_GT(item->GetTransform().LocalScale().x, 1.5f) << "halfway it has the counter's size";
  RunFrames(30);
  EXPECT_NEAR(item->GetTransform().LocalScale().x, 0, 1e-3f);
}

// Taps one gift after another and counts the icons that burst out. The window is opened, tapped
// and closed once per case, so the cases do not share icons.
TEST_F(RewardsTest, AGiftFliesAFewIconsOfEachKindWhateverItsSize) {
  const auto gold = [](int gold) { return RewardInfo::FromPrice("NewYork", gold); };
  const auto spoons = [](int real) {
    RewardInfo reward;
    reward.Price.Real = real;
    return reward;
  };
  // Sets the amount directly as a float, because fractions are the interesting input here: the
  // cases expect 2.5 tickets to give 2 icons and 7.9 to give 4.
  const auto tickets = [](ChestName chest, float amount) {
    RewardInfo reward;
    reward.ChestsTickets.Set(chest, amount);
    return reward;
  };
  RewardInfo lives;
  lives.Boosters.emplace_back(EnumName(BoosterName::Immortality), 600);
  RewardInfo points;
  points.Price.BattlePassPoints = 3;
  RewardInfo leeks;
  leeks.Reward_Chef_Cards.Set("Leek", 2);
  // Coins give ten icons whether the amount is 1 or 1,000,000. Spoons give one each up to ten, so
  // 3 gives 3 and 25 gives 10. Tickets lose their fraction and stop at four. 600 minutes of lives
  // are one icon, since minutes are a duration and not a number of things.
  const std::pair<RewardInfo, int> cases[] = {{gold(1), 10},
                                              {gold(1'000'000), 10},
                                              {spoons(3), 3},
                                              {spoons(25), 10},
                                              {tickets(ChestName::Golden, 7.9f), 4},
                                              {tickets(ChestName::Bronze, 2.5f), 2},
                                              {lives, 1},
                                              {points, 3},
                                              {leeks, 2}};
  for (const auto& [reward, icons] : cases) {
    Manager_Window::Instance().ShowWindow<Window_Small_Reward>(
        [&](Window_Small_Reward& window) { window.Show(reward, {}); });
    // The gift ignores taps until it has finished opening, so these frames have to pass before the
    // handler is called. With fewer, no icons would burst and each count would be zero.
    RunFrames(90);
    const Ref<Window_Small_Reward> window = FindComponent<Window_Small_Reward>();
    window->Call("OnDailyRewardClick");
    int flying = 0;
    // Icon objects under Multiplier can exist without being shown, so only the active ones are
    // counted and the number of children says nothing.
    for (const Ref<Transform>& icon : SceneObject::Find("Multiplier")->GetTransform().Children())
      flying += icon->GetObject().IsActiveSelf();
    EXPECT_EQ(flying, icons) << reward.ToString();
    // A tapped gift closes three seconds after the tap. Four seconds leave room for that, and the
    // window has to be gone before the next case shows its own.
    RunSeconds(4);
    EXPECT_FALSE(IsOpen(WindowType::Window_Small_Reward));
  }
}

// A gift's endless hearts take effect three seconds after its tap, as their icon lands; a gift without them leaves
// pending minutes pending.
TEST_F(RewardsTest, AGiftsHeartsTakeEffectThreeSecondsAfterTheTap) {
  // Uses two gifts on the same pending minutes. The first has no hearts and must not apply them;
  // the second has hearts and applies them at a known moment, which is bracketed from both sides.
  Controller_Immortality& hearts = *Controller_Immortality::Instance();
  const auto tap = [](const RewardInfo& reward) {
    Manager_Window::Instance().ShowWindow<Window_Small_Reward>(
        [&](Window_Small_Reward& window) { window.Show(reward, {}); });
    RunFrames(90);
    FindComponent<Window_Small_Reward>()->Call("OnDailyRewardClick");
  };
  hearts.TryAddImmortality(60);
  ASSERT_FALSE(hearts.IsReward_Immortalityed());
  // After this gift has closed the sixty minutes are still pending, so neither the tap nor the end
  // of a window applies minutes when the gift itself carries none.
  tap(RewardInfo::FromPrice("NewYork", 10));
  RunSeconds(4);
  EXPECT_FALSE(hearts.IsReward_Immortalityed()) << "no hearts in this gift";

  RewardInfo lives;
  lives.Boosters.emplace_back(EnumName(BoosterName::Immortality), 60);
  tap(lives);
  // Time is counted from the tap, as the helper has already waited for the opening. At 2.8 seconds
  // nothing is applied and at 3.2 seconds it is, which places the change around the third second.
  RunSeconds(2.8);
  EXPECT_FALSE(hearts.IsReward_Immortalityed());
  RunSeconds(0.4);
  EXPECT_TRUE(hearts.IsReward_Immortalityed());
}

// A reward that opens by itself bursts into its icons half a second after it shows and grants as it hides a second
// later; shown again meanwhile, it starts from no icons, and the first reward is not lost.
TEST_F(RewardsTest, AHiddenRewardOpensByItselfAndStartsAfreshWhenShownAgain) {
  // The four kinds give a different number of icons each, so their sum identifies the burst: ten
  // for 250 coins, three spoons, two boosters and one heart, 16 in all.
  RewardInfo first = RewardInfo::FromPrice("NewYork", 250, 3);
  first.Boosters = {{BoosterName::EcoFood, 2}, {BoosterName::Immortality, 30}};
  const RewardInfo second = RewardInfo::FromPrice("NewYork", 0, 2);
  std::vector<int> grants;
  Manager_Window::Instance().ShowWindow<Window_Hidden_Reward>(
      [&](Window_Hidden_Reward& window) { window.Show(first, [&] { grants.push_back(1); }); });
  // Counts what is on screen at the moment of the call. The frame counts around its uses fall on
  // either side of the half second, after which the icons appear.
  const auto flying = [] {
    int count = 0;
    for (const Ref<Transform>& icon : SceneObject::Find("Multiplier")->GetTransform().Children())
      count += icon->GetObject().IsActiveSelf();
    return count;
  };
  RunFrames(20);
  EXPECT_EQ(flying(), 0) << "nothing before half a second";
  RunFrames(20);
  EXPECT_EQ(flying(), 10 + 3 + 2 + 1) << "coins, spoons, boosters and one heart for the hours";
  const Ref<Window_Hidden_Reward> window = FindComponent<Window_Hidden_Reward>();
  // Shown again while the first reward's icons are out and its grant is still due. The first
  // callback has to run inside this call, before the window takes the second reward, and the next
  // line checks the list without running a frame.
  window->Show(second, [&] { grants.push_back(2); });
  EXPECT_EQ(grants, std::vector{1});
  // Only two icons are expected, the two spoons of the second reward. The sixteen from before must
  // have been cleared, or they would be counted as well.
  RunFrames(40);
  EXPECT_EQ(flying(), 2);
  RunSeconds(1);
  EXPECT_EQ(grants, (std::vector{1, 2}));
  RunSeconds(1);
  EXPECT_FALSE(IsOpen(WindowType::Window_Small_Reward));
}

// The gift that the player taps shows what the reward credits; only the reward that opens by itself, which the pass's
// points give, shows an avatar too. The crown keeps its own size, and an ingredient without a name shows nothing.
TEST_F(RewardsTest, OnlyTheRewardThatOpensByItselfShowsItsAvatar) {
  // Both windows get a reward with the same avatar, so that the difference in what they show comes
  // from the window and not from the reward.
  RewardInfo reward;
  reward.Avatar = {"NewYork", 2};
  reward.Price.BattlePassPoints = 2;
  reward.Reward_Chef_Cards.Set("", 3);
  // Returns the sizes of the visible icons, which tells how many there are and also whether a
  // picture was stretched to a common size.
  const auto icons = [] {
    std::vector<Vector2> sizes;
    for (const Ref<Transform>& icon : SceneObject::Find("Multiplier")->GetTransform().Children())
      if (icon->GetObject().IsActiveSelf()) sizes.push_back(icon->Size());
    return sizes;
  };
  const Vector2 crown = RewardIcons::ByName("BattlePassPoint").Size();
  Manager_Window::Instance().ShowWindow<Window_Small_Reward>(
      [&](Window_Small_Reward& window) { window.Show(reward, {}); });
  RunFrames(90);
  FindComponent<Window_Small_Reward>()->Call("OnDailyRewardClick");
  // Exactly two icons of the crown's own size: one for each pass point. The avatar adds none in a
  // tapped gift, and neither do the three cards whose ingredient has no name.
  EXPECT_EQ(icons(), (std::vector{crown, crown}));
  RunSeconds(4);

  RewardInfo avatar{.Avatar = {"NewYork", 2}};
  avatar.Boosters = {{BoosterName::Immortality, 30}};
  // Counts announcements of a changed immortality status. One is expected for the whole life of
  // the window, at the moment it hides.
  int livesShown = 0;
  Count<Immortality_StatusChange>(livesShown);
  Manager_Window::Instance().ShowWindow<Window_Hidden_Reward>(
      [&](Window_Hidden_Reward& window) { window.Show(avatar, [] {}); });
  RunFrames(40);
  EXPECT_EQ(icons().size(), 2u) << "the avatar and one heart";
  // The glow has to be active while the icons are out and inactive after the hide. It is fetched
  // once while active, and the same reference is asked again a second later.
  const Ref<SceneObject> twinkle = SceneObject::Find("DailyGlowParticles");
  ASSERT_TRUE(twinkle);
  EXPECT_TRUE(twinkle->IsActiveSelf()) << "twinkling until it hides";
  RunSeconds(1);
  EXPECT_FALSE(twinkle->IsActiveSelf());
  // The grant callback of this window is empty, so the single status change can only come from the
  // window's own handling of the heart in the reward.
  EXPECT_EQ(livesShown, 1) << "the lives that its grant gave take effect as it hides";
  EXPECT_EQ(TakeErrors(), std::vector<std::string>{});
}

// A pass gift's content pack shows its decorations where it has them, over its chef, and its customers over both where
// it brings some; a pack not fetched shows none.
TEST_F(RewardsTest, AHiddenRewardShowsAPacksCustomersOrDecorationsAndNothingForAPackNotHere) {
  // Shows one pack and returns the sprites of its icons. Forty frames take it past the half second
  // at which icons appear, and the two seconds at the end let the window close, so calls can
  // follow each other.
  const auto shown = [](const std::string& pack) {
    Manager_Window::Instance().ShowWindow<Window_Hidden_Reward>(
        [&](Window_Hidden_Reward& window) { window.Show(RewardInfo{.ContentItem = pack}, [] {}); });
    RunFrames(40);
    std::vector<Sprite> sprites;
    for (const Ref<Transform>& icon : SceneObject::Find("Multiplier")->GetTransform().Children())
      if (icon->GetObject().IsActiveSelf()) sprites.push_back(icon->GetComponent<Image>()->GetSprite());
    RunSeconds(2);
    return sprites;
  };
  // This has to be the first call: once the pack's previews are fetched below, the case of a pack
  // that is not here can no longer be observed.
  EXPECT_TRUE(shown("winter_lights").empty()) << "not fetched yet";
  Controller_Custom_Content::Instance()->GetOverridePreviewAsync("winter_lights", OverrideType::All);
  RunFrames(30);
  ASSERT_TRUE(Controller_Custom_Content::Instance()->IsContentPackDownloaded("winter_lights"));
  // One sprite and no more. The pack has a chef as well, but a gift shows a single picture for a
  // pack and the decorations are preferred to the chef.
  EXPECT_EQ(shown("winter_lights"), std::vector{Sprite::Get("content_packs/winter_lights_kitchen")});
  // A pack that brings customers shows them, over its decorations and its chef.
  Controller_Custom_Content::Instance()->GetOverridePreviewAsync("tropical_summer", OverrideType::All);
  RunFrames(30);
  ASSERT_TRUE(Controller_Custom_Content::Instance()->IsContentPackDownloaded("tropical_summer"));
  EXPECT_EQ(shown("tropical_summer"), std::vector{Sprite::Get("content_packs/tropical_summer_icon")});
}

// A reward that opens by itself and goes before its second is up is granted once, as it goes, with no lives shown.
TEST_F(RewardsTest, AHiddenRewardClosedEarlyGrantsOnceWithoutShowingItsLives) {
  // Sixty minutes are made pending first, so that IsReward_Immortalityed is false and can reveal
  // whether the early close applied them.
  Controller_Immortality& hearts = *Controller_Immortality::Instance();
  hearts.TryAddImmortality(60);
  ASSERT_FALSE(hearts.IsReward_Immortalityed());
  RewardInfo lives;
  lives.Boosters.emplace_back(EnumName(BoosterName::Immortality), 60);
  int grants = 0;
  Manager_Window::Instance().ShowWindow<Window_Hidden_Reward>(
      [&](Window_Hidden_Reward& window) { window.Show(lives, [&] { ++grants; }); });
  // This lands between the burst of icons and the moment of the grant; the assertion below makes
  // sure of it, for the test says nothing if the grant has already happened.
  RunFrames(45);
  ASSERT_EQ(grants, 0);
  // Ends the window from outside, before its own time is up. The reward must still be granted, but
  // the step that makes the lives take effect belongs to the normal hide and does not run.
  FindComponent<Window_Hidden_Reward>()->Controller().Kill();
  RunFrames(120);
  EXPECT_EQ(grants, 1);
  EXPECT_FALSE(hearts.IsReward_Immortalityed());
}

// The gift takes no tap until it has opened, a second after it shows; tapped, it grants a second later and closes
// two seconds after that.
TEST_F(RewardsTest, AGiftWaitsToOpenGrantsASecondAfterItsTapAndClosesAtThree) {
  // Measures the gift's schedule by stepping to just before and just after each change. The
  // windows around the moments are narrow, so altering one of the durations means altering the
  // matching steps here.
  int grants = 0;
  Manager_Window::Instance().ShowWindow<Window_Small_Reward>(
      [&](Window_Small_Reward& window) { window.Show(RewardInfo::FromPrice("NewYork", 5), [&] { ++grants; }); });
  RunFrames(2);
  const Ref<Window_Small_Reward> window = FindComponent<Window_Small_Reward>();
  ASSERT_TRUE(window);
  // Together with the two frames above this stays under the second the gift needs to open, so the
  // tap comes too early. It is dropped and not remembered: two seconds later nothing is granted
  // and the window is still open.
  RunSeconds(0.8);
  window->Call("OnDailyRewardClick");
  RunSeconds(2);
  EXPECT_EQ(grants, 0) << "a tap before it opened does nothing";
  EXPECT_TRUE(IsOpen(WindowType::Window_Small_Reward));
  // From here the clock runs from a valid tap. No grant at 0.9 seconds, one at 1.1, still open at
  // 2.8 and closed by 3.3.
  window->Call("OnDailyRewardClick");
  RunSeconds(0.9);
  EXPECT_EQ(grants, 0);
  RunSeconds(0.2);
  EXPECT_EQ(grants, 1);
  RunSeconds(1.7);
  EXPECT_TRUE(IsOpen(WindowType::Window_Small_Reward)) << "its icons are still on their way";
  RunSeconds(0.5);
  EXPECT_FALSE(IsOpen(WindowType::Window_Small_Reward));
  EXPECT_EQ(grants, 1);
}

// The scatter's places lie in its circle when it has a radius, else in its box, on its own plane.
TEST_F(RewardsTest, AScatterSendsIconsWithinItsCircleOrItsBox) {
  // The circle is given a box of 500 by 500 as well, so that a scatter that used the box in spite
  // of the radius would quickly leave the limit of 10.
  const auto circle = Spawn("<Object><Randomizer_Item Radius='10' Width='500' Height='500'/></Object>")
                          ->GetComponent<Randomizer_Item>();
  const auto box = Spawn("<Object><Randomizer_Item Width='20' Height='6'/></Object>")->GetComponent<Randomizer_Item>();
  float widest = 0;
  // Positions are random, so many are drawn. For the circle x and y squared must sum to at most
  // 100, with 0.01 allowed for rounding; for the box of 20 by 6 the limits are half its sides, 10
  // and 3.
  for (int i = 0; i < 200; ++i) {
    const Vector3 in = circle->GetPosition();
    EXPECT_LE(in.x * in.x + in.y * in.y, 100.01f);
    EXPECT_EQ(in.z, 0);
    const Vector3 at = box->GetPosition();
    EXPECT_LE(std::abs(at.x), 10);
    EXPECT_LE(std::abs(at.y), 3);
    widest = std::max(widest, std::abs(at.x));
  }
  // Guards against a scatter that stays near the middle, which would satisfy every limit above. Of
  // 200 draws at least one has to pass half of the way to the side.
  EXPECT_GT(widest, 5) << "the box is used across its width";
}

// Covers the two ways a tapped gift can end: cut short before its grant, or run to its close. Both
// must call the grant callback exactly once.
TEST_F(RewardsTest, AGiftIsGrantedOnceHoweverItsWindowEnds) {
  // After 10 frames the grant is still due and the window is killed. After 300 frames the gift has
  // granted and closed by itself.
  for (const int framesAfterTap : {10, 300}) {
    int grants = 0;
    Manager_Window::Instance().ShowWindow<Window_Small_Reward>(
        [&](Window_Small_Reward& window) { window.Show(RewardInfo::FromPrice("NewYork", 5), [&] { ++grants; }); });
    RunFrames(90);
    const Ref<Window_Small_Reward> window = FindComponent<Window_Small_Reward>();
    window->Call("OnDailyRewardClick");
    EXPECT_EQ(grants, 0);
    RunFrames(framesAfterTap);
    // The reference becomes empty when the window is destroyed, and in the long case it may
    // already be. The check keeps the call from going through an empty reference.
    if (window) window->Controller().Kill();
    RunFrames(300);
    EXPECT_EQ(grants, 1);
  }
}

// Fills one prize view twice with the same reward and compares texts and slot counts, then clears
// it with an empty reward.
TEST_F(RewardsTest, APrizeFillsItsSlotsFromTheBackAndStartsAfreshEachTime) {
  const auto prize = Spawn(R"(<Object use="cooking/rewards/prize"/>)")->GetComponent<Setup_Event_Prize>();
  // The formats show in the expected texts: 100 coins read "100", 50 spoons read "+50" and two
  // boosters read "x2". That makes each slot recognisable by its text alone.
  prize->InitStringFormats("{0}", "+{0}", "x{0}", "");
  RewardInfo reward = RewardInfo::FromPrice("NewYork", 100, 50);
  reward.Boosters = {{BoosterName::EcoFood, 2}};
  reward.AddChestTicket(ChestName::Golden, 2.9f);
  // The second pass would find eight slots, or leftover texts, if the first pass's slots were
  // kept. Four must be found both times.
  for (int pass = 0; pass < 2; ++pass) {
    std::vector<std::string> counts;
    for (const auto& slot : prize->TryInit(reward, 0))
      counts.push_back(slot->GetComponentInChildren<Text>()->GetText());
    EXPECT_EQ(counts, (std::vector<std::string>{"2.9", "100", "x2", "+50"})) << "tickets as many as the row says";
    EXPECT_EQ(prize->GetComponentsInChildren<RewardItem>().size(), 4u);
  }
  // An empty reward is allowed: it yields no slots, and the index of the chosen slot set is -1,
  // which stands for none.
  EXPECT_TRUE(prize->TryInit({}, 0).empty());
  EXPECT_EQ(prize->RewardSetIndex(), -1);
}

// A reward's bubble is as wide as its slots need: 240 for the first, 145 more for each further one.
TEST_F(RewardsTest, ARewardsBubbleWidensBySlot) {
  // The holder starts at a width of 100 and is inactive, so a width that matches below can only
  // have been set by the preview when it opened.
  const auto preview = Spawn(R"(<Object>
    <Preview_Reward Holder_Reward="@Holder" PrizeSetup="@Holder/Prize"/>
    <Object name="Holder" size="100 200" active="false"><Object name="Prize" use="cooking/rewards/prize"/></Object>
    </Object>)")
                           ->GetComponent<Preview_Reward>();
  RunFrames(2);
  RewardInfo reward = RewardInfo::FromPrice("NewYork", 100, 50);
  reward.Boosters = {{BoosterName::EcoFood, 2}};
  preview->InitReward(reward, 0);
  preview->ShowHolder();
  RunSeconds(1);
  // Coins, spoons and one booster need three slots. The first accounts for 240 and the two further
  // ones for 145 each, which gives 530.
  EXPECT_FLOAT_EQ(Get("Holder")->GetTransform().SizeDelta().x, 240 + 2 * 145);
}

// Uses the optional arguments of TryInit one at a time, with two boosters of different counts so
// that their order can be read from the texts.
TEST_F(RewardsTest, APrizeLaysBoostersFromEitherEndAndCanFoldItsHeartsIntoOneSlot) {
  const auto prize = Spawn(R"(<Object use="cooking/rewards/prize"/>)")->GetComponent<Setup_Event_Prize>();
  prize->InitStringFormats("{0}", "+{0}", "x{0}", "");
  RewardInfo reward = RewardInfo::FromPrice("NewYork", 0, 50);
  reward.Boosters = {{BoosterName::EcoFood, 2}, {BoosterName::Freeze, 3}};
  const auto texts = [](const std::vector<Ref<RewardItem>>& slots) {
    std::vector<std::string> shown;
    for (const auto& slot : slots) shown.push_back(slot->GetComponentInChildren<Text>()->GetText());
    return shown;
  };
  // By default the boosters are laid from the back, so the second one, x3, comes before the first.
  // The spoons hold the last place in both layouts.
  EXPECT_EQ(texts(prize->TryInit(reward, 0)), (std::vector<std::string>{"x3", "x2", "+50"}));
  // The fourth argument turns the boosters round, giving x2 and then x3 as in the list. Only they
  // change places.
  EXPECT_EQ(texts(prize->TryInit(reward, 0, {}, true)), (std::vector<std::string>{"x2", "x3", "+50"}));

  // Two entries of lives are separated by an endless booster, so folding has to gather entries
  // that are not neighbours.
  RewardInfo hearts{.Boosters = {{BoosterName::Immortality, 60}, {"Inf_EcoFood", 30}, {BoosterName::Immortality, 30}}};
  EXPECT_EQ(prize->TryInit(hearts, 0).size(), 3u);
  // With the fifth argument the entries of 60 and 30 minutes become one slot of 90, which reads
  // "1h 30m". The endless EcoFood is not lives and keeps its slot, so two are left and the index
  // for two slots is 1.
  const std::vector<Ref<RewardItem>> folded = prize->TryInit(hearts, 0, {}, false, true);
  ASSERT_EQ(folded.size(), 2u) << "the endless booster keeps its own";
  EXPECT_EQ(prize->RewardSetIndex(), 1);
  EXPECT_EQ(texts(folded).front(), "1h 30m");
}

// Without placers, the template for the count shows alone, or the last one when more slots are needed than any
// holds: spoons take the slot named for them, boosters the last free one, and what comes later in the order finds
// none. A row asked to make room for an avatar names its middle slot for it.
TEST_F(RewardsTest, APrizeOfFixedTemplatesUsesTheLastForALongRewardAndLeavesOutWhatComesLast) {
  // There is one template for a single slot and one for two, and no placer that could make more.
  // SetOfTwo starts inactive, so the activity checks below show that the view switches between
  // them.
  const auto prize = Spawn(R"(<Object><Setup_Event_Prize RewardSets="@SetOfOne @SetOfTwo"/>
      <Object name="SetOfOne"><Object name="SlotCoin" use="cooking/rewards/slot"/></Object>
      <Object name="SetOfTwo" active="false"><Object name="SlotReal" use="cooking/rewards/slot"/>
        <Object name="SlotCoin" use="cooking/rewards/slot"/></Object></Object>)")
                         ->GetComponent<Setup_Event_Prize>();
  prize->InitStringFormats("{0}", "+{0}", "x{0}", "");
  const auto text = [](const char* path) { return Get<Text>(path)->GetText(); };
  RewardInfo coins = RewardInfo::FromPrice("NewYork", 100);
  ASSERT_EQ(prize->TryInit(coins, 0).size(), 1u);
  EXPECT_EQ(prize->RewardSetIndex(), 0);
  EXPECT_EQ(text("SetOfOne/SlotCoin/Count"), "100");

  RewardInfo reward = RewardInfo::FromPrice("NewYork", 100, 50);
  reward.Boosters = {{BoosterName::EcoFood, 2}};
  // The reward wants three slots but two is the most there is, so the result has two entries and
  // no error is expected from the caller.
  ASSERT_EQ(prize->TryInit(reward, 0).size(), 2u);
  EXPECT_EQ(prize->RewardSetIndex(), 1) << "three slots wanted, two templates";
  EXPECT_FALSE(Get("SetOfOne")->IsActiveSelf());
  EXPECT_TRUE(Get("SetOfTwo")->IsActiveSelf());
  // Spoons are placed first and find the slot named after them.
  EXPECT_EQ(text("SetOfTwo/SlotReal/Count"), "+50");
  // The booster looks for the last free slot. That is the coin slot, as SlotReal is taken already,
  // and it leaves nothing for the coins, whose turn comes later.
  EXPECT_EQ(text("SetOfTwo/SlotCoin/Count"), "x2") << "the coins, last in the order, find no slot";

  // A separate row made by a placer, with the avatar option on. It is asked for slots directly and
  // not through a prize view.
  const Ref<SceneObject> row = Spawn(R"(<Object name="Row" size="600 170"><HorizontalLayout/>
      <Placer_Reward_Horizontal RewardItemPrefab="cooking/rewards/slot" AvatarOverride="true"/></Object>)");
  const std::vector<Ref<RewardItem>> slots = row->GetComponent<Placer_Reward>()->Setup(3);
  ASSERT_EQ(slots.size(), 3u);
  // Of three slots the middle one, at index 1, gets the suffix. A prize that looks up its slot by
  // the kind's name can then find it for an avatar.
  EXPECT_EQ(slots[1]->Name(), slots[0]->Name() + "Avatar");
}

// Checks the pure arithmetic of sharing slots out, without a scene object.
TEST_F(RewardsTest, LinesShareOutTheSlotsOfALongPrize) {
  // Up to four slots stay on the first line, hence 4, 0, 0 for four over three lines. Beyond that
  // each line takes the count divided by the lines, rounded up, until none are left: five over
  // three gives 2, 2 and the last 1; eleven over three gives 4, 4 and 3.
  const struct {
    int count, lines;
    std::vector<int> perLine;
  } cases[] = {{4, 3, {4, 0, 0}}, {7, 2, {4, 3}}, {11, 3, {4, 4, 3}}, {5, 3, {2, 2, 1}}, {3, 1, {3}}};
  for (const auto& [count, lines, perLine] : cases)
    EXPECT_EQ(Place_Reward::GetCountPerLine(count, lines), perLine) << count << " over " << lines;
}

// Rows that share a well take their half of it once a second row is needed, and each shrinks to stay in its own.
TEST_F(RewardsTest, RowsThatShareAWellShrinkToTheirShareOfIt) {
  // The well is 560 by 232 and the rows stand 6 apart. The flexible layout elements let the rows
  // divide whatever there is, so the scale of the slots has to come from the room and not from
  // their own size of 170.
  const auto prize = Spawn(R"(<Object size="560 232">
      <Setup_Event_Prize Place_Reward="@."/><Place_Reward Placers="@Row1 @Row2"/>
      <VerticalLayout Spacing="6" ControlWidth="true" ControlHeight="true" ExpandWidth="true" ExpandHeight="true"/>
      <Object name="Row$n" repeat="2">
        <LayoutElement MinWidth="0" PreferredWidth="0" FlexibleWidth="1" MinHeight="0" PreferredHeight="0" FlexibleHeight="1"/>
        <HorizontalLayout Spacing="12"/><Placer_Reward_Horizontal RewardItemPrefab="cooking/rewards/slot" Scale="1"/>
      </Object></Object>)")
                         ->GetComponent<Setup_Event_Prize>();
  const Transform& row1 = *prize->GetTransform().Find("Row1");
  const Transform& row2 = *prize->GetTransform().Find("Row2");
  // With two rows each gets (232 - 6) / 2 = 113 in height, and 113 / 170 is about 0.66. At that
  // scale four slots need some 452 of the 560 in width, so the height is what limits them. A
  // single row of four is limited by the width: 560 / 680 is about 0.82.
  const struct {
    int boosters;
    float scale;
    bool secondRow;
  } cases[] = {
      {3, 1, false},                  // three 170 slots fit as they are
      {4, 560.f / (4 * 170), false},  // a full row narrows to the well: its slots stand edge to edge
      {8, 113.f / 170, true},         // two rows of four, each in half the height less the spacing
      {2, 1, false},                  // and back to one
  };
  // The cases run on the same prize in this order on purpose. The last one follows a prize of two
  // rows and shows that the second row is switched off and the first returns to full size.
  for (const auto& c : cases) {
    RewardInfo reward;
    for (int i = 0; i < c.boosters; ++i) reward.Boosters.push_back({BoosterName::EcoFood, i + 2});
    ASSERT_EQ(prize->TryInit(reward, 0).size(), static_cast<size_t>(c.boosters));
    // Applies the pending layout at once, so the scales can be read without running a frame.
    Layout::Flush();
    EXPECT_NEAR(row1.LocalScale().x, c.scale, 1e-3) << c.boosters;
    EXPECT_EQ(row2.GetObject().IsActiveSelf(), c.secondRow) << c.boosters;
    if (c.secondRow) {
      EXPECT_NEAR(row2.LocalScale().x, c.scale, 1e-3) << c.boosters;
      // The distance between the rows' positions has to be at least the height of a scaled slot;
      // otherwise the two rows would overlap.
      EXPECT_GE(row1.Position().y - row2.Position().y, 170 * c.scale) << "the rows keep apart";
    }
  }
}

// Authoring aids that lay out slots to look at; only testers can call them.
TEST_F(RewardsTest, ThePlacersLayOutTestSlotsOnlyBehindTheDebugGate) {
  // Seven test slots over two rows, and an arc beside them that is not part of the same prize and
  // is called separately.
  const Ref<SceneObject> prize = Spawn(R"(<Object size="600 400"><Place_Reward Placers="@Row1 @Row2" TestCount="7"/>
      <Object name="Row$n" repeat="2" size="600 170"><HorizontalLayout Spacing="12"/>
        <Placer_Reward_Horizontal RewardItemPrefab="cooking/rewards/slot"/></Object>
      <Object name="Arc" size="350 200"><Placer_Reward_Circle MiddlePoint="@Middle" RewardItemPrefab="cooking/rewards/slot"/>
        <Object name="Middle"/></Object></Object>)");
  const auto slots = [&](const char* line) {
    return prize->GetTransform().Find(line)->GetObject().GetComponentsInChildren<RewardItem>().size();
  };
  // The closed gate has to come first. Once slots have been laid out with the gate open, the rows
  // could no longer be shown to be empty.
  for (const bool gate : {false, true}) {
    Configs::Current().EnableDebugGUI = gate;
    prize->GetComponent<Place_Reward>()->Test();
    EXPECT_TRUE(Get<Placer_Reward>("Arc")->Call("Test"));
    // The gate is a global setting, so it is closed again before the expectations and does not
    // leak into what follows.
    Configs::Current().EnableDebugGUI = false;
    EXPECT_EQ(slots("Row1"), gate ? 4u : 0u) << gate;
    // Seven over two rows are split as 4 and 3, by the same sharing that GetCountPerLine does.
    EXPECT_EQ(slots("Row2"), gate ? 3u : 0u) << gate;
    EXPECT_EQ(slots("Arc"), gate ? 5u : 0u) << gate;
  }
  // The markup asks for a spacing of 12, so a zero here shows that the placer overrides the
  // layout's own value.
  EXPECT_EQ(Get<HorizontalLayout>("Row1")->Spacing, 0) << "a row's slots stand edge to edge";
}

// An arc 300 wide (its rectangle less 50) through the middle point: an odd count puts one slot there, the others
// spread to either side, wider with more slots, and a pair sits closer in. Spoons on top take the first slot.
TEST_F(RewardsTest, AnArcSpreadsItsSlotsFromTheMiddleAndSpoonsOnTopTakeTheFirst) {
  // The arc's rectangle is 350 wide, which gives the radius of 300 used in the positions below.
  // The middle point sits 40 above the centre, so a position that ignored it would be off by that
  // much.
  const auto prize = Spawn(R"(<Object size="600 400">
      <Setup_Event_Prize Place_Reward="@." SpoonsOnTop="true"/><Place_Reward Placers="@Arc"/>
      <Object name="Arc" size="350 200"><Placer_Reward_Circle MiddlePoint="@Middle" RewardItemPrefab="cooking/rewards/slot"/>
        <Object name="Middle" at="0 40"/></Object></Object>)")
                         ->GetComponent<Setup_Event_Prize>();
  prize->InitStringFormats("{0}", "+{0}", "x{0}", "");
  // The spoons add one slot to the boosters, so the cases have three and two slots. For the pair
  // the factor 0.6 gives way to 0.35 and the 3 to a 2: 0.5 * 400/300 * 0.35 * 90 * 0.15 * 2 / 0.55
  // is 11.45.
  const struct {
    int boosters;
    std::vector<float> angles;  // the slots' turn, right side first; positive angles lean left
  } cases[] = {
      {2, {-29.45f, 0, 29.45f}},  // 0.5 * 400/300 * 0.6 * 90 * 0.15 * 3 / 0.55
      {1, {-11.45f, 11.45f}},     // a pair: 0.35 in place of the offset
  };
  for (const auto& c : cases) {
    RewardInfo reward = RewardInfo::FromPrice("NewYork", 0, 50);
    for (int i = 0; i < c.boosters; ++i) reward.Boosters.push_back({BoosterName::EcoFood, i + 2});
    const std::vector<Ref<RewardItem>> slots = prize->TryInit(reward, 0);
    ASSERT_EQ(slots.size(), c.angles.size());
    // Without the option the spoons come last, as in the prizes above. Here they have to be in the
    // first slot, which is the rightmost one.
    EXPECT_EQ(slots.front()->GetComponentInChildren<Text>()->GetText(), "+50") << c.boosters;
    for (size_t i = 0; i < slots.size(); ++i) {
      const Transform& slot = slots[i]->GetTransform();
      EXPECT_NEAR(slot.LocalAngle(), c.angles[i], 0.01f) << c.boosters << " #" << i;
      // The sign is turned because a positive angle leans left while x grows to the right. For the
      // first of three slots, -29.45 degrees gives x = 300 * 0.49, about 147.5, and y = 40 - 300 *
      // 0.13, about 1.2.
      const float radians = -c.angles[i] * std::numbers::pi_v<float> / 180;
      EXPECT_NEAR(slot.LocalPosition().x, 300 * std::sin(radians), 0.1f) << c.boosters << " #" << i;
      EXPECT_NEAR(slot.LocalPosition().y, 40 + 300 * (std::cos(radians) - 1), 0.1f) << c.boosters << " #" << i;
    }
  }
  // The first case made three slots and the second two. Finding two proves that the earlier ones
  // were removed and not merely reused or hidden.
  EXPECT_EQ(prize->GetComponentsInChildren<RewardItem>().size(), 2u) << "each prize starts from fresh slots";
}

// Every endless reward reads in the one duration form its slots use, whichever way the list was built.
TEST_F(RewardsTest, AListShowsTimedBoostersAsDurationsWithTheirOwnIcons) {
  using Setup_Event_PrizeRewards::RowsOf;
  // The endless booster is named with its prefix, and the row still has to find the picture of the
  // plain EcoFood.
  const std::vector<Setup_Event_PrizeRewards::RewardType> rows =
      RowsOf({.Boosters = {{"Inf_EcoFood", 90}, {BoosterName::Immortality, 30}}});
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].TypeStr, "Boosters");
  EXPECT_EQ(rows[0].Icon, RewardIcons::ByName("EcoFood"));
  EXPECT_TRUE(rows[0].Icon);
  // Ninety minutes are split into hours and minutes. Thirty below show no hours and 240 show no
  // minutes, so a part that is zero is left out.
  EXPECT_EQ(rows[0].Caption(), "1h 30m");
  // Lives that arrive as a booster in the list are typed "Lives". Minutes that are passed
  // separately through Reward_Immortality are typed "Immortality", so code that looks at the type
  // has to expect both.
  EXPECT_EQ(rows[1].TypeStr, "Lives");
  EXPECT_EQ(rows[1].Caption(), "30m");
  EXPECT_EQ(RowsOf({.Boosters = {{BoosterName::Immortality, 240}}})[0].Caption(), "4h");
  EXPECT_EQ(Setup_Event_PrizeRewards::Reward_Immortality(30).rewardsType()[0].Caption(), "30m");
  EXPECT_EQ(Setup_Event_PrizeRewards::Reward_Immortality(30, "x{0}").rewardsType()[0].Caption(), "x{0}");
  EXPECT_TRUE(RowsOf({.MarathonTarget = true}).empty()) << "a marathon win needs a price beside it";
}

// The amount is a float, and the caption writes as many digits as it needs: 0.5 and 1.25 keep
// their fraction, while 2 has no decimal point.
TEST_F(RewardsTest, AListShowsHalfATicketAsAHalfAndWholeOnesAsTheirCount) {
  for (const auto& [amount, shown] :
       std::vector<std::pair<float, std::string>>{{0.5f, "0.5"}, {2, "2"}, {1.25f, "1.25"}}) {
    RewardInfo reward;
    reward.AddChestTicket(ChestName::Bronze, amount);
    const auto rows = Setup_Event_PrizeRewards::RowsOf(reward);
    ASSERT_EQ(rows.size(), 1u) << amount;
    EXPECT_EQ(rows[0].TypeStr, "Chest");
    EXPECT_EQ(rows[0].Caption(), shown);
  }
}

// The kinds that always give a row keep it when there is nothing of them, disabled and counting nothing, so that
// neither a list nor a prize's slots show it; the others give no row at all.
TEST_F(RewardsTest, KindsThatAlwaysHaveARowKeepItDisabledWhenTheRewardHasNoneOfThem) {
  namespace Prize = Setup_Event_PrizeRewards;
  // The reward has its marathon flag set but no price, and the flag alone is not enough to enable
  // the marathon row.
  const RewardInfo none{.MarathonTarget = true};
  // These five builders return a component with one row even for nothing. Callers may read the
  // first row's type without checking, but have to ask IsEnabled or PrizeSetupCount before they
  // show it.
  const std::pair<const char*, IRewardComponent> kept[] = {
      {"Real", Prize::RealReward(none)},
      {"Immortality", Prize::Reward_Immortality(0)},
      {"Extra_Event_Points", Prize::Reward_Extra_Event_Points(none)},
      {"Battle_Pass", Prize::Reward_Battle_Pass(none)},
      {"Marathon", Prize::Reward_Marathon(none)}};
  for (const auto& [kind, component] : kept) {
    EXPECT_FALSE(component.IsEnabled()) << kind;
    EXPECT_EQ(component.PrizeSetupCount(), 0) << kind;
    ASSERT_EQ(component.rewardsType().size(), 1u) << kind;
    EXPECT_EQ(component.rewardsType()[0].TypeStr, kind);
    EXPECT_EQ(component.rewardsType()[0].Count, 0) << kind;
  }
  // For these kinds the list of rows is empty when there is nothing to show, so the first row must
  // not be read unless the component is enabled.
  for (const IRewardComponent& component :
       {Prize::Reward_Boosters(none), Prize::Reward_Chef_Card(none), Prize::Reward_Coins(none, "NewYork"),
        Prize::Reward_Chest(none), Prize::Reward_Avatar(none), Prize::Reward_AvatarFrame(none)}) {
    EXPECT_FALSE(component.IsEnabled());
    EXPECT_TRUE(component.rewardsType().empty());
  }
  // ComponentsOf drops disabled components, so the five placeholder rows above do not reach a
  // list.
  EXPECT_TRUE(Prize::ComponentsOf(none, 0, {}).empty());

  const RewardInfo some{.Price = PriceInfo::FromReal(5)};
  const IRewardComponent real = Prize::RealReward(some);
  EXPECT_TRUE(real.IsEnabled());
  EXPECT_EQ(real.PrizeSetupCount(), 1);
  EXPECT_EQ(real.rewardsType()[0].Count, 5);
  const auto shown = Prize::ComponentsOf(some, 0, {});
  // The same filter seen from the other side: five spoons enable one component, and the kinds that
  // merely keep a placeholder row are still left out.
  ASSERT_EQ(shown.size(), 1u) << "only the spoons";
  EXPECT_EQ(shown[0].rewardsType()[0].TypeStr, "Real");
}

// A reward's rows come spoons first, then boosters, chef cards, hearts, event points, coins, tickets and pass points.
TEST_F(RewardsTest, ARewardsRowsComeInTheirFixedOrder) {
  namespace Prize = Setup_Event_PrizeRewards;
  // Every kind gets a different small amount, and lives are passed as thirty minutes in the second
  // argument of ComponentsOf, because a reward can come with minutes that are not in its booster
  // list.
  const RewardInfo reward{.Price = {.Gold = 5, .Real = 2, .ExtraLevelPoints = 3, .BattlePassPoints = 4},
                          .Boosters = {{"Freeze", 1}},
                          .Reward_Chef_Cards = {{"Leek", 2}},
                          .ChestsTickets = {{ChestName::Bronze, 1}}};
  std::vector<std::string> kinds;
  // Reads the first row with at, so a component that came without rows would raise an exception
  // and not read past the end.
  for (const IRewardComponent& component : Prize::ComponentsOf(reward, 30, {}))
    kinds.push_back(component.rewardsType().at(0).TypeStr);
  EXPECT_EQ(kinds, (std::vector<std::string>{"Real", "Boosters", "Chef_Card", "Immortality", "Extra_Event_Points",
                                             "Coins", "Chest", "Battle_Pass"}));
}

/// A row of slots that is not a prize view, as a task's row is: a slot named for a kind, else the last free one.
class SlotRow final : public IObtainRewardItem {
 public:
  // Takes the list by value and moves it in. The references still point at the caller's slots, so
  // filling one here is visible to the caller.
  explicit SlotRow(std::vector<Ref<RewardItem>> slots) : _slots(std::move(slots)) {}
  // Only free slots are considered, so a second reward of the same kind goes on to the next match
  // or to the fallback. The match is a substring search, which lets "Real" find "SlotReal".
  Ref<RewardItem> GetRewardItem(std::string_view kind) const override {
    for (const Ref<RewardItem>& slot : _slots)
      if (!slot->IsSetup() && slot->Name().find(kind) != std::string::npos) return slot;
    // Without a matching name the search falls back to the end of the row, which keeps the earlier
    // slots for kinds that ask for the first free one.
    return GetLastAvailableRewardItem();
  }
  // Slots are scanned in the order they were given. An empty reference means that all are taken,
  // and the reward being set up has to cope with that.
  Ref<RewardItem> GetFirstAvailableRewardItem() const override {
    for (const Ref<RewardItem>& slot : _slots)
      if (!slot->IsSetup()) return slot;
    return {};
  }
  // The same search from the back. For a row with a single free slot it returns the same one as
  // the forward search.
  Ref<RewardItem> GetLastAvailableRewardItem() const override {
    for (auto slot = _slots.rbegin(); slot != _slots.rend(); ++slot)
      if (!(*slot)->IsSetup()) return *slot;
    return {};
  }

 private:
  // The order of this list is what first and last mean. It is not changed after construction;
  // whether a slot is free is asked of the slot itself each time.
  std::vector<Ref<RewardItem>> _slots;
};

// Each kind takes its own slot in a row that is not a prize view: spoons, coins, pass points and avatars the slot
// named for them, chest tickets the first free one, the other kinds the last; a picture handed in for points or
// coins replaces the city's, keeping its shape.
TEST_F(RewardsTest, EachKindTakesItsOwnSlotInARowThatIsNotAPrizeView) {
  namespace Prize = Setup_Event_PrizeRewards;
  // Any picture that differs from the city's own one for points would do. It is compared below to
  // prove that the picture handed in was used.
  const Sprite star = RewardIcons::ByName("Marathon");
  RewardInfo chest;
  chest.AddChestTicket(ChestName::Silver, 2);
  const AvatarId avatar{"NewYork", 1, false};
  // An avatar without a picture leaves its slot free, so the avatar case would fail for the wrong
  // reason if the player's data did not know this one.
  ASSERT_TRUE(Controller_Avatars::Instance()->TryGetAvatar(avatar));
  // Each component holds one reward and so takes one slot. The boosters appear twice: laid
  // normally they take the last free slot, and with the reversing flag the first.
  const struct {
    const char* kind;
    IRewardComponent component;
    std::string slot;
  } cases[] = {
      {"spoons", Prize::RealReward({.Price = PriceInfo::FromReal(5)}, "x{0}"), "SlotReal"},
      {"coins", Prize::Reward_Coins({.Price = PriceInfo::FromGold("NewYork", 40)}, "NewYork", "x{0}"), "SlotCoin"},
      {"pass points", Prize::Reward_Battle_Pass({.Price = {.BattlePassPoints = 3}}, "x{0}"), "SlotBattlePass"},
      {"avatar", Prize::Reward_Avatar({.Avatar = avatar}), "SlotAvatar"},
      {"chest tickets", Prize::Reward_Chest(chest, "x{0}"), "SlotFirst"},
      {"ingredients", Prize::Reward_Chef_Card({.Reward_Chef_Cards = {{"Leek", 2}}}, "x{0}"), "SlotLast"},
      {"lives", Prize::Reward_Immortality(30, "x{0}"), "SlotLast"},
      {"points", Prize::Reward_Extra_Event_Points({.Price = {.ExtraLevelPoints = 7}}, "x{0}", star), "SlotLast"},
      {"boosters", Prize::Reward_Boosters({.Boosters = {{BoosterName::EcoFood, 2}}}, "x{0}"), "SlotLast"},
      {"boosters reversed", Prize::Reward_Boosters({.Boosters = {{BoosterName::EcoFood, 2}}}, "x{0}", true),
       "SlotFirst"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    std::vector<Ref<RewardItem>> slots;
    // The outer two names match no kind, so landing there shows that the first or last free slot
    // was asked for. The four named slots lie between them.
    for (const char* name : {"SlotFirst", "SlotReal", "SlotCoin", "SlotBattlePass", "SlotAvatar", "SlotLast"}) {
      slots.push_back(
          Spawn(Format(R"(<Object name="{0}" use="cooking/rewards/slot"/>)", name))->GetComponent<RewardItem>());
      // Switched off on purpose: the picture that replaces the city's has to switch it on again,
      // which is checked for the points below.
      slots.back()->Icon->SetPreserveAspect(false);
    }
    ASSERT_TRUE(c.component.IsEnabled());
    EXPECT_EQ(c.component.PrizeSetupCount(), 1);
    // The row is a temporary that lives for this call, so the setup has to be finished with it
    // when the call returns.
    c.component.SetupReward(SlotRow(slots));
    std::vector<std::string> taken;
    for (const Ref<RewardItem>& slot : slots)
      if (slot->IsSetup()) taken.push_back(slot->Name());
    EXPECT_EQ(taken, std::vector<std::string>{c.slot});
    // This block is chosen by the label of the case. Renaming "points" in the table would skip
    // these two checks without any failure.
    if (std::string_view(c.kind) == "points") {
      const Ref<RewardItem> last = slots.back();
      EXPECT_EQ(last->Icon->GetSprite(), star);
      EXPECT_TRUE(last->Icon->PreservesAspect());
    }
    // All slots are removed and a frame is run to let that take effect, so the next case starts
    // with a free row.
    for (const Ref<RewardItem>& slot : slots) slot->GetObject().Destroy();
    RunFrames(1);
  }
  TakeErrors();
}

// A prize view gives chest tickets its last free slots, where a task's row gives its first.
TEST_F(RewardsTest, APrizeViewGivesChestTicketsItsLastFreeSlot) {
  // Three slots with neutral names, all free, so the choice depends only on which end the view
  // starts from. In the plain row above the tickets took the first slot; here SlotC, the last, is
  // expected.
  const auto prize = Spawn(R"(<Object><Setup_Event_Prize RewardSets="@Set"/>
      <Object name="Set"><Object name="SlotA" use="cooking/rewards/slot"/><Object name="SlotB" use="cooking/rewards/slot"/>
        <Object name="SlotC" use="cooking/rewards/slot"/></Object></Object>)")
                         ->GetComponent<Setup_Event_Prize>();
  prize->InitStringFormats("{0}", "+{0}", "x{0}", "");
  RewardInfo reward;
  reward.AddChestTicket(ChestName::Silver, 2);
  std::vector<std::string> taken;
  for (const Ref<RewardItem>& slot : prize->TryInit(reward, 0))
    if (slot->IsSetup()) taken.push_back(slot->Name());
  EXPECT_EQ(taken, std::vector<std::string>{"SlotC"});
}

// A loaded pack shows its effect, its chef, its decorations and its customers, in that order, from the first free
// slot on.
TEST_F(RewardsTest, APacksRowsShowItsEffectChefDecorationsAndCustomersInTurnFromTheFirstFreeSlot) {
  // The pack has to be fetched before its component is built, since the rows are read straight
  // from the component without any waiting.
  Controller_Custom_Content::Instance()->GetOverridePreviewAsync("tropical_summer", OverrideType::All);
  RunFrames(30);
  ASSERT_TRUE(Controller_Custom_Content::Instance()->IsContentPackDownloaded("tropical_summer"));
  const IRewardComponent pack = Setup_Event_PrizeRewards::Reward_Content_Pack({.ContentItem = "tropical_summer"});
  std::vector<std::string> icons;
  // Each part of the pack is a row of its own with the type Content_Pack and a count of one, so
  // the rows can be told apart only by their pictures.
  for (const auto& row : pack.rewardsType()) {
    EXPECT_EQ(row.TypeStr, "Content_Pack");
    EXPECT_EQ(row.Count, 1);
    icons.emplace_back(row.Icon.ShortName());
  }
  EXPECT_EQ(icons, (std::vector<std::string>{"petal", "tropical_summer_chef_happy", "tropical_summer_kitchen",
                                             "tropical_summer_icon"}));
  std::vector<Ref<RewardItem>> slots;
  for (int i = 0; i < 6; ++i)
    slots.push_back(Spawn(R"(<Object use="cooking/rewards/slot"/>)")->GetComponent<RewardItem>());
  // Six identical slots for four rows. The last two stay free, which shows that the pack fills
  // from the front and takes no more than it needs.
  pack.SetupReward(SlotRow(slots));
  std::vector<std::string> shown;
  for (const Ref<RewardItem>& slot : slots)
    shown.emplace_back(slot->IsSetup() ? slot->Icon->GetSprite().ShortName() : "free");
  EXPECT_EQ(shown, (std::vector<std::string>{"petal", "tropical_summer_chef_happy", "tropical_summer_kitchen",
                                             "tropical_summer_icon", "free", "free"}));
}

// Every kind's row in a list names its kind and shows its own picture from the reward icons, with its count.
TEST_F(RewardsTest, EveryKindsListRowNamesItsKindAndShowsItsOwnPicture) {
  namespace Prize = Setup_Event_PrizeRewards;
  // One reward with nearly every kind in it, each with a count that is easy to recognise.
  // Forty-five minutes of lives join it as an argument further down.
  RewardInfo reward{
      .Price = {.CityName = "NewYork", .Gold = 40, .Real = 5, .ExtraLevelPoints = 7, .BattlePassPoints = 3},
      .Boosters = {{BoosterName::EcoFood, 2}},
      .Reward_Chef_Cards = {{"Leek", 2}},
      .Avatar = {"NewYork", 1, false}};
  reward.AddChestTicket(ChestName::Silver, 2);
  // The picture of pass points depends on the pass that is running: an icon under the event's name
  // is preferred, and the general point is used when there is no pass or no such icon.
  const Ref<Controller_Battle_Pass>& pass = Controller_Battle_Pass::Instance();
  const Sprite passIcon = pass && RewardIcons::ByName(pass->CurEventName()) ? RewardIcons::ByName(pass->CurEventName())
                                                                            : RewardIcons::ByName("BattlePassPoint");
  // Listed in the order in which ComponentsOf returns the kinds, because the loop compares by
  // index.
  const struct {
    std::string type;
    Sprite icon;
    int count;
  } expected[] = {
      {"Real", RewardIcons::ByName("Real"), 5},
      {"Boosters", RewardIcons::ByName("EcoFood"), 2},
      {"Chef_Card", RewardIcons::Ingredient("Leek"), 2},
      {"Immortality", RewardIcons::ByName("Immortality"), 45},
      {"Extra_Event_Points", RewardIcons::ByName("ExtraLevelPoints"), 7},
      {"Coins", RewardIcons::Gold("NewYork"), 40},
      {"Chest", RewardIcons::ByName("TicketSilver"), 2},
      {"Battle_Pass", passIcon, 3},
      {"Avatar", Controller_Avatars::Instance()->TryGetAvatar({"NewYork", 1, false}), 1},
  };
  const std::vector<IRewardComponent> components = Prize::ComponentsOf(reward, 45, "x{0}");
  // This has to be an assertion that stops the test. If the sizes differed, the loop below would
  // index past the end of the expected list.
  ASSERT_EQ(components.size(), std::size(expected));
  for (size_t i = 0; i < components.size(); ++i) {
    const auto& row = components[i].rewardsType().at(0);
    SCOPED_TRACE(expected[i].type);
    EXPECT_EQ(row.TypeStr, expected[i].type);
    // Two missing pictures would compare equal in the next check, so the presence of the icon is
    // checked separately.
    EXPECT_TRUE(row.Icon) << "a picture of its own";
    EXPECT_EQ(row.Icon, expected[i].icon);
    EXPECT_EQ(row.Count, expected[i].count);
  }
  EXPECT_EQ(components[5].rewardsType()[0].Format, "x{0}") << "the coins take the list's format";
  // The frame is built apart from the large reward, with its own component. Its picture must
  // exist, or the component would have no row to read.
  RewardInfo frame{.AvatarFrame = {"NewYork", 0}};
  ASSERT_TRUE(Controller_Avatars::Instance()->TryGetAvatarFrame(frame.AvatarFrame));
  const IRewardComponent framed = Prize::Reward_AvatarFrame(frame);
  ASSERT_EQ(framed.rewardsType().size(), 1u);
  EXPECT_EQ(framed.rewardsType()[0].TypeStr, "AvatarFrame");
  EXPECT_EQ(framed.rewardsType()[0].Icon, Controller_Avatars::Instance()->TryGetAvatarFrame(frame.AvatarFrame));
  EXPECT_EQ(framed.rewardsType()[0].Count, 1);
  TakeErrors();
}

// What a slot's counter reads, and whether it shows at all.
TEST_F(RewardsTest, ASlotsCounterFollowsItsFlagsItsFormatAndTheKindOfReward) {
  // A fresh slot for each case, with or without the flag that replaces a count by a question mark.
  // Nothing carries over from one case to the next.
  const auto slot = [this](bool showUnknown) {
    return Spawn(showUnknown ? R"(<Object use="cooking/rewards/slot"><RewardItem ShowUnknownValue="true"/></Object>)"
                             : R"(<Object use="cooking/rewards/slot"/>)")
        ->GetComponent<RewardItem>();
  };
  // Reads a label as the player sees it: a label that is switched off counts as "hidden", whatever
  // text it still holds.
  const auto read = [](const Ref<RewardItem>& item, std::string_view label) -> std::string {
    const SceneObject& text = item->GetTransform().Find(label)->GetObject();
    return text.IsActiveSelf() ? text.GetComponent<Text>()->GetText() : "hidden";
  };
  const std::string immortal = EnumName(BoosterName::Immortality);
  // One case gives the way to fill a slot and what its two labels should read. Filling is a
  // function, because the slot has a different setup method for each kind of reward.
  struct Case {
    bool ShowUnknown;
    std::function<void(RewardItem&)> Setup;
    std::string Count, Duration;
    ViewModelType Type;
  };
  // With the flag on, a single one reads "?" for gold and "x?" for a ticket, while 3 and 0.5 are
  // shown as they are. Lives use the count label, an endless booster the duration label. 2,939
  // minutes are two days and 59 minutes, and show as 2 days and 0 hours. A single booster shows no
  // count, four show "4".
  const Case cases[] = {
      {true, [](RewardItem& s) { s.SetupAs("Gold", 1, "x{0}"); }, "?", "hidden", ViewModelType::Gold},
      {false, [](RewardItem& s) { s.SetupAs("Gold", 250, "x{0}"); }, "x250", "hidden", ViewModelType::Gold},
      {false, [&](RewardItem& s) { s.SetupAs(immortal, 90); }, Controller_Locale::FormatTimeMinutes(90), "hidden",
       ViewModelType::Default},
      {false, [&](RewardItem& s) { s.SetupAs(immortal, 1440); }, Controller_Locale::FormatTimeMinutes(1440), "hidden",
       ViewModelType::Default},
      {false, [&](RewardItem& s) { s.SetupAs(immortal, 2880 + 59); },
       Controller_Locale::TransFormat("Common.TimeShortWithDays", 2, 0), "hidden", ViewModelType::Default},
      {false, [](RewardItem& s) { s.SetupWithEndless("EcoFood", 90); }, "hidden",
       Controller_Locale::FormatTimeMinutes(90), ViewModelType::Default},
      {false, [](RewardItem& s) { s.SetupChefCardIngredient("NoSuchIngredient", 3, "x{0}"); }, "x3", "hidden",
       ViewModelType::Default},
      {true, [](RewardItem& s) { s.SetupChestsTicket("Golden", 1, "x{0}"); }, "x?", "hidden",
       ViewModelType::ChestTicket},
      {true, [](RewardItem& s) { s.SetupChestsTicket("Golden", 3, "x{0}"); }, "x3", "hidden",
       ViewModelType::ChestTicket},
      {true, [](RewardItem& s) { s.SetupChestsTicket("Bronze", 0.5f, "x{0}"); }, "x0.5", "hidden",
       ViewModelType::ChestTicket},
      {false, [](RewardItem& s) { s.SetupChestsTicket("Bronze", 0.5f, ""); }, "0.5", "hidden",
       ViewModelType::ChestTicket},
      {false, [](RewardItem& s) { s.Setup(Model_Sprite_And_Text_View::Booster("EcoFood", 1)); }, "hidden", "hidden",
       ViewModelType::Booster},
      {false, [](RewardItem& s) { s.Setup(Model_Sprite_And_Text_View::Booster("EcoFood", 4)); }, "4", "hidden",
       ViewModelType::Booster},
  };
  // Each case must also mark the slot as set up and record the kind of reward in its Type. The
  // error list is checked once after the loop, so none of the cases may log anything.
  for (const Case& c : cases) {
    const Ref<RewardItem> item = slot(c.ShowUnknown);
    c.Setup(*item);
    EXPECT_TRUE(item->IsSetup());
    EXPECT_EQ(read(item, "Count"), c.Count);
    EXPECT_EQ(read(item, "Duration"), c.Duration);
    EXPECT_EQ(item->Type, c.Type);
  }
  EXPECT_EQ(TakeErrors(), std::vector<std::string>{});
}

// A slot that finds no picture for its reward stays free and says why; one that keeps its own picture is filled
// even without one.
TEST_F(RewardsTest, ASlotWithoutAPictureStaysFreeUnlessItKeepsItsOwn) {
  // The slot's picture is emptied first. The name is not in the icon table, so nothing can fill it
  // and the setup fails.
  const Ref<RewardItem> lost = Spawn(R"(<Object use="cooking/rewards/slot"/>)")->GetComponent<RewardItem>();
  lost->Icon->SetSprite({});
  lost->SetupAs("NoSuchReward", 3);
  EXPECT_FALSE(lost->IsSetup());
  // Exactly two messages in this order: the lookup that found nothing, then the setup that gave
  // up. The slot stays free, so the row can offer it to the next reward.
  EXPECT_THAT(TakeErrors(),
              testing::ElementsAre(testing::HasSubstr("RewardItem: Not found sprite for item NoSuchReward"),
                                   testing::HasSubstr("Reward setup failed, Icon is null. RewardItemType: Default")));
  // With OverrideIcon off the slot does not take the reward's picture. The same unknown name is
  // then no obstacle: the slot counts as filled and nothing is logged, although its icon is empty.
  const Ref<RewardItem> own = Spawn(R"(<Object use="cooking/rewards/slot"><RewardItem OverrideIcon="false"/></Object>)")
                                  ->GetComponent<RewardItem>();
  own->Icon->SetSprite({});
  own->SetupAs("NoSuchReward", 3);
  EXPECT_TRUE(own->IsSetup());
  EXPECT_TRUE(TakeErrors().empty());
}

// An avatar or frame shows its own picture, even in a slot that keeps the one it was built with, and no count; one
// the player has no picture of leaves its slot free for the next entry.
TEST_F(RewardsTest, AnAvatarShowsItsOwnPictureWithoutACountAndOneUnknownLeavesTheSlotFree) {
  // Follows an avatar, a frame and an unknown avatar through single slots, and then an avatar
  // through a whole prize view.
  const Controller_Avatars& avatars = *Controller_Avatars::Instance();
  ASSERT_TRUE(avatars.IsAvatarsReady());
  const AvatarId avatar{"NewYork", 2};
  ASSERT_FALSE(avatars.AvatarsHolder()->DictFrame().empty());
  // Takes whichever frame comes first in the data, so the test does not depend on a particular
  // one. The assertion above makes sure that there is one.
  const AvatarFrame frame = avatars.AvatarsHolder()->DictFrame().begin()->first;
  const auto slot = [this] {
    return Spawn(R"(<Object use="cooking/rewards/slot"><RewardItem OverrideIcon="false"/></Object>)")
        ->GetComponent<RewardItem>();
  };
  const auto shown = [](const Ref<RewardItem>& item, std::string_view label) {
    return item->GetTransform().Find(label)->GetObject().IsActiveSelf();
  };
  const Ref<RewardItem> portrait = slot();
  // The slot is used twice before the avatar, so that both its duration and its count have been
  // shown. ResetRewards frees the slot, and the avatar then has to hide both labels.
  portrait->SetupWithEndless("EcoFood", 90);
  portrait->SetupAs("Gold", 250, "x{0}");
  portrait->ResetRewards();
  portrait->SetupAvatar(avatar);
  EXPECT_TRUE(portrait->IsSetup());
  EXPECT_EQ(portrait->Type, ViewModelType::Avatar);
  EXPECT_EQ(portrait->Icon->GetSprite(), avatars.TryGetAvatar(avatar));
  EXPECT_FALSE(shown(portrait, "Count"));
  EXPECT_FALSE(shown(portrait, "Duration"));

  const Ref<RewardItem> framed = slot();
  framed->SetupAvatar(frame);
  EXPECT_TRUE(framed->IsSetup());
  EXPECT_EQ(framed->Icon->GetSprite(), avatars.TryGetAvatarFrame(frame));

  const Ref<RewardItem> unknown = slot();
  const Sprite before = unknown->Icon->GetSprite();
  // The type is set although the setup fails, so Type alone does not tell whether a slot is
  // filled. IsSetup does, and the picture stays what it was.
  unknown->SetupAvatar(AvatarId{"Atlantis", 7});
  EXPECT_FALSE(unknown->IsSetup());
  EXPECT_EQ(unknown->Type, ViewModelType::Avatar);
  EXPECT_EQ(unknown->Icon->GetSprite(), before);

  // A prize hands its avatar to the slot meant for it.
  const auto prize = Spawn(R"(<Object><Setup_Event_Prize RewardSets="@Set"/>
      <Object name="Set"><Object name="SlotReal" use="cooking/rewards/slot"/>
        <Object name="SlotAvatar" use="cooking/rewards/slot"><RewardItem OverrideIcon="false"/></Object>
      </Object></Object>)")
                         ->GetComponent<Setup_Event_Prize>();
  prize->InitStringFormats("{0}", "+{0}", "x{0}", "");
  RewardInfo reward = RewardInfo::FromPrice("NewYork", 0, 5);
  reward.Avatar = avatar;
  // Five spoons and an avatar need two slots, which the template has. The one named for avatars
  // keeps its own picture for other rewards but must take the avatar's.
  ASSERT_EQ(prize->TryInit(reward, 0).size(), 2u);
  const Ref<RewardItem> meant = Get<RewardItem>("Set/SlotAvatar");
  EXPECT_EQ(meant->Icon->GetSprite(), avatars.TryGetAvatar(avatar));
  EXPECT_EQ(meant->Type, ViewModelType::Avatar);
  EXPECT_EQ(Get<Text>("Set/SlotReal/Count")->GetText(), "+5");
  EXPECT_TRUE(TakeErrors().empty());
}

// Without a format the count is written but its holder keeps whatever it showed.
TEST_F(RewardsTest, ACountWithoutAFormatLeavesItsHolderAsItWas) {
  // The same pair of calls is made from both starting states, once with the count hidden and once
  // with it shown.
  const Ref<RewardItem> slot = Spawn(R"(<Object use="cooking/rewards/slot"/>)")->GetComponent<RewardItem>();
  const SceneObject& count = slot->GetTransform().Find("Count")->GetObject();
  slot->SetupWithEndless("EcoFood", 90);
  // The endless booster before it hid the count. A call without a format writes "250" into the
  // label, which stays hidden.
  slot->SetupAs("Gold", 250);
  EXPECT_EQ(count.GetComponent<Text>()->GetText(), "250");
  EXPECT_FALSE(count.IsActiveSelf());
  // With a format the label is shown again. The next call has none and only replaces the text, so
  // "40" is visible without the prefix.
  slot->SetupAs("Gold", 250, "x{0}");
  slot->SetupAs("Gold", 40);
  EXPECT_EQ(count.GetComponent<Text>()->GetText(), "40");
  EXPECT_TRUE(count.IsActiveSelf());
}

// Fills one slot three times: with tickets, with coins and with tickets again. This shows that the
// badge is decided anew by each filling.
TEST_F(RewardsTest, ASlotsCornerBadgeNamesTheKindOfRewardEachTimeTheSlotIsFilled) {
  const Ref<RewardItem> slot = Spawn(R"(<Object use="cooking/rewards/slot"/>)")->GetComponent<RewardItem>();
  // Gives the name of the badge's picture, or "hidden" when its object is inactive. The picture of
  // an inactive badge may be an old one, so it is not reported.
  const auto badge = [&]() -> std::string {
    const auto& object = slot->GetTransform().Find("Badge")->GetObject();
    return object.IsActiveSelf() ? object.GetComponent<Image>()->GetSprite().Name() : "hidden";
  };
  slot->SetupChestsTicket("Golden", 2, "x{0}");
  EXPECT_EQ(badge(), "pass_events/chests");
  slot->SetupAs("Gold", 250, "x{0}");
  EXPECT_EQ(badge(), "hidden") << "the coins' own picture says what they are";
  // A slot is reused by the next reward: a hidden badge comes back when a kind that has one fills it again.
  slot->SetupChestsTicket("Golden", 1, "x{0}");
  EXPECT_EQ(badge(), "pass_events/chests");
}

// A hint spreads its slots evenly over the rows it needs; rows keep the slots that a larger reward gave them, and
// slots fill in row order.
TEST_F(RewardsTest, AHintSpreadsItsSlotsEvenlyAndFillsTheRowsItHolds) {
  // One step gives the number of entries and the visible slots expected in each visible row.
  struct Case {
    size_t models;
    std::vector<int> shown;
  };
  // Rows and slots that are switched off stay among the children, so both levels are filtered. The
  // result has one number for each visible row.
  const auto shownPerRow = [](const Ref<Preview_Reward_Items>& hint) {
    std::vector<int> counts;
    for (const auto& row : hint->GetTransform().Find("Rows")->Children()) {
      if (!row->GetObject().IsActiveSelf()) continue;
      int shown = 0;
      for (const auto& slot : row->Children()) shown += slot->GetObject().IsActiveSelf();
      counts.push_back(shown);
    }
    return counts;
  };
  // Each inner list is run on one hint from start to end. Five entries fit one row, six on a new
  // hint are spread as 3 and 3, and eleven as 4, 4 and 3. After twelve the rows keep their four
  // slots, so six then fill them as 4 and 2, and zero leaves no row visible.
  for (const std::vector<Case>& run :
       {std::vector<Case>{{6, {3, 3}}}, {{11, {4, 4, 3}}}, {{5, {5}}}, {{12, {4, 4, 4}}, {6, {4, 2}}, {0, {}}}}) {
    const auto hint = Spawn(R"(<Object use="cooking/rewards/hint"/>)")->GetComponent<Preview_Reward_Items>();
    hint->SetActive(true);
    for (const Case& c : run) {
      hint->Setup(std::vector(c.models, Model_Sprite_And_Text_View::Booster("EcoFood", 1)));
      EXPECT_EQ(shownPerRow(hint), c.shown) << c.models;
      EXPECT_EQ(hint->FilledRows(), c.shown.size()) << c.models;
    }
    // Removed at once, without waiting for a frame, because the next run starts straight away and
    // needs a hint whose rows have not grown.
    hint->GetObject().DestroyNow();
  }
}

// Pushed aside to stay within its room, the bubble slides its tail along its lower edge to what was tapped, and
// never past its rounded corners.
TEST_F(RewardsTest, AHintKeptInsideItsRoomPointsItsTailAtThePlace) {
  // For a tap at 300 the bubble stops at 220 and the tail moves the remaining 80. At 900 the
  // remainder would be 680, but the tail stops at 140, which is 70 short of the bubble's half
  // width of 210. The negative side mirrors this.
  struct Case {
    float point, bubbleX, tailX;
  };
  // Two prizes: 60 + 2 * 180 = 420 wide, so its centre keeps within 430 - 210 = 220 of the middle.
  for (const Case& c :
       {Case{0, 0, 0}, Case{150, 150, 0}, Case{300, 220, 80}, Case{-400, -220, -140}, Case{900, 220, 140}}) {
    const auto hint = Spawn(R"(<Object use="cooking/rewards/hint"/>)")->GetComponent<Preview_Reward_Items>();
    // The reward has coins and spoons, so two entries. The last three arguments are the numbers of
    // the calculation above: 60 of fixed width, 180 for each entry, and 430 as the limit to either
    // side.
    hint->ShowAt(RewardInfo::FromPrice("NewYork", 250, 7), 0, {c.point, 300, 0}, 60, 180, 430);
    const Transform& bubble = hint->GetTransform();
    EXPECT_FLOAT_EQ(bubble.SizeDelta().x, 420) << c.point;
    EXPECT_FLOAT_EQ(bubble.LocalPosition().x, c.bubbleX) << c.point;
    EXPECT_FLOAT_EQ(bubble.LocalPosition().y, 300) << c.point;
    EXPECT_FLOAT_EQ(bubble.Find("Tail")->LocalPosition().x, c.tailX) << c.point;
    hint->GetObject().DestroyNow();
  }
}

// A preview that keeps its prize in a bubble fills the bubble as it is given the reward, with the extra immortality in
// a slot of its own and the giver's reward left as it was; a reward with nothing to show leaves its holder closed.
TEST_F(RewardsTest, APreviewsBubbleTakesItsImmortalityAsAnotherSlotAndLeavesTheRewardAlone) {
  // Two previews are compared: one that hands its prize to a hint bubble, and a plain one with
  // nothing to show.
  const auto preview = Spawn(R"(<Object>
    <Preview_Reward Holder_Reward="@Holder" PrizeSetup="@Holder/Prize" Preview_Reward_Items="@Hint:Preview_Reward_Items"/>
    <Object name="Holder" size="100 200" active="false"><Object name="Prize" use="cooking/rewards/prize"/></Object>
    <Object name="Hint" use="cooking/rewards/hint"/></Object>)")
                           ->GetComponent<Preview_Reward>();
  RunFrames(2);
  const RewardInfo reward{.Boosters = {{BoosterName::EcoFood, 2}}};
  // The minutes come separately from the reward and must appear as a second entry. The reward is
  // const here, and its list is checked for still having one booster.
  preview->InitReward(reward, 60);
  EXPECT_EQ(reward.Boosters.size(), 1u) << "the giver's reward keeps what it had";
  int slots = 0;
  // Sums up the visible slots of all rows, since how they are spread is not the point here.
  for (const auto& row : preview->GetTransform().Find("Hint/Rows")->Children()) {
    for (const auto& slot : row->Children()) slots += slot->GetObject().IsActiveSelf();
  }
  EXPECT_EQ(slots, 2) << "the booster and an hour of immortality";
  // Asking for the holder must not open it, because this preview shows its prize in the bubble.
  // One second is allowed for an opening animation to show itself.
  preview->ShowHolder();
  RunSeconds(1);
  EXPECT_FALSE(preview->GetTransform().Find("Holder")->GetObject().IsActiveSelf())
      << "the bubble shows the prize, not the holder";

  // Has no bubble, so the holder would be the place to show the prize, and an empty reward has to
  // keep it closed.
  const auto plain = Spawn(R"(<Object>
    <Preview_Reward Holder_Reward="@Empty" PrizeSetup="@Empty/Prize"/>
    <Object name="Empty" size="100 200" active="false"><Object name="Prize" use="cooking/rewards/prize"/></Object>
    </Object>)")
                         ->GetComponent<Preview_Reward>();
  RunFrames(2);
  plain->InitReward({}, 0);
  plain->ShowHolder();
  RunSeconds(1);
  const Transform& empty = *plain->GetTransform().Find("Empty");
  EXPECT_FALSE(empty.GetObject().IsActiveSelf()) << "nothing to show";
  // The width is worked out from the number of slots. With none, the holder keeps the 100 it was
  // built with.
  EXPECT_FLOAT_EQ(empty.SizeDelta().x, 100) << "nor resized";
  TakeErrors();
}

// A locked reward says why in its own text, translated with its arguments as it opens.
TEST_F(RewardsTest, ALockedRewardTranslatesItsReasonAsItOpens) {
  // The preview gets a second holder for the locked case. Its text holds a translation id with a
  // place for an argument, which the preview fills in as it opens.
  const auto preview = Spawn(R"(<Object>
    <Preview_Reward Holder_Reward="@Holder" PrizeSetup="@Holder/Prize" LockedHolder_Reward="@Locked"
      TextMesh="@Locked/Text" TranslationIdHolder="@Locked/Text"/>
    <Object name="Holder" size="240 200"><Object name="Prize"><Setup_Event_Prize/></Object></Object>
    <Object name="Locked" size="300 120"><Object name="Text"><Text/><LocaleText Id="MapUI.TaskUI.Task.Visitor.Common"/></Object></Object>
    </Object>)")
                           ->GetComponent<Preview_Reward>();
  TakeErrors();
  RunFrames(2);
  // Only stores the argument: the text is checked after the holder has opened, with 7 inserted in
  // the English sentence.
  preview->InitLockedReward({"7"});
  preview->ShowLockedHolder();
  RunSeconds(1);
  EXPECT_EQ(Get<Text>("Locked/Text")->GetText(), "Serve 7 customers");
  EXPECT_TRUE(Get("Locked")->IsActiveSelf());

  // Open, a release anywhere closes it; a tap while it pops up does nothing, and one while it is open closes it.
  const auto releaseAt = [](Vector2 point) {
    // Press and release are posted in separate frames, so that the input is processed as a tap and
    // not seen as a single change.
    for (const auto kind : {InputEvent::Type::Down, InputEvent::Type::Up}) {
      Input::Post({.Kind = kind, .Position = point});
      RunFrames(1);
    }
  };
  // The point lies away from the holder, which shows that a release does not have to hit it to
  // close it.
  releaseAt({20, 20});
  RunSeconds(0.5);
  EXPECT_FALSE(Get("Locked")->IsActiveSelf());
  // Opened again, then asked a second time after three frames while the animation is playing. That
  // call is ignored, so the holder is open a second later; the third call finds it open and at
  // rest, and closes it.
  preview->ShowLockedHolder();
  RunFrames(3);
  EXPECT_TRUE(preview->InAnimPlaying());
  preview->ShowLockedHolder();
  RunSeconds(1);
  EXPECT_FALSE(preview->InAnimPlaying());
  EXPECT_TRUE(Get("Locked")->IsActiveSelf()) << "the tap while it popped up did not close it";
  preview->ShowLockedHolder();
  RunSeconds(0.5);
  EXPECT_FALSE(Get("Locked")->IsActiveSelf());
}

// Completes the city's first and last regions and counts the two kinds of event.
TEST_F(RewardsTest, TheLastRegionCompletesItsCity) {
  int regions = 0, cities = 0;
  Count<Progress_RegionComplete>(regions);
  Count<Progress_CityComplete>(cities);
  Controller_Complete_Reward reward;
  // After region 0 there is one region event and no city event. After region 3 the region count is
  // still one and the city count has become one, so the last region announces the city in place of
  // itself.
  for (const int index : {0, 3}) {
    reward.Init({"NewYork", index});
    reward.CompleteAllRewards();
    EXPECT_TRUE(Controller_Progress::Instance()->IsRewardedForRegion({"NewYork", index}));
    EXPECT_EQ(regions, 1);
    EXPECT_EQ(cities, index == 3);
  }
  // A city that does not exist is accepted by Init and simply leaves no current region, so the
  // result has to be checked before use.
  reward.Init({"Atlantis", 0});
  EXPECT_FALSE(reward.GetCurRewardRegion());
}

// A model is made for each entry, even for the name that is no booster, so the two results match
// the two entries. The unknown name is logged exactly once.
TEST_F(RewardsTest, AModelOfANameThatIsNoBoostersIsTold) {
  const RewardInfo reward{.Boosters = {{"Freeze", 2}, {"Rocket", 1}}};
  EXPECT_EQ(reward.GetRewardsModels().size(), 2u);
  const auto errors = TakeErrors();
  EXPECT_EQ(
      std::ranges::count_if(errors, [](const std::string& e) { return e.find("Can't parse booster name") != e.npos; }),
      1);
}

// Splits a reward into the sets that cards show. An empty reward gives no sets, and a set without
// a booster stands for the spoons.
TEST_F(RewardsTest, ARewardSplitsIntoItsSpoonsThenItsBoostersAndPassesOverANameThatIsNoBoosters) {
  RewardInfo reward;
  EXPECT_TRUE(Controller_Reward::SplitReward(reward).empty());
  reward.Price.Real = 5;
  reward.Boosters = {{"Freeze", 2}, {"Rocket", 1}, {"Immortality", 30}};
  std::vector<std::pair<int, std::optional<BoosterName>>> sets;
  for (const RewardSet& set : Controller_Reward::SplitReward(reward)) sets.emplace_back(set.Count, set.Booster);
  // The sets follow the order of the list after the spoons. "Rocket" is skipped and logged once,
  // in contrast to the models of the test above, which keep an entry for it. The 30 of the lives
  // are minutes, carried in the same Count field.
  EXPECT_EQ(sets, (decltype(sets){{5, std::nullopt}, {2, BoosterName::Freeze}, {30, BoosterName::Immortality}}));
  const auto errors = TakeErrors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Wrong booster name: Rocket"), std::string::npos);
}

// Asks for a replay twice: once under an ordinary cooking window and once under a running
// collection. In both cases the level start window has to stay back until the other one is gone.
TEST_F(RewardsTest, AReplayOpensTheLevelStartWindowOnceTheCookingWindowsHaveClosed) {
  const LevelId lost("NewYork", 0, 1);
  Map().OpenWindow_Lives();
  RunFrames(90);
  // The lives window is open, and thirty frames later no start window may have appeared over it.
  Map().TryReplayLevel(lost);
  RunFrames(30);
  EXPECT_FALSE(IsOpen(WindowType::PlayWindow)) << "not over a cooking window";

  Manager_Window::Instance().CurrentWindow()->Hide();
  // Puts a collection in the way for the second request. The loop waits until its window is really
  // open, so that the replay meets it in flight.
  Helper_Collect::Instance().AddInboxReward({.Boosters = {{BoosterName::EcoFood, 1}}});
  for (int i = 0; i < 120 && !IsOpen(WindowType::Window_Collect); ++i) RunFrames(1);
  Map().TryReplayLevel(lost);
  EXPECT_FALSE(IsOpen(WindowType::PlayWindow)) << "it waits for the collect window, which hurries";
  // A lone booster would normally wait two seconds for the timer. The replay hurries the window,
  // so ninety frames are enough for it to close and for the start window to appear.
  RunFrames(90);
  EXPECT_FALSE(IsOpen(WindowType::Window_Collect));
  const Ref<Controller_Window> window = Manager_Window::Instance().FindActiveWindow(WindowType::PlayWindow);
  // Both are needed: the window has to be found and has to be visible, and the lines below read
  // the level from it.
  ASSERT_TRUE(window && window->IsVisible());
  EXPECT_EQ(window->GetComponent<PlayWindow>()->CurLevelId(), lost);
  EXPECT_FALSE(UIViewController::CheckView(ViewDB::Regional)) << "the region popup is the road after a win";
  EXPECT_FALSE(IsOpen(WindowType::Window_Lives)) << "there are lives";
}

// Looks at how a level's key and boosters appear together, and then follows the key until its
// object is gone.
TEST_F(RewardsTest, TheKeyAppearsAndLeavesByItselfAndBoostersShareTheirItems) {
  RewardInfo reward{.Boosters = {{BoosterName::EcoFood, 4}, {BoosterName::Freeze, 3}}};
  reward.TicketLevel = LevelId("NewYork", 0, 2);
  Helper_Collect::Instance().AddInboxReward(reward);
  for (int i = 0; i < 120 && !IsOpen(WindowType::Window_Collect); ++i) RunFrames(1);
  ASSERT_EQ(Holder_Ticket::Instances().size(), 1u);
  // There are seven boosters but five items for all kinds together. The first kind takes its four,
  // which leaves one for the second, even though three Freeze were given.
  EXPECT_EQ(FindComponents<Holder_Booster>().size(), 5u) << "four of the first kind and one of the second";
  const Ref<Holder_Ticket> ticket = Holder_Ticket::Instances().front();
  // Read right after the window opens, before the key has moved, as the starting point for the
  // offset.
  const Vector3 won = ticket->GetTransform().LocalPosition();
  RunFrames(10);
  EXPECT_EQ(ticket->GetTransform().LocalPosition() - won, ticket->AppearOffset) << "it rises as it appears";
  // If the offset were zero, the comparison above would hold for a key that does not move at all.
  EXPECT_NE(ticket->AppearOffset, Vector3());

  RunFrames(50);
  // A key leaves the list of instances when it is sent and not when it lands. The object itself
  // lives on during the flight, can no longer be touched, and is destroyed at the end.
  EXPECT_TRUE(Holder_Ticket::Instances().empty()) << "sent once it has appeared";
  EXPECT_TRUE(ticket) << "it takes its time on the way";
  EXPECT_FALSE(ticket->GetComponent<Image>()->IsRaycastTarget());
  RunFrames(600);
  EXPECT_FALSE(ticket);
  EXPECT_FALSE(IsOpen(WindowType::Window_Collect));
}

// The timer sends the first item two seconds in, or two seconds after a touch, and then ever faster; while a lesson
// runs, one item goes each frame.
TEST_F(RewardsTest, TheTimerWaitsTwoSecondsFromTheOpeningOrATouchThenHurriesButALessonSendsAnItemEachFrame) {
  // The number of boosters still held back by waiting items. It drops as an item is sent, so it
  // can be used to time the sending without waiting for the landing.
  const auto waiting = [] { return Holder_Booster::GetTotalDecrease(BoosterName::EcoFood); };
  const auto open = [] {
    Helper_Collect::Instance().AddInboxReward({.Boosters = {{BoosterName::EcoFood, 4}}});
    for (int i = 0; i < 120 && !IsOpen(WindowType::Window_Collect); ++i) RunFrames(1);
  };
  open();
  ASSERT_EQ(waiting(), 4);
  // Measured from the opening. The first item goes at 2 seconds, the others after shorter and
  // shorter pauses at 3, 3.5 and 3.75 seconds.
  RunSeconds(1.7);
  EXPECT_EQ(waiting(), 4) << "none before two seconds";
  RunSeconds(0.6);
  EXPECT_EQ(waiting(), 3);
  // Brings the total to 4.2 seconds, just past the last of the four. With even pauses of one or
  // two seconds some items would still be waiting.
  RunSeconds(1.9);
  EXPECT_EQ(waiting(), 0) << "then after one second, half a second and a quarter";
  for (int i = 0; i < 600 && IsOpen(WindowType::Window_Collect); ++i) RunFrames(1);

  // A touch sends its item and starts the two seconds again.
  open();
  // The touch comes before the timer has sent anything, so the count of three right after it is
  // due to the touch alone.
  RunSeconds(1.5);
  RunScript("tap " + FindComponents<Holder_Booster>().front()->Name());
  ASSERT_EQ(waiting(), 3);
  // By now 3.3 seconds have passed since the opening. A timer that ignored the touch would have
  // sent another item by then; the next one goes two seconds after the touch.
  RunSeconds(1.8);
  EXPECT_EQ(waiting(), 3) << "two seconds from the touch, not from the opening";
  RunSeconds(0.4);
  EXPECT_EQ(waiting(), 2);
  for (int i = 0; i < 900 && IsOpen(WindowType::Window_Collect); ++i) RunFrames(1);

  // The start of the lesson is asserted, because without a running lesson the items would keep
  // their usual pace and the five frames below would prove nothing.
  ASSERT_TRUE(Controller_Tutorial::Instance()->TryBeginTutorial("PauseBoosters"));
  open();
  ASSERT_EQ(waiting(), 4);
  // Four items at one a frame, with one frame to spare.
  RunFrames(5);
  EXPECT_EQ(waiting(), 0);
  Controller_Tutorial::Instance()->FinishTutorial("PauseBoosters");
  TakeErrors();
}

// Lives and an endless booster show one item each, whatever their minutes; lives leave by themselves as soon as the
// items have spread, while the others wait for a touch or the timer.
TEST_F(RewardsTest, TimedBoostersShowOneItemAndLivesLeaveByThemselves) {
  // The third value of a booster is its minutes, so the Freeze entry is an endless one for 30
  // minutes and its count of 3 does not give three items. The lives have a count of 2 and show one
  // item as well.
  const RewardInfo reward{.Boosters = {{BoosterName::Immortality, 2}, {BoosterName::Freeze, 3, 30}}};
  Helper_Collect::Instance().AddInboxReward(reward);
  for (int i = 0; i < 120 && !IsOpen(WindowType::Window_Collect); ++i) RunFrames(1);
  const std::vector<Ref<Holder_Booster>> items = FindComponents<Holder_Booster>();
  ASSERT_EQ(items.size(), 2u);
  // Finds the lives by the property under test, since the order of the components in the scene is
  // not promised. The remaining item is then the other booster.
  const auto lives = std::ranges::find_if(items, [](const auto& item) { return item->IsAutoCollected(); });
  ASSERT_NE(lives, items.end());
  const Ref<Holder_Booster> other = *lives == items[0] ? items[1] : items[0];
  EXPECT_FALSE(other->IsAutoCollected());
  // Enough for the items to spread and for the lives to land, and less than the two seconds of the
  // timer. The lives' reference is empty by then, while the other item can still be touched.
  RunSeconds(1.2);
  EXPECT_FALSE(*lives) << "landed";
  ASSERT_TRUE(other);
  EXPECT_TRUE(other->Image->IsRaycastTarget()) << "still waits";
  RunFrames(600);
  EXPECT_FALSE(IsOpen(WindowType::Window_Collect));
}

// The automated player hurries the timer only behind the testers' gate; a player's build waits its two seconds.
TEST_F(RewardsTest, OnlyATestersBuildCanHurryTheCollectTimer) {
  const auto waiting = [] { return Holder_Booster::GetTotalDecrease(BoosterName::EcoFood); };
  // Without the gate the call must change nothing; with it the same call at the same moment sends
  // one of the two items.
  for (const bool gate : {false, true}) {
    SCOPED_TRACE(gate);
    Configs::Current().EnableDebugGUI = gate;
    Helper_Collect::Instance().AddInboxReward({.Boosters = {{BoosterName::EcoFood, 2}}});
    for (int i = 0; i < 120 && !IsOpen(WindowType::Window_Collect); ++i) RunFrames(1);
    // Well before the timer is due, so any item sent in the next two frames is the work of the
    // forced call.
    RunSeconds(0.5);
    EXPECT_EQ(waiting(), 2);
    FindComponent<Window_Collect>()->ForceCollectTimer();
    RunFrames(2);
    EXPECT_EQ(waiting(), gate ? 1 : 2);
    // The window from this pass has to be closed before the next reward is queued. The count would
    // otherwise mix the items of both.
    for (int i = 0; i < 900 && IsOpen(WindowType::Window_Collect); ++i) RunFrames(1);
  }
  Configs::Current().EnableDebugGUI = false;
  TakeErrors();
}

// Two lives boosters in one reward both leave as soon as the items have spread, without waiting for the timer.
TEST_F(RewardsTest, TwoLivesBoostersBothLeaveAtTheEndOfTheOpening) {
  // Two separate entries of lives are not folded here; each has its own item, and both have to
  // leave.
  Helper_Collect::Instance().AddInboxReward(
      RewardInfo{.Boosters = {{BoosterName::Immortality, 2}, {BoosterName::Immortality, 3}}});
  for (int i = 0; i < 120 && !IsOpen(WindowType::Window_Collect); ++i) RunFrames(1);
  const std::vector<Ref<Holder_Booster>> items = FindComponents<Holder_Booster>();
  ASSERT_EQ(items.size(), 2u);
  // Shorter than the timer's two seconds. The timer also sends one item at a time, so two landed
  // items by now cannot be explained by it.
  RunSeconds(1.2);
  EXPECT_FALSE(items[0]) << "landed";
  EXPECT_FALSE(items[1]) << "landed";
  TakeErrors();
}

// An item whose flight never ends leaves the window waiting with nothing to send: three seconds on it says so and
// closes, and the reward counts as collected once.
TEST_F(RewardsTest, AWindowLeftWithNothingToSendSaysItIsStuckAfterThreeSecondsAndCloses) {
  // Builds the stuck state on purpose with one spoon, so that a single item decides whether the
  // window has anything left to do.
  int collected = 0;
  Count<Reward_Collected>(collected);
  Helper_Collect::Instance().AddInboxReward(RewardInfo{.Price = PriceInfo::FromReal(1)});
  for (int i = 0; i < 120 && !IsOpen(WindowType::Window_Collect); ++i) RunFrames(1);
  RunSeconds(0.5);
  const std::vector<Ref<Holder_Balance>> items = FindComponents<Holder_Balance>();
  ASSERT_EQ(items.size(), 1u);
  // Sends the only item. From now on the window has none that the timer could send and only waits
  // for the landing.
  RunScript("tap " + items.front()->Name());
  // Ends the tweens that run on the window, the item's flight among them, so the landing that the
  // window waits for will not come.
  Tween::KillOn(FindComponent<Window_Collect>().Get());
  // Messages from the opening are thrown away here, so that the empty list at 2.9 seconds and the
  // single message at 3.1 belong to the waiting alone.
  TakeErrors();
  RunSeconds(2.9);
  EXPECT_TRUE(TakeErrors().empty());
  EXPECT_TRUE(IsOpen(WindowType::Window_Collect)) << "still waiting for its item";
  RunSeconds(0.2);
  const std::vector<std::string> errors = TakeErrors();
  EXPECT_EQ(std::ranges::count_if(errors,
                                  [](const std::string& e) { return e.find("Window_Collect is stucked!") != e.npos; }),
            1)
      << testing::PrintToString(errors);
  // The reward counts as collected as soon as the window gives up. The count is taken again after
  // the window has closed, because closing must not add a second one.
  EXPECT_EQ(collected, 1);
  RunSeconds(1);
  EXPECT_FALSE(IsOpen(WindowType::Window_Collect));
  EXPECT_EQ(collected, 1);
  TakeErrors();
}

// An item taken away twice is the caller's fault: told, and no harm done.
TEST_F(RewardsTest, AnItemTakenAwayTwiceIsToldAndPassedOver) {
  // A single spoon gives a single item, which is disabled twice by hand.
  Helper_Collect::Instance().AddInboxReward(RewardInfo{.Price = PriceInfo::FromReal(1)});
  for (int i = 0; i < 120 && !IsOpen(WindowType::Window_Collect); ++i) RunFrames(1);
  const std::vector<Ref<Holder_Balance>> items = FindComponents<Holder_Balance>();
  ASSERT_EQ(items.size(), 1u);
  const Ref<ItemHolder> item = items.front();
  // Disable is static and is given the reference, so it can be called even when the object behind
  // it is gone. The first call is the regular one and logs nothing.
  ItemHolder::Disable(item);
  // One frame later the item is destroyed and the reference is empty, which sets up the second
  // call.
  RunFrames(1);
  EXPECT_FALSE(item);
  EXPECT_TRUE(TakeErrors().empty());
  ItemHolder::Disable(item);
  EXPECT_THAT(TakeErrors(),
              testing::ElementsAre(testing::HasSubstr("ItemHolder: trying to disable destroyed holder.")));
  // The window must get over losing its item in this way and close without the stuck state keeping
  // it open.
  RunFrames(600);
  EXPECT_FALSE(IsOpen(WindowType::Window_Collect));
  TakeErrors();
}

// Coins fly in packs of a hundred, at most five, each an equal part rounded up and the last the rest; spoons one item
// each up to twenty (extra-level points up to ten), each its part of what is left over the items still to come, within
// the five a kind may show.
TEST_F(RewardsTest, CoinsFlyInPacksOfAHundredAndSpoonsOneByOne) {
  const auto spoons = [](int real) { return RewardInfo{.Price = PriceInfo::FromReal(real)}; };
  const auto points = [](int extra) { return RewardInfo{.Price = {.ExtraLevelPoints = extra}}; };
  // 250 coins need three packs of 84, 84 and the rest of 82; 600 would need six but are held to
  // five of 120. 45 spoons are planned as 20 items: 45 / 20 gives 2, then 43 / 19 gives 2, and so
  // on, and five are shown. 45 points are planned as ten, 45 / 10 and 41 / 9 give 4 each.
  const std::pair<RewardInfo, std::vector<int>> cases[] = {
      {RewardInfo::FromPrice("NewYork", 1), {1}},
      {RewardInfo::FromPrice("NewYork", 250), {84, 84, 82}},
      {RewardInfo::FromPrice("NewYork", 600), {120, 120, 120, 120, 120}},
      {spoons(3), {1, 1, 1}},
      {spoons(7), {1, 1, 1, 1, 1}},
      {spoons(45), {2, 2, 2, 2, 2}},
      {points(3), {1, 1, 1}},
      {points(45), {4, 4, 4, 4, 4}}};
  for (const auto& [reward, amounts] : cases) {
    Helper_Collect::Instance().AddInboxReward(reward);
    for (int i = 0; i < 120 && !IsOpen(WindowType::Window_Collect); ++i) RunFrames(1);
    std::vector<int> carried;
    for (const Ref<Holder_Balance>& item : FindComponents<Holder_Balance>()) {
      // Each case has one kind of currency, so two of the three numbers are zero and the sum is
      // what the item carries.
      carried.push_back(item->Gold() + item->Real() + item->ExtraLevelPoint());
      // Only spoons have a target of their own here. Extra-level points fly to the same place as
      // the coins.
      EXPECT_EQ(item->GetTarget(), item->Real() > 0 ? MapStarter::SpoonTarget() : MapStarter::GoldTarget());
    }
    // The order in which components are found is not part of the rule, so the amounts are sorted
    // from large to small before the comparison.
    std::ranges::sort(carried, std::ranges::greater{});
    EXPECT_EQ(carried, amounts) << reward.ToString();
    RunFrames(600);
    ASSERT_FALSE(IsOpen(WindowType::Window_Collect));
  }
}

// What the waiting items carry is held back from the bar, which counts up pack by pack as they land.
TEST_F(RewardsTest, TheBarCountsTheCoinsUpAsEachPackLands) {
  const std::string city = CityHelper::CurCityName();
  // A bar with nothing but a gold text. It starts without a number, and two frames later it has to
  // show the balance, which the comparison with start makes sure of.
  const Ref<TopUI> bar =
      Spawn(R"(<Object><TopUI GoldBalanceText="@Gold"/><Object name="Gold" text=""/></Object>)")->GetComponent<TopUI>();
  RunFrames(2);
  const auto shown = [&] { return std::stoi(bar->GoldBalanceText->GetText()); };
  const int start = Controller_Balance::Instance()->GetGold(city);
  ASSERT_EQ(shown(), start);

  // Granted first, as every reward is before it shows.
  Controller_Balance::Instance()->AddBalance(PriceInfo::FromGold(city, 250), "test");
  Helper_Collect::Instance().AddInboxReward(RewardInfo::FromPrice(city, 250));
  for (int i = 0; i < 120 && !IsOpen(WindowType::Window_Collect); ++i) RunFrames(1);
  // The balance already has the 250, and the five or fewer packs hold the same 250 back. The two
  // cancel out, so the figure to show is still the old one.
  EXPECT_EQ(Holder_Balance::GetTotalDecrease(city).Gold, 250);
  EXPECT_EQ(Holder_Balance::GetCurrentBalance(city).Gold, start);
  EXPECT_EQ(Holder_Balance::GetTotalDecrease("Paris").Gold, 0) << "another city's gold is not this one's";
  RunFrames(30);
  EXPECT_EQ(shown(), start);

  Ref<Holder_Balance> first;
  // The packs are 84, 84 and 82, so the amount of 82 picks out one pack without doubt and is easy
  // to recognise in the sums below.
  for (const Ref<Holder_Balance>& item : FindComponents<Holder_Balance>()) {
    if (item->Gold() == 82) first = item;
  }
  ASSERT_TRUE(first);
  first->OnPointerEnter({});
  // The figure behind the bar rises at once when the pack is sent, from start to start + 82. The
  // bar itself waits for the landing, about 0.7 seconds later.
  EXPECT_EQ(Holder_Balance::GetCurrentBalance(city).Gold, start + 82) << "spent as it leaves";
  RunSeconds(0.7);
  EXPECT_EQ(shown(), start + 82) << "the bar counts what has landed";
  RunFrames(600);
  ASSERT_FALSE(IsOpen(WindowType::Window_Collect));
  EXPECT_EQ(shown(), start + 250);
  // When the window has closed nothing is held back any more, so the bar and the balance agree.
  EXPECT_EQ(Holder_Balance::GetTotalDecrease(city).Gold, 0);
}

// The lobby's own bar holds the spoons back in the same way, each item's share showing as it lands.
TEST_F(RewardsTest, TheLobbysSpoonsCountUpAsEachItemLands) {
  // This is the text in the real lobby and not one spawned for the test. It has to be visible in
  // its hierarchy, or it would not be kept up to date in the way that is checked.
  const Ref<SceneObject> value = SceneObject::Find("Jewel/Value");
  ASSERT_TRUE(value && value->IsActiveInHierarchy());
  const auto shown = [&] { return std::stoi(value->GetComponent<Text>()->GetText()); };
  const int start = Controller_Balance::Instance()->GetReal();
  ASSERT_EQ(shown(), start);
  // The spoons are added to the balance before the reward is queued. The text must not jump by
  // three in between.
  Controller_Balance::Instance()->AddBalance(PriceInfo::FromReal(3), "test");
  Helper_Collect::Instance().AddInboxReward(RewardInfo{.Price = PriceInfo::FromReal(3)});
  for (int i = 0; i < 120 && !IsOpen(WindowType::Window_Collect); ++i) RunFrames(1);
  RunFrames(2);
  EXPECT_EQ(shown(), start) << "all three still wait";
  const std::vector<Ref<Holder_Balance>> items = FindComponents<Holder_Balance>();
  ASSERT_EQ(items.size(), 3u);
  // Touches one item directly. Two frames later it is still flying, so the text has not moved;
  // once it has landed the text goes up by one, that item's share.
  items[0]->OnPointerEnter({});
  RunFrames(2);
  EXPECT_EQ(shown(), start) << "on its way";
  RunSeconds(0.7);
  EXPECT_EQ(shown(), start + 1);
  RunFrames(600);
  EXPECT_EQ(shown(), start + 3);
}

// Checks how many items fly for chest tickets of several kinds and of one kind, and that
// ingredients show none in the lobby.
TEST_F(RewardsTest, ChestTicketsShareOneKindsItemsAndIngredientsNeedTheTownsBar) {
  RewardInfo reward;
  for (const ChestName chest : {ChestName::Bronze, ChestName::Silver, ChestName::Golden})
    reward.AddChestTicket(chest, 4);
  Helper_Collect::Instance().AddInboxReward(reward);
  for (int i = 0; i < 120 && !IsOpen(WindowType::Window_Collect); ++i) RunFrames(1);
  // Three kinds with four tickets each make twelve, but all kinds together share five items.
  EXPECT_EQ(FindComponents<BaseItem>().size(), 5u);
  RunFrames(600);
  ASSERT_FALSE(IsOpen(WindowType::Window_Collect));
  // One kind: a part of a ticket counts as one, and no more than four fly.
  for (const auto& [amount, items] : {std::pair{9.f, 4u}, {2.5f, 3u}, {0.5f, 1u}}) {
    RewardInfo one;
    one.AddChestTicket(ChestName::Bronze, amount);
    Helper_Collect::Instance().AddInboxReward(one);
    for (int i = 0; i < 120 && !IsOpen(WindowType::Window_Collect); ++i) RunFrames(1);
    // Fractions are rounded up here, so 2.5 gives three items and 0.5 gives one. The gift window
    // above drops the fraction and shows two icons for the same 2.5.
    EXPECT_EQ(FindComponents<BaseItem>().size(), items) << amount;
    RunFrames(600);
    ASSERT_FALSE(IsOpen(WindowType::Window_Collect));
  }

  reward = RewardInfo::FromChefCard("Tomato", 10);
  reward.AddChefCardScore("Onion", 1);
  Helper_Collect::Instance().AddInboxReward(reward);
  for (int i = 0; i < 120 && !IsOpen(WindowType::Window_Collect); ++i) RunFrames(1);
  // The window opens although there is nothing to fly. A missing target for ingredients is an
  // ordinary case in the lobby and is not logged.
  EXPECT_TRUE(FindComponents<BaseItem>().empty()) << "the lobby has no chef card icon to fly to";
  EXPECT_TRUE(TakeErrors().empty());
}

/// A reward icon table without the pass's point.
class RewardsWithoutPicturesTest : public RewardsTest {
 protected:
  // The files are replaced in the constructor, which runs before SetUp opens the scene. Added in a
  // test body they would come after the tables had been asked for.
  RewardsWithoutPicturesTest() {
    AddFile("cooking/sprite_setups/reward_icons/Setup_Reward_Icon.asset.xml",
            R"(<Setup_Reward_Icon><Items><Item Name="Real" Icon="icons/gem" SmallIcon="icons/gem"/></Items>
            </Setup_Reward_Icon>)");
    // Prague's money for the window, and the default set's, which stands in for it.
    for (const char* city : {"prague/Prague", "newyork/NewYork"}) {
      // Both sets are given a single picture under a name for windows, which leaves them without
      // the one that flying gold asks for. The default set has to lack it too, or it would step in
      // for Prague's.
      AddFile(Format("cooking/sprite_setups/{0}.asset.xml", city),
              R"(<Setup_Sprite><Sprites><Item Type="MoneyIcon_Brown" Sprite="icons/coin"/></Sprites></Setup_Sprite>)");
    }
  }
};

// A pass point without a picture, and gold of a town whose money has none: each is told, and shows no blank item.
TEST_F(RewardsWithoutPicturesTest, AnItemWithoutAPictureIsToldAndLeftOut) {
  // Three kinds at once: 250 gold of Prague, 2 spoons and 3 pass points. Only the spoons have a
  // picture.
  Helper_Collect::Instance().AddInboxReward(RewardInfo::FromPrice("Prague", 250, 2, 0, 0, 3));
  for (int i = 0; i < 120 && !IsOpen(WindowType::Window_Collect); ++i) RunFrames(1);
  ASSERT_TRUE(IsOpen(WindowType::Window_Collect));
  const auto errors = TakeErrors();
  // Each message is expected once, even though there are three pass points. A missing picture is
  // reported for the kind and not for each item.
  for (const char* expected : {"Generator_Gold: Setup_Sprite is null", "Can't find sprite for: BattlePassPoint"}) {
    EXPECT_EQ(std::ranges::count_if(errors, [&](const std::string& e) { return e.find(expected) != e.npos; }), 1)
        << expected;
  }
  // Two spoons make two items. An item made without its picture would raise this number.
  EXPECT_EQ(FindComponents<ItemHolder>().size(), 2u) << "the spoons alone";
}

// Coins of a town whose artwork has no money picture are told by the town's name, and fill no slot.
TEST_F(RewardsWithoutPicturesTest, CoinsOfATownWithoutItsMoneyPictureAreToldAndLeaveTheSlotFree) {
  // The slot is filled before the town's artwork is there, so the missing picture can only be
  // noticed after some frames.
  const Ref<RewardItem> slot = Spawn(R"(<Object use="cooking/rewards/slot"/>)")->GetComponent<RewardItem>();
  slot->SetupAs("Gold", 5, "", "Prague");
  RunFrames(30);
  EXPECT_FALSE(slot->IsSetup());
  // Other messages may be logged along the way, so these two only have to be among them. The first
  // names the town, the second the kind of reward.
  EXPECT_THAT(TakeErrors(),
              testing::IsSupersetOf({testing::HasSubstr("RewardItem: Not found sprite in Setup_Sprite Prague"),
                                     testing::HasSubstr("RewardItemType: Gold")}));
}

/// Icon tables whose keys repeat.
class RewardIconTablesTest : public RewardsTest {
 protected:
  // "Real" appears twice with different pictures, and its first entry has different large and
  // small ones. Each lookup can then be traced to one exact cell of the table.
  RewardIconTablesTest() {
    AddFile("cooking/sprite_setups/reward_icons/Setup_Reward_Icon.asset.xml",
            R"(<Setup_Reward_Icon><Items><Item Name="Real" Icon="icons/gem" SmallIcon="icons/coin"/>
            <Item Name="Real" Icon="icons/star" SmallIcon="icons/star"/>
            <Item Name="Ticket" Icon="icons/star" SmallIcon="icons/star"/></Items></Setup_Reward_Icon>)");
    // The table by type repeats "Avatar" in the same way and leaves out the other types, which
    // gives a type without a picture to ask for.
    AddFile("cooking/sprite_setups/reward_types/Setup_Reward_Icon_Type.asset.xml",
            R"(<Setup_Reward_Icon_Type><Items><Item RewardType="Avatar" Icon="icons/chef"/>
            <Item RewardType="Avatar" Icon="icons/gift"/></Items></Setup_Reward_Icon_Type>)");
  }
};

// The first entry of a name or type wins, and a name is matched with its letter case.
TEST_F(RewardIconTablesTest, TheFirstEntryWinsAndNamesKeepTheirCase) {
  const Controller_Sprite_Setup& sprites = *Controller_Sprite_Setup::Instance();
  EXPECT_EQ(sprites.GetRewardIcon("Real"), Sprite::Find("icons/gem"));
  EXPECT_EQ(sprites.GetSmallRewardIcon("Real"), Sprite::Find("icons/coin"));
  // Names that differ only in case find nothing. There is no fallback to a similar name, so
  // callers have to spell names as the table does.
  EXPECT_FALSE(sprites.GetRewardIcon("real"));
  EXPECT_FALSE(sprites.GetSmallRewardIcon("REAL"));
  EXPECT_EQ(sprites.GetRewardTypeIcon(ViewModelType::Avatar), Sprite::Find("icons/chef"));
  // The table has no entry for tickets, and the answer is an empty sprite.
  EXPECT_FALSE(sprites.GetRewardTypeIcon(ViewModelType::ChestTicket));
  TakeErrors();
}

// A slot drawn smaller than three quarters takes the small picture where the table has one.
TEST_F(RewardIconTablesTest, ASmallSlotShowsTheSmallPicture) {
  // Exactly 0.75 still takes the large picture, so the limit itself belongs to the large side and
  // only a smaller scale switches over.
  for (const auto& [scale, picture] : {std::pair{0.5f, "icons/coin"}, {0.75f, "icons/gem"}, {1.0f, "icons/gem"}}) {
    const Ref<RewardItem> slot = Spawn(R"(<Object use="cooking/rewards/slot"/>)")->GetComponent<RewardItem>();
    // The scale has to be set before the slot is filled, because the picture is chosen during
    // SetupAs from the size at that moment.
    slot->GetTransform().SetLocalScale(scale);
    slot->SetupAs("Real", 3);
    EXPECT_EQ(slot->Icon->GetSprite(), Sprite::Find(picture)) << scale;
  }
  // This name is missing from the replaced table. The model comes back without a picture and one
  // message is logged, and the exact match below shows that the slots in the loop logged none.
  EXPECT_FALSE(Model_Sprite_And_Text_View::Named(ViewModelType::Real, "Marathon", 2).Icon);
  EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("Couldn't find reward icon for 'Marathon'")));
}

/// An icon table that does not read.
class BrokenRewardIconTableTest : public CookingTest {
 protected:
  // Derives from the base fixture and not from the lobby one, so that no frames are run after the
  // scene opens. The test needs to ask the table before it has arrived.
  void SetUp() override {
    CookingTest::SetUp();
    // The item is complete except for one attribute that the table does not know. That makes the
    // whole table fail, so even the valid "Real" cannot be found.
    AddFile(
        "cooking/sprite_setups/reward_icons/Setup_Reward_Icon.asset.xml",
        R"(<Setup_Reward_Icon><Items><Item Name="Real" Icon="icons/gem" Colour="red"/></Items></Setup_Reward_Icon>)");
    // Comes after the file is replaced, so that the scene loads the broken table.
    OpenGameScene();
  }
};

// Until the table has come every lookup answers none, and a table that fails to load is logged and leaves them so.
TEST_F(BrokenRewardIconTableTest, ATableThatFailsToLoadIsLoggedAndAnswersNone) {
  const Controller_Sprite_Setup& sprites = *Controller_Sprite_Setup::Instance();
  EXPECT_FALSE(sprites.GetRewardIcon("Real")) << "not come yet";
  // Gives the load time to finish with its error. The same questions are asked before and after,
  // and the answer must be empty both times.
  RunFrames(30);
  EXPECT_FALSE(sprites.GetRewardIcon("Real"));
  EXPECT_FALSE(sprites.GetSmallRewardIcon("Real"));
  // The message has to name the attribute that was not understood, which tells an author where to
  // look in the table.
  EXPECT_THAT(TakeErrors(), testing::Contains(testing::HasSubstr("Colour")));
}

// A level's key keeps its template's picture, which its appear clip is drawn for, whatever the table names.
TEST_F(RewardIconTablesTest, ALevelsKeyKeepsItsTemplatesPicture) {
  // This fixture's table gives "Ticket" a star. The key in the window has to show its own picture
  // in spite of that entry.
  RewardInfo reward{.Boosters = {{BoosterName::EcoFood, 1}}};
  reward.TicketLevel = LevelId("NewYork", 0, 2);
  Helper_Collect::Instance().AddInboxReward(reward);
  for (int i = 0; i < 120 && !IsOpen(WindowType::Window_Collect); ++i) RunFrames(1);
  ASSERT_EQ(Holder_Ticket::Instances().size(), 1u);
  EXPECT_EQ(Holder_Ticket::Instances().front()->GetComponent<Image>()->GetSprite(), Sprite::Find("icons/key"));
  TakeErrors();
}

// Fires the events that announce a queued window, without opening one, to see which window types
// make the collect window hurry.
TEST_F(RewardsTest, AFinishedRegionsWindowLetsTheItemsKeepTheirPace) {
  Helper_Collect::Instance().AddInboxReward({.Boosters = {{BoosterName::EcoFood, 3}}});
  for (int i = 0; i < 120 && !IsOpen(WindowType::Window_Collect); ++i) RunFrames(1);
  // The items are still waiting here, and the assertion makes sure of it. A drop in the count
  // below can then only come from the events.
  RunFrames(40);
  ASSERT_EQ(Holder_Booster::GetTotalDecrease(BoosterName::EcoFood), 3);
  EventManager::Fire(Window_WindowEnqueued{typeid(Window_Restaurant_Complete)});
  EXPECT_EQ(Holder_Booster::GetTotalDecrease(BoosterName::EcoFood), 3);
  EventManager::Fire(Window_WindowEnqueued{typeid(Window_Lives)});
  // No frame is run between the event and this check, so all three items are sent within the
  // event's handler.
  EXPECT_EQ(Holder_Booster::GetTotalDecrease(BoosterName::EcoFood), 0) << "any other window hurries them";
}

// A gift is granted before it is queued; its counter starts from the old stock and only counts up as items land.
TEST_F(RewardsTest, AGrantedGiftsCounterCountsUpFromTheOldStockAsItsItemsLand) {
  // Watches the counter from the moment of the grant until the last item has landed, and records
  // each value it takes.
  Controller_Boosters& boosters = *Controller_Boosters::Instance();
  const int before = boosters.GetBoosterCount(BoosterName::EcoFood);
  boosters.AddBooster(BoosterName::EcoFood, 3);
  int shown = -1;
  // Asks for the displayed count inside the event, as a counter on screen would do. The captured
  // variable keeps the last answer.
  EventManager::Subscribe<Booster_CountChange>(&Map(), [&shown](const Booster_CountChange& e) {
    if (e.BoosterName == BoosterName::EcoFood) shown = Holder_Booster::GetCurrentCount(BoosterName::EcoFood);
  });
  Helper_Collect::Instance().AddInboxReward({.Boosters = {{BoosterName::EcoFood, 3}}});
  EXPECT_EQ(shown, before) << "queueing refreshes the counter";
  // A new entry is added only when the value differs from the last one, so the list is the history
  // of the counter.
  std::vector<int> counts{Holder_Booster::GetCurrentCount(BoosterName::EcoFood)};
  for (int i = 0; i < 900 && counts.back() != before + 3; ++i) {
    RunFrames(1);
    if (const int count = Holder_Booster::GetCurrentCount(BoosterName::EcoFood); count != counts.back())
      counts.push_back(count);
  }
  // Four values in steps of one. A jump straight to the new stock, or a dip below the old one,
  // would give a different list.
  EXPECT_EQ(counts, (std::vector<int>{before, before + 1, before + 2, before + 3}));
  EXPECT_EQ(shown, before + 3);
}

// Ends collect windows in three ways and counts the events: by itself without items, by a scene
// change, and by force after the reward has already been counted.
TEST_F(RewardsTest, AWindowWithNothingToFlyClosesByItselfAndAnyEndCountsOnce) {
  int collected = 0;
  Count<Reward_Collected>(collected);
  // No charity drive runs, so its point has nowhere to fly.
  Helper_Collect::Instance().AddInboxReward({.CharityEventTarget = true});
  for (int i = 0; i < 120 && !IsOpen(WindowType::Window_Collect); ++i) RunFrames(1);
  ASSERT_TRUE(IsOpen(WindowType::Window_Collect));
  // A charity target is enough to be queued but gives no item here. The window must notice that it
  // has nothing to wait for and close, and it still reports the reward as collected.
  RunFrames(150);
  EXPECT_FALSE(IsOpen(WindowType::Window_Collect));
  EXPECT_EQ(collected, 1);

  Helper_Collect::Instance().AddInboxReward({.Boosters = {{BoosterName::EcoFood, 2}}});
  for (int i = 0; i < 120 && !IsOpen(WindowType::Window_Collect); ++i) RunFrames(1);
  // The reward counts as collected as soon as the scene change is announced, while its items are
  // still on screen.
  EventManager::Fire(Scenes_GoToScene{});
  EXPECT_EQ(collected, 2);
  // Hiding the window by force is another end for the same reward. The count must stay at two.
  FindComponent<Window_Collect>()->ForceHide();
  RunFrames(60);
  EXPECT_EQ(collected, 2) << "a scene change ended it";
}

// A collection shown over one still flying ends that one first, under its own source, so that whoever waits for it
// is not left waiting.
TEST_F(RewardsTest, ACollectionShownOverARunningOneEndsItFirstUnderItsSource) {
  // Records the source that each event names, so that the order of the two ends can be compared
  // and not just their number.
  std::vector<RewardType> sources;
  EventManager::Subscribe<Reward_Collected>(&Map(), [&](const Reward_Collected& e) { sources.push_back(e.Type); });
  Helper_Collect::Instance().AddInboxReward({.Boosters = {{BoosterName::EcoFood, 2}}});
  for (int i = 0; i < 120 && !IsOpen(WindowType::Window_Collect); ++i) RunFrames(1);
  ASSERT_TRUE(IsOpen(WindowType::Window_Collect));
  ASSERT_TRUE(sources.empty());

  // Calls the window directly and goes round the queue, which would otherwise have kept the second
  // reward waiting.
  FindComponent<Window_Collect>()->Show({.Boosters = {{BoosterName::EcoFood, 1}}}, RewardType::Tournament, {}, true,
                                        {});
  // Checked without running a frame: the first collection is reported inside the Show call, under
  // Inbox and not under the source of the new one.
  EXPECT_EQ(sources, std::vector<RewardType>{RewardType::Inbox});
  RunFrames(400);
  EXPECT_EQ(sources, (std::vector<RewardType>{RewardType::Inbox, RewardType::Tournament}));
}

// Plays through the first region by way of the progress controller and checks when and how often
// its reward is paid. Each return to the lobby is a chance for it to pay.
TEST_F(RewardsTest, AFinishedRegionPaysOnceTheLobbyIsBack) {
  Controller_Progress& progress = *Controller_Progress::Instance();
  const RegionId first{"NewYork", 0};
  const std::vector<LevelInfo>& levels = Controller_City::Instance()->GetRegion(first)->Levels;
  // Finishes the level three times, once for each tier, because a region counts as finished only
  // when its levels are complete.
  const auto winAllTiers = [&](const LevelId& level) {
    for (int tier = 0; tier < 3; ++tier) progress.ApplyFinishLevel(level, {}, true, false, 0, 0, false);
  };
  // Tells the loading step that it leads to the game scene, then runs frames so that the lobby can
  // work through what is due.
  const auto backInTheLobby = [&] {
    Starter_Loading::AfterSceneType() = SceneTypes::GameScene;
    RunFrames(120);
  };
  // The lobby's start-up popups have the first turns, before the queue that pays the region.
  for (int frame = 0; frame < 600 && Helper_Window::IsStartUpPassRunning(); ++frame) RunFrames();
  // The payment is expected within a fixed number of frames below, so the start-up windows must be
  // out of the way by then.
  ASSERT_FALSE(Helper_Window::IsStartUpPassRunning());
  // Leaves out the last level. Writing the condition as i + 1 < size avoids a subtraction that
  // would wrap round for an empty list.
  for (size_t i = 0; i + 1 < levels.size(); ++i) winAllTiers(levels[i].Id);
  backInTheLobby();
  EXPECT_FALSE(progress.IsRewardedForRegion(first)) << "the region is not finished yet";

  winAllTiers(levels.back().Id);
  // Taken after the last win and before the return, so that the difference below holds the
  // region's reward and nothing earned by the levels.
  const int spoons = Controller_Balance::Instance()->GetReal();
  backInTheLobby();
  EXPECT_TRUE(progress.IsRewardedForRegion(first));
  EXPECT_TRUE(UIViewController::CheckView(ViewDB::CookReward));
  const int paid = Controller_Balance::Instance()->GetReal() - spoons;
  EXPECT_EQ(paid, Controller_City::Instance()->GetRegion(first)->CompleteReward.Price.Real);
  // Without this the comparison with the configured reward would also pass if that reward were
  // zero and nothing were paid.
  EXPECT_GT(paid, 0);
  EXPECT_EQ(progress.UnlockedMaxLevelId(), LevelId("NewYork", 1, 0)) << "the next region opens with its reward";

  // The reward view is closed and the lobby entered again. The balance must not grow, since the
  // region is already marked as rewarded.
  UIViewController::HideView(ViewDB::CookReward);
  backInTheLobby();
  EXPECT_EQ(Controller_Balance::Instance()->GetReal() - spoons, paid) << "once";
}

}  // namespace

namespace {

using CoinCityTest = CookingTest;

// Away from every map, gold that names no city shows as the money of the campaign's city.
TEST_F(CoinCityTest, GoldWithoutACityShowsAsTheCampaignsMoney) {
  // Starts from a save whose campaign is in Prague and opens no lobby, so there is no map to name
  // a city. The assertion after it makes sure the save was read as intended.
  StartCooking(R"({"CookSaveData": "<root><progress city='Prague' region='0' level='0' finish_city='Prague' )"
               R"(finish_region='0' finish_level='1' finish_sublevel='2'/></root>"})");
  ASSERT_EQ(Controller_Progress::Instance()->CurrentCityName(), "Prague");
  // Both cities' money has to have loaded before the two can differ.
  RewardIcons::Gold("Prague");
  RewardIcons::Gold("NewYork");
  // Asking for a city's gold starts the loading of its pictures, so both are requested first. If
  // neither had arrived, both could show the same default and the last check would fail.
  RunFrames(30);
  const auto rows = Setup_Event_PrizeRewards::RowsOf({.Price = PriceInfo::FromGold("", 10)});
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].Icon, RewardIcons::Gold("Prague"));
  EXPECT_NE(rows[0].Icon, RewardIcons::Gold("NewYork"));
}

}  // namespace

// A list's pack rows can wait for the pack's previews: the row list starts empty and fills as they load.
TEST_F(RewardsTest, ADeferredPacksRowsComeAsItsPreviewsLoad) {
  namespace Prize = Setup_Event_PrizeRewards;
  // The pack itself is fetched first. What is deferred below is only the building of its rows.
  Controller_Custom_Content::Instance()->GetOverridePreviewAsync("winter_lights", OverrideType::All);
  RunFrames(30);
  ASSERT_TRUE(Controller_Custom_Content::Instance()->IsContentPackDownloaded("winter_lights"));
  RewardInfo reward;
  reward.ContentItem = "winter_lights";
  // Builds the rows the immediate way to learn how many there should be, so the test does not have
  // to know what the pack contains.
  const size_t kinds = Prize::Reward_Content_Pack(reward).rewardsType().size();
  ASSERT_GT(kinds, 0u);

  // The extra argument asks for deferred rows. The component says it is enabled while its list is
  // still empty, so a caller must not read the first row yet. It is held by a shared pointer, as
  // the load fills it in later.
  const auto deferred = std::make_shared<IRewardComponent>(Prize::Reward_Content_Pack(reward, 0));
  EXPECT_TRUE(deferred->IsEnabled());
  EXPECT_TRUE(deferred->rewardsType().empty());
  const Task<> load = Prize::AsyncLoad(deferred);
  // Stops when the task has ended or after sixty frames. The status is checked as well, since a
  // task that failed would no longer be running either.
  for (int i = 0; i < 60 && load.IsRunning(); ++i) RunFrames(1);
  ASSERT_EQ(load.Status(), AsyncStatus::Resolved);
  ASSERT_EQ(deferred->rewardsType().size(), kinds);
  for (const auto& row : deferred->rewardsType()) {
    EXPECT_EQ(row.TypeStr, "Content_Pack");
    EXPECT_TRUE(row.Icon);
    EXPECT_EQ(row.Count, 1);
  }

  // A pack that nothing describes is still named, so enabled, and its load ends at once with no rows.
  reward.ContentItem = "no_such_pack";
  const auto unknown = std::make_shared<IRewardComponent>(Prize::Reward_Content_Pack(reward, 0));
  EXPECT_TRUE(unknown->IsEnabled());
  // Nothing is there to load, so the task is complete when the call returns and needs no frame.
  // Only a reward that names no pack at all gives a disabled component.
  EXPECT_TRUE(Prize::AsyncLoad(unknown).IsCompleted());
  EXPECT_TRUE(unknown->rewardsType().empty());
  reward.ContentItem.clear();
  EXPECT_FALSE(Prize::Reward_Content_Pack(reward, 0).IsEnabled());
  TakeErrors();
}

// A list's coins draw the town's coin; with no pictures to draw it from, that is told and the row left out.
TEST_F(RewardsTest, CoinsWithoutTheirPicturesAreToldAndShowNoRow) {
  namespace Prize = Setup_Event_PrizeRewards;
  // The gold names no city of its own. The city comes from the second argument of Reward_Coins,
  // which the two cases below vary.
  const RewardInfo reward{.Price = PriceInfo::FromGold("", 40)};
  const IRewardComponent known = Prize::Reward_Coins(reward, "Atlantis", "?");
  ASSERT_EQ(known.rewardsType().size(), 1u) << "a town without a set of its own uses the default one";
  EXPECT_TRUE(known.rewardsType()[0].Icon);
  EXPECT_TRUE(TakeErrors().empty());

  // Removes the controller for the rest of this test, so nothing after this line may use its
  // instance. That is the state in which no town's picture can be looked up.
  Controller_Sprite_Setup::Instance()->Reset();
  ASSERT_FALSE(Controller_Sprite_Setup::Instance());
  const IRewardComponent unknown = Prize::Reward_Coins(reward, "NewYork", "?");
  // The component stays enabled, because there is an amount to show, but it has no row. Code that
  // lists rows has to loop over them and not assume the first.
  EXPECT_TRUE(unknown.IsEnabled());
  EXPECT_TRUE(unknown.rewardsType().empty());
  const auto errors = TakeErrors();
  EXPECT_EQ(std::ranges::count_if(errors,
                                  [](const std::string& e) { return e.find("Controller_Sprite_Setup是空") != e.npos; }),
            1);
  // A prize view that brings its own coin picture needs none of the town's.
  EXPECT_EQ(Prize::Reward_Coins(reward, "NewYork", "?", Sprite::Find("icons/coin")).PrizeSetupCount(), 1);
}

// Follows one card through its fillings and flights. Its scale tells the state: 1 when it is
// shown, 0 when it is hidden.
TEST_F(RewardsTest, APrizeCardShowsItsSetAndOnceSentHomeStaysHidden) {
  const Ref<PrizeCard> card =
      Spawn(R"(<Object size="200 200"><PrizeCard Content="@Icon" RewardIcon="@Icon" RewardCount="@Count"/>
      <Object name="Icon"><Image/></Object><Object name="Count"><Text/></Object></Object>)")
          ->GetComponent<PrizeCard>();
  const Ref<Image> icon = card->GetTransform().Find("Icon")->GetComponent<Image>();
  const Ref<Text> count = card->GetTransform().Find("Count")->GetComponent<Text>();
  const Controller_Sprite_Setup& sprites = *Controller_Sprite_Setup::Instance();
  // Spoons show their number with an x and the picture asked for with an argument of 1, although
  // the set holds five. The same card is then filled again with lives, which read as a duration.
  card->Init(RewardSet::SpoonsSet(5));
  EXPECT_EQ(count->GetText(), "x5");
  EXPECT_EQ(icon->GetSprite(), sprites.GetSpoonSprite(1));
  card->Init(RewardSet::BoosterSet(BoosterName::Immortality, 90));
  EXPECT_EQ(count->GetText(), Controller_Locale::FormatTimeMinutes(90));
  EXPECT_EQ(icon->GetSprite(), sprites.GetBoosterSprite(BoosterName::Immortality));
  EXPECT_EQ(sprites.GetExtraTargetSprite(ExtraTargetType::ComboX5), Sprite::Find("cooking_icons/combo"));
  EXPECT_EQ(sprites.GetLimitSprite(LevelLimit::Types::DontUseTrash), Sprite::Find("cooking_icons/no_trash"));

  // Hiding by itself is not final. The Send further down brings the card back to full size.
  card->Hide();
  RunSeconds(0.3);
  EXPECT_FLOAT_EQ(card->GetTransform().LocalScale().x, 0);
  // A card sent home shrinks on its way, and a later flight leaves it at nothing.
  const Transform& home = Spawn(R"(<Object name="Home" at="300 300"/>)")->GetTransform();
  card->Send({0, 0, 0}, {0, 0, 0}, 0, 0.2f);
  RunSeconds(0.6);
  EXPECT_FLOAT_EQ(card->GetTransform().LocalScale().x, 1);
  // This flight is final: the card ends at nothing, and a later Send no longer brings it back,
  // although the same call did so before.
  card->SendToEndPos(home, home, 0, 0.2f);
  RunSeconds(0.6);
  EXPECT_FLOAT_EQ(card->GetTransform().LocalScale().x, 0);
  card->Send({0, 0, 0}, {0, 0, 0}, 0, 0.2f);
  RunSeconds(0.6);
  EXPECT_FLOAT_EQ(card->GetTransform().LocalScale().x, 0);

  // A card missing any of its parts says so, and a set given to one without its icon or count shows nowhere.
  EXPECT_THAT(TakeErrors(), testing::IsEmpty());
  for (const char* xml : {R"(<Object><PrizeCard RewardIcon="@Icon" RewardCount="@Count"/>
                            <Object name="Icon"><Image/></Object><Object name="Count"><Text/></Object></Object>)",
                          "<Object><PrizeCard/></Object>"}) {
    // Two broken cards are tried, one without its content and one without any part. The single
    // message comes from the card itself, and Init on either must neither log another nor fail.
    const Ref<PrizeCard> lacking = Spawn(xml)->GetComponent<PrizeCard>();
    RunFrames(1);
    lacking->Init(RewardSet::SpoonsSet(2));
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("PrizeCard: Wrong description!"))) << xml;
  }
}
