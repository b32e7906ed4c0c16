#pragma once

#include "base/singleton.h"
#include "base/unbuilt.h"

struct RewardInfo;

/// Keeps rewards until the collect window can show them.
class Helper_Collect {
 public:
  UNBUILT("collect flow");

  static Helper_Collect& Instance() { return Global<Helper_Collect>(); }
  void AddLoginReward(const RewardInfo&, int /*immortality*/) {}
};
