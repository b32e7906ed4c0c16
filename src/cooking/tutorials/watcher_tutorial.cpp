#include "cooking/tutorials/watcher_tutorial.h"

#include "boot/profile/user_data.h"
#include "cooking/kitchen/customers/visitor.h"
#include "cooking/kitchen/customers/visitor_fsm.h"
#include "cooking/kitchen/food/food.h"
#include "cooking/kitchen/starter_kitchen.h"
#include "cooking/kitchen/ui/small_kitchen_windows.h"
#include "cooking/kitchen/ui/window_lose_use_booster.h"
#include "cooking/state/campaign/controller_factory.h"
#include "cooking/state/config/tutorial_info.h"
#include "cooking/state/core/controller_defs.h"
#include "cooking/state/core/controller_settings.h"
#include "cooking/state/core/features.h"
#include "cooking/state/economy/controller_boosters.h"
#include "cooking/state/economy/controller_lives.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/state/flow/controller_map.h"
#include "cooking/state/live_ops/controller_battle_pass.h"
#include "cooking/state/messaging/controller_message.h"
#include "cooking/state/social/controller_social_boost.h"
#include "cooking/state/social/controller_tournament.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/state/tutorial/tutorial_names.h"
#include "cooking/tutorials/kitchen_tutorials.h"
#include "cooking/tutorials/processor_kitchen_tutorial.h"
#include "cooking/tutorials/tutorial_display.h"
#include "cooking/ui/animation/helper_tween.h"
#include "cooking/ui/live_ops/battle_pass_side_windows.h"
#include "cooking/ui/windows/controller_window.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/transform.h"
#include "events/balance_events.h"
#include "events/building_events.h"
#include "events/extra_map_events.h"
#include "events/kitchen_food_events.h"
#include "events/kitchen_visitor_events.h"
#include "events/level_events.h"
#include "events/map_events.h"
#include "events/progress_events.h"
#include "events/tutorial_events.h"
#include "events/window_events.h"
#include "framework/events/event_manager.h"
#include "ids/lose_type.h"

namespace {

namespace N = TutorialNames;

Controller_Tutorial& Tutorials() { return *Controller_Tutorial::Instance(); }
Controller_Level& Level() { return *Controller_Level::Instance(); }

bool Request(const std::string& name) { return Tutorials().TryBeginTutorial(name, 0); }

const TutorialInfo* Find(std::string_view name) { return Controller_Defs::Instance()->FindTutorialInfo(name); }

/// A kitchen without a display could show no lesson, and a lesson that holds the kitchen still would hold it for good.
bool CanShowInKitchen() {
  const Ref<Starter_Kitchen>& kitchen = Starter_Kitchen::Instance();
  return !kitchen || Tutorial::ShowsIn(kitchen->GetObject().GetScene());
}

/// Tutorials teach the campaign: custom levels such as event maps get only the kitchen lessons.
bool IsTutorialsEnabledForCurLevel() { return Level().CurLevelId().IsCityLevel() && CanShowInKitchen(); }

LevelId NewYork(int region, int level) { return {"NewYork", region, level}; }

/// The factory bakes, and the player holds a cake to hand out.
bool IsCakesAvailable() {
  Controller_Factory& factory = *Controller_Factory::Instance();
  return factory.IsUnlocked() && !factory.IsDisabled() &&
         Controller_Boosters::Instance()->HasBooster(BoosterName::Cakes);
}

void OpenLikesLessonWindow() {
  Manager_Window::Instance().ShowWindow<Window_Like_Tutorial>(
      [](Window_Like_Tutorial& window) { window.Show(N::LevelWithLikes); });
}

/// A burnt food still lies in the running kitchen, for the burn lesson to point at.
bool AnyBurntFoodInKitchen() {
  const Ref<Starter_Kitchen>& kitchen = Starter_Kitchen::Instance();
  if (!kitchen) return false;
  for (const Ref<Transform>& root : kitchen->GetObject().GetScene().Roots()) {
    if (!root) continue;
    for (const Ref<Food>& food : root->GetObject().GetComponentsInChildren<Food>()) {
      if (food->Status == Food::Statuses::Overcook && food->IsInited()) return true;
    }
  }
  return false;
}

/// The first combo lesson, new or plain as the game is set up.
std::string ComboLessonName() { return Features::NewComboTutorial() ? N::NewCombo : N::Combo; }

/// The later combo levels' lesson waits for the first one, which teaches where combos first come up.
bool IsFirstComboLessonDone() {
  const std::string name = ComboLessonName();
  return !Find(name) || Tutorials().IsTutorialFinished(name);
}

}  // namespace

