#pragma once

#include <string>

#include "lobby/flow/regional_controller.h"
#include "lobby/ui/regional/regional_popup.h"
#include "support/lobby_test.h"

/// A new player's region popup on the first city, at its first level; its later regions are all locked.
class NewPlayerRegionalTest : public LobbyTest {
 protected:
  void SetUp() override {
    LobbyTest::SetUp();
    OpenGameScene(R"({"IsFirstPlay":1})");
    _popup = UIViewController::ShowView<RegionalPopup>(ViewDB::Regional, std::string("NewYork"));
    _popup->Jump(LevelId("NewYork", 0, 0));
    RunSeconds(1);
  }

  Ref<RegionalPopup> _popup;
};
