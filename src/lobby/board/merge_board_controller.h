#pragma once

#include "base/reactive_property.h"
#include "base/singleton.h"
#include "base/unbuilt.h"
#include "lobby/board/records/merge_board_ident.h"

/// Opens the merge boards, one at a time.
class IMergeBoardController {
 public:
  static IMergeBoardController* Instance() { return &Global<IMergeBoardController>(); }
  static MergeBoardIdent OpenBoard() { return Instance()->BoardIdent().Value(); }

  ReadOnlyReactiveProperty<MergeBoardIdent> BoardIdent() const { return _boardIdent; }
  void Init(MergeBoardIdent) { UNBUILT("merge board"); }

 private:
  ReactiveProperty<MergeBoardIdent> _boardIdent{MergeBoardIdent::None};
};
