#include <gtest/gtest.h>

#include "boot/profile/user_data.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "support/lobby_test.h"
#include "utils/core/extensions.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

/// The lobby's cooking shop on its boosters tab, for a player without gems.
class CookShopPopupTest : public LobbyTest {
 protected:
  void SetUp() override {
    OpenGameScene(R"({"IsFirstPlay":1,"Jewel":0})");
    RunSeconds(2);
    UIViewController::ShowView(ViewDB::CookShop);
    RunSeconds(1);
    Get<Button>("CookShop/Panel/Body/Tabs/BoostersTab")->OnClick.Invoke();
    RunSeconds(1);
  }
  /// The price labels of the booster cards shown.
  static std::vector<Ref<Text>> Prices() {
    std::vector<Ref<Text>> prices;
    for (const auto& card : Get<Transform>("CookShop/Panel/Body/Boosters/List/Scroll/Content")->Children()) {
      if (!card->GetObject().IsActiveSelf() || !card->Find("Buy/Price")) continue;
      prices.push_back(card->Find("Buy/Price")->GetComponent<Text>());
    }
    return prices;
  }
};

// A pack that costs more gems than the player has reads in red; a tap on any card colours every price again.
TEST_F(CookShopPopupTest, APriceOutOfReachIsRedAndEveryPriceIsColouredAgainAfterATap) {
  const std::vector<Ref<Text>> prices = Prices();
  ASSERT_FALSE(prices.empty());
  for (const auto& price : prices) EXPECT_EQ(price->GetColor(), Extensions::HexToColor("#f04242"));
  UserData::Instance()->Jewel = 100000;
  prices.front()->GetTransform().Parent()->GetComponent<Button>()->OnClick.Invoke();
  RunFrames(2);
  for (const auto& price : prices) EXPECT_EQ(price->GetColor(), Extensions::HexToColor("#f6f9fc"));
}

/// The lobby's cooking shop as it opens, on its packs tab.
class CookShopPacksTest : public LobbyTest {
 protected:
  void SetUp() override {
    OpenGameScene(R"({"IsFirstPlay":1,"Jewel":0})");
    RunSeconds(2);
    UIViewController::ShowView(ViewDB::CookShop);
    RunSeconds(1);
  }
  static int Shown(const char* row) {
    int shown = 0;
    for (const auto& card : Get<Transform>(std::string("CookShop/Panel/Body/Packs/Scroll/Row/") + row)->Children())
      shown += card->GetObject().IsActiveSelf();
    return shown;
  }
};

// The packs tab opens first, with two bundles and four spoon packs; "See all" shows every one and goes away.
TEST_F(CookShopPacksTest, ThePacksTabShowsTwoBundlesAndFourSpoonPacksUntilSeeAll) {
  ASSERT_TRUE(Get("CookShop/Panel/Body/Packs")->IsActiveSelf());
  EXPECT_EQ(Shown("Bundles"), 2);
  EXPECT_EQ(Shown("Spoons"), 4);
  ASSERT_TRUE(Get("Row/More")->IsActiveSelf());
  Get<Button>("Row/More")->OnClick.Invoke();
  RunSeconds(1);
  EXPECT_GT(Shown("Bundles") + Shown("Spoons"), 6);
  EXPECT_FALSE(Get("Row/More")->IsActiveSelf());
}

}  // namespace
