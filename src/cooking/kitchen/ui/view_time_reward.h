#pragma once

#include <map>
#include <vector>

#include "framework/time/time_delta.h"

#include "engine/scene/component.h"

class Image;
class Multiplier_Image;
class ParticleSystem;
struct Kitchen_TimeReward;
struct RewardInfo;
struct TimeReward;

/// On a grind level, the timed rewards as icons along the time bar, each where the clock pays it; as the kitchen
/// pays one, its icon pops and vanishes.
class View_Time_Reward final : public Component {
 public:
  void Describe(Fields& f) override;

  void SetupRewards(const std::vector<TimeReward>& rewards, TimeDelta levelTime);
  /// `time` from 0 at the bar's start to 1 at its end.
  void AddTimeRelativeReward(const TimeReward& reward, float time);
  float GetOffsetByTime(float time) const { return (time - 0.5f) * _size; }

 private:
  void OnStart() override;
  void OnDestroy() override;
  void SetupTemplatePosition();
  void DisableTemplates();
  void OnTimeReward(const Kitchen_TimeReward& e);
  void AnimateReward(const Ref<Image>& icon);

  Ref<Transform> _leftCorner, _rightCorner, _centerTemplate;
  Ref<ParticleSystem> _hideParticles;
  Ref<Multiplier_Image> _multiplier;
  // By the configuration's own object, which the kitchen's event points to.
  std::map<const RewardInfo*, Ref<Image>> _rewardDict;
  float _size = 0;
};
