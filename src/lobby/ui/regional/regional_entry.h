#pragma once

#include <string>

/// Opens the region popup on a city, at the level that the player is at there.
void OpenRegional(const std::string& city);
/// Moves the lobby's map to the city first, as a tap on the city's sign does.
void JumpToRegional(const std::string& city);
