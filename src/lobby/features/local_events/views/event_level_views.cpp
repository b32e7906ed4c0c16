// The lemon-tree run's level: its end popup "EventLevel", its progress popup "EventProgress", the board's level
// button with the time left, and the event coins' counter.

#include <algorithm>

#include "analytics/events/live_event_reports.h"
#include "base/format.h"
#include "economy/invalidate.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "lobby/board/enum_assistant.h"
#include "lobby/board/merge_board_controller.h"
#include "lobby/economy/fund_controller.h"
#include "lobby/features/local_events/event_data_local.h"
#include "lobby/features/local_events/local_event_controller.h"
#include "lobby/features/local_events/views/event_remain_time_text.h"
#include "lobby/sound/game_sound_controller.h"
#include "lobby/ui/buttons/button_move_to_mission_game.h"
#include "lobby/ui/hud/event_column.h"
#include "lobby/ui/lobby_clicks.h"
#include "lobby/ui/rewards/reward_views.h"
#include "utils/lobby/app_common_utils.h"
#include "utils/lobby/game_time.h"
#include "utils/lobby/term_format.h"
#include "utils/lobby/time_util.h"
#include "views/base_popup.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

/// Fills the slots from the first, one entry each; the rest stay hidden. False when there was nothing to show.
bool FillRewards(const std::vector<Ref<ItemRewardView>>& slots, const LocalEventRewardList& rewards) {
  // Everything goes off first, so a popup shown again with fewer rewards keeps none of the earlier
  // ones. With four slots and two rewards, the loop below turns the first two back on and the last
  // two stay off.
  for (const auto& slot : slots) slot->GetObject().SetActive(false);
  // The shorter of the two lists sets the bound, so neither index can run past its end. Six
  // rewards over four slots show the first four.
  const size_t shown = std::min(slots.size(), rewards.size());
  for (size_t i = 0; i < shown; ++i) {
    const auto& [reward, count] = rewards[i];
    const auto& slot = slots[i];
    slot->GetObject().SetActive(true);
    // A reward effect leaves its slot scaled; every showing starts from the template's size.
    slot->GetTransform().SetLocalScale(Vector3(1, 1, 1));
    // Every slot says how many, a currency's as well as an item's.
    if (reward.Item != ItemType::None) {
      slot->SetData(reward.Item);
    } else {
      slot->SetData(reward.Currency, count);
    }
    slot->SetCount(count);
  }
  // The answer looks at the list alone, not at how many slots were filled. Both popups negate it
  // to decide whether the text that stands in for an empty reward row is shown.
  return !rewards.empty();
}

// The controller's experience figures are running totals, so the level's starting total is taken
// off both sides. With a start of 100, a next threshold of 250 and 160 gathered, this reads
// "60/150". The top level returns its own words first, before a next threshold is asked for.
std::string ExpWithin(const LocalEventController& events) {
  if (events.IsReachMaxLevel()) return AppUtils::TermFormat("EventLevel_Max");
  return Format("{0}/{1}", events.Exp() - events.StartExp(), events.NextExp() - events.StartExp());
}

}  // namespace

/// The end of a lemon-tree run: the level reached, everything it earned, and the button that takes it.
class EventLevelPopup final : public BasePopup {
 public:
  void Describe(Fields& f) override {
    BasePopup::Describe(f);
    f("SliderExp", _sliderExp).Required();
    f("TextLevel", _textLevel).Required();
    f("TextExp", _textExp).Required();
    f("TextDesc", _textDesc).Required();
    f("TextRewardDesc", _textRewardDesc).Required();
    f("TextBtn", _textBtn).Required();
    f("Rewards", _rewards).Required();
    f("ButtonGet", _buttonGet).Required();
  }
  void Inject(Container& container) override {
    BasePopup::Inject(container);
    _buttonGet->OnClick.Add(this, &EventLevelPopup::OnCollect);
  }

