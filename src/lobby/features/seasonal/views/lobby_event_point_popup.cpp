// A seasonal event's points: the popup that tells what they are and how long they can be spent, and its button in the
// event column while the event takes them.

#include <algorithm>
#include <optional>
#include <string>

#include "boot/profile/user_data.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "lobby/data/rows/event_rows.h"
#include "lobby/features/seasonal/lobby_event_controller.h"
#include "lobby/features/seasonal/views/remain_text.h"
#include "lobby/ui/hud/event_column.h"
#include "lobby/ui/lobby_clicks.h"
#include "utils/lobby/duration_text.h"
#include "utils/lobby/game_time.h"
#include "utils/lobby/time_util.h"
#include "views/base_popup.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

/// The harvest run is the one whose points have a button of their own.
constexpr LobbyEvent PointEvent = LobbyEvent::Halloween_0;
constexpr const char* PointView = "HalloweenPoint";

/// The shop's end of the run; the points can be spent until then.
DateTime EndTime() {
  const auto* row = LobbyEventController::GetRow(LobbyEventController::KeyOf(PointEvent));
  return row ? row->GetShopEndDate() : DateTime::MinValue();
}

/// The popup stays while any event takes points.
bool CanEarnEventPoint() {
  const auto events = LobbyEventController::Instance();
  return events && events->CanEarnEventPoint();
}

/// Its button in the column is the harvest's, which speaks of sweets: it shows only while the harvest takes them.
bool IsPointButtonLive() {
  const auto events = LobbyEventController::Instance();
  return events && events->CanEarnEventPoint(PointEvent);
}

}  // namespace

/// Tells what the harvest run's points are and how long they last; its count of them is a `LobbyEventPointText`. It
/// stays only while some event takes points.
class LobbyEventPointPopup final : public BasePopup {
 public:
  void Describe(Fields& f) override {
    BasePopup::Describe(f);
    f("Text_RemainTime", _textRemain).Required();
    f("Point", _pointIcon);
  }
  void DescribeOperations(Operations& op) override {
    BasePopup::DescribeOperations(op);
    op("Play", &LobbyEventPointPopup::Play);
  }
  void Show(bool instant, const ViewArguments& arguments) override {
    BasePopup::Show(instant, arguments);
    // The harvest's end popup asks whether the player ever met the event.
    if (const auto& user = UserData::Instance()) user->FirstViewTime.Set(PointView, AppUtils::GetGameTime());
    const std::string key = LobbyEventController::KeyOf(PointEvent);
    if (const auto* row = LobbyEventController::GetRow(key); row && _pointIcon) {
      _pointIcon->SetSprite(Sprite::Find("seasonal/point_" + row->ItemCategoryName));
    }
    if (!_timerStarted) StartTimer();
  }

 private:
  void StartTimer() {
    _timerStarted = true;
    Tick();
    const auto events = LobbyEventController::Instance();
    auto ticks = TimeUtil::IntervalRemainTime();
    if (events) ticks = Streams::AnyOf(ticks, events->ObservableCanEarnEventPoint().AsUnit());
    ticks.Where([this](const Unit&) { return CanEarnEventPoint() || GetObject().IsActiveSelf(); })
        .Subscribe(this, &LobbyEventPointPopup::Tick);
  }
  void Tick() {
    const TimeSpan left = EndTime() - AppUtils::GetGameTime();
    _textRemain->SetText(LobbyEventRemainText(left));
    if (left.TotalSeconds() < 1) GetObject().SetActive(CanEarnEventPoint());
  }
  /// Goes to the task list, the first of the places the words name where sweets are earned.
  void Play() {
    LobbyClicks::PlaySound();
    Hide();
    UIViewController::ShowView(ViewDB::Quest);
  }

  Ref<Text> _textRemain;
  Ref<Image> _pointIcon;
  bool _timerStarted = false;
};
REGISTER_COMPONENT(LobbyEventPointPopup);

namespace {

std::optional<DateTime> PointEndsAt() { return EndTime(); }

void OpenPoint() {
  LobbyClicks::PlaySound();
  UIViewController::ShowView(PointView);
}

const EventColumnEntry PointEntry{
    "LobbyEventPoint",
    {.IsLive = &IsPointButtonLive, .EndsAt = &PointEndsAt, .TimerText = &LobbyEventRemainText, .Open = &OpenPoint}};

}  // namespace
