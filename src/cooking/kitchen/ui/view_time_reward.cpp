/*
 * Lays the timed rewards of a grind level along a bar and plays an icon's farewell when its reward
 * is paid. OnStart measures the bar, hides the template pieces and adds one icon per reward,
 * remembered under the address of its reward data. The kitchen's event carries such an address,
 * which leads OnTimeReward to the icon to animate.
 */
#include "cooking/kitchen/ui/view_time_reward.h"

#include "base/fields.h"
#include "cooking/state/campaign/controller_grind.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/state/model/time_reward.h"
#include "cooking/ui/common/multiplier_image.h"
#include "engine/particles/particle_system.h"
#include "engine/render/image.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "events/kitchen_visitor_events.h"
#include "framework/events/event_manager.h"

REGISTER_COMPONENT(View_Time_Reward);

void View_Time_Reward::Describe(Fields& f) {
  f("LeftCorner", _leftCorner).Required();
  f("RightCorner", _rightCorner).Required();
  f("CenterTemplate", _centerTemplate).Required();
  f("HideParticles", _hideParticles);
}

void View_Time_Reward::OnStart() {
  _multiplier = GetComponent<Multiplier_Image>();
  // Subscribed before the early return below, so OnDestroy has a subscription to drop on other
  // level kinds too.
  EventManager::Subscribe(this, &View_Time_Reward::OnTimeReward);
  const auto& level = Controller_Level::Instance();
  if (!level || !level->CurLevelId().IsGrindLevel() || !_multiplier) return SetActive(false);
  SetupTemplatePosition();
  DisableTemplates();
  const auto& grind = Controller_Grind::Instance();
  if (grind) SetupRewards(grind->FindTimeRewards(), grind->FindRegionLevelTime());
}

void View_Time_Reward::OnDestroy() { EventManager::Unsubscribe(this, &View_Time_Reward::OnTimeReward); }

void View_Time_Reward::SetupTemplatePosition() {
  // GetOffsetByTime counts from the bar's middle, hence the centred template: with a width of 400,
  // a reward at 30 s of a 120 s level has time 0.25 and offset -100.
  _size = _rightCorner->LocalPosition().x - _leftCorner->LocalPosition().x;
  Vector3 center = _centerTemplate->LocalPosition();
  center.x = (_leftCorner->LocalPosition().x + _rightCorner->LocalPosition().x) / 2;
  _centerTemplate->SetLocalPosition(center);
}

void View_Time_Reward::DisableTemplates() {
  _leftCorner->GetObject().SetActive(false);
  _rightCorner->GetObject().SetActive(false);
  _centerTemplate->GetObject().SetActive(false);
}

void View_Time_Reward::SetupRewards(const std::vector<TimeReward>& rewards, TimeDelta levelTime) {
  for (const TimeReward& reward : rewards) {
    // A level time of zero would divide by zero; its rewards go to the bar's start instead.
    const float time = levelTime.IsZero() ? 0.f : reward.Time.Sec() / levelTime.Sec();
    AddTimeRelativeReward(reward, time);
  }
}

void View_Time_Reward::AddTimeRelativeReward(const TimeReward& reward, float time) {
  if (const Ref<Image> icon = _multiplier->AddByOffset({}, GetOffsetByTime(time))) _rewardDict[&reward.Reward] = icon;
}

void View_Time_Reward::OnTimeReward(const Kitchen_TimeReward& e) {
  const auto found = _rewardDict.find(e.Reward);
  if (found != _rewardDict.end() && found->second) AnimateReward(found->second);
}

void View_Time_Reward::AnimateReward(const Ref<Image>& icon) {
  Transform& place = icon->GetTransform();
  if (_hideParticles) {
    Vector3 at = _hideParticles->GetTransform().LocalPosition();
    // Just x follows the icon; the particles keep their own height and depth.
    at.x = place.LocalPosition().x;
    _hideParticles->GetTransform().SetLocalPosition(at);
  }
  // Each icon has its own sequence: two rewards may be paid close together.
  TweenSequence(this)
      .Append(Tween::Scale(&place, 1.5f, 0.2f))
      .Append(Tween::ShakeScale(&place, 0.4f, 0.2f, {.Vibrato = 10, .Randomness = 90}))
      .AppendCallback({this,
                       [this] {
                         if (_hideParticles) _hideParticles->Play();
                       }})
      .Append(Tween::Scale(&place, 0.f, 0.1f))
      .AppendCallback({this, [icon] {
                         if (icon) icon->SetEnabled(false);
                       }});
}
