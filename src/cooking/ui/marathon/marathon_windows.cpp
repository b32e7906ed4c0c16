/*
 * Runs the windows of the marathon, a streak of levels with a prize at each step: its start, the
 * choice between prize and playing on, the break, and the payout. Controller_Marathon holds all
 * progress; TryShowDueWindow asks it what is due and opens at most one window per call. The
 * windows report the player's decision back to it, often from a hiding callback, so that the next
 * window or level starts only after the current one has closed. Such callbacks are set before Hide
 * is called. Rewards are likewise paid on closing, not on a button press.
 */
#include "cooking/ui/marathon/marathon_windows.h"

#include <algorithm>

#include "base/fields.h"
#include "cooking/map/cheats.h"
#include "cooking/map/handlers/map_handler.h"
#include "cooking/map/map_starter.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/core/controller_locale.h"
#include "cooking/state/live_ops/controller_marathon.h"
#include "cooking/state/social/controller_game_request.h"
#include "cooking/ui/common/window_utilities.h"
#include "cooking/ui/map/map_ui.h"
#include "cooking/ui/rewards/preview_reward.h"
#include "cooking/ui/rewards/reward_item.h"
#include "cooking/ui/rewards/setup_event_prize.h"
#include "cooking/ui/social/share_buttons.h"
#include "cooking/ui/window_events/helper_window.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/operations.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/layout.h"
#include "events/marathon_events.h"
#include "events/social_events.h"
#include "events/window_events.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"
#include "utils/cooking/sound.h"

REGISTER_COMPONENT(Window_Marathon_Start);
REGISTER_COMPONENT(Window_Marathon_Choice);
REGISTER_COMPONENT(Window_Leave_Marathon_Map);
REGISTER_COMPONENT(Window_Marathon_Reward);
REGISTER_COMPONENT(Window_Marathon_Fail);
REGISTER_COMPONENT(Window_Marathon_Small_Prize);

namespace {

// Null when there is no controller, so callers test it. Hiding callbacks ask for it afresh instead
// of keeping a pointer from the time of showing.
Controller_Marathon* Streak() { return Controller_Marathon::Instance().Get(); }

// An index outside the list takes the nearest end: in a list of 3, -1 gives entry 0 and 9 gives
// entry 2. An empty list gives null. The result points into the list itself, so it holds only
// while the list is unchanged.
template <class T>
const Ref<T>* Clamped(const std::vector<Ref<T>>& list, int index) {
  if (list.empty()) return nullptr;
  return &list[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(list.size()) - 1))];
}

/// On to the target level, unless this is an event's map.
void ContinueToLevel() {
  if (MapHandler::IsCustomMap()) return;
  // The play window waits until the closing one has gone.
  Manager_Window::Instance().EnqueueCallback([] {
    // Looked up when the callback runs, as the map may have gone by then.
    if (const auto& starter = MapStarter::Instance()) starter->TryContinueMarathonLevel();
  });
}

// Entries are compared by their place in the list, not by the object they hold. An object listed
// twice would be switched twice and keep the state of its last entry, so each should appear once.
// If the chosen entry is null, everything is hidden.
void ShowOnlyIndex(const std::vector<Ref<SceneObject>>& list, int index) {
  const Ref<SceneObject>* shown = Clamped(list, index);
  for (const Ref<SceneObject>& object : list) {
    if (object) object->SetActive(shown && &object == shown);
  }
}

/// Leaves an event's map for the campaign's, and otherwise heads for the city. A player who has just finished the
/// city they look at first goes by the world map, where the way to the next city starts.
void GoTowardsCity(const std::string& city) {
  IMapHandler* handler = MapHandler::Active();
  const auto& progress = Controller_Progress::Instance();
  // This must be tested first: on an event's map the campaign map has to be started before any
  // city can be headed for.
  if (MapHandler::IsCustomMap()) {
    MapHandler::TryStartMap(EnumName(SceneTypes::Map));
  } else if (progress && !progress->LastCityCompleted() && CityHelper::CurCityName() == progress->CompletedCityName()) {
    if (const Ref<Map::StageUI> stage = FindComponent<Map::StageUI>()) stage->OnButtonWorldMap();
  } else if (handler) {
    handler->TryGoToCity(city);
  }
}

