// Script commands that read the tournament as the cooking state holds it.

#include <nlohmann/json.hpp>

#include "base/format.h"
#include "base/json.h"
#include "cooking/state/social/controller_tournament.h"
#include "engine/driver/script.h"

namespace {

/// The player's tournament: the one waiting to be completed, else the current one, else the last one met.
std::string ShownTournament(const Controller_Tournament& tournament) {
  std::string name = tournament.GetReadyToCompleteTournamentName();
  if (name.empty()) name = tournament.GetCurrentTournamentName();
  if (name.empty() && !tournament.SavedState().StateFlags.empty()) {
    name = (tournament.SavedState().StateFlags.end() - 1)->first;
  }
  return name;
}

JsonValue Describe(Controller_Tournament& tournament) {
  const std::string name = ShownTournament(tournament);
  const Tournament::State& state = tournament.SavedState();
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
    if (!group->empty()) leader = players.front();
  }
  return {{"name", name},
          {"league", state.LeagueIndex},
          {"subleague", state.SubleagueIndex},
          {"new_player", state.NewPlayer},
          {"group", flags ? flags->GroupName : ""},
          {"completed", flags && flags->Completed},
          {"rank", tournament.GetPlayerRank(name)},
          {"score", tournament.GetPlayerScore(name)},
          {"local", queue ? queue->LocalCache : 0},
          {"queued", queue ? JsonValue(queue->Scores) : JsonValue::array()},
          {"leader", leader},
          {"players", players}};
}

void PrintTournament(Script& script) {
  const auto& tournament = Controller_Tournament::Instance();
  if (!tournament) script.Fail("no cooking state");
  script.Print(DumpJson(Describe(*tournament)));
  script.Step();
}

/// A member of the printed record against a JSON value or a text: `expect-tournament league 2`, `... queued [30]`.
void ExpectTournament(Script& script) {
  const auto& tournament = Controller_Tournament::Instance();
  if (!tournament) script.Fail("no cooking state");
  const JsonValue record = Describe(*tournament);
  const std::string key = script.Text(0);
  if (!record.contains(key)) script.Fail("no such value: " + key);
  // The words after the key are one value; a bare text is a text, as the script's words lose their quotes.
  const std::string text = script.Rest(1);
  JsonValue expected = text;
  try {
    expected = ParseJson(text);
  } catch (const std::exception&) {
  }
  if (record[key] != expected) script.Fail(Format("{0} is {1}", key, DumpJson(record[key])));
}

/// A won level worth that many points for the running tournament, as the kitchen would report it.
void WinForTournament(Script& script) {
  const auto& tournament = Controller_Tournament::Instance();
  if (!tournament) script.Fail("no cooking state");
  const std::string name = tournament->GetCurrentOrGraceTournament();
  if (name.empty()) script.Fail("no tournament runs");
  tournament->PostScores(name, static_cast<int>(script.Number(0)));
  script.Step();
}

const ScriptCommand TournamentCommand{"tournament", "", PrintTournament};
const ScriptCommand TournamentWinCommand{"tournament-win", "POINTS", WinForTournament};
const ScriptCommand ExpectTournamentCommand{"expect-tournament", "KEY JSON...", ExpectTournament};

}  // namespace
