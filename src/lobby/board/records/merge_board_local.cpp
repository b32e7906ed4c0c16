#include "lobby/board/records/merge_board_local.h"

#include "base/unbuilt.h"

std::shared_ptr<MergeBoardLocal> MergeBoardLocal::CreateBoard(MergeBoardIdent) {
  UNBUILT("merge board: the layouts");
  return nullptr;
}

void MergeBoardLocal::Describe(Fields& f) {
  f("BoardIdent", BoardIdent);
  f("BoardItems", BoardItems);
  f("CreateTime", CreateTime);
  f("LastProcessingTime", LastProcessingTime);
  f("Stack", Stack);
  f.KeepUnknown(_unknown);
}
