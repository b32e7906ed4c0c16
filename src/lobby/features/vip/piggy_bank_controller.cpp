/*
 * Turns earned amounts into points in the profile's saved piggy banks and tells the rest of the
 * lobby through the message broker. AddAmount stores the points at once and also sums them per
 * bank in `_unshown`, so that SetPoints can later announce one total for each bank.
 */
#include "lobby/features/vip/piggy_bank_controller.h"

#include "base/math.h"
#include "base/message_broker.h"
#include "boot/lobby_bindings.h"
#include "boot/profile/user_data.h"
#include "lobby/data/rows/base_rows.h"

namespace {

const LobbyController<PiggyBankController> Bound{LobbySlot::PiggyBankController};

}  // namespace

PiggyBankController::PiggyBankController(Container& container) : _banks(container.Resolve<UserData>()->PiggyBankData) {
  Global<Ref<PiggyBankController>>() = this;
}

Ref<PiggyBankController> PiggyBankController::Instance() { return Global<Ref<PiggyBankController>>(); }

void PiggyBankController::AddAmount(int amount, PointEarnType earnType) {
  for (const auto& bank : GameData::All<GameData::Shop_PiggyBankData>()) {
    const float* ratio = bank.EarnRatios.Find(earnType);
    if (!ratio) continue;
    // Add returns what fitted under the bank's cap, so points lost to a full bank are never
    // announced. With a ratio of 0.5, an amount of 3 gives 1.5 before ToInt makes it whole.
    if (const int gained = _banks->Add(bank, Math::ToInt(amount * *ratio)); gained > 0) _unshown[bank.Key] += gained;
    MessageBroker::Publish(PiggyBankUpdate{bank.Key});
  }
}

void PiggyBankController::SetPoints() {
  // The exchange empties `_unshown` before the first message goes out, so a handler that earns new
  // points fills a fresh map and cannot disturb this loop.
  for (const auto& [key, points] : std::exchange(_unshown, {}))
    MessageBroker::Publish(PiggyBankPointsEarned{key, points});
}

int PiggyBankController::GetPoints(std::string_view key) const {
  const PiggyBankLocal* bank = _banks->GetData(key);
  return bank ? bank->Amount : 0;
}

void PiggyBankController::SetPiggyBank(const std::string& key) {
  ++_banks->Banks[key].Level;
  MessageBroker::Publish(PiggyBankUpdate{key});
}

int PiggyBankController::GetTaskAmassDiamond() { return GameData::Game_BaseData::ValueOf("TaskAmassDiamond"); }

int PiggyBankController::GetLevelAmassDiamond() { return GameData::Game_BaseData::ValueOf("LevelAmassDiamond"); }

int PiggyBankController::GetGrindLevelAmassDiamond() {
  return GameData::Game_BaseData::ValueOf("GrindLevelAmassDiamond");
}
