/*
 * Places the active children of the content one stride apart, so that an offset of index times
 * stride shows that page; turning a page is a scroll to such an offset. The end of a drag picks
 * the page from the speed or the position and lets the base class glide there. The count and view
 * size of the last arrangement are kept, and a difference from them leads to a new one before the
 * next movement.
 */
#include "engine/ui/paged_scroll.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/math.h"
#include "engine/scene/transform.h"

REGISTER_COMPONENT(PagedScroll);

namespace {

/// A release at this speed turns the page however short the drag was.
constexpr float FlickSpeed = 400;

}  // namespace

void PagedScroll::Describe(Fields& f) {
  ScrollView::Describe(f);
  f("PageSize", _pageSize);
  f("Spacing", _spacing);
  f("OnSelectionChanged", OnSelectionChanged);
}

void PagedScroll::DescribeOperations(Operations& op) {
  op("Next", &PagedScroll::Next);
  op("Previous", &PagedScroll::Previous);
}

int PagedScroll::PageCount() {
  return static_cast<int>(std::ranges::count_if(Content().Children(), [](auto& page) { return page->IsActiveSelf(); }));
}

Ref<Transform> PagedScroll::SelectedPage() {
  int index = 0;
  for (const Ref<Transform>& page : Content().Children()) {
    if (page->IsActiveSelf() && index++ == _selected) return page;
  }
  return nullptr;
}

// From the start of one page to the start of the next, gap included.
float PagedScroll::Stride() { return (_pageSize > 0 ? _pageSize : Along(MainAxis(), Viewport().Size())) + _spacing; }

void PagedScroll::ArrangePages() {
  const Axis axis = MainAxis();
  // Has to be set before the `ScrollTo` at the end, which would otherwise see a different count
  // and call back here without end.
  _arrangedCount = PageCount();
  _arrangedView = Viewport().Size();
  // The content is longer than the view by this much. Three pages with a stride of 600 give 1200,
  // and sit at -600, 0 and 600 from its middle.
  const float travel = Stride() * std::max(_arrangedCount - 1, 0);
  Transform& content = Content();
  content.Stretch();
  content.SetSizeDelta(With(axis, {}, travel));

  const Vector2 forward = axis == Axis::Horizontal ? Vector2(1, 0) : Vector2(0, -1);
  float offset = -travel / 2;
  for (const Ref<Transform>& page : content.Children()) {
    if (!page->IsActiveSelf()) continue;
    // A page that was stretched or given no size is meant to fill the view.
    const bool fills = page->AnchorMin() != page->AnchorMax() || page->Size() == Vector2();
    const Vector2 size = fills ? With(axis, _arrangedView, Stride() - _spacing) : page->Size();
    page->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    page->SetSize(size);
    // Taking off the centre of the page's rectangle centres it whatever its pivot.
    page->SetAnchoredPosition(forward * offset - page->LocalRect().Center());
    offset += Stride();
  }
  // Puts the selected page back in place at the new stride, or selects the last page if the old
  // index is gone.
  ScrollTo(_selected, false);
}

void PagedScroll::ScrollTo(int index, bool animated) {
  if (PageCount() != _arrangedCount) ArrangePages();
  index = Math::Clamp(index, 0, std::max(_arrangedCount - 1, 0));
  if (animated && IsActiveAndEnabled()) {
    GlideTo(index * Stride());
  } else {
    StopMovement();
    SetOffset(MainAxis(), index * Stride());
  }
  // The selection is stored before listeners hear of it, and they hear only of a real change. An
  // animated scroll is still on its way then.
  if (std::exchange(_selected, index) != index) OnSelectionChanged(index);
}

void PagedScroll::OnEndDrag(const PointerEvent& event) {
  ScrollView::OnEndDrag(event);
  // Still dragging means that another pointer was released. The stride is a divisor below.
  if (IsDragging() || Stride() <= 0) return;
  const float page = Offset(MainAxis()) / Stride();
  // Positive towards later pages. At page 1.2, a fast release forwards goes to 2 and one backwards
  // to 1; a slow one goes to the nearest, 1.
  const float speed = MainAxis() == Axis::Horizontal ? -Velocity().x : Velocity().y;
  if (std::abs(speed) < FlickSpeed) return ScrollTo(Math::RoundToInt(page));
  ScrollTo(speed > 0 ? Math::CeilToInt(page) : Math::FloorToInt(page));
}

// Arranging comes first, so that the base class moves the content with the new sizes.
void PagedScroll::OnLateUpdate() {
  if (PageCount() != _arrangedCount || Viewport().Size() != _arrangedView) ArrangePages();
  ScrollView::OnLateUpdate();
}
