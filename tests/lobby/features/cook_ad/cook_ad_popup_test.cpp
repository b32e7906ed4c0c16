#include <gtest/gtest.h>

#include "boot/profile/user_data.h"
#include "cooking/state/economy/controller_lives.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "lobby/features/cook_ad/cook_ad_local.h"
#include "support/cooking_test.h"
#include "utils/lobby/game_time.h"
#include "utils/lobby/term_format.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

class CookAdPopupTest : public CookingTest {
 protected:
  void SetUp() override { StartCooking(); }
  static bool Shown(const char* path) { return Get(std::string("Body/") + path)->IsActiveSelf(); }
};

// The life entry stands while the player has no life and goes as soon as one comes back, the popup still open; with
// nothing else to watch for, the list gives way to its "nothing" panel.
TEST_F(CookAdPopupTest, TheLifeEntryFollowsTheLivesAndAnEmptyListSaysSo) {
  while (Controller_Lives::Instance()->Lives() > 0) Controller_Lives::Instance()->DropLive();
  UIViewController::ShowView(ViewDB::CookAd);
  RunSeconds(1);
  ASSERT_TRUE(UIViewController::CheckView(ViewDB::CookAd));
  EXPECT_TRUE(Shown("List/LivesLack"));
  EXPECT_FALSE(Shown("Nothing"));
  Controller_Lives::Instance()->TryRestoreOneLive();
  RunFrames(2);
  EXPECT_FALSE(Shown("List/LivesLack"));
  EXPECT_TRUE(Shown("Nothing"));
}

// A gift watched as often as its row allows today is used up: its button gives way and none is left.
TEST_F(CookAdPopupTest, AGiftWatchedItsMostTimesTodayIsUsedUp) {
  CookAdLocal& gifts = *UserData::Instance()->CookAdLocal;
  gifts.CookAdDateTime = AppUtils::GetGameTime();
  gifts.GetCookAd("Gem").Count = 2;
  UIViewController::ShowView(ViewDB::CookAd);
  RunSeconds(1);
  EXPECT_TRUE(Shown("Gifts/GemGift/Done"));
  EXPECT_FALSE(Shown("Gifts/GemGift/Watch"));
  EXPECT_EQ(Get<Text>("GemGift/Count")->GetText(), AppUtils::TermFormat("ad_5", 0));
  EXPECT_TRUE(Shown("Gifts/GoldGift/Watch")) << "each gift keeps its own count";
}

}  // namespace
