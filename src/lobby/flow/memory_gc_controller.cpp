#include "base/observable.h"
#include "boot/lobby_bindings.h"
#include "lobby/flow/screen_controller.h"

namespace {

/// Marks the quiet moments at which the lobby could give memory back: at most one in three minutes.
class MemoryGCController final : public Service, public IInitializable {
 public:
  void Initialize() override {
    Streams::AnyOf(ScreenController::Instance()->ScreenState(), Streams::Interval(60))
        .ThrottleFirst(3 * 60)
        .DelayFrames(3)
        .Subscribe(this, &MemoryGCController::Collect);
  }

 private:
  /// Objects go with their last reference, so there is nothing to release.
  void Collect() {}
};

const LobbyController<MemoryGCController> Bound{LobbySlot::MemoryGCController};

}  // namespace
