/*
 * Holds a reply's switches as plain texts, each mapped in `Describe` to a field of the same name.
 * `VersionResponse` carries one as `optionData` and turns the bounds it needs into numbers only
 * when it compares them.
 */
#pragma once

#include <string>

#include "base/fields.h"

/// Switches that the services send along. Only the two "Aos" version bounds are read.
struct ResOptionData {
  void Describe(Fields& f) {
    f("IosCouponInvisibleVersion", IosCouponInvisibleVersion);
    f("BeginnerRankView", BeginnerRankView);
    f("ReportSuspicious", ReportSuspicious);
    f("VersionAosMin", VersionAosMin);
    f("VersionAosMax", VersionAosMax);
    f("VersionIosMin", VersionIosMin);
    f("VersionIosMax", VersionIosMax);
    f("AppEventButtonEnabled", AppEventButtonEnabled);
  }

  std::string IosCouponInvisibleVersion;
  std::string BeginnerRankView;
  std::string ReportSuspicious;
  std::string VersionAosMin;
  std::string VersionAosMax;
  std::string VersionIosMin;
  std::string VersionIosMax;
  std::string AppEventButtonEnabled;
};
