// Small parts of screens that follow the botanic season: shown or hidden by its pass, its golden track or the day of
// the week, its countdowns, and the pass points that a flower order pays.

#include "lobby/features/passes/views/periodical_small_views.h"
#include "base/fields.h"
#include "base/format.h"
#include "base/task.h"
#include "engine/injection/container.h"
#include "engine/render/text.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "lobby/features/passes/periodical_event_controller.h"
#include "lobby/features/passes/periodical_event_local.h"
#include "lobby/features/seasonal/views/can_earn_event_points_view.h"
#include "utils/lobby/game_time.h"
#include "utils/lobby/term_format.h"
#include "utils/lobby/time_util.h"

namespace {

Ref<PeriodicalEventController> Periodical() { return PeriodicalEventController::Instance(); }

/// Shown while the pass runs, or with `Active` false while it does not.
class OnOffByPeriodicalEvent final : public Component {
 public:
  void Describe(Fields& f) override { f("Active", _active); }
  void Inject(Container&) override {
    const auto periodical = Periodical();
    if (!periodical) return GetObject().SetActive(!_active);
    periodical->ObservablePassEnabled().Subscribe(this, [this](bool on) { GetObject().SetActive(on == _active); });
  }

 private:
  bool _active = true;
};
REGISTER_COMPONENT(OnOffByPeriodicalEvent);

/// While the pass runs: shown when its golden track is bought, or with `ActiveWhenVip` false while it is not.
class OnOffyPeriodicalEventPassPurchased final : public Component {
 public:
  void Describe(Fields& f) override { f("ActiveWhenVip", _activeWhenVip); }
  void Inject(Container&) override {
    const auto periodical = Periodical();
    if (!periodical) return GetObject().SetActive(false);
    // The copy stays the same object when the pass is bound anew, so its flag can be followed for good.
    Streams::CombineLatest([](bool on, bool vip) { return std::pair(on, vip); }, periodical->ObservablePassEnabled(),
                           Observable<bool>(periodical->GetEventPassLocalData().IsVip))
        .Subscribe(this, [this](std::pair<bool, bool> state) {
          GetObject().SetActive(state.first && state.second == _activeWhenVip);
        });
  }

 private:
  bool _activeWhenVip = true;
};
REGISTER_COMPONENT(OnOffyPeriodicalEventPassPurchased);

/// While the season is open: shown during a pass, or with `OnEvent` false between passes.
class PeriodicalEventNoticeOnOff final : public Component {
 public:
  void Describe(Fields& f) override { f("OnEvent", _onEvent); }
  void OnStart() override {
    GetObject().SetActive(false);
    _wait = Follow();
  }

 private:
  Task<> Follow() {
    // Screens made before the lobby's controllers wait for them.
    co_await Wait::Until([] { return static_cast<bool>(Periodical()); });
    const auto periodical = Periodical();
    Streams::CombineLatest([](bool open, bool pass) { return std::pair(open, pass); },
                           periodical->ObservableEventEnabled(), periodical->ObservablePassEnabled())
        .Subscribe(this, [this](std::pair<bool, bool> state) {
          GetObject().SetActive(state.first && state.second == _onEvent);
        });
  }

  bool _onEvent = true;
  Task<> _wait;
};
REGISTER_COMPONENT(PeriodicalEventNoticeOnOff);

/// Shown on the days of `DayOfWeek`: Sunday 1, Monday 2, Tuesday 4 and so on, added together.
class ItemDayOfWeekOnOff final : public Component {
 public:
  void Describe(Fields& f) override { f("DayOfWeek", _dayOfWeek); }
  void Inject(Container&) override {
    Apply();
    TimeUtil::IntervalDay().Subscribe(this, [this] { Apply(); });
  }

 private:
  void Apply() {
    const int today = 1 << static_cast<int>(AppUtils::GetGameTime().DayOfWeek());
    GetObject().SetActive((_dayOfWeek & today) != 0);
  }

  int _dayOfWeek = 0;
};
REGISTER_COMPONENT(ItemDayOfWeekOnOff);

/// The time left of the pass, or of the season with `IsEventTimer`; `Over` stands in once none is left.
class PeriodicalEventTimerView final : public Component {
 public:
  void Describe(Fields& f) override {
    f("Timer", _textTimer).Required();
    f("Enable", _goEnable);
    f("Over", _goOver);
    f("IsEventTimer", _isEventTimer);
  }

