/*
 * Puts a charity drive on the town map: an icon that shows the shared total, and four windows that
 * announce the drive, follow it, hand out its prizes and explain it. The drive's state comes from
 * Controller_Charity_Event through Drive(), which may be null. A click on the icon leads to the
 * start window until the player has taken part, and to the main window after that. The main
 * window's confirm button just closes it; the Window_Hide event that follows opens the reward
 * window if something is due, and hiding that window makes the claim. Timer, connection and drive
 * events refresh what is shown.
 */
#include "cooking/ui/charity/charity_windows.h"

#include <algorithm>
#include <cmath>

#include "base/fields.h"
#include "base/format.h"
#include "base/random.h"
#include "cooking/map/cheats.h"
#include "cooking/map/handlers/map_handler.h"
#include "cooking/map/map_starter.h"
#include "cooking/state/core/controller_download.h"
#include "cooking/state/core/controller_locale.h"
#include "cooking/state/live_ops/controller_charity_event.h"
#include "cooking/state/social/controller_game_request.h"
#include "cooking/ui/common/window_utilities.h"
#include "cooking/ui/map/scroll_city_map_ui.h"
#include "cooking/ui/rewards/reward_item.h"
#include "cooking/ui/rewards/setup_event_prize.h"
#include "cooking/ui/social/share_buttons.h"
#include "cooking/utils/utils_platform.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/operations.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/layout.h"
#include "events/app_events.h"
#include "events/charity_events.h"
#include "events/map_events.h"
#include "events/social_events.h"
#include "events/window_events.h"
#include "framework/context/service_settings.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"
#include "utils/cooking/sound.h"

REGISTER_COMPONENT(View_Charity_Event);
REGISTER_COMPONENT(Container_Charity_Event);
REGISTER_COMPONENT(Window_Charity_Event);
REGISTER_COMPONENT(Window_Charity_Event_Start);
REGISTER_COMPONENT(Window_Charity_Event_Reward);
REGISTER_COMPONENT(Window_Charity_Event_Help);

namespace {

// Null while there is no controller, so test the result, or IsLive(), before using it. The pointer
// is fetched anew on each call and is not kept in a field.
Controller_Charity_Event* Drive() { return Controller_Charity_Event::Instance().Get(); }
bool IsLive() { return Drive() && Drive()->IsEventActive(); }
bool IsConnected() { return Controller_Download::Instance() && Controller_Download::Instance()->IsConnected(); }

/// The shared total seems to tick up by itself, as if others gave too.
constexpr float CounterUpdateMin = 0.4f, CounterUpdateMax = 2.0f;

// An event map has no place for the drive's icon.
const CityMapIconEntry CharityIcon{UIIconType::CharityEvent, [] { return IsLive() && !MapHandler::IsCustomMap(); }};

// Read from the settings on each call. An empty string means there is no page: the help window
// then hides its link and GoToInfoPage does nothing.
std::string InfoPage() { return ServiceSettings::Current().GetString("charity_info_url"); }

// Switches each object by its place in the list: shown gets the index and says whether that object
// is active. An empty slot is passed over but still counts as a place, so the indexes stay in step
// with the drive's reward steps.
template <class T>
void ShowEach(const std::vector<Ref<T>>& list, auto&& shown) {
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i]) list[i]->SetActive(shown(static_cast<int>(i)));
  }
}

}  // namespace

namespace CharityWindows {

float IconFill(float fraction) {
  // Clamped first, so a total past its goal gives a full icon. After that only fractions between 0
  // and 0.1 are lifted: 0.05 becomes 0.08, while 0 stays empty and 0.1 stays 0.1.
  fraction = std::clamp(fraction, 0.f, 1.f);
  return fraction > 0 && fraction < 0.1f ? fraction + 0.03f : fraction;
}

// False as well when there is no controller, no active map or a custom map, so the warning marks
// stay off wherever the question has no meaning.
bool IsWrongCity() {
  return Drive() && MapHandler::Active() && !MapHandler::IsCustomMap() &&
         !Drive()->IsProgressCity(CityHelper::CurCityName());
}

}  // namespace CharityWindows

