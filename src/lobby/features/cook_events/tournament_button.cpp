// The weekly cup in the lobby's event column: a tap goes to the player's town, whose map opens the cup's window.

#include "cooking/state/social/controller_tournament.h"
#include "cooking/ui/tournament/tournament_windows.h"
#include "lobby/features/cook_events/town_map_entry.h"
#include "lobby/ui/hud/event_column.h"

namespace {

Controller_Tournament* Cup() { return Controller_Tournament::Instance().Get(); }

/// A cup that runs shows to every player it is open to, seated yet or not: a player finds it here first, and the town
/// map it leads to seats them. An ended one shows while its places wait to be paid.
std::string Shown() {
  Controller_Tournament* tournament = Cup();
  if (!tournament || !tournament->IsNeedToUse()) return {};
  if (std::string ready = tournament->GetReadyToCompleteTournamentName(); !ready.empty()) return ready;
  if (std::string current = tournament->GetCurrentTournamentName(); !current.empty()) return current;
  return tournament->GetNotInitializedStartedTournament();
}

bool IsLive() { return !Shown().empty(); }

std::optional<DateTime> EndsAt() {
  const std::string name = Shown();
  if (name.empty() || Cup()->IsTournamentEnded(name)) return std::nullopt;
  return Cup()->GetTournamentEndTime(name);
}

int Badge() {
  const std::string name = Shown();
  if (name.empty() || !Cup()->IsTournamentEnded(name)) return 0;
  return Cup()->HasRewardAtRank(name, Cup()->GetPlayerRank(name)) ? 1 : 0;
}

void Open() {
  if (!IsLive() || !EnterPlayersTownMap()) return;
  TournamentWindows::RequestOnMapOpen();
}

const EventColumnEntry TournamentEntry{"Tournament",
                                       {.IsLive = &IsLive, .EndsAt = &EndsAt, .Badge = &Badge, .Open = &Open}};

}  // namespace
