#pragma once

#include "base/observable.h"
#include "lobby/board/records/merge_board_ident.h"

enum class ItemType : int;

/// Asks whichever quests belong to a board.
namespace BoardQuests {

void Initialize(MergeBoardIdent board);
bool IsQuestItem(MergeBoardIdent board, ItemType type);
Observable<bool> ObservableIsQuestItem(MergeBoardIdent board, ItemType type);
Observable<bool> ObservableIsBingoItem(ItemType type);

}  // namespace BoardQuests
