#pragma once

#include <string>

#include "base/enum.h"
#include "base/ordered_map.h"

class Fields;

/// The buttons that a finger leads a beginner to, once each.
NAMED_ENUM(NavigationStep, AfterFixTaskRegional, MainStage20Lv, Regional15Lv, SevenReward, After2Lv, Dialogue10105);

/// Which navigation hints have been shown, by step name. A new record holds every step as not done.
struct NavigationInfo {
  NavigationInfo();
  void Describe(Fields& f);

  OrderedMap<std::string, bool> Navigations;
};
