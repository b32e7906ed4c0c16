/*
 * Draws a chain as a grid of members and lets the player claim the coins of each. ItemChainView
 * hands an item to each member view, which keeps it and asks ItemBook whether coins wait. A claim
 * redraws that member's button and then the handbook's count of rewards.
 */
#include "lobby/board/info/item_chain_view.h"

#include "base/format.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "lobby/board/info/item_book.h"
#include "lobby/board/info/item_info_popup.h"
#include "lobby/board/info/item_info_view.h"
#include "lobby/board/item_collection_controller.h"
#include "lobby/data/data_item.h"
#include "lobby/ui/lobby_clicks.h"

REGISTER_COMPONENT(UnlockItemInfoView);
REGISTER_COMPONENT(ItemChainView);

void UnlockItemInfoView::Describe(Fields& f) {
  f("Icon", _icon).Required();
  f("Question", _question).Required();
  f("Reward", _reward).Required();
  f("Level", _level).Required();
  f("Selection", _selection).Required();
  f("Arrow", _arrow).Required();
}

void UnlockItemInfoView::SetView(ItemType item) {
  _item = item;
  GetObject().SetName(EnumName(item));
  const bool isDiscovered = ShowAsDiscovered(*_icon, item);
  _icon->SetActive(isDiscovered);
  // Picture and question mark follow one flag, so exactly one of them is switched on.
  _question->SetActive(!isDiscovered);
  _level->SetText(ToText(DataItem::GetLevel(item)));
  SetButton();
}

void UnlockItemInfoView::SetSelect(bool selected) { _selection->SetActive(selected); }
void UnlockItemInfoView::SetIcon(bool show) { _arrow->SetActive(show); }
void UnlockItemInfoView::SetButton() { _reward->SetActive(ItemBook::CanClaim(_item)); }

void UnlockItemInfoView::Claim() {
  if (ItemCollectionController::HasCollectionReward(_item)) return;
  LobbyClicks::PlaySound();
  // Fails for an item not found yet, so such a press is heard but pays nothing.
  if (!ItemBook::ClaimCoins(_item, _icon->GetTransform().Position())) return;
  SetButton();
  if (const auto popup = ItemInfoPopup::Instance()) popup->RefreshRewardCount();
}

void ItemChainView::Describe(Fields& f) {
  f("Member", _members.Original).Required();
  f("Columns", _columns);
}

void ItemChainView::Show(ItemCategory category, ItemType selected) {
  const auto& chain = DataItem::GetItemTypes(category);
  const auto members = _members.Show(chain.size());
  for (size_t i = 0; i < chain.size(); ++i) {
    members[i]->SetView(chain[i]);
    // No arrow after the last member or at the end of a row: with 6 members in 4 columns, arrows
    // follow the first, second, third and fifth. `_columns` must not be zero and has to match the
    // grid.
    members[i]->SetIcon(i + 1 < chain.size() && (i + 1) % _columns != 0);
  }
  Select(selected);
}

void ItemChainView::Select(ItemType item) {
  // Passing ItemType::None is how a card starts with no member framed.
  for (const auto& member : _members.Shown()) member->SetSelect(member->CurrentItemType() == item);
}
