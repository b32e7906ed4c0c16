/*
 * Describes the XML of offer segments and player segments, which share one set of conditions.
 * `DescribeConditions` lists those conditions for both, and the nested `SegmentAttributes` types
 * differ just in the format version they pass to it. Player segments add limits for advert
 * placements.
 */
#include "cooking/state/config/segment_configs.h"

void AttributeBoostIntRange::Describe(Fields& f) {
  f.Record("boost");
  f("expression", Expression);
}

void SegmentConditions::DescribeConditions(Fields& f, int version) {
  f.Record("attributes", version);
  f("player_age", PlayerAge);
  f("player_max_level", PlayerMaxLevel);
  f("player_bookings", PlayerBookings);
  f("days_since_last_purchase", PlayerDaysSinceLastPurchase);
  f("days_since_last_video_view", PlayerDaysSinceLastVideoView);
  f("days_since_last_played", PlayerDaysSinceLastPlayed);
  f("last_raveID_char", PlayerLastRaveIdChar);
  f("country_code", PlayerCountryCode);
  f("avg_price", AvgPrice).IntroducedIn(1);
  f("spoon_balance", SpoonBalance).IntroducedIn(1);
  f("spoon_usage", SpoonUsage).IntroducedIn(1);
  f("boost_balance", BoostBalance).IntroducedIn(1);
  f("boost_usage", BoostUsage).IntroducedIn(1);
  f("days_played", DaysPlayed).IntroducedIn(1);
  f("cart_abandon", CartAbandon).IntroducedIn(1);
  // Tied to the caller's own version, 2 for offer segments and 1 for player segments, so that it
  // belongs to the latest format of either. `IsComplete` looks at this field alone, so a condition
  // added later must not take over its role as the youngest one.
  f("boost", BoostersSeparate).In("boost_balance_separate").IntroducedIn(version);
}

void OfferSegmentsConfig::SegmentInfo::Describe(Fields& f) {
  f.Record("segment");
  f("name", Name);
  f("attributes", SegmentAttributes);
}

bool OfferSegmentsConfig::Load(XmlNode root) {
  CustomXmlParser::ParseConfig(*this, root);
  return true;
}

void OfferSegmentsConfig::Describe(Fields& f) {
  f.Record("root");
  // The vector keeps the file's order, which matters: where two segments match a player the later
  // one counts, so moving an element can change the outcome.
  f("segment", Segments).In("segments");
}

void PlayerSegmentsConfig::PlacingInfo::Describe(Fields& f) {
  f.Record("placement");
  f("name", Name);
  f("limit", Limit);
}

void PlayerSegmentsConfig::SegmentPlacings::Describe(Fields& f) {
  f.Record("ad_units");
  f("placement", Placings);
}

void PlayerSegmentsConfig::SegmentInfo::Describe(Fields& f) {
  f.Record("segment");
  f("name", Name);
  f("attributes", SegmentAttributes);
  f("ad_units", SegmentPlacings);
}

bool PlayerSegmentsConfig::Load(XmlNode root) {
  CustomXmlParser::ParseConfig(*this, root);
  return true;
}

void PlayerSegmentsConfig::Describe(Fields& f) {
  f.Record("root");
  f("segment", Segments).In("segments");
}
