/*
 * Checks that the energy meter and the booster panel follow the player's records: the count and
 * its timer, unlimited energy, waiting gifts, a bought booster and the garden's flower bonus. The
 * tests change a record, a controller or the clock, run a few frames so that the views catch up,
 * and then read the texts and the active parts. Much of it is about time, so expected texts leave
 * room for the moments that pass while frames run. The clock is moved by hand where waiting would
 * take minutes or hours.
 */
#include <regex>

#include "base/message_broker.h"
#include "economy/game_data.h"
#include "engine/render/text.h"
#include "lobby/data/rows/decoration_rows.h"
#include "lobby/data/rows/event_rows.h"
#include "lobby/economy/energy_controller.h"
#include "lobby/economy/flower_booster.h"
#include "lobby/features/guild/guild_controller.h"
#include "lobby/features/seasonal/lobby_event_local.h"
#include "lobby/map/lobby_object_data_local.h"
#include "lobby/map/map_data_local.h"
#include "lobby/shop/shop_local.h"
#include "lobby/ui/hud/energy_booster_view.h"
#include "lobby/ui/hud/top_hud_controller.h"
#include "support/lobby_test.h"
#include "utils/lobby/duration_text.h"
#include "utils/lobby/game_time.h"
#include "views/ui_view_controller.h"

namespace {

class EnergyViewsTest : public LobbyTest {
 protected:
  void SetUp() override {
    LobbyTest::SetUp();
    OpenGameScene();
    _energy = EnergyController::Instance();
    // The map's own mask leaves the energy out.
    TopHudController::Instance()->Push("Test", TopUIType::Energy);
    RunFrames(20);
  }

  static bool IsOn(std::string_view part) { return Get<Transform>(Path(part))->IsActiveSelf(); }
  static std::string TextOf(std::string_view part) { return Get<Text>(Path(part))->GetText(); }
  static std::string Path(std::string_view part) { return "Counters/Energy/" + std::string(part); }

  // Reaches the amount through the controller's own gain and spend, so going from 180 to 40 spends
  // 140. When the amount is already right, only the frames run.
  void SetEnergy(int amount) {
    const int now = _energy->Energy().Value();
    if (amount > now) _energy->AddEnergy(amount - now);
    if (amount < now) _energy->UseEnergy(now - amount, AnalyticsController::EnergySpent::Etc);
    RunFrames(3);
  }

