// The botanic season's notice, which counts down to the next pass, and its end popup.

#include "base/fields.h"
#include "base/format.h"
#include "engine/render/text.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/object_pool.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "lobby/data/rows/periodical_rows.h"
#include "lobby/economy/get_effect_controller.h"
#include "lobby/features/passes/periodical_event_controller.h"
#include "lobby/features/passes/periodical_event_local.h"
#include "lobby/sound/game_sound_controller.h"
#include "utils/lobby/game_time.h"
#include "utils/lobby/term_format.h"
#include "utils/lobby/time_util.h"
#include "views/base_popup.h"

namespace {

/// The season's decoration under `parent`, in place of the one a showing before left there.
void ReplaceSeasonFx(Ref<SceneObject>& current, const std::string& key, const Ref<Transform>& parent) {
  // The old decoration goes back to the pool before the new one is fetched. `current` is then
  // cleared because the fetch below can be skipped for want of a controller or parent; a stale
  // reference would be despawned a second time at the next showing.
  if (current) ObjectPool::Despawn(*current);
  current = nullptr;
  const auto effects = GetEffectController::Instance();
  if (effects && parent) current = effects->ShowPeriodicalEventObjectFx(key, parent);
}

// Sunday is 0. The entries complete term keys such as `DayOfWeek_Monday`, so they are lookup keys
// and not text for the player.
constexpr const char* WeekdayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

Ref<PeriodicalEventController> Periodical() { return PeriodicalEventController::Instance(); }

/// Whole days and hours from a day away, else hours, minutes and seconds.
std::string RemainText(TimeSpan left) {
  if (left.TotalDays() >= 1) return TimeUtil::ToDayTimeString(left);
  // The cast drops the fraction and the added second makes up for it: 59.4 seconds left become 60
  // and read "1:00", and 86399.5 become 86400 and read "24:00:00".
  const int64_t seconds = static_cast<int64_t>(left.TotalSeconds()) + 1;
  if (seconds >= 3600) return Format("{0}:{1:D2}:{2:D2}", seconds / 3600, seconds / 60 % 60, seconds % 60);
  if (seconds >= 60) return Format("{0}:{1:D2}", seconds / 60, seconds % 60);
  return Format("{0}", seconds);
}

}  // namespace

/// Tells when the next pass of the season opens, and counts down to it.
class PeriodicalEventNoticePopup final : public BasePopup {
 public:
  void Describe(Fields& f) override {
    BasePopup::Describe(f);
    f("Description", _description).Required();
    f("RemainTime", _remainTime).Required();
    // Optional, like the decoration's place below, so both are tested for null before use.
    f("RemainTimeGroup", _remainTimeGroup);
    f("EventObjectFxPos", _eventObjectFxPos);
  }

  void Show(bool instant, const ViewArguments& arguments) override {
    const auto periodical = Periodical();
    // The minimum date stands for "no date". Resetting it keeps an earlier showing's time from
    // surviving when there is no controller.
    _endTime = DateTime::MinValue();
    if (periodical) {
      // Once a pass has expired its own start lies in the past, so the countdown aims at the
      // following one.
      _endTime = periodical->IsPassExpireTime() ? periodical->GetNextPassStartTime() : periodical->GetPassStartTime();
      const auto& local = periodical->GetEventLocalData();
      const auto* season = periodical->GetEventData();
      if (!local.IsEventStarted.Value()) {
        AppUtils::TermFormat(_description, "Popup_EventBotanicalGarden_text");
      } else if (periodical->IsPassComingSoon()) {
        AppUtils::TermFormat(_description, "Popup_EventBotanicalGarden_text_2");
      } else {
        // The remainder turns a 7 into 0, so both mean Sunday, and keeps non-negative values
        // inside the name table. Without season data the day falls back to 1, Monday.
        const int weekday = season ? season->PassStartDayOfWeek % 7 : 1;
        AppUtils::TermFormat(_description, "Popup_EventBotanicalGarden_text_3",
                             AppUtils::TermFormat(Format("DayOfWeek_{0}", WeekdayNames[weekday])));
      }
    }
    BasePopup::Show(instant, arguments);
    // Today's midnight is compared, not the present moment, so a start later today still shows the
    // group. The minimum date hides it.
    if (_remainTimeGroup) _remainTimeGroup->SetActive(AppUtils::GetGameTime().Date() < _endTime);
    // Must come before the return below: a countdown left from an earlier showing would find the
    // minimum date long past and hide the popup.
    _timer.Dispose();
    ReplaceSeasonFx(_fxObject, periodical ? periodical->GetEventKey() : std::string(), _eventObjectFxPos);
    if (_endTime == DateTime::MinValue()) return _remainTime->SetText("");
    _timer = TimeUtil::IntervalRemainTime().Subscribe(this, [this] { Tick(); });
  }

 private:
  void Tick() {
    const TimeSpan left = _endTime - AppUtils::GetGameTime();
    // The timer stops first so that no further tick follows, and `Hide` is called only if the
    // popup is still shown.
    if (left.TotalSeconds() < 1) {
      _timer.Dispose();
      if (IsShown()) Hide();
      return;
    }
    _remainTime->SetText(RemainText(left));
  }
  void OnStartHide() override {
    BasePopup::OnStartHide();
    // The notice opens over the lobby's music, which it hands back as it closes.
    if (const auto sound = GameSoundController::Instance()) sound->PlayBGM();
    _timer.Dispose();
  }

  Ref<Text> _description, _remainTime;
  Ref<SceneObject> _remainTimeGroup, _fxObject;
  Ref<Transform> _eventObjectFxPos;
  DateTime _endTime = DateTime::MinValue();
  Disposable _timer;
};
REGISTER_COMPONENT(PeriodicalEventNoticePopup);

/// Says that the season is over; its box shows the season's rare seed chest.
class PeriodicalEventPassEndPopup final : public BasePopup {
 public:
  void Describe(Fields& f) override {
    BasePopup::Describe(f);
    f("Boxes", _boxes);
    f("EventObjectFxPos", _eventObjectFxPos);
  }
  void Show(bool instant, const ViewArguments& arguments) override {
    const auto periodical = Periodical();
    const std::string key = periodical ? periodical->GetEventLocalData().EventKey.Value() : std::string();
    for (size_t i = 0; i < _boxes.size(); ++i) {
      // Box `i` belongs to key `Botanical_i`, and box 0 also serves as the fallback: `Botanical_1`
      // lights box 1 alone, while an unrecognised key lights box 0.
      if (_boxes[i]) _boxes[i]->SetActive(key == Format("Botanical_{0}", i) || (i == 0 && key != "Botanical_1"));
    }
    ReplaceSeasonFx(_fxObject, key, _eventObjectFxPos);
    BasePopup::Show(instant, arguments);
  }

 private:
  std::vector<Ref<SceneObject>> _boxes;
  Ref<SceneObject> _fxObject;
  Ref<Transform> _eventObjectFxPos;
};
REGISTER_COMPONENT(PeriodicalEventPassEndPopup);