// The icon

void View_Charity_Event::Describe(Fields& f) {
  // Required fields are used below without a null check. The others may be empty, so the code
  // tests each of them before touching it; keep to that when adding a field.
  f("MainButton", _mainButton).Required();
  f("Progress", _progress).Required();
  f("TimerText", _timerText);
  f("NewEventEffect", _newEventEffect);
  f("NoConnectionImage", _noConnectionImage);
  f("WrongCityImage", _wrongCityImage);
  f("RewardImage", _rewardImage);
}

void View_Charity_Event::Init(Action<> onClick) {
  // Cleared first, so that a second Init replaces the click action and does not add another to it.
  _mainButton->OnClick.Clear();
  _mainButton->OnClick.Add(std::move(onClick));
  if (Drive()) UpdateProgress(Drive()->CurRelativeProgress());
  UpdateMarks();
  // Until the first tick the time is not known.
  if (_timerText) _timerText->SetText("");
}

// Takes the fraction as the controller gives it; IconFill does the clamping. The new-event effect
// is refreshed here too, because the container calls this on drive changes, and joining the drive
// must put the effect out.
void View_Charity_Event::UpdateProgress(float fraction) {
  _progress->SetFillAmount(CharityWindows::IconFill(fraction));
  if (_newEventEffect) _newEventEffect->SetActive(Drive() && !Drive()->ParticipatedInEvent());
}

// Brings each mark in line with the present state and keeps nothing, so it can be called at any
// time and in any order with UpdateProgress.
void View_Charity_Event::UpdateMarks() {
  if (_noConnectionImage) _noConnectionImage->SetActive(!IsConnected());
  if (_wrongCityImage) _wrongCityImage->SetActive(CharityWindows::IsWrongCity());
  if (_rewardImage) _rewardImage->SetActive(Drive() && Drive()->NeedGiveReward());
  if (_newEventEffect) _newEventEffect->SetActive(Drive() && !Drive()->ParticipatedInEvent());
}

void View_Charity_Event::UpdateEventTimer(const CharityEvent_TimerChange& e) {
  if (!_timerText) return;
  if (!IsLive() || !e.IsAvailable) {
    // No minute count equals -1, so the next tick with a known time is sure to write the text
    // again. OnLanguage sets the same value to have the time rewritten in the new language.
    _lastMinutes = -1;
    return _timerText->SetText("");
  }
  const int minutes = e.Timer.Span.Minutes();
  // Ticks within one minute leave the text alone: with 12, 12 and 11 minutes left, the text is
  // written twice, not three times.
  if (std::exchange(_lastMinutes, minutes) != minutes) _timerText->SetText(e.Timer.PrettyShortWithDays());
}

// Must mirror OnDisable line for line. A disabled icon hears nothing, so its marks stay as they
// were until the next event or Init.
void View_Charity_Event::OnEnable() {
  EventManager::Subscribe(this, &View_Charity_Event::OnTimer);
  EventManager::Subscribe(this, &View_Charity_Event::OnLanguage);
  EventManager::Subscribe(this, &View_Charity_Event::OnConnection);
  EventManager::Subscribe(this, &View_Charity_Event::OnEventChange);
}

void View_Charity_Event::OnDisable() {
  EventManager::Unsubscribe(this, &View_Charity_Event::OnTimer);
  EventManager::Unsubscribe(this, &View_Charity_Event::OnLanguage);
  EventManager::Unsubscribe(this, &View_Charity_Event::OnConnection);
  EventManager::Unsubscribe(this, &View_Charity_Event::OnEventChange);
}

void Container_Charity_Event::Describe(Fields& f) { f("View", _view).Required(); }

