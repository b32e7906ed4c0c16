#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/ordered_map.h"
#include "framework/time/time_delta.h"
#include "ids/reward_info.h"

/// A duration that is an element of its own: `<wait time="30000"/>`.
struct DefsCommonTimer {
  TimeDelta Time;

  operator TimeDelta() const { return Time; }
  void Describe(Fields& f);
};

/// The game's page in one store.
struct LinkInfo {
  std::string Store;
  std::string Url;

  void Describe(Fields& f);
};

/// The minutes of unlimited lives that come with finishing something, or with a purchase.
struct ImmortalityInfo {
  int RegionFinish = 0;
  int CityFinish = 0;
  OrderedMap<std::string, int> Purchases;

  void Describe(Fields& f);
};

/// One of the prizes that an advert for chest tickets draws from.
struct ChestTicketsRewardedVideoInfo {
  RewardInfo Reward;
  /// Its weight in the draw.
  float Chance = 1;

  void Describe(Fields& f);
};

/// The tuning that holds for every city.
struct DefsCommonInfo {
  static constexpr std::string_view StoreTypeString = "amazon";

  /// Empty when there is none for this build's store.
  std::string Link() const;
  void Describe(Fields& f);

  // Where a sub-level or a region gives no value of its own.
  DefsCommonTimer TipTimer, Wait, FirstSpawn, RegularSpawn;
  int LikeCost = 0;
  int DishCost = 0;
  /// Gold for a spoon.
  int SpoonsExchangeRate = 0;

  int RestoreWaitCoef = 0;
  int LikeCoef = 0;
  /// Scales the rewards of a lost level.
  float LoseMoneyCoeff = 0;
  int DefBoosters = 0;
  DefsCommonTimer FreezeTime;

  int MaxLives = 0;
  DefsCommonTimer RestoreLive, RestoreUpgradedLive;
  PriceInfo RestoreAllLives;
  ImmortalityInfo Immortality;

  /// Players who first launched after this wait `RestoreCakesNewPlayer` for their cakes.
  DateTime CakesNewPlayerDate;
  DefsCommonTimer RestoreCakes, RestoreCakesNewPlayer;
  PriceInfo RestoreOneCake;

  RewardInfo LoginReward, BillboardReward;
  int Reward_CoinsedVideo = 0;
  int SpoonsRewardedVideoMin = 0;
  int SpoonsRewardedVideoMax = 0;
  std::vector<ChestTicketsRewardedVideoInfo> ChestTicketsRewardedVideo;

  // In seconds.
  float UpdateAdvice = 5;
  float SaveUploadInterval = 0;
  float SaveInterval = 0;
  float BrainCloudLeaderboardMigrationInterval = 0;

  /// The player is asked before a download of this many bytes.
  uint64_t DownloadThreshold = 0;
  std::vector<LinkInfo> Links;
};
