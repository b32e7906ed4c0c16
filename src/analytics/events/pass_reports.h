#pragma once

#include <string>
#include <string_view>

// The passes of the kitchens and of the lobby.
namespace AnalyticsController {

// The kitchens' battle pass. Levels count from 1.
void LogEvent_buy_passgolden(std::string_view id, int level);
void LogEvent_pass_progress(std::string_view id, int level, bool isPay);
void LogEvent_pass_claim(std::string_view id, int level, std::string_view itemId, bool isPayReward, bool isPay);
void LogEvent_pass_settlement(std::string_view id, int level, bool isPay);

// The pass of a seasonal or a periodical event.
void LogEvent_SEASON_PASS_PURCHASED(std::string_view shopKey, std::string_view eventKey);
void LogEvent_SEASON_PASS_STARTED(std::string_view eventKey);
void LogEvent_SEASON_PASS_END(std::string_view eventKey);
void LogEvent_SEASON_PASS_GET_ITEM(std::string_view lobbyEvent, std::string_view rewardItem, int stepCount, bool isVip,
                                   int eventDay);

/// Such as "Botanical_0_V0612_0618". The key of any other kind of event comes back as it is.
std::string GetPeriodicalEventPassID(std::string_view eventKey);
/// These three send nothing unless the key names the periodical event.
void LogAppEvent_PeriodicalEventPassStep(std::string_view eventKey);
void LogAppEvent_PeriodicalEventPassBuyVIP(std::string_view eventKey);
/// `rewardItem` names the claimed reward's currency or item.
void LogAppEvent_PeriodicalEventPassGetReward(std::string_view eventKey, int step, bool isVip,
                                              std::string_view rewardItem);
void LogAppEvent_PeriodicalEventPassSettlement(std::string_view smallpassId, int step, bool isVip);

}  // namespace AnalyticsController