void Container_Charity_Event::OnWake() {
  // The view gets its click action before the subscriptions and UpdateState, so the icon is ready
  // by the time the map's bar is told to look at it.
  _view->Init({this, &Container_Charity_Event::OpenInfoWindow});
  // Subscribed from wake to destroy, unlike the view, which follows enabling. Turning the
  // container off therefore does not end its subscriptions, and it can still learn that a drive
  // has begun.
  EventManager::Subscribe(this, &Container_Charity_Event::OnActiveChange);
  EventManager::Subscribe(this, &Container_Charity_Event::OnEventChange);
  UpdateState();
}

void Container_Charity_Event::OnDestroy() {
  EventManager::Unsubscribe(this, &Container_Charity_Event::OnActiveChange);
  EventManager::Unsubscribe(this, &Container_Charity_Event::OnEventChange);
}

// The map's bar shows and hides the icon by the same rule.
void Container_Charity_Event::UpdateState() {
  if (IsLive() && !MapHandler::IsCustomMap()) _view->UpdateProgress(Drive()->CurRelativeProgress());
  // Fired even when the drive is not live, since that is when the bar has to take the icon away.
  EventManager::Fire(Map_IconLoad{});
}

void Container_Charity_Event::OpenInfoWindow() {
  Sound::Play(AudioEvent::MenuClick);
  const auto& starter = MapStarter::Instance();
  // The drive may have ended while its icon was still on screen; the click then makes its sound
  // and opens nothing.
  if (!starter || !IsLive()) return;
  // A player who has not joined yet is told what the drive is first.
  if (!Drive()->ParticipatedInEvent()) return starter->OpenWindow_Charity_Event_Start();
  starter->OpenWindow_Charity_Event();
}

// The drive's window

void Window_Charity_Event::Describe(Fields& f) {
  f("ProgressBar", _progressBar);
  f("ProgressPercent", _progressPercent).Required();
  f("Holder_Reward", _holder).Required();
  f("PrizeSetup", _prizeSetup).Required();
  f("RewardLevels", _rewardLevels);
  f("CollectedRewardLevels", _collectedRewardLevels);
  f("AvailableRewards", _availableRewards);
  f("ReadyToReceiveRewards", _readyToReceiveRewards);
  f("HolderPoss", _holderPoss);
  f("HolderMinWidth", _holderMinWidth);
  f("RewardSlotSize", _rewardSlotSize);
  f("HelpButton", _helpButton);
  f("NoInternetIcon", _noInternetIcon);
  f("WrongCityIcon", _wrongCityIcon);
  f("ProgressText", _progressText).Required();
  f("ProgressHint", _progressHint).Required();
  f("GlobalProgressText", _globalProgressText).Required();
  f("ConfirmButtonText", _confirmButtonText).Required();
  f("TimerText", _timerText).Required();
  f("ConfirmButton", _confirmButton).Required();
  f("SmallRibbon", _smallRibbon);
  f("DefaultDescText", _defaultDescText);
  f("CityLimitDescText", _cityLimitDescText);
  f("TestersWin", _testersWin);
}

void Window_Charity_Event::DescribeOperations(Operations& op) {
  op("ShowHolder", &Window_Charity_Event::ShowHolder);
  // HideHolder has two overloads, so the cast is needed to pick the one without an argument. That
  // one closes the bubble and opens no other.
  op("HideHolder", static_cast<void (Window_Charity_Event::*)()>(&Window_Charity_Event::HideHolder));
  op("ShowHelp", &Window_Charity_Event::ShowHelp);
}

