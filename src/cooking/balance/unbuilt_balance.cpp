// Stand-ins that give way to the real definitions as soon as those are linked.

#include "base/unbuilt.h"
#include "cooking/balance/controller_independent_auto_balance.h"
#include "cooking/balance/distributor_auto_balance_data.h"
#include "cooking/state/config/level_info.h"

UNBUILT("auto-balance");

// The id and the integer play no part in this result: it depends on the info alone.
[[gnu::weak]] const SubLevelBalanceInfo& Controller_Independent_Auto_Balance::GetLevelBalance(const SubLevelId&,
                                                                                              const SubLevelInfo& info,
                                                                                              int) const {
  return info.BalanceDefault;
}
// Nothing is copied: the caller gets a reference to the BalanceDefault of `info`, so it must not
// be kept longer than that record.
[[gnu::weak]] const SubLevelBalanceInfo& Distributor_Auto_Balance_Data::GetGrindBalance(const SubLevelInfo& info) {
  return info.BalanceDefault;
}