/// Flies the prize's slots in one after another from `from` (where given) to their places in the row.
TweenSequence PopIn(const Component& owner, const std::vector<Ref<RewardItem>>& items, const Ref<Transform>& from) {
  // The row is laid out first, so that each slot knows where it comes to rest.
  Layout::Flush();
  TweenSequence seq(&owner);
  for (size_t i = 0; i < items.size(); ++i) {
    Transform& item = items[i]->GetTransform();
    // Read after the layout and before the slot is moved to the start, otherwise the tween would
    // have no place to return to.
    const Vector3 rest = item.LocalPosition();
    if (from) item.SetPosition(from->Position());
    item.SetLocalScale(0);
    // Slots start 0.7 seconds apart: the first at 1.0, the second at 1.7, the third at 2.4. Each
    // one grows for 0.4 seconds, moves between 0.1 and 0.4, and then punches for 0.3, so the next
    // starts just as it settles.
    const float at = 1.f + 0.7f * static_cast<float>(i);
    seq =
        seq.Insert(at, Tween::Scale(&item, 0.6f, 0.4f))
            .Insert(at + 0.1f, Tween::LocalMove(&item, rest, 0.3f))
            .Insert(at + 0.4f, Tween::PunchScale(&item, {0.05f, 0.05f, 0.05f}, 0.3f, {.Vibrato = 10, .Elasticity = 1}));
  }
  return seq;
}

}  // namespace

namespace MarathonWindows {

// Each step takes an equal part of the bar, however many levels it has. The counts are running
// totals and must rise. With {3, 8, 15} and progress 5, the second step is 2 of its 5 levels in,
// so the fill is (1 + 0.4) / 3, about 0.47. Progress 3 still belongs to the first step and gives
// exactly a third; anything past 15 gives a full bar.
float ProgressFill(int progress, const std::vector<int>& levelCounts) {
  const int n = static_cast<int>(levelCounts.size());
  if (n == 0) return 0;
  int previous = 0;
  for (int k = 0; k < n; ++k) {
    const int count = levelCounts[static_cast<size_t>(k)];
    if (progress <= count) {
      // A first count of 0 adds no levels; it is taken as done, which avoids dividing by zero.
      const float within = count > previous ? static_cast<float>(progress - previous) / (count - previous) : 1.f;
      return std::clamp((static_cast<float>(k) + within) / static_cast<float>(n), 0.f, 1.f);
    }
    previous = count;
  }
  return 1;
}

// Returns true when a window was shown or queued. The order of the tests is the priority when
// several are due: the choice, the break, the final prize, then the consolation. The rest wait for
// a later call.
bool TryShowDueWindow() {
  auto* marathon = Streak();
  if (!marathon || !marathon->IsEventActive() || MapHandler::IsCustomMap()) return false;
  // Each answers the player's own win or loss of the streak's level, or its end.
  Manager_Window& windows = Manager_Window::Instance();
  if (marathon->NeedShowChoice()) {
    windows.ShowOrEnqueueSingleWindow<Window_Marathon_Choice>([](Window_Marathon_Choice& w) { w.Show(); });
  } else if (marathon->NeedShowStreakBreak()) {
    windows.ShowOrEnqueueSingleWindow<Window_Marathon_Fail>([](Window_Marathon_Fail& w) { w.Show(); });
  } else if (marathon->NeedGiveFinalReward()) {
    windows.ShowOrEnqueueSingleWindow<Window_Marathon_Reward>([](Window_Marathon_Reward& w) { w.Show(); });
  } else if (marathon->NeedGiveConsolationReward() && marathon->GetConsolationReward()) {
    windows.ShowOrEnqueueSingleWindow<Window_Marathon_Small_Prize>([](Window_Marathon_Small_Prize& w) { w.Show(); });
  } else {
    return false;
  }
  return true;
}

void OpenStartWindow() {
  if (!Streak() || !Streak()->IsEventActive()) return;
  Manager_Window::Instance().ShowWindow<Window_Marathon_Start>([](Window_Marathon_Start& w) { w.Show(); });
}

}  // namespace MarathonWindows

// The start window

void Window_Marathon_Start::Describe(Fields& f) {
  f("PlayButton", _playButton).Required();
  f("TimerText", _timerText).Required();
  f("ProgressBar", _progressBar).Required();
  f("Prizes", _prizes);
  f("Checks", _checks);
  f("Previews", _previews);
  f("LvlStates", _lvlStates);
  f("LvlIcons", _lvlIcons);
  f("IconMovePoints", _iconMovePoints);
  f("MovingIcon", _movingIcon);
  f("TestersWin", _testersWin);
}