  // Everything shown is read from the controller anew at each showing, because the popup keeps no
  // copy of the run. Without a controller it returns after the base call and the widgets keep what
  // they had.
  void OnStartShow() override {
    BasePopup::OnStartShow();
    const auto events = LocalEventController::Instance();
    if (!events) return;
    _buttonGet->SetInteractable(true);
    _textLevel->SetText(ToText(events->Level()));
    _textExp->SetText(ExpWithin(*events));
    _sliderExp->SetValue(events->LevelUpPercent());
    // The call does two jobs: it fills the slots and, when the list is empty, turns on the text
    // that takes their place.
    _textRewardDesc->GetObject().SetActive(!FillRewards(_rewards, events->GetRewardList()));
    // Level 1 is where a run stands before any level has been gained, so it gets the failure
    // wording, and level 2 is the first to count as earned. The same flag picks both the
    // description and the button's caption, which keeps the two in step.
    const bool earned = events->Level() > 1;
    AppUtils::TermFormat(_textDesc, earned ? "UIEventLevel_EarnDescription" : "UIEventLevel_FailDescription");
    AppUtils::TermFormat(_textBtn, earned ? "UIEventLevel_EarnBtn" : "UIEventLevel_FailBtn");
    // The report belongs to the showing, not to the collecting, and carries the activity id held
    // in the record at that moment. Events with another key show the popup without it.
    if (events->EventKey() == "Lemon") {
      AnalyticsController::LogEvent_RESTAURANT_END(events->Level(), events->Record().CurrentLemonActivityId);
    }
  }

 private:
  void OnCollect() {
    const auto events = LocalEventController::Instance();
    // While the run goes on, and on a second tap once it is taken, there is nothing to collect.
    if (!events || !events->Record().CheckGetReward()) return;
    // The reward is taken before any sound or effect, so a missing sound controller cannot keep
    // the player from getting it. The slots still hold what OnStartShow put in them, and the
    // effects below work from that.
    events->GetReward();
    if (const auto sound = GameSoundController::Instance()) {
      sound->PlaySfx(SFX::xu_changjiande_dianji);
      sound->PlaySfx(SFX::xu_dengji_xiangshang);
    }
    // Slots that FillRewards left hidden hold no reward of this run, so only the active ones play
    // their effect.
    for (const auto& slot : _rewards) {
      if (slot->GetObject().IsActiveSelf()) slot->EffectReward();
    }
    // A second pass, so that each effect is started while its slot is still active. The next
    // showing's FillRewards turns on again the slots it needs.
    for (const auto& slot : _rewards) slot->GetObject().SetActive(false);
    Hide();
  }

  Ref<Slider> _sliderExp;
  Ref<Text> _textLevel;
  Ref<Text> _textExp;
  Ref<Text> _textDesc;
  Ref<Text> _textRewardDesc;
  Ref<Text> _textBtn;
  std::vector<Ref<ItemRewardView>> _rewards;
  Ref<Button> _buttonGet;
};
REGISTER_COMPONENT(EventLevelPopup);

/// The lemon-tree run so far: its level, what it has earned and what the next level brings.
class EventProgressPopup final : public BasePopup {
 public:
  void Describe(Fields& f) override {
    BasePopup::Describe(f);
    f("SliderExp", _sliderExp).Required();
    f("TextLevel", _textLevel).Required();
    f("TextExp", _textExp).Required();
    f("TextReachMax", _textReachMax).Required();
    f("TextRewardDesc", _textRewardDesc).Required();
    f("Rewards", _rewards).Required();
    f("RewardsAvailable", _rewardsAvailable).Required();
    // The one field here that a layout may leave out, which is why OnStartShow tests it before
    // use.
    f("NextGroup", _nextGroup);
  }
  void DescribeOperations(Operations& op) override {
    BasePopup::DescribeOperations(op);
    // The class itself never calls OpenTutorial; it is reached through this registered name, so
    // the string must stay in step with whatever refers to it.
    op("OpenTutorial", &EventProgressPopup::OpenTutorial);
  }

