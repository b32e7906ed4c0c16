// What the process sets up around its first scene.

#include "boot/runtime_init.h"
#include "base/message_broker.h"
#include "engine/render/display.h"
#include "engine/scene/application.h"
#include "platform/key_value_store.h"
#include "platform/sign_in.h"

namespace {

void ActivateFacebook() {
  SignInKit& kit = SignInKit::Current();
  if (kit.IsFacebookReady()) return kit.ActivateApp();
  kit.StartFacebook([] {
    SignInKit::Current().SetAdvertiserTracking(KeyValueStore::Preferences().GetInt("ApplePermission_ATE") == 1);
    SignInKit::Current().ActivateApp();
    MessageBroker::Publish(MsgFaceBookInitialized{});
  });
}

// Our localisation keeps no language choice of its own to clear at start: the one the title and the language popup
// keep ("Localize") is the game's, and must last from one run to the next for the title to speak it.

const BootHook RuntimeInitApp{BootStage::AfterFirstScene, [] {
                                Display::SetSleepTimeout(Display::NeverSleep);
                                Display::SetVSyncCount(0);
                                Application::SetTargetFrameRate(60);
                              }};

const BootHook RuntimeInitFB{BootStage::AfterFirstScene, [] {
                               ActivateFacebook();
                               Application::PauseChanged().Add([](bool paused) {
                                 if (!paused) ActivateFacebook();
                               });
                             }};

}  // namespace
