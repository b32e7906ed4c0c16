/*
 * Bends an even interval between customers into a curve. The constructor derives the mean and the
 * shortest interval from dishes per order and per second, InitWave draws a shape from them and
 * stores one interval for each customer, and WaveNormalization then scales these. GetSpawn reads
 * the result, and gives 0 until InitWave has run.
 */
#include "cooking/balance/generator/generator_visitors_wave.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "base/math.h"
#include "base/random.h"
#include "cooking/balance/controller_adaptive_auto_balance.h"
#include "cooking/balance/helper_adaptive_auto_balance.h"
#include "cooking/balance/utils_auto_balance.h"
#include "cooking/state/core/controller_defs.h"

namespace {

using Utils_Auto_Balance::Ratio;

constexpr int Sine = 1, Ramp = 2, Both = Sine | Ramp;

/// The curve A * f(B * (C + x)) + D.
struct WaveInfo {
  float A, B, C, D;

  float At(int x, double (*f)(double)) const { return A * static_cast<float>(f(B * (C + x))) + D; }
};

}  // namespace

Generator_Visitors_Wave::Generator_Visitors_Wave(const SubLevelAutoBalanceInfo& autoBalance, float denSec,
                                                 float denOrder, const SubLevelId& subLevelId) {
  const AdaptiveAutoBalanceInfo& info = Controller_Defs::Instance()->AdaptiveBalanceInfo();
  float low = denSec, high = denSec;
  if (autoBalance.HasTimer) {
    low = Controller_Adaptive_Auto_Balance::Instance()->GetRegionDenSecAverage(subLevelId) - info.StepSize;
    denOrder = Helper_Adaptive_Auto_Balance::GetDenOrder(autoBalance, subLevelId, low);
  } else {
    high += autoBalance.Steps * 0.5f * info.StepSize;
  }
  low = std::max(low, info.StartDenSec);
  // Taking the larger of the two keeps the limit from exceeding the mean, even after the line
  // above has raised the low end.
  _limitSpawn = Ratio(denOrder, std::max(high, low));
  _meanSpawn = Ratio(denOrder, low);
}

void Generator_Visitors_Wave::InitWave(int visitors, float spawn, bool isSecondTry) {
  const float count = visitors;
  // Three swings are the deepest dip: one from the sine and two from the end of the ramp. With a
  // mean of 4 s and a limit of 2.5 s the swing is -0.125, and (1 - 0.375) * 4 is 2.5 again.
  const float swing = std::min(Ratio(_limitSpawn - _meanSpawn, 3 * _meanSpawn), 0.f);
  // One period covers two thirds of the customers, and the random shift spans a whole period, so
  // the level can start anywhere in it.
  const WaveInfo sine{swing, Ratio(Math::Pi, count / 3), Random::Range(-1.f, 2 * count / 3 - 1), 0};
  // The middle of the tanh lies at four fifths of the customers: the offset stays near 0 at first
  // and nears twice the swing at the end.
  const WaveInfo ramp{swing, 1, count / 5 - count, swing};
  // Drawn even for a fixed interval, so that the draws after it do not depend on the config.
  const int shape = isSecondTry ? Ramp : Random::Range(Sine, Both + 1);
  _spawnWave.clear();
  _spawn = spawn;
  if (IsFixSpawn()) return;

  for (int x = 0; x < visitors; ++x) {
    const float offset = (shape & Sine ? sine.At(x, std::sin) : 0) + (shape & Ramp ? ramp.At(x, std::tanh) : 0);
    _spawnWave.push_back((offset + 1) * _meanSpawn);
  }
  _waveIndex = shape;
}

void Generator_Visitors_Wave::WaveNormalization(float time, float firstSpawn) {
  const float blocked = Controller_Defs::Instance()->AutoBalanceInfo().BlockedSpawnTime;
  const float scale = Ratio(time, std::accumulate(_spawnWave.begin(), _spawnWave.end(), 0.f) + firstSpawn + blocked);
  for (float& spawn : _spawnWave) spawn *= scale;
}

float Generator_Visitors_Wave::GetSpawn(int index) const {
  return index >= 0 && index < std::ssize(_spawnWave) ? _spawnWave[index] : _spawn;
}
