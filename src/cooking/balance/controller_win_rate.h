#pragma once

#include <vector>

#include "framework/xml/xml_node.h"

/// A window of a city's latest results. Despite its name it is a plain value.
class Controller_Win_Rate {
 public:
  static constexpr int DefaultSignificantLevelCount = 9;

  int WinsCount() const;
  int LosesCount() const { return PlayedLevelsCount() - WinsCount(); }
  int PlayedLevelsCount() const { return static_cast<int>(_winsList.size()); }

  void SetSignificantLevelCount(int value);
  void AddWinStatistic() { Add(1); }
  void AddLoseStatistic() { Add(0); }
  /// Like `Load`, it may overfill the window until the next result.
  void AddPlayedStatistic(const std::vector<int>& playedStatistic);

  void Load(XmlNode node) { _winsList = node.LoadNodeList("wins", "win", 0); }
  void Save(XmlNode node) const { node.SaveNodeList("wins", "win", _winsList); }

 private:
  void Add(int result);
  void Trim();

  /// Oldest first, 1 for a win.
  std::vector<int> _winsList;
  int _significantLevelCount = DefaultSignificantLevelCount;
};
