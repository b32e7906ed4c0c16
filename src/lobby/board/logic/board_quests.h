#pragma once

#include "base/enum.h"
#include "base/observable.h"
#include "ids/merge_board_ident.h"

DECLARE_NAMED_ENUM(ItemType);

/// Asks whichever quests belong to a board.
namespace BoardQuests {

void Initialize(MergeBoardIdent board);
/// The items that the board's quests keep for themselves, so the hint leaves them alone.
bool IsQuestItem(MergeBoardIdent board, ItemType type);
/// The items that wear the quest mark.
Observable<bool> ObservableIsQuestItem(MergeBoardIdent board, ItemType type);
Observable<bool> ObservableIsBingoItem(ItemType type);

}  // namespace BoardQuests
