// The kitchen's cheats for the testers' menu: each ends the level or serves a customer the way play would.
#include <algorithm>

#include "cooking/kitchen/customers/effect_order_fly.h"
#include "cooking/kitchen/customers/place_visitor.h"
#include "cooking/kitchen/customers/visitor.h"
#include "cooking/kitchen/starter_kitchen.h"
#include "cooking/kitchen/taps/src_tap_selection.h"
#include "cooking/state/campaign/controller_grind.h"
#include "cooking/state/core/configs.h"
#include "cooking/state/flow/controller_level.h"

// These cheats steer a running level to a win, a loss or a served order by changing the counters,
// flags and timers that the ordinary checks read. A win goes through WinLevel, or through the
// timer on a grind level. A loss is staged by breaking the first limit or by pulling the first
// target below its goal, and the regular end logic is left to notice it. Once _levelFinished is
// set, the level-ending and serving cheats do nothing.
void Starter_Kitchen::DebugWinLevel() {
  if (_levelFinished) return;
  if (IsGrindLevel()) {
    // The line below subtracts from _grindTime, so it must be filled first. With 120 seconds the
    // timer jumps to 119, and a timer already past that keeps its value.
    if (_grindTime.IsZero()) _grindTime = Controller_Grind::Instance()->FindRegionLevelTime();
    // The grind's own timer ends it, with the time rewards that fall due on the way.
    GrindTimer = std::max(GrindTimer, _grindTime.Sec() - 1);
    return;
  }
  // Tips are collected before WinLevel, which totals the rewards and sets _levelFinished; GrabTip
  // counts nothing after that.
  ForceGrabTips();
  WinLevel();
}

void Starter_Kitchen::DebugLoseLimits() {
  Controller_Level& level = *Controller_Level::Instance();
  if (_levelFinished || !level.IsLevelActive() || !level.IsCurSubLevelInfoExist()) return;
  const std::vector<LevelLimit>& limits = level.CurSubLevelInfoLimits();
  if (limits.empty()) return;
  // Only the first limit is broken, by raising the same counter or flag that CheckLimit tests for
  // its type.
  switch (limits.front().Type) {
    case LevelLimit::Types::NotOvercook: ++_state.OvercookCount; break;
    case LevelLimit::Types::DontUseTrash: ++_state.UseTrashCount; break;
    case LevelLimit::Types::DontUseBoosters: ++_state.UseBoosterCount; break;
    case LevelLimit::Types::PerfectServing: ++_state.TapNotInOrderCount; break;
    case LevelLimit::Types::NotAwayVisitors:
      // The flag guards the statistics, so repeated calls record one departure, as in
      // AwayVisitorForLimit.
      if (!_awayVisitor) _state.Stats->ApplyAwayVisitor();
      _awayVisitor = true;
      break;
    case LevelLimit::Types::None: return;
  }
  // The lose window shows where the limit was broken: here, where the first target counts.
  _limitEventPosition.clear();
  _limitEventScaleCoeff.clear();
  AddLimitPoint(TargetCounterPosition());
}

void Starter_Kitchen::DebugLoseTargets() {
  if (_levelFinished) return;
  if (const LevelTarget* target = CurrentTarget()) {
    const int goal = GetTargetCount(*target);
    int* counter = nullptr;
    switch (target->Type) {
      case LevelTarget::Types::Dishes: counter = &_state.SellDishCount; break;
      case LevelTarget::Types::Likes: counter = &_state.LikesCount; break;
      case LevelTarget::Types::Combo: counter = &_state.ComboMoneyCount; break;
      case LevelTarget::Types::Money:
      case LevelTarget::Types::Tips:
      case LevelTarget::Types::Visitors:
      case LevelTarget::Types::Contest: break;
    }
    const bool money = target->Type == LevelTarget::Types::Money;
    // Only a target already met needs undoing: with a goal of 10 and 12 dishes sold, the counter
    // drops to 5. Money has no plain counter to point at, so it is set through SetMoney.
    if ((counter && *counter >= goal) || (money && _state.MoneyCount() >= goal)) {
      if (money) {
        _state.SetMoney(goal / 2);
      } else {
        *counter = goal / 2;
      }
      DebugEmbeddingConditionLose();
    }
  }
  AddLimitPoint({});
}

void Starter_Kitchen::DebugEmbeddingConditionLose() {
  // The level then ends as it would: its clock runs out, or its last customer has gone.
  if (IsCurSubLevelWithTimer()) {
    _state.LevelTimer = MaxLevelTimer();
    return;
  }
  FreeAllVisitors();
  // Every order is marked as spawned and done, bonus customers included: 20 orders and 3 bonus
  // customers give a done count of 23.
  const int orders = static_cast<int>(CurOrders().size());
  _state.SpawnVisitorCount = _state.CurOrderIndex = orders;
  _state.DoneVisitorCount = orders + _state.TotalBonusSpawned;
}

bool Starter_Kitchen::DebugApplyOrderToNeedy() {
  if (_levelFinished) return false;
  std::vector<Ref<Visitor>> needy;
  for (const Ref<Place_Visitor>& place : Place_Visitors()) {
    const Ref<Visitor>& visitor = place->CurrentVisitor;
    // Customers still walking or already fully served are left out.
    if (place->IsBusy() && visitor && !visitor->IsMoved() && !visitor->IsAllOrdersComplete()) needy.push_back(visitor);
  }
  // The least patience left is the most need.
  std::ranges::stable_sort(needy, {}, [](const Ref<Visitor>& visitor) { return visitor->TipCoef(); });
  const std::vector<Ref<Src_Tap_Selection>> sources = Src_Tap_Selection::Instances();
  const Effect_Order_Fly::WaiterServing carried;
  for (const Ref<Visitor>& visitor : needy) {
    // The first successful serve ends the search, so one call serves at most once.
    for (const Ref<Src_Tap_Selection>& source : sources) {
      if (source && visitor && source->TryAutoServe(*visitor)) return true;
    }
  }
  return false;
}

void Starter_Kitchen::SetDebugAutoApplyOrders(bool on) {
  // Switching on needs the debug GUI setting; switching off works regardless.
  _debugAutoApplyOrders = on && Configs::Current().EnableDebugGUI;
}

void Starter_Kitchen::AddComboMoney(int count) {
  if (_levelFinished) return;
  // This writes to _state directly because the kitchen's own AddMoney drops gold in combo mode.
  _state.AddMoney(count);
}
