#include "lobby/economy/energy_controller.h"
#include "lobby/economy/fund_controller.h"
#include "lobby/features/vip/piggy_bank_controller.h"
#include "lobby/features/vip/subscribe_vip_controller.h"
#include "support/lobby_test.h"

namespace {

using VipTest = LobbyTest;

TEST_F(VipTest, PointsRaiseTheLevelAndOnlyARunningSubscriptionPaysItsPerks) {
  GameData::Load(R"({"VipLevel": [{"Key": 1, "Level": 1, "NeedVipPoint": 10, "ExtraLevelCoin": 15},
                                  {"Key": 2, "Level": 2, "NeedVipPoint": 10, "NeedTotalUSD": 5}]})");
  OpenLobby(R"({"GameLockSetting": {"ChestTutorialComplete": true}})");
  const auto vip = SubscribeVIPController::Instance();
  FundController::Instance()->AddCurrency(Currencies::VipPoint, 10);
  RunScript("wait-for VipPoint/Card");
  EXPECT_EQ(vip->VipLevel().Value(), 1);
  EXPECT_EQ(SubscribeVIPController::GetWinGold(110), 110);

  vip->SetSubscription(Clock::UtcNow().AddDays(7));
  EXPECT_EQ(SubscribeVIPController::GetWinGold(110), 126);
  UserProfileSaveController::Instance()->Save(true);
  Clock::Advance(TimeSpan::FromDays(8));
  OpenLobby("");
  EXPECT_EQ(SubscribeVIPController::Instance()->VipStatus().Value(), SubscribeStatus::Expired);
}

TEST_F(VipTest, EachPiggyBankFillsFromItsOwnSourceUpToItsMaximum) {
  GameData::Load(R"({"Shop_PiggyBank": [{"Key": "Energy", "MaxPoint": 25, "EarnRatios": {"ConsumeEnergy": 2}},
                                        {"Key": "Vip", "MaxPoint": 8, "Vip": true}]})");
  OpenLobby();
  const auto banks = PiggyBankController::Instance();
  for (const auto& [energy, vip] : {std::pair(20, 5), {25, 8}}) {
    EnergyController::Instance()->UseEnergy(10, AnalyticsController::EnergySpent::Etc);
    User().PiggyBankData->AddVipBank(5, false);
    EXPECT_EQ(std::pair(banks->GetPoints("Energy"), banks->GetPoints("Vip")), std::pair(energy, vip));
  }
}

}  // namespace
