#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "boot/profile/profile_records.h"
#include "boot/profile/user_data.h"
#include "cooking/state/campaign/controller_factory.h"
#include "cooking/state/economy/controller_lives.h"
#include "economy/adverts/ads_controller.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "framework/xml/xml_document.h"
#include "lobby/features/cook_ad/cook_ad_local.h"
#include "lobby/ui/hud/event_column.h"
#include "platform/advert_kit.h"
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

// The event column's button stands once the profile's lesson is done, and opens the popup.
TEST_F(CookAdPopupTest, TheButtonStandsOnceTheProfilesLessonIsDoneAndOpensThePopup) {
  const EventEntry* entry = EventColumnEntry::Find("CookAd");
  ASSERT_TRUE(entry && entry->IsLive && entry->Open);
  UserData::Instance()->GameLockSetting->ProfileTutorialComplete = false;
  EXPECT_FALSE(entry->IsLive());
  UserData::Instance()->GameLockSetting->ProfileTutorialComplete = true;
  EXPECT_TRUE(entry->IsLive());
  entry->Open();
  RunSeconds(1);
  EXPECT_TRUE(UIViewController::CheckView(ViewDB::CookAd));
}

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

/// The whole lobby, whose effects fly a gift's pay to its counter.
class CookAdGiftsTest : public CookingTest {
 protected:
  void SetUp() override {
    OpenGameScene();
    RunSeconds(1);
  }
};

// A watched gift pays, counts once on its own record and waits out its cool-down, when a tap shows no advert.
TEST_F(CookAdGiftsTest, AWatchedGiftPaysAndWaitsOutItsCoolDown) {
  int adverts = 0;
  AdvertKit::Current().AdvertRequested.Add(
      this, [&](AdvertKit::Kind, const std::function<void(bool)>& closed) { ++adverts, closed(true); });
  AdsController::CheckInit();
  const int jewels = UserData::Instance()->Jewel.Value();
  UIViewController::ShowView(ViewDB::CookAd);
  RunSeconds(1);
  EXPECT_EQ(Get<Text>("GemGift/Count")->GetText(), "2 left today");
  EXPECT_EQ(Get<Text>("GemGift/Watch/Label")->GetText(), "Watch");
  Get<Button>("GemGift/Watch")->OnClick();
  RunFrames(3);
  EXPECT_EQ(adverts, 1);
  EXPECT_GT(UserData::Instance()->Jewel.Value(), jewels);
  const CookAdLocal& gifts = *UserData::Instance()->CookAdLocal;
  EXPECT_EQ(std::ranges::count(gifts.CookAds, std::string("Gem"), &CookAd::Key), 1);
  EXPECT_EQ(Get<Text>("GemGift/Count")->GetText(), "1 left today");
  EXPECT_EQ(Get<Text>("GemGift/Watch/Label")->GetText(), "59m 59s") << "an hour to wait";
  Get<Button>("GemGift/Watch")->OnClick();
  RunFrames(3);
  EXPECT_EQ(adverts, 1) << "no advert while the cool-down runs";
  EXPECT_EQ(Get<Text>("GemGift/Count")->GetText(), "1 left today");
}

// An empty cupcake oven offers a cake for an advert, showing when it would bake one; a watched advert fills it.
TEST_F(CookAdPopupTest, AnEmptyOvensGiftCountsDownAndAWatchedAdvertBakesACake) {
  Controller_Factory& oven = *Controller_Factory::Instance();
  oven.Load(XmlDocument::Parse("<root unlocked='true' cakes='0'/>").Root());
  ASSERT_TRUE(oven.IsUnlocked());
  std::function<void(bool)> close;
  AdvertKit::Current().AdvertRequested.Add(
      this, [&](AdvertKit::Kind, const std::function<void(bool)>& closed) { close = closed; });
  AdsController::CheckInit();
  UIViewController::ShowView(ViewDB::CookAd);
  RunSeconds(1);
  ASSERT_TRUE(Shown("List/Gift"));
  EXPECT_EQ(Get<Text>("List/Gift/Wait/Time")->GetText(), oven.CakesTimer().Pretty());
  EXPECT_THAT(Get<Text>("List/Gift/Wait/Time")->GetText(), testing::MatchesRegex("[0-9][0-9]:[0-9][0-9]:[0-9][0-9]"));
  Get<Button>("List/Gift/Watch")->OnClick();
  ASSERT_TRUE(close) << "the advert shows";
  close(false);
  RunFrames(3);
  EXPECT_EQ(oven.Cakes(), 0) << "an advert closed early gives nothing";
  close = {};
  Get<Button>("List/Gift/Watch")->OnClick();
  ASSERT_TRUE(close);
  close(true);
  RunFrames(3);
  EXPECT_EQ(oven.Cakes(), oven.CakesIncome());
  EXPECT_FALSE(Shown("List/Gift"));
  EXPECT_TRUE(UIViewController::CheckView(ViewDB::RegionalGits));
}

}  // namespace
