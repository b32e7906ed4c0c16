/*
 * Checks how the player's balances move when the game earns and spends. A test opens a lobby or a
 * kitchen from a small JSON profile, calls the fund, shop, energy or level controller, and then
 * reads the outcome from User(), the reward history, the written save or the fake analytics. These
 * are shared state, so the clock, tables and analytics a test relies on are set before the lobby
 * opens, and reports left over from opening are dropped before the act being judged. Later tests
 * turn to the Invalidate messages that reach the counters, and to experience turning into levels.
 */
#include "lobby/economy/fund_controller.h"

#include <gmock/gmock.h>

#include "analytics/analytics_controller.h"
#include "base/format.h"
#include "base/strings.h"
#include "boot/profile/profile_records.h"
#include "boot/profile/user_profile_save_controller.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/economy/controller_balance.h"
#include "cooking/state/economy/controller_boosters.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "economy/game_data.h"
#include "economy/invalidate.h"
#include "economy/reward_history_local.h"
#include "events/lobby_events.h"
#include "framework/events/event_manager.h"
#include "ids/price_info.h"
#include "lobby/data/currencies_data.h"
#include "lobby/economy/energy_controller.h"
#include "lobby/economy/level_controller.h"
#include "lobby/features/vip/vip_level_data.h"
#include "lobby/shop/shop_controller.h"
#include "lobby/ui/hud/lobby_hud_button.h"
#include "lobby/ui/hud/lobby_ui_controller.h"
#include "support/cooking_test.h"
#include "support/fake_analytics.h"
#include "support/lobby_test.h"
#include "support/profile_writes.h"
#include "utils/lobby/game_time.h"
#include "utils/save_json.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

using namespace AnalyticsController;
using Target = Invalidate::TargetType;
using FundTest = LobbyTest;

// Subscribes itself on construction and keeps the star announcements in the order they arrive, as
// (gain or spend, old balance, new balance), so a test can compare the whole sequence at once.
struct StarWatcher : Object {
  StarWatcher() { EventManager::Subscribe(this, &StarWatcher::OnStars); }
  void OnStars(const UpdateStar& e) { Seen.emplace_back(e.IsAdd, e.OldValue, e.NewValue); }
  std::vector<std::tuple<bool, int, int>> Seen;
};

TEST_F(FundTest, ASpendIsPaidInFullOrNotAtAll) {
  OpenLobby(R"({"Gold": 5, "Jewel": 5, "EventCoin": 5})");
  const auto shop = ShopController::Instance();
  for (const Currencies currency : {Currencies::Coin, Currencies::Diamond, Currencies::EventCoin}) {
    // Six against a balance of five is refused whole: the balance stays at 5 and is not drained to
    // 0. The next spend, of exactly 5, is covered and leaves 0.
    shop->ConsumeCurrency(currency, 6);
    EXPECT_EQ(shop->GetCurrentCurrency(currency), 5);
    shop->ConsumeCurrency(currency, 5);
    EXPECT_EQ(shop->GetCurrentCurrency(currency), 0);
  }
  // The loop has already emptied the jewels, so even a spend of one is refused.
  EXPECT_FALSE(FundController::Instance()->UseJewel(1, JewelSpent::Etc));
  // Only the covered spend of 5 left a note; the refused spends of 6 and 1 add nothing to the
  // history.
  EXPECT_EQ(User().RewardHistory->JewelQueue.size(), 1);
}

