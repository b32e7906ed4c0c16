/*
 * Checks how granted, spent and displayed rewards reach the player: through the HUD counters, the
 * flying icons, the reward popups, the level-up panel and the routing of reward keys. The tests
 * share a fixture that opens the game scene with a known balance; they act through injected
 * controllers or view singletons, let frames or seconds pass, and read the result back by object
 * path. Timing carries much of the proof, with one check shortly before a change is due and
 * another shortly after. The economy's data changes at once while the view follows later, so data
 * and labels are often checked apart. Pooled images and effect containers are counted by their
 * children or pool size to tell whether a flight is out, landed or was never sent.
 */
#include <set>

#include "analytics/app_event_data_local.h"
#include "base/format.h"
#include "boot/profile/profile_records.h"
#include "boot/profile/user_data.h"
#include "cooking/state/core/configs.h"
#include "cooking/tutorials/tutorial_kit.h"
#include "cooking/ui/rewards/reward_views.h"
#include "economy/currencies.h"
#include "economy/invalidate.h"
#include "economy/reward_history_local.h"
#include "engine/injection/context.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/ui/button.h"
#include "events/level_events.h"
#include "events/lobby_events.h"
#include "framework/events/event_manager.h"
#include "ids/item_type.h"
#include "ids/region_id.h"
#include "ids/reward_info.h"
#include "lobby/data/currencies_data.h"
#include "lobby/data/data_item.h"
#include "lobby/data/level_data.h"
#include "lobby/data/reward_data.h"
#include "lobby/delivery/atlas_config.h"
#include "lobby/economy/energy_controller.h"
#include "lobby/economy/fund_controller.h"
#include "lobby/economy/get_effect_controller.h"
#include "lobby/economy/level_controller.h"
#include "lobby/economy/reward_controller.h"
#include "lobby/economy/reward_keys.h"
#include "lobby/features/vip/vip_points_popup.h"
#include "lobby/guide/guide_hand_click.h"
#include "lobby/scene/scene_game.h"
#include "lobby/ui/cooking_status.h"
#include "lobby/ui/hud/lobby_ui_controller.h"
#include "lobby/ui/hud/top_hud_controller.h"
#include "lobby/ui/hud/top_hud_view.h"
#include "lobby/ui/level/progress_level_up.h"
#include "lobby/ui/rewards/get_reward_popup.h"
#include "lobby/ui/rewards/reward_views.h"
#include "lobby/ui/rewards/rewards_info_data.h"
#include "lobby/ui/rewards/ui_event_handle_manage.h"
#include "support/lobby_test.h"
#include "utils/cooking/bezier_flights.h"
#include "utils/lobby/button_common.h"
#include "utils/lobby/game_time.h"
#include "utils/lobby/term_format.h"
#include "utils/lobby/time_util.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

using namespace AnalyticsController;

class HudRewardsTest : public LobbyTest {
 protected:
  void SetUp() override {
    LobbyTest::SetUp();
    // Jewel figures in the tests count from this 100: a grant of 25 reads 125, a spend of 101 is
    // one too many, and an issue of 50 leaves 150.
    OpenGameScene(R"({"Jewel": 100})");
  }

  // The found component is dereferenced straight away, so the path must name an object that exists
  // and carries a Text.
  static std::string TextOf(std::string_view path) { return Get<Text>(path)->GetText(); }
  static std::string Jewels() { return TextOf("Counters/Jewel/Value"); }
  // Gives a reference to the current instance, so it can be called only once the scene has created
  // one.
  static UIEventHandleManage& Hub() { return *UIEventHandleManage::Instance(); }
};

TEST_F(HudRewardsTest, AGrantedRewardFliesToItsCounterWhichChangesOnArrival) {
  // The grant changes the balance now, while the icon sent on the next line decides when the label
  // may show it. That is why the label still reads 100 after 40 frames and reads 125 by frame 60.
  Resolve<FundController>()->AddJewel(25, JewelEarnedBy());
  Resolve<GetEffectController>()->Get(CurrenciesData::GetDiamondIcon(25), {540, 600, 0});
  RunFrames(40);
  EXPECT_EQ(Jewels(), "100");
  RunFrames(20);
  EXPECT_EQ(Jewels(), "125");

  // A spend has no icon to wait for, so the label follows without a flight: 125 - 5 = 120.
  Resolve<FundController>()->UseJewel(5, JewelSpent::Etc);
  RunFrames();
  EXPECT_EQ(Jewels(), "120");
}

// Each landing punches the counter; one that lands during another's punch still leaves it at its own size.
TEST_F(HudRewardsTest, CountersPunchedByLandingsOneAfterAnotherEndAtTheirOwnSize) {
  const Ref<Transform> counter = GetEffectController::Anchor(HudAnchor::Jewel);
  ASSERT_TRUE(counter);
  Resolve<GetEffectController>()->Get(CurrenciesData::GetDiamondIcon(5), {540, 600, 0});
  // The six-frame gap makes the landings overlap. After 51 more frames the first flight is 57
  // frames old and the second 51, so the counter is already swollen by the first when the second
  // arrives.
  RunFrames(6);
  Resolve<GetEffectController>()->Get(CurrenciesData::GetDiamondIcon(5), {540, 600, 0});
  RunFrames(51);
  EXPECT_GT(counter->LocalScale().x, 1.01f) << "the first punch is under way as the second lands";
  // Long enough for both punches to run out. The exact comparison with 1 would catch a second
  // punch that took the swollen size as the one to return to.
  RunSeconds(1.5);
  EXPECT_EQ(counter->LocalScale(), Vector3::All(1));
}

// A general refresh normally redraws the counters from the balance, which already holds the 25.
// The one published at frame 20 must therefore leave the jewel label alone until the icons land,
// between frames 40 and 60.
TEST_F(HudRewardsTest, ARefreshOfEverythingDuringAFlightLeavesTheGrantToTheFlight) {
  Resolve<FundController>()->AddJewel(25, JewelEarnedBy());
  Resolve<GetEffectController>()->Get(CurrenciesData::GetDiamondIcon(25), {540, 600, 0});
  RunFrames(20);
  // As a pass or an event announces when it refreshes: the jewels are as the grant left them.
  Invalidate::Publish(Invalidate::TargetType::All);
  RunFrames(20);
  EXPECT_EQ(Jewels(), "100") << "the counter ran ahead of the icons";
  RunFrames(20);
  EXPECT_EQ(Jewels(), "125");
}

TEST_F(HudRewardsTest, AFlightThatNeverLandsDoesNotHoldBackTheNextOne) {
  // Announces a delayed jewel change without sending an icon for it, so nothing will ever land to
  // settle it. The grant made 120 frames later must still show within its usual 60 frames.
  Invalidate::DelayedPublish(Invalidate::TargetType::Jewel, false);
  RunFrames(120);
  Resolve<FundController>()->AddJewel(25, JewelEarnedBy());
  Resolve<GetEffectController>()->Get(CurrenciesData::GetDiamondIcon(25), {540, 600, 0});
  RunFrames(60);
  EXPECT_EQ(Jewels(), "125");
}

TEST_F(HudRewardsTest, ASpendThatIsNotCoveredChangesNothingAndOpensADialog) {
  // One jewel more than the balance. The refusal shows in three places: the returned false, the
  // label still at 100, and a view now open on the controller.
  EXPECT_FALSE(Resolve<FundController>()->UseJewel(101, JewelSpent::Etc));
  RunFrames(30);
  EXPECT_EQ(Jewels(), "100");
  EXPECT_FALSE(UIViewController::Instance()->IsEmpty());
}

