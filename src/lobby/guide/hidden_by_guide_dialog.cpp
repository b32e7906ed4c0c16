#include <string>

#include "base/disposable.h"
#include "engine/render/graphic.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "lobby/guide/guide_dialog.h"

namespace {

/// Fades a text out while the guide's box stands over part of it, so that no half-hidden line shows around the box.
/// With `Low`, only while the box lies low over the left of the board's info card; with `Reverse`, the graphic shows
/// only then instead, as the card's right part does while its whole is hidden.
class HiddenByGuideDialog final : public Component {
 public:
  void Describe(Fields& f) override {
    f("Low", _low);
    f("Reverse", _reverse);
  }

 private:
  void OnEnable() override {
    _graphic = GetComponent<Graphic>();
    if (!_graphic) return;
    _alpha = _graphic->Alpha();
    _watch = (_low ? GuideDialog::IsShownLow() : GuideDialog::IsShown()).Subscribe(this, [this](bool shown) {
      if (_graphic) _graphic->SetAlpha(shown != _reverse ? 0 : _alpha);
    });
  }
  void OnDisable() override {
    _watch.Dispose();
    if (_graphic) _graphic->SetAlpha(_alpha);
  }

  bool _low = false;
  bool _reverse = false;
  Ref<Graphic> _graphic;
  float _alpha = 1;
  Disposable _watch;
};

/// Moves a line of the info card into the free part of the card while the guide's box lies over the card's left, so
/// that the box never hides what it talks about. `At` is the line's anchored place then, `Width` its room. When the
/// buttons of `Crowd` spread into that room (a mixer's needs, an advert beside the sale), the line fades instead of
/// showing half under them. `Crowd` is a path under the nearest ancestor that holds it, since the buttons live in
/// another template of the card.
class ClearOfGuideDialog final : public Component {
 public:
  void Describe(Fields& f) override {
    f("At", _at);
    f("Width", _width);
    f("Crowd", _crowdPath);
  }

 private:
  void OnEnable() override {
    Transform& transform = GetTransform();
    _home = transform.AnchoredPosition();
    _homeSize = transform.SizeDelta();
    _graphic = GetComponent<Graphic>();
    if (_graphic) _alpha = _graphic->Alpha();
    _crowd = {};
    for (Ref<Transform> up = transform.Parent(); up && !_crowdPath.empty() && !_crowd; up = up->Parent()) {
      _crowd = up->Find(_crowdPath);
    }
    _watch = GuideDialog::IsShownLow().Subscribe(this, [this](bool low) { Place(low); });
  }
  void OnDisable() override {
    _watch.Dispose();
    Place(false);
  }
  void OnLateUpdate() override {
    if (_graphic) _graphic->SetAlpha(_aside && Crowded() ? 0 : _alpha);
  }
  void Place(bool aside) {
    _aside = aside;
    Transform& transform = GetTransform();
    transform.SetAnchoredPosition(aside ? _at : _home);
    transform.SetSizeDelta(aside ? Vector2(_width, _homeSize.y) : _homeSize);
    OnLateUpdate();
  }
  bool Crowded() const {
    if (!_crowd) return false;
    const Rect line = GetTransform().WorldRect();
    for (int i = 0; i < _crowd->ChildCount(); ++i) {
      const Ref<Transform> child = _crowd->GetChild(i);
      if (child && child->GetObject().IsActiveInHierarchy() && child->WorldRect().Overlaps(line)) return true;
    }
    return false;
  }

  Vector2 _at;
  float _width = 0;
  std::string _crowdPath;
  Ref<Transform> _crowd;
  Vector2 _home, _homeSize;
  Ref<Graphic> _graphic;
  float _alpha = 1;
  bool _aside = false;
  Disposable _watch;
};

}  // namespace

REGISTER_COMPONENT(HiddenByGuideDialog);
REGISTER_COMPONENT(ClearOfGuideDialog);
