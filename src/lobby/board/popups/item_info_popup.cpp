/*
 * Runs the handbook window: which chains are on the page, how far the player has got with them,
 * and where the page is scrolled. Requests for an item go through ShowSingle, which picks the
 * item's tab and passes its chains to ShowType; that opens the window if needed and has Refresh
 * build one cell for each chain. _categories and the cells share the same order, which ScrollTo
 * relies on, so a change of chains must be followed by Refresh before any scrolling. Progress
 * covers the chains on the page, while the reward count covers the whole book.
 */
#include "lobby/board/popups/item_info_popup.h"

#include <algorithm>

#include "base/format.h"
#include "base/unbuilt.h"
#include "engine/injection/container.h"
#include "engine/render/text.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "lobby/board/item_collection_controller.h"
#include "lobby/board/item_select_controller.h"
#include "lobby/board/items/item_content.h"
#include "lobby/board/popups/item_info_cell.h"
#include "lobby/data/data_item.h"
#include "lobby/data/rows/item_rows.h"
#include "lobby/ui/lobby_clicks.h"
#include "lobby/ui/views/view_db.h"
#include "utils/lobby/term_format.h"

namespace {

using GameData::ItemCategoryData;

// The one tab whose title does not follow the numbered pattern.
constexpr int LastTab = 11;
/// Any progress at all should be seen.
constexpr float ShortestBar = 0.1f;

// Tab 3 gives the term Handbook_Ver01_Tips_3.
std::string TitleOf(BookTagType tab) {
  const int number = static_cast<int>(tab);
  return number == LastTab ? "CategoryName_City_Dating" : Format("Handbook_Ver01_Tips_{0}", number);
}

ItemCategory ChainOf(const ItemCategoryData* row) { return DataItem::GetItemCategoryInfo(row->Key); }

// Each member with unclaimed coins counts one, and the chain's jewels one more: two such members
// and the jewels make 3. It also serves as a search predicate, where anything above zero means
// there is something to claim.
int RewardsIn(const ItemCategoryData* row) {
  const ItemCategory chain = ChainOf(row);
  return std::ranges::count_if(DataItem::GetItemTypes(chain), BookRewards::HasCoins) + BookRewards::HasJewels(chain);
}

ItemInfoPopup::Categories WholeBook() {
  ItemInfoPopup::Categories rows;
  for (const auto& row : GameData::All<ItemCategoryData>()) {
    if (row.BookTagType != BookTagType::None) rows.push_back(&row);
  }
  // Stable, so that chains of the same tab keep the order of the table. Chains without a tab were
  // left out above.
  std::ranges::stable_sort(rows, {}, &ItemCategoryData::BookTagType);
  return rows;
}

/// Opens the handbook at the selected item.
class SelectItemInfoButton final : public Component {
 public:
  void Inject(Container& container) override {
    // The controller is resolved once, but the selection is read at each tap; with nothing
    // selected the tap does nothing.
    GetComponent<Button>()->OnClick.Add(this, [selection = container.Resolve<ItemSelectController>()] {
      if (const auto item = selection->Select().Value()) ItemInfoPopup::CheckAndShow(item->ItemType(), true);
    });
  }
};

}  // namespace

REGISTER_COMPONENT(ItemInfoPopup);
REGISTER_COMPONENT(SelectItemInfoButton);

void ItemInfoPopup::CheckAndShow(ItemType item, bool isShowSelect) {
  // Counted before the check, so a tap without an item is counted too.
  LobbyClicks::Count(MissiongameButtonCategory::Information);
  if (item == ItemType::None) return;
  UNBUILT("botanic garden: an item of a season's ItemCategory opens PlantBook with that season's index instead");
  if (const auto popup = UIViewController::GetView<ItemInfoPopup>(ViewDB::ItemInfo, false)) {
    popup->ShowSingle(item, isShowSelect);
  }
}

ItemInfoPopup::Categories ItemInfoPopup::GetcategoryDatas(BookTagType tab) {
  Categories rows = WholeBook();
  std::erase_if(rows, [tab](const ItemCategoryData* row) { return row->BookTagType != tab; });
  return rows;
}

