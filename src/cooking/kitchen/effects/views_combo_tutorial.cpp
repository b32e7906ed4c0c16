/*
 * Shows icons for the steps of one tutorial and lends the combo bar to the step's parent while
 * such a step is on. OnStart must record the bar's own parent and sibling index before a step
 * moves it, since the reset relies on them. Each step change rebuilds the pulse and either moves
 * the bar or puts it back; finishing a tutorial also puts it back.
 */
#include "cooking/kitchen/effects/views_combo_tutorial.h"

#include "cooking/kitchen/combo/combo_board.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/ui/animation/helper_tween.h"
#include "engine/render/image.h"
#include "engine/scene/scene_object.h"
#include "events/tutorial_events.h"
#include "framework/events/event_manager.h"

REGISTER_COMPONENT(Views_Combo_Tutorial);

void Views_Combo_Tutorial::StepView::Describe(Fields& f) {
  f("StepIndex", StepIndex);
  f("Icon", Icon);
}

void Views_Combo_Tutorial::StepView::Show(const Ref<Transform>& parent) const {
  if (!Icon) return;
  if (parent) Icon->SetParent(parent, true);
  Icon->GetObject().SetActive(true);
}

void Views_Combo_Tutorial::StepView::Hide() const {
  if (Icon) Icon->GetObject().SetActive(false);
}

void Views_Combo_Tutorial::Describe(Fields& f) { f("Views", Views); }

void Views_Combo_Tutorial::OnWake() {
  // Icons are hidden at once, so none shows before its step is announced.
  for (const StepView& view : Views) view.Hide();
  EventManager::Subscribe(this, &Views_Combo_Tutorial::OnStepChange);
  EventManager::Subscribe(this, &Views_Combo_Tutorial::OnFinish);
}

void Views_Combo_Tutorial::OnStart() {
  _comboBoard = FindComponent<ComboBoard>();
  if (const Ref<Transform> bar = Bar()) {
    // Stays null if there is no board or bar, and the reset then does nothing.
    _defaultParentComboFill = bar->Parent();
    _siblingIndexComboFill = bar->SiblingIndex();
  }
}

void Views_Combo_Tutorial::OnDestroy() {
  EventManager::Unsubscribe(this, &Views_Combo_Tutorial::OnStepChange);
  EventManager::Unsubscribe(this, &Views_Combo_Tutorial::OnFinish);
  _seq.Kill();
}

Ref<Transform> Views_Combo_Tutorial::Bar() const {
  // The normal panel's bar; the super combo's own never takes part in the lesson.
  if (!_comboBoard || _comboBoard->Panels.empty() || !_comboBoard->Panels.front().ProgressBar) return nullptr;
  return &_comboBoard->Panels.front().ProgressBar->GetTransform();
}

void Views_Combo_Tutorial::OnStepChange(const Tutorial_StepChange& e) {
  const Controller_Tutorial& tutorial = *Controller_Tutorial::Instance();
  // Steps of other tutorials are ignored entirely: they neither touch the icons nor restart the
  // pulse.
  if (tutorial.CurTutorialName() != "NewCombo") return;
  // The previous step's pulse is replaced before new tweens are added; otherwise it would go on
  // scaling an icon that is no longer current.
  _seq = Helper_Tween::ReplaceSequence(this, _seq, true);
  bool shown = false;
  for (const StepView& view : Views) {
    if (view.StepIndex != tutorial.CurStepIndex()) {
      view.Hide();
      continue;
    }
    view.Show(e.Transform);
    ChangeParentForIndicator_Combos(e.Transform);
    // One pulse is 0.3 s down to 0.8 and 0.3 s back to full size. Icons sharing a step are
    // appended one after another, so two of them take turns over 1.2 s.
    if (view.Icon) _seq.Append(Tween::Scale(view.Icon, 0.8f, 0.3f)).Append(Tween::Scale(view.Icon, 1.f, 0.3f));
    shown = true;
  }
  _seq.SetEase(Ease::Flash).SetLoops(-1);
  // A step without an icon returns the bar, so it does not stay under the parent of an earlier
  // step.
  if (!shown) ResetParentForIndicator_Combos();
}

void Views_Combo_Tutorial::OnFinish(const Tutorial_Finish&) { ResetParentForIndicator_Combos(); }

void Views_Combo_Tutorial::ChangeParentForIndicator_Combos(const Ref<Transform>& parent) {
  const Ref<Transform> bar = Bar();
  // A step without a transform leaves the bar where it is, and several views of one step move it
  // only once.
  if (bar && parent && bar->Parent() != parent) bar->SetParent(parent, true);
}

void Views_Combo_Tutorial::ResetParentForIndicator_Combos() {
  const Ref<Transform> bar = Bar();
  if (!bar || !_defaultParentComboFill || bar->Parent() == _defaultParentComboFill) return;
  bar->SetParent(_defaultParentComboFill, true);
  // The index counts among the siblings of the current parent, so it can be restored only after
  // the parent has been.
  bar->SetSiblingIndex(_siblingIndexComboFill);
}
