#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/date_time.h"
#include "base/fields.h"

/// The counter and cool-down of one advert gift of the "CookAd" popup, by its advert type's name.
struct CookAd {
  std::string Key;
  /// The end of the cool-down on the lobby's clock; the minimum date means none.
  DateTime Time;
  int Count = 0;

  void Init() { Count = 0, Time = DateTime(); }
  void SetCount() { ++Count; }
  /// The cool-down is over.
  bool IsNeedToChange() const;
  void Describe(Fields& f) {
    f("Key", Key);
    f("Time", Time);
    f("Count", Count);
  }
};

/// The gifts' counters, which start again every day.
struct CookAdLocal {
  DateTime CookAdDateTime;
  std::vector<CookAd> CookAds;

  /// Made when missing.
  CookAd& GetCookAd(std::string_view key);
  /// Adds one; the count given plays no part.
  void SetCookAdCount(std::string_view key, int count);
  void SetCookAdTime(std::string_view key, DateTime time);
  /// Sets every counter back once a calendar day has passed since the last time.
  void Refresh();
  void Describe(Fields& f) {
    f("CookAdDateTime", CookAdDateTime);
    f("CookAds", CookAds);
  }
};
