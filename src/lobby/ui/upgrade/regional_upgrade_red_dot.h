#pragma once

#include <string>

#include "base/ordered_map.h"
#include "base/task.h"
#include "utils/core/mono_singleton.h"

struct CityInfo;
struct Upgrade_Change;

/// Which upgrades of the store can be bought now (a red dot) and which have just become available (a new badge).
/// It writes them under "root/regional/upgrade" of the badge tree; the instance only follows purchases.
class RegionalUpgradeRedDot final : public MonoSingleton<RegionalUpgradeRedDot> {
 public:
  static Task<> RefreshDots();
  static Task<> RefreshNews();
  static void TrtShowDots();
  /// With `clear`, the badges are written once only.
  static void TryShowNews(bool clear);
  static void SetupDot(const std::string& key, bool value);
  static void SetupNew(const std::string& key);
  static bool IsRegionalLocked(const CityInfo& cityInfo, int index);

  static OrderedMap<std::string, bool>& Dots();
  static OrderedMap<std::string, bool>& News();

 private:
  void OnWake() override;
  void OnDestroy() override;
  void OnUpgradeChange(const Upgrade_Change&);
  Task<> Refresh();

  Task<> _refresh;
};