void Window_Marathon_Start::DescribeOperations(Operations& op) {
  op("ShowPreview_Reward", &Window_Marathon_Start::ShowPreview_Reward);
}

// Can be called again on an open window, as the testers' button does to redraw after a step.
// Handlers are therefore cleared before they are added, or one press would run them several times.
// Without a current event the window still opens, but prizes, bar and timer keep their former
// look.
void Window_Marathon_Start::Show() {
  _confirm = false;
  _playButton->OnClick.Clear();
  _playButton->OnClick.Add(this, &Window_Marathon_Start::OnPlay);
  if (_testersWin) {
    _testersWin->SetActive(Cheats::IsEnabled());
    _testersWin->OnClick.Clear();
    _testersWin->OnClick.Add(this, [this] {
      // Cheats are checked again at the press, not only when the button is shown.
      if (auto* marathon = Streak(); marathon && Cheats::IsEnabled()) marathon->CheatProgress(1);
      Show();
    });
  }
  auto* marathon = Streak();
  const auto* event = marathon ? marathon->CurEventConfig() : nullptr;
  if (event) {
    std::vector<int> counts;
    for (const auto& step : event->Steps) counts.push_back(step.LevelCount);
    _progressBar->SetFillAmount(MarathonWindows::ProgressFill(marathon->CurProgress(), counts));
    const int reached = marathon->CurRewardStep();
    for (size_t e = 0; e < _prizes.size(); ++e) {
      // A prize at or below the reached step gives way to its check mark: with 1 reached, prizes 0
      // and 1 are checked and 2 is still shown.
      const bool ahead = reached < static_cast<int>(e);
      _prizes[e]->SetActive(ahead);
      if (e < _checks.size()) _checks[e]->SetActive(!ahead);
    }
    for (size_t k = 0; k < _previews.size(); ++k) {
      const int step = static_cast<int>(k);
      if (const auto reward = marathon->GetReward(event->Name, step))
        _previews[k]->InitReward(*reward, marathon->GetReward_Immortality(event->Name, step));
    }
    // Forgetting the last minute makes the direct call below write the text even if the minute has
    // not changed since the previous showing.
    _lastEventMinutes = -1;
    OnTimer({marathon->IsTimerAvailable(), marathon->EventTimer()});
  }
  Controller().Show();
  PlayRoad();
}

// Refuses while another bubble is still animating, so two never overlap. The chosen bubble's own
// animation does not block it.
void Window_Marathon_Start::ShowPreview_Reward(int index) {
  if (index < 0 || index >= static_cast<int>(_previews.size())) return;
  for (size_t i = 0; i < _previews.size(); ++i) {
    if (static_cast<int>(i) != index && _previews[i]->InAnimPlaying()) return;
  }
  _previews[static_cast<size_t>(index)]->ShowHolder();
}

// States are 0 for a level ahead, 1 for the one the token is heading to and 2 for one passed. The
// index is clamped, so callers may pass -1; the state is checked only against the upper end and
// must not be negative.
void Window_Marathon_Start::SetIcon(int index, int state) {
  if (_lvlIcons.empty() || state >= static_cast<int>(_lvlStates.size())) return;
  const Ref<Image>* icon = Clamped(_lvlIcons, index);
  if (icon && *icon) (*icon)->SetSprite(_lvlStates[static_cast<size_t>(state)]);
}