void Window_Charity_Event::Show() {
  // Kept for as long as the window is shown: ShowHolder looks up prizes by this name, whatever the
  // controller calls current by then.
  _eventName = Drive() ? Drive()->CurEventName() : std::string();
  _confirmPressed = false;
  _holder->SetActive(false);
  _holderShown = false;
  // OnDisable can kill the bubble's animation halfway, before the callback that sets this back to
  // true. Without the reset here, a reopened window would ignore taps on its steps.
  _interactable = true;
  if (Drive() && Drive()->CurEventConfig()) {
    _confirmButton->OnClick.Clear();
    _confirmButton->OnClick.Add(this, &Window_Charity_Event::OnConfirmButton);
    if (_testersWin) {
      _testersWin->SetActive(Cheats::IsEnabled());
      _testersWin->OnClick.Clear();
      _testersWin->OnClick.Add(this, [this] {
        // The gate is asked again on the click, as cheats may have been switched off since the
        // window opened. SetupUI then redraws the window with the added win.
        if (auto* charity = Drive(); charity && Cheats::IsEnabled()) charity->ApplyProgress(1);
        SetupUI();
      });
    }
    SetupUI();
    // Started after SetupUI and held in a field, so that OnDisable can let go of the loop.
    _counter = Counter();
  }
  Controller().Show();
}

// Called from Show, on a connection change, after a tester's win and whenever the timer reaches a
// new minute, so it has to give the same result however often it runs.
void Window_Charity_Event::SetupUI() {
  auto* charity = Drive();
  if (_noInternetIcon) _noInternetIcon->SetActive(!IsConnected());
  const bool wrongCity = CharityWindows::IsWrongCity();
  if (_wrongCityIcon) _wrongCityIcon->SetActive(wrongCity);
  if (_cityLimitDescText) _cityLimitDescText->SetActive(wrongCity);
  if (_defaultDescText) _defaultDescText->SetActive(!wrongCity);
  // The connection and town marks above are set even without a live drive; the numbers below need
  // one.
  if (!charity || !charity->IsEventActive()) return;

  _progressText->SetText(Controller_Locale::TransFormat(PlayerProgressLoc, charity->CurProgress()));
  // Only the label differs. The button closes the window in both cases, and OnWindowHide decides
  // whether a claim follows.
  _confirmButtonText->SetText(
      Controller_Locale::Trans(charity->NeedGiveReward() ? ConfirmButtonClaimLoc : ConfirmButtonDoneLoc));
  const int target = charity->GetTargetValue();
  // A target of 0 gives a share of 0 and avoids a division by zero. With 4500 of 6000 the share is
  // 0.75 and the text reads 75%. The text is not clamped as the bar is: 6600 of 6000 reads 110%
  // beside a full bar.
  const float share = target > 0 ? static_cast<float>(charity->CurValue()) / static_cast<float>(target) : 0.f;
  _progressPercent->SetText(Format("{0}%", std::lround(share * 100)));
  // The bar follows the shared total, as the percentage beside it says.
  if (_progressBar) _progressBar->SetFillAmount(std::clamp(share, 0.f, 1.f));

  // Both are indexes from 0, and a value of -1 would mean no step at all. The four lists work in
  // pairs: with reached 2, claimed 0 and four steps, step 3 is still to reach and 0 to 2 are
  // ready, while 1 to 3 are unclaimed and 0 is collected.
  const int reached = charity->CurRewardStep(), claimed = charity->CurRewardedStep();
  ShowEach(_rewardLevels, [&](int d) { return d > reached; });
  ShowEach(_readyToReceiveRewards, [&](int d) { return d <= reached; });
  ShowEach(_availableRewards, [&](int d) { return d > claimed; });
  ShowEach(_collectedRewardLevels, [&](int d) { return d <= claimed; });

  // A player without a win sees the hint in place of a count of zero; exactly one of the two texts
  // is active.
  const bool none = charity->CurProgress() == 0;
  _progressHint->SetActive(none);
  _progressText->SetActive(!none);
  if (_helpButton) {
    // SetupUI runs many times while the window is open. Without the clear, one click would open
    // the help once for each run.
    _helpButton->OnClick.Clear();
    _helpButton->OnClick.Add(this, &Window_Charity_Event::ShowHelp);
  }
}