TEST_F(FundTest, TheShopSpendsEnergyAndTellsOfItsLastButNotExperienceOrStars) {
  // The fake is installed before the analytics start, and the Firebase check is answered before
  // the lobby opens. The tests here that read reports keep to this order.
  FakeAnalytics& analytics = FakeAnalytics::Install();
  AnalyticsController::RuntimeInit();
  analytics.FinishFirebaseCheck(AnalyticsKit::Available);
  OpenLobby(R"({"Exp": 4, "Star": 2})");
  const auto shop = ShopController::Instance();
  // Neither call changes the profile, though both balances could cover a spend of one: experience
  // stays at 4 and stars at 2.
  shop->ConsumeCurrency(Currencies::XP, 1);
  shop->ConsumeCurrency(Currencies::Star, 1);
  EXPECT_EQ(std::tuple(shop->GetCurrentCurrency(Currencies::XP), User().Star.Value()), std::tuple(4, 2));
  // The shop answers 0 for stars although the profile holds 2, so its answer must not be taken for
  // the star balance.
  EXPECT_EQ(shop->GetCurrentCurrency(Currencies::Star), 0) << "quests spend stars through the fund";

  analytics.Calls.clear();
  // Spending all but one works from any starting energy and stops one short of empty, where no
  // report may be sent yet.
  shop->ConsumeCurrency(Currencies::Energy, shop->GetCurrentCurrency(Currencies::Energy) - 1);
  EXPECT_EQ(shop->GetCurrentCurrency(Currencies::Energy), 1);
  EXPECT_FALSE(Strings::Contains(analytics.Take(), "ZERO_ENERGE"));
  shop->ConsumeCurrency(Currencies::Energy, 1);
  EXPECT_EQ(shop->GetCurrentCurrency(Currencies::Energy), 0);
  const std::string reports = analytics.Take();
  // Splitting on a marker that occurs once gives two pieces, so a size of 2 means exactly one
  // report. None would give 1, and a repeated one 3 or more.
  EXPECT_EQ(Strings::Split(reports, "ZERO_ENERGE").size(), 2) << reports;
}

TEST_F(FundTest, AnUncoveredJewelSpendOpensTheShopOrBringsItBackToTheTop) {
  OpenGameScene(R"({"Jewel": 4})");
  RunSeconds(1);
  const auto fund = FundController::Instance();
  // Five jewels are asked of a balance of four. The spend fails, and the shop view is looked for
  // only after a second, which gives it time to open.
  EXPECT_FALSE(fund->UseJewel(5, JewelSpent::Time_Skip));
  RunSeconds(1);
  EXPECT_TRUE(UIViewController::CheckLastView(ViewDB::Shop));

  // Another window is put on top, so the second refusal meets a shop that is no longer the last
  // view.
  UIViewController::ShowView(ViewDB::BuyEnergy);
  RunSeconds(1);
  ASSERT_FALSE(UIViewController::CheckLastView(ViewDB::Shop));
  EXPECT_FALSE(fund->UseJewel(5, JewelSpent::Time_Skip));
  RunSeconds(1);
  EXPECT_TRUE(UIViewController::CheckLastView(ViewDB::Shop));
  // Bringing the shop to the top also closes the window that covered it; it is not merely left
  // underneath.
  EXPECT_FALSE(UIViewController::CheckView(ViewDB::BuyEnergy));
  EXPECT_EQ(User().Jewel.Value(), 4);

  // A spend of the whole balance is covered: 4 - 4 = 0. The two refusals before it took nothing.
  EXPECT_TRUE(fund->UseJewel(4, JewelSpent::Time_Skip));
  EXPECT_EQ(User().Jewel.Value(), 0);
}

TEST_F(FundTest, StarsAreAnnouncedAndTheHistoryKeepsTheLastFiveBalances) {
  OpenLobby(R"({"Star": 10})");
  const auto fund = FundController::Instance();
  // Made after the lobby opens, so Seen starts with the first change this test causes.
  const auto watcher = MakeRef<StarWatcher>();
  fund->UseStar(3, StarSpent::Quest);
  fund->UseStar(8, StarSpent::Quest);
  fund->AddStar(1, StarEarnedBy::Level);
  fund->AddStar(0, StarEarnedBy::Level);
  // Traced from 10: spending 3 gives 7, spending 8 is refused without an announcement, gaining 1
  // gives 8, and gaining 0 is still announced as 8 to 8.
  EXPECT_EQ(watcher->Seen, (std::vector<std::tuple<bool, int, int>>{{false, 10, 7}, {true, 7, 8}, {true, 8, 8}}))
      << "a spend short of stars is not told; a gain of none is";

  // These gains note 9, 10, 11 and 12. With the 8 before them they make up the last five, so the
  // front of the queue is 8 and the older 7 has dropped out.
  for (int i = 0; i < 4; ++i) fund->AddCurrency(Currencies::Star, 1);
  ASSERT_EQ(User().RewardHistory->StarQueue.size(), 5);
  EXPECT_EQ(User().RewardHistory->StarQueue.front().value, 8);

  // The items put on a board's stack are kept longer: the last twenty.
  RewardHistoryLocal& history = *User().RewardHistory;
  // Twenty-one notes are one more than the queue holds. "First" is the oldest of them, so finding
  // "Tile_01" at the front shows that notes are dropped from the front and not refused at the
  // back.
  for (int i = 0; i < 21; ++i) history.AddItemQueueHistory(i == 0 ? "First" : "Tile_01");
  ASSERT_EQ(history.ItemQueue.size(), 20);
  EXPECT_EQ(history.ItemQueue.front(), "Tile_01");
}