  void OnStartShow() override {
    BasePopup::OnStartShow();
    const auto events = LocalEventController::Instance();
    if (!events) return;
    // Turned off at the start because only the top-level branch turns it on; otherwise it could
    // linger from an earlier showing.
    _textReachMax->GetObject().SetActive(false);
    _textLevel->SetText(ToText(events->Level()));
    _sliderExp->SetValue(events->LevelUpPercent());
    // An empty list hides all the next level's slots. At the top level nothing fills them
    // afterwards, so this call is what clears them there.
    FillRewards(_rewardsAvailable, {});
    const bool top = events->IsReachMaxLevel();
    if (_nextGroup) _nextGroup->SetActive(!top);
    if (top) {
      _textReachMax->GetObject().SetActive(true);
      _textExp->SetText(AppUtils::TermFormat("EventLevel_Max"));
    } else {
      _textExp->SetText(Format("{0}/{1}", events->Exp(), events->NextExp()));
      // The level asked for is one above the current one: at level 4 these are the rewards of
      // level 5. The branch is closed to the top level, so no level beyond the last is requested.
      FillRewards(_rewardsAvailable, events->GetRewardList(events->Level() + 1));
    }
    // Called without a level, GetRewardList gives what the run has earned, the same list that
    // EventLevelPopup shows at the end.
    _textRewardDesc->GetObject().SetActive(!FillRewards(_rewards, events->GetRewardList()));
  }

 private:
  void OpenTutorial() {
    LobbyClicks::PlaySound();
    UIViewController::ShowView(ViewDB::TutorialLemon);
  }

  Ref<Slider> _sliderExp;
  Ref<Text> _textLevel;
  Ref<Text> _textExp;
  Ref<Text> _textReachMax;
  Ref<Text> _textRewardDesc;
  std::vector<Ref<ItemRewardView>> _rewards;
  std::vector<Ref<ItemRewardView>> _rewardsAvailable;
  Ref<SceneObject> _nextGroup;
};
REGISTER_COMPONENT(EventProgressPopup);

/// The lemon-tree board's level, with the run's time left; a tap opens "EventProgress".
class EventProgressButton final : public Component {
 public:
  void DescribeOperations(Operations& op) override { op("OpenProgress", &EventProgressButton::OpenProgress); }
  void Describe(Fields& f) override {
    f("Text_Level", _textLevel).Required();
    f("Text_Time", _textTime).Required();
    f("Body", _body).Required();
  }

  // Both controllers must exist when this runs: with either missing, no subscription is made and
  // the button is not refreshed later. The level, the board and the event's state can each change
  // visibility, so all three lead to Refresh.
  void Inject(Container&) override {
    const auto events = LocalEventController::Instance();
    const auto boards = MergeBoardController::Instance();
    if (!events || !boards) return;
    events->Changed().StartWith().Subscribe(this, [this] { Refresh(); });
    boards->BoardIdent().Subscribe(this, [this] { Refresh(); });
    events->observableCheckEvent().Subscribe(this, [this] { Refresh(); });
    // The regular tick rewrites only the time; the body and the level wait for one of the streams
    // above.
    TimeUtil::IntervalRemainTime().Subscribe(this, [this] { ShowTime(); });
  }

 private:
  void OpenProgress() {
    LobbyClicks::PlaySound();
    UIViewController::ShowView(ViewDB::EventProgress);
  }

  // Two conditions must hold together: the current event is the lemon one, and the board on screen
  // is an event board. Leaving for another board therefore hides the button while the run goes on.
  bool Visible() const {
    const auto events = LocalEventController::Instance();
    const auto boards = MergeBoardController::Instance();
    return events && boards && events->EventKey() == "Lemon" &&
           EnumAssistant::IsEventBoard(boards->BoardIdent().Value());
  }

  void Refresh() {
    _body->SetActive(Visible());
    // The level is written even while the body is hidden, so it is already right when the body
    // comes back.
    if (const auto events = LocalEventController::Instance()) _textLevel->SetText(ToText(events->Level()));
    ShowTime();
  }

  void ShowTime() {
    const auto events = LocalEventController::Instance();
    if (!events || !Visible()) return;
    // A run that is over loses only its time text; the body and level stay, since Visible does not
    // ask whether the run is in progress.
    const bool running = events->IsProgress();
    _textTime->GetObject().SetActive(running);
    if (running) AppUtils::TermSetFont(_textTime, TimeUtil::ToDayTimeString(events->GetLeftTime()));
  }

  Ref<Text> _textLevel;
  Ref<Text> _textTime;
  Ref<SceneObject> _body;
};
REGISTER_COMPONENT(EventProgressButton);

void EventRemainTimeText::Inject(Container& container) {
  Component::Inject(container);
  // Shown once straight away, so the text does not have to wait for the first tick.
  Show();
  TimeUtil::IntervalRemainTime().Subscribe(this, &EventRemainTimeText::Show);
}

