#pragma once

#include <string>

#include "base/date_time.h"
#include "base/fields.h"
#include "base/reactive_collection.h"
#include "base/reactive_property.h"

/// The current season of the pass: its window for this player, experience, VIP and what was received.
struct SeasonPassLocal {
  void Describe(Fields& f);
  /// Drops everything of the season before.
  void Clear();

  std::string Name;
  ReactiveProperty<int> Exp;
  ReactiveProperty<DateTime> StartTime;
  ReactiveProperty<DateTime> EndTime;
  ReactiveProperty<bool> IsVip;
  ReactiveProperty<int> UnlockStep;
  ReactiveCollection<int> GetRewardStep;
  ReactiveCollection<int> GetRewardStepVip;
  ReactiveCollection<int> QuestOpened;
  ReactiveCollection<int> QuestCompleted;

 private:
  UnknownMembers _unknown;
};
