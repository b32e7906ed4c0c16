#pragma once

#include "engine/scene/component.h"

class Slider;
class Text;

/// Covers the return from a kitchen, counting the last few percent until the lobby's region view is up.
class FakeLoading final : public Component {
 public:
  void Describe(Fields& f) override;

  /// Shows the cover, and ends when it has hidden itself: after a second at most.
  Task<> AsyncWaitHide();

 private:
  void OnWake() override;
  Task<> WatchForLobby();
  void Show(double percent);

  Ref<Text> _txtProgress;
  Ref<Slider> _imgProgress;
  Task<> _watcher;
  float _time = 0;
};
