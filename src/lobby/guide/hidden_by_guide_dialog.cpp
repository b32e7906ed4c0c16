#include "base/disposable.h"
#include "engine/render/graphic.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"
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

/// Moves a line of the info card into the free part of the card while the guide's box lies over the card's left, so
/// that the box never hides what it talks about. `At` is the line's anchored place then, `Width` its room.
class ClearOfGuideDialog final : public Component {
 public:
  void Describe(Fields& f) override {
    f("At", _at);
    f("Width", _width);
  }

 private:
  void OnEnable() override {
    Transform& transform = GetTransform();
    _home = transform.AnchoredPosition();
    _homeSize = transform.SizeDelta();
    _watch = GuideDialog::IsShownLow().Subscribe(this, [this](bool low) { Place(low); });
  }
  void OnDisable() override {
    _watch.Dispose();
    Place(false);
  }
  void Place(bool aside) {
    Transform& transform = GetTransform();
    transform.SetAnchoredPosition(aside ? _at : _home);
    transform.SetSizeDelta(aside ? Vector2(_width, _homeSize.y) : _homeSize);
  }

  Vector2 _at;
  float _width = 0;
  Vector2 _home, _homeSize;
  Disposable _watch;
};

}  // namespace

REGISTER_COMPONENT(HiddenByGuideDialog);
REGISTER_COMPONENT(ClearOfGuideDialog);
