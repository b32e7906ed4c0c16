// The map starter's ways into the tournament's windows.

#include "cooking/map/handlers/map_handler.h"
#include "cooking/map/map_starter.h"
#include "cooking/state/core/controller_download.h"
#include "cooking/state/live_ops/timed_events.h"
#include "cooking/state/social/controller_social.h"
#include "cooking/state/social/controller_tournament.h"
#include "cooking/ui/tournament/tournament_league_content.h"
#include "cooking/ui/tournament/tournament_windows.h"
#include "cooking/ui/window_events/helper_window.h"
#include "events/tournament_events.h"
#include "framework/events/event_manager.h"

namespace {

Controller_Tournament* Cup() { return Controller_Tournament::Instance().Get(); }

/// The one wait for a first answer of the score server, of whichever map asked.
ListenerToken WaitingForScores = ListenerToken::None;

}  // namespace

void MapStarter::OpenRelevantTournamentWindow() {
  Controller_Tournament* tournament = Cup();
  if (!tournament) return;
  if (!Controller_Download::Instance()->IsConnected()) return OpenTournamentDisconnectWindow();
  const std::string ready = tournament->GetReadyToCompleteTournamentName();
  if (!ready.empty()) return ShowTournamentRatingOrNotice(ready);
  const std::string current = tournament->GetCurrentTournamentName();
  const bool counts = tournament->IsCityCorrect(CityHelper::CurCityName());
  if (!current.empty() && tournament->GetPlayerLocalScore(current) > 0) {
    if (!tournament->IsTournamentLoginAppeared(current) && !Controller_Social::Instance()->IsFacebookLogged()) {
      return OpenWindow_Tournament_Login();
    }
    return counts ? ShowTournamentRatingOrNotice(current) : OpenTournamentNoProgressCityWindow(LevelId::Empty());
  }
  const bool online = TimedEvents::IsTimeAvailable();
  if (!current.empty() && online) {
    // A seat that the scores were not yet asked for (they are, a little after the seat) asks now, and the answer
    // says which window opens: a guess would call a server that nobody asked down or our configs old.
    if (!tournament->IsScoreServerAvailable() && !tournament->IsServerRequest()) {
      EventManager::Unsubscribe<Tournament_Get_Score_Result>(std::exchange(WaitingForScores, ListenerToken::None));
      WaitingForScores =
          EventManager::Subscribe<Tournament_Get_Score_Result>(this, [this](const Tournament_Get_Score_Result&) {
            EventManager::Unsubscribe<Tournament_Get_Score_Result>(
                std::exchange(WaitingForScores, ListenerToken::None));
            OpenRelevantTournamentWindow();
          });
      tournament->RequestGroupScores(current);
      if (tournament->IsServerRequest()) return;
      EventManager::Unsubscribe<Tournament_Get_Score_Result>(std::exchange(WaitingForScores, ListenerToken::None));
    }
    // A server that did not answer is down; one never asked means that our configs are too old to know it.
    if (!tournament->IsScoreServerAvailable()) {
      return OpenWindow_Notice(tournament->IsServerRequest() ? NoticeMessageTypes::tournament_server_unavailable
                                                             : NoticeMessageTypes::config_outdated);
    }
    return counts ? OpenWindow_Tournament_Start() : OpenTournamentNoProgressCityWindow(LevelId::Empty());
  }
  // A cup that runs but has not seated the player yet (the seat is asked for a while after the start) is told as
  // one that has: the player comes from its button and would otherwise meet nothing.
  if (current.empty() && online && tournament->IsNeedToUse()) {
    if (!tournament->GetNotInitializedStartedTournament().empty()) {
      return counts ? OpenWindow_Tournament_Start() : OpenTournamentNoProgressCityWindow(LevelId::Empty());
    }
  }
  if (current.empty() && (online || !tournament->HasUnfinishedTournamentInState())) return;
  // Without the server's time nothing can be told, only that the connection is missing.
  OpenNoConnectionWindow();
}

void MapStarter::ShowTournamentRatingOrNotice(const std::string& tournament) {
  if (!Cup()->IsScoreServerAvailable()) return OpenWindow_Notice(NoticeMessageTypes::tournament_outdated_rating);
  OpenWindow_Tournament_Rating(tournament);
}

void MapStarter::OpenWindow_Tournament_Rating(const std::string& tournament) {
  Controller_Tournament* state = Cup();
  if (!state || !state->Available()) return;
  Helper_Window::SuppressWindowEventsForShortTime();
  if (state->IsWaitingFinalScoreUpdate(tournament))
    return OpenWindow_Notice(NoticeMessageTypes::tournament_scores_counting);
  SafeOpenWindow<Window_Tournament_Rating>([tournament](Window_Tournament_Rating& window) { window.Show(tournament); });
}

void MapStarter::TryOpenCurrentWindow_Tournament_Rating() {
  if (!Cup()) return;
  if (const std::string current = Cup()->GetCurrentTournamentName(); !current.empty())
    OpenWindow_Tournament_Rating(current);
}

void MapStarter::OpenWindow_Tournament_Reward(const std::string& tournament) {
  const auto open = [](const Ref<SceneObject>& content) {
    OpenAfterCollect<Window_Tournament_Reward>([content](Window_Tournament_Reward& window) { window.Show(content); });
  };
  TournamentLeagueContent::Load("Window_Tournament_Reward", Cup()->GetCurrentLeague(tournament))
      .Then(this, [open](const Ref<SceneObject>& content) { open(content); })
      .Catch(this, [open](const Failure&) { open(nullptr); });
}

void MapStarter::OpenWindow_Tournament_Start(bool withLeagueHelp) {
  SafeOpenWindow<Window_Tournament_Start>([withLeagueHelp](Window_Tournament_Start& window) {
    withLeagueHelp ? window.ShowWithLeagueHelp() : window.Show();
  });
}

void MapStarter::OpenWindow_Tournament_Login() {
  SafeOpenWindow<Window_Tournament_Login>([](Window_Tournament_Login& window) { window.Show(); });
}

void MapStarter::OpenTournamentDisconnectWindow() { SafeOpenWindow<Window_Tournament_Disconnected>(); }

void MapStarter::OpenTournamentNoProgressCityWindow(const LevelId& level) {
  SafeOpenWindow<Window_Tournament_City_Hard_League>(
      [level](Window_Tournament_City_Hard_League& window) { window.ShowNoProgressCity(level); });
}

void MapStarter::OpenWindow_Tournament_City_Hard_League() {
  SafeOpenWindow<Window_Tournament_City_Hard_League>(
      [](Window_Tournament_City_Hard_League& window) { window.ShowFirstCityHard(); });
}

void MapStarter::OpenWindow_Tournament_Raise_Hard_League(const LevelId& level) {
  SafeOpenWindow<Window_Tournament_Raise_Hard_League>(
      [level](Window_Tournament_Raise_Hard_League& window) { window.Show(level); });
}

void MapStarter::OpenTournamentLeagueMoveWindow(int league, int direction, int maxLeague) {
  OpenAfterCollect<Window_Tournament_League_Change>(
      [=](Window_Tournament_League_Change& window) { window.Show(league, direction, maxLeague); });
}
