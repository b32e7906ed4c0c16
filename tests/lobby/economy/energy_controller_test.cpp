/*
 * Tests the player's energy: recharging over time, spending, gains, unlimited energy, a raised
 * maximum and the flower booster that speeds up the recharge. Tests open the lobby with a saved
 * balance and charge time, then move the clock and run a few frames so that the controller catches
 * up. A point normally takes two minutes up to a maximum of 100, and the expected balances follow
 * from that. The later tests load small tables of their own before the lobby opens, because the
 * booster depends on the event and pot rows.
 */
#include "lobby/economy/energy_controller.h"

#include "analytics/analytics_controller.h"
#include "analytics/app_event_data_local.h"
#include "base/format.h"
#include "economy/game_data.h"
#include "lobby/board/merge_board_controller.h"
#include "lobby/economy/flower_booster.h"
#include "lobby/features/seasonal/lobby_event_local.h"
#include "lobby/features/vip/piggy_bank_controller.h"
#include "lobby/map/map_data_local.h"
#include "support/fake_analytics.h"
#include "support/lobby_test.h"
#include "utils/lobby/game_time.h"
#include "utils/save_json.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

// Energy is read from the profile and spent through the controller, so a check sees what would be
// saved.
class EnergyTest : public LobbyTest {
 protected:
  /// Comes back to a profile that was left `minutes` ago.
  Ref<EnergyController> Return(int energy, int minutes, const std::string& more = {}) {
    // Double braces come out as single ones. The extra text is put straight after a value, so it
    // has to begin with a comma.
    OpenLobby(Format(R"({{"Energy": {0}, "LastEnergyChargeTime": {1}{2}}})", energy, In(-minutes), more));
    return Resolve<EnergyController>();
  }
  static std::string In(int minutes) { return ToJson(Clock::Now().AddMinutes(minutes)); }
  static void Skip(double minutes) {
    // Moving the clock changes no balance by itself; the frames after it let the controller notice
    // the new time.
    Clock::Advance(TimeSpan::FromMinutes(minutes));
    RunFrames(3);
  }
  static bool Spend(int amount) {
    return EnergyController::Instance()->UseEnergy(amount, AnalyticsController::EnergySpent::Etc);
  }
  static int Balance() { return User().Energy.Value(); }
};

TEST_F(EnergyTest, TimeAwayRechargesUpToTheMaximum) {
  // Energy left, minutes away, energy found. 180 minutes give 90 points: 5 becomes 95, but 40
  // stops at 100. One minute is too short for a point, 180 is above the maximum and stays, and a
  // time ahead of the clock adds nothing.
  const int cases[][3] = {{5, 180, 95}, {40, 180, 100}, {40, 1, 40}, {180, 600, 180}, {40, -600, 40}};
  for (const auto& [left, minutes, found] : cases) {
    Return(left, minutes);
    EXPECT_EQ(Balance(), found) << left << " after " << minutes;
  }
}

TEST_F(EnergyTest, AStepSavedAheadOfTheClockCountsFromNow) {
  const auto energy = Return(40, -600);
  // The saved time lies ten hours ahead, yet the wait is at most one ordinary interval of 120
  // seconds.
  EXPECT_LE(energy->LeftChargeTime().TotalSeconds(), 120);
  Skip(2);
  EXPECT_EQ(Balance(), 41);
}

TEST_F(EnergyTest, ABalanceBetweenTheTwoMaximumsRechargesWhileAway) {
  // The raised maximum began an hour ago and ends in a minute, so it covers the whole absence: 20
  // minutes add 10 points to 120, although that is above the ordinary 100.
  const auto energy = Return(
      120, 20,
      Format(R"(, "EnergyBuff": {{"EnergyIncMaxCountStart": {0}, "EnergyIncMaxCountEnd": {1}}})", In(-60), In(1)));
  EXPECT_EQ(Balance(), 130);

  // The raised maximum has run out by now. The 130 are kept, but another half hour adds nothing to
  // them.
  Skip(1.5);
  Skip(30);
  EXPECT_EQ(energy->MaxEnergy(), 100);
  EXPECT_EQ(Balance(), 130);
}

TEST_F(EnergyTest, TheFirstPointComesAWholeIntervalAfterAFullMeterIsUsed) {
  const auto energy = Return(100, 0);
  // Half an hour with a full meter must not count towards the next point, or the spend below would
  // be refilled at once.
  Clock::Advance(TimeSpan::FromMinutes(30));
  Spend(10);
  // Ten points are missing at two minutes each, which makes 20 minutes from the moment of the
  // spend.
  EXPECT_EQ(energy->FullChargeTime(), Clock::Now().AddMinutes(20));
  Skip(1.9);
  EXPECT_EQ(Balance(), 90);
  Skip(0.1);
  EXPECT_EQ(Balance(), 91);

  energy->EnergyChargeTime = EnergyController::BoosterChargeMinute;
  energy->PossibleBooster = true;
  // The wait already running is shortened too: a point has just come, so nearly two minutes would
  // be left otherwise.
  EXPECT_NEAR(energy->LeftChargeTime().TotalSeconds(), 46.1, 0.2);
  Skip(4);
  // Five points in four minutes, where the ordinary interval would have given two.
  EXPECT_EQ(Balance(), 96);
}

