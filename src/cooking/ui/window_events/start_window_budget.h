#pragma once

#include <string_view>

/// How many start windows open by themselves in one visit of the lobby or a town's map. A player who comes back to
/// several new runs meets the first two as windows; the others wait as a badge on their button in the lobby's event
/// column for the rest of the day, so that no row of windows stands between the player and play. The next day they
/// take their turns again, unless their run already opened its window on an earlier day (the lobby's start-up pass).
namespace StartWindowBudget {

inline constexpr int MostPerVisit = 2;

/// A new visit: the count starts again, as it does each day. What waits keeps its badge until its button is tapped.
void NewVisit();
/// A level or a kitchen's upgrades began: the map or lobby that it returns to goes on with the visit that went into it.
void LevelEntered();
/// A map or the lobby opened: a visit of its own, unless a level returns to it.
void MapOpened();
/// True while the visit may open another start window.
bool HasRoom();
/// A window that opens by itself whatever the count (a run's end, the day's gifts) opened or is about to: it takes a
/// place of the visit's few, so that the start windows after it wait on their buttons instead of piling on.
void Counted();
/// True while the start window of `entry` may open: there is room, and it does not wait on its button.
bool MayOpen(std::string_view entry);
/// The start window of `entry` (an event column entry, or empty) opened: it counts, and waits no more.
void Opened(std::string_view entry);
/// The start window of `entry` did not open for want of room: its button carries a badge.
void Wait(std::string_view entry);
/// Tries to take a turn for the start window of `entry`: true if it may open now, else it waits.
bool Take(std::string_view entry);
bool Waits(std::string_view entry);
/// Its button was tapped, or its run was seen otherwise.
void Clear(std::string_view entry);
/// The testers' group that meets every start window as it comes, with no budget and no turns.
bool MeetsEveryStartWindow();

}  // namespace StartWindowBudget