TEST_F(HudRewardsTest, TheRewardPopupIgnoresTapsOnItsGiftThenFliesOnceAndEndsTheWaitForAllViews) {
  const auto popup = GetRewardPopup::Instance();
  // Taken before the popup is asked to show, so the same task spans the whole visit; it has to be
  // complete once the gift has been collected.
  const Task<> allClosed = UIViewController::Instance()->WaitUntilHideAll();
  popup->SetViewDelayed({CurrenciesData::GetDiamondIcon(5), 5}, 2);
  RunFrames(30);
  // Falls inside the delay of 2 given above, while the gift is still opening. Had this tap
  // counted, the popup would be gone by the check that follows 70 frames later.
  Tap({});
  RunFrames(70);
  ASSERT_TRUE(popup->IsShown());
  EXPECT_EQ(TextOf("Slots/Reward1/Count"), "x5");

  // Two taps in a row, with no frame between them. The single child under the effects afterwards
  // shows that the second one did not send the reward again.
  Tap({});
  Tap({});
  RunFrames(15);
  EXPECT_EQ(Get<Transform>("Canvas/Effects")->ChildCount(), 1);
  EXPECT_TRUE(allClosed.IsCompleted());
}

// The testers' sample shows a hundred energy or a hundred coins, and nothing without the gate.
TEST_F(HudRewardsTest, TheTestersSampleShowsAHundredOfEnergyOrCoinsBehindTheGate) {
  const auto popup = GetRewardPopup::Instance();
  // Called first with the gate as the scene left it, to show that the call alone opens nothing.
  popup->Test_Show();
  RunFrames(30);
  EXPECT_FALSE(popup->IsShown());
  // The flag is raised just around the call and lowered before any frame runs, so the popup can
  // depend on it only inside Test_Show and not while it is opening.
  Configs::Current().EnableDebugGUI = true;
  popup->Test_Show();
  Configs::Current().EnableDebugGUI = false;
  RunFrames(30);
  ASSERT_TRUE(popup->IsShown());
  EXPECT_EQ(TextOf("Slots/Reward1/Count"), "x100");
  EXPECT_FALSE(Get<Transform>("Slots/Reward2")->IsActiveSelf());
  const Sprite shown = Get<Image>("Slots/Reward1/Icon")->GetSprite();
  // The sample may be either of two rewards, so the picture is compared with both. The count and
  // the empty second slot are the same for the two.
  EXPECT_TRUE(shown == RewardsInfoData("Energy", 100)[0].first || shown == RewardsInfoData("Coin", 100)[0].first);
}

// A count says "x5"; nothing at all for none; unlimited energy its time, which is counted in minutes.
TEST_F(HudRewardsTest, TheRewardPopupLabelsEachSlotByItsKindAndHidesTheRest) {
  // 1440 minutes are 24 hours of 60, which is why the first slot must read as one day and not as
  // "x1440".
  RewardsInfoData rewards(CurrenciesData::huoli_wuqiong, 1440);
  rewards.Add(CurrenciesData::GetDiamondIcon(5), 5);
  rewards.Add(CurrenciesData::GetDiamondIcon(5), 0);
  GetRewardPopup::Instance()->SetView(rewards);
  RunFrames(30);
  // Looks at the count label's own active flag, apart from the slot's. The third slot needs the
  // two told apart: the slot is on while its label is off.
  const auto shows = [](int slot) { return Get<Transform>(Format("Slots/Reward{0}/Count", slot))->IsActiveSelf(); };
  EXPECT_EQ(TextOf("Slots/Reward1/Count"), TimeUtil::ToDayTimeString(TimeSpan::FromDays(1)));
  EXPECT_NE(TextOf("Slots/Reward1/Count"), "x1440");
  EXPECT_TRUE(shows(1));
  EXPECT_EQ(TextOf("Slots/Reward2/Count"), "x5");
  EXPECT_FALSE(shows(3)) << "a reward of none shows its icon alone";
  EXPECT_TRUE(Get<Transform>("Slots/Reward3")->IsActiveSelf());
  EXPECT_FALSE(Get<Transform>("Slots/Reward4")->IsActiveSelf());

  // The popup notes what it shows, each reward by its picture's name, the one of none too.
  ASSERT_FALSE(User().RewardHistory->RewardQueue.empty());
  // The newest record is at the back of the queue, and it holds one entry per reward in the order
  // they were added.
  const std::vector<RewardHistoryData>& noted = User().RewardHistory->RewardQueue.back();
  ASSERT_EQ(noted.size(), 3u);
  EXPECT_EQ(noted[0].key, rewards[0].first.ShortName());
  EXPECT_EQ(noted[0].value, 1440);
  EXPECT_EQ(noted[2].value, 0);
}

TEST_F(HudRewardsTest, ALevelUpRollsThroughEveryLevelAndItsRewardsFlyWhenItCloses) {
  // Enough to pass levels 1 and 2 with 4 points left over, so the panel has to end on medal 3 with
  // 4 of the points that level 3 needs.
  Resolve<LevelController>()->AddExp(LevelController::NeedExp(1) + LevelController::NeedExp(2) + 4);
  RunFrames(200);
  EXPECT_EQ(TextOf("Medal/BigLevel"), "3");
  EXPECT_EQ(TextOf("LevelUp/Bar/Label"), Format("4/{0}", LevelController::NeedExp(3)));

  // Each reward row sends as many icons as there are rows, so two rewards would put four in
  // flight. The burst test below shows the limit of six icons per row, so the square holds for up
  // to six rewards.
  const int rows = static_cast<int>(LevelData::GetRewards(3).size());
  // Level 3 begins the profile's lesson, and while a lesson runs the back key closes nothing.
  ASSERT_TRUE(CookingStatus::IsTutorialActive());
  // The key must be without effect here. The panel staying up and the empty flight container
  // together show that the rewards wait for a real close.
  PressKey(Key::Back);
  RunFrames(20);
  EXPECT_TRUE(Hub().ProgressLevelUp->IsActiveSelf());
  EXPECT_EQ(Get<Transform>("RewardHub/Flights")->ChildCount(), 0);

  RunScript("tap LevelUp/Collect");
  RunFrames(20);
  EXPECT_FALSE(Hub().ProgressLevelUp->IsActiveSelf());
  EXPECT_EQ(Get<Transform>("RewardHub/Flights")->ChildCount(), rows * rows);
  // By now the last icon has ended its flight, and each has removed itself from the container.
  RunFrames(70);
  EXPECT_EQ(Get<Transform>("RewardHub/Flights")->ChildCount(), 0);
}

// An experience item granted with a delay pays at once, and its level-up bar waits that long to come.
TEST_F(HudRewardsTest, AnExperienceItemsLevelUpBarWaitsForTheGrantsDelay) {
  // Leaves the level exactly eight points short, which is what the item granted below is worth.
  // The check on level 1 makes sure that the item itself causes the level-up.
  Resolve<LevelController>()->AddExp(LevelController::NeedExp(1) - 8);
  RunFrames(5);
  ASSERT_EQ(User().Level.Value(), 1);
  RewardController::Instance()->GetReward(ItemType::XP_03, false, false, EarnedBy::ETC, 1.5f);
  EXPECT_EQ(User().Level.Value(), 2) << "eight experience, paid at once";
  // The delay is 1.5 s, so the bar is looked for at 1.3 s, when it must still be hidden, and at
  // 1.7 s, when it must be up.
  RunSeconds(1.3);
  EXPECT_FALSE(Hub().ProgressLevelUp->IsActiveSelf());
  RunSeconds(0.4);
  EXPECT_TRUE(Hub().ProgressLevelUp->IsActiveSelf());
}

