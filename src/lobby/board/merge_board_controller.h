#pragma once

#include <memory>

#include "base/reactive_property.h"
#include "base/singleton.h"
#include "base/unbuilt.h"
#include "lobby/board/records/merge_board_ident.h"

struct MergeItemLocal;

/// Opens the merge boards, one at a time.
class IMergeBoardController {
 public:
  static IMergeBoardController* Instance() { return &Global<IMergeBoardController>(); }
  static MergeBoardIdent OpenBoard() { return Instance()->BoardIdent().Value(); }

  ReadOnlyReactiveProperty<MergeBoardIdent> BoardIdent() const { return _boardIdent; }
  void Init(MergeBoardIdent) { UNBUILT("merge board"); }
  /// Takes an item off the open board, with its view.
  void RemoveItem(const std::shared_ptr<MergeItemLocal>&) { UNBUILT("merge board"); }

 private:
  ReactiveProperty<MergeBoardIdent> _boardIdent{MergeBoardIdent::None};
};
