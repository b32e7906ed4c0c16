/*
 * Runs the tutorials one at a time from a current name, a step index and an optional follow-up.
 * TryBeginTutorial starts a lesson if CanBegin allows it, EmitEvent moves it forward or back as
 * game events arrive, and FinishTutorial marks it finished and tries the follow-up. Every step
 * change and finish is saved before its event is fired, and the running step is also put into the
 * profile. After an interruption, TryContinueTutorial takes a saved step and resumes the lesson,
 * leaves it for later or marks it finished.
 */
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/state/core/cook_save_recovery.h"

#include <algorithm>

#include "analytics/analytics_controller.h"
#include "base/format.h"
#include "boot/profile/user_data.h"
#include "boot/profile/user_profile_save_controller.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/core/controller_defs.h"
#include "cooking/state/core/controller_settings.h"
#include "cooking/state/messaging/controller_statistics.h"
#include "cooking/state/tutorial/tutorial_names.h"
#include "cooking/tutorials/tutorial_helper.h"
#include "cooking/tutorials/watcher_tutorial.h"
#include "events/tutorial_events.h"
#include "framework/collections.h"
#include "framework/log/log.h"

namespace {

constexpr float ContinueDelay = 0.5f;

/// The kitchen half of a lesson cannot be resumed in the lobby, so its lobby half is taken again.
constexpr std::pair<std::string_view, std::string_view> LobbyHalves[] = {
    {TutorialNames::GiftBattle, TutorialNames::Gift},
    {TutorialNames::BoosterFreezeBattle, TutorialNames::BoosterFreeze},
    {TutorialNames::BoosterSugarBattle, TutorialNames::BoosterSugar},
    {TutorialNames::KitchenDonuts, TutorialNames::Story}};

const TutorialInfo* FindInfo(std::string_view name) { return Controller_Defs::Instance()->FindTutorialInfo(name); }

// An empty wanted parameter accepts any parameter; otherwise both the event name and the parameter
// have to be equal.
bool Matches(const std::string& event, const std::string& wantedParam, std::string_view name, std::string_view param) {
  return event == name && (wantedParam.empty() || wantedParam == param);
}

}  // namespace

REGISTER_STATE_CONTROLLER(Controller_Tutorial);

Controller_Tutorial::Controller_Tutorial(Ref<IGameState> owner)
    : Controller_State(std::move(owner)), _watcher(MakeRef<Watcher_Tutorial>()) {}

void Controller_Tutorial::Init() { _watcher->Init(); }

void Controller_Tutorial::Load(XmlNode node) {
  StarterPackWindowShown = node.GetAttrValue("starter_pack_window_shown", false);
  _finished = node.LoadNodeDict("tutorial", false);
}

// The running lesson and its follow-up are not written here. The profile gets the lesson's name
// and step, but the follow-up lives in memory only and is gone after a restart.
void Controller_Tutorial::Save(XmlNode node) {
  node.AddAttrValue("starter_pack_window_shown", StarterPackWindowShown);
  node.SaveNodeDict("tutorial", _finished);
}

void Controller_Tutorial::Reset() {
  Controller_State::Reset();
  _watcher->Deinit();
}

const TutorialInfo* Controller_Tutorial::CurTutorialInfo() const {
  return IsTutorialActive() ? FindInfo(_curTutorialName) : nullptr;
}

// Null when no lesson runs, so the getters below need a fallback for that case.
const Step_TutorialInfo* Controller_Tutorial::CurStep() const {
  const TutorialInfo* info = CurTutorialInfo();
  return info ? FindByIndex(info->Steps, _curStepIndex) : nullptr;
}

bool Controller_Tutorial::IsTutorialPause() const { return MemberOrEmpty(CurStep(), &Step_TutorialInfo::Pause); }

bool Controller_Tutorial::IsTutorialTrash() const { return MemberOrEmpty(CurStep(), &Step_TutorialInfo::Trash); }

// The fallback is 1 and not 0 because this is a speed factor: outside a lesson the speed stays
// unchanged.
float Controller_Tutorial::CurTutorialSpeedUp() const { return CurStep() ? CurStep()->SpeedUp : 1; }

float Controller_Tutorial::CurTutorialSpeedUpSpawn() const { return CurStep() ? CurStep()->SpeedUpSpawn : 1; }

int Controller_Tutorial::CurTutorialCountSpawnVisitors() const {
  return MemberOrEmpty(CurStep(), &Step_TutorialInfo::CountSpawnVisitors);
}

