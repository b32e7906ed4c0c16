// Script commands that read the tournament as the cooking state holds it.

#include <nlohmann/json.hpp>

#include "cooking/state/social/controller_tournament.h"
#include "engine/driver/record_commands.h"
#include "engine/driver/script.h"

namespace {

/// The player's tournament: the one waiting to be completed, else the current one, else the last one met.
std::string ShownTournament(const Controller_Tournament& tournament) {
  std::string name = tournament.GetReadyToCompleteTournamentName();
  if (name.empty()) name = tournament.GetCurrentTournamentName();
  // Stepping back from end() needs at least one entry. With none the name stays empty, and
  // Describe goes on with it.
  if (name.empty() && !tournament.SavedState().StateFlags.empty()) {
    name = (tournament.SavedState().StateFlags.end() - 1)->first;
  }
  return name;
}

// Gathers everything into one JSON record, which both the printing and the expecting command use,
// so a key seen in the print can be checked under the same name.
JsonValue Describe(Controller_Tournament& tournament) {
  const std::string name = ShownTournament(tournament);
  const Tournament::State& state = tournament.SavedState();
  // Both lookups may find nothing for this name. The record then keeps its keys with plain
  // defaults: an empty group, false flags, 0 for local and an empty queued list.
  const auto* flags = state.StateFlags.Find(name);
  const auto* queue = state.QueueScores.Find(name);
  JsonValue players = JsonValue::array();
  JsonValue leader = nullptr;
  if (const auto* group = tournament.GetLastPlayerGroupUsers(name)) {
    for (const auto& player : *group) {
      players.push_back({{"name", Controller_Tournament::TryModifyDisplayName(player->DisplayName)},
                         {"score", player->Scores},
                         {"rank", player->Rank}});
    }
    // The leader is the first player in the group's own order; nothing is sorted here. With no
    // group, or an empty one, it stays null.
    if (!group->empty()) leader = players.front();
  }
  return {{"name", name},
          {"league", state.LeagueIndex},
          {"subleague", state.SubleagueIndex},
          {"new_player", state.NewPlayer},
          {"group", flags ? flags->GroupName : ""},
          {"completed", flags && flags->Completed},
          {"first_lose", flags && flags->FirstFail},
          {"rank", tournament.GetPlayerRank(name)},
          {"score", tournament.GetPlayerScore(name)},
          {"local", queue ? queue->LocalCache : 0},
          {"queued", queue ? JsonValue(queue->Scores) : JsonValue::array()},
          {"leader", leader},
          {"players", players}};
}

// The shared way in for the commands here. The dereference below relies on Fail not coming back.
Controller_Tournament& Cup(const Script& script) {
  const auto& tournament = Controller_Tournament::Instance();
  if (!tournament) script.Fail("no cooking state");
  return *tournament;
}

void PrintTournament(Script& script) { PrintRecord(script, Describe(Cup(script))); }
/// `expect-tournament league 2`, `expect-tournament queued [30]`.
void ExpectTournament(Script& script) { ExpectRecordMember(script, Describe(Cup(script))); }

/// A won level worth that many points for the running tournament, as the kitchen would report it.
void WinForTournament(Script& script) {
  // Asks for the current or grace tournament, not for ShownTournament, so the points may go to
  // another one than the record describes.
  Controller_Tournament& tournament = Cup(script);
  const std::string name = tournament.GetCurrentOrGraceTournament();
  if (name.empty()) script.Fail("no tournament runs");
  // The cast drops a fraction, so 10.9 posts 10 points.
  tournament.PostScores(name, static_cast<int>(script.Number(0)));
  script.Step();
}

// The second value names the arguments in the order the handler reads them: in "tournament-win 30"
// the 30 is Number(0).
const ScriptCommand TournamentCommand{"tournament", "", PrintTournament};
const ScriptCommand TournamentWinCommand{"tournament-win", "POINTS", WinForTournament};
const ScriptCommand ExpectTournamentCommand{"expect-tournament", "KEY JSON...", ExpectTournament};

}  // namespace
