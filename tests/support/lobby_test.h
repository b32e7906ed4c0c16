#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "base/format.h"
#include "boot/profile/user_data.h"
#include "boot/profile/user_profile_save_controller.h"
#include "cooking/state/flow/controller_sprite_setup.h"
#include "engine/injection/context.h"
#include "engine/scene/scenes.h"
#include "support/fake_http.h"
#include "support/ui_test.h"

/// The lobby's container with every controller, on a profile of the test's choice and the local services.
class LobbyTest : public UiTest {
 protected:
  /// The controllers alone, started, with `objects` on a canvas. `profile` is JSON; what it leaves out is as for a new
  /// player, and an empty text keeps the profile that is stored.
  void OpenLobby(const std::string& profile = "{}", const std::string& objects = {}) {
    StoreProfile(profile);
    OpenCanvas(objects, "<Object name='Context'><SceneContext/><GameInstaller/></Object>");
  }
  /// The real scene, with its views.
  void OpenGameScene(const std::string& profile = "{}") {
    StoreProfile(profile);
    Scenes::LoadNow("GameScene");
    RunFrames();
    WaitForCitySprites();
  }
  /// The game shows the lobby behind its loading screen, by when the first city's pictures, which coin rows draw,
  /// have arrived.
  static void WaitForCitySprites() {
    const Ref<Controller_Sprite_Setup> sprites = Controller_Sprite_Setup::Instance();
    if (!sprites) return;
    auto arrived = std::make_shared<bool>(false);
    sprites->GetSetup_SpriteAsync(Controller_Sprite_Setup::DefaultSetupName,
                                  [arrived](const Ref<Setup_Sprite>&) { *arrived = true; });
    for (int frame = 0; frame < 600 && !*arrived; ++frame) RunFrames();
  }

  static Container& Lobby() { return Injection::ContainerOf(*Get("Context")); }
  template <class T>
  static Injected<T> Resolve() {
    return Lobby().Resolve<T>();
  }
  static UserData& User() { return *UserData::Instance(); }

  FakeHttp& _http = FakeHttp::Install();
  /// Most tests are about a player past the lobby's opening tale, which holds dialogues and taps back. When it is
  /// off, a profile that brings no cooking save gets one that has told it.
  bool OpeningTale = false;

 private:
  void StoreProfile(std::string profile) const {
    if (profile.empty()) return;
    if (!OpeningTale && profile.starts_with('{') && profile.find("CookSaveData") == std::string::npos) {
      const std::string told =
          R"("CookSaveData":"<root><tutorial><tutorial name=\"Story\" value=\"true\"/></tutorial></root>")";
      profile.insert(1, profile.size() > 2 ? told + "," : told);
    }
    UserProfileSaveController::Save(profile, false);
  }
};

/// A profile past the first start whose cooking save holds `save`: the XML inside its root, quotes escaped for JSON.
inline std::string CookSaveProfile(std::string_view save) {
  return Format(R"({{"IsFirstPlay":1,"CookSaveData":"<root client=\"10000\" version=\"7\">{0}</root>"}})", save);
}

/// A region's progress with its first `levels` levels won with three stars.
inline std::string WonLevels(int levels) {
  std::string progress;
  for (int i = 0; i < levels; ++i) progress += Format("{0},100,3|", i);
  return progress;
}
