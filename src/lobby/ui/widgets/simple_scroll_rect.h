#pragma once

#include <vector>

#include "base/disposable.h"
#include "engine/scene/component.h"

class PagedScroll;

/// A page of a `SimpleScrollRect`.
class SimpleScrollItem : public Component {
 public:
  /// Called when it becomes the current page.
  virtual void SetView() {}
  /// Whether the carousel may turn to it by itself.
  virtual bool IsAvailable() const { return false; }
};

/// A carousel that turns to its next available page after a while.
class SimpleScrollRect final : public Component {
 public:
  void Describe(Fields& f) override;

  /// Call it after changing the pages.
  void AssignElements();
  /// Jumps to that page.
  void SetView(int index);
  /// -1 when no page is available.
  int GetNextIndex();
  int CurrentIndex() const { return _currentIndex; }

 private:
  void OnWake() override;
  void OnEnable() override;
  void OnDisable() override { _changeTimer.Dispose(); }
  void OnSelectionChange();
  void SetView_Scrolled(int index);
  void ScrollTo(int index, bool animated);

  Ref<PagedScroll> _scrollRect;
  std::vector<Ref<SimpleScrollItem>> _scrollItems;
  /// 0 never turns.
  float _changeTimerSec = 0;
  bool _assignElements = false;

  Disposable _changeTimer;
  int _currentIndex = 0;
  bool _isAssigned = false;
};