// Runs until the drive is no longer live. IsLive is tested again after each wait, which is what
// makes the unchecked Drive() calls in the loop body valid.
Task<> Window_Charity_Event::Counter() {
  while (IsLive()) {
    _globalProgressText->SetText(Controller_Locale::TransFormat(
        GlobalProgressLoc, Format("{0:#,##0}", Drive()->CurValue()), Format("{0:#,##0}", Drive()->GetTargetValue())));
    if (_smallRibbon) {
      TweenSequence(this).Append(
          Tween::PunchScale(_smallRibbon, {0.1f, 0.1f, 0.1f}, 0.4f, {.Vibrato = 5, .Elasticity = 1}));
    }
    // The pause is drawn anew each round, between 0.4 and 2 seconds, so the ribbon's punches do
    // not fall into a steady beat.
    co_await Wait::Seconds(Random::Range(CounterUpdateMin, CounterUpdateMax));
  }
}

void Window_Charity_Event::OnTimer(const CharityEvent_TimerChange& e) {
  const int minutes = e.Timer.Span.Minutes();
  if (std::exchange(_lastMinutes, minutes) == minutes) return;
  // Only a running drive with a known time ticks, so what it is given is written as it stands.
  _timerText->SetText(e.Timer.PrettyShortWithDays());
  // Redraws the totals and steps along with the clock, so a window left open picks up changes when
  // the minute changes.
  SetupUI();
}

void Window_Charity_Event::ShowHolder(int step) {
  // Taps are dropped while the bubble grows or shrinks; the sequences set the flag back when they
  // are done.
  if (!_interactable) return;
  // With the bubble open, a tap on the same step closes it and a tap on another moves it. If step
  // 2 is open, tapping 2 passes -1 to HideHolder, and tapping 3 passes 3, which opens once the
  // bubble has shrunk.
  if (_holderShown) return HideHolder(step == _shownStep ? -1 : step);
  auto* charity = Drive();
  if (!charity) return;
  if (step >= 0 && step < static_cast<int>(_holderPoss.size()) && _holderPoss[step])
    _holder->SetPosition(_holderPoss[step]->Position());
  _shownStep = step;
  const std::optional<RewardInfo> reward = charity->GetReward(_eventName, step);
  // Leaves before either flag is changed, so a step without a reward does not block the next tap.
  if (!reward) {
    Log::TraceError(Tag_Cooking_Log::UI, "Window_Charity_Event_Start: Reward is null!");
    return;
  }
  _holderShown = true;
  _interactable = false;
  _prizeSetup->TryInit(*reward, charity->GetReward_Immortality(_eventName, step));
  if (const int set = _prizeSetup->RewardSetIndex(); set >= 0) {
    // The bubble widens with the index of the prize layout. With the default sizes, index 0 gives
    // 240 and index 2 gives 240 + 2 * 145 = 530; the height is kept.
    _holder->SetSizeDelta({_holderMinWidth + _rewardSlotSize * static_cast<float>(set), _holder->SizeDelta().y});
    _holder->GetObject().SetActive(true);
  }
  _holder->SetLocalScale(0);
  _holderSeq.Kill();
  // Waits 0.1 s, grows for 0.15 s and punches for 0.35 s, so taps count again after 0.6 s.
  _holderSeq = TweenSequence(this)
                   .AppendInterval(0.1f)
                   .Append(Tween::Scale(_holder, 1.f, 0.15f))
                   .Append(Tween::PunchScale(_holder, {0.3f, 0.3f, 0.3f}, 0.35f, {.Vibrato = 7, .Elasticity = 1}))
                   .AppendCallback({this, [this] { _interactable = true; }});
}

