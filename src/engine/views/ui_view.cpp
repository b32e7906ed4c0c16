/*
 * Takes a view through hidden, showing, visible and hiding, with a tween that poses the motions on
 * and below it. `Begin` enters a motion and raises its start event, `Play` runs the tween, and
 * `Finish` settles the state and raises the finish event. The state changes only in `Become`,
 * which also raises a counter; `Begin` and the tween's callback compare it, so that a change made
 * meanwhile wins.
 */
#include "engine/views/ui_view.h"

#include <algorithm>
#include <utility>

#include "base/singleton.h"
#include "engine/render/canvas.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/layout.h"
#include "engine/views/view_motion.h"

REGISTER_COMPONENT(UIView);

namespace {

struct ViewLists {
  std::vector<Ref<UIView>> Visible;
  std::vector<Ref<UIView>> Moving;
};

// A view that is listed already keeps its place, so going from showing to visible does not alter
// the order.
void SetListed(std::vector<Ref<UIView>>& list, const Ref<UIView>& view, bool listed) {
  if (!listed) std::erase(list, view);
  if (listed && std::ranges::find(list, view) == list.end()) list.push_back(view);
}

Ref<UIView> Named(const std::vector<Ref<UIView>>& views, std::string_view name) {
  const auto found = std::ranges::find_if(views, [&](const auto& view) { return view && view->ViewName() == name; });
  return found != views.end() ? *found : nullptr;
}

}  // namespace

void UIView::Describe(Fields& f) {
  f("Name", _viewName);
  f("Category", _category);
  f("Start", _startBehaviour);
  f("OnShowStarted", OnShowStarted);
  f("OnShowFinished", OnShowFinished);
  f("OnHideStarted", OnHideStarted);
  f("OnHideFinished", OnHideFinished);
}

void UIView::DescribeOperations(Operations& op) {
  op("Show", &UIView::ShowAnimated);
  op("Hide", &UIView::HideAnimated);
}

const std::vector<Ref<UIView>>& UIView::VisibleViews() { return Global<ViewLists>().Visible; }
Ref<UIView> UIView::FindVisible(std::string_view name) { return Named(VisibleViews(), name); }
Ref<UIView> UIView::Find(std::string_view name) { return Named(FindComponents<UIView>(Inactive::Include), name); }
bool UIView::IsAnyMoving() { return !Global<ViewLists>().Moving.empty(); }

void UIView::HideView(std::string_view name, bool instant) {
  if (const Ref<UIView> view = FindVisible(name)) view->Hide(instant);
}

void UIView::OnWake() {
  _group = GetObject().GetOrAddComponent<CanvasGroup>();
  if (_changes > 0) return;
  _veiledAlpha = _group->Alpha();
  _group->SetAlpha(0);
}

void UIView::OnStart() {
  if (_changes > 0) return;
  switch (_startBehaviour) {
    case ViewStart::DoNothing: return Become(ViewVisibility::Visible);
    case ViewStart::Hide: return Hide(true);
    case ViewStart::PlayShowAnimation: return Show();
  }
}

// Game code may also switch the object on and off directly.
void UIView::OnEnable() {
  // Before the first change `OnStart` decides. `Begin` sets the state before it switches the
  // object on, so a view that is being shown is not taken for hidden here.
  if (_changes > 0 && IsHidden()) Become(ViewVisibility::Visible);
}

void UIView::OnDisable() {
  // An inactive parent leaves the state alone. So does switching off during a hide, as `Become`
  // would drop the finish event.
  if (!IsActiveSelf() && !IsHidden() && !IsHiding()) Become(ViewVisibility::NotVisible);
}

void UIView::OnDestroy() { Become(ViewVisibility::NotVisible); }

void UIView::Show(bool instant) {
  if (IsShowing() && instant) Finish();
  if (IsHidden() || IsHiding()) Begin(ViewVisibility::Showing, instant);
}