TEST_F(EnergyTest, AnEmptyMeterRefusesUnlessEnergyIsUnlimited) {
  GameData::Load(R"({"Shop_PiggyBank": [{"Key": "Energy", "MaxPoint": 100, "EarnRatios": {"ConsumeEnergy": 1}}]})");
  const auto energy = Return(1, 0);
  const auto banked = [] { return PiggyBankController::Instance()->GetPoints("Energy"); };
  // One point is enough to spend five: the balance stops at zero, and the bank below still
  // receives the full five.
  EXPECT_TRUE(Spend(5));
  EXPECT_EQ(Balance(), 0);
  EXPECT_FALSE(UIViewController::CheckView(ViewDB::BuyEnergy));
  EXPECT_FALSE(Spend(1));
  EXPECT_TRUE(UIViewController::CheckView(ViewDB::BuyEnergy)) << "a refusal offers energy";
  EXPECT_EQ(banked(), 5) << "and banks nothing";

  energy->Addhuoli_wuqiongTime(1);
  energy->Addhuoli_wuqiongTime(30);
  // The second grant extends the first, 1 + 30 minutes, and does not replace it.
  EXPECT_EQ(energy->GetLefthuoli_wuqiongTime(), TimeSpan::FromMinutes(31));
  EXPECT_TRUE(Spend(5));
  EXPECT_EQ(banked(), 10) << "a free spend still fills the bank";
  Skip(32);
  EXPECT_TRUE(Spend(5));
  // Unlimited energy does not stop the recharge: 32 minutes bring 16 points to the empty meter,
  // and this spend, paid for again, takes 5.
  EXPECT_EQ(Balance(), 11);
}

// What the open board spends is counted for it, but not a spend that unlimited energy paid.
TEST_F(EnergyTest, AnOpenBoardCountsWhatItSpendsButNotWhatUnlimitedEnergyPays) {
  const auto energy = Return(50, 0);
  User().AppEventData->EnergyConsumeTime = AppUtils::GetGameTime();
  MergeBoardController::Instance()->Init(MergeBoardIdent::Main);
  RunSeconds(0.6);
  const auto counted = [] { return User().AppEventData->EnergyConsumeCount.GetOr(MergeBoardIdent::Main, 0); };
  Spend(3);
  EXPECT_EQ(counted(), 3);
  energy->Addhuoli_wuqiongTime(30);
  Spend(4);
  // Only the first spend shows in either number: three counted, and 50 - 3 left.
  EXPECT_EQ(std::pair(counted(), Balance()), std::pair(3, 47));
}

TEST_F(EnergyTest, GainsGoPastTheMaximumAndAWindowOpensOnlyAtItsStart) {
  const auto energy = Return(100, 0);
  energy->AddEnergy(80);
  Skip(10);
  EXPECT_EQ(Balance(), 180) << "no cap on a gain, and no recharge above the maximum";
  energy->FullCharge();
  EXPECT_EQ(Balance(), 180) << "a full charge never takes energy away";

  energy->Sethuoli_wuqiongTime(Clock::Now().AddMinutes(5), Clock::Now().AddMinutes(30));
  energy->SetEnergyIncMax(Clock::Now().AddMinutes(5), Clock::Now().AddMinutes(30));
  // Both windows are set but start in five minutes, so nothing has changed and no unlimited time
  // is reported yet.
  EXPECT_EQ(std::tuple(energy->EnergyInfinite().Value(), energy->MaxEnergy(), energy->GetLefthuoli_wuqiongTime()),
            std::tuple(false, 100, TimeSpan::Zero()));
  Skip(6);
  EXPECT_EQ(std::pair(energy->EnergyInfinite().Value(), energy->MaxEnergy()), std::pair(true, 150));
  // The window ends 30 minutes after it was set, and 6 of them have passed.
  EXPECT_NEAR(energy->GetLefthuoli_wuqiongTime().TotalMinutes(), 24, 0.1);
}