void ItemInfoPopup::Describe(Fields& f) {
  BasePopup::Describe(f);
  f("Cell", _cells.Original).Required();
  f("Title", _title).Required();
  f("Scroll", _scroll).Required();
  f("Progress", _progress).Required();
  f("ProgressText", _progressText).Required();
  f("FindReward", _findRewardButton).Required();
  f("RewardCount", _rewardCountText).Required();
}

void ItemInfoPopup::DescribeOperations(Operations& op) {
  BasePopup::DescribeOperations(op);
  op("FindReward", &ItemInfoPopup::OnClickJumpRewardPos);
}

void ItemInfoPopup::ShowSingle(ItemType item, bool isShowSelect) {
  const ItemCategory chain = DataItem::GetCategory(item);
  const auto* row = GameData::Find<ItemCategoryData>(EnumName(chain));
  if (!row) return;
  const bool hasTab = row->BookTagType != BookTagType::None;
  // A chain that belongs to no tab gets a page to itself, under its own name.
  ShowType(hasTab ? TitleOf(row->BookTagType) : row->NameKey,
           hasTab ? GetcategoryDatas(row->BookTagType) : Categories{row}, false);
  // Set after ShowType, which clears the frame; the second Refresh is what draws it.
  _framed = isShowSelect ? item : ItemType::None;
  Refresh();
  ScrollTo(chain);
}

void ItemInfoPopup::ShowType(std::string_view titleTerm, Categories categories, bool toFirstReward) {
  // Has to be worked out before the new chains replace the old ones and before Show. Reopening the
  // same chains keeps the scroll position, so ScrollTo glides from there; other chains, or a
  // closed window, start at the top.
  const bool staysInPlace = IsShown() && categories == _categories;
  _categories = std::move(categories);
  _framed = ItemType::None;
  AppUtils::TermFormat(_title, titleTerm);
  if (!IsShown()) Show();
  Refresh();
  if (!staysInPlace) _scroll->SetVerticalPosition(1);
  const auto first = std::ranges::find_if(_categories, RewardsIn);
  if (toFirstReward && first != _categories.end()) ScrollTo(ChainOf(*first));
}

void ItemInfoPopup::Refresh() {
  int obtained = 0;
  int total = 0;
  const auto cells = _cells.Show(_categories.size());
  for (size_t i = 0; i < cells.size(); ++i) {
    cells[i]->Show(*this, *_categories[i], _framed);
    const auto& members = DataItem::GetItemTypes(ChainOf(_categories[i]));
    obtained += std::ranges::count_if(members, ItemCollectionController::HasCollection);
    total += members.size();
  }
  _progressText->SetText(Format("{0}/{1}", obtained, total));
  // 3 of 60 would be 0.05 and is drawn as 0.1, while nothing found stays at 0. That case also
  // covers a page without items, so there is no division by zero.
  _progress->SetValue(obtained == 0 ? 0 : std::max(static_cast<float>(obtained) / total, ShortestBar));

  // A reference to the shared count, reset to zero and then summed up in place, so other readers
  // of AllRedCount see the new total as well.
  int& rewards = DataItem::AllRedCount() = 0;
  for (const ItemCategoryData* row : WholeBook()) rewards += RewardsIn(row);
  _findRewardButton->SetActive(rewards > 0);
  _rewardCountText->SetText(ToText(rewards));
}

void ItemInfoPopup::ScrollTo(ItemCategory category) {
  const auto row = std::ranges::find(_categories, category, ChainOf);
  if (row == _categories.end()) return;
  // The chain's place in the list is also its cell's place.
  Transform& cell = _cells.Shown()[row - _categories.begin()]->GetTransform();
  const float to = _scroll->PositionCentering(cell).y;
  // Stops a scroll still under way, which would otherwise pull against the new one.
  Tween::KillOn(_scroll);
  Tween::Value(_scroll, _scroll->VerticalPosition(), to, 0.6f, {_scroll.Get(), &ScrollView::SetVerticalPosition})
      .SetEase(Ease::OutCubic);
}

// Searches the book in tab order, not just the open page, so it can change tabs. The chain is
// opened through its first item, without a frame.
void ItemInfoPopup::OnClickJumpRewardPos() {
  const Categories book = WholeBook();
  const auto first = std::ranges::find_if(book, RewardsIn);
  if (first != book.end()) ShowSingle(DataItem::GetItemTypes(ChainOf(*first)).front(), false);
}