bool Controller_Tutorial::CurTutorialNextVisitor() const {
  return MemberOrEmpty(CurStep(), &Step_TutorialInfo::NextVisitor);
}

// Refuses while another lesson runs, and for a name that is unknown or has no steps.
bool Controller_Tutorial::CanBegin(std::string_view name) const {
  const TutorialInfo* info = FindInfo(name);
  if (IsTutorialActive() || !info || info->Steps.empty()) return false;
  // Kitchens that lost their save to damage teach nothing until the player has chosen what becomes of it.
  if (Cook_Save_Recovery::Current() == Cook_Save_Recovery::Outcome::Unrecovered) return false;
  // A finished lesson may run again only while the lesson it depends on is unfinished. With Depend
  // set to A, it can repeat until A is finished; with no Depend, it never repeats.
  if (IsTutorialFinished(name) && (info->Depend.empty() || IsTutorialFinished(info->Depend))) return false;
  // Every blocker has to be finished first; an empty list blocks nothing.
  return std::ranges::all_of(info->Blockers, [this](const NamedInfo& other) { return IsTutorialFinished(other.Name); });
}

bool Controller_Tutorial::CanBeginTutorial(std::string_view name, std::string_view afterName) const {
  return CanBegin(name) || CanBegin(afterName);
}

// If the first lesson cannot begin, the second is tried in its place; if it can, the second is
// kept as the follow-up.
bool Controller_Tutorial::TryBeginTutorial(std::string name, std::string afterName, int fromStep) {
  if (!CanBegin(name)) return !afterName.empty() && TryBeginTutorial(std::move(afterName));
  EventManager::Fire(TutorialStart{});
  Begin(*FindInfo(name), std::move(afterName), fromStep);
  // With tutorials switched off the lesson still begins and is finished at once, so its flag is
  // set, its events are fired and its follow-up gets its turn.
  if (!Controller_Settings::Instance()->IsTutorialsEnabled()) FinishTutorial(std::move(name));
  return true;
}

// Skips CanBegin, so finished flags, dependencies and blockers do not count, and TutorialStart is
// not fired. A running lesson is still not interrupted.
void Controller_Tutorial::ForceBeginTutorialForDebug(const std::string& name) {
  const TutorialInfo* info = FindInfo(name);
  if (info && !IsTutorialActive()) Begin(*info, "", 0);
}

void Controller_Tutorial::Begin(const TutorialInfo& info, std::string afterName, int fromStep) {
  _curTutorialName = info.Name;
  _curAfterTutorialName = std::move(afterName);
  // A missing region is only logged; the lesson goes on.
  if (!info.Region.IsExists()) {
    Log::TraceErrorFormat(Tag_Cooking_Log::Tutorial, "Invalid tutorial region for '{0}'", info.Name);
  }
  GoToStep(fromStep);
}

// Returns true when the running step used the event. The forward event is tested first, so it wins
// if both would match.
bool Controller_Tutorial::EmitEvent(std::string_view name, std::string_view param) {
  const Step_TutorialInfo* step = CurStep();
  if (!step) return false;
  if (Matches(step->Event, step->Param, name, param)) {
    NextStep();
    return true;
  }
  // The emptiness test keeps a step without a reverse event from matching an empty event name.
  if (step->RevEvent.empty() || !Matches(step->RevEvent, step->RevParam, name, param)) return false;
  // At step 0 there is nothing to go back to: the event counts as used, but the step stays.
  if (_curStepIndex > 0) GoToStep(_curStepIndex - 1);
  return true;
}

// Needs a running lesson, which EmitEvent has checked. The logged number is the finished step
// counted from 1: leaving index 0 of "X" logs "[X]_1". With three steps, leaving index 2 makes
// next 3, which ends the lesson.
void Controller_Tutorial::NextStep() {
  const int next = _curStepIndex + 1;
  AnalyticsController::LogEvent_Tutorial_Finish(Format("[{0}]_{1}", _curTutorialName, next));
  next < std::ssize(CurTutorialInfo()->Steps) ? GoToStep(next) : FinishTutorial(_curTutorialName);
}

// The index is set first, so that the save and the listeners of Tutorial_Change see the new step.
void Controller_Tutorial::GoToStep(int step) {
  _curStepIndex = step;
  Controller_Statistics::Instance()->Step_Tutorial(_curTutorialName, step);
  SaveWithProfile();
  EventManager::Fire(Tutorial_Change{_curTutorialName, step});
}

