/*
 * Pages the guide's text box through a queue of terms and publishes whether it is up. A list given
 * to Show leaves its tail in _i2Terms; each OK takes the next term, and the OK that finds the
 * queue empty hides the box. The state is one global pair of flags, written on show, hide and
 * disable, so observers need no reference to the box. View pushes, view pops and screen changes
 * hide both dialogs here, and the backpack notice also runs on a timer.
 */
#include "lobby/guide/guide_dialog.h"

#include "base/message_broker.h"
#include "base/singleton.h"
#include "engine/render/text.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/views/ui_view.h"
#include "lobby/flow/screen_controller.h"
#include "utils/lobby/term_format.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

struct DialogShown {
  ReactiveProperty<bool> shown{false};
  ReactiveProperty<bool> low{false};
};

void SetShown(bool shown, bool low = false) {
  auto& state = Global<DialogShown>();
  state.shown = shown;
  // Low implies shown, so a hide clears both flags.
  state.low = shown && low;
}

}  // namespace

REGISTER_COMPONENT(GuideDialog);
REGISTER_COMPONENT(GuideDialogInventoryEmpty);

void GuideDialog::Describe(Fields& f) {
  f("Text", _text).Required();
  f("ButtonOK", _buttonOK).Required();
  f("ContentBG", _contentBG).Required();
}

void GuideDialog::OnWake() {
  _uiView = GetComponent<UIView>();
  _buttonOK->OnClick.Add(this, &GuideDialog::OnClickOK);
}

void GuideDialog::OnEnable() {
  using MessageBroker::Receive;
  _watch =
      Streams::AnyOf(Receive<UIViewPush>(), Receive<UIViewPop>(), ScreenController::Instance()->ScreenState().Skip(1))
          .Subscribe(this, [this] { Hide(); });
}

ReadOnlyReactiveProperty<bool> GuideDialog::IsShown() { return Global<DialogShown>().shown; }
ReadOnlyReactiveProperty<bool> GuideDialog::IsShownLow() { return Global<DialogShown>().low; }

bool GuideDialog::TakeBackKey() {
  if (!IsShown().Value()) return false;
  const auto dialog = UIViewController::CheckView<GuideDialog>(ViewDB::GuideDialog);
  // The flag alone does not claim the key: the view must also exist and be active, otherwise the
  // caller handles it.
  if (!dialog || !dialog->IsActiveInHierarchy()) return false;
  dialog->OnClickOK();
  return true;
}

void GuideDialog::OnDisable() {
  SetShown(false);
  _watch.Dispose();
  _text->SetText("");
  _term.clear();
}

void GuideDialog::Show(const std::string& term, bool clear) {
  if (clear) _i2Terms.clear();
  // Repeating the term already on display does not restart its animation. OnDisable empties both
  // values, so the same term plays afresh the next time.
  if (term != _term || _text->GetText().empty()) {
    _term = term;
    _text->SetText("");
    AppUtils::TermFormatAnimation(_text, term);
  }
  _uiView->Show();
  // "TUTORIAL_GoToLobby" gives low = false and the position (0, 190); another term gives low =
  // true and (-238, -704).
  SetShown(true, term != UpperTerm);
  if (term == UpperTerm) {
    _contentBG->SetLocalPosition({0, UpperY, 0});
  } else {
    _contentBG->SetLocalPosition({LowerX, LowerY, 0});
  }
}

void GuideDialog::Show(const std::vector<std::string>& terms) {
  _i2Terms.assign(terms.begin(), terms.end());
  if (_i2Terms.empty()) return;
  // A copy, because pop_front destroys the element. With terms A, B and C, A shows at once, B and
  // C wait, and the third OK hides the box.
  const std::string first = _i2Terms.front();
  _i2Terms.pop_front();
  // Passing true here would wipe the terms just queued.
  Show(first, false);
}

void GuideDialog::Hide() {
  SetShown(false);
  if (_uiView && !_uiView->IsHidden()) _uiView->Hide();
}

void GuideDialog::OnClickOK() {
  if (!_i2Terms.empty()) {
    const std::string next = _i2Terms.front();
    _i2Terms.pop_front();
    Show(next, false);
  } else {
    Hide();
  }
  _subjectOk.OnNext();
}

void GuideDialogInventoryEmpty::Show() {
  if (const auto view = GetComponent<UIView>()) view->Show();
}

void GuideDialogInventoryEmpty::Hide() {
  const auto view = GetComponent<UIView>();
  if (view && view->IsVisible()) view->Hide();
}

void GuideDialogInventoryEmpty::OnEnable() {
  using MessageBroker::Receive;
  _watch = Streams::AnyOf(Receive<UIViewPush>(), Receive<UIViewPop>(), Streams::Timer(Seconds),
                          ScreenController::Instance()->ScreenState().Skip(1))
               .First()
               .Subscribe(this, [this] { Hide(); });
}

void GuideDialogInventoryEmpty::OnDisable() { _watch.Dispose(); }
