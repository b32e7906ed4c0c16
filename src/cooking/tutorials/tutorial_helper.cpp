#include "cooking/tutorials/tutorial_helper.h"

#include <array>
#include <utility>

#include "boot/profile/profile_records.h"
#include "boot/profile/user_data.h"
#include "boot/profile/user_profile_save_controller.h"
#include "cooking/map/map_starter.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/campaign/controller_factory.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/campaign/progress_state.h"
#include "cooking/state/core/controller_defs.h"
#include "cooking/state/economy/controller_boosters.h"
#include "cooking/state/economy/controller_offer.h"
#include "cooking/state/economy/controller_rookie.h"
#include "cooking/state/live_ops/controller_task.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/state/tutorial/tutorial_names.h"
#include "cooking/ui/offers/pack_view.h"
#include "cooking/ui/window_events/helper_window.h"
#include "cooking/ui/window_events/lobby_state.h"
#include "cooking/ui/windows/manager_window.h"
#include "events/lobby_events.h"
#include "framework/events/event_manager.h"
#include "ids/level_id.h"
#include "views/base_popup.h"
#include "views/regional_view.h"
#include "views/ui_view_controller.h"

namespace {

constexpr std::string_view FirstCity = "NewYork";

LevelId NewYork(int region, int level) { return LevelId(std::string(FirstCity), region, level); }

Controller_Tutorial& Tutorials() { return *Controller_Tutorial::Instance(); }

GameLockSetting& Locks() { return *UserData::Instance()->GameLockSetting; }

void SaveProfile() {
  if (UserProfileSaveController* saver = UserProfileSaveController::Instance()) saver->Save(true);
}

/// Starter boosters: given once, on the first win of their level.
void GrantOnce(bool& received, BoosterName booster) {
  if (received) return;
  Controller_Boosters::Instance()->AddBooster(booster, 3);
  // Opened with its gift, or a town's map would announce it as new long after its level.
  Controller_Boosters::Instance()->TryOpenBooster(booster);
  received = true;
  SaveProfile();
}

/// The boosters that the first cities' levels give in the lobby, by the profile's mark of each gift.
constexpr std::array<std::pair<bool UserData::*, BoosterName>, 6> LobbyGifts{{
    {&UserData::IsReceivedBoosterProtect, BoosterName::NotOvercook},
    {&UserData::IsReceivedBoosterSellDouble, BoosterName::EcoFood},
    {&UserData::IsReceivedBoosterFreeze, BoosterName::SuperCombo},
    {&UserData::IsReceivedBoosterQuickly, BoosterName::ChefHelping},
    {&UserData::IsReceivedBoosterWaiter, BoosterName::Waiter},
    {&UserData::IsReceivedBoosterSugar, BoosterName::Freeze},
}};

/// The level that "Next level" asked for comes back once the lesson is over; the lobby's queue then opens its entry
/// at the next quiet moment, as it does after any win. A lobby left meanwhile takes nothing along.
Task<> GiveLevelBackAfter(Ref<MapStarter> starter, std::string key, LevelId level) {
  co_await Wait::Until([starter, key] { return !starter || Tutorials().IsTutorialFinished(key); });
  if (starter && !starter->ContinueLevel().IsExists()) starter->RegisterContinueLevel(level);
}

/// What becomes of the level that "Next level" asked for while a lesson takes the lobby over.
enum class AskedLevel {
  /// Its entry opens once the lesson is over.
  AfterLesson,
  /// The lesson itself opens the region popup on a level of its own; the first task's lesson hands over to the story,
  /// whose next lesson leads through the region popup to the second level.
  LessonLeads,
};

/// A lobby tutorial takes the lobby over: the next level is not offered over it.
bool StartDelayed(std::string_view key, AskedLevel asked) {
  if (!Tutorials().IsTutorialFinished(key) && Controller_Defs::Instance()->FindTutorialInfo(key)) {
    if (const Ref<MapStarter>& starter = MapStarter::Instance()) {
      const LevelId level = starter->ContinueLevel();
      starter->RegisterContinueLevel(LevelId::Empty());
      if (asked == AskedLevel::AfterLesson && level.IsExists())
        GiveLevelBackAfter(starter, std::string(key), level).Forget();
    }
  }
  TutorialHelper::AsyncDelayStartTutorial(std::string(key)).Forget();
  return true;
}

bool IsRookieLive() { return Controller_Rookie::Instance() && Controller_Rookie::Instance()->IsAvailableRookie(); }

bool IsOfferLive() { return Controller_Offer::Instance() && Controller_Offer::Instance()->IsOffersActive(); }

/// Opens "Pack" for the starter pack or the offer once it is live, at an idle moment as every popup that opens by
/// itself; a pack that never runs leaves it waiting.
Task<> ShowPackWhenLive(bool rookie) {
  co_await Wait::Until(
      [rookie] { return (rookie ? IsRookieLive() : IsOfferLive()) && Helper_Window::MayOpenByItself(); });
  const OffersConfig::OfferInfo* offer =
      rookie ? Controller_Rookie::Instance()->Offer() : Controller_Offer::Instance()->CurOffer();
  if (offer) PackView::Show(*offer, rookie);
}

void StartRookiePackRoutine() { ShowPackWhenLive(true).Forget(); }

void StartOfferPackRoutine() { ShowPackWhenLive(false).Forget(); }

struct BoosterLesson {
  int Region, Level;
  std::string_view Tutorial;
  int PopupType;
};

constexpr std::array<BoosterLesson, 6> BoosterLessons{{{0, 7, TutorialNames::BoosterProtect, 0},
                                                       {2, 3, TutorialNames::BoosterSellDouble, 1},
                                                       {2, 10, TutorialNames::BoosterFreeze, 2},
                                                       {2, 15, TutorialNames::BoosterQuickly, 3},
                                                       {2, 33, TutorialNames::BoosterWaiter, 4},
                                                       {2, 37, TutorialNames::BoosterSugar, 5}}};

int StepDefault(int) { return 0; }
// A first task already completed, as when its card was reached before the lesson pointed at it, goes on from the
// fixed doorway rather than looking for a row that is gone. The profile says so, not the lobby's quest controller:
// a replay won from a town map begins the lesson there, where the lobby's scene is gone.
int StepForFixTask(int saved) {
  const bool done = LobbyState::IsFirstTaskDone();
  return saved < 4 && !done ? 0 : 4;
}
int StepForShopUpgrade(int saved) { return saved > 2 ? -1 : 0; }
int StepForChest(int saved) { return saved > 1 ? -1 : 0; }
int StepForGift(int saved) { return saved < 2 ? 0 : 3; }
int StepForGiftBattle(int) { return 3; }
int StepForFreezeBattle(int) { return 0; }
int StepForFlowerGameplay(int saved) { return saved > 4 ? -1 : 0; }
// Past the bed's chooser, whose tulips were given, the lesson has nothing left to show.
int StepForFlowerCollect(int saved) { return saved > 2 ? -1 : 0; }
// The opening tale's last step, whose finger is on the cook.
int StepForFirstKitchen(int) { return 5; }
// Past its first step the upgrade is bought, and the lesson has only its word on gems left.
int StepForFirstUpgradeFromWindow(int saved) { return saved > 0 ? -1 : 0; }
bool CaseForDefault() { return true; }

// A kitchen half is taken up by teaching its lobby half again, which sends the player into a level. Without what the
// kitchen half needs in hand it could not begin there, and every start would send the player in again for nothing.
bool Holds(BoosterName booster) { return Controller_Boosters::Instance()->HasBooster(booster); }
bool CaseForGiftBattle() {
  Controller_Factory& oven = *Controller_Factory::Instance();
  return oven.IsUnlocked() && !oven.IsDisabled() && Holds(BoosterName::Cakes);
}
bool CaseForSuperCombo() { return Holds(BoosterName::SuperCombo); }
bool CaseForSugarBattle() { return Holds(BoosterName::Freeze); }

void PreActionForDefault() { TutorialHelper::OpenRegionalOnActiveLevel(); }

void PreActionForFlowerCollect() {
  EventManager::Fire(ForceOpenMissionGame{});
  if (const Ref<BasePopup> vip = UIViewController::CheckView<BasePopup>(ViewDB::Vip)) vip->HideForce();
}

TutorialContinueInfo Rule(std::string_view key, int (*step)(int), void (*preAction)() = nullptr,
                          bool (*when)() = &CaseForDefault) {
  return {std::string(key), TutorialContinueType::GameStart, when, step,
          preAction ? std::function<void()>(preAction) : std::function<void()>()};
}

/// A lesson that waits for its own moment to come again, as a window that opens by itself, rather than begin at the
/// start.
TutorialContinueInfo AtItsMoment(std::string_view key, int (*step)(int)) {
  return {std::string(key), TutorialContinueType::RelativeEvent, &CaseForDefault, step, {}};
}

}  // namespace

