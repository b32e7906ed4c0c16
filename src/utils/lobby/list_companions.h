#pragma once

#include <vector>

#include "base/disposable.h"
#include "base/signal.h"
#include "engine/scene/component.h"

class Image;
class SceneObject;
class ScrollView;
class Slider;
class VirtualList;

/// A slider that follows a list's scroll position, and may fade out while the list rests.
class EnhancedScrollbar final : public Component {
 public:
  void Describe(Fields& f) override;
  void Init(const Ref<ScrollView>& scroller);

 private:
  void OnDisable() override;
  void OnScrolled();
  void FadeImages(bool onOff);

  std::vector<Ref<Image>> _images;
  bool _autoHide = false;
  Ref<Slider> _slider;
  Ref<ScrollView> _scroller;
  ListenerToken _listener = ListenerToken::None;
  Disposable _timer;
  std::vector<float> _imageMaxAlphas;
  bool _shown = false;
};

/// Switches its object on one side of a virtual list's scroll position, as a "back to top" button needs.
class EnhancedScrollActiveObject final : public Component {
 public:
  void Describe(Fields& f) override;

 private:
  void OnStart() override;
  void OnScrolled();

  Ref<VirtualList> _scroller;
  float _changeValue = 0;
  /// Active from that position on, rather than before it.
  bool _isActive = false;
};

/// Shows an arrow at each end of a vertical list that has more beyond it, so that a card cut at the list's edge reads
/// as more to scroll to rather than as hidden; a tap on an arrow scrolls that way by most of a view.
class ScrollMoreArrows final : public Component {
 public:
  void Describe(Fields& f) override;

 private:
  void OnWake() override;
  void OnUpdate() override;
  void Bind(const Ref<SceneObject>& arrow, bool below);
  void Step(bool below);

  Ref<ScrollView> _scroll;
  Ref<SceneObject> _up;
  Ref<SceneObject> _down;
};
