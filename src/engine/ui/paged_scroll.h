#pragma once

#include "engine/ui/scroll_view.h"

/// A scroll view that lays out the content's active children as pages and always comes to rest on one.
class PagedScroll final : public ScrollView {
 public:
  PagedScroll() { Axes = ScrollAxes::Horizontal; }

  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;

  int PageCount();
  /// Counts the active children only.
  int SelectedIndex() const { return _selected; }
  /// None without pages.
  Ref<Transform> SelectedPage();
  /// The page counts as selected at once.
  void ScrollTo(int index, bool animated = true);
  void Next() { ScrollTo(_selected + 1); }
  void Previous() { ScrollTo(_selected - 1); }
  /// Happens by itself when the number of pages or the viewport changes.
  void ArrangePages();

  void OnEndDrag(const PointerEvent& event) override;
  bool OnWheel(float) override { return false; }

  EventList<int> OnSelectionChanged;

 private:
  void OnEnable() override { ArrangePages(); }
  void OnLateUpdate() override;
  float Stride();

  /// 0 makes a page as long as the viewport.
  float _pageSize = 0;
  float _spacing = 0;
  int _selected = 0;
  int _arrangedCount = 0;
  Vector2 _arrangedView;
};
