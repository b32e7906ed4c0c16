#include <gtest/gtest.h>

#include "base/strings.h"
#include "cooking/state/economy/controller_custom_content.h"
#include "engine/content/content_files.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "lobby/ui/views/ui_view_controller.h"
#include "lobby/ui/views/view_db.h"
#include "support/lobby_test.h"

namespace {

constexpr const char* View = "UI/View/View - BattlePassBuy.xml";

/// The golden ticket's offer, with a content pack among its special rewards.
class BattlePassBuyTest : public LobbyTest {
 protected:
  void SetUp() override {
    std::string view = ContentFiles::Read(View);
    view = Strings::Replace(view, R"(SpecialRewards="@Ticket:BPSpecialReward")",
                            R"(SpecialRewards="@Ticket:BPSpecialReward @Pack:BPSpecialReward")");
    const size_t end = view.rfind("</Object>");
    view.insert(end, R"(<Object name="Pack"><BPSpecialReward Name="winter_lights" Have="@Have"/>
      <Object name="Have" active="false"/></Object>
)");
    AddFile(View, view);
    OpenGameScene(R"({"IsFirstPlay":1})");
    RunSeconds(2);
  }
  static bool Shown(std::string_view path) { return Get<Transform>(path)->GetObject().IsActiveSelf(); }
  static void Open() {
    UIViewController::ShowView(ViewDB::BattlePassBuy);
    RunSeconds(1);
  }
};

TEST_F(BattlePassBuyTest, AnOwnedSpecialRewardShowsTheOfferAsBought) {
  Open();
  EXPECT_TRUE(Shown("BattlePassBuy/Panel/Body/NoPurchase"));
  EXPECT_FALSE(Shown("BattlePassBuy/Panel/Body/Purchased"));
  EXPECT_FALSE(Shown("BattlePassBuy/Panel/Body/Pack/Have"));
  UIViewController::HideView(ViewDB::BattlePassBuy);
  RunSeconds(1);

  Controller_Custom_Content::Instance()->ObtainContent("winter_lights");
  Open();
  EXPECT_FALSE(Shown("BattlePassBuy/Panel/Body/NoPurchase"));
  EXPECT_TRUE(Shown("BattlePassBuy/Panel/Body/Purchased"));
  EXPECT_TRUE(Shown("BattlePassBuy/Panel/Body/Pack/Have")) << "the owned reward is marked";
}

}  // namespace