// thenShow is the step to open once the bubble is gone, or -1 for none. The call does nothing if
// no bubble is open or one is still moving.
void Window_Charity_Event::HideHolder(int thenShow) {
  if (!_holderShown || !_interactable) return;
  _interactable = false;
  _holderSeq.Kill();
  _holderSeq = TweenSequence(this)
                   .Append(Tween::Scale(_holder, 0.f, 0.15f))
                   .AppendCallback({this,
                                    [this] {
                                      _holder->GetObject().SetActive(false);
                                      // Both flags must be reset before ShowHolder runs in the
                                      // last callback: with _holderShown still set it would turn
                                      // back to HideHolder, and without _interactable it would
                                      // return at once.
                                      _holderShown = false;
                                      _interactable = true;
                                    }})
                   .AppendInterval(0.1f)
                   .AppendCallback({this, [this, thenShow] {
                                      if (thenShow >= 0) ShowHolder(thenShow);
                                    }});
}

void Window_Charity_Event::OnConfirmButton() {
  // Set before hiding, because OnWindowHide reads it to tell this button from any other way of
  // closing.
  _confirmPressed = true;
  Controller().Hide();
}

void Window_Charity_Event::ShowHelp() {
  Sound::Play(AudioEvent::MenuClick);
  Manager_Window::Instance().ShowWindow<Window_Charity_Event_Help>(
      [](Window_Charity_Event_Help& help) { help.SetupUI(); });
}

void Window_Charity_Event::OnWindowHide(const Window_Hide& e) {
  // Hide events of other windows are ignored. The exchange uses the press up, so one press opens
  // at most one reward window.
  if (!IsOwn(e.Window) || !std::exchange(_confirmPressed, false)) return;
  if (Drive() && Drive()->NeedGiveReward()) Manager_Window::Instance().ShowWindow<Window_Charity_Event_Reward>();
}

void Window_Charity_Event::OnEnable() {
  EventManager::Subscribe(this, &Window_Charity_Event::OnWindowHide);
  EventManager::Subscribe(this, &Window_Charity_Event::OnTimer);
  EventManager::Subscribe(this, &Window_Charity_Event::OnConnection);
}

void Window_Charity_Event::OnDisable() {
  EventManager::Unsubscribe(this, &Window_Charity_Event::OnWindowHide);
  EventManager::Unsubscribe(this, &Window_Charity_Event::OnTimer);
  EventManager::Unsubscribe(this, &Window_Charity_Event::OnConnection);
  _counter = {};
  _holderSeq.Kill();
}

// The start window

void Window_Charity_Event_Start::Describe(Fields& f) {
  f("ConfirmButton", _confirmButton).Required();
  f("HelpButton", _helpButton);
  f("TimerText", _timerText).Required();
  f("TargetValueText", _targetValueText).Required();
  f("EventRewards", _eventRewards).Required();
}

void Window_Charity_Event_Start::DescribeOperations(Operations& op) {
  op("Hide", &Window_Charity_Event_Start::Hide);
  op("ShowHelp", &Window_Charity_Event_Start::ShowHelp);
}

// Added once on wake, so it needs no clear, unlike the help button, which SetupUI wires again on
// each call.
void Window_Charity_Event_Start::OnWake() { _confirmButton->OnClick.Add(this, &Window_Charity_Event_Start::Hide); }

void Window_Charity_Event_Start::SetupUI() {
  auto* charity = Drive();
  if (charity && charity->IsEventActive()) {
    _eventRewards->TryInit(charity->GetTotalReward(), charity->GetTotalImmortality());
    // The drive's goals are thousands of meals, not millions: the whole number reads right.
    _targetValueText->SetText(
        Controller_Locale::TransFormat(TargetValueTextLoc, Format("{0:#,##0}", charity->GetTargetValue())));
    if (_helpButton) {
      _helpButton->OnClick.Clear();
      _helpButton->OnClick.Add(this, &Window_Charity_Event_Start::ShowHelp);
    }
    // Forces the call below to write the time even if the minute is the same as when the window
    // was last filled. That call feeds the handler the current timer, so the window need not wait
    // for a tick.
    _lastMinutes = -1;
    OnTimer({charity->IsTimerAvailable(), charity->EventTimer()});
  }
  Controller().Show();
}

