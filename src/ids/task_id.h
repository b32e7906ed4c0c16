#pragma once

#include <functional>
#include <string>

#include "framework/xml/xml_node.h"
#include "ids/reward_info.h"

/// Names a daily task and carries its reward. Only `Id` tells two of them apart.
struct TaskId {
  /// 0 for no task.
  int Id = 0;
  int Level = 0;
  RewardInfo Reward;

  static TaskId Empty() { return {}; }
  bool IsEmpty() const { return Id == 0; }
  bool IsExists() const { return Id != 0; }
  std::string ToString() const;

  bool operator==(const TaskId& other) const { return Id == other.Id; }
  int CompareTo(const TaskId& other) const { return (Id > other.Id) - (Id < other.Id); }

  void Load(XmlNode node);
  void Save(XmlNode node) const;
};

template <>
struct std::hash<TaskId> {
  size_t operator()(const TaskId& id) const { return id.Id; }
};
