// The map drawer's panels of the timed features: tasks, events, tournaments, happy chef, boosters, chests, the pass.
#include "base/format.h"
#include "cooking/map/handlers/map_handler.h"
#include "cooking/map/map_starter.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/config/chef_card_config.h"
#include "cooking/state/config/task_info.h"
#include "cooking/state/core/controller_time.h"
#include "cooking/state/economy/controller_boosters.h"
#include "cooking/state/extra_maps/controller_extra_map.h"
#include "cooking/state/flow/controller_map.h"
#include "cooking/state/live_ops/controller_battle_pass.h"
#include "cooking/state/live_ops/controller_chef_card.h"
#include "cooking/state/live_ops/controller_chests.h"
#include "cooking/state/live_ops/controller_happy_chef.h"
#include "cooking/state/live_ops/controller_marathon.h"
#include "cooking/state/live_ops/controller_task.h"
#include "cooking/state/social/controller_tournament.h"
#include "debug/gui/drawer_map_debug.h"
#include "debug/gui/styles_debug_gui.h"
#include "engine/gui/gui.h"

using namespace Styles_Debug_GUI;

namespace {

/// The happy chef's panel, kept by the map drawer once first shown.
class Drawer_Happy_Chef_Debug final : public IDebugDrawable {
 public:
  // Redraws from the controller's current values on each call and caches nothing. The layout group
  // around it belongs to the caller, DrawHappyChef.
  void Draw() override {
    Controller_Happy_Chef& chef = *Controller_Happy_Chef::Instance();
    // DebugGUIButton returns whether it was pressed. Where the result is dropped, as here, the
    // button serves as a line of text.
    DebugGUIButton(std::string("IsEventsUnlocked: ") + Bool(chef.IsEventsUnlocked()));
    DebugGUIButton(std::string("IsEventActive: ") + Bool(chef.IsEventActive()));
    DebugGUIButton("EventName: " + chef.CurrentEventName());
    // The lines above are drawn even without an event, so the panel still shows why the progress
    // row is absent. No layout group is open yet, so returning here needs no matching End call.
    if (!chef.IsEventActive()) return;
    Gui::BeginHorizontal();
    // CheatProgress gets the new total, not a step: at 4 this button passes 3 and the plus button
    // passes 5.
    if (DebugGUIButton("- progress")) chef.CheatProgress(chef.CurrentProgress() - 1);
    if (DebugGUIButton("reset progress")) chef.CheatResetProgress();
    DebugGUIButton(Format("Progress: {0}/{1}", chef.CurrentProgress(), chef.MaxProgress()));
    if (DebugGUIButton("+ progress")) chef.CheatProgress(chef.CurrentProgress() + 1);
    Gui::EndHorizontal();
  }
};

using Types = TaskInfo::Types;

// The level comes from the task about to be replaced. The type list, the parameter list and
// HasTaskParam all use it, so they query the controller for the same level.
int CurrentTaskLevel() { return Controller_Task::Instance()->GetCurrentTask().Level; }

// Asks the same question that DrawSetNextTask asks to fill its parameter list, so a selection left
// waiting for a parameter has at least one to offer.
bool HasTaskParam(Types type, const std::string& subType) {
  return !Controller_Task::Instance()->GetTaskParams(type, subType, CurrentTaskLevel()).empty();
}

}  // namespace

// With 3 held of 10 needed the line ends in "+7"; with 12 held it ends in "-2"; an exact match
// gives "+0". The plus is added by hand because a negative number already prints its own sign.
std::string Drawer_Map_Debug::IngredientLine(std::string_view name, int held, int needed) {
  const int missing = needed - held;
  return Format("[{0}: {1}] {2}{3}", name, held, missing >= 0 ? "+" : "", missing);
}

