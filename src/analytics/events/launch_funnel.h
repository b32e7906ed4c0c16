#pragma once

#include "base/enum.h"

// How far a new player gets through the first minutes.
namespace AnalyticsController {

/// The steps of the retired funnel, which content and callers still name.
NAMED_ENUM(FirstProgress, App_Launched, Title_Screen, Loading_Resources_Finished, First_Cutscene_Started,
           First_Choice_Started, First_Choice_Ended, Intro_Cutscene_Ended, First_Tutorial_Started, First_Merge_Finished,
           Second_Merge_Finished, Third_Merge_Finished, First_Generate_Finished, First_Unlock_Finished,
           Second_Unlock_Finished, First_Tutorial_Finished, First_Quest_Tapped, First_Quest_Finished,
           Second_Choice_Started, Second_Choice_Ended, Second_Tutorial_Started, Second_Generate_Finished,
           Second_Tutorial_Merge, Second_Quest_Tapped, Second_Quest_Finished, Third_Generate_Finished,
           Third_Quest_Finished, Quest_Cleared_4, Quest_Cleared_5);
inline void ReportProgress(FirstProgress) {}
inline void ReportProgressQuestFinished(int /*questIndex*/) {}

/// Both the number and the name are reported.
NAMED_ENUM(FirstProgress_V2, App_Launched, Loading_Resources_Finished, First_Load_MissionGame, First_Merge_Finished,
           Quest_Finished_1000, Quest_Finished_1040, Receive_Reward_Level2, Quest_Finished_1060, Quest_Finished_1070,
           Quest_Finished_1150, Quest_Finished_2040, Quest_Finished_2070, Quest_Finished_3000);

/// Once for each profile. Every step but the first waits for the lobby.
void ReportProgressV2(FirstProgress_V2 step);
void ReportProgressQuestIdFinished(int questId);
/// Marks the level and spending milestones in the profile, and sends nothing.
void ReportProgressV3();

}  // namespace AnalyticsController
