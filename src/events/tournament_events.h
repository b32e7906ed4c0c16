#pragma once

#include <string>

#include "framework/time/time_delta.h"
#include "ids/network_request_result.h"

/// A group or its scores were stored, or a personal goal was rewarded.
struct Tournament_InfoUpdated {};

/// A tournament became active, ended or was completed.
struct Tournament_StateChanged {
  std::string TournamentName;
};

/// Every update of an active tournament, with the time left.
struct Tournament_TimerChanged {
  std::string TournamentName;
  TimeDelta Time;
};

/// A request for the group's scores ended.
struct Tournament_Get_Score_Result {
  NetworkRequestResult Result{};
};

/// The posting of one queued score ended.
struct Tournament_Post_Score_Result {
  NetworkRequestResult Result{};
};

/// The last page of a tournament's group scores was stored.
struct Tournament_ScoresUpdated {
  std::string TournamentName;
};

/// The player closed a finished tournament and claimed its reward, if any.
struct Tournament_Completed {
  std::string TournamentName;
  int Rank = 0;  ///< -1 when the player is not in the stored group.
};