// The name is taken by value because NextStep passes _curTutorialName itself, which is cleared
// below.
void Controller_Tutorial::FinishTutorial(std::string name, bool skip) {
  // Taken out before anything else, so the follow-up starts once and a lesson begun later does not
  // inherit it.
  std::string followUp = std::exchange(_curAfterTutorialName, {});
  _curTutorialName.clear();
  _curStepIndex = 0;
  _finished.Set(name, true);
  // Saved after the current name is cleared, so the profile no longer holds this lesson as
  // running.
  SaveWithProfile();
  EventManager::Fire(Tutorial_Finish{std::move(name), skip});
  if (!followUp.empty()) TryBeginTutorial(std::move(followUp));
}

/// The running step goes into the profile, where the lobby finds it after a restart.
void Controller_Tutorial::SaveWithProfile() {
  const std::shared_ptr<UserData>& profile = UserData::Instance();
  if (profile) {
    // Cleared first, so at most the one running lesson is left in the record.
    profile->LastPlayTutorialInfo.Clear();
    if (IsTutorialActive()) profile->LastPlayTutorialInfo.Set(_curTutorialName, _curStepIndex);
  }
  Owner->Save();
  if (UserProfileSaveController* saver = UserProfileSaveController::Instance()) saver->Save(true);
}

// The name is a copy because the coroutine waits below and the caller's string may be gone by
// then. A lesson without a rule, without a condition or with a false one is marked finished, so it
// is not offered again.
Task<> Controller_Tutorial::TryContinueTutorial(std::string name, int savedStep) {
  const TutorialContinueInfo* rule = TutorialHelper::GetTutorialContinueInfo(name);
  if (rule && rule->Type == TutorialContinueType::RelativeEvent) {
    // Left unfinished, it begins again at its moment; one cut off past its point of no return is done.
    if (rule->Step && rule->Step(savedStep) == -1) co_return FinishTutorial(name);
    if (const std::shared_ptr<UserData>& profile = UserData::Instance()) profile->LastPlayTutorialInfo.Remove(name);
    co_return;
  }
  if (!rule || !rule->Case || !rule->Case()) co_return FinishTutorial(name);

  std::string toBegin = name;
  for (const auto& [kitchenHalf, lobbyHalf] : LobbyHalves) {
    // The lobby half was usually finished before the kitchen half began; with its flag still set,
    // CanBegin could refuse it.
    if (name == kitchenHalf) ResetTutorial(toBegin = lobbyHalf);
  }
  // The rule turns the saved step into the one to resume from; -1 means that nothing is left to
  // resume.
  const int step = rule->Step(savedStep);
  if (step == -1) co_return FinishTutorial(name);
  if (rule->PreAction) rule->PreAction();
  co_await Wait::Seconds(ContinueDelay);
  // CanBegin is asked again after the wait, since another lesson may have started meanwhile.
  TryBeginTutorial(toBegin, step);
}

// Writes false for every lesson of the city's regions, even one with no record yet, and saves
// after each region.
void Controller_Tutorial::ResetTutorials(std::string_view cityName) {
  for (const RegionInfo& region : Controller_City::Instance()->GetCityRegions(cityName)) {
    for (const auto& [name, info] : Controller_Defs::Instance()->Defs().Tutorials) {
      if (info.Region == region.Id) _finished.Set(name, false);
    }
    Owner->Save();
  }
}

// Changes an existing record only; a lesson that has none causes no save.
void Controller_Tutorial::ResetTutorial(std::string_view name) {
  if (bool* finished = _finished.Find(name)) {
    *finished = false;
    Owner->Save();
  }
}

void Controller_Tutorial::CompleteTutorials(const std::vector<const TutorialInfo*>& tutorials) {
  const Group_Unsave group = Owner->BeginGroup_Unsave();
  for ([[maybe_unused]] const TutorialInfo* tutorial : tutorials) {
  }
}

// The three name builders join a fixed prefix to the booster's enum name, so renaming an enum
// value also changes the lesson names looked up and saved under it.
std::string Controller_Tutorial::GetTutorialNameClickNPC(BoosterName booster) {
  return TutorialNames::ClickNPCPrefix + EnumName(booster);
}

std::string Controller_Tutorial::GetTutorialNameShop(BoosterName booster) {
  return TutorialNames::ShopPrefix + EnumName(booster);
}

std::string Controller_Tutorial::GetTutorialNameBooster(BoosterName booster) {
  return TutorialNames::BoosterPrefix + EnumName(booster);
}
