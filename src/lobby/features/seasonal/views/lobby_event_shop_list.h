#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace GameData {
struct LobbyEventShopData;
}

/// The offers a seasonal shop lists now for one group (none: the rows without a group), in the order the player
/// sees them: those that can still be bought first, then those unlocked, then by their index.
std::vector<const GameData::LobbyEventShopData*> LobbyEventShopOffers(std::string_view eventKey,
                                                                      std::string_view groupKey);

/// The notice a locked offer answers a tap with; empty when it is not locked.
std::string LobbyEventShopLockedTerm(std::string_view shopKey);

/// Where the offer's row stands in a list of rows of three, from 0 at the top to 1 at the bottom row.
float LobbyEventShopScrollRate(const std::vector<const GameData::LobbyEventShopData*>& offers,
                               std::string_view shopKey);