// The task part shows one of three states, tested in order: a task in progress, a finished one
// whose rewards wait, or none. Actions that change the state go back to the main mode, but the
// method still runs to its end so that the vertical group is closed.
void Drawer_Map_Debug::DrawTasks() {
  Controller_Task& tasks = *Controller_Task::Instance();
  Gui::BeginVertical();
  if (!tasks.GetCurrentTask().IsEmpty()) {
    if (DebugGUIButton("Complete task")) {
      tasks.ForceCompleteCurrentTask();
      SetEDebugGuiMode(EDebugGUIModes::Main);
    }
    // Only switches the mode. The choice itself is made in DrawSetNextTask, which replaces the
    // current task, so the button is offered only while there is one.
    if (DebugGUIButton("Set next task")) SetEDebugGuiMode(EDebugGUIModes::NextTask);
  } else if (!tasks.GetDoneTask().IsEmpty()) {
    DebugGUIButton("Need to collect rewards");
  } else {
    DebugGUIButton("No today tasks");
  }
  // Drops every kept task, done or not, and deals today's set afresh, to try the draws without waiting a day.
  if (tasks.IsOpen() && DebugGUIButton("Deal today's tasks anew")) {
    tasks.ForceUpdateCurrentTask();
    SetEDebugGuiMode(EDebugGUIModes::Main);
  }
  Controller_Marathon& streak = *Controller_Marathon::Instance();
  if (streak.IsEventActive()) {
    DebugGUIButton("Serve streak name: " + streak.CurEventName());
    DebugGUIButton(Format("Serve streak Progress: {0}/{1}", streak.CurProgress(), streak.CurMaxLevelCount()));
    // The level test comes first, so at full progress, say 5 of 5, the button is not drawn at all.
    // CheatProgress gets the step of 1 here, unlike the happy chef's, which gets a total.
    if (streak.CurProgress() < streak.CurMaxLevelCount() && DebugGUIButton("Serve streak: add 1 level")) {
      streak.CheatProgress(1);
      SetEDebugGuiMode(EDebugGUIModes::Main);
    }
    if (DebugGUIButton("Serve streak: randomize level")) {
      streak.CheatCurLevel();
      SetEDebugGuiMode(EDebugGUIModes::Main);
    }
  }
  // Stands outside the active check, so a streak can be started with none running as well as in
  // place of a running one.
  if (DebugGUIButton("Serve streak: start a new one")) {
    streak.SetNewMarathon();
    SetEDebugGuiMode(EDebugGUIModes::Main);
  }
  Gui::EndVertical();
}

// First step of the choice. A type with parameters is only remembered, and the next
// DrawSetNextTask lists them; a type without any has nothing left to ask, so its task is created
// at once with an empty parameter.
void Drawer_Map_Debug::SelectTask(int type, const std::string& subType) {
  _selectedTaskType = type;
  _selectedTaskSubType = subType;
  if (!HasTaskParam(static_cast<Types>(type), subType)) CreateTask();
}

// Needs a selected type, since _selectedTaskType is cast straight to the enum and -1 stands for no
// selection. The parameter may be empty.
void Drawer_Map_Debug::CreateTask() {
  Controller_Task& tasks = *Controller_Task::Instance();
  tasks.ReplaceTaskWithTypes(tasks.GetCurrentTask(), static_cast<Types>(_selectedTaskType), _selectedTaskSubType,
                             _selectedTaskParam);
  // Must follow the replacement, which reads the three members that this clears.
  ResetTaskSelection();
}

// Ends the choice after a creation as well as after Cancel. The parameter has to be cleared too:
// SelectTask sets only the type and subtype, so an old parameter would otherwise be passed on with
// a later type that takes none.
void Drawer_Map_Debug::ResetTaskSelection() {
  _selectedTaskType = -1;
  _selectedTaskSubType.clear();
  _selectedTaskParam.clear();
  SetEDebugGuiMode(EDebugGUIModes::Main);
}

// Draws one of two steps, told apart by _selectedTaskType: the list of types while it is -1, then
// the parameters of the chosen type. A press takes effect on the next draw, as the branch for this
// one is already taken.
void Drawer_Map_Debug::DrawSetNextTask() {
  Controller_Task& tasks = *Controller_Task::Instance();
  _debugSetTaskScrollPos = Gui::BeginScrollView(_debugSetTaskScrollPos);
  if (_selectedTaskType == -1) {
    for (const auto& [type, subTypes] : tasks.GetAvailableTaskTypes(CurrentTaskLevel())) {
      const std::string name = EnumName(type);
      // A type with subtypes A and B gives two buttons, "Type (A)" and "Type (B)", and none for
      // the type alone.
      for (const std::string& subType : subTypes) {
        if (DebugGUIButton(Format("{0} ({1})", name, subType))) SelectTask(static_cast<int>(type), subType);
      }
      // Without subtypes the loop above draws nothing, so the type gets a single button with its
      // plain name and an empty subtype.
      if (subTypes.empty() && DebugGUIButton(name)) SelectTask(static_cast<int>(type), {});
    }
  } else {
    // This view is nested in the outer one and keeps its own position, so scrolling the parameters
    // does not move the list of types.
    _debugTaskParamScrollPos = Gui::BeginScrollView(_debugTaskParamScrollPos, RelativeSize(6));
    for (const std::string& param :
         tasks.GetTaskParams(static_cast<Types>(_selectedTaskType), _selectedTaskSubType, CurrentTaskLevel())) {
      if (!DebugGUIButton(param)) continue;
      _selectedTaskParam = param;
      CreateTask();
      // CreateTask has just cleared the selection this loop was started for, so the remaining
      // parameters are skipped. A break rather than a return still reaches both EndScrollView
      // calls.
      break;
    }
    Gui::EndScrollView();
  }
  if (DebugGUIButton("Cancel")) ResetTaskSelection();
  Gui::EndScrollView();
}