Watcher_Tutorial::Watcher_Tutorial() = default;
Watcher_Tutorial::~Watcher_Tutorial() = default;

void Watcher_Tutorial::Init() {
  EventManager::Subscribe(this, &Watcher_Tutorial::OnMapOpen);
  EventManager::Subscribe(this, &Watcher_Tutorial::OnBoosterNPCClickable);
  EventManager::Subscribe(this, &Watcher_Tutorial::OnMapLoseLive);
  EventManager::Subscribe(this, &Watcher_Tutorial::OnMapEndLevel);
  EventManager::Subscribe(this, &Watcher_Tutorial::OnPlayWindowOpen);
  EventManager::Subscribe(this, &Watcher_Tutorial::OnRewardCollected);
  EventManager::Subscribe(this, &Watcher_Tutorial::OnEnoughToBuyRoadBranch);
  EventManager::Subscribe(this, &Watcher_Tutorial::OnUnboxingEffectFinish);
  EventManager::Subscribe(this, &Watcher_Tutorial::OnLivesTabOpen);
  EventManager::Subscribe(this, &Watcher_Tutorial::OnUpgradeOpen);
  EventManager::Subscribe(this, &Watcher_Tutorial::OnKitchenOpen);
  EventManager::Subscribe(this, &Watcher_Tutorial::OnMachinePlace);
  EventManager::Subscribe(this, &Watcher_Tutorial::OnOvercook);
  EventManager::Subscribe(this, &Watcher_Tutorial::OnTutorialFinish);
  EventManager::Subscribe(this, &Watcher_Tutorial::OnNewFoodToOrder);
  EventManager::Subscribe(this, &Watcher_Tutorial::OnNewDishToOrder);
  EventManager::Subscribe(this, &Watcher_Tutorial::OnLoseLevel);
  EventManager::Subscribe(this, &Watcher_Tutorial::OnLevelLose);
  EventManager::Subscribe(this, &Watcher_Tutorial::OnLevelWin);
  EventManager::Subscribe(this, &Watcher_Tutorial::OnVisitorAppear);
  EventManager::Subscribe(this, &Watcher_Tutorial::OnWindowShow);
  EventManager::Subscribe(this, &Watcher_Tutorial::OnWindowHide);
  EventManager::Subscribe(this, &Watcher_Tutorial::OnExtraMapFirstOpen);
  EventManager::Subscribe(this, &Watcher_Tutorial::OnExtraMapLevelLose);
  EventManager::Subscribe(this, &Watcher_Tutorial::OnEventEndHide);
  EventManager::Subscribe(this, &Watcher_Tutorial::OnVariantRenovated);
}

