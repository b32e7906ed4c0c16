#pragma once

#include "framework/time/time_delta.h"
#include "framework/xml/xml_node.h"
#include "ids/reward_info.h"

/// A reward for lasting this long in a grind level.
struct TimeReward {
  /// Whole seconds.
  TimeDelta Time;
  RewardInfo Reward;

  void Load(XmlNode node) {
    Time = TimeDelta::FromSec(static_cast<float>(node.GetAttrValue("time", 0)));
    Reward.Load(node);
  }
  void Save(XmlNode node) const {
    node.AddAttrValue("time", Time.Sec());
    Reward.Save(node);
  }
};
