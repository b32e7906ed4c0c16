// The weekly cup in the lobby's event column: a tap goes to the player's town, whose map opens the cup's window.

#include "cooking/state/social/controller_tournament.h"
#include "cooking/ui/tournament/tournament_windows.h"
#include "lobby/features/cook_events/town_map_entry.h"
#include "lobby/ui/hud/event_column.h"

namespace {

Controller_Tournament* Cup() { return Controller_Tournament::Instance().Get(); }

std::string Shown() {
  Controller_Tournament* tournament = Cup();
  if (!tournament || !tournament->Available()) return {};
  const std::string ready = tournament->GetReadyToCompleteTournamentName();
  return ready.empty() ? tournament->GetCurrentTournamentName() : ready;
}

bool IsLive() { return !Shown().empty(); }

std::optional<DateTime> EndsAt() {
  const std::string name = Shown();
  if (name.empty() || !Cup()->IsTournamentActive(name)) return std::nullopt;
  return Cup()->GetTournamentEndTime(name);
}

int Badge() {
  const std::string name = Shown();
  if (name.empty() || Cup()->IsTournamentActive(name)) return 0;
  return Cup()->HasRewardAtRank(name, Cup()->GetPlayerRank(name)) ? 1 : 0;
}

void Open() {
  if (!IsLive() || !EnterPlayersTownMap()) return;
  TournamentWindows::RequestOnMapOpen();
}

const EventColumnEntry TournamentEntry{"Tournament",
                                       {.IsLive = &IsLive, .EndsAt = &EndsAt, .Badge = &Badge, .Open = &Open}};

}  // namespace
