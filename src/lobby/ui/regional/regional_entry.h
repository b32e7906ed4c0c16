#pragma once

#include <string>

/// Opens the region popup on a city, at the level that the player is at there.
void OpenRegional(const std::string& city);
/// The same from an event's popup, with the click's sound.
void JumpToRegional(const std::string& city);
