/*
 * Runs the handbook, either as a tab of cards or as one chain's page. Opening by item finds its
 * category row, fills the cards of that row's tab, shows the view and scrolls to the card.
 * `_pages` and the shown cells run in the same order, so an index found in one serves the other;
 * the single page empties `_pages`. Waiting rewards are counted over the whole book, on opening
 * and after a claim.
 */
#include "lobby/board/info/item_info_popup.h"

#include <algorithm>

#include "analytics/app_event_data_local.h"
#include "base/format.h"
#include "engine/injection/container.h"
#include "engine/render/text.h"
#include "engine/ui/button.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "lobby/board/info/item_category_page.h"
#include "lobby/board/info/item_info_cell.h"
#include "lobby/board/item_select_controller.h"
#include "lobby/board/items/item_content.h"
#include "lobby/data/data_item.h"
#include "lobby/data/rows/event_rows.h"
#include "lobby/data/rows/item_rows.h"
#include "lobby/ui/lobby_clicks.h"
#include "utils/lobby/term_format.h"

namespace {

constexpr float ScrollSeconds = 1;
/// A shorter fill would not show in the bar's rounded end.
constexpr float LeastProgress = 0.1f;

/// Opens the handbook at the selected item.
class SelectItemInfoButton final : public Component {
 public:
  void DescribeOperations(Operations& op) override { op("SetInteractable", &SelectItemInfoButton::SetInteractable); }
  void Inject(Container& container) override {
    container.Fill(_selection);
    _selection->Select().Subscribe(this, [this](const Ref<ItemContent>& item) { SetActive(static_cast<bool>(item)); });
    GetComponent<Button>()->OnClick.Add(this, &SelectItemInfoButton::OnClickInfo);
  }

 private:
  void SetInteractable(bool interactable) { GetComponent<Button>()->SetInteractable(interactable); }

  void OnClickInfo() {
    const Ref<ItemContent> item = _selection->Select().Value();
    if (!item) return;
    ItemInfoPopup::CheckAndShow(item->ItemType(), true);
    LobbyClicks::PlaySound();
  }

  Ref<ItemSelectController> _selection;
};

}  // namespace

REGISTER_COMPONENT(SelectItemInfoButton);
REGISTER_COMPONENT(ItemInfoPopup);

void ItemInfoPopup::CheckAndShow(ItemType item, bool isShowSelect) {
  LobbyClicks::Count(MissiongameButtonCategory::Information);
  if (item == ItemType::None) return;
  int season = 0;
  for (const auto& event : GameData::All<GameData::PeriodicalEventData>()) {
    // `season` is the place of the event's row in the table: a match in the third row opens the
    // plant book at 2. Such a chain goes no further, so the handbook stays shut for it. A key that
    // names no category matches nothing.
    if (ParseEnum<ItemCategory>(event.ItemCategory) == DataItem::GetCategory(item)) {
      UIViewController::ShowView(ViewDB::PlantBook, season);
      return;
    }
    ++season;
  }
  if (const auto popup = UIViewController::GetView<ItemInfoPopup>(ViewDB::ItemInfo, false)) {
    popup->ShowSingle(item, isShowSelect);
  }
}

Ref<ItemInfoPopup> ItemInfoPopup::Instance() { return UIViewController::CheckView<ItemInfoPopup>(ViewDB::ItemInfo); }

void ItemInfoPopup::Describe(Fields& f) {
  BasePopup::Describe(f);
  f("Title", _title).Required();
  f("Tab", _tab).Required();
  f("Single", _single).Required();
  f("Cell", _cells.Original).Required();
  f("Scroll", _scroll).Required();
  f("Progress", _progress).Required();
  f("ProgressText", _progressText).Required();
  f("FindReward", _findReward).Required();
  f("RewardCount", _rewardCount).Required();
}

void ItemInfoPopup::DescribeOperations(Operations& op) {
  BasePopup::DescribeOperations(op);
  op("OnClickJumpRewardPos", &ItemInfoPopup::OnClickJumpRewardPos);
}

void ItemInfoPopup::Inject(Container& container) {
  BasePopup::Inject(container);
  // A drag takes over from a running jump, which would otherwise keep pulling the content to its
  // own goal.
  _scroll->DragBegan.Add(this, [this] { _scrolling.Kill(); });
}

void ItemInfoPopup::ShowSingle(ItemType item, bool isShowSelect) {
  const auto* page = ItemBook::PageOf(item);
  if (!page) return;
  ShowType(ItemBook::TitleOf(*page), ItemBook::TabOf(*page), false);
  GoJumpItem(item, isShowSelect);
}

