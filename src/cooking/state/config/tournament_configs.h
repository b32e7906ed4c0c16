#pragma once

#include <limits>
#include <optional>
#include <string_view>
#include <vector>

#include "cooking/state/config/scheduled_event.h"
#include "cooking/state/model/extra_target_type.h"
#include "framework/config/config.h"

/// A band of ratings, and which way it moves the player among the sub-leagues.
struct SubLeagueInfo {
  int MaxRating = 0;
  int MinRating = 0;
  int Direction = 0;
  /// Does not apply in the highest league.
  bool DisregardMaxLeague = false;

  /// Both bounds belong to the band.
  bool Contains(float rating) const;
  void Describe(Fields& f);
};

/// How many sub-leagues a league has.
struct CountSubleague {
  int League = 0;
  int Count = 0;

  void Describe(Fields& f);
};

/// The settings that all individual tournaments share. Plain delays are in seconds.
struct TournamentsCommonInfo {
  int FirstReqMinDelay = 0, FirstReqMaxDelay = 0;
  int UpdateTime = 60;
  int PostCooldown = 10;
  /// Between two requests for a group.
  int ActivityCooldown = 10;
  /// Before a request to finish.
  int MaxRandomDelay = 0;
  int StartLeague = 1;
  int ScorePageSize = 20;
  /// The most sub-leagues that a league has, and how many it has when `CountSubleagues` does not say.
  int MaxHiddenLeague = 0, HiddenLeague = 2;
  int MinHardLeague = std::numeric_limits<int>::max();
  /// A tournament is not offered this close to its end.
  TimeDelta LastMinutes;
  /// Final scores are awaited this long after it.
  TimeDelta GraceMinutes;
  /// Zero: a group never expires.
  TimeDelta ReceivedGroupTTL;
  std::vector<SubLeagueInfo> SubLeagues;
  std::vector<CountSubleague> CountSubleagues;

  void Describe(Fields& f);
};

/// The prize for a final place in the group.
struct PlaceRewardInfo : EventPrize {
  int Place = 0;

  void Describe(Fields& f);
};

/// A personal goal, reached at a percentage of the league's full score.
struct IndividualRewardInfo {
  int RewardIndex = 0;
  float RewardPercent = 0;
  RewardInfo Reward;

  void Describe(Fields& f);
};

/// The personal goals of a league.
struct LeagueIndividualRewardTypeInfo {
  int MaxScore = 0;
  std::vector<IndividualRewardInfo> IndividualRewards;

  void Describe(Fields& f);
};

/// What can be won in one league.
struct LeagueRewardInfo {
  int LeagueIndex = 1;
  std::vector<PlaceRewardInfo> Rewards;
  LeagueIndividualRewardTypeInfo LeagueIndividualRewardType;

  const std::vector<IndividualRewardInfo>& IndividualRewards() const {
    return LeagueIndividualRewardType.IndividualRewards;
  }
  void Describe(Fields& f);
};

/// One run of a tournament.
struct TournamentInfo : ScheduledEvent {
  ExtraTargetType Target = ExtraTargetType::Combo;
  bool Enabled = false;
  /// The shares of a group that move up and down a league.
  int AdvancePercent = 0, DescensionPercent = 0;
  int MaxLeague = 0;
  int GroupSize = 0;
  std::vector<LeagueRewardInfo> Rewards;

  void Describe(Fields& f);
};

/// Between clans there are no personal goals and no unlimited lives; the rest is the same.
using ClansTournamentInfo = TournamentInfo;

/// The tournaments between players.
struct TournamentsConfig final : IConfig {
  CommonEventInfo Common;
  TournamentsCommonInfo Info;
  std::vector<TournamentInfo> Tournaments;

  /// The first of that name, or null.
  const TournamentInfo* FindTournament(std::string_view name) const;
  bool Load(XmlNode root) override;
  void Describe(Fields& f);

 private:
  void ReportDuplicates() const;
};

/// The tournaments between clans.
struct ClansTournamentsConfig final : IConfig {
  CommonEventInfo Common;
  std::vector<ClansTournamentInfo> Events;

  bool Load(XmlNode root) override;
  void Describe(Fields& f);
};
