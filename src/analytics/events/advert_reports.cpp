/*
 * Turns advert callbacks, button presses and revenue into analytics events, and sends the
 * attribution events to AppsFlyer. A callback is first put to CheckStep and then to GetStepType,
 * whose answer is the step that the watching report takes. Revenue arrives in millionths of a
 * dollar and is reported in two ways: for each impression alone, and as a sum that is carried in
 * the preferences from run to run until it reaches a cent.
 */
#include "analytics/events/advert_reports.h"

#include "analytics/app_event_data_local.h"
#include "analytics/report.h"
#include "analytics/sinks/analytics_kit.h"
#include "base/exception.h"
#include "ids/item_type.h"
#include "platform/key_value_store.h"

namespace AnalyticsController {
namespace {

// Both keys name values already stored on players' devices, so renaming one would start its sum
// again from nothing.
constexpr const char* CarriedRevenueKey = "TaichiTroasCache";
constexpr const char* TotalRevenueKey = "AdCashEarnings";
constexpr double RevenueStep = 0.01;

// The cast comes before the division, as whole-number division would drop the cents: 2,500
// millionths give 0.0025 dollars, not 0.
double DollarsOf(const AdValue& adValue) { return static_cast<double>(adValue.Value) / 1'000'000; }

// Stops a number that was cast to the enum without matching a name. Without this, CheckStep would
// let it pass and GetStepType would call it AD_to_game, since both treat whatever they don't list
// as an ordinary step.
void RequireCallback(AdvertCallback logEvent) {
  if (!IsDefined(logEvent)) throw ArgumentOutOfRangeException("_logEvent");
}

// The common part of the completed reports. The reward's entries go between the place of the
// advert and the player's data, and an empty list simply leaves them out.
void LogCompleted(RewardAdsType type, const Entries& reward) {
  ToFirebase("REWARD_AD_WATCHING_COMPLETED",
             Entries{{"ACCESSED_BY", GetRewardAdsTypeByStr(type)}} + reward +
                 Entries{DevicePlatform, UserLevel, ConnectedDays, {"ca_uid", Uid}, EverPaid});
}

void ToAppsFlyer(const char* eventName, Parameters values = {}) {
  AnalyticsKit::Current().Send({AnalyticsService::AppsFlyer, AnalyticsAction::Event, eventName, std::move(values)});
}

}  // namespace

std::string_view GetRewardAdsTypeByStr(RewardAdsType earnedBy) {
  using enum RewardAdsType;
  // A kind without a row, such as Daily_Gift or Gem, is reported as "etc", and so is a newly added
  // one until it gets a row here.
  return TextOf(earnedBy,
                {{Lobby_Ads, "Lobby Ads"},
                 {Missiongame_energy, "Missiongame energy"},
                 {Missiongame_TimeSkip, "Missiongame Time Skip"},
                 {Event_HappyHour, "Event Happy Hour"},
                 {CityMan_Ads, "City Man Ads"},
                 {FlowerTask_Refresh, "Flower Task Refresh"},
                 {Interstitial, "Interstitial Ad"}},
                "etc");
}

std::string_view GetAdsStepTypeByStr(AdsStepType stepType) {
  using enum AdsStepType;
  // Each declared step has a row, so the fallback is left for a number outside the enum.
  return TextOf(stepType,
                {{AD_Start, "AD Start"},
                 {AD_Loading_fail, "AD Loading fail"},
                 {AD_Not_Ready, "AD Not Ready"},
                 {AD_to_game, "AD to game"}},
                "etc");
}

std::string_view GetAdsButtonTypeByStr(AdsButtonType buttonType) {
  using enum AdsButtonType;
  return TextOf(buttonType, {{Cancel, "Cancel"}, {Jewel, "Jewel"}, {AD_Watch, "AD Watch"}}, "etc");
}

RewardAdsType GetRewardAdsTypeFromShopKey(std::string_view shopKey) {
  // Shop keys other than these two are no error; they become etc, which is also reported as "etc".
  if (shopKey == "AdsEnergy_0") return RewardAdsType::Missiongame_energy;
  return shopKey == "EventProlong_Ads" ? RewardAdsType::CityMan_Ads : RewardAdsType::etc;
}

bool CheckStep(AdvertCallback logEvent) {
  RequireCallback(logEvent);
  // Leaves the failed request, the close and the completion. The first of these becomes
  // AD_Loading_fail, the other two AD_to_game.
  return logEvent != AdvertCallback::reward_request_success && logEvent != AdvertCallback::reward_start;
}

AdsStepType GetStepType(AdvertCallback logEvent) {
  RequireCallback(logEvent);
  if (logEvent == AdvertCallback::reward_request_failed) return AdsStepType::AD_Loading_fail;
  // Whatever is neither a failure nor a start ends as AD_to_game, even reward_request_success, so
  // the caller should ask CheckStep first.
  return logEvent == AdvertCallback::reward_start ? AdsStepType::AD_Start : AdsStepType::AD_to_game;
}

void LogEvent_REWARD_AD_WATCHING_STARTED(AdsStepType step, RewardAdsType type) {
  ToFirebase("REWARD_AD_WATCHING_STARTED", {{"STEP", GetAdsStepTypeByStr(step)},
                                            {"ACCESSED_BY", GetRewardAdsTypeByStr(type)},
                                            DevicePlatform,
                                            UserLevel,
                                            ConnectedDays});
}

void LogEvent_REWARD_AD_WATCHING_COMPLETED(RewardAdsType type) { LogCompleted(type, {}); }

void LogEvent_REWARD_AD_WATCHING_COMPLETED(RewardAdsType type, std::string_view rewardItemId, int rewardCount) {
  LogCompleted(type, {{"REWARD_TYPE", rewardItemId}, {"HOW_MANY_REWARDS", rewardCount}});
}

void LogEvent_REWARD_AD_WATCHING_COMPLETED_TIME_SKIP(ItemType itemType) {
  // Sends the skipped item in place of a reward's type and count, under a fixed advert kind.
  LogCompleted(RewardAdsType::Missiongame_TimeSkip, {{"OBJ_NAME", itemType}});
}

void LogEvent_LOBBY_AD_ICON_EXPOSED() {
  // The counters are read while the entries are being built, before ToFirebase is entered, so the
  // profile has to be checked here.
  if (!HasProfile()) return;
  ToFirebase("LOBBY_AD_ICON_EXPOSED", {{"HOW_MANY_ICONS_EXPOSED", Counters().LobbyRewardAds_ExposeCount},
                                       {"HOW_MANY_ICONS_CLICKED", Counters().LobbyRewardAds_ClickCount},
                                       DevicePlatform,
                                       ConnectedDays});
}

// In spite of its name, this always reports the energy popup as the category.
void LogEvent_LOBBY_AD_BUTTON_EXPOSED(AdsButtonType type, int jewel) {
  ToFirebase("AD_BUTTON_EXPOSED", {{"CATEGORY", "Missiongame energy popup"},
                                   {"BUTTON_CLICKED", GetAdsButtonTypeByStr(type)},
                                   {"HOW_MANY_JEWELS", jewel},
                                   EverPaid});
}

void LogEvent_Load_ad_failed(std::string_view clsName, std::string_view errorMsg) {
  LogAppEvent_Ta("ad_failed_to_load", {{"className", clsName}, {"errMsg", errorMsg}});
}

void LogEvent_Show_ad_failed(std::string_view errorMsg) { LogAppEvent_Ta("ad_failed_to_show", {{"errMsg", errorMsg}}); }

void LogEvent_AD_CLOSED(std::string_view mediationAdapterClassName) {
  ToThinkingData("ad_closed", {{"adapterClsName", mediationAdapterClassName}});
}

// Sends each impression by itself, however small its value; LogEvent_tROAS is the one that waits
// for a sum.
void LogEvent_AdValue(const AdValue& adValue, std::string_view mediationAdapterClass) {
  ToFirebase("Ad_Impression_Revenue", {{"value", DollarsOf(adValue)},
                                       {"currency", "USD"},
                                       {"precisionType", adValue.Precision},
                                       {"adNetwork", mediationAdapterClass}});
}

void LogEvent_tROAS(const AdValue& adValue, std::string_view) {
  KeyValueStore& preferences = KeyValueStore::Preferences();
  const double revenue = DollarsOf(adValue);
  // Adds this impression to what is still unreported. Three impressions of 4,000 millionths carry
  // 0.004, then 0.008, then 0.012, and the third one triggers the report.
  float carried = static_cast<float>(revenue + preferences.GetFloat(CarriedRevenueKey));
  if (carried >= RevenueStep) {
    if (!HasProfile()) return;
    ToFirebase("Total_Ads_Revenue_001", {{"value", carried}, {"currency", "USD"}});
    // The report has sent the whole sum, not just one cent, so nothing is left over: after 0.012
    // the next sum starts at 0, not at 0.002.
    carried = 0;
  }
  preferences.SetFloat(CarriedRevenueKey, carried);
  // Adds the impression's own revenue, not the carried sum, which would count earlier impressions
  // again.
  preferences.SetFloat(TotalRevenueKey, static_cast<float>(revenue + preferences.GetFloat(TotalRevenueKey)));
}

void LogAppEvent_AppsFlyer_Purchase(std::string_view af_revenue, std::string_view af_currency,
                                    std::string_view product_id, std::string_view transaction_id) {
  // Revenue goes on as the text it came in; nothing here parses, rounds or converts it.
  ToAppsFlyer("af_purchase", {{"af_currency", af_currency},
                              {"af_revenue", af_revenue},
                              {"product_id", product_id},
                              {"transaction_id", transaction_id}});
}

// This event and the two after it carry no values; the name alone tells AppsFlyer what happened.
void LogAppEvent_AppsFlyer_FirstPurchase() { ToAppsFlyer("unique_pu"); }
void LogAppEvent_AppsFlyer_RV_Finish() { ToAppsFlyer("rv_finish"); }
void LogAppEvent_AppsFlyer_IT_Finish() { ToAppsFlyer("it_finish"); }

}  // namespace AnalyticsController
