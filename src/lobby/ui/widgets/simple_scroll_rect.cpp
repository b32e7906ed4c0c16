/*
 * Drives a paged carousel that turns itself on a timer. A jump from code and a selection made in
 * the scroll view both end in SetView_Scrolled, which records the index, tells the page and
 * restarts the timer. The timer itself only scrolls and leaves the recording to the selection
 * signal.
 */
#include "lobby/ui/widgets/simple_scroll_rect.h"

#include <algorithm>

#include "base/scheduler.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/paged_scroll.h"

REGISTER_COMPONENT(SimpleScrollItem);
REGISTER_COMPONENT(SimpleScrollRect);

void SimpleScrollRect::Describe(Fields& f) {
  f("Scroll", _scrollRect).Required();
  f("Pages", _scrollItems);
  f("Seconds", _changeTimerSec);
  f("AssignElements", _assignElements);
}

void SimpleScrollRect::OnWake() {
  _scrollRect->OnSelectionChanged.Add(this, [this](int) { OnSelectionChange(); });
}

void SimpleScrollRect::OnEnable() {
  if (_assignElements) AssignElements();
}

void SimpleScrollRect::AssignElements() {
  _isAssigned = true;
  _scrollRect->ArrangePages();
  _scrollRect->SetEnabled(true);
}

void SimpleScrollRect::SetView(int index) {
  ScrollTo(index, false);
  SetView_Scrolled(index);
}

// The scroll view counts only the pages that are switched on.
void SimpleScrollRect::ScrollTo(int index, bool animated) {
  // Turns an index over all pages into one over the active pages: with pages on, off and on, index
  // 2 scrolls to position 1.
  const auto pagesBefore = std::span(_scrollItems).first(std::min<size_t>(index, _scrollItems.size()));
  _scrollRect->ScrollTo(std::ranges::count_if(pagesBefore, [](const auto& page) { return page->IsActiveSelf(); }),
                        animated);
}

void SimpleScrollRect::OnSelectionChange() {
  const Ref<Transform> page = _scrollRect->SelectedPage();
  // The sibling index serves as an index into _scrollItems, so that list must follow the order of
  // the siblings.
  if (page && IsActiveInHierarchy()) SetView_Scrolled(page->SiblingIndex());
}

void SimpleScrollRect::SetView_Scrolled(int index) {
  _currentIndex = index;
  if (_isAssigned) _scrollItems.at(index)->SetView();
  // Dropping the old timer on every change gives the new page its full time, even after a swipe.
  _changeTimer.Dispose();
  const auto available = std::ranges::count_if(_scrollItems, [](const auto& page) { return page->IsAvailable(); });
  if (_changeTimerSec == 0 || available < 2) return;
  const auto turn = [this] {
    if (const int next = GetNextIndex(); next >= 0) ScrollTo(next, true);
  };
  _changeTimer = Scheduler::After(_changeTimerSec, {this, turn});
}

int SimpleScrollRect::GetNextIndex() {
  const int count = static_cast<int>(_scrollItems.size());
  if (count == 0) return -1;
  if (_currentIndex >= count) _currentIndex = 0;
  // The search starts after the current page and wraps round: with three available pages and the
  // current index 2, it starts at 3, and 3 % 3 gives 0. The current page itself is tried last.
  const int first = _scrollItems[_currentIndex]->IsAvailable() ? _currentIndex + 1 : 0;
  for (int i = first; i < first + count; ++i) {
    if (_scrollItems[i % count]->IsAvailable()) return i % count;
  }
  return -1;
}