void Watcher_Tutorial::Deinit() {
  EventManager::Unsubscribe(this, &Watcher_Tutorial::OnMapOpen);
  EventManager::Unsubscribe(this, &Watcher_Tutorial::OnBoosterNPCClickable);
  EventManager::Unsubscribe(this, &Watcher_Tutorial::OnMapLoseLive);
  EventManager::Unsubscribe(this, &Watcher_Tutorial::OnMapEndLevel);
  EventManager::Unsubscribe(this, &Watcher_Tutorial::OnPlayWindowOpen);
  EventManager::Unsubscribe(this, &Watcher_Tutorial::OnRewardCollected);
  EventManager::Unsubscribe(this, &Watcher_Tutorial::OnEnoughToBuyRoadBranch);
  EventManager::Unsubscribe(this, &Watcher_Tutorial::OnUnboxingEffectFinish);
  EventManager::Unsubscribe(this, &Watcher_Tutorial::OnLivesTabOpen);
  EventManager::Unsubscribe(this, &Watcher_Tutorial::OnUpgradeOpen);
  EventManager::Unsubscribe(this, &Watcher_Tutorial::OnKitchenOpen);
  EventManager::Unsubscribe(this, &Watcher_Tutorial::OnMachinePlace);
  EventManager::Unsubscribe(this, &Watcher_Tutorial::OnOvercook);
  EventManager::Unsubscribe(this, &Watcher_Tutorial::OnTutorialFinish);
  EventManager::Unsubscribe(this, &Watcher_Tutorial::OnNewFoodToOrder);
  EventManager::Unsubscribe(this, &Watcher_Tutorial::OnNewDishToOrder);
  EventManager::Unsubscribe(this, &Watcher_Tutorial::OnLoseLevel);
  EventManager::Unsubscribe(this, &Watcher_Tutorial::OnLevelLose);
  EventManager::Unsubscribe(this, &Watcher_Tutorial::OnLevelWin);
  EventManager::Unsubscribe(this, &Watcher_Tutorial::OnVisitorAppear);
  EventManager::Unsubscribe(this, &Watcher_Tutorial::OnWindowShow);
  EventManager::Unsubscribe(this, &Watcher_Tutorial::OnWindowHide);
  EventManager::Unsubscribe(this, &Watcher_Tutorial::OnExtraMapFirstOpen);
  EventManager::Unsubscribe(this, &Watcher_Tutorial::OnExtraMapLevelLose);
  EventManager::Unsubscribe(this, &Watcher_Tutorial::OnEventEndHide);
  EventManager::Unsubscribe(this, &Watcher_Tutorial::OnVariantRenovated);
  EventManager::Unsubscribe(this, &Watcher_Tutorial::OnLoginAttention);
  EventManager::Unsubscribe(this, &Watcher_Tutorial::OnIconBarLoaded);
  _centerSeq = Helper_Tween::ResetSequence(_centerSeq);
}

void Watcher_Tutorial::SetVisitorTimer(float wantedTime) {
  if (const Ref<Starter_Kitchen>& kitchen = Starter_Kitchen::Instance()) kitchen->ForceVisitorTimer(wantedTime);
}

bool Watcher_Tutorial::TryStartComboTutorial(const std::string& concreteTutorialName, int foodsSpawn) {
  // A lesson that cannot begin, one without a record among them, must not lay out its foods for nothing.
  if (!Controller_Settings::Instance()->IsTutorialsEnabled() || Tutorials().IsTutorialActive() ||
      Tutorials().IsTutorialFinished(concreteTutorialName) || !Tutorials().CanBeginTutorial(concreteTutorialName)) {
    return false;
  }
  Processor_Kitchen_Tutorial* processor = Processor_Kitchen_Tutorial::Instance();
  if (!processor || !processor->TryInitComboTutorial(concreteTutorialName, foodsSpawn)) return false;
  return Request(concreteTutorialName);
}

// ---- map ----

void Watcher_Tutorial::OnMapEndLevel(const Map_EndLevel& e) {
  if (e.LevelId.IsGrindLevel()) Request(N::GrindLevelEnd);
  FirstStarCheck();
}

// ---- kitchen ----

void Watcher_Tutorial::OnKitchenOpen(const Kitchen_Open&) {
  const SubLevelId subLevel = Level().CurSubLevelInfoId();
  const bool exists = Level().IsCurSubLevelInfoExist();
  _visitorTimers.clear();
  _burnLessonOwed = false;
  if (!CanShowInKitchen()) return;
  // The kitchen's arm hears a lesson's first step, which may begin below.
  Processor_Kitchen_Tutorial::Instance();
  if (IsTutorialsEnabledForCurLevel()) {
    if (exists) {
      KitchenTutorialCheck(subLevel);
      TargetCheck();
      LimitCheck();
      const Ref<Starter_Kitchen>& kitchen = Starter_Kitchen::Instance();
      if (kitchen && kitchen->IsCurSubLevelWithTimer()) Request(N::LevelWithMaxTimer);
      if (subLevel.IsGrindSubLevel()) Request(N::GrindLevelStart);
    }
    ArmedTutorialCheck();
    PauseBoostersCheck();
    ComboCheck();
  } else if (exists) {
    KitchenTutorialCheck(subLevel);
    for (const LevelTarget& target : Level().CurSubLevelInfoTargets()) {
      if (target.Type != LevelTarget::Types::Combo) continue;
      TryStartComboTutorial(N::LevelWithComboEvent, -1);
      break;
    }
  }
}

