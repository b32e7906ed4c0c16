#pragma once

#include <string>
#include <vector>

#include "base/date_time.h"

struct FlowerBoardQuestLocal;

/// The weekly flower delivery: Monday to Wednesday it is open, then a break, then the rest of the week goes to the
/// botanic event. It only moves on while the flower board's window is set up or shown.
namespace FlowerDelivery {

enum FlowerEventType { IsProgress = 0, OnCoolTime = 1, IsPeriodical = 2 };

/// Monday 00:00 of the week; on a Sunday, the coming Monday.
DateTime WeekStart(DateTime now);
/// Wednesday 23:59:59.
DateTime GetEventCompleteDate(DateTime now);
/// Friday 00:00.
DateTime GetBreakFinishDate(DateTime now);
/// The next Monday 00:00.
DateTime GetNextOpenDate(DateTime now);

/// Decides the phase and its end, and stores them.
void ChangeOpenDateType(FlowerBoardQuestLocal& record);
/// Checks the stored phase when the phase timer starts.
void SetCompleteTime(FlowerBoardQuestLocal& record);

/// The need of the next level, or of the highest one.
int GetNextNeedExp(int level);
std::vector<std::string> GetRewardItems(int level);
std::vector<int> GetRewardItemCounts(int level);
/// The last of an unbroken run of level rows from "1", at most 99.
int MaxLevel();
/// While the delivery is open and the count has reached the level's need.
bool IsRewardDue(const FlowerBoardQuestLocal& record);
/// Grants one level gift when it is due.
bool TryGetReward(FlowerBoardQuestLocal& record);

}  // namespace FlowerDelivery
