/*
 * Runs a win-streak event: it picks an event from the config, keeps its record and timer in the
 * save, and turns the streak into the bonuses of the matching step. Update drives the life of an
 * event, from TryStartEvent to EndEvent. OnLevelStarted moves the streak out of the save into
 * _startLevelProgress, and OnLevelEnd puts it back one higher after a win, so the two must come in
 * that order. A changed streak is announced through ReportChange.
 */
#include "cooking/state/live_ops/controller_happy_chef.h"

#include "cooking/kitchen/starter_kitchen.h"
#include "cooking/map/cheats.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/core/features.h"
#include "cooking/state/live_ops/timed_events.h"
#include "cooking/ui/window_events/event_happy_chef_windows.h"
#include "cooking/ui/window_events/helper_window.h"
#include "events/happy_chef_events.h"
#include "events/level_events.h"
#include "framework/log/log.h"

REGISTER_STATE_CONTROLLER(Controller_Happy_Chef);

Controller_Happy_Chef::Controller_Happy_Chef(Ref<IGameState> owner) : Controller_State(std::move(owner)) {
  Listen(&Controller_Happy_Chef::OnLevelEnd);
}

void Controller_Happy_Chef::Load(XmlNode node) {
  _state.EndWindowShown = node.GetAttrValue("end_window_shown", true);
  HappyChef::Info_Event_Progress info;
  if (const XmlNode progress = node.SelectFirstNode("event_progress_info")) {
    info.Name = progress.GetAttrValue("name", "");
    info.StartWindowShown = progress.GetAttrValue("start_window_shown", false);
    info.ProgressChanged = progress.GetAttrValue("progress_changed", false);
    info.Progress = progress.GetAttrValue("progress", 0);
    info.Timer.Load(progress);
  }
  Info() = std::move(info);
  TimedEvents::LoadHistory(node, "completed_events", _state.CompletedEvents, false);
}

void Controller_Happy_Chef::Save(XmlNode node) {
  node.AddAttrValue("end_window_shown", _state.EndWindowShown);
  const XmlNode progress = node.AddChild("event_progress_info");
  progress.AddAttrValue("name", Info().Name);
  progress.AddAttrValue("start_window_shown", Info().StartWindowShown);
  progress.AddAttrValue("progress_changed", Info().ProgressChanged);
  progress.AddAttrValue("progress", Info().Progress);
  Info().Timer.Save(progress);
  TimedEvents::SaveHistory(node, "completed_events", _state.CompletedEvents);
}

void Controller_Happy_Chef::PostLoad() {
  // After the return to the region's levels, whose lessons come first.
  Helper_Window::AddWindowEvent(MakeRef<Event_Happy_Chef_Window>());
  Helper_Window::AddWindowEvent(MakeRef<Event_Happy_Chef_Start_Window>());
  Helper_Window::AddWindowEvent(MakeRef<Event_Happy_Chef_End_Window>());
  // The configs are refreshed on the way into a kitchen; a player who stays in the lobby meets the event too.
  TryRefreshConfig();
  if (IsEventActive()) Info().Timer.PostInit(Info().Timer.StartTime, Info().Timer.DeltaTime, false);
}

void Controller_Happy_Chef::TryRefreshConfig() {
  if (!Features::HappyChef()) return;
  _config = TimedEvents::LoadConfig<HappyChefConfig>(Tag_Cooking_Log::HappyChefEvent);
  // Lets the next Update look for an event once more under the new config.
  _init = false;
}

void Controller_Happy_Chef::Update() {
  if (!_config || !TimedEvents::IsTimeAvailable() || !IsEventsUnlocked()) return;
  // Tried once a load and once a config: after an event ends, the next waits for the next refresh.
  if (!std::exchange(_init, true) && !IsEventActive()) TryStartEvent();
  if (!IsEventActive()) return;
  if (Info().Timer.CheckAndRewind() > 0) EndEvent(false);
  if (IsEventActive()) EventManager::Fire(HappyChef_TimerChanged{EventTimer()});
}

