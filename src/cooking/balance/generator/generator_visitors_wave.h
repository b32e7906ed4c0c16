#pragma once

#include <vector>

class SubLevelId;
struct SubLevelAutoBalanceInfo;

/// The seconds before each customer of an adaptive sub-level: a curve around the mean interval, so that the kitchen has
/// rushes and lulls.
class Generator_Visitors_Wave {
 public:
  Generator_Visitors_Wave(const SubLevelAutoBalanceInfo& autoBalance, float denSec, float denOrder,
                          const SubLevelId& subLevelId);

  /// A second try always gets the ramp, which starts calmly.
  void InitWave(int visitors, float spawn, bool isSecondTry);
  /// Scales the curve so that all customers come within the level time.
  void WaveNormalization(float time, float firstSpawn);

  /// The plain interval for a customer beyond the curve.
  float GetSpawn(int index) const;
  /// The kitchen must use the sub-level's own interval: the config gives no den-sec to build a curve on.
  bool IsFixSpawn() const { return _meanSpawn <= 0; }
  /// 1 for a sine, 2 for a ramp, 3 for both; 0 before there is a curve.
  int WaveIndex() const { return _waveIndex; }

 private:
  std::vector<float> _spawnWave;
  float _spawn = 0;
  float _limitSpawn = 0;
  float _meanSpawn = 0;
  int _waveIndex = 0;
};
