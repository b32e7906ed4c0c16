/*
 * Fills a row with copies of a template at the start, then slides them with the drag and carries a
 * copy that leaves one end round to the other. The bounds recorded in `OnStart` decide when that
 * happens, so it must run before the first drag.
 */
#include <vector>

#include "engine/input/pointer.h"
#include "engine/render/canvas.h"
#include "engine/scene/instantiate.h"

namespace {

/// A strip of copies that can be dragged sideways without end.
class LoopScrollView final : public Component, public IDragHandler {
 public:
  void Describe(Fields& f) override {
    f("ItemRender", _itemRender).Required();
    f("ItemCount", _itemCount);
    f("CellPadding", _cellPadding);
  }

  void OnDrag(const PointerEvent& event) override {
    // The drag comes in screen units but the copies move in world space, so both of its ends are
    // converted and subtracted.
    const float moved = (Canvas::ScreenToWorld(GetTransform(), event.Position) -
                         Canvas::ScreenToWorld(GetTransform(), event.Position - event.Delta))
                            .x;
    const float length = _stride * _itemCount;
    for (const Ref<Transform>& copy : _copies) {
      copy->SetPosition(copy->Position() + Vector3(moved, 0));
      Vector2 place = copy->AnchoredPosition();
      // With five copies and a stride of 110, places start at -110 to 330 and the loop is 550
      // long. A copy dragged to -225 passes the bound of -220 and moves to 325.
      if (place.x < _minPosiX - _stride) place.x += length;
      if (place.x > _maxPosiX + _stride) place.x -= length;
      copy->SetAnchoredPosition(place);
    }
  }

 private:
  void OnStart() override {
    if (_itemCount <= 0) _itemCount = 5;
    // Zero counts as unset, so a padding of exactly 0 becomes 10.
    if (_cellPadding == 0) _cellPadding = 10;
    _stride = _itemRender->Size().x + _cellPadding;
    for (int i = 0; i < _itemCount; ++i) {
      const Ref<Transform>& copy = _copies.emplace_back(Instantiate(_itemRender, &GetTransform()));
      copy->SetAnchoredPosition({_stride * (i - 1), 0});
      copy->SetActive(true);
    }
    _minPosiX = _copies.front()->AnchoredPosition().x;
    _maxPosiX = _copies.back()->AnchoredPosition().x;
  }

  Ref<Transform> _itemRender;
  int _itemCount = 0;
  float _cellPadding = 0;
  float _stride = 0;
  std::vector<Ref<Transform>> _copies;
  float _minPosiX = 0;
  float _maxPosiX = 0;
};

}  // namespace

REGISTER_COMPONENT(LoopScrollView);
