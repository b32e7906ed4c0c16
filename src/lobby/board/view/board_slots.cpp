/*
 * Lays out one fixed set of slots for whichever board is open, and lets a free slot take a dragged
 * item. SetCol passes the board to the background and the grid, then gives each slot its
 * coordinate, name and place and hides the rows not in play. Drop relies on the coordinate set
 * there.
 */
#include "lobby/board/view/board_slots.h"

#include <algorithm>

#include "analytics/events/board_reports.h"
#include "base/format.h"
#include "engine/render/image.h"
#include "engine/scene/scene_object.h"
#include "lobby/board/items/item_content.h"
#include "lobby/board/logic/merge_board_content.h"
#include "lobby/board/view/board_background.h"
#include "lobby/board/view/item_facade.h"

REGISTER_COMPONENT(BoardSlot);
REGISTER_COMPONENT(BoardSlotController);

bool BoardSlot::Drop(ItemFacade& dragged) {
  const ItemContent& item = *dragged.Item();
  // The item still holds its own cell, so letting it go there is allowed although the cell is not
  // empty.
  if (item.Coord() != _coord && !item.Board().SlotManager.IsEmpty(_coord)) return false;
  dragged.MoveTo(_coord);
  AnalyticsController::LogEvent_MissionGame_Moved(true);
  return true;
}

void BoardSlotController::Describe(Fields& f) {
  f("Slots", _slots);
  f("Grid", _grid).Required();
  f("Background", _background).Required();
  f("Boards", _patterns);
}

void BoardSlotController::Pattern::Describe(Fields& f) {
  f("Board", Board);
  f("Even", Even);
  f("Odd", Odd);
}

// Slots must be listed row by row: {3, 2} is entry 2 * MaxColumns + 3. An index outside the list
// throws.
BoardSlot& BoardSlotController::Get(Coord cell) const { return *_slots.at(cell.y * Coord::MaxColumns + cell.x); }

void BoardSlotController::SetCol(int rows, MergeBoardIdent board) {
  const auto pattern = std::ranges::find(_patterns, board, &Pattern::Board);
  const Vector2 size = Get(Coord::Zero).GetTransform().Size();
  _background->SetCol(rows, board);
  _grid->SetCol(rows, board);
  for (int y = 0; y < Coord::MaxRows; ++y) {
    for (int x = 0; x < Coord::MaxColumns; ++x) {
      BoardSlot& slot = Get({x, y});
      slot.SetCoord({x, y});
      slot.GetObject().SetName(Format("Cell{0}_{1}", x, y));
      // Centred on the grid: with 9 rows of 100 units, row 0 stands at (4 - 0) * 100 = 400 and row
      // 8 at -400.
      slot.GetTransform().SetAnchoredPosition(
          {(x - (Coord::MaxColumns - 1) / 2.f) * size.x, ((rows - 1) / 2.f - y) * size.y});
      if (pattern != _patterns.end()) {
        const auto background = slot.GetComponent<Image>();
        background->SetSprite((x + y) % 2 == 0 ? pattern->Even : pattern->Odd);
        background->SetAlpha(background->GetSprite() ? 1 : 0);
      }
      slot.SetActive(y < rows);
    }
  }
}