 private:
  void OnEnable() override {
    _tick = TimeUtil::IntervalRemainTime().Subscribe(this, [this] { Tick(); });
  }
  void OnDisable() override { _tick.Dispose(); }
  void Tick() {
    const auto periodical = Periodical();
    const TimeSpan left = !periodical     ? TimeSpan()
                          : _isEventTimer ? periodical->GetEventRemainTime()
                                          : periodical->GetPassRemainTime();
    const bool running = left > TimeSpan();
    if (_goEnable) _goEnable->SetActive(running);
    if (_goOver) _goOver->SetActive(!running);
    if (running) AppUtils::TermSetFont(_textTimer, TimeUtil::ToDayTimeString(left));
  }

  Ref<Text> _textTimer;
  Ref<SceneObject> _goEnable, _goOver;
  bool _isEventTimer = false;
  Disposable _tick;
};
REGISTER_COMPONENT(PeriodicalEventTimerView);

/// The golden offer's look: with the basket slot while that can still be bought, else the plain one.
class ShopBotanicalPassSelectorItemView final : public Component {
 public:
  void Describe(Fields& f) override {
    f("ItemInventory", _goItemInventory);
    f("ItemNormal", _goItemNormal);
  }

 private:
  void OnEnable() override {
    const auto periodical = Periodical();
    if (!periodical) return;
    const std::string key = periodical->GetPassShopKey();
    if (key.empty()) return;
    const bool inventory = periodical->IsInventoryPassShopKey(key);
    if (_goItemInventory) _goItemInventory->SetActive(inventory);
    if (_goItemNormal) _goItemNormal->SetActive(!inventory);
  }

  Ref<SceneObject> _goItemInventory, _goItemNormal;
};
REGISTER_COMPONENT(ShopBotanicalPassSelectorItemView);

}  // namespace

void CanEarnPeriodicalEventPointView::Describe(Fields& f) {
  f("Text", _textPoint).Required();
  f("EarnType", _earnType);
  f("Parent", _parent);
}

void CanEarnPeriodicalEventPointView::Inject(Container&) {
  if (const Ref<Transform>& above = GetTransform().Parent()) {
    if (const auto holder = above->GetObject().GetComponent<CanEarnEventPointsObjView>())
      _earnType = holder->EarnType();
  }
  if (_parent) _earnType = _parent->EarnType();
  const auto periodical = Periodical();
  if (!periodical) return GetObject().SetActive(false);
  Streams::CombineLatest([](bool on, int points) { return on && points > 0; }, periodical->ObservablePassEnabled(),
                         Observable<int>(_rxPoint))
      .Subscribe(this, [this](bool shown) { GetObject().SetActive(shown && Earns()); });
}

bool CanEarnPeriodicalEventPointView::Earns() const {
  return _earnType == AnalyticsController::EventPointEarnedCategory::FlowerBoard_Task ||
         _earnType == AnalyticsController::EventPointEarnedCategory::FlowerPlanting;
}

void CanEarnPeriodicalEventPointView::SetText(int point) {
  _rxPoint = point;
  const auto periodical = Periodical();
  GetObject().SetActive(point > 0 && periodical && periodical->IsPassEnabled() && Earns());
  _textPoint->SetText(Format("{0}", point));
}
REGISTER_COMPONENT(CanEarnPeriodicalEventPointView);

void CanEarnPeriodicalEventPointsObjView::Describe(Fields& f) { f("CanEarnEventPoints", _badges); }

void CanEarnPeriodicalEventPointsObjView::Inject(Container&) {
  if (_badges.empty()) Test_SetCanEarnPeriodicalEventPointView();
}

void CanEarnPeriodicalEventPointsObjView::Test_SetCanEarnPeriodicalEventPointView() {
  _badges = GetObject().GetComponentsInChildren<CanEarnPeriodicalEventPointView>(Inactive::Include);
}
REGISTER_COMPONENT(CanEarnPeriodicalEventPointsObjView);
