/*
 * Puts a confirmation in front of spending gems, and leaves the question itself to the current
 * Starter_Common.
 */
#include "lobby/economy/gem_question.h"

#include "cooking/state/core/starter_common.h"
#include "lobby/economy/fund_controller.h"

namespace GemQuestion {

void ThenSpend(int gems, Action<> spend) {
  const Ref<FundController> fund = FundController::Instance();
  const Ref<Starter_Common> starter = Starter_Common::AbstractInstance();
  if (!starter || (fund && !fund->EnoughJewel(gems))) return spend();
  starter->ConfirmGems(gems, std::move(spend));
}

Promise<bool> Ask(int gems) {
  const Ref<Starter_Common> starter = Starter_Common::AbstractInstance();
  // With no starter there is nobody to ask, so the answer counts as yes.
  return starter ? starter->AskGems(gems) : Promise<bool>::Resolved(true);
}

}  // namespace GemQuestion