void ItemInfoPopup::ShowType(std::string_view titleTerm, const ItemBook::Pages& pages, bool isMoveFirstRewardPos) {
  _single->OnInfoButtonClicked(false);
  _pages = pages;
  const auto cells = _cells.Show(_pages.size());
  for (size_t i = 0; i < _pages.size(); ++i) cells[i]->Show(*_pages[i]);
  ShowProgress();
  Open(titleTerm, true);
  // A jump still running from the last tab would move the content off the position set next.
  _scrolling.Kill();
  _scroll->SetVerticalPosition(1);
  if (!isMoveFirstRewardPos) return;
  if (const auto rewards = ItemBook::Rewards(_pages); !rewards.empty()) GoJumpItem(rewards.front(), false);
}

void ItemInfoPopup::ShowCategory(ItemType item) {
  const auto* page = ItemBook::PageOf(item);
  if (!page) return;
  // With no pages listed, a later jump finds no card here and reopens the popup on the item's tab.
  _pages.clear();
  Open(page->NameKey, false);
  _single->Show(*page, item);
}

void ItemInfoPopup::OnStartHide() {
  BasePopup::OnStartHide();
  // Also cancels a delayed close, so that none is left to run once the popup is hidden.
  _single->OnOffFromItems(false);
}

void ItemInfoPopup::Open(std::string_view titleTerm, bool isTab) {
  _title->SetText(AppUtils::TermFormat(titleTerm));
  _tab->SetActive(isTab);
  _single->SetActive(!isTab);
  Show();
  RefreshRewardCount();
}

void ItemInfoPopup::ShowProgress() {
  int obtained = 0;
  int total = 0;
  for (const auto* page : _pages) {
    const ItemCategory category = ItemBook::CategoryOf(*page);
    obtained += DataItem::GetObtainItemCount(DataItem::OfLevel(category, 1));
    total += DataItem::GetItemTypeCount(category);
  }
  _progressText->SetText(Format("{0}/{1}", obtained, total));
  // 2 of 40 would fill 0.05 and is raised to 0.1, while 10 of 40 stays at 0.25. Nothing obtained
  // leaves the bar empty, which also avoids dividing by zero when there are no pages.
  _progress->SetValue(obtained > 0 ? std::max(LeastProgress, static_cast<float>(obtained) / total) : 0);
}

void ItemInfoPopup::GoJumpItem(ItemType item, bool isShowSelect) {
  const auto found = std::ranges::find(_pages, ItemBook::PageOf(item));
  // An item outside these pages goes through ShowSingle, which loads its tab and calls back here,
  // where the second search finds it. An item without a row ends there, so the two do not call
  // each other endlessly.
  if (found == _pages.end()) return ShowSingle(item, isShowSelect);
  _jumpedCell = found - _pages.begin();
  ScrollTo(_cells.Shown()[_jumpedCell]->GetTransform());
  if (!isShowSelect) return;
  // Every shown card is told, so that the frame also leaves the card that had it.
  for (const auto& cell : _cells.Shown()) cell->Select(item);
}

void ItemInfoPopup::ScrollTo(const Transform& cell) {
  // Cards filled just before this call may not have their final places until the layout is
  // flushed.
  Layout::Flush();
  // The distance from the content's origin down to the card's top edge: at y -600, with a rect
  // from -200 and a height of 400, it is 400. The next line holds it to the scroll's travel, so a
  // travel of 250 gives 250, and none gives 0.
  const float top = -(cell.LocalPosition().y + cell.LocalRect().y + cell.Size().y);
  const float offset = std::min(top, std::max(0.0f, _scroll->Travel(Axis::Vertical)));
  _scroll->StopMovement();
  _scrolling.Kill();
  _scrolling = Tween::AnchoredMoveY(&_scroll->Content(), offset, ScrollSeconds);
}

void ItemInfoPopup::RefreshRewardCount() {
  // Writes the shared count along with the local one, so that the label here and other readers
  // agree.
  const int count = DataItem::AllRedCount() = static_cast<int>(ItemBook::Rewards().size());
  _findReward->SetActive(count > 0);
  _rewardCount->SetText(ToText(count));
}

void ItemInfoPopup::OnClickJumpRewardPos() {
  if (const auto rewards = ItemBook::Rewards(); !rewards.empty()) GoJumpItem(rewards.front(), false);
  RefreshRewardCount();
}

void ItemInfoPopup::Tutorial() {
  // The chain the popup was opened at, which the lesson speaks of; the first one otherwise.
  const auto cells = _cells.Shown();
  if (cells.empty()) return;
  // The index can outlast its tab: a 5 kept from a longer tab falls back to 0 when three cards are
  // shown.
  cells[_jumpedCell < cells.size() ? _jumpedCell : 0]->Tutorial();
}