bool Controller_Happy_Chef::IsEventsUnlocked() const {
  return TimedEvents::IsUnlocked(_config ? _config->Common.UnlockLevel : LevelId::Empty());
}

// The record alone proves nothing: its name must still be found in the present config. An event
// dropped from the config thus goes inactive at once, and the next TryStartEvent wipes its record.
bool Controller_Happy_Chef::IsEventActive() const {
  return Features::HappyChef() && TimedEvents::IsTimeAvailable() && _config && IsEventsUnlocked() &&
         TimedEvents::Find(_config->Events, Info().Name);
}

const HappyChefConfig::EventInfo* Controller_Happy_Chef::FindCurrentEventInfo() const {
  return IsEventActive() ? TimedEvents::Find(_config->Events, Info().Name) : nullptr;
}

bool Controller_Happy_Chef::IgnoreCustomLevel() const {
  const auto* event = FindCurrentEventInfo();
  return event && event->IgnoreCustomLevel;
}

int Controller_Happy_Chef::MaxProgress() const {
  const auto* event = FindCurrentEventInfo();
  // Steps are expected in ascending order, as the last one is taken for the highest.
  return event && !event->Steps.empty() ? event->Steps.back().Progress : 0;
}

// With thresholds 1, 3 and 5, a streak of 4 passes the first two and leaves the one for 3. A
// streak below the first threshold gives null, and so no bonuses.
const HappyChefConfig::StepInfo* Controller_Happy_Chef::FindStepInfo(int progress) const {
  const auto* event = FindCurrentEventInfo();
  if (!event) return nullptr;
  const HappyChefConfig::StepInfo* found = nullptr;
  for (const auto& step : event->Steps) {
    if (step.Progress <= progress) found = &step;
  }
  return found;
}

// Reads the saved streak, which OnLevelStarted sets to 0, so a level's bonuses have to be asked
// for before that call. The shared empty list lets a reference be returned when there is no step;
// otherwise it points into the config and lasts only as long as that does.
const std::vector<HappyChefConfig::BonusInfo>& Controller_Happy_Chef::CurrentLevelBonuses() const {
  static const std::vector<HappyChefConfig::BonusInfo> none;
  const auto* step = IsEventActive() ? FindStepInfo(Info().Progress) : nullptr;
  return step ? step->Bonuses : none;
}

std::string Controller_Happy_Chef::GetBonusVisitorName() const {
  const auto& bonuses = CurrentLevelBonuses();
  const bool gold = std::ranges::any_of(
      bonuses, [](const auto& bonus) { return bonus.BonusType == HappyChef::BonusType::GoldVisitor; });
  return gold ? GoldVisitorName : "";
}

float Controller_Happy_Chef::GetBoosterDuration(HappyChef::BonusType type) const {
  for (const auto& bonus : CurrentLevelBonuses()) {
    if (bonus.BonusType == type) return bonus.Duration;
  }
  return 0;
}

std::optional<HappyChefConfig::GoldVisitorInfo> Controller_Happy_Chef::GoldVisitorInfo() const {
  const auto* event = FindCurrentEventInfo();
  return event ? event->GoldVisitorInfo : std::nullopt;
}

TimeDelta Controller_Happy_Chef::EventTimer() const {
  if (Info().Name.empty() || Info().Timer.Ended()) return {};
  const TimeDelta left = Info().Timer.NextTickDelta();
  return left.Span > TimeSpan() ? left : TimeDelta();
}

bool Controller_Happy_Chef::IsEnabledForLevelId(const LevelId& level) const {
  if (level.IsGrindLevel() || level.IsCustomLevel() || level.IsExtraMapLevel()) return false;
  // Without a running event the flag reads false, so ordinary levels pass here and callers must
  // test IsEventActive themselves. With the flag set, only levels of the furthest unlocked city
  // count.
  if (!IgnoreCustomLevel()) return true;
  const auto& progress = Controller_Progress::Instance();
  const std::string city = progress ? progress->UnlockedMaxCityName() : std::string();
  return !city.empty() && level.RegionId().CityName() == city;
}

