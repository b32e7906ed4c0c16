/*
 * Draws one chain of the handbook, with its members, the goods it makes and the goods it comes
 * from, and pays the rewards for finding them. The popup calls ItemInfoCell::Show, which hands
 * every tile a reference to the popup and its item; taps rely on both, so a tile must be filled
 * before it can be tapped. What is owed is not stored here but asked of the collection controller
 * through BookRewards each time. A claim therefore pays, records the reward and then has the popup
 * refresh, which redraws every cell from the new state.
 */
#include "lobby/board/popups/item_info_cell.h"

#include "base/format.h"
#include "base/unbuilt.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/ui/button.h"
#include "lobby/board/item_collection_controller.h"
#include "lobby/board/logic/board_feedback.h"
#include "lobby/board/popups/item_info_popup.h"
#include "lobby/data/data_item.h"
#include "lobby/data/item_calculators.h"
#include "lobby/data/rows/item_rows.h"
#include "lobby/delivery/atlas_config.h"
#include "lobby/economy/fund_controller.h"
#include "lobby/economy/get_effect_controller.h"
#include "lobby/ui/lobby_clicks.h"
#include "utils/lobby/term_format.h"

REGISTER_COMPONENT(UnlockItemInfoView);
REGISTER_COMPONENT(GoodInfoCell);
REGISTER_COMPONENT(ItemInfoCell);

namespace {

using Book = ItemCollectionController;

// Used only to decide where the arrows between members stop, so it has to agree with how many
// members the layout puts in a row.
constexpr size_t MembersInRow = 5;
constexpr float KnownAlpha = 150 / 255.f;

/// Flies the biggest item of the currency's chain that the amount covers.
void FlyReward(ItemCategory currency, int (*worth)(ItemType), int amount, const Component& from) {
  // The fallback when the amount covers no item of the chain, so that something flies in any case.
  ItemType size = DataItem::OfLevel(currency, 1);
  for (const ItemType item : DataItem::GetItemTypes(currency)) {
    // The last item that fits wins, which is the biggest as long as worth grows along the chain.
    // If the items were worth 1, 3 and 8, an amount of 5 would fly the second.
    if (worth(item) <= amount) size = item;
  }
  GetEffectController::Instance()->Get(size, from.GetTransform().Position());
  UNBUILT("item book: BookPopup::SetItemRed for the chain that was claimed from");
}

}  // namespace

// True from the moment the item is found until its coins are claimed.
bool BookRewards::HasCoins(ItemType item) { return Book::HasCollection(item) && !Book::HasCollectionReward(item); }

bool BookRewards::HasJewels(ItemCategory chain) {
  return !Book::HasCollectionReward(chain) && Book::CheckPerfectCollection(chain);
}

void UnlockItemInfoView::Describe(Fields& f) {
  f("Icon", _icon).Required();
  f("Level", _level).Required();
  f("Question", _question).Required();
  f("Reward", _reward).Required();
  f("Frame", _frame).Required();
  f("Arrow", _arrow).Required();
}

// The tile's own object has to carry the Button.
void UnlockItemInfoView::OnWake() { GetComponent<Button>()->OnClick.Add(this, &UnlockItemInfoView::Claim); }

// An item with a collection quest shows its picture grey and at 150/255 opacity, about 0.59; one
// that is merely collected shows it in full; any other shows the question mark. The quest is
// tested first, so it decides when both hold.
void UnlockItemInfoView::SetView(ItemInfoPopup& popup, ItemType item, bool isFramed, bool hasArrow) {
  _popup = &popup;
  _item = item;
  const bool isKnown = Book::HasCollectionQuest(item);
  const bool isDiscovered = isKnown || Book::HasCollection(item);
  _question->SetActive(!isDiscovered);
  _icon->SetActive(isDiscovered);
  if (isDiscovered) {
    _icon->SetSprite(AtlasConfig::Instance().GetItemIcon(item));
    _icon->SetGrey(isKnown);
    _icon->SetStateTint({1, 1, 1, isKnown ? KnownAlpha : 1});
  }
  _level->SetText(ToText(DataItem::GetLevel(item)));
  _reward->SetActive(BookRewards::HasCoins(item));
  _frame->SetActive(isFramed);
  _arrow->SetActive(hasArrow);
}

