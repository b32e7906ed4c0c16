/*
 * Works out the VIP level from the profile's points and dollars spent. Nothing is cached, so each
 * call reflects the profile as it stands.
 */
#include "lobby/features/vip/vip_level_data.h"

#include "boot/profile/user_data.h"
#include "lobby/shop/billing/purchase_data_local.h"

namespace {

const GameData::Kind<GameData::VipLevelData> Levels;

float TotalUSD(const UserData& user) { return static_cast<float>(user.PurchaseData->TotalUSD); }

}  // namespace

void GameData::VipLevelData::Describe(Fields& f) {
  f("Level", Level);
  f("NeedVipPoint", NeedVipPoint);
  f("NeedTotalUSD", NeedTotalUSD);
  f("BackpackSpace", BackpackSpace);
  f("ExtraLevelCoin", ExtraLevelCoin);
  f("ExtraShopDiamond", ExtraShopDiamond);
}

int VipLevelData::GetVIPLevel() {
  const auto& user = UserData::Instance();
  if (!user) return 0;
  for (const auto& level : GameData::AllReversed<GameData::VipLevelData>()) {
    // Both thresholds must be met. The walk starts at the table's end and stops at the first
    // match, so the rows must run from the lowest level to the highest.
    if (user->VipPoint.Value() >= level.NeedVipPoint && TotalUSD(*user) >= level.NeedTotalUSD) return level.Level;
  }
  return 0;
}