// A token walks the little road of levels, marking each one done as it passes, over and over.
void Window_Marathon_Start::PlayRoad() {
  // The road loops without end, so the earlier loop is stopped first; otherwise two would move the
  // same token.
  _seq.Kill();
  if (!_movingIcon || _iconMovePoints.size() < 2) return;
  Transform& icon = _movingIcon->GetTransform();
  TweenSequence seq(this);
  seq = seq.AppendCallback({this,
                            [this] {
                              // Runs at the start of every loop, undoing what the last one left:
                              // icons, token position, transparency and the counter of legs.
                              for (size_t i = 0; i < _lvlIcons.size(); ++i) SetIcon(static_cast<int>(i), 0);
                              _movingIcon->GetTransform().SetAnchoredPosition(_iconMovePoints[0]->AnchoredPosition());
                              _movingIcon->SetAlpha(0);
                              _counter = 0;
                            }})
            .AppendInterval(1)
            .Append(Tween::Fade(_movingIcon, 1.f, 0.5f));
  // One leg per pair of neighbouring points. With 4 points and 4 icons, the first leg sets icon 0
  // to 1; the second sets icon 0 to 2 and icon 1 to 1; the third sets icon 1 to 2 and icon 2 to 1.
  // The closing callbacks then finish icons 2 and 3. With 1 second a leg, the whole loop takes 6.5
  // seconds.
  for (size_t i = 0; i + 1 < _iconMovePoints.size(); ++i) {
    seq =
        seq.AppendCallback({this,
                            [this] {
                              if (_counter > 0) SetIcon(_counter - 1, 2);
                              // The bound matters because SetIcon clamps: with more legs than
                              // icons, the last icon would fall back from 2 to 1.
                              if (_counter < static_cast<int>(_lvlIcons.size())) SetIcon(_counter, 1);
                              ++_counter;
                            }})
            .Append(Tween::AnchoredMove(&icon, _iconMovePoints[i + 1]->AnchoredPosition(), 1.f).SetEase(Ease::Linear));
  }
  const int last = static_cast<int>(_lvlIcons.size()) - 1;
  _seq = seq.AppendCallback({this,
                             [this, last] {
                               // With a single icon both calls land on icon 0, and the later state
                               // 1 stands until the next callback.
                               SetIcon(last - 1, 2);
                               SetIcon(last, 1);
                             }})
             .AppendInterval(1)
             .AppendCallback({this, [this, last] { SetIcon(last, 2); }})
             .Append(Tween::Fade(_movingIcon, 0.f, 1.f))
             .SetLoops(-1);
}

void Window_Marathon_Start::OnTimer(const Marathon_TimerChange& e) {
  if (!e.IsAvailable) {
    _lastEventMinutes = -1;
    return _timerText->SetText("");
  }
  const int minutes = e.Timer.Span.Minutes();
  // The exchange stores the new minute and returns the old one, so the text is rewritten only when
  // the minute changes.
  if (std::exchange(_lastEventMinutes, minutes) != minutes) _timerText->SetText(e.Timer.PrettyShortWithDays());
}

void Window_Marathon_Start::OnPlay() {
  Sound::Play(AudioEvent::MenuClick);
  // Set before Hide, because OnWindowHide reads it to tell a press of Play from a plain close.
  _confirm = true;
  auto* marathon = Streak();
  if (marathon && CityHelper::CurCityName() != marathon->CurCityName()) {
    marathon->NeedCenter = true;
    GoTowardsCity(marathon->CurCityName());
  }
  Controller().Hide();
}

// The event is sent for other windows too, hence the ownership test. The flag is cleared as it is
// read, so one press leads to one level at most. The streak is told of the appearance however the
// window was closed.
void Window_Marathon_Start::OnWindowHide(const Window_Hide& e) {
  if (!IsOwn(e.Window)) return;
  if (std::exchange(_confirm, false) && MapStarter::IsAnyMapActive()) ContinueToLevel();
  if (auto* marathon = Streak()) marathon->ApplyEventAppear();
}

void Window_Marathon_Start::OnEnable() {
  EventManager::Subscribe(this, &Window_Marathon_Start::OnTimer);
  EventManager::Subscribe(this, &Window_Marathon_Start::OnWindowHide);
}

void Window_Marathon_Start::OnDisable() {
  EventManager::Unsubscribe(this, &Window_Marathon_Start::OnTimer);
  EventManager::Unsubscribe(this, &Window_Marathon_Start::OnWindowHide);
  // The endless road would otherwise go on running on a hidden window; the next Show starts it
  // from the beginning.
  _seq.Kill();
}

// The choice

void Window_Marathon_Choice::Describe(Fields& f) {
  f("ConfirmButton", _confirmButton).Required();
  f("ContinueButton", _continueButton).Required();
  f("PrizeImage", _prizeImage);
  f("ContinueImage", _continueImage);
  f("ContinueLocKey", _continueLocKey);
  f("ContinueText", _continueText);
  f("Preview_RewardLeft", _previewLeft);
  f("Preview_RewardRight", _previewRight);
}

void Window_Marathon_Choice::DescribeOperations(Operations& op) {
  op("ShowPrizeBubbleLeft", &Window_Marathon_Choice::ShowPrizeBubbleLeft);
  op("ShowPrizeBubbleRight", &Window_Marathon_Choice::ShowPrizeBubbleRight);
}