void Window_Charity_Event_Start::ShowHelp() {
  Sound::Play(AudioEvent::MenuClick);
  // The help window fills and shows itself in its own SetupUI, so the callback must call it.
  Manager_Window::Instance().ShowWindow<Window_Charity_Event_Help>(
      [](Window_Charity_Event_Help& help) { help.SetupUI(); });
}

void Window_Charity_Event_Start::OnActiveChange(const CharityEvent_EventActiveChange&) {
  // The event also comes when a drive starts; the window closes only if none is live any more.
  if (!IsLive()) Controller().Hide();
}

void Window_Charity_Event_Start::OnTimer(const CharityEvent_TimerChange& e) {
  const int minutes = e.Timer.Span.Minutes();
  if (!e.IsAvailable) {
    _lastMinutes = -1;
    return _timerText->SetText("");
  }
  if (std::exchange(_lastMinutes, minutes) != minutes) _timerText->SetText(e.Timer.PrettyShortWithDays());
}

void Window_Charity_Event_Start::OnWindowHide(const Window_Hide&) {
  if (auto* charity = Drive()) charity->ApplyEventAppear();
}

void Window_Charity_Event_Start::OnEnable() {
  EventManager::Subscribe(this, &Window_Charity_Event_Start::OnActiveChange);
  EventManager::Subscribe(this, &Window_Charity_Event_Start::OnTimer);
  EventManager::Subscribe(this, &Window_Charity_Event_Start::OnWindowHide);
}

void Window_Charity_Event_Start::OnDisable() {
  EventManager::Unsubscribe(this, &Window_Charity_Event_Start::OnActiveChange);
  EventManager::Unsubscribe(this, &Window_Charity_Event_Start::OnTimer);
  EventManager::Unsubscribe(this, &Window_Charity_Event_Start::OnWindowHide);
}

// The reward window

void Window_Charity_Event_Reward::Describe(Fields& f) {
  f("ConfirmButton", _confirmButton).Required();
  f("ShareButton", _shareButton);
  f("Button_Login", _buttonLogin);
  f("WinParticles", _winParticles);
  f("EventRewards", _eventRewards).Required();
  f("AnimStartPosition", _animStartPosition);
  f("SmallRewardBg", _smallRewardBg);
  f("BigRewardBg", _bigRewardBg);
}

void Window_Charity_Event_Reward::DescribeOperations(Operations& op) {
  op("Hide", &Window_Charity_Event_Reward::Hide);
  op("OnShareClick", &Window_Charity_Event_Reward::OnShareClick);
}

void Window_Charity_Event_Reward::OnWake() {
  _confirmButton->OnClick.Add(this, &Window_Charity_Event_Reward::Hide);
  if (_shareButton) _shareButton->OnClick.Add(this, &Window_Charity_Event_Reward::OnShareClick);
  // Matched by OnDestroy, not by disabling, so the login change is listened for during the whole
  // life of the window.
  EventManager::Subscribe(this, &Window_Charity_Event_Reward::OnLoggedInChange);
  SetupUI();
  // However it closes, the steps shown are claimed.
  Controller().SetHidingCallBack({this, [this](Controller_Window&) {
                                    // The flag is set on the first hide, so hiding the window
                                    // again does not claim a second time.
                                    if (!std::exchange(_claimed, true) && Drive()) Drive()->CompleteEventWithReward();
                                  }});
}

void Window_Charity_Event_Reward::SetupUI() {
  auto* charity = Drive();
  // Steps count from 0, so the last of five has index 4, and 4 + 1 equals the maximum of 5. The
  // last step gets the big background.
  const bool last = charity && charity->GetMaxStep() == charity->CurRewardStep() + 1;
  if (_bigRewardBg) _bigRewardBg->SetActive(last);
  if (_smallRewardBg) _smallRewardBg->SetActive(!last);
  if (_winParticles) _winParticles->Activate();
  UpdateShareButton();
}