void Watcher_Tutorial::KitchenTutorialCheck(const SubLevelId& subLevel) {
  if (!_kitchenTutorials) _kitchenTutorials = std::make_unique<Container_Kitchen_Tutorials>(*this);
  if (std::exchange(_needCakesReminder, false)) {
    Tutorial_Kitchen reminder(*this, N::CakesNotification, SubLevelId(NewYork(1, 9), 0), false);
    reminder.AddForceVisitorTimer();
    reminder.TryBegin(subLevel);
  }
  for (const auto& entry : _kitchenTutorials->Tutorials) {
    if (entry->TryBegin(subLevel)) return;
  }
}

void Watcher_Tutorial::TargetCheck() {
  for (const LevelTarget& target : Level().CurSubLevelInfoTargets()) {
    switch (target.Type) {
      case LevelTarget::Types::Money: Request(N::LevelWithMoney); break;
      case LevelTarget::Types::Visitors: Request(N::LevelWithVisitors); break;
      case LevelTarget::Types::Likes:
        if (!Tutorials().IsTutorialFinished(N::LevelWithLikes)) OpenLikesLessonWindow();
        break;
      case LevelTarget::Types::Combo:
        if (IsFirstComboLessonDone()) TryStartComboTutorial(N::LevelWithCombo, -1);
        break;
      default: break;
    }
  }
}

void Watcher_Tutorial::LimitCheck() {
  const LevelId& level = Level().CurLevelId();
  for (const LevelLimit& limit : Level().CurSubLevelInfoLimits()) {
    if (limit.Type == LevelLimit::Types::NotOvercook && level.CustomEquals(NewYork(1, 1))) {
      Request(N::LevelWithNotOvercook);
    } else if (limit.Type == LevelLimit::Types::DontUseTrash && level.CustomEquals(NewYork(1, 4))) {
      Request(N::LevelWithDontUseTrash);
    } else if (limit.Type == LevelLimit::Types::NotAwayVisitors && level.CustomEquals(NewYork(1, 9))) {
      Request(N::LevelWithNotAwayVisitors);
    }
  }
}

/// The kitchen halves that the lobby's booster and gift lessons left for the next level.
void Watcher_Tutorial::ArmedTutorialCheck() {
  const std::shared_ptr<UserData>& user = UserData::Instance();
  if (!user || user->LastPlayTutorialInfo.empty()) return;
  const auto& armed = user->LastPlayTutorialInfo;
  Controller_Boosters& boosters = *Controller_Boosters::Instance();
  if (armed.Contains(N::GiftBattle)) {
    // A kitchen without a cupcake stand could never show what the lesson points at; the next one with a stand does.
    if (!Tutorials().IsTutorialFinished(N::GiftBattle) && IsCakesAvailable() && Level().FindCurMachineInfo("Cakes")) {
      SetVisitorTimer(0);
      Request(N::GiftBattle);
    }
  } else if (armed.Contains(N::BoosterSugarBattle)) {
    if (boosters.HasBooster(BoosterName::Freeze)) Request(N::BoosterSugarBattle);
  } else if (armed.Contains(N::KitchenSuperCombo) && boosters.HasBooster(BoosterName::SuperCombo)) {
    TryStartComboTutorial(N::KitchenSuperCombo, -1);
  }
}

void Watcher_Tutorial::PauseBoostersCheck() {
  const TutorialInfo* info = Find(N::PauseBoosters);
  if (!info || Level().CurLevelId() != info->SkipBehavior.LevelId) return;
  if (Level().AnyCurBooster() || Tutorials().IsTutorialActive() || Tutorials().IsTutorialFinished(N::PauseBoosters)) {
    return;
  }
  Controller_Boosters& boosters = *Controller_Boosters::Instance();
  for (const BoosterName booster : Controller_Boosters::GetAvailableBoostersBeforeLevel()) {
    if (boosters.HasBooster(booster) && Controller_Boosters::IsAvailableCurLevelBooster(booster)) {
      Request(N::PauseBoosters);
      return;
    }
  }
}