// Each change of coins, spoons, VIP points and each energy gain notes the balance with the game's time, and the notes
// come back with the saved profile, which an older save without the shop's list still loads.
TEST_F(FundTest, TheHistoriesNoteEachBalanceWithItsTimeAndAreSavedWithTheProfile) {
  Clock::Set(DateTime(2027, 1, 4, 10));
  // The stored history holds an item list and nothing else. The missing shop list must load as
  // null, and the list that is there must come through unchanged.
  OpenLobby(R"({"Gold": 10, "Jewel": 10, "VipPoint": 0, "RewardHistory": {"ItemQueue": ["Tile_01"]}})");
  RewardHistoryLocal& history = *User().RewardHistory;
  ASSERT_FALSE(history.ShopItemQueue);
  ASSERT_EQ(history.ItemQueue, std::vector<std::string>{"Tile_01"});
  const auto fund = FundController::Instance();
  fund->AddGold(5, CoinEarnedBy::ETC);
  fund->UseJewel(4, JewelSpent::Etc);
  fund->AddVipPoint(3, VipPointEarnedBy::Etc);
  Resolve<EnergyController>()->AddEnergy(2);
  // Gives the newest note of a queue. An empty queue gives -1 with a default time, so a missing
  // note fails the comparison and does not read the back of an empty vector.
  const auto last = [](const std::vector<CurrencyHistoryData>& queue) {
    return queue.empty() ? std::pair(-1, DateTime()) : std::pair(queue.back().value, queue.back().dateTime);
  };
  // Read after the changes, so the comparisons below hold only while the game's time stands still
  // between a note and this line.
  const DateTime now = AppUtils::GetGameTime();
  // The balances follow from the opening profile: 10 + 5 = 15 coins, 10 - 4 = 6 jewels and 0 + 3 =
  // 3 VIP points. The opening profile gives no energy, so that note is compared with the live
  // balance.
  EXPECT_EQ(last(history.CoinQueue), std::pair(15, now));
  EXPECT_EQ(last(history.JewelQueue), std::pair(6, now));
  EXPECT_EQ(last(history.VipPointQueue), std::pair(3, now));
  EXPECT_EQ(last(history.EnergyQueue), std::pair(User().Energy.Value(), now));

  // Were the time still the default one, the checks above would pass even for notes that carried
  // no time at all.
  ASSERT_NE(now, DateTime());
  // The reward popups' contents are kept as briefly as the balances: the last five.
  for (int i = 0; i < 6; ++i) history.AddRewardQueue({{"Reward" + ToText(i), i}});
  // Six lists go in, Reward0 to Reward5, and the oldest falls out, which leaves Reward1 at the
  // front.
  ASSERT_EQ(history.RewardQueue.size(), 5u);
  EXPECT_EQ(history.RewardQueue.front().front().key, "Reward1");

  const std::string stored = ObscuredUtils::SerializeObject(User());
  for (const char* name :
       {"RewardQueue", "ItemQueue", "JewelQueue", "CoinQueue", "StarQueue", "VipPointQueue", "EnergyQueue"}) {
    // The search includes the quotes and the colon, so the name has to appear as a JSON key and
    // not just as some value. ShopItemQueue is left out of the list because it is null here.
    EXPECT_TRUE(Strings::Contains(stored, Format(R"("{0}":)", name))) << name << " is saved under its name";
  }
  ASSERT_TRUE(UserProfileSaveController::Save(User(), true));
  // Reads the profile back as an object apart from User(), so the checks below compare what was
  // stored with the history still in memory.
  const std::shared_ptr<UserData> saved = UserProfileSaveController::Load(false);
  EXPECT_EQ(last(saved->RewardHistory->CoinQueue), std::pair(15, now));
  EXPECT_EQ(last(saved->RewardHistory->EnergyQueue), last(history.EnergyQueue));
  EXPECT_EQ(saved->RewardHistory->ItemQueue, history.ItemQueue);
}

