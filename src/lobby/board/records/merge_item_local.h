#pragma once

#include <memory>

#include "base/date_time.h"
#include "base/fields.h"
#include "ids/item_type.h"

struct BoosterLocal;
struct ChestLocal;
struct DisposableItemProductLocal;
struct MixerLocal;
struct ReachingItemProductLocal;
struct TimerChangeLocal;

NAMED_ENUM(ItemVisibility, Visible, HiddenWithVisibleInside);

/// One saved item on a board, in its stack or in the inventory. Known by its identity, so always shared.
struct MergeItemLocal {
  void Describe(Fields& f);

  /// Neither locked, bubbled, hidden nor disabled.
  bool IsUsable() const { return !Lock && !InsideBubble && Visibility == ItemVisibility::Visible && !IsDisable; }
  /// One that quests may count and take. `None` stands for any type.
  bool IsNormal(::ItemType target = ::ItemType::None) const {
    return (target == ::ItemType::None || target == ItemType) && PossibleBoard && IsUsable();
  }
  /// Made of saved values only, so that a reload changes no outcome.
  int RandomSeed() const;

  ::ItemType ItemType = ::ItemType::None;
  bool InsideBubble = false;
  bool Lock = false;
  ItemVisibility Visibility = ItemVisibility::Visible;
  DateTime CreateTime = Clock::Now();
  /// Drawn from its board's own chance as it is first placed there; 0 until then, and in records saved before items
  /// had one, whose seed is then their creation time.
  int Seed = 0;
  // Each feature makes its record when it first needs it (feature_records.h).
  std::shared_ptr<ReachingItemProductLocal> ReachingItemProduct;
  std::shared_ptr<ReachingItemProductLocal> SelfReachingItemProduct;
  std::shared_ptr<DisposableItemProductLocal> DisposableItemProduct;
  std::shared_ptr<ChestLocal> Chest;
  std::shared_ptr<BoosterLocal> Booster;
  std::shared_ptr<TimerChangeLocal> TimerChange;
  std::shared_ptr<MixerLocal> Mixer;
  /// It lies within the rows in play.
  bool PossibleBoard = true;
  bool Stored = false;
  /// It left the inventory, and has not been dropped anywhere since.
  bool FromStored = false;
  /// It lies on an expansion row that has not been bought.
  bool IsDisable = false;
  /// An advert may pop its bubble.
  bool IsSpeedAd = false;

 private:
  UnknownMembers _unknown;
};

/// Describes an item to be made.
struct ItemLocalInfo {
  ItemType Type = ItemType::None;
  DateTime CreateTime = Clock::Now();
  ItemVisibility Visible = ItemVisibility::Visible;
  bool Bubble = false;
  bool IsLock = false;
  bool IsDisable = false;
  bool SpeedAd = false;
};

namespace MergeItemLocalFactory {

/// A hidden item is always locked.
std::shared_ptr<MergeItemLocal> Create(const ItemLocalInfo& info);
/// Visible, free and made now.
std::shared_ptr<MergeItemLocal> CreateDefault(ItemType type);

}  // namespace MergeItemLocalFactory