void UnlockItemInfoView::Claim() {
  // A member whose coins are already taken stays silent; one still to be found clicks but pays
  // nothing.
  if (!Book::HasCollectionReward(_item)) LobbyClicks::PlaySound();
  if (!BookRewards::HasCoins(_item)) return;
  const int coins = DataItem::GetData(_item)->InfoUnlockCoin;
  LobbyClicks::Count(MissiongameButtonCategory::CoinCollection);
  BoardFeedback::Play(SFX::xu_qingqiao_yingbi);
  FundController::Instance()->AddGold(coins, AnalyticsController::CoinEarnedBy::ItemInfo_Unlock);
  // Recorded before Refresh, which asks HasCoins again for every member: in the other order the
  // coin mark would stay and invite a second tap.
  Book::Instance()->AddCollectionReward(_item);
  FlyReward(ItemCategory::Gold, CalcItem::GetGold, coins, *_icon);
  _popup->Refresh();
}

void GoodInfoCell::Describe(Fields& f) { f("Icon", _icon).Required(); }

void GoodInfoCell::OnWake() {
  // ShowSingle takes the item by value, which matters because it refills the cells and may give
  // this very tile another item while it runs.
  GetComponent<Button>()->OnClick.Add(this, [this] { _popup->ShowSingle(_item, true); });
}

void GoodInfoCell::SetInfo(ItemInfoPopup& popup, ItemType item) {
  _popup = &popup;
  _item = item;
  _icon->SetSprite(AtlasConfig::Instance().GetItemIcon(item));
}

void ItemInfoCell::Describe(Fields& f) {
  f("Title", _title).Required();
  f("Reward", _reward).Required();
  f("RewardButton", _rewardButton).Required();
  f("RewardText", _rewardText).Required();
  f("Member", _members.Original).Required();
  f("Output", _output.Area).Required();
  f("OutputTile", _output.Tiles.Original).Required();
  f("Source", _source.Area).Required();
  f("SourceTile", _source.Tiles.Original).Required();
}

void ItemInfoCell::OnWake() { _rewardButton->OnClick.Add(this, &ItemInfoCell::ClaimJewels); }

// Framing compares each member with `framed`, and ItemType::None stands for no frame. The row is
// kept by pointer for ClaimJewels, so it must outlive the cell's use of it.
void ItemInfoCell::Show(ItemInfoPopup& popup, const GameData::ItemCategoryData& row, ItemType framed) {
  _popup = &popup;
  _row = &row;
  const ItemCategory chain = DataItem::GetItemCategoryInfo(row.Key);
  AppUtils::TermFormat(_title, row.NameKey);
  _reward->SetActive(BookRewards::HasJewels(chain));
  _rewardText->SetText(ToText(row.CollectionJewel));

  const auto& items = DataItem::GetItemTypes(chain);
  const auto views = _members.Show(items.size());
  for (size_t i = 0; i < items.size(); ++i) {
    // No arrow follows the last member or the end of a full row. With 7 members, arrows follow the
    // first four and the sixth, but not the fifth or the seventh.
    views[i]->SetView(popup, items[i], items[i] == framed, i + 1 < items.size() && (i + 1) % MembersInRow != 0);
  }
  _output.Show(popup, row.GoodsOutput);
  _source.Show(popup, row.GoodsSource);
}

void ItemInfoCell::Goods::Show(ItemInfoPopup& popup, const std::vector<std::string>& names) {
  // A chain without such goods loses the heading along with the tiles.
  Area->SetActive(!names.empty());
  const auto tiles = Tiles.Show(names.size());
  for (size_t i = 0; i < names.size(); ++i) tiles[i]->SetInfo(popup, DataItem::GetItemType(names[i]));
}

void ItemInfoCell::ClaimJewels() {
  const ItemCategory chain = DataItem::GetItemCategoryInfo(_row->Key);
  // Asked again at the tap, so the jewels are paid only while they are still owed.
  if (!BookRewards::HasJewels(chain)) return;
  LobbyClicks::Count(MissiongameButtonCategory::JewelCollection);
  LobbyClicks::PlaySound();
  BoardFeedback::Play(SFX::xu_qingqiao_baoshi);
  FundController::Instance()->AddJewel(_row->CollectionJewel,
                                       AnalyticsController::JewelEarnedBy::Object_Collection_Reward);
  Book::Instance()->AddCollectionReward(chain);
  FlyReward(ItemCategory::Jewel, CalcItem::GetJewel, _row->CollectionJewel, *_rewardButton);
  _popup->Refresh();
}