void EventRemainTimeText::Show() {
  const auto events = LocalEventController::Instance();
  if (!events) return;
  const DateTime end = events->Record().EndTime.Value();
  const DateTime now = AppUtils::GetGameTime();
  // At the end time and after it nothing is written, so Words never gets a zero or negative span
  // from here.
  if (end > now) GetComponent<Text>()->SetText(Words(end - now));
}

std::string EventRemainTimeText::Words(TimeSpan left) {
  const int64_t seconds = static_cast<int64_t>(left.TotalSeconds());
  // Fractions of a second are dropped, then each unit is cut down to what the larger one leaves.
  // 93784 seconds give 1 day, 2 hours, 3 minutes and 4 seconds, which reads "1d 02h".
  const int64_t days = seconds / 86400, hours = seconds / 3600 % 24, minutes = seconds / 60 % 60, secs = seconds % 60;
  if (left > TimeSpan::FromDays(1)) return Format("{0}d {1:D2}h", days, hours);
  // Hours of the day would read "0h" at exactly a day left.
  if (left > TimeSpan::FromHours(1)) return Format("{0}h {1:D2}m", seconds / 3600, minutes);
  return Format("{0:D2}m {1:D2}s", minutes, secs);
}
REGISTER_COMPONENT(EventRemainTimeText);

/// The event coins, refreshed when a flight lands.
class EventCoinText final : public Component {
 private:
  void Inject(Container&) override {
    const auto fund = FundController::Instance();
    if (!fund) return;
    GetComponent<Text>()->SetText(ToText(fund->EventCoin().Value()));
    // Only its own coins' landing: another reward's would show the coins still in the air.
    Invalidate::DelayedReceiveSpecificTarget(Invalidate::TargetType::EventCoin, true).Subscribe(this, [this] {
      Show();
    });
  }
  // Reads the balance again whenever the object is enabled, which covers changes made while it was
  // off.
  void OnEnable() override { Show(); }
  /// Large balances shorten, as every counter of the lobby does.
  void Show() {
    // Without a fund controller the text keeps its last value.
    if (const auto fund = FundController::Instance())
      GetComponent<Text>()->SetText(AppCommonUtils::ToCostString(fund->EventCoin().Value()));
  }
};
REGISTER_COMPONENT(EventCoinText);

namespace {

// The event's key decides, not its clock: a finished run still counts as live while the key is
// set, so the player can reach its end popup.
bool IsLocalEventLive() {
  const auto events = LocalEventController::Instance();
  return events && !events->EventKey().empty();
}

std::optional<DateTime> LocalEventEnd() {
  const auto events = LocalEventController::Instance();
  // A run that is not in progress has no end to count down to, even if the record still holds a
  // date.
  if (!events || !events->IsProgress()) return std::nullopt;
  return events->Record().EndTime.Value();
}

int LocalEventBadge() {
  const auto events = LocalEventController::Instance();
  // The condition groups as a whole before the question mark, so a missing controller gives 0. The
  // test is the one OnCollect uses, so the badge stands for a reward that can be taken now.
  return events && events->Record().CheckGetReward() ? 1 : 0;
}

void OpenLocalEvent() {
  const auto events = LocalEventController::Instance();
  if (!events || events->EventKey().empty()) return;
  // A finished run leads to its end popup and never to the board; only a run in progress goes on
  // to the board its key names.
  if (!events->IsProgress()) return events->ShowEventEndPopup();
  ButtonMoveToMissionGame::OnClicked(LocalEventController::GetBoardIdent(events->EventKey()));
}

/// The lemonade stand's run is reported as ended when its countdown in the column runs out.
void ReportLemonadeEnd() {
  const auto events = LocalEventController::Instance();
  if (events && events->EventKey() == "Lemon")
    AnalyticsController::LogEvent_RESTAURANT_END(events->Level(), events->Record().CurrentLemonActivityId);
}

// The entry holds only function pointers, and each function looks up its controller when called.
// It can therefore be built at program start, before any controller exists.
const EventColumnEntry LocalEventEntry{"LocalEvent",
                                       {.IsLive = &IsLocalEventLive,
                                        .EndsAt = &LocalEventEnd,
                                        .Badge = &LocalEventBadge,
                                        .Open = &OpenLocalEvent,
                                        .TimeUp = &ReportLemonadeEnd}};

}  // namespace
