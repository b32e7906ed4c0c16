#include <gtest/gtest.h>

#include "cooking/state/economy/controller_custom_content.h"
#include "cooking/state/live_ops/controller_battle_pass.h"
#include "engine/content/content_files.h"
#include "engine/localization/localization.h"
#include "engine/render/text.h"
#include "lobby/features/offers/content_preview_popup.h"
#include "platform/device.h"
#include "support/lobby_test.h"
#include "views/prop_item.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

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

/// A purchase that brings spoons and two boosters, and a preview with a text for the spoons.
class ContentPreviewRewardsTest : public ContentPreviewPopupTest {
 protected:
  void SetUp() override {
    // In the place of the pass's preview, a bundle that ships with the game.
    AddFile("cooking/battle_pass/Holder_Content_Preview_Window.xml", R"(<Object name="Holder_Content_Preview_Window">
      <Holder_Content_Preview_Window/>
      <Object name="TxtReal" text=""/>
      <Object name="RewardContent" size="600 150">
        <HorizontalLayout/>
        <Object name="Template" use="lobby/regional/prop_item" active="false"/>
        <Object name="Tail" size="10 10"/>
      </Object>
    </Object>)");
    std::string purchases = ContentFiles::Read("Configs/Purchases/PurchasesConfig.xml");
    purchases.insert(purchases.rfind("</root>"), R"(<purchase name="preview_test" product_id="preview_test"
      price_tier="1.99" hidden="true"><reward real="20"><booster name="Cakes" value="2"/>
      <booster name="Freeze" value="3"/></reward></purchase>
      <purchase name="preview_pack" product_id="preview_pack" price_tier="4.99" hidden="true">
      <reward real="20" content="winter_lights"><booster name="Cakes" value="2"/></reward></purchase>)");
    AddFile("Configs/Purchases/PurchasesConfig.xml", purchases);
    ContentPreviewPopupTest::SetUp();
  }
};

// The copies stand in front of whatever the row held.
TEST_F(ContentPreviewRewardsTest, TheSpoonsFillTheirTextAndEachOtherRewardTakesASlot) {
  ContentPreviewPopup::Show(Pass().MainBundle(), "preview_test");
  RunSeconds(2);
  const std::string root = "ContentPreview/Panel/Body/Content/Holder_Content_Preview_Window/";
  EXPECT_EQ(Get<Text>(root + "TxtReal")->GetText(), "20");
  const Ref<Transform> row = Get<Transform>(root + "RewardContent");
  ASSERT_EQ(row->ChildCount(), 4);
  for (int i = 0; i < 2; ++i) {
    const SceneObject& slot = row->GetChild(i)->GetObject();
    EXPECT_TRUE(slot.IsActiveSelf()) << i;
    EXPECT_EQ(slot.GetComponent<PropItem>()->CountText()->GetText(), i == 0 ? "2" : "3");
  }
  EXPECT_EQ(row->GetChild(2)->GetObject().Name(), "Template");
}

// The pack is what the preview shows, so its reward takes no slot of the row.
TEST_F(ContentPreviewRewardsTest, ThePacksOwnRewardTakesNoSlot) {
  Controller_Custom_Content& packs = *Controller_Custom_Content::Instance();
  packs.DownloadPack("winter_lights");
  RunSeconds(1);
  ASSERT_TRUE(packs.IsContentPackDownloaded("winter_lights")) << "else its reward would have no row to leave out";
  ContentPreviewPopup::Show(Pass().MainBundle(), "preview_pack");
  RunSeconds(2);
  const std::string root = "ContentPreview/Panel/Body/Content/Holder_Content_Preview_Window/";
  EXPECT_EQ(Get<Text>(root + "TxtReal")->GetText(), "20");
  const Ref<Transform> row = Get<Transform>(root + "RewardContent");
  ASSERT_EQ(row->ChildCount(), 3) << "the cakes, the template and the tail";
  EXPECT_EQ(row->GetChild(0)->GetObject().GetComponent<PropItem>()->CountText()->GetText(), "2");
}

// The daily pass asks whether the preview opened; an unknown purchase opens nothing and must not say it did.
TEST_F(ContentPreviewRewardsTest, APreviewByPurchaseSaysWhetherItOpened) {
  EXPECT_FALSE(ContentPreviewPopup::ShowForPurchase("no_such_purchase"));
  RunSeconds(1);
  EXPECT_FALSE(UIViewController::CheckView(ViewDB::ContentPreview));
  EXPECT_TRUE(ContentPreviewPopup::ShowForPurchase("preview_test"));
  EXPECT_TRUE(UIViewController::CheckView(ViewDB::ContentPreview));
  // Its pack is named after the purchase, which no server has: the loader reports that.
  RunSeconds(2);
  TakeErrors();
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
