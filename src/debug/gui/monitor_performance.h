#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "base/geometry.h"
#include "framework/context/single.h"

/// A histogram of frame rates for testers: the share of frames in each band of five frames a second, drawn over the
/// game, and written to the log on request. Nothing creates it; it counts while an object carries it.
class Monitor_Performance final : public Behaviour_Single<Monitor_Performance> {
 public:
  /// One frame of this length, in scaled seconds.
  void Count(float deltaTime);
  /// The band lines, lowest band first, as they are drawn now.
  std::vector<std::string> BandLines() const;
  /// Of the lines last drawn.
  void DumpState() const;
  void ResetState();
  void WakeUp() {}

  uint64_t TotalCount() const { return _totalCount; }
  float TotalTime() const { return _totalTime; }
  /// The text of a band from `from` up to `to`, or up from `from` with a negative `to`; and its share in percent.
  float Percent(int from, int to) const;
  static std::string BandLine(int from, int to, float percent);

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;
  void OnGui();

  std::map<int, int> _fpsToCount;
  std::vector<std::string> _output;
  uint64_t _totalCount = 0;
  float _totalTime = 0;
  bool _inited = false;
  Rect _rect;
  ListenerToken _pass = ListenerToken::None;
};
