/*
 * Saves and reads one item's record, derives its random seed and makes new items. The seed mixes a
 * fixed part with the generation counts of the item's product features, so it changes as the item
 * produces and comes back the same after a reload.
 */
#include "lobby/board/records/merge_item_local.h"

#include "lobby/board/records/feature_records.h"

void MergeItemLocal::Describe(Fields& f) {
  f("ItemType", ItemType);
  f("InsideBubble", InsideBubble);
  f("Lock", Lock);
  f("Visibility", Visibility);
  f("CreateTime", CreateTime);
  f("Seed", Seed);
  f("ReachingItemProduct", ReachingItemProduct);
  f("SelfReachingItemProduct", SelfReachingItemProduct);
  f("DisposableItemProduct", DisposableItemProduct);
  f("Chest", Chest);
  f("Booster", Booster);
  f("TimerChange", TimerChange);
  f("Mixer", Mixer);
  f("PossibleBoard", PossibleBoard);
  f("Stored", Stored);
  f("FromStored", FromStored);
  f("IsDisable", IsDisable);
  f("IsSpeedAd", IsSpeedAd);
  f.KeepUnknown(_unknown);
  // Keeps Create's rule for records that were read: only a bubbled item may have IsSpeedAd.
  f.AfterRead([this] { IsSpeedAd = IsSpeedAd && InsideBubble; });
}

// A feature without a record counts as 0. With a Seed of 12 and one producer at 3 generations the
// result is 12 ^ 3 = 15; after its next product it is 12 ^ 4 = 8.
int MergeItemLocal::RandomSeed() const {
  const auto seedOf = [](const auto& feature) { return feature ? feature->RandomSeed() : 0; };
  const int64_t ticks = CreateTime.Ticks();
  // The creation time would tie every product to the frame the board was opened on.
  const int own = Seed != 0 ? Seed : static_cast<int>(ticks ^ (ticks >> 32));
  return own ^ seedOf(ReachingItemProduct) ^ seedOf(SelfReachingItemProduct) ^ seedOf(DisposableItemProduct) ^
         seedOf(Chest);
}

std::shared_ptr<MergeItemLocal> MergeItemLocalFactory::Create(const ItemLocalInfo& info) {
  // Seed stays 0 here, so RandomSeed goes by the creation time until MergeBoardLocal::Seed draws
  // one.
  auto item = std::make_shared<MergeItemLocal>();
  item->ItemType = info.Type;
  item->CreateTime = info.CreateTime;
  item->Visibility = info.Visible;
  item->InsideBubble = info.Bubble;
  item->Lock = info.IsLock || info.Visible != ItemVisibility::Visible;
  item->IsDisable = info.IsDisable;
  item->IsSpeedAd = info.Bubble && info.SpeedAd;
  return item;
}

std::shared_ptr<MergeItemLocal> MergeItemLocalFactory::CreateDefault(ItemType type) { return Create({.Type = type}); }