using FundCookingTest = CookingTest;

// The lobby's coins are the current town's gold in the kitchens: a spend takes it there too, never below nothing.
TEST_F(FundCookingTest, ACoinSpendTakesTheCurrentTownsGoldTooButNotBelowNothing) {
  StartCooking(R"({"Gold": 500})");
  Controller_Balance& balance = *Controller_Balance::Instance();
  const std::string city = Controller_Progress::Instance()->CurrentCityName();
  // Adds the difference between 300 and whatever the town holds, which may be negative, so the
  // sums below start from exactly 300 whatever the kitchen began with.
  balance.AddBalance(PriceInfo::FromGold(city, 300 - balance.GetBalance(city).Gold), "Test");
  ASSERT_EQ(balance.GetBalance(city).Gold, 300);
  const auto fund = FundController::Instance();
  EXPECT_TRUE(fund->UseGold(120, CoinSpent::Boxes));
  // Both sides pay the same price: 500 - 120 = 380 in the lobby and 300 - 120 = 180 in the town.
  EXPECT_EQ(std::pair(User().Gold.Value(), balance.GetBalance(city).Gold), std::pair(380, 180));
  EXPECT_TRUE(fund->UseGold(200, CoinSpent::Boxes));
  // The lobby can pay 200 out of 380, but the town has only 180 left, so it stops at 0 and does
  // not go to -20. Only the lobby's balance decides whether the spend succeeds.
  EXPECT_EQ(std::pair(User().Gold.Value(), balance.GetBalance(city).Gold), std::pair(180, 0));
  // One coin more than the 180 left, so it is refused and the balance stays.
  EXPECT_FALSE(fund->UseGold(181, CoinSpent::Boxes));
  EXPECT_EQ(User().Gold.Value(), 180);
}

TEST_F(FundTest, JewelsNeedAReasonOfTheirOwnAndNeverOverflow) {
  OpenLobby();
  const auto fund = FundController::Instance();
  // EarnedBy is the general kind of reason, while jewels ask for a JewelEarnedBy. The throw comes
  // before the balance is touched, so it still reads the lobby's starting 100.
  EXPECT_THROW(fund->AddCurrency(Currencies::Diamond, 5, {EarnedBy::ETC}), ArgumentException);
  EXPECT_EQ(User().Jewel.Value(), 100);
  // 100 + INT32_MAX does not fit in 32 bits, so the balance must stop at INT32_MAX and not wrap
  // round to a negative number.
  fund->AddCurrency(Currencies::Diamond, INT32_MAX, {JewelEarnedBy::Quest});
  EXPECT_EQ(User().Jewel.Value(), INT32_MAX);
}

