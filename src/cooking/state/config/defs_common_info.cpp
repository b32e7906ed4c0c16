/*
 * Describes the common tuning record with the small records nested in it, and picks one store's
 * address out of the links that were read.
 */
#include "cooking/state/config/defs_common_info.h"

#include <algorithm>

void DefsCommonTimer::Describe(Fields& f) {
  f.Record("timer");
  // Counted in milliseconds: a time of 1500 is one and a half seconds.
  f("time", Time).Format("ms");
}

void LinkInfo::Describe(Fields& f) {
  f.Record("link");
  f("store", Store);
  f("url", Url);
}

void ImmortalityInfo::Describe(Fields& f) {
  f.Record("immortality_triggers");
  f("region_finish", RegionFinish);
  f("city_finish", CityFinish);
  f("purchase", Purchases).CustomValue("PurchaseName", CustomValueMode::Key);
}

void ChestTicketsRewardedVideoInfo::Describe(Fields& f) {
  f.Record("reward");
  f("reward", Reward);
  f("chance", Chance).AlwaysWritten();
}

std::string DefsCommonInfo::Link() const {
  // Takes the first entry whose store equals `StoreTypeString` exactly, so a second entry for that
  // store is never seen. The string is returned by value and stays valid when `Links` changes.
  const auto link = std::ranges::find(Links, StoreTypeString, &LinkInfo::Store);
  return link == Links.end() ? "" : link->Url;
}

void DefsCommonInfo::Describe(Fields& f) {
  // The number equals the highest `IntroducedIn` among the fields below, so raise it together with
  // any field introduced later.
  f.Record("common", 3);
  f("def_boosters", DefBoosters).AlwaysWritten();
  f("max_lives", MaxLives).AlwaysWritten();
  f("restore_wait_coef", RestoreWaitCoef);
  f("like_coef", LikeCoef);
  f("like_cost", LikeCost);
  f("dish_cost", DishCost);
  f("cakes_new_player_date", CakesNewPlayerDate);
  f("coins_rewarded_video", Reward_CoinsedVideo);
  f("spoons_rewarded_video_min", SpoonsRewardedVideoMin).IntroducedIn(1);
  f("spoons_rewarded_video_max", SpoonsRewardedVideoMax).IntroducedIn(1);
  f("lose_money_coeff", LoseMoneyCoeff);
  f("spoons_exchange_rate", SpoonsExchangeRate).AlwaysWritten();
  f("update_advice", UpdateAdvice);
  f("save_upload_interval", SaveUploadInterval).AlwaysWritten();
  f("save_interval", SaveInterval).AlwaysWritten();
  f("download_threshold", DownloadThreshold).AlwaysWritten();
  f("braincloud_leaderboard_migration_interval", BrainCloudLeaderboardMigrationInterval).IntroducedIn(2);

  // From here the durations are timer records, each an element with its own time in milliseconds.
  // The save and advice intervals above are plain floats in seconds, so a value can't be moved
  // from one kind to the other unchanged.
  f("tip_timer", TipTimer);
  f("wait", Wait);
  f("first_spawn", FirstSpawn);
  f("spawn", RegularSpawn);
  f("restore_live", RestoreLive);
  f("restore_upgraded_live", RestoreUpgradedLive);
  f("restore_cakes", RestoreCakes);
  f("restore_cakes_new_player", RestoreCakesNewPlayer);
  f("freeze_time", FreezeTime);
  f("immortality_triggers", Immortality);
  f("link", Links);
  f("restore_all_lives", RestoreAllLives).CustomValue("OnlyRealPriceInfo");
  f("reward", ChestTicketsRewardedVideo).In("chest_menpiao_baochoued_video").IntroducedIn(3);
  f("restore_one_cake", RestoreOneCake);
  f("login_reward", LoginReward);
  f("billboard_reward", BillboardReward);
}
