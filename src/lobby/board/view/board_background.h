#pragma once

#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "ids/merge_board_ident.h"

class Image;

/// What a board draws behind its cells, by board and number of rows.
class BoardBGController final : public Component {
 public:
  struct Entry {
    void Describe(Fields& f);

    MergeBoardIdent Board = MergeBoardIdent::None;
    int Rows = 0;
    Sprite Picture;
    Vector2 Position;
    Vector2 Size;
  };

  void Describe(Fields& f) override;
  void SetCol(int rows, MergeBoardIdent board);

 private:
  Ref<Image> _imageBG;
  Ref<Transform> _itemSelectPos;
  Ref<Transform> _itemNonPos;
  Ref<Transform> _itemUndoPos;
  std::vector<Entry> _entries;
};

/// The anchor of the cell grid: where it stands and how large it is, by board and number of rows.
class PivotCell final : public Component {
 public:
  struct Entry {
    void Describe(Fields& f);

    MergeBoardIdent Board = MergeBoardIdent::None;
    int Rows = 0;
    Vector2 Position;
    Vector2 Size;
  };

  void Describe(Fields& f) override;
  void SetCol(int rows, MergeBoardIdent board);

 private:
  std::vector<Entry> _entries;
};

/// Grows the board's background past the edges of a screen larger than the one the art was drawn for.
class BoardBGPosController final : public Component {
 protected:
  void OnStart() override;
};