// Each currency goes where it belongs, with the reason its arguments give; a VIP reason of the wrong kind is told and
// stands as "Etc", and a currency the fund cannot hold is refused.
TEST_F(FundTest, AnyCurrencyGoesWhereItBelongsWithTheReasonItsArgumentsGive) {
  FakeAnalytics& analytics = FakeAnalytics::Install();
  AnalyticsController::RuntimeInit();
  analytics.FinishFirebaseCheck(AnalyticsKit::Available);
  OpenLobby(R"({"Gold": 10, "EventCoin": 1, "Star": 0})");
  const auto fund = FundController::Instance();
  // The opening profile gives no energy, so the gain is measured from whatever the lobby starts
  // with.
  const int energy = User().Energy.Value();
  analytics.Calls.clear();
  EXPECT_TRUE(fund->AddCurrency(Currencies::Coin, 7));
  EXPECT_TRUE(fund->AddCurrency(Currencies::Energy, 3));
  EXPECT_TRUE(fund->AddCurrency(Currencies::EventCoin, 4));
  EXPECT_EQ(std::tuple(User().Gold.Value(), User().Energy.Value(), User().EventCoin.Value()),
            std::tuple(17, energy + 3, 5));
  EXPECT_TRUE(Strings::Contains(analytics.Take(), "COIN_EARNED"));

  // A general reason is accepted for stars and reported under another name, MailBox as "Mail".
  // With no reason at all, the next gain is reported as "Level".
  fund->AddCurrency(Currencies::Star, 1, {EarnedBy::MailBox});
  EXPECT_TRUE(Strings::Contains(analytics.Take(), "change_reason=Mail"));
  fund->AddCurrency(Currencies::Star, 1);
  EXPECT_TRUE(Strings::Contains(analytics.Take(), "change_reason=Level"));
  EXPECT_EQ(User().Star.Value(), 2);

  const int points = User().VipPoint.Value();
  // A string is not a VipPointEarnedBy. The mistake is logged, yet the two points are still paid
  // and reported as "Etc", so a wrong reason does not cost the player anything.
  fund->AddCurrency(Currencies::VipPoint, 2, {std::string("Quest")});
  EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("VIP points need a VipPointEarnedBy")));
  EXPECT_EQ(User().VipPoint.Value(), points + 2);
  EXPECT_TRUE(Strings::Contains(analytics.Take(), "Etc"));

  // Refused by its return value, without a throw, and the coins stay at the 17 reached above.
  EXPECT_FALSE(fund->AddCurrency(Currencies::None, 5));
  EXPECT_EQ(User().Gold.Value(), 17);
}

// Spending jewels on energy is told as a purchase of energy too; a shop that cannot pay is told with where it stood.
TEST_F(FundTest, JewelsOnEnergyAreToldAsBoughtEnergyAndAShopsLackWithItsPlace) {
  FakeAnalytics& analytics = FakeAnalytics::Install();
  AnalyticsController::RuntimeInit();
  analytics.FinishFirebaseCheck(AnalyticsKit::Available);
  OpenGameScene(R"({"Jewel": 10})");
  RunSeconds(1);
  analytics.Calls.clear();
  EXPECT_TRUE(FundController::Instance()->UseJewel(2, JewelSpent::Energy));
  EXPECT_TRUE(Strings::Contains(analytics.Take(), "buy_energy"));
  // The caller names the place as "Shop", and the report carries "Shop_Lobby".
  FundController::DialogNotEnoughResourceShop("Shop", 30);
  const std::string lack = analytics.Take();
  EXPECT_TRUE(Strings::Contains(lack, "CURRENCY_LACK")) << lack;
  EXPECT_TRUE(Strings::Contains(lack, "Shop_Lobby")) << lack;
}

/// VIP points come with something earned: saved on their own, a kill would keep them without the rest of it.
TEST_F(FundTest, VipPointsReachTheDiskOnlyWithTheWriteOfWhatEarnedThem) {
  OpenLobby();
  // Writes everything pending first, so that the writes counted below come from the lambda alone.
  UserProfileSaveController::Instance()->Save(true);
  const auto fund = FundController::Instance();
  const int points = User().VipPoint.Value(), jewels = User().Jewel.Value();
  // KillStates gives the disk as it stood before the lambda and again after each write. Two states
  // therefore mean one write, the explicit Save at the end; a write by any of the three gains
  // would add another.
  const std::vector<std::string> states = KillStates([&] {
    fund->AddCurrency(Currencies::VipPoint, 5, {VipPointEarnedBy::Quest});
    FundController::AddVipPoint(3, VipPointEarnedBy::Stage);
    fund->AddJewel(10, JewelEarnedBy::Quest);
    UserProfileSaveController::Instance()->Save(true);
  });
  ASSERT_EQ(states.size(), 2u) << "the caller's write alone";
  const JsonValue saved = ParseJson(states.back());
  // Both ways of adding points are in the one write: 5 through AddCurrency and 3 through
  // AddVipPoint make 8.
  EXPECT_EQ(saved["VipPoint"], points + 8);
  EXPECT_EQ(saved["Jewel"], jewels + 10);
}

