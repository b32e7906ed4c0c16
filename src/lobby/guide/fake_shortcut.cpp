// An object that outlives every scene and does nothing of its own: the device's home-screen shortcuts find it
// whichever scene is open.

#include "base/singleton.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"

namespace {

class FakeShortcut final : public Component {
 private:
  void OnWake() override {
    // The title comes again after a relaunch, with another: one is enough.
    Ref<FakeShortcut>& kept = Global<Ref<FakeShortcut>>();
    if (kept && kept.Get() != this) {
      GetObject().Destroy();
      return;
    }
    kept = Ref<FakeShortcut>(this);
    GetObject().KeepAcrossScenes();
  }
};

}  // namespace

REGISTER_COMPONENT(FakeShortcut);