TEST_F(HudRewardsTest, ASecondLevelUpWaitsForTheFirstRollToEnd) {
  const Ref<Progress_LevelUp> panel = Hub().ProgressLevelUp;
  // The second and third arguments come back on the panel as the points and the level: this call
  // ends at medal 3, the next one at medal 5 with 1 point on the bar.
  const Task<> first = panel->Init(0, 1, 3, 0);
  // Asked for in the same frame, before the first roll has moved. It must neither replace that
  // roll nor be dropped, but play after it.
  panel->Init(0, 1, 5, 0).Forget();
  RunFrames(10);
  EXPECT_TRUE(first.IsCompleted()) << "the panel's wait ends with its entry queued";
  EXPECT_TRUE(TextOf("LevelUp/Bar/Label").ends_with(Format("/{0}", LevelController::NeedExp(3))));
  EXPECT_EQ(TextOf("Medal/BigLevel"), "3") << "the second is still queued";
  // Time for the first roll to end and the queued one to run to its own level and points.
  RunFrames(90);
  EXPECT_EQ(TextOf("Medal/BigLevel"), "5");
  EXPECT_EQ(TextOf("LevelUp/Bar/Label"), Format("1/{0}", LevelController::NeedExp(5)));
}

TEST_F(HudRewardsTest, TheProfileLessonWaitsForALevelUpBarOnItsWayToComeAndGo) {
  const auto kit = TutorialKitCreator::Create("Profile");
  ASSERT_TRUE(kit);
  // Taken up again after a restart, no bar is coming: the step must not hold the lobby for one.
  const Task<> again = kit->HandleStepChange({}, 0);
  RunFrames(2);
  EXPECT_TRUE(again.IsCompleted());

  // As the level-up begins the lesson: the bar opens in the same frame.
  Resolve<LevelController>()->AddExp(LevelController::NeedExp(1));
  // Order matters: the experience is added first, so a bar is already on its way when the step
  // looks for one. The opposite order would repeat the case above.
  const Task<> step = kit->HandleStepChange({}, 0);
  RunFrames(200);
  ASSERT_TRUE(Hub().ProgressLevelUp->IsActiveSelf());
  EXPECT_TRUE(step.IsRunning()) << "while the bar is up";
  // The key closes the bar here, unlike in the roll through to level 3: this gain reaches level 2
  // only, and the lesson that blocks the key begins at level 3. Closing the bar is what releases
  // the step.
  PressKey(Key::Back);
  RunFrames(20);
  EXPECT_TRUE(step.IsCompleted());
}

// The level's button offers to top the energy up only when there is room: at a full meter it just closes.
TEST_F(HudRewardsTest, TheLevelPopupOffersATopUpOnlyBelowAFullMeter) {
  EnergyController& energy = *Resolve<EnergyController>();
  // Adds just the missing amount, so the meter stands at its maximum whatever it held before.
  energy.AddEnergy(energy.MaxEnergy() - energy.Energy().Value());
  UIViewController::ShowView(ViewDB::PlayerLevel);
  RunFrames(60);
  EXPECT_FALSE(Get<Transform>("PlayerLevel/Panel/Body/LevelUp/Icon")->IsActiveSelf()) << "no bolt";
  EXPECT_EQ(TextOf("PlayerLevel/Panel/Body/LevelUp/Label"), "Lovely!");
  RunScript("tap PlayerLevel/Panel/Body/LevelUp\nwait 1");
  EXPECT_FALSE(UIViewController::CheckView(ViewDB::PlayerLevel));

  // Makes room for the top-up. The popup is then opened afresh, since its button was set for a
  // full meter on the last visit.
  ASSERT_TRUE(energy.UseEnergy(5, EnergySpent::ItemReachingProduct));
  UIViewController::ShowView(ViewDB::PlayerLevel);
  RunFrames(60);
  EXPECT_TRUE(Get<Transform>("PlayerLevel/Panel/Body/LevelUp/Icon")->IsActiveSelf());
  EXPECT_EQ(TextOf("PlayerLevel/Panel/Body/LevelUp/Label"), "Top up");
  RunScript("tap PlayerLevel/Panel/Body/LevelUp\nwait 1");
  EXPECT_EQ(energy.Energy().Value(), energy.MaxEnergy());
  // Unlike the button of a full meter, a top-up leaves the popup open, so the used button has to
  // be greyed and locked against a second tap.
  EXPECT_TRUE(UIViewController::CheckView(ViewDB::PlayerLevel)) << "a top-up stays to show the bar";
  const auto button = Get<Button>("PlayerLevel/Panel/Body/LevelUp");
  EXPECT_FALSE(button->IsInteractable());
  EXPECT_EQ(button->GetComponent<Image>()->GetSprite(), Sprite::Get("ui/Btn_Grey_Big"));

  // The next visit offers its top-up again.
  UIViewController::HideView(ViewDB::PlayerLevel);
  RunFrames(60);
  ASSERT_TRUE(energy.UseEnergy(5, EnergySpent::ItemReachingProduct));
  UIViewController::ShowView(ViewDB::PlayerLevel);
  RunFrames(60);
  const auto again = Get<Button>("PlayerLevel/Panel/Body/LevelUp");
  EXPECT_TRUE(again->IsInteractable());
  EXPECT_EQ(again->GetComponent<Image>()->GetSprite(), Sprite::Get("ui/Btn_Green_Big"));
}

// A popup closed within the second after its top-up does not refill itself; at the last level it offers no rewards.
TEST_F(HudRewardsTest, TheLevelPopupsRefreshEndsWithItAndTheLastLevelShowsNoRewards) {
  EnergyController& energy = *Resolve<EnergyController>();
  ASSERT_TRUE(energy.UseEnergy(5, EnergySpent::ItemReachingProduct));
  UIViewController::ShowView(ViewDB::PlayerLevel);
  RunFrames(60);
  // Counts the reward slots that are switched on, since the slots remain as children whether they
  // show something or not.
  const auto shownRewards = [] {
    int shown = 0;
    for (const auto& reward : Get<Transform>("PlayerLevel/Panel/Body/Well/Rewards")->Children())
      shown += reward->IsActiveSelf();
    return shown;
  };
  // Without rewards showing at first, the zeros expected further down would prove nothing.
  ASSERT_GT(shownRewards(), 0) << "the next level's rewards";
  // The script has no wait after the tap, so the popup is closed while its refresh is still a
  // second away.
  RunScript("tap PlayerLevel/Panel/Body/LevelUp");
  EXPECT_EQ(shownRewards(), 0) << "they fly off";
  UIViewController::HideView(ViewDB::PlayerLevel);
  // Well past the second after which an open popup would fill its slots again.
  RunSeconds(2);
  EXPECT_EQ(shownRewards(), 0) << "the refresh went with the popup";

  // More experience than the level table asks for; the check on the maximum level below confirms
  // that it was enough.
  Resolve<LevelController>()->AddExp(1'000'000);
  RunSeconds(3);
  // The level-up bar raised by all that experience is put away before the level popup is opened.
  Hub().ProgressLevelUp->Hide();
  RunSeconds(1);
  ASSERT_TRUE(Resolve<LevelController>()->IsReachMaxLevel().Value());
  UIViewController::ShowView(ViewDB::PlayerLevel);
  RunFrames(60);
  EXPECT_EQ(shownRewards(), 0);
  EXPECT_EQ(TextOf("PlayerLevel/Panel/Body/Well/Description"), AppUtils::TermFormat("UIPlayerLevel_ReachMaxLevel"));
}