// Each gain of VIP points is reported with its reason's name, the balance either side of it and the level it reaches.
TEST_F(FundTest, AVipPointGainIsReportedWithItsReasonAndBothBalances) {
  FakeAnalytics& analytics = FakeAnalytics::Install();
  AnalyticsController::RuntimeInit();
  analytics.FinishFirebaseCheck(AnalyticsKit::Available);
  OpenLobby(R"({"VipPoint": 10})");
  // Throws away what opening the lobby reported, so that the gain's report is the first one in the
  // text that StartsWith looks at.
  analytics.Take();
  FundController::AddVipPoint(5, VipPointEarnedBy::Quest);
  const std::string sent = analytics.Take();
  EXPECT_THAT(sent, testing::StartsWith("vippoint_change "));
  EXPECT_THAT(sent, testing::HasSubstr("vippoint_source=Quest vippoint_before=10 vippoint_after=15 gain_vippoint=5 "
                                       "current_VIPlevel=" +
                                       std::to_string(VipLevelData::GetVIPLevel())));
}

TEST_F(FundTest, CountersHearOnceAFrameAndOnlyOfTheirOwnKind) {
  std::string heard;
  CompositeDisposable bag;
  // The listeners differ in what they accept. Receive and DelayedReceive also answer to
  // Target::All, while DelayedReceiveSpecificTarget hears its own target only. The flag of the
  // delayed ones must match the flag of the message: true for a landing, false for a setting off.
  Invalidate::Receive(Target::Energy).Subscribe([&] { heard += "now "; }).AddTo(bag);
  Invalidate::DelayedReceive(Target::Energy, true).Subscribe([&] { heard += "landed "; }).AddTo(bag);
  Invalidate::DelayedReceiveSpecificTarget(Target::Energy, true).Subscribe([&] { heard += "exactly "; }).AddTo(bag);

  int whole = 0;
  Invalidate::Receive1(Target::Energy).Subscribe([&](const Invalidate&) { ++whole; }).AddTo(bag);

  // Three messages within one frame become a single "now " for the batched listener, while
  // Receive1 counts all three.
  for (int i = 0; i < 3; ++i) Invalidate::Publish(Target::Energy);
  RunFrames();
  EXPECT_EQ(whole, 3) << "each message whole, unbatched";
  Invalidate::Publish(Target::All);
  RunFrames();
  EXPECT_EQ(whole, 4) << "everything changed";
  Invalidate::Publish(Target::Jewel);
  Invalidate::DelayedPublish(Target::Energy, false);
  Invalidate::DelayedPublish(Target::All, true);
  RunFrames();
  // The first "now " comes from the three energy messages and the second from All. In the last
  // frame, jewels and the setting off match no listener, and the landing of All reaches "landed "
  // but not "exactly ". Receive1 hears no delayed message, so its count stays at 4.
  EXPECT_EQ(heard, "now now landed ");
  EXPECT_EQ(whole, 4);

  // Its own landing reaches the counter that hears only its own kind; the setting off reaches the other side only.
  int setOff = 0;
  Invalidate::DelayedReceive(Target::Energy, false).Subscribe([&] { ++setOff; }).AddTo(bag);
  Invalidate::DelayedPublish(Target::Energy, true);
  RunFrames();
  EXPECT_EQ(heard, "now now landed landed exactly ");
  EXPECT_EQ(setOff, 0);
  Invalidate::DelayedPublish(Target::All, false);
  RunFrames();
  EXPECT_EQ(setOff, 1);

  // A town's gold comes with the town's name.
  std::string town;
  Invalidate::Receive1(Target::Gold).Subscribe([&](const Invalidate& m) { town = m.cityName; }).AddTo(bag);
  Invalidate::Publish(Target::Gold, "Prague");
  // No frame is run between the message and this check, so Receive1 must deliver inside Publish
  // itself.
  EXPECT_EQ(town, "Prague") << "at once";
}