// A small menu of its own inside the events tab, with _eDebugGuiEventMode holding the open submenu
// between draws. Each submenu draws its own way back to Main.
void Drawer_Map_Debug::DrawEvents() {
  Gui::BeginVertical();
  if (!Controller_Time::Instance()->IsAvailable()) {
    DebugGUIButton("Time not yet available");
  } else if (Controller_City::Instance()->GetCityByName(Controller_Map::Instance()->CurCityName())) {
    // Reached only if the time is available and the map's current city is found by name; with no
    // such city the panel stays empty.
    switch (_eDebugGuiEventMode) {
      case EDebugGUIEventModes::Main:
        if (DebugGUIButton("Food Truck menu")) _eDebugGuiEventMode = EDebugGUIEventModes::FoodTruck;
        if (DebugGUIButton("Food Court menu")) _eDebugGuiEventMode = EDebugGUIEventModes::FoodCourt;
        if (DebugGUIButton("Chef Card menu")) _eDebugGuiEventMode = EDebugGUIEventModes::ChefCard;
        break;
      case EDebugGUIEventModes::FoodTruck:
        if (DebugGUIButton("Food Truck: Go back to events menu")) _eDebugGuiEventMode = EDebugGUIEventModes::Main;
        if (DebugGUIButton("Reset Events")) {
          Controller_Extra_Map::Instance()->CompleteOverridedEvent();
          SetEDebugGuiMode(EDebugGUIModes::Main);
        }
        break;
      case EDebugGUIEventModes::FoodCourt:
        if (DebugGUIButton("Food Court: Go back to events menu")) _eDebugGuiEventMode = EDebugGUIEventModes::Main;
        break;
      case EDebugGUIEventModes::ChefCard: DrawChefCard(); break;
    }
  }
  Gui::EndVertical();
}

// Edits the counts of the active card's ingredients. The back and reset buttons come before the
// checks, so they remain usable when there is no active card or no dish.
void Drawer_Map_Debug::DrawChefCard() {
  Controller_Chef_Card& card = *Controller_Chef_Card::Instance();
  if (DebugGUIButton("Chef Card: Go back to events menu")) _eDebugGuiEventMode = EDebugGUIEventModes::Main;
  Gui::BeginHorizontal();
  if (DebugGUIButton("Reset current card")) card.ClearCardData();
  if (DebugGUIButton("Reset all cards")) card.DebugReset();
  Gui::EndHorizontal();
  if (!card.IsCardActive()) {
    DebugGUIButton("Card isn't active");
    return;
  }
  const ChefCardConfig::DishInfo* dish = card.CardDishInfo();
  if (!dish) {
    DebugGUIButton("Dish info not available");
    return;
  }
  // Opened only after both early returns, which would otherwise leave the view without its
  // EndScrollView.
  _debugChefCardScrollPos = Gui::BeginScrollView(_debugChefCardScrollPos);
  DebugGUIButton("[Dish: " + dish->Name + "]");
  for (const ChefCardConfig::IngredientInfo& ingredient : dish->Ingredients()) {
    const int held = card.GetIngredientCount(ingredient.Name);
    // A press sets the count to exactly what the dish needs: 3 of 10 becomes 10, and so does a
    // surplus of 12.
    if (DebugGUIButton(IngredientLine(ingredient.Name, held, ingredient.Count)))
      card.SetIngredientCount(ingredient.Name, ingredient.Count);
    Gui::BeginHorizontal();
    // The counts are totals worked out from the amount read above, not steps: with 130 held, "-10"
    // sets 120 and "+100" sets 230, while "0" sets zero whatever is held.
    for (const auto& [label, count] : {std::pair{"-100", held - 100}, std::pair{"-10", held - 10}, std::pair{"0", 0},
                                       std::pair{"+10", held + 10}, std::pair{"+100", held + 100}}) {
      if (DebugGUIButton(label)) card.SetIngredientCount(ingredient.Name, count);
    }
    Gui::EndHorizontal();
  }
  Gui::EndScrollView();
}