// The level bar filling up for good sends the energy spent so far at once; staying full sends nothing more.
TEST_F(HudRewardsTest, TheLevelBarReachingItsEndSendsTheEnergySpentOnce) {
  AppEventDataLocal& events = *User().AppEventData;
  // Sending can also fall due by time. Setting the last time to now rules that out, so an emptied
  // count can come only from the bar filling up.
  events.EnergyConsumeTime = AppUtils::GetGameTime();  // not due by itself
  events.AddEnergyConsumeCount(MergeBoardIdent::Main, 3);
  ASSERT_FALSE(events.EnergyConsumeCount.empty());
  Resolve<LevelController>()->AddExp(1'000'000);
  RunSeconds(3);
  EXPECT_TRUE(events.EnergyConsumeCount.empty()) << "sent as the bar filled";
  // Counts energy again after the send. With the bar already at its end, ten more points must not
  // send it, and so the count has to survive.
  events.AddEnergyConsumeCount(MergeBoardIdent::Main, 2);
  Resolve<LevelController>()->AddExp(10);
  RunSeconds(3);
  EXPECT_FALSE(events.EnergyConsumeCount.empty()) << "already full";
}

// The first two levels point the player at the popup's button; later ones leave it to them.
TEST_F(HudRewardsTest, TheLevelPopupsHandPointsAtItsButtonOnlyOnTheFirstTwoLevels) {
  // The profile is still on level 1 here, one of the two levels at which the hand appears.
  UIViewController::ShowView(ViewDB::PlayerLevel);
  RunFrames(60);
  EXPECT_TRUE(GuideHandClick::IsShow());
  UIViewController::HideView(ViewDB::PlayerLevel);
  // Removes the hand left from the first visit, so that the last check can see only one raised by
  // the second.
  GuideHandClick::Despawn();
  RunFrames(60);
  // Experience is added a point at a time, so the climb stops on reaching level 3 whatever the
  // levels before it need.
  LevelController& level = *Resolve<LevelController>();
  while (level.Level().Value() < 3) level.AddExp(1);
  RunSeconds(3);
  // The climb raised the level-up bar; it is hidden and given a second to go before the popup is
  // shown.
  Hub().ProgressLevelUp->Hide();
  RunSeconds(1);
  UIViewController::ShowView(ViewDB::PlayerLevel);
  RunFrames(60);
  EXPECT_FALSE(GuideHandClick::IsShow());
}

TEST_F(HudRewardsTest, IssuingStopsAtAnUnknownKeyAndKeepsWhatCameBefore) {
  // A good key on either side of an unknown one. The first is worth 50 jewels and the last 9
  // coins, so the balances tell which of them were paid.
  const std::vector<std::string> keys = {"Diamond", "Nonsense", "Coin"};
  EXPECT_EQ(UIEventHandleManage::UnifyRewradInfo(keys, {50, 1, 9}).size(), 1u);
  // A false result does not mean that nothing was paid: the jewels before the unknown key stay
  // granted, 100 + 50 = 150, and the coins after it are never reached.
  EXPECT_FALSE(UIEventHandleManage::IssueReward(keys, {50, 1, 9}, "Test"));
  EXPECT_EQ(User().Jewel.Value(), 150);
  EXPECT_EQ(User().Gold.Value(), 0);
}

// Lives read as their duration, not their count.
TEST_F(HudRewardsTest, KitchenLivesShowAsATime) {
  // The count is handed to the duration text as it stands, so 60 must appear as a time and not as
  // the bare number.
  const auto lives = UIEventHandleManage::UnifyRewradInfo("Immortality", 60);
  ASSERT_EQ(lives.size(), 1u);
  EXPECT_EQ(lives[0].Icon, RewardIcons::ByName("Immortality"));
  EXPECT_EQ(lives[0].Caption, Model_Sprite_And_Text_View::DurationText(60));
  EXPECT_NE(lives[0].Caption, "60");
}

TEST_F(HudRewardsTest, SingleFlightsReturnTheirImagesToThePool) {
  // Two rounds tell reuse from a mere return. If the second flight had made an image of its own,
  // the pool would hold two at the end instead of one.
  for (int flight = 0; flight < 2; ++flight) {
    Hub().FlyLevelTicket({100, 100, 0}, {500, 500, 0}).Forget();
    RunFrames(130);
    EXPECT_EQ(Hub().Pool.GetPoolItem("LevelTicketImage")->size(), 1u);
  }
}

TEST_F(HudRewardsTest, ATicketGrowsFromNothingToOneAndAHalfThenShrinksToHalfOnItsWay) {
  Hub().FlyLevelTicket({100, 100, 0}, {500, 500, 0}).Forget();
  // Long enough for the first ticket to finish and be back in the pool, where the next line picks
  // it up. The second flight takes that same object, which lets its scale be followed through the
  // pointer.
  RunSeconds(2.2f);
  const Ref<SceneObject> ticket = Hub().Pool.GetPoolItem("LevelTicketImage")->back();
  Hub().FlyLevelTicket({100, 100, 0}, {500, 500, 0}).Forget();
  const auto scale = [&ticket] { return ticket->GetTransform().LocalScale().x; };
  EXPECT_FLOAT_EQ(scale(), 0) << "the pooled ticket is taken again";
  // Counted from the second launch, the scale is read at 0.5 s while growing, at 1.05 s near its
  // peak of 1.5, and at 1.95 s near its final 0.5. By 2.25 s the ticket is back in the pool.
  RunSeconds(0.5f);
  EXPECT_GT(scale(), 0.2f);
  EXPECT_LT(scale(), 1.3f);
  RunSeconds(0.55f);
  EXPECT_NEAR(scale(), 1.5f, 0.1f) << "grown at the thumbnail, it sets off";
  RunSeconds(0.9f);
  EXPECT_NEAR(scale(), 0.5f, 0.1f) << "nearly there, and halved";
  RunSeconds(0.3f);
  EXPECT_EQ(Hub().Pool.GetPoolItem("LevelTicketImage")->size(), 1u);
}

// Our lobby has no piggy button on its HUD: the image flies all the same, a second after the bank's gain.
TEST_F(HudRewardsTest, APiggyBanksImageFliesASecondAfterItsGainAndGoesBackToThePool) {
  // The answer has three stages: null until the first image of that name is taken, an empty list
  // while it is out, and a size of one when it has come back.
  const auto waiting = [] { return Hub().Pool.GetPoolItem("VipPiggyImage"); };
  const Task<> flight = Hub().FlyToVipPiggy();
  // Checked at 0.9 s and again at 1.1 s, on either side of the second the image waits before it is
  // taken.
  RunSeconds(0.9f);
  EXPECT_EQ(waiting(), nullptr) << "not yet taken";
  RunSeconds(0.2f);
  ASSERT_TRUE(waiting());
  EXPECT_TRUE(waiting()->empty()) << "out, flying";
  EXPECT_TRUE(flight.IsCompleted()) << "the task ends as the image sets off";
  // Completion of the task says nothing about the landing, so the return to the pool is checked
  // separately, a second later.
  RunSeconds(1);
  EXPECT_EQ(waiting()->size(), 1u);
}

// Before, the error left the star's own set-up after its flight undone.
TEST_F(HudRewardsTest, AStarFlightThatCannotBeSetUpIsLoggedAndEndsQuietly) {
  // Puts a part of an unknown kind into the flight's image, so that building it fails. The call
  // must not throw; the failure has to appear as one logged error that names the image.
  AddFile("Effect/VipPiggyImage.xml", "<Object><NoSuchPart/></Object>");
  EXPECT_NO_THROW(Hub().FlyLevelStar({540, 960, 0}));
  const std::vector<std::string> errors = TakeErrors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("VipPiggyImage"), std::string::npos) << errors[0];
}