TEST_F(FundTest, AFlyingIconHoldsBackOnlyItsOwnCounter) {
  // Target::All stands for a picture with no counter of its own, such as the last two board items.
  // Event coins share the coins' Currency target.
  const std::pair<Sprite, Target> icons[] = {
      {CurrenciesData::GetCoinIcon(5), Target::Currency}, {CurrenciesData::GetCoinShopIcon(2000), Target::Currency},
      {CurrenciesData::GetDiamondIcon(5), Target::Jewel}, {CurrenciesData::GetDiamondShopIcon(200), Target::Jewel},
      {CurrenciesData::GetEnergyIcon(5), Target::Energy}, {CurrenciesData::Gethuoli_wuqiongIcon(), Target::Energy},
      {CurrenciesData::GetXPIcon(5), Target::Exp},        {CurrenciesData::GetEventCoinShopIcon(), Target::Currency},
      {Sprite::Get("items/huoli_hezi_01"), Target::All},  {Sprite::Get("items/Tile_01"), Target::All}};
  for (const auto& [icon, target] : icons) EXPECT_EQ(Invalidate::GetTargetType(icon), target) << icon.ShortName();
  const std::pair<ItemType, Target> items[] = {
      {ItemType::Gold_06, Target::Currency}, {ItemType::Jewel_01, Target::Jewel}, {ItemType::XP_05, Target::Exp},
      {ItemType::huoli_01, Target::Energy},  {ItemType::star, Target::Star},      {ItemType::Tile_01, Target::All}};
  for (const auto& [item, target] : items) EXPECT_EQ(Invalidate::GetTargetType(item), target) << EnumName(item);
}

TEST_F(FundTest, ExperienceCarriesOverLevelsAndPilesUpAtTheLast) {
  // Small round steps replace the game's own level table, so that the sums below can be followed
  // by hand. Exp is what a level needs before the next one is reached.
  GameData::Load(R"({"Level": [{"Key": 1, "Level": 1, "Exp": 10}, {"Key": 2, "Level": 2, "Exp": 20},
                               {"Key": 3, "Level": 3, "Exp": 30}, {"Key": 4, "Level": 4, "Exp": 40}]})");
  FakeAnalytics& analytics = FakeAnalytics::Install();
  AnalyticsController::RuntimeInit();
  analytics.FinishFirebaseCheck(AnalyticsKit::Available);
  OpenLobby();
  const auto level = LevelController::Instance();
  // Takes the reports so far and picks the new_level value out of each "level_up" one. The marker
  // " new_level=" is 11 characters long, and the value runs from there to the next space, or to
  // the end when no space follows. Reports are separated by " | ".
  const auto levelUps = [&analytics] {
    std::vector<std::string> reported;
    for (const std::string& call : Strings::Split(analytics.Take(), " | ")) {
      const size_t at = call.find(" new_level=");
      if (call.starts_with("level_up ") && at != std::string::npos)
        reported.push_back(call.substr(at + 11, call.find(' ', at + 1) - at - 11));
    }
    return reported;
  };
  // The result is dropped on purpose: taking the reports here keeps those from opening out of the
  // first step.
  levelUps();
  const struct {
    int gain, reached, within;
    std::vector<std::string> reported;
  } steps[] = {{9, 1, 9, {}}, {26, 3, 5, {"2", "3"}}, {25, 4, 0, {"4"}}, {500, 4, 500, {}}};
  // The steps build on each other. After 9, a gain of 26 makes 35, which pays 10 and 20 for two
  // levels and leaves 5. A gain of 25 then makes exactly 30 and reaches level 4 with 0. The last
  // 500 stay on level 4 although its row asks for 40.
  for (const auto& step : steps) {
    level->AddExp(step.gain);
    EXPECT_EQ(std::pair(level->Level().Value(), level->StartExp().Value()), std::pair(step.reached, step.within));
    EXPECT_EQ(levelUps(), step.reported) << step.gain;
  }
  // The total is not reduced by levelling: 9 + 26 + 25 + 500 = 560.
  EXPECT_EQ(level->Exp().Value(), 560);
  EXPECT_TRUE(level->IsReachMaxLevel().Value());
  EXPECT_EQ(level->LevelUpPercent().Value(), 1);

  // A generated friend's level is the one whose span holds its experience; outside every span it is 100.
  const std::pair<int, int> byExperience[] = {{15, 1}, {20, 2}, {39, 3}, {5, 100}, {45, 100}};
  // Here the rows' Exp values act as the borders between spans and are not added up: 15 lies
  // between 10 and 20, so level 1, and 20 already opens level 2. Below 10 or beyond 40 no span
  // fits.
  for (const auto& [experience, reached] : byExperience)
    EXPECT_EQ(LevelController::GetLevelByExp(experience), reached) << experience;
}

