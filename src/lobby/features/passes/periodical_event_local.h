#pragma once

#include <map>
#include <memory>
#include <string>

#include "base/date_time.h"
#include "base/disposable.h"
#include "base/reactive_collection.h"
#include "base/reactive_property.h"

class Fields;

/// What the profile keeps of one week's pass of the botanic garden.
struct PeriodicalEventPassLocal {
  PeriodicalEventPassLocal() = default;
  PeriodicalEventPassLocal(const PeriodicalEventPassLocal&) = delete;
  PeriodicalEventPassLocal& operator=(const PeriodicalEventPassLocal&) = delete;
  ~PeriodicalEventPassLocal() { Dispose(); }
  void Describe(Fields& f);

  /// Makes this a live copy of `data`: what is written here reaches `data` at once, so that a save in the same frame
  /// keeps it. Writing into `data` does not reach the copy. Call `Dispose` first when it mirrored another.
  void DeepCopyFrom(PeriodicalEventPassLocal& data);
  /// Stops forwarding.
  void Dispose();
  /// Back to a fresh record, and no longer a copy.
  void Clear();

  ReactiveProperty<int> Index{0};
  ReactiveProperty<int> Exp{0};
  ReactiveProperty<bool> IsVip{false};
  /// Steps whose free reward was taken, in the order taken.
  ReactiveCollection<int> GetRewardStep;
  /// The same for the golden track; step 0 marks its purchase.
  ReactiveCollection<int> GetRewardStepVip;
  ReactiveProperty<bool> CheckStart{false};
  ReactiveProperty<bool> CheckEnd{false};
  /// The next pass takes the easy step table.
  ReactiveProperty<bool> IsRebalancingReserved{false};
  ReactiveProperty<bool> CheckPassStart{false};

 private:
  CompositeDisposable _links;
};

/// What the profile keeps of the current season of the botanic garden.
struct PeriodicalEventLocal {
  void Describe(Fields& f);

  /// The pass of `index`, made when missing; it becomes the one played last, ending at `endTime`.
  PeriodicalEventPassLocal& GetPass(int index, DateTime endTime);
  /// The pass played last, made when missing.
  PeriodicalEventPassLocal& GetPassInitialize();
  const PeriodicalEventPassLocal* FindPass(int index) const;
  /// For another season. The passes keep their places but start afresh.
  void Clear();

  ReactiveProperty<std::string> EventKey{std::string()};
  std::map<int, std::shared_ptr<PeriodicalEventPassLocal>> PassData;
  /// The season's start dialogue was played.
  ReactiveProperty<bool> CheckStart{false};
  /// The player opened the pass at least once.
  ReactiveProperty<bool> IsEventStarted{false};
  int LatestPlayingPassIndex = 0;
  DateTime LatestPayingPassEndTime = DateTime::MinValue();
  bool IsEndPopupShown = false;
  /// The plant book was seen after the plant was grown.
  bool IsEventCompleteCheck = false;
  /// The pass in which the plant was first found grown; -1 while it is not.
  int EventCompletedPassIndex = -1;
};
