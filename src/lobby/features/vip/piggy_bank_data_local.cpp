/*
 * Keeps the saved piggy banks and pays points into them. AddVipBank goes through Add, which skips
 * disabled banks, holds the amount between 0 and MaxPoint and reports what really went in.
 */
#include "lobby/features/vip/piggy_bank_data_local.h"

#include "base/math.h"
#include "base/message_broker.h"
#include "lobby/ui/rewards/ui_event_handle_manage.h"

namespace {

const GameData::Kind<GameData::Shop_PiggyBankData> Rows;

}  // namespace

void GameData::Shop_PiggyBankData::Describe(Fields& f) {
  f("MaxPoint", MaxPoint);
  f("EarnRatios", EarnRatios);
  f("Vip", Vip);
}

void PiggyBankLocal::Describe(Fields& f) {
  f("Amount", Amount);
  f("Level", Level);
  f("Enabled", Enabled);
}

void PiggyBankDataLocal::Describe(Fields& f) {
  f("Banks", Banks);
  f.KeepUnknown(_unknown);
}

int PiggyBankDataLocal::Add(const GameData::Shop_PiggyBankData& bank, int amount) {
  PiggyBankLocal& saved = Banks[bank.Key];
  if (!saved.Enabled) return 0;
  const int before = saved.Amount;
  // The saturating sum keeps a huge amount from overflowing before the clamp. With 95 saved, 10
  // paid in and a MaxPoint of 100, 100 is stored and 5 returned.
  saved.Amount = Math::Clamp(Math::SaturatingAdd(before, amount), 0, bank.MaxPoint);
  return saved.Amount - before;
}

void PiggyBankDataLocal::AddVipBank(int amount, bool show) {
  bool hasGained = false;
  for (const auto& bank : GameData::All<GameData::Shop_PiggyBankData>()) {
    if (bank.Vip && Add(bank, amount) > 0) hasGained = true;
  }
  // If every VIP bank is full or disabled, nothing flies.
  if (show && hasGained) {
    if (const auto hub = UIEventHandleManage::Instance()) hub->FlyToVipPiggy().Forget();
  }
  MessageBroker::Publish(VipPiggyBankChanged{});
}