// Only a player who lands on the third level is shown the profile lesson; one who jumps past it is just marked. Each
// level reached pays its boosters in the kitchen.
class LevelUpLessonTest : public LobbyTest,
                          public testing::WithParamInterface<std::tuple<int, int, bool, bool, int, int>> {};

TEST_P(LevelUpLessonTest, EachLevelPaysItsBoostersAndOnlyTheThirdBeginsTheProfileLesson) {
  // marked is the saved flag that the profile lesson is done with, and lesson is whether it begins
  // now. cakes and helpers are the boosters gained over the whole jump.
  const auto [from, levels, marked, lesson, cakes, helpers] = GetParam();
  OpenGameScene(Format(R"({{"Level": {0}, "Exp": 0, "CurrentExp": 0}})", from));
  int gain = 0;
  // Adds up the need of each level passed, so the gain lands exactly on from + levels. From 2 with
  // two levels that is NeedExp(2) + NeedExp(3), which ends on level 4.
  for (int level = from; level < from + levels; ++level) gain += LevelController::NeedExp(level);
  Controller_Boosters& boosters = *Controller_Boosters::Instance();
  const auto owned = [&] {
    return std::pair(boosters.GetBoosterCount(BoosterName::Cakes), boosters.GetBoosterCount(BoosterName::ChefHelping));
  };
  // The kitchen may already hold boosters, so the payment is checked as a difference.
  const auto before = owned();
  // The bar's buttons put aside, as a window that held them would leave them: the third level brings them back.
  const Ref<LobbyUIController> bar = LobbyUIController::Instance();
  bar->Hide(0);
  // Inactive buttons are included in the search, and each is asked whether it is shown; one
  // showing button is enough to count the bar as shown.
  const auto barShown = [&bar] {
    return std::ranges::count_if(bar->GetComponentsInChildren<LobbyHUDButton>(Inactive::Include),
                                 [](const Ref<LobbyHUDButton>& button) { return button->IsShowed(); }) > 0;
  };
  ASSERT_FALSE(barShown());
  Resolve<LevelController>()->AddExp(gain);
  RunFrames(2);
  EXPECT_EQ(LevelController::Instance()->Level().Value(), from + levels);
  EXPECT_EQ(owned(), std::pair(before.first + cakes, before.second + helpers));
  EXPECT_EQ(User().GameLockSetting->ProfileTutorialComplete, marked);
  // Read back from the save although the test itself does not ask for one, so the level-up must
  // have written the flag.
  EXPECT_EQ(UserProfileSaveController::Load(false)->GameLockSetting->ProfileTutorialComplete, marked)
      << "saved at once";
  EXPECT_EQ(Controller_Tutorial::Instance()->CurTutorialName() == "Profile", lesson);
  EXPECT_EQ(barShown(), lesson);
}

// One level to 2 marks nothing, one level to 3 marks and teaches, and two levels from 2 mark
// without teaching. As level 3 alone pays two cakes and no helper, the last case's 4 and 1 mean
// that level 4 adds two cakes and the helper.
INSTANTIATE_TEST_SUITE_P(Levels, LevelUpLessonTest,
                         testing::Values(std::tuple(1, 1, false, false, 2, 0), std::tuple(2, 1, true, true, 2, 0),
                                         std::tuple(2, 2, true, false, 4, 1)));

}  // namespace