// A star's reward flies to the gems counter in a second; the VIP crown grows first, then flies to where the VIP view
// stood as it set off.
TEST_F(HudRewardsTest, TheStarsRewardFliesToTheGemsAndTheCrownToWhereTheVipViewStoodAtItsStart) {
  RunSeconds(2);
  const Ref<Transform> flying = Hub().GetTransform().Find("Pool/Pool_Active");
  ASSERT_TRUE(flying);
  // A launched image is added as the last child, so this must be read right after the launch,
  // before another can follow it.
  const auto latest = [&] { return flying->GetChild(flying->ChildCount() - 1); };
  // Compares on the screen's plane with a tolerance of 10 and leaves depth out.
  const auto near = [](Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.y - b.y) < 10; };

  const Ref<Transform> gems = GetEffectController::JewelImage();
  ASSERT_TRUE(gems);
  Hub().FlyLevelStar({100, 100, 0});
  const Ref<Transform> star = latest();
  // Stops just short of the full second: the image is still in flight and can be read, yet all but
  // at its target.
  RunSeconds(0.98f);
  EXPECT_TRUE(near(star->Position(), gems->Position()));
  // Lets the star's flight finish before the crown's is started, so the two do not mix among the
  // active images.
  RunSeconds(0.5f);

  // Our HUD shows no VIP view; one stands in.
  Spawn(R"(<Object name="VipView" size="80 80" at="300 700"><HudAnchors Are="Vip"/></Object>)",
        Get<Transform>("Canvas"));
  // One frame for the new object to register as the VIP anchor, which the target lookup below
  // depends on.
  RunFrames(1);
  const Ref<Transform> vip = GetEffectController::GetTarget(BubbleTarget::VIP);
  ASSERT_TRUE(vip);
  const Vector3 at = vip->Position();
  Hub().FlyVIP().Forget();
  const Ref<Transform> crown = latest();
  // The view moves after the crown has set off, by 300 on both axes. A crown that followed it
  // would end far outside the tolerance of 10 around the old place.
  vip->SetPosition(at + Vector3(300, -300, 0));
  // The crown's trip, its growth included, takes about two seconds, so this looks at it just
  // before the end.
  RunSeconds(1.98f);
  EXPECT_TRUE(near(crown->Position(), at)) << "where it stood";
  vip->SetPosition(at);
  RunSeconds(0.5f);
}

// The charity's flight goes from the top of the lobby's screen to its button, and waits for its pictures.
TEST_F(HudRewardsTest, TheCharitysFlightRunsFromTheTopToItsButton) {
  RunSeconds(1);
  const Ref<LobbyUIController> bar = LobbyUIController::Instance();
  ASSERT_TRUE(bar && bar->MiddleTop);
  // Our HUD has no charity button of its own; one stands in.
  bar->Charity = &Spawn(R"(<Object name="Charity" at="-300 500"/>)", Get<Transform>("Canvas"))->GetTransform();
  const UIEventHandleManage::FlyInfo charity = UIEventHandleManage::FlyInfo::CreateCharityFlyInfo();
  // Only the route is fixed at this point: one start and one end, with the list of pictures still
  // empty.
  EXPECT_TRUE(charity.Sprite.empty());
  ASSERT_EQ(charity.From.size(), 1u);
  ASSERT_EQ(charity.To.size(), 1u);
  EXPECT_EQ(charity.From[0], bar->MiddleTop->Position());
  EXPECT_EQ(charity.To[0], bar->Charity->Position());
}

TEST_F(HudRewardsTest, VipPointsShowTheirNoteAndSendACrownToTheVipViewWhichThenGoesBackToThePool) {
  // Set before the grant in both tests of VIP points, so the note and its crown are checked with
  // the chest tutorial already done.
  UserData::Instance()->GameLockSetting->ChestTutorialComplete = true;
  const auto waiting = [] { return Hub().Pool.GetPoolItem("Effect_Image"); };
  Resolve<FundController>()->AddVipPoint(10, VipPointEarnedBy::Etc);
  RunSeconds(0.5);
  ASSERT_TRUE(Get<SceneObject>("VipPoint")->IsActiveInHierarchy());
  // The pool for this image may not exist yet or may exist with nothing in it; either way no image
  // is waiting there.
  EXPECT_TRUE(!waiting() || waiting()->empty()) << "the crown is out of the pool";
  RunSeconds(2.5);
  ASSERT_TRUE(waiting());
  EXPECT_EQ(waiting()->size(), 1u) << "back in the pool once it has shrunk at the VIP view";
}

TEST_F(HudRewardsTest, APurchasesPointsNoteComesBackOverItsRewardPopupButOnlyWhileItsTimeRuns) {
  UserData::Instance()->GameLockSetting->ChestTutorialComplete = true;
  // Fetches the note again at each use, because the views are closed and reopened in between.
  const auto note = [] { return UIViewController::CheckView<VIPPointsPopup>(ViewDB::VipPoint); };
  // As a shop purchase does: the grant, and a frame later every view closed and the reward popup opened.
  Resolve<FundController>()->AddVipPoint(10, VipPointEarnedBy::PurchaseBuy);
  RunFrames();
  UIViewController::Instance()->HideAll();
  UIViewController::ShowView(ViewDB::CookReward);
  // HideAll has closed the note along with everything else, so this has to bring it back, and
  // above the popup opened just before it. The sibling indices below check that order.
  note()->ShowOver();
  RunSeconds(0.5);
  ASSERT_TRUE(UIViewController::CheckView(ViewDB::VipPoint));
  EXPECT_GT(note()->GetTransform().SiblingIndex(), Get<SceneObject>("CookReward")->GetTransform().SiblingIndex());

  // With the half second before, three seconds have passed since the note was brought back. Its
  // time has run out, and the next call to ShowOver must do nothing.
  RunSeconds(2.5);
  EXPECT_FALSE(UIViewController::CheckView(ViewDB::VipPoint)) << "it still passes";
  note()->ShowOver();
  RunSeconds(0.5);
  EXPECT_FALSE(UIViewController::CheckView(ViewDB::VipPoint)) << "a later purchase without points brings back none";
}

TEST_F(HudRewardsTest, FlightsPutOffToTheLobbyLeaveTogetherOnItsNextOpeningAndOnlyOnce) {
  const auto waiting = [] { return Hub().Pool.GetPoolItem("Effect_Image"); };
  const Sprite gem = Sprite::Find("icons/gem");
  Hub().AddFlyUeOnLobby({});  // no sprite: nothing to fly
  // Both flights use the same picture but start from different places. Queued now, they must not
  // leave until the lobby's event is fired.
  Hub().AddFlyUeOnLobby({{gem}, {{100, 100, 0}}, {{500, 500, 0}}});
  Hub().AddFlyUeOnLobby({{gem}, {{200, 100, 0}}, {{500, 500, 0}}});
  EventManager::Fire(OnLobby{});
  RunSeconds(2);
  ASSERT_TRUE(waiting());
  // Flights sent one after another could share a single image and would leave one in the pool. Two
  // images show that both were out at the same time.
  EXPECT_EQ(waiting()->size(), 2u) << "both at once, each with its own image";
  EventManager::Fire(OnLobby{});
  // Two frames are enough here: a repeated flight would take its image out at once and the size
  // would drop below two.
  RunFrames(2);
  EXPECT_EQ(waiting()->size(), 2u) << "the queue was emptied: no image left the pool";

  const RegionId paris("Paris", 1);
  EventManager::Fire(Replay_StateChanged{paris, true});
  EventManager::Fire(Replay_StateChanged{paris, true});
  EventManager::Fire(Replay_StateChanged{RegionId("Paris", 2), false});
  EXPECT_EQ(Hub().TempReplayLevels, std::vector{paris}) << "a region is held once, and a removal adds nothing";
}