void Controller_Happy_Chef::SetCanFirstWindowShow(bool value) {
  if (!IsEventActive()) return;
  Info().StartWindowShown = !value;
  Owner->Save();
}

void Controller_Happy_Chef::SetCanProgressWindowShow(bool value) {
  if (!IsEventActive()) return;
  Info().ProgressChanged = value;
  Owner->Save();
}

void Controller_Happy_Chef::SetCanEndWindowShow(bool value) {
  _state.EndWindowShown = !value;
  Owner->Save();
}

void Controller_Happy_Chef::TryStartEvent() {
  Info() = {};
  Owner->Save();
  if (!TimedEvents::IsTimeAvailable()) return;
  const auto* event = TimedEvents::FirstOpen(_config->Events, _state.CompletedEvents);
  if (!event) return;
  Info().Name = event->Name;
  // Time counts from the configured start, so a player who joins late gets only what is left.
  Info().Timer = OffTimer(event->Start, event->Duration);
  EventManager::Fire(HappyChef_StartEvent{});
  Owner->Save();
}

void Controller_Happy_Chef::EndEvent(bool win) {
  if (!IsEventActive()) {
    Log::TraceError(Tag_Cooking_Log::HappyChefEvent, "Trying to end an invalid event");
    return;
  }
  // The name is needed as the key here, so the history is written before the record is cleared.
  _state.CompletedEvents[Info().Name] = win;
  Info() = {};
  SetCanEndWindowShow(true);
  Owner->Save();
  EventManager::Fire(HappyChef_EndEvent{win});
}

void Controller_Happy_Chef::OnLevelStarted(const LevelId& level) {
  if (!IsEnabledForLevelId(level)) return;
  // Saving 0 now means that leaving the game in mid-level costs the streak: a streak of 2 is kept
  // in _startLevelProgress alone until OnLevelEnd restores it.
  _startLevelProgress = CurrentProgress();
  Info().Progress = 0;
  Owner->Save();
}

void Controller_Happy_Chef::OnLevelEnd(const Level_End& e) {
  if (!IsEnabledForLevelId(e.LevelId)) return;
  // A lesson that ran before the bonuses were given leaves the streak alone.
  if (Starter_Kitchen::HaveExistedTutorial() && !Starter_Kitchen::IsStartedHappyChefCompute()) return;
  if (e.Win && IsEventActive()) {
    // From a start of 2 with a top step of 5, a win gives 3. From 5 it stays 5, and with no
    // difference from the start nothing is reported. A loss keeps the 0, which is reported unless
    // the streak was 0 already.
    Info().Progress = _startLevelProgress;
    if (Info().Progress < MaxProgress()) ++Info().Progress;
    Owner->Save();
  }
  if (Info().Progress != _startLevelProgress) ReportChange(e.Win);
}

// The flag is saved so that the popup can still come after a restart; the message goes out on each
// call, whether or not the flag was set.
void Controller_Happy_Chef::ReportChange(bool win) {
  if (!Info().ProgressChanged) {
    Info().ProgressChanged = true;
    Owner->Save();
  }
  EventManager::Fire(HappyChef_ProgressChanged{win});
}

void Controller_Happy_Chef::CheatProgress(int progress) {
  if (!Cheats::IsEnabled() || !IsEventActive()) return;
  // The old streak becomes the start value, which LastProgressValue hands out as the value before
  // the change.
  _startLevelProgress = Info().Progress;
  Info().Progress = std::clamp(progress, 0, MaxProgress());
  Owner->Save();
  if (Info().Progress != _startLevelProgress) ReportChange(true);
}

void Controller_Happy_Chef::CheatResetProgress() {
  if (!Cheats::IsEnabled() || !IsEventActive()) return;
  _startLevelProgress = Info().Progress;
  Info().Progress = 0;
  Owner->Save();
  if (Info().Progress != _startLevelProgress) ReportChange(true);
}
