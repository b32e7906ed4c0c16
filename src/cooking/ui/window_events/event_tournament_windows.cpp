#include "cooking/ui/window_events/event_tournament_windows.h"

#include "cooking/map/handlers/map_handler.h"
#include "cooking/map/map_starter.h"
#include "cooking/state/social/controller_social.h"
#include "cooking/state/social/controller_tournament.h"
#include "cooking/state/social/tournament/tournament_state.h"
#include "cooking/ui/window_events/helper_window.h"

// The queue asks only while nothing stands in a popup's way and no lesson runs; these windows are the map's own, so
// they do not wait for the first hour as the lobby's popups do.

namespace {

Controller_Tournament* Cup() { return Controller_Tournament::Instance().Get(); }

/// The cup's windows belong to a town map, whose windows the map starter opens; on an event's map the cup does not
/// count, so none of them opens there.
MapStarter* TownMap() {
  MapStarter* starter = MapStarter::Instance().Get();
  return starter && !starter->IsInLobby() && MapStarter::IsAnyMapActive() ? starter : nullptr;
}

bool OnCityLevels() { return TownMap() && MapHandler::LevelType() == LevelType::Normal; }

std::string Current() { return Cup() ? Cup()->GetCurrentTournamentName() : std::string(); }

bool HasScored(const std::string& tournament) {
  const Tournament::PlayerInfo* player = tournament.empty() ? nullptr : Cup()->GetLastPlayerInfo(tournament);
  return player && player->Scores > 0;
}

}  // namespace

void Event_Tournament_City_Hard_League_Window::CheckEvent() {
  const std::string cup = Current();
  HaveToShow = OnCityLevels() && Cup() && Cup()->Available() && !cup.empty() &&
               Cup()->IsFirstCityHard(cup, CityHelper::CurCityName());
}

bool Event_Tournament_City_Hard_League_Window::TryShow() {
  const std::string cup = Current();
  const std::string city = CityHelper::CurCityName();
  MapStarter* map = TownMap();
  if (!map || cup.empty() || city.empty() || !Cup()->IsFirstCityHard(cup, city)) {
    HaveToShow = false;
    return false;
  }
  HaveToShow = false;
  map->OpenWindow_Tournament_City_Hard_League();
  return true;
}

void Event_Tournament_Finish_Window::CheckEvent() {
  HaveToShow = false;
  if (!OnCityLevels() || !Cup() || !Cup()->Available()) return;
  const std::string ready = Cup()->GetReadyToCompleteTournamentName();
  HaveToShow = (!ready.empty() && Cup()->HasGroupInfo(ready) && !Cup()->IsWaitingFinalScoreUpdate(ready)) ||
               Cup()->CheckNoticeIndividualReward(Current(), false);
}

bool Event_Tournament_Finish_Window::TryShow() {
  MapStarter* map = TownMap();
  if (!map || !Cup()) return false;
  const std::string ready = Cup()->GetReadyToCompleteTournamentName();
  const std::string cup = Current();
  if (!HasScored(ready) && !Cup()->CheckNoticeIndividualReward(cup, false)) return false;
  HaveToShow = false;
  // A goal of the running cup to be told of wins over the rating of one that ended.
  const bool goal = Cup()->CheckNoticeIndividualReward(cup, true);
  map->OpenWindow_Tournament_Rating(goal ? cup : ready);
  return true;
}

void Event_Tournament_Login_Window::CheckEvent() {
  const std::string cup = Current();
  const auto& social = Controller_Social::Instance();
  HaveToShow = OnCityLevels() && Cup() && Cup()->Available() && !cup.empty() &&
               !Cup()->IsTournamentLoginAppeared(cup) && HasScored(cup) && social && !social->IsFacebookLogged();
}

bool Event_Tournament_Login_Window::TryShow() {
  const bool due = HaveToShow;
  CheckEvent();
  MapStarter* map = TownMap();
  if (!due || !HaveToShow || !map) {
    HaveToShow = false;
    return false;
  }
  HaveToShow = false;
  map->OpenWindow_Tournament_Login();
  return true;
}

void Event_Tournament_Start_Window::CheckEvent() {
  const std::string cup = Current();
  HaveToShow = OnCityLevels() && Cup() && Cup()->Available() && !cup.empty() &&
               Cup()->GetReadyToCompleteTournamentName().empty() && !Cup()->IsTournamentAppeared(cup) &&
               !Cup()->IsTournamentNoticeAppeared(cup);
}

bool Event_Tournament_Start_Window::TryShow() {
  const std::string cup = Current();
  MapStarter* map = TownMap();
  if (!map) return false;
  if (!cup.empty()) {
    // A player who already scored knows the cup; it only counts as seen.
    if (!HasScored(cup)) map->OpenWindow_Tournament_Start(!Cup()->LeagueHelpAppeared());
    Cup()->ApplyTournamentAppear(cup);
  }
  HaveToShow = false;
  return true;
}

DateTime Event_Tournament_Start_Window::GetStartTime() {
  const std::string cup = Current();
  return cup.empty() ? DateTime::MinValue() : Cup()->GetTournamentStartTime(cup);
}

void Event_Tournament_Start_Window::ApplyAppear() {
  if (const std::string cup = Current(); !cup.empty()) Cup()->ApplyTournamentNoticeAppear(cup);
}

void TournamentWindowEvents::Register() {
  Helper_Window::AddWindowEvent(MakeRef<Event_Tournament_Finish_Window>());
  Helper_Window::AddWindowEvent(MakeRef<Event_Tournament_Login_Window>());
  Helper_Window::AddWindowEvent(MakeRef<Event_Tournament_City_Hard_League_Window>());
  Helper_Window::AddStartWindowEvent(MakeRef<Event_Tournament_Start_Window>());
}
