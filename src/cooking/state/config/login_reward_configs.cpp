/*
 * Binds the holiday and welcome-back gifts to their config fields and reads both through the
 * common parser. Holidays are put in date order afterwards, while welcome-back rows stay in the
 * order they were read.
 */
#include "cooking/state/config/login_reward_configs.h"

#include <algorithm>

void HolidaysConfig::Reward_ImmortalityInfo::Describe(Fields& f) {
  f.Record("immortality");
  f("value", Value);
}

void HolidaysConfig::EventRewardInfo::Describe(Fields& f) {
  f.Record("holiday");
  f("from", FromDate);
  f("to", ToDate);
  f("title", Title);
  f("reward", Reward);
  f("min_level", MinLevel);
  f("immortality", Immortality);
}

bool HolidaysConfig::Load(XmlNode root) {
  CustomXmlParser::ParseConfig(*this, root);
  // Sorting happens after parsing because rows may come in any order; being stable, it keeps
  // holidays that start on the same day in config order.
  std::ranges::stable_sort(Holidays, {}, &EventRewardInfo::FromDate);
  return true;
}

void HolidaysConfig::Describe(Fields& f) {
  f.Record("root");
  f("holiday", Holidays).In("holidays");
}

void WelcomeBackConfig::EventRewardInfo::Describe(Fields& f) {
  f.Record("type");
  f("hours_delay", Delay);
  f("reward", Reward);
  f("min_level", MinLevel);
  f("payer", Payer);
}

bool WelcomeBackConfig::Load(XmlNode root) {
  CustomXmlParser::ParseConfig(*this, root);
  return true;
}

void WelcomeBackConfig::Describe(Fields& f) {
  f.Record("root");
  f("type", WelcomeBackTypes).In("welcome_back_types");
}
