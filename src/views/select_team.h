#pragma once

#include <vector>

#include "base/delegate.h"
#include "engine/scene/component.h"

/// A tab bar. Tabs count from 1; each tab's button calls `OnPressTabButton(n)`.
class SelectTeam final : public Component {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override { op("OnPressTabButton", &SelectTeam::OnPressTabButton); }

  void OnPressTabButton(int tabIndex);
  /// That tab, or else the first that is not locked.
  void SwitchToUnlockTab(int index);
  /// -1 when all are locked.
  int GetUnlockTabIndex() const;
  const std::vector<Ref<Transform>>& AllTabRects() const { return _allTabRects; }

  Delegate<bool(int)> IsLocked;
  Action<int> OnLockedClickEvent;
  Action<int> OnClickEvent;
  int SelectedIndex = 0;
  /// The next selection does not raise `OnClickEvent`.
  bool BlockClickEvent = false;

 private:
  void StyleTabs();
  void PlaceSelection();

  std::vector<Ref<Transform>> _allTabRects;
  /// Each is on, or off, only while the tab of its number is selected.
  std::vector<Ref<SceneObject>> _onObjects;
  std::vector<Ref<SceneObject>> _offObjects;
  Ref<Transform> _selectorRect;
  /// Draws the selected tab over its neighbours.
  bool _isMove = false;
};
