#pragma once

#include <memory>
#include <optional>

#include "base/date_time.h"
#include "base/reactive_dictionary.h"
#include "base/reactive_property.h"
#include "ids/item_type.h"

class Fields;

/// A feature's record, which is made when it is first needed.
template <class T>
T& EnsureRecord(std::shared_ptr<T>& record) {
  if (!record) record = std::make_shared<T>();
  return *record;
}

/// What every source of items saves.
struct ProductLocal {
  void Describe(Fields& f);
  /// Differs after each product, and repeats after a reload.
  int RandomSeed() const { return NumberGenerations; }

  /// Seconds gathered towards the running charge.
  float CumulativeTime = 0;
  int NumberGenerations = 0;
};

/// A producer that recharges.
struct ReachingItemProductLocal : ProductLocal {
  void Describe(Fields& f);

  ReactiveProperty<int> ProductAmount;
  int OrderCharging = 0;
};

/// A producer that is used up.
struct DisposableItemProductLocal : ProductLocal {
  void Describe(Fields& f);

  /// None while it charges.
  std::optional<int> ProductAmount;
};

NAMED_ENUM(ChestState, NotOpen, Opening, Opened);

struct ChestLocal : ProductLocal {
  void Describe(Fields& f);

  /// None until it opens.
  std::optional<int> ProductAmount;
  ReactiveProperty<ChestState> State;
};

/// A booster that has been switched on.
struct BoosterLocal {
  void Describe(Fields& f);

  DateTime StartTime = Clock::Now();
  DateTime LastProcess = Clock::Now();
};

struct TimerChangeLocal {
  void Describe(Fields& f);

  float CumulativeTime = 0;
};

/// What a mixer has been fed, and what it wants in all.
struct MixerLocal {
  void Describe(Fields& f);

  ReactiveDictionary<ItemType, int> MixerItem;
  ReactiveDictionary<ItemType, int> NeedItem;
};

/// The profile's one bonus to what producers and chests hold.
struct ProductBuffLocal {
  void Describe(Fields& f);

  ReactiveProperty<DateTime> ProductBuffStart;
  ReactiveProperty<DateTime> ProductBuffEnd;
  /// 0.2 is a fifth more.
  ReactiveProperty<float> BuffPer;
};
