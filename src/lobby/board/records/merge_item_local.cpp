#include "lobby/board/records/merge_item_local.h"

#include "base/unbuilt.h"

void MergeItemLocal::Describe(Fields& f) {
  UNBUILT("merge board: the records of an item's features, and its inventory and advert flags");
  f("ItemType", ItemType);
  f("InsideBubble", InsideBubble);
  f("Lock", Lock);
  f("Visibility", Visibility);
  f("CreateTime", CreateTime);
  f("PossibleBoard", PossibleBoard);
  f("IsDisable", IsDisable);
  f.KeepUnknown(_unknown);
}

std::shared_ptr<MergeItemLocal> MergeItemLocalFactory::CreateDefault(ItemType type) {
  auto item = std::make_shared<MergeItemLocal>();
  item->ItemType = type;
  return item;
}