TEST_F(HudRewardsTest, ARewardKeyGoesToTheLobbyOrTheKitchenByTheFirstRuleThatKnowsIt) {
  // An empty lobby type means that the key is expected to go to the kitchen's record instead.
  struct Case {
    const char* key;
    std::optional<LobbyRewardType> lobby;
    bool isBooster;
    bool isGold;
  };
  for (const Case& c : {Case{"Diamond", LobbyRewardType::Currency, false, false},
                        Case{"zongsede_xiongbu_02", LobbyRewardType::MissionGameItem, false, false},
                        Case{"huoli_wuqiong", LobbyRewardType::huoli_wuqiong, false, false},
                        Case{"Deco_Hall_Planter_Geraniums", LobbyRewardType::LobbyItem, false, false},
                        Case{"Freeze", std::nullopt, true, false}, Case{"CookCityGold", std::nullopt, false, true}}) {
    SCOPED_TRACE(c.key);
    // Both outputs are made anew for each key, so what one key filled in cannot pass for the
    // result of the next.
    std::optional<RewardData> lobby;
    RewardInfo cooking;
    ASSERT_TRUE(UIEventHandleManage::SeparateReward(c.key, 30, lobby, cooking));
    EXPECT_EQ(lobby ? std::optional(lobby->RewardType) : std::nullopt, c.lobby);
    if (lobby) EXPECT_EQ(lobby->Count, 30);
    EXPECT_EQ(cooking.Boosters.size(), c.isBooster ? 1u : 0u);
    // The same key must also yield one entry to display, whichever of the two sides it belongs to.
    EXPECT_EQ(UIEventHandleManage::UnifyRewradInfo(c.key, 30).size(), 1u);
  }
  // From here one pair of outputs serves several calls. An unknown key returns false and leaves
  // the lobby's side empty, as do the kitchen's keys after it.
  std::optional<RewardData> lobby;
  RewardInfo cooking;
  EXPECT_FALSE(UIEventHandleManage::SeparateReward("Nonsense", 1, lobby, cooking));
  EXPECT_FALSE(lobby);
  // A kitchen's avatar and its frame are read from their own texts; the count says nothing of them.
  ASSERT_TRUE(UIEventHandleManage::SeparateReward("(Rome,3,False)", 9, lobby, cooking));
  EXPECT_EQ(cooking.Avatar, AvatarId::FromString("(Rome,3,False)"));
  ASSERT_TRUE(UIEventHandleManage::SeparateReward("(Rome,3)", 9, lobby, cooking));
  EXPECT_EQ(cooking.AvatarFrame, AvatarFrame::FromString("(Rome,3)"));
  EXPECT_FALSE(lobby);
  // A content pack of the kitchens' definitions, named as its item is.
  ASSERT_TRUE(UIEventHandleManage::SeparateReward("winter_lights", 9, lobby, cooking));
  EXPECT_EQ(cooking.ContentItem, "winter_lights");
  EXPECT_TRUE(cooking.Boosters.empty()) << "a new record for each key";
  EXPECT_FALSE(lobby);
  // A key needs its count.
  EXPECT_THROW(UIEventHandleManage::UnifyRewradInfo(std::vector<std::string>{"Diamond", "Coin"}, {5}),
               std::out_of_range);
}

TEST_F(HudRewardsTest, ABurstSendsAnIconForEachRowPerRowOneAfterAnotherAndEachEndsWithItsFlight) {
  const Ref<Transform> flights = Get<Transform>("RewardHub/Flights");
  const auto inFlight = [&] { return static_cast<int>(flights->Children().size()); };
  // The container's own content is measured first, and the later counts are taken relative to it.
  const int before = inFlight();
  UIEventHandleManage::PrizeRow row;
  row.TypeStr = "Real";
  Hub().FlyUE({row, row, row}, {}, {0, 0, 0});
  EXPECT_EQ(inFlight() - before, 1) << "the first leaves at once";
  // Departures at 0, 0.05, 0.10, 0.15 and 0.20 s make five by 0.22 s.
  RunSeconds(0.22);
  EXPECT_EQ(inFlight() - before, 5) << "one every 0.05 s";
  // At 0.52 s all nine have left, the last at 0.40 s, and the first has not landed yet. A second
  // later the container is back to what it held before.
  RunSeconds(0.3);
  EXPECT_EQ(inFlight() - before, 9) << "three rows, three icons each";
  RunSeconds(1);
  EXPECT_EQ(inFlight(), before);

  // Eight rows give six icons each, so the last of 48 leaves at 2.35 s.
  Hub().FlyUE(std::vector(8, row), {}, {0, 0, 0});
  // With one departure every 0.05 s, the one at 0.85 s is the eighteenth, and none has landed so
  // far.
  RunSeconds(0.86);
  EXPECT_EQ(inFlight() - before, 18);
  // At 2.96 s the last icon, gone since 2.35 s, is still on its way; at 3.36 s it has ended too.
  // The two checks hold its flight time between those bounds.
  RunSeconds(2.1);
  EXPECT_GT(inFlight(), before);
  RunSeconds(0.4);
  EXPECT_EQ(inFlight(), before);
}

TEST_F(HudRewardsTest, ARollCountsToItsEndAndStepsUpALevelEachTimeTheBarFills) {
  // The level is expected twice: as it reads when the task completes and as it reads three seconds
  // later, because a roll may go on after its task has ended.
  struct Case {
    const char* name;
    int current, add, level, lastLevel;
    std::string levelWhenAwaited, endLevel, endPoints;
    // What the table answers past its last level.
    int past = -2;
  };
  // Level 4 needs 200 and the others 100, so a total taken from the wrong level shows in the
  // label.
  const auto needs = [](int level) { return level == 4 ? 200 : 100; };
  // Crossing one level: 80 + 50 = 130, less the 100 of level 3, leaves 30 of the 200 that level 4
  // needs. Crossing two: 250 from level 5 fills 100 twice and ends at level 7 with 50. Past the
  // last level an answer of -2 lets the points run over to 140/100, -1 holds them at 100/100, and
  // 0 leaves both labels unwritten.
  for (const Case& c :
       {Case{"within the level", 40, 30, 3, 10, "3", "3", "70/100"},
        Case{"into the next", 80, 50, 3, 10, "4", "4", "30/200"}, Case{"two levels", 0, 250, 5, 10, "6", "7", "50/100"},
        Case{"just to the full", 60, 40, 3, 10, "4", "4", "0/200"},
        Case{"at the last", 90, 50, 3, 3, "3", "3", "140/100"},
        Case{"at a last shown full", 90, 50, 3, 3, "3", "3", "100/100", -1},
        Case{"with no table", 40, 30, 3, 3, "", "", "", 0}}) {
    SCOPED_TRACE(c.name);
    const auto level = Spawn("<Object text=''/>")->GetComponent<Text>();
    const auto points = Spawn("<Object text=''/>")->GetComponent<Text>();
    UIEventHandleManage::Roll roll{
        .Current = c.current,
        .Add = c.add,
        .Level = c.level,
        .TotalOf = [needs, last = c.lastLevel, past = c.past](int of) { return of > last ? past : needs(of); },
        .LevelText = level,
        .SliderText = points};
    // The task ends after the first level filled, so the two-level case reads 6 here and reaches 7
    // only in the seconds that follow.
    const Task<> rolling = Hub().RollNumber(roll);
    while (!rolling.IsCompleted()) RunFrames();
    EXPECT_EQ(level->GetText(), c.levelWhenAwaited);
    RunSeconds(3);
    EXPECT_EQ(level->GetText(), c.endLevel);
    EXPECT_EQ(points->GetText(), c.endPoints);
  }
}

