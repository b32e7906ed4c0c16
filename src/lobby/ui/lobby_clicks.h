#pragma once

#include "analytics/app_event_data_local.h"

/// What the lobby's buttons do on every tap, besides their own work.
namespace LobbyClicks {

/// The common click, unless the player has switched effects off.
void PlaySound();
/// Counts the tap for the day's report.
void Count(LobbyHUDButtonCategory button);
void Count(MissiongameButtonCategory button);
/// Counts it only while the map, not a board, is on screen.
void CountOnMap(LobbyHUDButtonCategory button);
bool IsMapOnScreen();

}  // namespace LobbyClicks