// Works with two names: the running tournament and one that is ready to complete. Either may be
// empty, and the details below show the running one first.
void Drawer_Map_Debug::DrawTournament() {
  Controller_Tournament& tournaments = *Controller_Tournament::Instance();
  _debugTournamentScrollPos = Gui::BeginScrollView(_debugTournamentScrollPos);
  DebugGUIButton(std::string("IsAvailable? ") + Bool(tournaments.Available()));
  const std::string ready = tournaments.GetReadyToCompleteTournamentName();
  const std::string current = tournaments.GetCurrentTournamentName();
  if (!ready.empty()) DebugGUIButton(Format("Ready to complete tournament: '{0}'", ready));
  if (!current.empty()) DebugGUIButton(Format("Cur tournament: '{0}'", current));
  const int league = tournaments.GetCurrentLeague(current);
  const int subLeague = tournaments.GetCurrentSubLeague();
  // While tournaments are available the league is shown as text only; otherwise the same values
  // become buttons that advance it.
  if (tournaments.Available()) {
    DebugGUIButton(Format("Cur league: {0} , sub-league: {1}", league, subLeague));
    DebugGUIButton("Changing leagues is unavailable\nduring tournament");
  } else {
    if (DebugGUIButton(Format("Cur league: {0}. Tap to advance", league))) tournaments.DebugIncLeague();
    if (DebugGUIButton(Format("Cur sub-league: {0}. Tap to advance", subLeague))) tournaments.DebugIncSubleague();
  }
  // The finished tournament is described only when none is running. With both names empty the
  // details are left out.
  const std::string shown = current.empty() ? ready : current;
  if (!shown.empty()) {
    DebugGUIButton(std::string("IsActive? ") + Bool(tournaments.IsTournamentActive(shown)));
    DebugGUIButton("Type: " + EnumName(tournaments.GetTournamentType(shown)));
    DebugGUIButton("Group: " + tournaments.GetTournamentGroupTable(shown));
    const Tournament::PlayerInfo* player = tournaments.GetLastPlayerInfo(shown);
    DebugGUIButton(player ? Format("Player: n: '{0}', a: {1}, s: {2}, r: {3}", player->DisplayName,
                                   player->Avatar.ToString(), player->Scores, player->Rank)
                          : "Player: unknown");
  }
  // Tests the current name and not the shown one, so scores are never posted to a tournament that
  // is merely waiting to be completed.
  if (tournaments.IsTournamentActive(current) && DebugGUIButton("Post 100 scores"))
    tournaments.PostScores(current, 100);
  if (tournaments.IsTournamentActive(current) && DebugGUIButton("Post 1 score")) tournaments.PostScores(current, 1);
  if (DebugGUIButton("Force update")) tournaments.ForceUpdateInfo();
  if (DebugGUIButton(std::string("Debug individual goals: ") + Bool(tournaments.DebugIndividualGoals)))
    tournaments.DebugIndividualGoals = !tournaments.DebugIndividualGoals;
  Gui::EndScrollView();
}