// The reward step picks the pictures and the text. Past the end of a list the last entry is used,
// and with no streak the first.
void Window_Marathon_Choice::Show() {
  _confirmButton->OnClick.Clear();
  _confirmButton->OnClick.Add(this, &Window_Marathon_Choice::OnConfirm);
  _continueButton->OnClick.Clear();
  _continueButton->OnClick.Add(this, &Window_Marathon_Choice::OnContinue);
  const int step = Streak() ? Streak()->CurRewardStep() : 0;
  ShowOnlyIndex(_prizeImage, step);
  ShowOnlyIndex(_continueImage, step);
  if (_continueText && !_continueLocKey.empty()) {
    const size_t key = static_cast<size_t>(std::clamp(step, 0, static_cast<int>(_continueLocKey.size()) - 1));
    _continueText->SetText(Controller_Locale::Trans(_continueLocKey[key]));
  }
  Controller().Show();
}

void Window_Marathon_Choice::OnContinue() {
  Sound::Play(AudioEvent::MenuClick);
  // False means playing on for the next prize; true, passed by Window_Leave_Marathon_Map, means
  // taking the present one.
  if (auto* marathon = Streak()) marathon->DoRewardChoice(false);
  Controller().SetHidingCallBack({this, [](Controller_Window&) { ContinueToLevel(); }});
  Controller().Hide();
}

// Nothing is decided yet: the streak hears of the choice only from the window opened here, so the
// player can still turn back.
void Window_Marathon_Choice::OnConfirm() {
  Sound::Play(AudioEvent::MenuClick);
  // The "are you sure" comes next, before any popup of the queue.
  Helper_Window::SuppressWindowEventsForShortTime();
  Controller().Hide();
  Manager_Window::Instance().ShowOrEnqueueSingleWindow<Window_Leave_Marathon_Map>(
      [](Window_Leave_Marathon_Map& window) { window.Show(); });
}

void Window_Marathon_Choice::ShowBubble(const Ref<Preview_Reward>& bubble, const Ref<Preview_Reward>& other,
                                        int index) {
  auto* marathon = Streak();
  const auto* event = marathon ? marathon->CurEventConfig() : nullptr;
  if (!event) {
    Log::TraceError(Tag_Cooking_Log::Maraphon, "Window_Marathon_Choice: event info is null.");
    return;
  }
  // Only one of the two bubbles may be in motion, so a press is ignored while the other one
  // animates.
  if (!bubble || (other && other->InAnimPlaying())) return;
  if (const auto reward = marathon->GetReward(event->Name, index)) {
    // Filled at each press, since the reward depends on the index passed in.
    bubble->InitReward(*reward, marathon->GetReward_Immortality(event->Name, index));
    bubble->ShowHolder();
  }
}

// Leaving the streak

void Window_Leave_Marathon_Map::Describe(Fields& f) {
  f("ActionButton", _actionButton).Required();
  f("CloseButton", _closeButton).Required();
}

// Added once for the object's life, so unlike the windows that add handlers in Show there is
// nothing to clear.
void Window_Leave_Marathon_Map::OnWake() {
  _actionButton->OnClick.Add(this, &Window_Leave_Marathon_Map::OnAction);
  _closeButton->OnClick.Add(this, &Window_Leave_Marathon_Map::OnClose);
}

// Here the action button keeps the streak, with the same outcome as OnContinue in the choice
// window; the close button is the one that gives it up for the prize.
void Window_Leave_Marathon_Map::OnAction() {
  if (auto* marathon = Streak()) marathon->DoRewardChoice(false);
  Controller().SetHidingCallBack({this, [](Controller_Window&) { ContinueToLevel(); }});
  Controller().Hide();
}

void Window_Leave_Marathon_Map::OnClose() {
  // The choice is made only after this window has gone, and before TryShowDueWindow, which asks
  // the streak what is due and could not find the prize earlier.
  Controller().SetHidingCallBack({this, [](Controller_Window&) {
                                    auto* marathon = Streak();
                                    if (!marathon) return;
                                    marathon->DoRewardChoice(true);
                                    // On a map the queue is not there to pay it: the prize comes at once.
                                    MarathonWindows::TryShowDueWindow();
                                  }});
  Controller().Hide();
}

// The prize

void Window_Marathon_Reward::Describe(Fields& f) {
  f("ConfirmButton", _confirmButton).Required();
  f("ShareButton", _shareButton);
  f("Button_Login", _buttonLogin);
  f("WinParticles", _winParticles);
  f("OpenBox", _openBox);
  f("Dudes", _dudes);
  f("EventRewards", _eventRewards).Required();
  f("AnimStartPosition", _animStartPosition);
}