// However few the points, a count takes its fifty steps, a frame at least each, and passes through the middle.
TEST_F(HudRewardsTest, ARollCountsInFiftyStepsOfAFrameOrMore) {
  const auto points = Spawn("<Object text=''/>")->GetComponent<Text>();
  // No level label is given, which shows that a roll can do without one.
  UIEventHandleManage::Roll roll{
      .Current = 0, .Add = 50, .Level = 1, .TotalOf = [](int) { return 100; }, .SliderText = points};
  const Task<> rolling = Hub().RollNumber(roll);
  // Collects the texts seen before each frame, so a value in the middle counts as shown even
  // though it is soon replaced.
  std::set<std::string> seen;
  int frames = 0;
  // The limit of 200 frames makes a roll that never ends fail the checks below instead of hanging
  // the test.
  while (!rolling.IsCompleted() && frames < 200) {
    seen.insert(points->GetText());
    RunFrames(1);
    ++frames;
  }
  // Fifty steps of at least a frame each need no fewer than 49 frames between the first and the
  // last. With 50 points a step is worth one, so the halfway text is 25/100.
  EXPECT_GE(frames, 49);
  EXPECT_TRUE(seen.contains("25/100"));
  EXPECT_EQ(points->GetText(), "50/100");
}

TEST_F(HudRewardsTest, EachKindOfPrizeFliesToItsOwnPlaceOnTheHudAndAStartObjectPulsesOnce) {
  const Ref<Transform> flights = Get<Transform>("RewardHub/Flights");
  // On the screen's plane: the end point lies at depth 0 whatever its target's.
  const auto across = [](Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.y - b.y); };
  const Ref<TopHudView> coins = TopHudController::Instance()->TopUI().GetOr(TopUIType::Coin);
  ASSERT_TRUE(coins);
  // A target off the screen's plane.
  const Vector3 at = coins->GetTransform().Position();
  // The coins' counter is moved to depth 50, and the start position used below has depth 7. If
  // either end of the flight kept its target's depth, the check for zero would show it.
  coins->GetTransform().SetPosition({at.x, at.y, 50});
  // Three kinds share the jewel counter: "Real", "Chest" and the empty one.
  const std::pair<const char*, Ref<Transform>> cases[] = {
      {"Coins", &coins->GetTransform()},
      {"Boosters", GetEffectController::GetTarget(BubbleTarget::Cook)},
      {"Lives", GetEffectController::GetTarget(BubbleTarget::Lives)},
      {"Real", GetEffectController::GetTarget(BubbleTarget::Jewel)},
      {"Chest", GetEffectController::GetTarget(BubbleTarget::Jewel)},
      {"", GetEffectController::GetTarget(BubbleTarget::Jewel)},
  };
  for (const auto& [kind, target] : cases) {
    ASSERT_TRUE(target) << kind;
    UIEventHandleManage::PrizeRow row;
    row.TypeStr = kind;
    Hub().FlyUE({row}, {}, {300, 400, 7});
    // Reads the icon just launched, which is the container's last child, before any frame runs and
    // while its curve is untouched.
    const Ref<Controller_Bezier> curve =
        flights->GetChild(flights->ChildCount() - 1)->GetComponent<Controller_Bezier>();
    ASSERT_TRUE(curve) << kind;
    // The ends are allowed some spread around their targets, less at the counter (36) than at the
    // start (142).
    EXPECT_LE(across(curve->EndPnt, target->Position()), 36) << kind;
    EXPECT_EQ(curve->EndPnt.z, 0) << kind;
    EXPECT_LE(across(curve->StartPnt, {300, 400, 0}), 142) << kind;
    RunFrames(1);
  }

  // From an object, the icons leave where it stands; it swells and comes back to its own size.
  const Ref<SceneObject> chest = Spawn("<Object name='Chest'/>", flights);
  chest->GetTransform().SetPosition({-500, 200, 0});
  chest->GetTransform().SetLocalScale(0.6f);
  // With no rows there are no icons to send, and the pulse of the start object can be watched
  // alone. Its scale settles at exactly 1, not at the 0.6 set here.
  Hub().FlyUE({}, chest, {});
  RunSeconds(0.3);
  EXPECT_GT(chest->GetTransform().LocalScale().x, 1);
  RunSeconds(0.5);
  EXPECT_EQ(chest->GetTransform().LocalScale().x, 1);
  UIEventHandleManage::PrizeRow row;
  // Gives both a start object and a position far away from it. The curve must begin near the
  // object, so the object wins over the position.
  Hub().FlyUE({row}, chest, {300, 400, 0});
  const Ref<Controller_Bezier> curve = flights->GetChild(flights->ChildCount() - 1)->GetComponent<Controller_Bezier>();
  EXPECT_LE(across(curve->StartPnt, chest->GetTransform().Position()), 142);
}

// The common button's three looks: its face, and its label's outline and shadow, by state.
TEST_F(HudRewardsTest, TheCommonButtonTakesTheFaceAndLabelColoursOfItsState) {
  // The label is a child reached by path and serves as the text, the outline and the shadow at
  // once, so all of a state's colours can be read from one style.
  const Ref<ButtonCommon> button =
      Spawn(R"(<Object name='PaletteProbe'><Image/><ButtonCommon Image='@.:Image' Label='@Label:Text'
      Outline='@Label:Text' Shadow='@Label:Text'/><Object name='Label'><Text/></Object></Object>)")
          ->GetComponent<ButtonCommon>();
  using enum ButtonCommon::State;
  const std::tuple<ButtonCommon::State, const char*, const char*, const char*> looks[] = {
      {Green, "ui/UI_btn_button_01", "#30711c", "#2c5215"},
      {Red, "ui/UI_btn_button_02", "#711c1c", "#521515"},
      {Gray, "ui/UI_btn_button_03", "#383838", "#393939"},
  };
  const Ref<Text> label = Get<Text>("PaletteProbe/Label");
  // One button goes through the three states in turn, so a state that left out a colour would keep
  // that of the state before and fail.
  for (const auto& [state, face, outline, shadow] : looks) {
    button->SetState(state);
    EXPECT_EQ(button->GetComponent<Image>()->GetSprite(), Sprite::Get(face)) << face;
    EXPECT_EQ(label->Style().OutlineColor, *Color::TryParseHex(outline)) << face;
    EXPECT_EQ(label->Style().ShadowColor, *Color::TryParseHex(shadow)) << face;
  }
}

// Rewards named by their kind take the pictures of their kind; a name that is none is said and shows nothing, and
// lists of unequal lengths are said too.
TEST_F(HudRewardsTest, RewardsNamedByKindTakeTheirPicturesAndMistakesAreSaid) {
  AtlasConfig& atlas = AtlasConfig::Instance();
  EXPECT_EQ(RewardsInfoData("Diamond", 3)[0].first, atlas.GetOnUIAtlas("Icon_Banknotes"));
  EXPECT_EQ(RewardsInfoData("Energy", 3)[0].first, atlas.GetOnUIAtlas("icon_heart"));
  EXPECT_EQ(RewardsInfoData(CurrenciesData::huoli_wuqiong, 60)[0].first,
            atlas.GetShopIcon(CurrenciesData::huoli_wuqiong));
  EXPECT_EQ(RewardsInfoData("Energy", 3)[0].second, 3);
  // Reading the errors also clears them. The known names must have logged none, so the single
  // error found next belongs to the unknown name.
  EXPECT_TRUE(TakeErrors().empty());

  EXPECT_EQ(RewardsInfoData("NoSuchThing", 3).Count(), 0);
  EXPECT_EQ(TakeErrors().size(), 1u);
  // One picture against two counts: the pair that can be made is kept, and the mismatch is logged
  // with both lengths.
  EXPECT_EQ(RewardsInfoData(std::vector<Sprite>{atlas.GetOnUIAtlas("icon_heart")}, std::vector<int>{1, 2}).Count(), 1);
  const std::vector<std::string> errors = TakeErrors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("RewardsInfoData quantity not correct! 1 != 2"), std::string::npos) << errors[0];
}

