/*
 * Draws a star's progress, pays its reward once it is full, and lights a city's red dot for
 * unlocked grind levels. SetUp starts ShowReward for a full, unpaid star; that records the
 * payment, then RewardSequence plays the effects and comes back to SetUp to draw the completed
 * look. The dot works apart from this, through a notification node keyed by city name.
 */
#include "lobby/ui/regional/cook_star.h"

#include "base/format.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/campaign/controller_grind.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/ui/common/tooltip.h"
#include "engine/animation/animator.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/slider.h"
#include "events/progress_events.h"
#include "framework/events/event_manager.h"
#include "lobby/flow/regional_controller.h"
#include "lobby/ui/rewards/ui_event_handle_manage.h"
#include "lobby/ui/widgets/notification.h"
#include "utils/lobby/app_animation_utils.h"

REGISTER_COMPONENT(CookStar);
REGISTER_COMPONENT(GrindRedDot);

namespace {

/// The star's reward flies once its animation has begun.
constexpr float RewardDelay = 1;

}  // namespace

void CookStar::Describe(Fields& f) {
  f("Slider", _slider).Required();
  f("Normal", _normal).Required();
  f("Completed", _completed).Required();
  f("CanReceive", _canReceive);
  f("Level", _txtNormal).Required();
  f("Animator", _animator);
  f("Tip", _tip);
}

void CookStar::SetUp(float progress, int level, const std::string& cityName) {
  _cityName = cityName;
  _cityIdx = level;
  _isCompleted = Controller_Progress::Instance()->IsCookStarPaid(cityName, level);
  _slider->SetValue(progress);
  _txtNormal->SetText(ToText(level));
  if (_tip) _tip->TextFormat = ToText(level);
  _normal->SetActive(!_isCompleted);
  _completed->SetActive(_isCompleted);
  SetActive(true);
  // A progress of 0.99 pays nothing. RewardSequence also comes back through here with progress 1,
  // so the paid record must be in place by then, or the reward would start over.
  if (progress == 1 && !_isCompleted) ShowReward();
}

// A full star whose reward is still unpaid is neither locked nor completed.
bool CookStar::IsLocked() const { return !_isCompleted && _slider->Value() < 1; }

void CookStar::ShowReward() {
  if (_isCompleted || _slider->Value() < 1) return;
  // Recorded first, so that a star never pays twice, whatever becomes of the animation.
  RegionalController::SetCookStarRewarwd(_cityName, _cityIdx);
  // Set at once, without waiting for the animation, so a second call in the meantime stops at the
  // check above.
  _isCompleted = true;
  _reward = RewardSequence();
}

Task<> CookStar::RewardSequence() {
  // Copies, because SetUp may change the fields during the wait; the closing redraw must name the
  // star that was paid.
  const int level = _cityIdx;
  const std::string city = _cityName;
  if (_animator) {
    // The animator is off but while it plays, so that a star drawn again later shows its look at rest.
    _animator->SetEnabled(true);
    AppCommonUtils::PlayWithoutEnable(_animator, RewardDelay,
                                      {this,
                                       [this, level, city] {
                                         if (_animator) _animator->SetEnabled(false);
                                         SetUp(1, level, city);
                                       }})
        .Forget();
  }
  co_await Wait::Seconds(RewardDelay);
  const Vector3 from = _canReceive ? _canReceive->Position() : GetTransform().Position();
  if (const auto effects = UIEventHandleManage::Instance()) effects->FlyLevelStar(from);
  // With an animator the callback above does this redraw; without one nothing else would.
  if (!_animator) SetUp(1, level, city);
}

void GrindRedDot::Describe(Fields& f) { f("Dot", _redDot); }

void GrindRedDot::OnWake() { EventManager::Subscribe(this, &GrindRedDot::GrindStateRedDot); }
void GrindRedDot::OnDestroy() { EventManager::Unsubscribe(this, &GrindRedDot::GrindStateRedDot); }

void GrindRedDot::SetInit(const std::string& cityName) {
  _cityName = cityName;
  // Must be the same key that SetRedDot looks up, or the dot would listen to a different node.
  if (_redDot) _redDot->SetKey("root/" + cityName, false);
  SetRedDot();
}

void GrindRedDot::SetRedDot() {
  // Before SetInit has given a city name there is no node to write to.
  if (!_redDot || _cityName.empty()) return;
  const CityInfo* city = Controller_City::Instance()->GetCityByName(_cityName);
  const Ref<Controller_Grind>& grind = Controller_Grind::Instance();
  // Stays false for an unknown city or one not ready for grind, and is still written below, so an
  // earlier mark is cleared. One unlocked region is enough: false, true, false gives true, and the
  // third is not looked up.
  bool lit = false;
  if (city && grind->IsGrindCityReady(_cityName)) {
    for (const RegionInfo& region : city->Regions) lit = lit || grind->IsGrindLevelUnlocked(region.Id);
  }
  NotificaionController::Instance().Find("root/" + _cityName).SetValue(lit);
}