namespace TutorialHelper {

Ref<RegionalView> OpenRegionalOnActiveLevel() {
  const Ref<RegionalView> popup = UIViewController::ShowView<RegionalView>(ViewDB::Regional, FirstCity);
  const CityInfo* city = Controller_City::Instance()->GetCityByName(FirstCity);
  if (!popup || !city) return popup;
  const auto active = LobbyState::Registered().ActiveLevel;
  if (const LevelInfo* level = active ? active(*city) : nullptr) popup->Jump(level->Id);
  return popup;
}

const TutorialContinueInfo* GetTutorialContinueInfo(std::string_view key) {
  namespace N = TutorialNames;
  static const std::array<TutorialContinueInfo, 19> rules{
      Rule(N::Story, &StepDefault), Rule(N::FixTask, &StepForFixTask),
      Rule(N::ShopUpgrade, &StepForShopUpgrade, &PreActionForDefault), Rule(N::Profile, &StepDefault),
      Rule(N::Chest, &StepForChest), Rule(N::Gift, &StepForGift, &PreActionForDefault),
      Rule(N::GiftBattle, &StepForGiftBattle, &PreActionForDefault, &CaseForGiftBattle),
      Rule(N::BoosterProtect, &StepDefault, &PreActionForDefault),
      Rule(N::BoosterSellDouble, &StepDefault, &PreActionForDefault),
      Rule(N::BoosterFreeze, &StepDefault, &PreActionForDefault),
      Rule(N::BoosterQuickly, &StepDefault, &PreActionForDefault),
      Rule(N::BoosterWaiter, &StepDefault, &PreActionForDefault),
      Rule(N::BoosterSugar, &StepDefault, &PreActionForDefault),
      Rule(N::KitchenSuperCombo, &StepForFreezeBattle, &PreActionForDefault, &CaseForSuperCombo),
      Rule(N::BoosterSugarBattle, &StepForFreezeBattle, &PreActionForDefault, &CaseForSugarBattle),
      Rule(N::FlowerGameplay, &StepForFlowerGameplay),
      Rule(N::FlowerCollect, &StepForFlowerCollect, &PreActionForFlowerCollect),
      // The level-start window's upgrade opens on a hard level with the gold for it: the lesson comes with it again.
      AtItsMoment(N::FirstUpgradeFromWindow, &StepForFirstUpgradeFromWindow),
      // The first kitchen's lesson cannot go on in the lobby; it is kept unfinished, and begins again with its kitchen,
      // which the tale's finger leads back to.
      Rule(N::KitchenDonuts, &StepForFirstKitchen)};
  for (const TutorialContinueInfo& rule : rules) {
    if (rule.TutorialKey == key) return &rule;
  }
  return nullptr;
}

void HandleLevelFinish(const LevelId& levelId) {
  const std::shared_ptr<UserData>& user = UserData::Instance();
  if (!user || !user->GameLockSetting) return;
  const auto is = [&](int region, int level) { return levelId.CustomEquals(NewYork(region, level)); };
  if (is(0, 3)) {
    Locks().MapButton = true;
    SaveProfile();
  } else if (is(1, 4)) {
    Controller_Task& tasks = *Controller_Task::Instance();
    if (!tasks.IsOpen()) tasks.TryOpen();
  } else if (is(0, 7)) {
    GrantOnce(user->IsReceivedBoosterProtect, BoosterName::NotOvercook);
  } else if (is(0, 9)) {
    Locks().ChestTutorialComplete = true;
    SaveProfile();
  } else if (is(2, 3)) {
    GrantOnce(user->IsReceivedBoosterSellDouble, BoosterName::EcoFood);
  } else if (is(2, 10)) {
    GrantOnce(user->IsReceivedBoosterFreeze, BoosterName::SuperCombo);
  } else if (is(2, 15)) {
    GrantOnce(user->IsReceivedBoosterQuickly, BoosterName::ChefHelping);
  } else if (is(2, 33)) {
    GrantOnce(user->IsReceivedBoosterWaiter, BoosterName::Waiter);
  } else if (is(2, 37) && !user->IsReceivedBoosterSugar) {
    Locks().Freeze = true;
    GrantOnce(user->IsReceivedBoosterSugar, BoosterName::Freeze);
  }
}

void OpenGivenBoosters() {
  const std::shared_ptr<UserData>& user = UserData::Instance();
  const Ref<Controller_Boosters>& boosters = Controller_Boosters::Instance();
  if (!user || !boosters) return;
  for (const auto& [received, booster] : LobbyGifts) {
    if ((*user).*received) boosters->TryOpenBooster(booster);
  }
}

bool IsTutorial() {
  Controller_Progress& progress = *Controller_Progress::Instance();
  const LevelId last = progress.LastFinishLevelId();
  // Nothing was won there yet, or nothing was played at all.
  const Progress::LevelState* state = progress.FindLevelState(last);
  if (!state || state->MaxSubLevel == 0) return false;
  const auto is = [&](int region, int level) { return last.CustomEquals(NewYork(region, level)); };
  const auto unfinished = [](std::string_view name) { return !Tutorials().IsTutorialFinished(name); };

  if (is(0, 0) && unfinished(TutorialNames::FixTask))
    return StartDelayed(TutorialNames::FixTask, AskedLevel::LessonLeads);
  if (is(0, 2)) {
    if (!std::exchange(Locks().FirstPopRookies, false)) return false;
    StartRookiePackRoutine();
    return true;
  }
  if (is(0, 3)) return std::exchange(Locks().FirstUnlockSevenReward, false);
  if (is(0, 5)) {
    if (!std::exchange(Locks().FirstPopLimits, false)) return false;
    StartOfferPackRoutine();
    return true;
  }
  if (is(0, 6) && unfinished(TutorialNames::Ticket))
    return StartDelayed(TutorialNames::Ticket, AskedLevel::LessonLeads);
  if (is(0, 9) && unfinished(TutorialNames::Chest)) return StartDelayed(TutorialNames::Chest, AskedLevel::AfterLesson);
  if (is(1, 4) && unfinished(TutorialNames::DailyTask))
    return StartDelayed(TutorialNames::DailyTask, AskedLevel::AfterLesson);
  if (is(1, 6) && unfinished(TutorialNames::Gift)) {
    Controller_Factory& factory = *Controller_Factory::Instance();
    if (factory.IsUnlocked() && !factory.IsDisabled()) {
      factory.ForceRestoreOneCake();
      return StartDelayed(TutorialNames::Gift, AskedLevel::LessonLeads);
    }
  }
  for (const BoosterLesson& lesson : BoosterLessons) {
    // A lesson that has no record yet has no popup either.
    if (!is(lesson.Region, lesson.Level) || !unfinished(lesson.Tutorial) ||
        !Controller_Defs::Instance()->FindTutorialInfo(lesson.Tutorial)) {
      continue;
    }
    // This popup offers the next level; the lobby's own offer of it would open a second one behind.
    if (const Ref<MapStarter>& starter = MapStarter::Instance()) starter->RegisterContinueLevel(LevelId::Empty());
    RegionalView::ShowOnCurrentCity();
    if (const Ref<RegionalView> popup = UIViewController::GetView<RegionalView>(ViewDB::Regional, false))
      popup->TutorialBoosterUse(lesson.PopupType);
    return true;
  }
  return false;
}

void TryStartFixTaskOnLobbyOpen() {
  const std::shared_ptr<UserData>& user = UserData::Instance();
  if (!user || !user->LastPlayTutorialInfo.empty() || Tutorials().IsTutorialFinished(TutorialNames::FixTask)) return;
  Controller_Progress& progress = *Controller_Progress::Instance();
  const LevelId last = progress.LastFinishLevelId();
  const Progress::LevelState* state = progress.FindLevelState(last);
  if (state && state->MaxSubLevel > 0 && last.CustomEquals(NewYork(0, 0)))
    StartDelayed(TutorialNames::FixTask, AskedLevel::LessonLeads);
}

Task<> AsyncDelayStartTutorial(std::string key) {
  co_await Wait::Until([] { return Manager_Window::Instance().IsFakeLoadingHide(); });
  // A first task that the player has already completed leaves the lesson no row to point at, and its held mask
  // would take every tap; as after a restart, it goes on from the fixed doorway.
  const int step = key == TutorialNames::FixTask ? StepForFixTask(0) : 0;
  Tutorials().TryBeginTutorial(std::move(key), step);
}

}  // namespace TutorialHelper