  Ref<EnergyController> _energy;
};

TEST_F(EnergyViewsTest, TheMeterShowsTheNextPointBelowItsCapAndTheFullTipAtOrAboveIt) {
  // This amount counts as full, so there is no next point to wait for and the timer gives way to
  // the tip.
  SetEnergy(180);
  EXPECT_EQ(TextOf("Value"), "180");
  EXPECT_FALSE(IsOn("Timer"));
  EXPECT_TRUE(IsOn("Full"));
  EXPECT_FALSE(IsOn("Unlimited"));

  SetEnergy(40);
  EXPECT_EQ(TextOf("Value"), "40");
  EXPECT_TRUE(IsOn("Timer"));
  EXPECT_FALSE(IsOn("Full"));
  EXPECT_TRUE(std::regex_match(TextOf("Timer/Time"), std::regex("[0-9]+:[0-5][0-9]"))) << TextOf("Timer/Time");
}

TEST_F(EnergyViewsTest, UnlimitedEnergyHidesTheCountAndCountsItsMinutesPastAnHour) {
  SetEnergy(180);
  // The argument is in minutes, and the timer does not fold them into hours: 125 reads as 125:00.
  // Either of two texts is accepted, as a second may tick over during the frames.
  _energy->Addhuoli_wuqiongTime(125);
  RunFrames(3);
  EXPECT_FALSE(IsOn("Value"));
  EXPECT_TRUE(IsOn("Unlimited"));
  EXPECT_TRUE(IsOn("Timer"));
  EXPECT_FALSE(IsOn("Full"));
  const std::string start = TextOf("Timer/Time");
  EXPECT_TRUE(start == "125:00" || start == "124:59") << start;
  // Ninety seconds off 125:00 leave 123:30, again with one second of slack.
  Clock::Set(Clock::Now().AddSeconds(90));
  RunFrames(3);
  const std::string later = TextOf("Timer/Time");
  EXPECT_TRUE(later == "123:30" || later == "123:29") << later;
}

TEST_F(EnergyViewsTest, TheBadgeOfClanEnergyShowsOnlyWhileGiftsWait) {
  EXPECT_FALSE(IsOn("Gifts"));
  GuildHelpListController::GetHelpCnt() = 3;
  RunFrames(2);
  EXPECT_TRUE(IsOn("Gifts"));
  EXPECT_EQ(TextOf("Gifts/Count"), "3");
  GuildHelpListController::GetHelpCnt() = 0;
  RunFrames(2);
  EXPECT_FALSE(IsOn("Gifts"));
}

TEST_F(EnergyViewsTest, ABoughtBoosterWhoseEndPassedWhileItsCooldownRunsCountsToTheCooldownsEnd) {
  UIViewController::ShowView(ViewDB::BuyEnergy);
  RunSeconds(0.5);
  EXPECT_FALSE(Get<Transform>("BuyEnergy/Panel/Body/Booster/Running")->IsActiveSelf());
  EXPECT_EQ(_energy->EnergyChargeTime.Value(), EnergyController::DefaultChargeMinute);

  User().Shop->AddPurchaseCount("EnergyBooster_0");
  ASSERT_TRUE(User().Shop->CheckEnergyBooster());
  // The purchase is recorded and its cooldown runs, but the stored end already lies an hour back,
  // so the two disagree.
  User().EnergyBoosterEndTime = Clock::Now().AddHours(-1);
  RunFrames(2);
  // The stored end itself has been replaced by the shop's, not just the text on the panel, and the
  // faster charge checked below goes with it.
  EXPECT_EQ(User().EnergyBoosterEndTime.Value(), User().Shop->GetEnergyBoosterExpiredTime());
  EXPECT_GT(User().EnergyBoosterEndTime.Value(), Clock::Now());
  EXPECT_TRUE(Get<Transform>("BuyEnergy/Panel/Body/Booster/Running")->IsActiveSelf());
  EXPECT_EQ(_energy->EnergyChargeTime.Value(), EnergyController::BoosterChargeMinute);
}

TEST_F(EnergyViewsTest, ABoughtBoostersLastMinuteCountsItsSeconds) {
  UIViewController::ShowView(ViewDB::BuyEnergy);
  User().Shop->AddPurchaseCount("EnergyBooster_0");
  // 3661 seconds are 61 minutes and one second; the spare second keeps the text at 61 minutes
  // while the frames run.
  User().EnergyBoosterEndTime = AppUtils::GetGameTime().AddSeconds(3661);
  RunFrames(2);
  const auto shown = [] { return Get<Text>("BuyEnergy/Panel/Body/Booster/Running/Timer/Label")->GetText(); };
  EXPECT_EQ(shown(), AppUtils::GetTwoDuration_Min(61));
  // Half a second over, so that the frames run in between do not cross a whole second.
  User().EnergyBoosterEndTime = AppUtils::GetGameTime().AddSeconds(61.5);
  RunFrames(2);
  EXPECT_EQ(shown(), AppUtils::GetTwoDuration_Min(1));
  User().EnergyBoosterEndTime = AppUtils::GetGameTime().AddSeconds(59.5);
  RunFrames(2);
  EXPECT_EQ(shown(), AppUtils::GetDuration_Sec(59));
  // It follows the game's time, also across a pause that the frames never saw.
  Clock::Advance(TimeSpan::FromSeconds(30));
  // Of the 59.5 seconds, 30 went with the clock and 1.1 go here, which leaves about 28.4, shown as
  // 28.
  RunSeconds(1.1f);
  EXPECT_EQ(shown(), AppUtils::GetDuration_Sec(28));
}

TEST_F(EnergyViewsTest, TheBoostersRecordIsWatchedAsFarAsTheShopHoldsItAtMostOnceAFrame) {
  UIViewController::ShowView(ViewDB::BuyEnergy);
  RunSeconds(0.5);
  const Ref<EnergyBoosterView> view = Get<EnergyBoosterView>("BuyEnergy/Panel/Body/Booster");
  ShopLocal& shop = *User().Shop;
  // The tab as it is before its first visit.
  shop.ShopItems.Remove("Energy");
  int signals = 0;
  Disposable watching;
  // Asks the view for a new observable each time, because what is watched depends on what the shop
  // holds at that moment. The old subscription is dropped first so that no change counts twice,
  // and the count is cleared after two frames so that a signal from subscribing itself is left
  // out.
  const auto watch = [&] {
    watching.Dispose();
    watching = view->GetObservableEnergy().Subscribe(view.Get(), [&] { ++signals; });
    RunFrames(2);
    signals = 0;
  };

  // Without the tab, the shop's tabs are watched: the tab's arrival is one signal.
  watch();
  // Asking for the tab's items creates the missing tab, and that is the change being watched for.
  shop.GetDailyItems("Energy");
  RunFrames(2);
  EXPECT_EQ(signals, 1);

  // With the tab but not the booster, the tab's entries: the first purchase adds it.
  watch();
  shop.AddPurchaseCount("EnergyBooster_0");
  RunFrames(2);
  EXPECT_EQ(signals, 1);

  // With the booster, its purchase count: two purchases in one frame are one signal, other entries none.
  watch();
  shop.AddPurchaseCount("EnergyBooster_0");
  shop.AddPurchaseCount("EnergyBooster_0");
  RunFrames(2);
  EXPECT_EQ(signals, 1);
  shop.GetDailyItems("Energy").Items.Set("Other", std::make_shared<ShopItemDailyLocal>());
  RunFrames(2);
  // The count was not cleared since the purchases, so a 1 here means the other entry added
  // nothing.
  EXPECT_EQ(signals, 1);
}

TEST_F(EnergyViewsTest, AGardenFullOfTheEventsFlowerLightsTheMeterAndSpeedsItUp) {
  SetEnergy(40);
  EXPECT_FALSE(IsOn("Glow"));
  EXPECT_FALSE(_energy->PossibleBooster.Value());

  // The running flower event, or else one whose booster the record marks as on.
  std::string event = FlowerBooster::EventKey(User());
  if (event.empty()) {
    for (const auto& row : GameData::All<GameData::LobbyEventData>()) {
      // The last row with a flower is the one kept.
      if (!row.FlowerItemKey.empty()) event = row.Key;
    }
    ASSERT_FALSE(event.empty());
    User().LobbyEventLocal->AddBoosterCount(event);
  }
  const std::string flower = GameData::Find<GameData::LobbyEventData>(event)->FlowerItemKey;
  std::string pot;
  int variant = -1;
  for (const auto& row : GameData::All<GameData::ChangeableObjectData>()) {
    // Looks for a pot and the variant of it that needs the event's flower. The check on variant
    // ends the search at the first match, and the index found also serves for the variant's
    // duration further down.
    for (size_t i = 0; i < row.NeedItemTypes.size() && variant < 0; ++i) {
      if (row.NeedItemTypes[i] == flower) pot = row.Key, variant = static_cast<int>(i);
    }
  }
  ASSERT_GE(variant, 0) << flower;
  // Fills the first pots and empties the others, so each call sets the whole garden whatever stood
  // there before.
  const auto plant = [&](int pots) {
    for (int index = 0; index < FlowerBooster::PotCount; ++index) {
      if (index < pots)
        User().MapData->SetChangeable("FlowerGardenCustom", index, pot, variant);
      else
        User().MapData->RemoveChangeable("FlowerGardenCustom", index);
    }
    // The records were written directly, so one message afterwards has the garden looked at again.
    MessageBroker::Publish(ChangeLobbyObjectMsg{"FlowerGardenCustom", 0, pot, variant});
    RunFrames(3);
  };

  // One pot short of full gives no bonus at all.
  plant(FlowerBooster::PotCount - 1);
  EXPECT_FALSE(IsOn("Glow"));
  EXPECT_FALSE(_energy->PossibleBooster.Value());

  plant(FlowerBooster::PotCount);
  EXPECT_TRUE(IsOn("Glow"));
  EXPECT_TRUE(_energy->PossibleBooster.Value());
  // The next point's time is shown as fast as it now runs.
  const std::string shown = TextOf("Timer/Time");
  // Turns the text back into seconds, so 12:34 gives 754; stoi stops at the colon by itself.
  const int seconds = std::stoi(shown) * 60 + std::stoi(shown.substr(shown.find(':') + 1));
  // The time shown is the real time left multiplied by the speed-up: with a bonus of 0.5, 100 real
  // seconds would show as 150 that run off faster. Two seconds are allowed for rounding.
  EXPECT_NEAR(seconds, _energy->LeftChargeTime().TotalSeconds() * (1 + EnergyController::EventSpeedUpBooster), 2);

  // Planted long enough ago that the first pot withers in a few seconds: the glow goes out by itself then.
  const DateTime now = Clock::Now();
  const int hours = GameData::Find<GameData::ChangeableObjectData>(pot)->ItemDurations[variant];
  // Plants with the clock set back by the flower's whole duration less three seconds, so that once
  // the clock is restored the pots have three seconds left.
  Clock::Set(now.AddHours(-hours).AddSeconds(3));
  plant(FlowerBooster::PotCount);
  Clock::Set(now);
  // The message sent while planting went out under the earlier time, so another one is needed now
  // that the clock is right again.
  MessageBroker::Publish(ChangeLobbyObjectMsg{"FlowerGardenCustom", 0, pot, variant});
  RunFrames(3);
  ASSERT_TRUE(IsOn("Glow"));
  // Outlasts the three seconds left, and no message is sent that could prompt the change.
  RunSeconds(5);
  EXPECT_FALSE(IsOn("Glow"));
  EXPECT_FALSE(_energy->PossibleBooster.Value());

  plant(0);
  EXPECT_FALSE(IsOn("Glow"));
  EXPECT_FALSE(_energy->PossibleBooster.Value());
}

}  // namespace
