/*
 * Keeps the lobby popup's chests up to date: showing the popup, and each Chests_UIChange while it
 * is enabled, runs ChestItem::Setup on every item, which looks this popup up as owner and redraws.
 */
#include "cooking/ui/live_ops/chests_popup.h"

#include <algorithm>

#include "cooking/ui/live_ops/chest_item.h"
#include "cooking/ui/rewards/reward_components.h"
#include "events/chests_events.h"
#include "framework/events/event_manager.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

REGISTER_COMPONENT(ChestsPopup);

void ChestsPopup::Describe(Fields& f) {
  BasePopup::Describe(f);
  f("ChestItems", _items);
}

void ChestsPopup::Show(bool instant, const ViewArguments& arguments) {
  BasePopup::Show(instant, arguments);
  SetupItems();
}

void ChestsPopup::SetupItems() {
  for (const Ref<ChestItem>& item : _items) item->Setup();
}

// True while one chest is opening, and ChestItem::OnClick drops the tap on true.
bool ChestsPopup::CanPlayOpenChest() const {
  return std::ranges::any_of(_items, [](const Ref<ChestItem>& item) { return item->IsPlaying; });
}

void ChestsPopup::OnEnable() { EventManager::Subscribe(this, &ChestsPopup::OnUIChange); }

void ChestsPopup::OnDisable() { EventManager::Unsubscribe(this, &ChestsPopup::OnUIChange); }

void ChestsPopup::OnUIChange(const Chests_UIChange&) { SetupItems(); }
