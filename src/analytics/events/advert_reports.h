#pragma once

#include <cstdint>
#include <string_view>

#include "base/enum.h"

DECLARE_NAMED_ENUM(ItemType);

/// What one impression earned.
struct AdValue {
  NAMED_MEMBER_ENUM(PrecisionType, Unknown, Estimated, PublisherProvided, Precise);

  /// In millionths of a dollar.
  int64_t Value = 0;
  PrecisionType Precision = PrecisionType::Unknown;
};

// Adverts, their revenue, and the attribution events of AppsFlyer.
namespace AnalyticsController {

/// Where an advert was offered.
NAMED_ENUM(RewardAdsType, Lobby_Ads, Missiongame_energy, etc, Missiongame_TimeSkip, Event_HappyHour, CityMan_Ads,
           FlowerTask_Refresh, Daily_Gift, Gem, Tickets, Gold, LiveLack, Gift, RVSecondChance, DoubleWinAd,
           GrindLevelCooldownAd, Interstitial);
NAMED_ENUM(AdsStepType, AD_Start, AD_Loading_fail, AD_Not_Ready, AD_to_game);
/// The button pressed in the energy popup.
NAMED_ENUM(AdsButtonType, Cancel, Jewel, AD_Watch);

std::string_view GetRewardAdsTypeByStr(RewardAdsType earnedBy);
std::string_view GetAdsStepTypeByStr(AdsStepType stepType);
std::string_view GetAdsButtonTypeByStr(AdsButtonType buttonType);
RewardAdsType GetRewardAdsTypeFromShopKey(std::string_view shopKey);
/// An advert slot's callbacks, as its adapter tells them.
NAMED_ENUM(AdvertCallback, reward_request_failed, reward_request_success, reward_start, reward_close, reward_complete);
/// Whether an adapter's callback is reported, and as which step. Both throw for a value that is no callback.
bool CheckStep(AdvertCallback logEvent);
AdsStepType GetStepType(AdvertCallback logEvent);

void LogEvent_REWARD_AD_WATCHING_STARTED(AdsStepType step, RewardAdsType type);
void LogEvent_REWARD_AD_WATCHING_COMPLETED(RewardAdsType type);
void LogEvent_REWARD_AD_WATCHING_COMPLETED(RewardAdsType type, std::string_view rewardItemId, int rewardCount);
void LogEvent_REWARD_AD_WATCHING_COMPLETED_TIME_SKIP(ItemType itemType);
void LogEvent_LOBBY_AD_ICON_EXPOSED();
void LogEvent_LOBBY_AD_BUTTON_EXPOSED(AdsButtonType type, int jewel);
void LogEvent_Load_ad_failed(std::string_view clsName, std::string_view errorMsg);
void LogEvent_Show_ad_failed(std::string_view errorMsg);
void LogEvent_AD_CLOSED(std::string_view mediationAdapterClassName);
void LogEvent_AdValue(const AdValue& adValue, std::string_view mediationAdapterClass);
/// Gathers revenue across runs, and reports it whenever it has reached a cent.
void LogEvent_tROAS(const AdValue& adValue, std::string_view mediationAdapterClass);

void LogAppEvent_AppsFlyer_Purchase(std::string_view af_revenue, std::string_view af_currency,
                                    std::string_view product_id, std::string_view transaction_id);
void LogAppEvent_AppsFlyer_FirstPurchase();
void LogAppEvent_AppsFlyer_RV_Finish();
void LogAppEvent_AppsFlyer_IT_Finish();

}  // namespace AnalyticsController