TEST_F(EnergyTest, TheFlowerBoosterLastsUntilTheFirstPotWithers) {
  GameData::Load(R"({"LobbyEvent": [{"Key": "Spring", "FlowerItemKey": "Rose"}],
      "ChangeableObject": [{"Key": "Pot", "NeedItemTypes": ["Rose", "Lily"], "ItemDurations": [5, 5]}]})");
  const DateTime now = Clock::Now();
  // Gives every pot but the one at index 9 a Rose planted now, so that last pot alone decides the
  // result.
  const auto withLastPot = [&](std::optional<FlowerBooster::Pot> last) {
    const auto state = FlowerBooster::Evaluate(
        "Spring", [&](int index) { return index == 9 ? last : FlowerBooster::Pot{"Pot", 0, now}; });
    return std::pair(state.IsActive, state.End);
  };
  // Planted an hour ago and lasting five hours, the last pot withers in four, before the others.
  // Planted six hours ago, it withered an hour ago and the booster is off.
  EXPECT_EQ(withLastPot({{"Pot", 0, now.AddHours(-1)}}), std::pair(true, now.AddHours(4)));
  EXPECT_EQ(withLastPot({{"Pot", 0, now.AddHours(-6)}}), std::pair(false, now.AddHours(-1)));
  // Variant 0 is the Rose that the event asks for. Variant 1 is the Lily, and 2 and -1 name no
  // item in the list; one such pot, or an empty one as below, is enough to keep the booster off.
  for (const int variant : {1, 2, -1}) EXPECT_EQ(withLastPot({{"Pot", variant, now}}), std::pair(false, DateTime()));
  EXPECT_EQ(withLastPot({}), std::pair(false, DateTime()));
}

// The running flower event's record counts each time the booster comes on, stamps it and reports it; going off only
// clears the mark.
TEST_F(EnergyTest, EachTimeTheFlowerBoosterComesOnTheRunningEventCountsItAndReportsIt) {
  FakeAnalytics& analytics = FakeAnalytics::Install();
  AnalyticsController::RuntimeInit();
  analytics.FinishFirebaseCheck(AnalyticsKit::Available);
  GameData::Load(R"({"LobbyEvent": [{"Key": "Spring_9", "Kind": "Spring_0", "EventType": 1,
      "NoticeStartDate": 20260101, "PointStartDate": 20260101, "PointStartDateMin": 20991231,
      "PointEndDate": 20991231, "ShopStartDate": 20260101, "ShopEndDate": 20991231, "FlowerItemKey": "Rose"}]})");
  const auto energy = Return(40, 0);
  ASSERT_EQ(FlowerBooster::EventKey(User()), "Spring_9");
  const LobbyEventLocal& events = *User().LobbyEventLocal;
  // Counts the reports sent since the last call, as each call takes what has been sent so far.
  const auto reports = [&] {
    const std::string sent = analytics.Take();
    int count = 0;
    for (size_t at = sent.find("EVENT_FLOWER_BOOSTER"); at != std::string::npos;
         at = sent.find("EVENT_FLOWER_BOOSTER", at + 1))
      ++count;
    return count;
  };
  // Drops whatever opening the lobby has sent, so that the next count covers the booster alone.
  reports();
  ASSERT_FALSE(events.GetBooster("Spring_9"));

  energy->PossibleBooster = true;
  EXPECT_TRUE(events.GetBooster("Spring_9"));
  EXPECT_EQ(events.GetBoosterCount("Spring_9"), 1);
  EXPECT_EQ(events.GetLobbyEventData("Spring_9")->BoosterStartTime, AppUtils::GetGameTime());
  EXPECT_EQ(reports(), 1);

  // The clock moves on so that the second stamp differs from the first and can be told apart from
  // it.
  Clock::Advance(TimeSpan::FromMinutes(5));
  energy->PossibleBooster = false;
  EXPECT_FALSE(events.GetBooster("Spring_9"));
  EXPECT_EQ(reports(), 0);
  energy->PossibleBooster = true;
  EXPECT_EQ(events.GetBoosterCount("Spring_9"), 2);
  EXPECT_EQ(events.GetLobbyEventData("Spring_9")->BoosterStartTime, AppUtils::GetGameTime()) << "stamped again";
  EXPECT_EQ(reports(), 1);
}

// A full garden speeds the meter up for any dated flower event, one the player is not yet in as well.
TEST_F(EnergyTest, TheLobbyStartsWithTheSpeedUpOfAnyDatedFlowerEvent) {
  // The start quest is one that this profile has not completed, which keeps the player out of an
  // event whose dates are running.
  GameData::Load(R"({"LobbyEvent": [{"Key": "Spring_9", "Kind": "Spring_0", "EventType": 1, "StartQuest": [99999],
      "NoticeStartDate": 20260101, "PointStartDate": 20260101, "PointStartDateMin": 20991231,
      "PointEndDate": 20991231, "ShopStartDate": 20260101, "ShopEndDate": 20991231, "FlowerItemKey": "Rose"}],
      "ChangeableObject": [{"Key": "Pot", "NeedItemTypes": ["Rose"], "ItemDurations": [5]}]})");
  Return(40, 0);
  ASSERT_TRUE(FlowerBooster::EventKey(User()).empty()) << "not the player's event yet";
  // Every pot has to be filled, since a single empty one keeps the booster off.
  for (int index = 0; index < FlowerBooster::PotCount; ++index)
    User().MapData->SetChangeable("FlowerGardenCustom", index, "Pot", 0);
  // Opens the lobby again from the profile as it now stands, because the booster is to be found at
  // the start and not switched on by a change.
  OpenLobby(ObscuredUtils::SerializeObject(User()));
  EXPECT_TRUE(EnergyController::Instance()->PossibleBooster.Value());
}

}  // namespace
