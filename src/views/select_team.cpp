/*
 * Selects tabs by number and restyles the whole bar on each selection. A press first passes
 * `IsLocked`, then updates the looks and objects, raises the event and finally moves the selector.
 */
#include "views/select_team.h"

#include "engine/scene/scene_object.h"
#include "views/switch_group.h"

REGISTER_COMPONENT(SelectTeam);

void SelectTeam::Describe(Fields& f) {
  f("Tabs", _allTabRects);
  f("On", _onObjects);
  f("Off", _offObjects);
  f("Selector", _selectorRect);
  f("BringToFront", _isMove);
}

void SelectTeam::OnPressTabButton(int tabIndex) {
  if (IsLocked(tabIndex)) return OnLockedClickEvent(tabIndex);
  SelectedIndex = tabIndex;
  StyleTabs();
  if (tabIndex > 0) {
    for (int i = 0; i < std::ssize(_onObjects); ++i) _onObjects[i]->SetActive(i + 1 == tabIndex);
    for (int i = 0; i < std::ssize(_offObjects); ++i) _offObjects[i]->SetActive(i + 1 != tabIndex);
  }
  // Reads and clears the flag in one step, so it silences a single selection. A press on a locked
  // tab returns earlier and leaves it set.
  if (!std::exchange(BlockClickEvent, false)) OnClickEvent(tabIndex);
  PlaceSelection();
}

void SelectTeam::StyleTabs() {
  for (int tab = 1; tab <= std::ssize(_allTabRects); ++tab) {
    const auto look = _allTabRects[tab - 1] ? _allTabRects[tab - 1]->GetComponent<UISelect_SwitchGroup>() : nullptr;
    if (!look || !look->IsActiveSelf()) continue;
    if (look->LockObject) look->LockObject->SetActive(IsLocked(tab));
    look->Execute(tab == SelectedIndex);
  }
}

void SelectTeam::PlaceSelection() {
  if (_selectorRect) {
    // `at` throws unless `SelectedIndex` is the number of a tab.
    const float x = _allTabRects.at(SelectedIndex - 1)->LocalPosition().x;
    _selectorRect->SetLocalPosition({x, _selectorRect->LocalPosition().y, 0});
  }
  if (!_isMove) return;
  // Counting down keeps the other tabs in order: of three with tab 2 selected, the children end as
  // 1, 3, 2.
  for (int tab = static_cast<int>(_allTabRects.size()); tab > 0; --tab) {
    tab == SelectedIndex ? _allTabRects[tab - 1]->SetAsLastSibling() : _allTabRects[tab - 1]->SetAsFirstSibling();
  }
}

void SelectTeam::SwitchToUnlockTab(int index) {
  const int tab = IsLocked(index) ? GetUnlockTabIndex() : index;
  // Does nothing when all tabs are locked, as the index is then -1.
  if (tab >= 1) OnPressTabButton(tab);
}

int SelectTeam::GetUnlockTabIndex() const {
  for (int tab = 1; tab <= std::ssize(_allTabRects); ++tab) {
    if (!IsLocked(tab)) return tab;
  }
  return -1;
}
