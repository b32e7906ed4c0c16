#include "base/disposable.h"
#include "engine/render/graphic.h"
#include "engine/scene/component.h"
#include "lobby/guide/guide_dialog.h"

namespace {

/// Fades a text out while the guide's box stands over part of it, so that no half-hidden line shows around the box.
class HiddenByGuideDialog final : public Component {
 private:
  void OnEnable() override {
    _graphic = GetComponent<Graphic>();
    if (!_graphic) return;
    _alpha = _graphic->Alpha();
    _watch = GuideDialog::IsShown().Subscribe(this, [this](bool shown) {
      if (_graphic) _graphic->SetAlpha(shown ? 0 : _alpha);
    });
  }
  void OnDisable() override {
    _watch.Dispose();
    if (_graphic) _graphic->SetAlpha(_alpha);
  }

  Ref<Graphic> _graphic;
  float _alpha = 1;
  Disposable _watch;
};

}  // namespace

REGISTER_COMPONENT(HiddenByGuideDialog);
