/*
 * Describes the XML of player tournaments and clan tournaments, and finds a player tournament by
 * name. Both configs load through `LoadSchedule` with their own list of events. Names are expected
 * to be unique, since a lookup returns the first match; repeated ones are logged once the player
 * tournaments have been read.
 */
#include "cooking/state/config/tournament_configs.h"

#include <algorithm>

#include "base/math.h"
#include "cooking/state/config/event_validation.h"
#include "framework/log/log.h"

bool SubLeagueInfo::Contains(float rating) const {
  const auto min = static_cast<float>(MinRating), max = static_cast<float>(MaxRating);
  // Both bounds belong to the subleague: 100 to 200 takes in 100 and 200 themselves, so neighbours
  // that share a bound both contain it. The approximate tests admit a rating that float arithmetic
  // has left a hair outside.
  return (min <= rating && rating <= max) || Math::Approximately(rating, min) || Math::Approximately(rating, max);
}

void SubLeagueInfo::Describe(Fields& f) {
  f.Record("subleague");
  // An element runs downwards: `rating_from` 200 and `rating_to` 100 give a `MaxRating` of 200 and
  // a `MinRating` of 100. With the two swapped, `Contains` would reject the ratings in between.
  f("rating_from", MaxRating);
  f("rating_to", MinRating);
  f("direction", Direction);
  f("disregard_max_league", DisregardMaxLeague);
}

void CountSubleague::Describe(Fields& f) {
  f.Record("count_subleague");
  f("league", League);
  f("count", Count);
}

void TournamentsCommonInfo::Describe(Fields& f) {
  f.Record("info");
  f("first_req_min_delay", FirstReqMinDelay);
  f("first_req_max_delay", FirstReqMaxDelay);
  f("update_time", UpdateTime).AlwaysWritten();
  f("post_cooldown", PostCooldown).AlwaysWritten();
  f("activity_cooldown", ActivityCooldown).AlwaysWritten();
  f("max_random_delay", MaxRandomDelay);
  f("start_league", StartLeague).AlwaysWritten();
  f("score_page_size", ScorePageSize).AlwaysWritten();
  f("max_hidden_league", MaxHiddenLeague);
  f("hidden_league", HiddenLeague).AlwaysWritten();
  f("min_hard_league", MinHardLeague).AlwaysWritten();
  // The file's numbers differ in unit from here on: minutes for these two, hours for `group_ttl`.
  f("last_minutes", LastMinutes).Format("min");
  f("grace_minutes", GraceMinutes).Format("min");
  f("group_ttl", ReceivedGroupTTL).Format("hr");
  f("subleague", SubLeagues).In("subleagues");
  f("count_subleague", CountSubleagues).In("count_subleagues");
}

void PlaceRewardInfo::Describe(Fields& f) {
  f.Record("reward");
  f("place", Place);
  // Adds `immortality` next to `reward`, so a place can also bring unlimited lives; the individual
  // rewards below have no such field.
  DescribePrize(f);
}

void IndividualRewardInfo::Describe(Fields& f) {
  f.Record("reward");
  f("reward_index", RewardIndex);
  f("reward_percent", RewardPercent);
  f("reward", Reward);
}

void LeagueIndividualRewardTypeInfo::Describe(Fields& f) {
  f.Record("individual_rewards");
  f("max_score", MaxScore);
  f("reward", IndividualRewards);
}

void LeagueRewardInfo::Describe(Fields& f) {
  f.Record("league");
  f("league", LeagueIndex).AlwaysWritten();
  f("reward", Rewards).In("rewards");
  f("individual_rewards", LeagueIndividualRewardType);
}

void TournamentInfo::Describe(Fields& f) {
  f.Record("tournament");
  DescribeSchedule(f);
  f("target", Target);
  f("enabled", Enabled);
  f("move_up_percent", AdvancePercent);
  f("move_down_percent", DescensionPercent);
  f("max_league", MaxLeague);
  f("group_size", GroupSize);
  f("league", Rewards).In("league_rewards");
}

const TournamentInfo* TournamentsConfig::FindTournament(std::string_view name) const {
  const auto found = std::ranges::find(Tournaments, name, &TournamentInfo::Name);
  // An empty name gives null even if a nameless tournament is in the list. The result points into
  // `Tournaments`, so it must not be kept across a change to that vector.
  return name.empty() || found == Tournaments.end() ? nullptr : &*found;
}

void TournamentsConfig::ReportDuplicates() const {
  for (const TournamentInfo& tournament : Tournaments) {
    // The first holder of a name finds itself, a later one finds the first: with A, B, A only the
    // third is logged. This compares addresses, so the loop must go by reference. Nameless entries
    // are skipped because their lookup gives null and would count as a mismatch.
    if (tournament.Name.empty() || FindTournament(tournament.Name) == &tournament) continue;
    Log::TraceErrorFormat(Tag_Cooking_Log::Tournaments, "Duplicated tournament for name '{0}'", tournament.Name);
  }
}

bool TournamentsConfig::Load(XmlNode root) { return LoadSchedule(*this, root, Tournaments); }

void TournamentsConfig::Describe(Fields& f) {
  f.Record("root");
  f("common", Common);
  f("info", Info);
  f("tournament", Tournaments).In("tournaments");
  // The check needs the complete list, so it waits until reading is over. It removes nothing: a
  // duplicate stays in the list but cannot be reached by name.
  f.AfterRead([this] { ReportDuplicates(); });
}

bool ClansTournamentsConfig::Load(XmlNode root) { return LoadSchedule(*this, root, Events); }

void ClansTournamentsConfig::Describe(Fields& f) {
  f.Record("root");
  f("common", Common);
  // Unlike the root of `TournamentsConfig`, this one has no `info` and runs no step after reading.
  f("tournament", Events).In("tournaments");
}