// An entry of the event popups shows an item by its own picture, its count only when there is one, and flies its
// reward from where it stands.
TEST_F(HudRewardsTest, ARewardEntryShowsItsItemWithItsCountAndFliesIt) {
  // The original is spawned inactive and copied through the injection, which hands the copy what
  // it needs from the lobby. The copy is switched on after that, and the original is destroyed.
  const Ref<SceneObject> original = Spawn(R"(<Object name='Entry' active='false'>
      <RewardItemItemView Icon='@Icon:Image' Count='@Count:Text'/>
      <Object name='Icon'><Image/></Object><Object name='Count'><Text/></Object></Object>)");
  const Ref<RewardItemItemView> entry =
      Injection::Instantiate(Lobby(), original, Get<Transform>("Canvas"))->GetComponent<RewardItemItemView>();
  original->DestroyNow();
  entry->GetObject().SetActive(true);
  const Ref<Text> count = entry->GetTransform().Find("Count")->GetComponent<Text>();
  const Ref<Image> icon = entry->GetTransform().Find("Icon")->GetComponent<Image>();

  RewardItemInfo item;
  item.itemType = ItemType::Tile_01;
  item.itemCount = 3;
  entry->SetView(item);
  EXPECT_EQ(icon->GetSprite(), AtlasConfig::Instance().GetItemIcon(ItemType::Tile_01));
  EXPECT_EQ(count->GetText(), "x3");
  EXPECT_TRUE(count->IsActiveSelf());

  // No count is set on this one, so the label that showed "x3" a moment ago must be switched off
  // and not left over.
  RewardItemInfo none;
  none.itemType = ItemType::Tile_01;
  entry->SetView(none);
  EXPECT_FALSE(count->IsActiveSelf()) << "no count, no label";

  // The container may already hold something, so the flight is recognised by one child more than
  // before.
  const int before = Get<Transform>("Canvas/Effects")->ChildCount();
  entry->GetEffect();
  RunFrames(2);
  EXPECT_EQ(Get<Transform>("Canvas/Effects")->ChildCount(), before + 1);
}

// One reward's view shows an item with its name and no count, a currency or a picture alone; a count comes only when
// asked for, and a currency flies its own picture.
TEST_F(HudRewardsTest, ARewardViewShowsAnItemByNameACurrencyOrAPictureAndACountOnlyWhenAsked) {
  const Ref<SceneObject> original = Spawn(R"(<Object name='Entry' active='false'>
      <ItemRewardView Icon='@Icon:Image' Name='@Name:Text' Count='@Count:Text'/>
      <Object name='Icon'><Image/></Object><Object name='Name'><Text/></Object><Object name='Count'><Text/></Object>
    </Object>)");
  const Ref<ItemRewardView> view =
      Injection::Instantiate(Lobby(), original, Get<Transform>("Canvas"))->GetComponent<ItemRewardView>();
  original->DestroyNow();
  view->GetObject().SetActive(true);
  const auto part = [&](const char* name) { return view->GetTransform().Find(name)->GetComponent<Text>(); };
  const Ref<Image> icon = view->GetTransform().Find("Icon")->GetComponent<Image>();

  // A count and a scale are left on the label on purpose, to show that SetData clears both. A
  // caller who wants a count must therefore call SetCount after SetData, as is done further down.
  view->SetCount(7);
  part("Count")->GetTransform().SetLocalScale(2);
  view->SetData(ItemType::Tile_01);
  EXPECT_EQ(icon->GetSprite(), AtlasConfig::Instance().GetItemIcon(ItemType::Tile_01));
  EXPECT_EQ(part("Name")->GetText(), DataItem::GetNameLoc(ItemType::Tile_01));
  EXPECT_TRUE(part("Name")->IsActiveSelf());
  EXPECT_FALSE(part("Count")->IsActiveSelf()) << "an item shows no count of its own";
  EXPECT_EQ(part("Count")->GetTransform().LocalScale(), Vector3::All(1)) << "a label a popup scaled comes back";
  view->SetCount(3);
  EXPECT_EQ(part("Count")->GetText(), "x3");
  EXPECT_TRUE(part("Count")->IsActiveSelf());

  // A pile's picture grows with its count.
  view->SetData(Currencies::Diamond, 500);
  // Makes sure that the pictures for 500 and for 1 differ. Were they the same, the next check
  // would pass even if the view ignored the count.
  ASSERT_NE(CurrenciesData::GetCurrencyIcon(Currencies::Diamond, 500),
            CurrenciesData::GetCurrencyIcon(Currencies::Diamond, 1));
  EXPECT_EQ(icon->GetSprite(), CurrenciesData::GetCurrencyIcon(Currencies::Diamond, 500));
  EXPECT_FALSE(part("Name")->IsActiveSelf());
  EXPECT_FALSE(part("Count")->IsActiveSelf());
  const int before = Get<Transform>("Canvas/Effects")->ChildCount();
  view->EffectReward();
  RunFrames(2);
  EXPECT_EQ(Get<Transform>("Canvas/Effects")->ChildCount(), before + 1) << "the currency's picture flies";

  // Sets a count once more, so the hidden label after the bare picture is the work of SetData and
  // not of the state before.
  view->SetCount(2);
  view->SetData(AtlasConfig::Instance().GetOnUIAtlas("icon_heart"));
  EXPECT_EQ(icon->GetSprite(), AtlasConfig::Instance().GetOnUIAtlas("icon_heart"));
  EXPECT_FALSE(part("Name")->IsActiveSelf());
  EXPECT_FALSE(part("Count")->IsActiveSelf());
}

// A gift that is still opening when the lobby's map goes shows nothing more and takes no tap.
TEST_F(HudRewardsTest, AGiftStillOpeningWhenTheLobbyIsLeftShowsNoRewards) {
  const auto popup = GetRewardPopup::Instance();
  popup->SetViewDelayed({CurrenciesData::GetDiamondIcon(5), 5}, 2);
  RunFrames(30);
  // The delay of 2 is still running and the reward slot has not come up, so the lobby is torn down
  // in the middle of the opening.
  ASSERT_FALSE(Get<Transform>("Slots/Reward1")->IsActiveInHierarchy());
  SceneGame::DestroySelf().Forget();
  // Passes the moment at which the gift would have shown its slots, which must stay hidden now.
  RunSeconds(2);
  EXPECT_FALSE(Get<Transform>("Slots/Reward1")->IsActiveInHierarchy());
  const int before = Get<Transform>("Canvas/Effects")->ChildCount();
  // Starts the popup's timer directly. With the lobby gone it must send no icon, and it must not
  // log an error either.
  popup->StartTimer();
  RunSeconds(1);
  EXPECT_EQ(Get<Transform>("Canvas/Effects")->ChildCount(), before);
  EXPECT_TRUE(TakeErrors().empty());
}

// The HUD's level number and its experience text follow the level as it is gained.
TEST_F(HudRewardsTest, TheHudsLevelAndExperienceFollowWhatIsGained) {
  const auto number = Get<Text>("Counters/Level/Icon/Number");
  const auto experience = Get<Text>("Counters/Level/Bar/Label");
  const auto level = Resolve<LevelController>();
  EXPECT_EQ(number->GetText(), ToText(level->Level().Value()));
  // What the current level needs plus three: one level is gained and 3 points are carried into the
  // next, so the label must start from 3.
  level->AddExp(LevelController::NeedExp(level->Level().Value()) + 3);
  RunFrames(2);
  EXPECT_EQ(number->GetText(), ToText(level->Level().Value()));
  // The expected text is built from the controller's own values after the gain, so both the points
  // and the total have to be those of the new level.
  EXPECT_EQ(experience->GetText(), Format("{0}/{1}", level->StartExp().Value(), level->NextExp().Value()));
  EXPECT_EQ(level->StartExp().Value(), 3);
}

}  // namespace
