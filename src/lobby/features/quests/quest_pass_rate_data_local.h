#pragma once

#include <utility>
#include <vector>

#include "analytics/events/lobby_reports.h"
#include "base/date_time.h"
#include "base/fields.h"
#include "base/reactive_dictionary.h"
#include "ids/merge_board_ident.h"

/// When the boards' quests were started and cleared. Saved under short keys.
struct QuestPassRateDataLocal {
  using Status = AnalyticsController::QuestPassStatus;

  struct Data {
    void Describe(Fields& f);

    int Id = 0;
    QuestPassRateDataLocal::Status Status = Status::Start;
    MergeBoardIdent Category = MergeBoardIdent::None;
    int RepeatCount = 0;
    /// Lobby starts seen while the quest was open.
    int ConnectCount = 0;
    /// The minimum if it was never started.
    DateTime StartDate = DateTime::MinValue();
  };

  void Describe(Fields& f);

  /// A lobby start.
  void IncConnectCount();
  /// Answers the category's count, and the record.
  std::pair<int, const Data*> SetStatus(MergeBoardIdent ident, int id, Status status);
  void IncCategoryCount(MergeBoardIdent ident);
  int GetCategoryCount(MergeBoardIdent ident) const;

  ReactiveDictionary<MergeBoardIdent, int> CategoryRepeatCount;
  std::vector<Data> Datas;
};