void Watcher_Tutorial::ComboCheck() {
  const std::string name = ComboLessonName();
  const TutorialInfo* info = Find(name);
  if (info && Level().CurLevelId() == info->SkipBehavior.LevelId) TryStartComboTutorial(name, -1);
}

void Watcher_Tutorial::OnMachinePlace(const Kitchen_MachinePlace& e) {
  if (!IsTutorialsEnabledForCurLevel()) return;
  const std::string name = N::NewMachinePrefix + e.MachineType;
  const TutorialInfo* info = Find(name);
  if (!info || !Level().CurLevelId().CustomEquals(info->SkipBehavior.LevelId)) return;
  if (Request(name)) SetVisitorTimer(0);
}

bool Watcher_Tutorial::IsBurnLessonAllowed() const {
  if (!IsTutorialsEnabledForCurLevel()) return false;
  const Ref<Starter_Kitchen>& kitchen = Starter_Kitchen::Instance();
  if (kitchen && kitchen->IsLevelFinished()) return false;
  // On a level where a burnt food loses or the bin is barred, the limit's own lesson speaks.
  return !Level().HasCurLimit(LevelLimit::Types::DontUseTrash) && !Level().HasCurLimit(LevelLimit::Types::NotOvercook);
}

std::string Watcher_Tutorial::BurnLessonName() {
  return Level().CurCityName() == "Amsterdam" ? N::SuddenBurntShowMachine : N::SuddenBurnt;
}

void Watcher_Tutorial::OnOvercook(const Kitchen_Overcook&) {
  if (!IsBurnLessonAllowed()) return;
  const std::string name = BurnLessonName();
  if (Request(name)) return;
  // A burn while another lesson runs (the first level's shake step, say) would go untaught: the bin stays shut until
  // that lesson ends, so the burn lesson comes then, while the burnt food still lies there.
  if (Tutorials().IsTutorialActive() && Tutorials().CurTutorialName() != name &&
      !Tutorials().IsTutorialFinished(name)) {
    _burnLessonOwed = true;
  }
}

void Watcher_Tutorial::OnTutorialFinish(const Tutorial_Finish&) {
  if (_burnLessonOwed) BeginOwedBurnLesson().Forget();
}

Task<> Watcher_Tutorial::BeginOwedBurnLesson() {
  // A frame later, so that a lesson's follow-up begins first; the burn waits for that one too.
  co_await Wait::NextFrame();
  if (!_burnLessonOwed || Tutorials().IsTutorialActive()) co_return;
  _burnLessonOwed = false;
  if (IsBurnLessonAllowed() && AnyBurntFoodInKitchen()) Request(BurnLessonName());
}

void Watcher_Tutorial::OnNewFoodToOrder(const Kitchen_NewFoodToOrder& e) { OrderCheck(e.FoodType, e.Visitor); }

void Watcher_Tutorial::OnNewDishToOrder(const Kitchen_NewDishToOrder& e) { OrderCheck(e.DishAlias, e.Visitor); }

void Watcher_Tutorial::OrderCheck(const std::string& orderName, const Ref<Visitor>& visitor) {
  if (!IsTutorialsEnabledForCurLevel()) return;
  const std::string name = N::NewOrderPrefix + orderName;
  if (const TutorialInfo* info = Find(name)) {
    if (Level().CurRegionId() != info->Region || !Level().CurLevelId().CustomEquals(info->SkipBehavior.LevelId)) {
      return;
    }
  }
  if (!Request(name)) return;
  // The lesson points at this customer: they come to the counter at once.
  if (visitor && visitor->CurrentState() == VisitorStateTypes::In) visitor->FSM().ForceEndWalk();
}

void Watcher_Tutorial::EndCutOffLesson() {
  if (!Tutorials().IsTutorialActive()) return;
  const std::string name = Tutorials().CurTutorialName();
  Tutorials().FinishTutorial(name);
  Tutorials().ResetTutorial(name);
}

