/*
 * Fills the page for a single chain: its text, progress, jewels, members and the overlay of its
 * sources. Show sets all of it from the category row and the selected item. The overlay opens at
 * once but closes either at once or after a delay, and both ways meet in OnOffFromItems, which
 * drops the pending timer first.
 */
#include "lobby/board/info/item_category_page.h"

#include "analytics/app_event_data_local.h"
#include "base/format.h"
#include "base/scheduler.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "lobby/board/info/item_book.h"
#include "lobby/board/info/item_chain_view.h"
#include "lobby/board/info/producted_from_item_view.h"
#include "lobby/board/item_collection_controller.h"
#include "lobby/data/data_item.h"
#include "lobby/data/rows/item_rows.h"
#include "lobby/ui/lobby_clicks.h"
#include "utils/lobby/term_format.h"

REGISTER_COMPONENT(ItemCategoryPage);

void ItemCategoryPage::Describe(Fields& f) {
  f("Description", _description).Required();
  f("Progress", _progress).Required();
  f("ProgressText", _progressText).Required();
  f("Complete", _complete).Required();
  f("Unclaimed", _unclaimed).Required();
  f("RewardCount", _rewardCount).Required();
  f("Chain", _chain).Required();
  f("Scroll", _scroll).Required();
  f("Overlay", _overlay).Required();
  f("Sources", _sources).Required();
}

void ItemCategoryPage::DescribeOperations(Operations& op) {
  op("OnInfoButtonClicked", &ItemCategoryPage::OnInfoButtonPressed);
  op("OnProductedListBGClicked", &ItemCategoryPage::OnProductedListBGClicked);
}

void ItemCategoryPage::Show(const GameData::ItemCategoryData& page, ItemType selected) {
  OnInfoButtonClicked(false);
  const ItemCategory category = ItemBook::CategoryOf(page);
  _description->SetText(AppUtils::TermFormat(page.DescriptionKey));
  SetReward(page, selected);
  _chain->Show(category, selected);
  _sources->SetView(category, DataItem::GetItemTypes(category));
  // Shuts the overlay at once and drops the delayed close begun above, so the page starts with
  // nothing pending.
  OnOffFromItems(false);
  _scroll->SetVerticalPosition(1);
}

// `member` must belong to the page's chain, since the discovered count is taken from it and the
// total from the category. With 3 of 8 found the bar stands at 0.375 and the text reads 3/8; at 8
// of 8 the complete mark replaces the bar. A total of zero skips the division.
void ItemCategoryPage::SetReward(const GameData::ItemCategoryData& page, ItemType member) {
  const ItemCategory category = ItemBook::CategoryOf(page);
  const int discovered = DataItem::GetDiscoveredItemCount(member);
  const int total = DataItem::GetItemTypeCount(category);
  _complete->SetActive(discovered == total);
  // Shown until the jewels are claimed, even while the chain is incomplete.
  _unclaimed->SetActive(!ItemCollectionController::HasCollectionReward(category));
  _rewardCount->SetText(ToText(page.CollectionJewel));
  _progress->SetActive(discovered != total);
  _progress->SetValue(total > 0 ? static_cast<float>(discovered) / total : 0);
  _progressText->SetText(Format("{0}/{1}", discovered, total));
}

void ItemCategoryPage::OnOffFromItems(bool on) {
  // Without this, a close left from an earlier call would shut an overlay that has just been
  // opened.
  _infoBtnTimer.Dispose();
  _overlay->SetActive(on);
}

void ItemCategoryPage::OnInfoButtonClicked(bool onOff) {
  if (onOff) {
    LobbyClicks::Count(MissiongameButtonCategory::PopupInformation);
    return OnOffFromItems(true);
  }
  // A pending close is replaced, so that the three seconds count from the last call.
  _infoBtnTimer.Dispose();
  _infoBtnTimer = Scheduler::After(3, {this, &ItemCategoryPage::CloseFromItems});
}

void ItemCategoryPage::OnProductedListBGClicked() {
  LobbyClicks::PlaySound();
  OnOffFromItems(false);
}