void UIView::Hide(bool instant) {
  if (IsHiding()) {
    if (instant) Finish();
  } else if (!IsHidden()) {
    Begin(ViewVisibility::Hiding, instant);
  } else {
    // It may be active only because it has not started yet.
    Become(ViewVisibility::NotVisible);
    SetActive(false);
  }
}

void UIView::Begin(ViewVisibility motion, bool instant) {
  const bool showing = motion == ViewVisibility::Showing;
  Become(motion);
  const int change = _changes;
  if (showing) SetActive(true);
  // Switching the object on can run code that shows or hides this view again; the older change
  // then stops without raising its start event.
  if (change != _changes) return;
  // A listener's failure reaches the caller, but must not leave the view half way for good.
  const auto proceed = [&] {
    if (change == _changes) instant || !IsActiveInHierarchy() ? Finish() : Play(showing);
  };
  try {
    (showing ? OnShowStarted : OnHideStarted)();
  } catch (...) {
    proceed();
    throw;
  }
  proceed();
}

void UIView::Play(bool showing) {
  // Pieces note where they rest, which layout decides.
  Layout::Flush();
  CollectMotions(GetTransform());
  float seconds = 0;
  for (const Ref<ViewMotion>& motion : _motions) seconds = std::max(seconds, motion->Begin(showing));
  if (seconds <= 0) return Finish();
  // Takes the start pose now and not at the tween's first step, so that the rest pose does not
  // flash up.
  Pose(0);
  // The value is the elapsed time, so that each piece can apply its own delay and ease: with
  // pieces of 0.3 and 0.5 seconds it runs to 0.5, and the first is done from 0.3 on.
  _tween = Tween::Value(this, 0.f, seconds, seconds, Action<float>(this, &UIView::Pose))
               .SetEase(Ease::Linear)
               .SetUnscaled()
               // Also when the game kills every tween, since its flow waits for the finish.
               .OnKill(this, [this, change = _changes] {
                 // `Become` counts up before it kills the tween, so a replaced motion ends without
                 // its finish event.
                 if (change == _changes) Finish();
               });
}

void UIView::CollectMotions(Transform& transform) {
  const Ref<ViewMotion> motion = transform.GetComponent<ViewMotion>();
  if (motion && motion->IsEnabled()) _motions.push_back(motion);
  for (const Ref<Transform>& child : transform.Children()) {
    // A nested view plays its own motions, so the search stops there.
    if (child->IsActiveSelf() && !child->GetComponent<UIView>()) CollectMotions(*child);
  }
}

void UIView::Pose(float seconds) {
  for (const Ref<ViewMotion>& motion : _motions) {
    if (motion) motion->Pose(seconds);
  }
}

void UIView::Finish() {
  const bool showing = IsShowing();
  Become(showing ? ViewVisibility::Visible : ViewVisibility::NotVisible);
  // The event comes last, since its listeners may show the view again.
  if (!showing) SetActive(false);
  (showing ? OnShowFinished : OnHideFinished)();
}

void UIView::Become(ViewVisibility visibility) {
  const bool wasHiding = IsHiding();
  _visibility = visibility;
  ++_changes;
  std::exchange(_tween, {}).Kill();
  for (const Ref<ViewMotion>& motion : std::exchange(_motions, {})) {
    if (motion) motion->End();
  }
  // Must happen before `Play`, or a motion on this same object would note the veil's 0 as its
  // resting alpha.
  if (_group && _veiledAlpha) _group->SetAlpha(*std::exchange(_veiledAlpha, std::nullopt));
  // A popup on its way out must not be clicked a second time.
  if (_group && wasHiding != IsHiding()) _group->SetInteractable(!IsHiding());
  SetListed(Global<ViewLists>().Visible, this, IsVisible() || IsShowing());
  SetListed(Global<ViewLists>().Moving, this, IsHiding() || IsShowing());
}