// Called from OnStart, after OnWake has set the window up. It shows what is available now, so it
// has to run before the hiding callback completes the claim.
void Window_Charity_Event_Reward::SetupReward() {
  auto* charity = Drive();
  if (!charity) return;
  const std::vector<Ref<RewardItem>> items =
      _eventRewards->TryInit(charity->GetMaxAvailableReward(), charity->GetMaxAvailableImmortality());
  // One after another they fly out of the heart to their places in the row, which is laid out first.
  Layout::Flush();
  _seq.Kill();
  _seq = TweenSequence(this);
  for (size_t i = 0; i < items.size(); ++i) {
    Transform& item = items[i]->GetTransform();
    // The place in the row has to be read before the next line moves the item to the start
    // position; it is where the flight ends.
    const Vector3 rest = item.LocalPosition();
    if (_animStartPosition) item.SetPosition(_animStartPosition->Position());
    item.SetLocalScale(0);
    // Items start 0.7 s apart: the first at 1.0 s, the second at 1.7 s, the third at 2.4 s. Each
    // takes 1.2 s to grow, fly and punch, so neighbours overlap by half a second.
    const float at = 1.f + 0.7f * static_cast<float>(i);
    _seq =
        _seq.Insert(at, Tween::Scale(&item, 0.6f, 0.4f))
            .Insert(at + 0.4f, Tween::LocalMove(&item, rest, 0.5f))
            .Insert(at + 0.9f, Tween::PunchScale(&item, {0.05f, 0.05f, 0.05f}, 0.3f, {.Vibrato = 10, .Elasticity = 1}));
  }
}

void Window_Charity_Event_Reward::OnDestroy() {
  EventManager::Unsubscribe(this, &Window_Charity_Event_Reward::OnLoggedInChange);
}

void Window_Charity_Event_Reward::UpdateShareButton() {
  const auto* charity = Drive();
  // Sharing is offered from the last step on: with five steps, from index 4. The login and share
  // buttons are passed together, and a login change calls this again.
  Share_Buttons::Update(charity && charity->CurRewardStep() >= charity->GetMaxStep() - 1, _buttonLogin, _shareButton);
}

void Window_Charity_Event_Reward::OnShareClick() {
  const auto* charity = Drive();
  const std::string name = charity ? charity->CurEventName() : std::string();
  Share_Buttons::Share(this, _shareButton, [&name](Controller_Game_Request& requests, Action<bool> done) {
    requests.ShareCharityEventComplete(name, std::move(done));
  });
}

// Confirm and the Hide operation both end up here, and the controller's hiding callback then makes
// the claim.
void Window_Charity_Event_Reward::Hide() { Controller().Hide(); }

// The help window

void Window_Charity_Event_Help::Describe(Fields& f) {
  f("ConfirmButton", _confirmButton).Required();
  f("InfoButton", _infoButton);
  f("EventRewards", _eventRewards).Required();
}

void Window_Charity_Event_Help::DescribeOperations(Operations& op) {
  op("Hide", &Window_Charity_Event_Help::Hide);
  op("GoToInfoPage", &Window_Charity_Event_Help::GoToInfoPage);
}

void Window_Charity_Event_Help::OnWake() {
  _confirmButton->OnClick.Add(this, &Window_Charity_Event_Help::Hide);
  if (_infoButton) {
    _infoButton->OnClick.Add(this, &Window_Charity_Event_Help::GoToInfoPage);
    // Without a page to go to, the link has no place.
    _infoButton->SetActive(!InfoPage().empty());
  }
}

// The window opens even without a live drive; the prize row is then left as it was.
void Window_Charity_Event_Help::SetupUI() {
  if (auto* charity = Drive(); charity && charity->IsEventActive())
    _eventRewards->TryInit(charity->GetTotalReward(), charity->GetTotalImmortality());
  Controller().Show();
}

void Window_Charity_Event_Help::GoToInfoPage() {
  // The setting is read and tested again on the click, as the operation can be called without the
  // button.
  if (const std::string page = InfoPage(); !page.empty()) Utils_Platform::OpenAppOrURL(page);
}
