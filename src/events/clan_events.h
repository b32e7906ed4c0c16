#pragma once

#include "framework/time/time_delta.h"

/// The player created a clan.
struct Clans_Create {};

/// The player was added to a clan as a member.
struct Clans_Join {};

/// The player left the clan.
struct Clans_LeaveClan {};

/// The membership check found the player removed from the clan.
struct Clans_Current_Player_Kicked {};

/// The membership check found the player's request accepted.
struct Clans_Join_Request_Accepted {};

/// The membership check found the player's request declined.
struct Clans_Join_Request_Declined {};

/// A clan's full information was read.
struct Clans_FullInfoAvailable {};

/// A clan request failed.
struct Clans_NotAvailable {};

/// The player's help for a clan mate was sent.
struct Clans_SendHelp {};

/// Every frame, with the time left until the player may ask for lives again.
struct Clans_ClansAskHelpTimerChange {
  TimeDelta Timer;  ///< Never negative.
};

/// An entry of the members list was redrawn or removed.
struct Clans_UpdateUI {};

/// The chat window turned received messages into items.
struct Window_Clans_Chat_MessagesCreated {};

/// The clan tournament started, ended or was rewarded.
struct ClansTournament_StateChanged {
  bool StateChangedByClanInfo = false;  ///< Set when only the clan's information was read again.
};

/// Every frame of a running clan tournament, with the time left.
struct ClansTournament_TimerChange {
  TimeDelta Timer;  ///< Never negative.
};

/// The clan tournament ended; follows its `ClansTournament_StateChanged`.
struct ClansTournament_EndEvent {};

/// The score of a won level was posted.
struct ClansTournament_ScoreChanged {};
