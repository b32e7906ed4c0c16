// The lobby answers what the kitchens ask of its VIP subscription and fund.

#include "boot/profile/user_data.h"
#include "economy/shared_economy.h"
#include "lobby/economy/fund_controller.h"
#include "lobby/features/vip/piggy_bank_controller.h"
#include "lobby/features/vip/subscribe_vip_controller.h"

namespace {

// An empty answer means that there is no VIP controller to ask, which differs from any status that
// it could report.
std::optional<ReadOnlyReactiveProperty<SubscribeStatus>> VipStatus() {
  if (const auto vip = SubscribeVIPController::Instance()) return vip->VipStatus();
  return std::nullopt;
}

bool HasFund() { return static_cast<bool>(FundController::Instance()); }

void AddStar(int value, AnalyticsController::StarEarnedBy reason) {
  if (const auto fund = FundController::Instance()) fund->AddStar(value, reason);
}

// Fills the piggy bank for a finished level, by an amount that depends on `grindLevel`, and then
// adds the stage's VIP points. An extra map level stops after the bank. Without a profile nothing
// happens.
void GrantLevelRewards(bool grindLevel, bool extraMapLevel) {
  const std::shared_ptr<UserData>& profile = UserData::Instance();
  if (!profile) return;
  profile->PiggyBankData->AddVipBank(
      grindLevel ? PiggyBankController::GetGrindLevelAmassDiamond() : PiggyBankController::GetLevelAmassDiamond(),
      true);
  if (extraMapLevel) return;
  FundController::AddVipPoint(SubscribeVIPController::GetPointByStage(), AnalyticsController::VipPointEarnedBy::Stage);
}

// Runs during static initialisation, for its side effect; the value itself is not used. Only
// function addresses are stored, so no controller needs to exist yet: `VipStatus`, `HasFund` and
// `AddStar` look theirs up when called.
const bool Registered = [] {
  SharedEconomy::Answers& answers = SharedEconomy::Registered();
  answers.VipGift = &SubscribeVIPController::GetGift;
  answers.VipWinGold = &SubscribeVIPController::GetWinGold;
  answers.VipShopDiamond = &SubscribeVIPController::GetShopDiamond;
  answers.VipPointByBuy = &SubscribeVIPController::GetPointByBuy;
  answers.VipPointByStage = &SubscribeVIPController::GetPointByStage;
  answers.VipStatus = &VipStatus;
  answers.HasFund = &HasFund;
  answers.AddStar = &AddStar;
  answers.AddVipPoint = &FundController::AddVipPoint;
  answers.GrantLevelRewards = &GrantLevelRewards;
  return true;
}();

}  // namespace
