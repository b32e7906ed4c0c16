#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/ordered_map.h"
#include "cooking/balance/info_levels_state.h"
#include "framework/xml/xml_node.h"

struct AdaptiveAutoBalanceInfo;

namespace AdaptiveAutoBalance {

/// The den-secs (dishes demanded each second) of the latest wins.
class Info_Region_Den_Sec {
 public:
  void Add(float denSec, const AdaptiveAutoBalanceInfo& info);
  /// The starting den-sec when there is no win yet.
  float GetAverage(const AdaptiveAutoBalanceInfo& info);

  /// "1.25|0.8|"; what is no number is dropped.
  static Info_Region_Den_Sec FromString(std::string_view text);
  std::string ToString() const;

 private:
  void Cut(const AdaptiveAutoBalanceInfo& info);

  /// Newest first.
  std::vector<float> _denSecs;
};

/// What the adaptive auto-balance remembers of one region.
struct State_Region {
  Info_Region_Den_Sec RegionDenSec;
  OrderedMap<std::string, Info_Region_Den_Sec> BranchDenSec;
  // These hold until the sub-level is won, so that a retry feels like the same level.
  Info_Levels_State<float> LevelsDenSec, LevelsDenOrderRand, LevelsTime;

  void Load(XmlNode node);
  void Save(XmlNode node) const;
};

}  // namespace AdaptiveAutoBalance
