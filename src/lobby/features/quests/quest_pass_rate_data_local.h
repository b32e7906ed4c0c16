#pragma once

#include "base/date_time.h"
#include "base/unbuilt.h"
#include "lobby/board/records/merge_board_ident.h"

/// When the boards' quests were started and cleared.
struct QuestPassRateDataLocal {
  UNBUILT("quests: the saved lists");

  NAMED_MEMBER_ENUM(Status, Start = 1, Clear);

  struct Data {
    int Id = 0;
    QuestPassRateDataLocal::Status Status = Status::Start;
    MergeBoardIdent Category = MergeBoardIdent::None;
    int RepeatCount = 0;
    int ConnectCount = 0;
    /// The minimum if it was never started.
    DateTime StartDate = {};
  };
};
