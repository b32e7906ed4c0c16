/*
 * Keeps a season's saved passes and lets a working record mirror one of them. `DeepCopyFrom` first
 * copies the values, then subscribes, so later writes flow one way, from the mirror into the saved
 * record, until `Dispose`, `Clear` or another copy cuts the links. The season's record makes a
 * pass the first time its index is asked for and remembers which was played last.
 */
#include "lobby/features/passes/periodical_event_local.h"

#include "base/fields.h"

namespace {

template <class T>
void Forward(CompositeDisposable& links, ReactiveProperty<T>& from, ReactiveProperty<T>& to) {
  // Both sides are held by reference, so the target must outlive the subscription kept in `links`.
  links.Add(from.Subscribe([&to](const T& value) { to = value; }));
}

void Forward(CompositeDisposable& links, ReactiveCollection<int>& from, ReactiveCollection<int>& to) {
  // At once, not at the end of the frame: a save in between would keep the reward but lose its mark.
  links.Add(from.ObserveAnyChange().Subscribe([&from, &to] { to.Assign(from.Items()); }));
}

}  // namespace

void PeriodicalEventPassLocal::Describe(Fields& f) {
  f("Index", Index);
  f("Exp", Exp);
  f("IsVip", IsVip);
  f("GetRewardStep", GetRewardStep);
  f("GetRewardStepVip", GetRewardStepVip);
  f("CheckStart", CheckStart);
  f("CheckEnd", CheckEnd);
  f("IsRebalancingReserved", IsRebalancingReserved);
  f("CheckPassStart", CheckPassStart);
}

void PeriodicalEventPassLocal::DeepCopyFrom(PeriodicalEventPassLocal& data) {
  // The old links go first; otherwise the assignments below would write this record's values into
  // the one mirrored before.
  _links.Clear();
  Index = data.Index.Value();
  Exp = data.Exp.Value();
  IsVip = data.IsVip.Value();
  CheckStart = data.CheckStart.Value();
  CheckEnd = data.CheckEnd.Value();
  CheckPassStart = data.CheckPassStart.Value();
  IsRebalancingReserved = data.IsRebalancingReserved.Value();
  GetRewardStep.Assign(data.GetRewardStep.Items());
  GetRewardStepVip.Assign(data.GetRewardStepVip.Items());
  // A record copied from itself stays unlinked, since each property would otherwise forward into
  // itself.
  if (&data == this) return;
  Forward(_links, Index, data.Index);
  Forward(_links, Exp, data.Exp);
  Forward(_links, IsVip, data.IsVip);
  Forward(_links, CheckStart, data.CheckStart);
  Forward(_links, CheckEnd, data.CheckEnd);
  Forward(_links, IsRebalancingReserved, data.IsRebalancingReserved);
  Forward(_links, CheckPassStart, data.CheckPassStart);
  Forward(_links, GetRewardStep, data.GetRewardStep);
  Forward(_links, GetRewardStepVip, data.GetRewardStepVip);
}

void PeriodicalEventPassLocal::Dispose() { _links.Clear(); }

void PeriodicalEventPassLocal::Clear() {
  // Unlinking comes before the resets, or the zeros would reach the saved record and wipe its
  // progress.
  Dispose();
  Index = 0;
  Exp = 0;
  IsVip = false;
  CheckStart = false;
  CheckEnd = false;
  IsRebalancingReserved = false;
  CheckPassStart = false;
  GetRewardStep.Clear();
  GetRewardStepVip.Clear();
}

void PeriodicalEventLocal::Describe(Fields& f) {
  f("EventKey", EventKey);
  f("PassData", PassData);
  f("CheckStart", CheckStart);
  f("IsEventStarted", IsEventStarted);
  f("LatestPlayingPassIndex", LatestPlayingPassIndex);
  f("LatestPayingPassEndTime", LatestPayingPassEndTime);
  f("IsEndPopupShown", IsEndPopupShown);
  f("IsEventCompleteCheck", IsEventCompleteCheck);
  f("EventCompletedPassIndex", EventCompletedPassIndex);
}

PeriodicalEventPassLocal& PeriodicalEventLocal::GetPass(int index, DateTime endTime) {
  auto& pass = PassData[index];
  if (!pass) pass = std::make_shared<PeriodicalEventPassLocal>();
  // A record kept through a new season's `Clear` says 0; rebalancing compares it with the pass it stands for.
  pass->Index = index;
  LatestPlayingPassIndex = index;
  LatestPayingPassEndTime = endTime;
  return *pass;
}

// Unlike `GetPass`, this leaves the last played index and its end time as they are.
PeriodicalEventPassLocal& PeriodicalEventLocal::GetPassInitialize() {
  auto& pass = PassData[LatestPlayingPassIndex];
  if (!pass) {
    pass = std::make_shared<PeriodicalEventPassLocal>();
    pass->Index = LatestPlayingPassIndex;
  }
  return *pass;
}

// Null both for an index never made and for an entry holding an empty pointer.
const PeriodicalEventPassLocal* PeriodicalEventLocal::FindPass(int index) const {
  const auto found = PassData.find(index);
  return found == PassData.end() ? nullptr : found->second.get();
}

void PeriodicalEventLocal::Clear() {
  EventKey = std::string();
  CheckStart = false;
  IsEventStarted = false;
  LatestPlayingPassIndex = 0;
  IsEndPopupShown = false;
  IsEventCompleteCheck = false;
  EventCompletedPassIndex = -1;
  LatestPayingPassEndTime = DateTime::MinValue();
  // The records are reset in place, not erased, so a mirror that still forwards into one keeps a
  // valid target.
  for (auto& [index, pass] : PassData) {
    if (pass) pass->Clear();
  }
}
