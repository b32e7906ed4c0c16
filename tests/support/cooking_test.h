#pragma once

#include <string>

#include "cooking/state/core/controller_time.h"
#include "cooking/state/core/game_state.h"
#include "cooking/state/core/starter_common.h"
#include "engine/content/content_files.h"
#include "framework/xml/xml_document.h"
#include "support/lobby_test.h"

/// Drives the cooking state, and nothing else.
class TestStarter final : public Starter<TestStarter> {
  SceneTypes GetSceneType() const override { return SceneTypes::Start; }
};

/// The cooking state on a profile, with the built-in configs. `AddFile` before `StartCooking` replaces a config.
class CookingTest : public LobbyTest {
 protected:
  /// Returns once the first frames are over and the time service has answered. `profile` is as for `OpenLobby`.
  void StartCooking(const std::string& profile = "{}") {
    OpenLobby(profile);
    AddStarter();
  }
  /// For a profile that is open already, or for none.
  static void AddStarter() {
    SceneObject::Create("Starter")->AddComponent<TestStarter>();
    RunFrames(5);
  }
  /// Starts again from what has reached the stored profile, `away` later. What was not saved is lost.
  void RestartCooking(TimeSpan away = {}) {
    State().IsClientFromFuture = true;  // Nothing is saved on the way out.
    OpenLobby("");
    Skip(away);
    GameState::TryCreateWithDocumentPath({});
    AddStarter();
  }
  /// Starts again from a profile text, as a kill would leave it.
  void RestartFrom(const std::string& profile) {
    State().IsClientFromFuture = true;
    UserProfileSaveController::Save(profile, false);
    OpenLobby("");
    GameState::TryCreateWithDocumentPath({});
    AddStarter();
  }
  /// As the script command does. Run a frame for the controllers to notice.
  static void Skip(TimeSpan span) {
    Clock::Advance(span);
    FrameTime::SkipRealTime(span.TotalSeconds());
  }

  static GameState& State() { return *GameState::Instance(); }
  /// Unless it lists its own, it gets the built-in bundles, which the state fetches as it starts.
  static void SetDefs(std::string_view xml) {
    constexpr const char* Path = "Configs/Configs/DefsConfig.xml";
    const XmlDocument defs = XmlDocument::Parse(xml), builtIn = XmlDocument::Parse(ContentFiles::Read(Path));
    if (!defs.Root().SelectFirstNode("bundles")) defs.Root().AddCopy(builtIn.Root().SelectFirstNode("bundles"));
    AddFile(Path, defs.Root().OuterXml());
  }
  /// The built-in defs, with the text from the first `open` through the first `close` after it replaced by `section`.
  static void SetDefsSection(std::string_view open, std::string_view close, std::string_view section) {
    std::string defs = ContentFiles::Read("Configs/Configs/DefsConfig.xml");
    const size_t from = defs.find(open), to = defs.find(close, from) + close.size();
    SetDefs(defs.replace(from, to - from, section));
  }
  /// A purchase config of the test's own. It holds none of the personal offers' packs, so the offers are off.
  static void UsePurchases(std::string_view purchases) {
    const XmlDocument defs = XmlDocument::Parse(ContentFiles::Read("Configs/Configs/DefsConfig.xml"));
    defs.Root().SelectFirstNode("features").AddAttrValue("offers", false);
    SetDefs(defs.Root().OuterXml());
    AddFile("Configs/Purchases/PurchasesConfig.xml", purchases);
  }
  /// The built-in defs with the server's sale calendar switched on, over a purchase and a sale config of the test's
  /// own. Those hold none of the personal offers' packs, so the offers are off.
  static void UseSales(std::string_view purchases, std::string_view sales) {
    const XmlDocument defs = XmlDocument::Parse(ContentFiles::Read("Configs/Configs/DefsConfig.xml"));
    defs.Root().SelectFirstNode("features").AddAttrValue("cdn_sales", true);
    defs.Root().SelectFirstNode("features").AddAttrValue("offers", false);
    SetDefs(defs.Root().OuterXml());
    AddFile("Configs/Purchases/PurchasesConfig.xml", purchases);
    AddFile("Configs/Purchases/SaleConfig.xml", sales);
  }
};
