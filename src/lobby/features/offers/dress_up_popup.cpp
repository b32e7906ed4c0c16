/*
 * Runs a popup of tabs that shows one page at a time and applies the choice on confirming. Show
 * and the tab toggles both go through OpenTab, which swaps the page and clears _activeKey, so a
 * pick does not carry over to another tab. Confirm uses the current tab to decide what to change
 * in the pack controller.
 */
#include "lobby/features/offers/dress_up_popup.h"

#include "cooking/state/economy/controller_custom_content.h"
#include "cooking/ui/content_packs/character_options.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/toggle.h"
#include "events/custom_content_events.h"
#include "framework/events/event_manager.h"
#include "lobby/features/offers/content_bundle_view.h"
#include "lobby/features/offers/effect_options.h"

REGISTER_COMPONENT(DressUpPopup);

namespace {

Controller_Custom_Content& Packs() { return *Controller_Custom_Content::Instance(); }

/// The kind each tab dresses; the visitors tab has none of its own.
constexpr OverrideType TabKinds[] = {OverrideType::All, OverrideType::Unknown, OverrideType::Chef,
                                     OverrideType::MapEffect, OverrideType::Decor};

}  // namespace

void DressUpPopup::Describe(Fields& f) {
  BasePopup::Describe(f);
  f("Tabs", _tabs).Required();
  f("Bundle", _bundle).Required();
  f("Character", _character).Required();
  f("Chef", _chef).Required();
  f("Effect", _effect).Required();
}

void DressUpPopup::DescribeOperations(Operations& op) {
  BasePopup::DescribeOperations(op);
  op("Confirm", &DressUpPopup::Confirm);
}

void DressUpPopup::OnEnable() { EventManager::Subscribe(this, &DressUpPopup::OnDressConfirm); }

void DressUpPopup::OnDisable() { EventManager::Unsubscribe(this, &DressUpPopup::OnDressConfirm); }

void DressUpPopup::Show(bool instant, const ViewArguments& arguments) {
  BasePopup::Show(instant, arguments);
  // Show runs on each opening, but the toggles need their handlers only once.
  if (!std::exchange(_wired, true)) {
    for (size_t i = 0; i < _tabs.size(); ++i) {
      _tabs[i]->OnValueChanged.Add(this, [this, i](bool on) {
        // Toggles also report being switched off; only the one switched on opens a page.
        if (on) OpenTab(static_cast<int>(i));
      });
    }
  }
  _activeKey.clear();
  // Matches no tab, so OpenTab does not return early when the popup reopens on the tab it was left
  // on.
  _currentIndex = -1;
  if (!_tabs.empty()) _tabs.front()->SetOnSilently(true);
  OpenTab(PacksTab);
}

OverrideType DressUpPopup::KindOf(int tab) {
  // An index outside the table, such as -1, gives Unknown, for which Confirm changes nothing.
  return tab >= 0 && tab < static_cast<int>(std::size(TabKinds)) ? TabKinds[tab] : OverrideType::Unknown;
}

void DressUpPopup::OpenTab(int index) {
  if (index == _currentIndex) return;
  _currentIndex = index;
  _bundle->GetObject().SetActive(false);
  _character->GetObject().SetActive(false);
  _chef->GetObject().SetActive(false);
  _effect->GetObject().SetActive(false);
  // Visitors picked but not confirmed are dropped on a change of tab.
  _character->ClearAllSelect();
  if (index == PacksTab) {
    _bundle->GetObject().SetActive(true);
    _bundle->Show();
  } else if (index == VisitorsTab) {
    _character->GetObject().SetActive(true);
    _character->Show();
  } else {
    const Ref<Window_Effect_Options>& page = index == ChefTab ? _chef : _effect;
    page->GetObject().SetActive(true);
    page->Show(KindOf(index));
  }
  // Cleared after the page's Show, so a key set while the page was being built is dropped as well.
  _activeKey.clear();
  if (index == PacksTab) {
    _bundle->Scroll();
  } else if (index == VisitorsTab) {
    _character->Scroll();
  } else {
    (index == ChefTab ? _chef : _effect)->Scroll();
  }
}

void DressUpPopup::Confirm() {
  const OverrideType kind = KindOf(_currentIndex);
  if (_currentIndex == VisitorsTab) {
    // The selection replaces the old set, so confirming with nobody selected leaves no custom
    // visitors.
    Packs().RemoveAllCustomVisitor();
    for (const std::string& visitor : _character->GetAllSelected()) Packs().UseCustomVisitor(visitor);
  } else if (kind != OverrideType::Unknown) {
    // An empty key removes the override of the tab's kind. Otherwise the packs tab turns on a
    // whole pack, and the other tabs a single item of their kind.
    if (_activeKey.empty()) {
      Packs().RemoveOverride(kind);
    } else if (kind == OverrideType::All) {
      Packs().ActivateWholeContent(_activeKey, false);
    } else {
      Packs().ActivateContentItem(kind, _activeKey);
    }
  }
  Close();
}
