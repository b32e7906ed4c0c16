#pragma once

#include <vector>

#include "engine/render/sprite.h"
#include "ids/coord.h"
#include "ids/merge_board_ident.h"
#include "lobby/board/view/drop_zone.h"

class BoardBGController;
class PivotCell;

/// One cell. It takes a dropped item while it is free.
class BoardSlot final : public DropZone {
 public:
  void SetCoord(Coord cell) { _coord = cell; }
  bool Drop(ItemFacade& dragged) override;

 private:
  Coord _coord;
};

/// Lays its children out as the chequered cells, row by row from the top; `Grid` and the background take the place
/// and size that the board's tables give for the rows in play.
/// Each board has a chequer of its own; a board without one keeps the cells as they are.
class BoardSlotController final : public Component {
 public:
  /// The cells of one board. A cell without a picture shows no background, but still takes drops.
  struct Pattern {
    void Describe(Fields& f);

    MergeBoardIdent Board = MergeBoardIdent::None;
    Sprite Even;
    Sprite Odd;
  };

  void Describe(Fields& f) override;

  BoardSlot& Get(Coord cell) const;
  void SetCol(int rows, MergeBoardIdent board);

 private:
  std::vector<Ref<BoardSlot>> _slots;
  Ref<PivotCell> _grid;
  Ref<BoardBGController> _background;
  std::vector<Pattern> _patterns;
};