void Window_Marathon_Reward::Show() {
  auto* marathon = Streak();
  const auto* event = marathon ? marathon->CurEventConfig() : nullptr;
  const int step = marathon ? marathon->CurRewardStep() : 0;
  ShowOnlyIndex(_openBox, step);
  ShowOnlyIndex(_dudes, step);
  if (_winParticles) _winParticles->Activate();
  if (event) {
    if (const auto reward = marathon->GetReward(event->Name, step)) {
      // An earlier run is stopped before the row is filled again, so old tweens do not pull at the
      // slots. TryInit returns the slots it filled, and PopIn animates just those.
      _seq.Kill();
      _seq = PopIn(*this, _eventRewards->TryInit(*reward, marathon->GetReward_Immortality(event->Name, step)),
                   _animStartPosition);
    }
  }
  UpdateShareButtons();
  _confirmButton->OnClick.Clear();
  _confirmButton->OnClick.Add(this, &Window_Marathon_Reward::OnConfirm);
  // However the window closes, the prize is paid.
  Controller().SetHidingCallBack({this, [](Controller_Window&) {
                                    if (auto* streak = Streak()) streak->CompleteEventWithReward();
                                  }});
  Controller().Show();
}

void Window_Marathon_Reward::OnWake() {
  EventManager::Subscribe(this, &Window_Marathon_Reward::OnLoggedInChange);
  if (_shareButton) _shareButton->OnClick.Add(this, &Window_Marathon_Reward::OnShare);
}

void Window_Marathon_Reward::OnDestroy() { EventManager::Unsubscribe(this, &Window_Marathon_Reward::OnLoggedInChange); }

// Paying is left to the hiding callback set in Show; doing it here as well would complete the
// event twice.
void Window_Marathon_Reward::OnConfirm() { Controller().Hide(); }

void Window_Marathon_Reward::UpdateShareButtons() {
  const auto* marathon = Streak();
  const auto* event = marathon ? marathon->CurEventConfig() : nullptr;
  // Steps count from 0, so with 3 of them the last is step 2. Without an event this is false.
  const bool last = event && marathon->CurRewardStep() >= marathon->GetMaxStep(event->Name) - 1;
  Share_Buttons::Update(last, _buttonLogin, _shareButton);
}

void Window_Marathon_Reward::OnShare() {
  const auto* marathon = Streak();
  const std::string name = marathon ? marathon->CurEventName() : std::string();
  Share_Buttons::Share(this, _shareButton, [&name](Controller_Game_Request& requests, Action<bool> done) {
    requests.ShareMarathonComplete(name, std::move(done));
  });
}

// The break

void Window_Marathon_Fail::Describe(Fields& f) { f("Button", _button).Required(); }

void Window_Marathon_Fail::OnWake() {
  _button->OnClick.Add(this, [this] { Controller().Hide(); });
}

void Window_Marathon_Fail::Show() {
  // The streak is told when the window appears, not when it closes; closing only leads on to the
  // level.
  if (auto* marathon = Streak()) marathon->ApplyStreakBreakAppear();
  Controller().SetHidingCallBack({this, [](Controller_Window&) { ContinueToLevel(); }});
  Controller().Show();
}

// The consolation

void Window_Marathon_Small_Prize::Describe(Fields& f) {
  f("ConfirmButton", _confirmButton).Required();
  f("EventRewards", _eventRewards).Required();
}

void Window_Marathon_Small_Prize::Show() {
  _confirmButton->OnClick.Clear();
  _confirmButton->OnClick.Add(this, [this] { Controller().Hide(); });
  Controller().SetHidingCallBack({this, [](Controller_Window&) {
                                    auto* marathon = Streak();
                                    // Asked again on closing, so a consolation already settled by
                                    // then is not granted a second time.
                                    if (marathon && marathon->NeedGiveConsolationReward())
                                      marathon->CompleteEventWithConsolationReward();
                                  }});
  const auto* consolation = Streak() ? Streak()->GetConsolationReward() : nullptr;
  // The row is filled as part of this test: TryInit runs only for a consolation that is not empty,
  // and a result without slots also counts as nothing to show.
  const bool shown = consolation && !consolation->IsEmpty() &&
                     !_eventRewards->TryInit(consolation->Reward, consolation->Immortality).empty();
  // Opened even when there is nothing to show, because the consolation is granted by the callback
  // on closing.
  Controller().Show();
  // Nothing to show: it closes at once, and the consolation is granted all the same.
  if (!shown) Controller().ForceHide();
}
