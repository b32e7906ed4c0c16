#pragma once

#include <vector>

#include "engine/render/sprite.h"
#include "lobby/board/coord.h"
#include "lobby/board/view/drop_zone.h"

/// One cell. It takes a dropped item while it is free.
class BoardSlot final : public DropZone {
 public:
  void SetCoord(Coord cell) { _coord = cell; }
  bool Drop(ItemFacade& dragged) override;

 private:
  Coord _coord;
};

/// Lays its children out as the chequered cells, row by row from the top, and sizes `Grid` around those in play.
class BoardSlotController final : public Component {
 public:
  void Describe(Fields& f) override;

  BoardSlot& Get(Coord cell) const;
  void SetCol(int rows);

 private:
  std::vector<Ref<BoardSlot>> _slots;
  Ref<Transform> _grid;
  Sprite _even;
  Sprite _odd;
};
