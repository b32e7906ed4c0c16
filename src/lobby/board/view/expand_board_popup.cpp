/*
 * Runs the base popup's start first, then offers the board expansion, and names
 * ViewDB::ExpandBoard as the purchase's source.
 */
#include "lobby/board/view/expand_board_popup.h"

#include "lobby/board/logic/merge_board_content.h"
#include "views/view_db.h"

REGISTER_COMPONENT(ExpandBoardPopup);

void ExpandBoardPopup::OnStartShow() {
  OneOfferPopup::OnStartShow();
  Offer(MergeBoardContent::ExpansionKey);
}

std::string ExpandBoardPopup::BuyFrom() const { return ViewDB::ExpandBoard; }
