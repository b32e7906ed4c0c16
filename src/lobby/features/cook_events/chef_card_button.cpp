// The chef card in the lobby's event column: a tap goes to the player's town, whose map opens the card.

#include "cooking/state/live_ops/controller_chef_card.h"
#include "cooking/ui/live_ops/chef_card_windows.h"
#include "lobby/features/cook_events/town_map_entry.h"
#include "lobby/ui/hud/event_column.h"
#include "lobby/ui/lobby_clicks.h"

namespace {

Controller_Chef_Card* Chef() { return Controller_Chef_Card::Instance().Get(); }

bool IsLive() { return Chef() && Chef()->IsCardActive(); }

std::optional<DateTime> EndsAt() {
  const auto* card = IsLive() ? Chef()->CurrentCardConfig() : nullptr;
  return card ? std::optional(card->EndTime()) : std::nullopt;
}

/// As on the map's bar: an ingredient can join the dish, or the dish can be cooked.
int Badge() {
  return IsLive() && (Chef()->HasUnreceivedPrize() || (Chef()->IsPossibleMakeDish() && !Chef()->IsDishCooked())) ? 1
                                                                                                                 : 0;
}

void Open() {
  // A second tap while the town's map loads goes nowhere, nor one while the screen changes.
  if (!IsLive() || ChefCardWindows::IsOpenRequested() || !EnterPlayersTownMap()) return;
  LobbyClicks::PlaySound();
  ChefCardWindows::RequestOnMapOpen();
}

const EventColumnEntry ChefCardEntry{"ChefCard",
                                     {.IsLive = &IsLive, .EndsAt = &EndsAt, .Badge = &Badge, .Open = &Open}};

}  // namespace