void Watcher_Tutorial::OnLoseLevel(const Kitchen_LoseLevel& e) {
  // A lesson that waits for customers who will no longer come would hold the lose window for good; it ends here and
  // is taught again next time.
  EndCutOffLesson();
  if (!IsTutorialsEnabledForCurLevel() || e.Reason != LoseType::Limits) return;
  _needCakesReminder = IsCakesAvailable() && e.LevelId.GlobalIndex() == NewYork(1, 9).GlobalIndex();
}

// A kitchen left mid-lesson: the lesson would otherwise go on in the lobby, looking for that kitchen's customers.
void Watcher_Tutorial::OnLevelLose(const Level_Lose& e) {
  if (e.Abandon) EndCutOffLesson();
}

// A level can be won while a lesson waits with the kitchen running, as for an impatient customer who never came: the
// lesson would follow the player into the lobby, where it holds back the other lessons and the dialogues. The win
// window's own lessons begin after this.
void Watcher_Tutorial::OnLevelWin(const Level_Win&) { EndCutOffLesson(); }

void Watcher_Tutorial::OnVisitorAppear(const Kitchen_VisitorAppear&) {
  if (!IsTutorialsEnabledForCurLevel() || _visitorTimers.empty()) return;
  SetVisitorTimer(_visitorTimers.front());
  _visitorTimers.pop_front();
}

// ---- windows ----

void Watcher_Tutorial::OnWindowShow(const Window_Show& e) {
  if (!e.Window) return;
  switch (e.Window->Type) {
    case WindowType::Window_Tournament_Rating: {
      const Ref<Controller_Tournament>& tournament = Controller_Tournament::Instance();
      if (!tournament || tournament->GetReadyToCompleteTournamentName().empty())
        Request(N::FirstWindow_Tournament_Rating);
      break;
    }
    case WindowType::LoseByTimeWindow:
    case WindowType::LoseByVisitorsWindow: {
      // A second chance on offer is the better help; the friends' booster waits for a lose without one.
      const Ref<Window_Lose_Use_Booster> offer =
          e.Window->GetObject().GetComponentInChildren<Window_Lose_Use_Booster>(Inactive::Include);
      if (offer && offer->ContainsSecondChanceBooster()) break;
      const Ref<Controller_Social_Boost>& social = Controller_Social_Boost::Instance();
      if (social && social->IsAvailable() && social->Count() >= 1) Request(N::SocialBooster);
      break;
    }
    case WindowType::BattlePassProgressWindow: {
      // The first opening of a pass's track shows its far end as its lesson begins.
      if (!BattlePassMapWindows::HasTrack(*e.Window)) break;
      const Ref<Controller_Battle_Pass>& pass = Controller_Battle_Pass::Instance();
      if (pass && pass->IsEventActive() && !Tutorials().IsTutorialActive() &&
          !Tutorials().IsTutorialFinished(N::BattlePassFirstOpen)) {
        BattlePassMapWindows::ShowLastPosition(*e.Window);
        Request(N::BattlePassFirstOpen);
      }
      Tutorials().EmitEvent(TutorialEvents::BattlePassShowLastReward);
      break;
    }
    case WindowType::WinWindow: WinWindowCheck(); break;
    default: break;
  }
}

void Watcher_Tutorial::WinWindowCheck() {
  const Ref<Starter_Kitchen>& kitchen = Starter_Kitchen::Instance();
  if (!kitchen || !Level().IsLevelActive() || !Level().CurLevelId().IsNormalLevel() || kitchen->RewardComboMoney < 1) {
    return;
  }
  const bool comboMode = kitchen->IsComboMode();
  if (Level().HasCurBooster(BoosterName::SuperCombo)) {
    const std::string name = comboMode ? N::KitchenSuperComboWin_ComboLevel : N::KitchenSuperComboWin;
    if (Request(name)) {
      Tutorials().ForceSkipTutorial(comboMode ? N::KitchenSuperComboWin : N::KitchenSuperComboWin_ComboLevel);
      Tutorials().ForceSkipTutorial(N::ComboWin);
    }
  } else if (!comboMode) {
    Request(N::ComboWin);
  }
}
