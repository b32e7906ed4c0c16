#pragma once

#include "base/observable.h"
#include "base/unbuilt.h"
#include "lobby/board/records/merge_board_ident.h"

enum class ItemType : int;

/// Asks whichever quests belong to a board.
namespace BoardQuests {

inline void Initialize(MergeBoardIdent) { UNBUILT("quests: Init of the city, event and flower factory quests"); }

inline bool IsQuestItem(MergeBoardIdent, ItemType) {
  UNBUILT("quests: IsQuestItem of the board's quest controller");
  return false;
}

inline Observable<bool> ObservableIsQuestItem(MergeBoardIdent, ItemType) {
  UNBUILT("quests: ObservableIsQuestItem of the board's quest controllers");
  return Streams::Return(false);
}

inline Observable<bool> ObservableIsBingoItem(ItemType) {
  UNBUILT("guild bingo: GuildBingoPopup::IsQuestItem on each of QuestController's checks");
  return Streams::Return(false);
}

}  // namespace BoardQuests
