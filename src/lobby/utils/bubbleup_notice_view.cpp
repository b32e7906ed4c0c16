/*
 * Shows short notices as a stack of text lines, reusing a fixed set of child items. Toast goes
 * through the view that was set up last to Inc, which takes an item that is not live, moves the
 * older ones on by one slot and starts a timer. That timer calls Retire, which fades the item out.
 * The slots are recorded once from the vertical layout, which is then switched off so that it
 * cannot undo the moves.
 */
#include "lobby/utils/bubbleup_notice_view.h"

#include <algorithm>
#include <utility>

#include "base/format.h"
#include "base/scheduler.h"
#include "base/singleton.h"
#include "cooking/state/core/configs.h"
#include "engine/render/canvas.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/layout_group.h"
#include "utils/lobby/app_animation_utils.h"

REGISTER_COMPONENT(BubbleupNoticeItemView);
REGISTER_COMPONENT(BubbleupNoticeView);

namespace {
struct ViewInUse {
  Ref<BubbleupNoticeView> View;
};
}  // namespace

ToastData::ToastData(Ref<IBubbleupNoticeView> view, std::string_view text, Vector3 addPos) : FX(std::move(view)) {
  if (FX) FX->Inc(text, addPos);
}

void ToastData::Dispose() const {
  if (FX) FX->Dec();
}

void BubbleupNoticeItemView::Describe(Fields& f) {
  f("Text", _text).Required();
  f("Backdrop", _backdrop);
}

void BubbleupNoticeItemView::Set(std::string_view text) { _text->SetText(text); }

Task<> BubbleupNoticeItemView::Fade(bool onOff, float duration) {
  IsAlive = onOff;
  if (onOff) {
    StartTime = Clock::Now();
  } else {
    // An item can be retired before its time is up, and its timer must then not retire it again
    // during a later use.
    _timer.Dispose();
  }
  return AppCommonUtils::Fade(_text, onOff, duration);
}

Task<> BubbleupNoticeItemView::Move(Vector3 pos, float duration) {
  Tween::KillOn(GetTransform());
  return Tween::LocalMove(this, pos, duration).ToTask();
}

void BubbleupNoticeItemView::SetFadeTimer(Disposable timer) { std::exchange(_timer, std::move(timer)).Dispose(); }

void BubbleupNoticeItemView::Kill() {
  _text->SetActive(false);
  Tween::KillOn(_text);
  Tween::KillOn(GetTransform());
  _timer.Dispose();
  IsAlive = false;
}

void BubbleupNoticeItemView::OnLateUpdate() {
  if (_backdrop) _backdrop->SetAlpha(_text->IsActiveSelf() ? _text->Alpha() : 0);
}

Ref<BubbleupNoticeView> BubbleupNoticeView::Instance() { return Global<ViewInUse>().View; }
ToastData BubbleupNoticeView::Toast(std::string_view text, Vector3 addPos) { return {Instance(), text, addPos}; }

void BubbleupNoticeView::SetUp() {
  if (!_toastItems.empty()) return;
  _toastItems = GetComponentsInChildren<BubbleupNoticeItemView>(Inactive::Include);
  if (_toastItems.size() < 2) throw InvalidOperationException(GetObject().Path() + " needs at least two toast items");
  Global<ViewInUse>().View = this;
  if (const auto layout = GetComponentInChildren<VerticalLayout>()) Layout::Rebuild(layout->GetTransform());
  RecordSlotsNextFrame().Forget();
}

Task<> BubbleupNoticeView::RecordSlotsNextFrame() {
  co_await Wait::NextFrame();
  RecordSlots();
}

// Both Inc and the frame after SetUp call this. Only the first call records, because by the second
// the items may already have left their slots.
void BubbleupNoticeView::RecordSlots() {
  if (!_posList.empty()) return;
  for (const auto& item : _toastItems) _posList.push_back(item->GetTransform().LocalPosition());
  if (const auto layout = GetComponentInChildren<VerticalLayout>()) layout->SetEnabled(false);
}

void BubbleupNoticeView::Inc(std::string_view text, Vector3 addPos) {
  // A toast may be asked for in the lobby's very first frame.
  RecordSlots();
  const Ref<BubbleupNoticeItemView> item = TakeItem();
  GetTransform().SetLocalScale(1);
  SetActive(true);
  // The list runs oldest first, so it is walked from its end. With A and B live, B goes to slot 1
  // and A to slot 2, which leaves slot 0 to the newcomer. The older toasts take on the new one's
  // offset too.
  for (size_t slot = 1; slot <= _liveToasts.size(); ++slot) {
    _liveToasts[_liveToasts.size() - slot]->Move(_posList[slot] + addPos, MoveTime).Forget();
  }
  item->SetActive(true);
  // A move left over from the item's last use would drag it out of slot 0 again.
  Tween::KillOn(item->GetTransform());
  item->GetTransform().SetLocalPosition(_posList[0] + addPos);
  item->Set(text);
  item->Fade(true, FadeTime).Forget();
  item->SetFadeTimer(Scheduler::After(Duration, {this, [this, item] { Retire(item); }}));
  _liveToasts.push_back(item);
}

// At least one item stays out of the live list: with four items and three live, the one that
// started first is retired. The minimum of two items in SetUp means that the list is not empty
// when its oldest is looked up.
Ref<BubbleupNoticeItemView> BubbleupNoticeView::TakeItem() {
  if (_liveToasts.size() + 1 >= _toastItems.size()) {
    Retire(std::ranges::min(_liveToasts, {}, [](const auto& item) { return item->StartTime; }));
  }
  return *std::ranges::find_if(_toastItems,
                               [&](const auto& item) { return std::ranges::count(_liveToasts, item) == 0; });
}

void BubbleupNoticeView::Retire(const Ref<BubbleupNoticeItemView>& item) {
  std::erase(_liveToasts, item);
  item->Fade(false, FadeTime).Forget();
}

// Nothing fades here: Kill stops tweens and timers at once, and the emptied list lets the next Inc
// start a new stack.
void BubbleupNoticeView::OnDisable() {
  for (const auto& item : _toastItems) {
    if (item) item->Kill();
  }
  _liveToasts.clear();
}

void BubbleupNoticeView::Test_Toast() {
  if (!Configs::Current().EnableDebugGUI) return;
  ++_index;
  Toast(Format("{0}_{1}asdf", _index, _index));
}