void Drawer_Map_Debug::DrawTournamentPlayers() {
  Controller_Tournament& tournaments = *Controller_Tournament::Instance();
  Gui::BeginVertical();
  const std::string current = tournaments.GetCurrentTournamentName();
  // The same preference as in DrawTournament, so both panels describe the same tournament.
  const std::string shown = current.empty() ? tournaments.GetReadyToCompleteTournamentName() : current;
  DebugGUIButton(Format("Shown tournament: '{0}'", shown));
  if (!shown.empty()) {
    DebugGUIButton("Players:");
    // A null list means the group is not known, which is shown as such; an empty list would show
    // no rows under the heading.
    if (const auto* players = tournaments.GetLastPlayerGroupUsers(shown)) {
      const std::string me = tournaments.GetTournamentRaveId(shown);
      _debugCheatScrollPos = Gui::BeginScrollView(_debugCheatScrollPos);
      for (size_t i = 0; i < players->size(); ++i) {
        const Tournament::PlayerInfo& player = *(*players)[i];
        // Ranks start at 1, so the entry at index 0 asks for the reward of rank 1. The prize
        // follows the position in the list, while the "r:" value printed below is the player's own
        // Rank field.
        const std::optional<RewardInfo> reward = tournaments.GetRewardAtRank(shown, static_cast<int>(i) + 1, false);
        // A missing reward and an empty one look alike: the row ends in "[]".
        const std::string prize = reward && !reward->IsEmpty()
                                      ? Format("real: {0}, boosts: {1}", reward->Price.Real, reward->Boosters.size())
                                      : std::string();
        DebugGUIButton(Format("n: '{0}', a: {1}, s: {2}, r: {3} {4} [{5}]", player.DisplayName,
                              player.Avatar.ToString(), player.Scores, player.Rank, player.RaveId == me ? "(me)" : "",
                              prize));
      }
      Gui::EndScrollView();
    } else {
      DebugGUIButton("unknown");
    }
  }
  Gui::EndVertical();
}

void Drawer_Map_Debug::DrawHappyChef() {
  // Created on the first draw and reused afterwards. Its type is local to this source file, so the
  // member is held through the IDebugDrawable interface.
  if (!_happyChefDrawer) _happyChefDrawer = std::make_unique<Drawer_Happy_Chef_Debug>();
  Gui::BeginVertical();
  _happyChefDrawer->Draw();
  Gui::EndVertical();
}

void Drawer_Map_Debug::DrawEndlessBoosts() {
  Controller_Boosters& boosters = *Controller_Boosters::Instance();
  _debugEndlessScrollPos = Gui::BeginScrollView(_debugEndlessScrollPos);
  for (const BoosterName booster : {BoosterName::ChefHelping, BoosterName::EcoFood, BoosterName::NotOvercook,
                                    BoosterName::SuperCombo, BoosterName::Waiter}) {
    const std::string name = EnumName(booster);
    // The label only reports the state: a press on a booster that is already endless makes the
    // same call with 15 minutes.
    if (DebugGUIButton(name + (boosters.IsBoosterEndless(booster) ? ": endless active" : " (+15min)")))
      boosters.AddBooster(name, 0, 15);
  }
  Gui::EndScrollView();
}

void Drawer_Map_Debug::DrawChests() {
  Controller_Chests& chests = *Controller_Chests::Instance();
  _debugChestsScrollPos = Gui::BeginScrollView(_debugChestsScrollPos);
  if (DebugGUIButton("Bronze (+50 ticket)")) chests.AddTickets(ChestName::Bronze, 50);
  if (DebugGUIButton("Silver (+50 ticket)")) chests.AddTickets(ChestName::Silver, 50);
  if (DebugGUIButton("Gold (+50 ticket)")) chests.AddTickets(ChestName::Golden, 50);
  if (DebugGUIButton("Diamond (+50 ticket)")) chests.AddTickets(ChestName::Diamond, 50);
  // The button is drawn with or without an owner; _owner is tested only after a press, right
  // before it is used.
  if (DebugGUIButton("Open chests window") && _owner) _owner->OpenWindow_Chests();
  Gui::EndScrollView();
}

void Drawer_Map_Debug::DrawBattlePass() {
  Controller_Battle_Pass& pass = *Controller_Battle_Pass::Instance();
  _debugBattlePassScrollPos = Gui::BeginScrollView(_debugBattlePassScrollPos);
  DebugGUIButton(std::string("IsEventActive: ") + Bool(pass.IsEventActive()));
  // Gives three buttons, each adding the number on its label. They are drawn whether or not the
  // event is active.
  for (const int count : {1, 10, 100}) {
    if (DebugGUIButton(Format("Add Progress +{0} ", count))) pass.AddProgress(count);
  }
  // One button serves as both state and action. It is drawn in either case, and the second test
  // makes a press do nothing once premium is active.
  if (DebugGUIButton(pass.IsPremiumActive() ? "Premium Active" : "Get Premium") && !pass.IsPremiumActive())
    pass.ApplyPremium();
  Gui::EndScrollView();
}
