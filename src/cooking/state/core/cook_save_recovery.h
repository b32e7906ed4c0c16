#pragma once

#include <string>
#include <utility>
#include <vector>

#include "base/enum.h"

/// When the profile's kitchens' save cannot be read, its progress comes back from a whole copy: the cloud's, or the
/// last good one that this device kept for the account. Until it has, or the player has chosen to start anew, nothing
/// is uploaded over the cloud copy and the damaged text stays where it was.
namespace Cook_Save_Recovery {

NAMED_ENUM(Outcome, None, FromCloud, FromBackup, Unrecovered);

/// Keeps a text that loaded whole, or that a save wrote (at most every few minutes), as this account's last good one.
void KeepGood(const std::string& text, bool isLoaded);
/// Whole copies to load in place of a damaged text, the one with more wins first.
std::vector<std::pair<Outcome, std::string>> Candidates();

/// After a damaged text, set aside under `keptAs`: tells the player once the lobby is up, and for `Unrecovered` holds
/// the uploads and the kitchens' saves until the player chooses.
void Report(Outcome outcome, std::string keptAs);
Outcome Current();
/// The player's choice after `Unrecovered`: the kitchens start anew, and save and upload again.
void StartAnew();

}  // namespace Cook_Save_Recovery
