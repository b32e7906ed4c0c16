#include "lobby/features/local_events/local_event_controller.h"

#include "lobby/data/rows/event_rows.h"

std::string LocalEventController::GetEventKey(MergeBoardIdent board) {
  if (board == MergeBoardIdent::Main) return {};
  for (const auto& row : GameData::All<GameData::LocalEventData>()) {
    if (GetBoardIdent(row.Key) == board) return row.Key;
  }
  return {};
}
