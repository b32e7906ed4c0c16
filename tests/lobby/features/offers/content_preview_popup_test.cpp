#include <gtest/gtest.h>

#include "cooking/state/live_ops/controller_battle_pass.h"
#include "engine/localization/localization.h"
#include "lobby/features/offers/content_preview_popup.h"
#include "lobby/ui/views/ui_view_controller.h"
#include "lobby/ui/views/view_db.h"
#include "platform/device.h"
#include "support/lobby_test.h"

namespace {

/// A new player, for whom the pass is still locked while its golden ticket is on sale.
class ContentPreviewPopupTest : public LobbyTest {
 protected:
  void SetUp() override {
    Device::Current().ToastRequested.Add(this, [this](const std::string& text) { _toasts.push_back(text); });
    OpenGameScene(R"({"IsFirstPlay":1})");
    RunSeconds(2);
  }
  static Controller_Battle_Pass& Pass() { return *Controller_Battle_Pass::Instance(); }

  std::vector<std::string> _toasts;
};

TEST_F(ContentPreviewPopupTest, TheGoldenTicketShowsTheShippedPassBeforeThePlayerMeetsThePass) {
  ASSERT_FALSE(Pass().IsEventActive());
  ContentPreviewPopup::Show(Pass().MainBundle(), Controller_Battle_Pass::PurchaseName);
  RunSeconds(2);
  EXPECT_TRUE(UIViewController::CheckView(ViewDB::ContentPreview));
  EXPECT_TRUE(Get("ContentPreview/Panel/Body/Content/Holder_Content_Preview_Window/BtnConfirm"));
  EXPECT_EQ(_http.Count("bundles.xml"), 0) << "the pass's bundle ships with the game";
  EXPECT_TRUE(_toasts.empty());
}

// Before, the popup stayed open and empty.
TEST_F(ContentPreviewPopupTest, APreviewThatCannotBeHadClosesAndSaysSo) {
  for (const char* bundle : {"", "no_such_bundle"}) {
    _toasts.clear();
    ContentPreviewPopup::Show(bundle, Controller_Battle_Pass::PurchaseName);
    RunSeconds(30);
    // A served bundle that the server lacks is the loader's to report; a request for none reports nothing.
    if (*bundle) TakeErrors();
    EXPECT_FALSE(UIViewController::CheckView(ViewDB::ContentPreview)) << bundle;
    EXPECT_EQ(_toasts, std::vector<std::string>{*Localization::Find("content_preview_unavailable")}) << bundle;
  }
}

}  // namespace
