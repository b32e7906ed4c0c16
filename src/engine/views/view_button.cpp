#include <string>

#include "base/exception.h"
#include "engine/input/input.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/views/ui_view.h"

namespace {

NAMED_ENUM(ViewAction, Hide, Show, Back);

/// Makes the button on its object hide or show a view, by default the one that it is in, or act as the back key.
class ViewButton final : public Component {
 public:
  void Describe(Fields& f) override {
    f("Action", _action);
    f("View", _view);
  }

 private:
  void OnWake() override { GetObject().GetOrAddComponent<Button>()->OnClick.Add(this, &ViewButton::Act); }

  void Act() {
    if (_action == ViewAction::Back) return Input::BackPressed()();
    const Ref<UIView> view = _view.empty() ? GetComponentInParent<UIView>() : UIView::Find(_view);
    if (!view) throw InvalidOperationException(GetObject().Path() + " finds no view '" + _view + "'");
    _action == ViewAction::Show ? view->Show() : view->Hide();
  }

  ViewAction _action = ViewAction::Hide;
  std::string _view;
};

}  // namespace

REGISTER_COMPONENT(ViewButton);
