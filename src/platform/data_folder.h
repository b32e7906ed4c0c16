#pragma once

#include <string>
#include <string_view>

/// The folder that holds everything the game keeps between runs.
namespace DataFolder {

/// Creates the folder and claims it for this process. Throws `IOException` when it cannot be made or
/// another copy of the game has claimed it. An empty path means the user's own data folder.
void Open(const std::string& path);

/// Until `Open` is called this is a scratch folder that goes away with `ResetGlobals()`, so that no
/// test or tool can touch a player's data.
const std::string& Root();

std::string PathOf(std::string_view relative);

}  // namespace DataFolder
