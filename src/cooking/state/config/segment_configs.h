#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/ordered_map.h"
#include "cooking/state/config/condition.h"
#include "framework/config/config.h"
#include "ids/booster_name.h"

/// Conditions on how many of one booster the player holds.
struct AttributeBoostIntRange {
  std::vector<IntRangeAttribute> Expression;

  void Describe(Fields& f);
};

/// Who belongs to a segment: every condition of every list must hold.
struct SegmentConditions {
  /// Days since the first launch.
  std::vector<IntRangeAttribute> PlayerAge;
  std::vector<LevelIDRangeAttribute> PlayerMaxLevel;
  /// Money spent.
  std::vector<FloatRangeAttribute> PlayerBookings;
  std::vector<IntRangeAttribute> PlayerDaysSinceLastPurchase;
  std::vector<IntRangeAttribute> PlayerDaysSinceLastVideoView;
  std::vector<IntRangeAttribute> PlayerDaysSinceLastPlayed;
  /// Read, but never tested.
  std::vector<ContainsInStringListAttribute> PlayerLastRaveIdChar;
  std::vector<ContainsInStringListAttribute> PlayerCountryCode;
  std::vector<FloatRangeAttribute> AvgPrice;
  std::vector<IntRangeAttribute> SpoonBalance;
  std::vector<IntRangeAttribute> SpoonUsage;
  std::vector<IntRangeAttribute> BoostBalance;
  std::vector<IntRangeAttribute> BoostUsage;
  std::vector<IntRangeAttribute> DaysPlayed;
  /// 1 when a purchase failed within the last day.
  std::vector<IntRangeAttribute> CartAbandon;
  /// The youngest part of the format, so it is absent unless all of the above were read.
  std::optional<OrderedMap<BoosterName, AttributeBoostIntRange>> BoostersSeparate;

  /// False for a missing element, and for one of another version. Such a segment matches nobody.
  bool IsComplete() const { return BoostersSeparate.has_value(); }

 protected:
  void DescribeConditions(Fields& f, int version);
};

/// The groups of players that personal offers are aimed at. Of those that match, the last counts.
struct OfferSegmentsConfig final : IConfig {
  struct SegmentAttributes : SegmentConditions {
    void Describe(Fields& f) { DescribeConditions(f, 2); }
  };

  struct SegmentInfo {
    std::string Name;
    OfferSegmentsConfig::SegmentAttributes SegmentAttributes;

    void Describe(Fields& f);
  };

  std::vector<SegmentInfo> Segments;

  bool Load(XmlNode root) override;
  void Describe(Fields& f);
};

/// The groups of players that have their own limits on adverts. Of those that match, the last counts.
struct PlayerSegmentsConfig final : IConfig {
  struct SegmentAttributes : SegmentConditions {
    void Describe(Fields& f) { DescribeConditions(f, 1); }
  };

  /// The limit of one advert placement.
  struct PlacingInfo {
    std::string Name;
    int Limit = 0;

    void Describe(Fields& f);
  };

  struct SegmentPlacings {
    std::vector<PlacingInfo> Placings;

    void Describe(Fields& f);
  };

  struct SegmentInfo {
    std::string Name;
    PlayerSegmentsConfig::SegmentAttributes SegmentAttributes;
    PlayerSegmentsConfig::SegmentPlacings SegmentPlacings;

    void Describe(Fields& f);
  };

  std::vector<SegmentInfo> Segments;

  bool Load(XmlNode root) override;
  void Describe(Fields& f);
};
