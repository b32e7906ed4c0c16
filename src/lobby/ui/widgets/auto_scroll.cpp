#include "engine/scene/scene_object.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_view.h"

namespace {

NAMED_ENUM(ScrollDir, BottomToTop = 1, TopToBottom, LeftToRight, RightToLeft);

/// Runs a list endlessly, like a ticker, by moving its entries from one end to the other.
class AutoScroll final : public Component {
 public:
  void Describe(Fields& f) override {
    f("Scroll", _scroll).Required();
    f("Direction", _direction);
    f("Step", _step);
    f("Space", _space);
    f("ItemSize", _itemSize);
  }

 private:
  bool IsVertical() const { return _direction == ScrollDir::BottomToTop || _direction == ScrollDir::TopToBottom; }
  float Along(Vector2 value) const { return IsVertical() ? value.y : value.x; }

  void OnStart() override {
    const Transform& content = _scroll->Content();
    if (const auto line = content.GetComponent<LinearLayout>()) {
      _space = line->Spacing;
      if (content.ChildCount() > 0) _itemSize = content.GetChild(0)->Size();
    } else if (const auto grid = content.GetComponent<GridLayout>()) {
      _space = Along(grid->Spacing);
      _itemSize = grid->CellSize;
      _itemsInLine = std::max({1, grid->Columns, grid->Rows});
    }
  }

  void OnLateUpdate() override {
    Transform& content = _scroll->Content();
    const float stride = Along(_itemSize) + _space;
    const float overflow = Along(content.Size() - _scroll->Viewport().Size());
    if (overflow <= stride) return;

    const bool rises = _direction == ScrollDir::BottomToTop || _direction == ScrollDir::LeftToRight;
    const Vector2 forward = (IsVertical() ? Vector2(0, 1) : Vector2(1, 0)) * (rises ? 1.f : -1.f);
    Vector2 position = content.AnchoredPosition() + forward * _step;
    const float turningPoint = IsVertical() ? overflow / 2 : -overflow / 2;
    if (rises ? Along(position) >= turningPoint : Along(position) <= turningPoint) {
      RecycleLine(content);
      position = position - forward * stride;
    }
    content.SetAnchoredPosition(position);
  }

  // A hidden entry takes no place in the layout: moving it alone would step the list back with nothing moved, so
  // hidden ones at the leaving end go along with the next shown one.
  void RecycleLine(Transform& content) const {
    const bool firstLeaves = _direction == ScrollDir::BottomToTop || _direction == ScrollDir::RightToLeft;
    const auto recycle = [&] {
      const Ref<Transform> leaving = content.GetChild(firstLeaves ? 0 : content.ChildCount() - 1);
      firstLeaves ? leaving->SetAsLastSibling() : leaving->SetAsFirstSibling();
      return leaving->GetObject().IsActiveSelf();
    };
    for (int i = 0; i < _itemsInLine; ++i) {
      bool shown = false;
      for (int moved = 0; moved < content.ChildCount() && !shown; ++moved) shown = recycle();
    }
  }

  Ref<ScrollView> _scroll;
  ScrollDir _direction = ScrollDir::BottomToTop;
  /// In each frame.
  float _step = 1;
  // The content's layout group replaces these.
  float _space = 0;
  Vector2 _itemSize;
  int _itemsInLine = 1;
};

}  // namespace

REGISTER_COMPONENT(AutoScroll);
