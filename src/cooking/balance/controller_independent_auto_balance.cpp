/*
 * Picks a sub-level's hard, easy or default balance by its current run of losses. Lose events
 * raise a count stored by region and win events erase it, so a missing entry means no losses.
 * `GetLevelBalance` reads that count through `GetLoseCount`, whose -1 for a disabled feature leads
 * to the default balance. Grind sub-levels are never counted and have their own, simpler choice.
 */
#include "cooking/balance/controller_independent_auto_balance.h"

#include "base/format.h"
#include "base/math.h"
#include "base/strings.h"
#include "cooking/state/config/level_info.h"
#include "cooking/state/core/features.h"
#include "events/level_events.h"
#include "framework/text/parsing.h"

REGISTER_STATE_CONTROLLER(Controller_Independent_Auto_Balance);

namespace {

bool IsCounted(const SubLevelId& id) { return Features::IndependentAutoBalance() && !id.IsGrindSubLevel(); }

}  // namespace

void Controller_Independent_Auto_Balance::State_Region::Load(XmlNode node) {
  for (const std::string_view entry : Strings::SplitViews(node.FindAttr("progress").value_or(""), '|')) {
    const std::vector<std::string_view> fields = Strings::SplitViews(entry, ',');
    // An entry reads level, sub-level, count, as in `3,1,2|`. `Save` ends each one with a bar, and
    // the empty piece after the last bar is dropped here. One negative or unreadable number
    // discards its whole entry.
    if (fields.size() != 3) continue;
    const auto number = [&](int index) { return TrySafeParseToInt(fields[index]).value_or(-1); };
    if (number(0) >= 0 && number(1) >= 0 && number(2) >= 0) Losses.States.push_back({number(0), number(1), number(2)});
  }
}

void Controller_Independent_Auto_Balance::State_Region::Save(XmlNode node) const {
  std::string text;
  for (const auto& [level, subLevel, count] : Losses.States) text += Format("{0},{1},{2}|", level, subLevel, count);
  node.AddAttrValue("progress", text);
}

void Controller_Independent_Auto_Balance::PostLoad() {
  Listen(&Controller_Independent_Auto_Balance::OnLevelWin);
  Listen(&Controller_Independent_Auto_Balance::OnLevelLose);
}

const SubLevelBalanceInfo& Controller_Independent_Auto_Balance::GetLevelBalance(const SubLevelId& id,
                                                                                const SubLevelInfo& info,
                                                                                int failsAmount) const {
  if (failsAmount == -1 || !info.BalanceHard.IsBalanceLoaded || !info.BalanceEasy.IsBalanceLoaded)
    return info.BalanceDefault;
  const int losses = GetLoseCount(id);
  if (losses == -1) return info.BalanceDefault;
  // With a `failsAmount` of 3, counts of 0 to 2 give the hard balance and 3 gives the easy one.
  // The result refers into `info`, which must outlive it.
  return losses < failsAmount ? info.BalanceHard : info.BalanceEasy;
}

const SubLevelBalanceInfo& Controller_Independent_Auto_Balance::GetGrindBalance(const SubLevelInfo& info) const {
  return Features::IndependentAutoBalance() && info.BalanceHard.IsBalanceLoaded ? info.BalanceHard
                                                                                : info.BalanceDefault;
}

int Controller_Independent_Auto_Balance::GetLoseCount(const SubLevelId& id) const {
  if (!Features::IndependentAutoBalance()) return -1;
  const State_Region* region = _state.Find(id);
  const int* losses = region ? region->Losses.Find(id) : nullptr;
  return losses ? *losses : 0;
}

void Controller_Independent_Auto_Balance::OnLevelWin(const Level_Win& e) {
  if (!IsCounted(e.SubLevel)) return;
  Info_Levels_State<int>& losses = _state[e.SubLevel].Losses;
  losses.Remove(e.SubLevel);
  // Regions without losses are removed, so they take no room in the save.
  if (losses.States.empty()) _state.Remove(e.SubLevel);
  Owner->Save();
}

void Controller_Independent_Auto_Balance::OnLevelLose(const Level_Lose& e) {
  if (!IsCounted(e.SubLevel)) return;
  // `IsCounted` has ruled out the -1 of a disabled feature, so a first loss stores 1.
  _state[e.SubLevel].Losses.Set(e.SubLevel, Math::WrappingAdd(GetLoseCount(e.SubLevel), 1));
  Owner->Save();
}
