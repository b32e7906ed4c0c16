/*
 * Runs the promotion download with HTTP faked: the service's reply names two pictures, both are
 * fetched, and the promotion is published with a tracking link. Init begins an attempt and the
 * frames run after it let it finish, so canned answers must be set before Start.
 */
#include <gtest/gtest.h>

#include "backend/cross_promotion/game_ads_teleport.h"
#include "platform/encoding.h"
#include "support/engine_test.h"
#include "support/fake_http.h"

namespace {

/// Two by two pixels of brown.
const std::string Picture = Base64::Decode(
    "iVBORw0KGgoAAAANSUhEUgAAAAIAAAACCAYAAABytg0kAAAAEUlEQVR4nGM40eHyH4QZYAwAW/wKTXMBikUAAAAASUVORK5CYII=");

class CrossPromotion : public EngineTest {
 protected:
  // The default link already has a query, so the tracking parameters must be joined to it with an
  // ampersand.
  void Reply(bool success, const char* url = "https://example.com/app?id=3") {
    http.Answer("/common/api.php", {.Status = 200,
                                    .Body = std::string(R"({"success": )") + (success ? "true" : "false") +
                                            R"(, "data": {"show_lobby_icon_on": 1, "url": ")" + url +
                                            R"(", "icon_image": "https://cdn.example/icon.png",
                                                          "banner_image": "https://cdn.example/banner.png"}})"});
  }
  // Null until an attempt has succeeded.
  const GameAdsTeleportData* Published() { return GameAdsTeleport::Instance().Data().Value().get(); }
  void Start() {
    GameAdsTeleport::Instance().Init("vorabell", "get", "android", CROSS_PROMOTION_DISPLAY_PLACE::lobby_icon);
    RunFrames(5);
  }

  FakeHttp& http = FakeHttp::Install();
};

TEST_F(CrossPromotion, APromotionIsPublishedOnlyWithBothPicturesAndItsLinkNamesThisApp) {
  http.Answer("icon.png", {.Status = 200, .Body = Picture});
  http.Answer("banner.png", {.Status = 404});
  Reply(true);
  Start();
  EXPECT_FALSE(Published()) << "the banner is missing";

  Reply(false);
  http.Answer("banner.png", {.Status = 200, .Body = Picture});
  Start();
  EXPECT_FALSE(Published()) << "the service said no";

  Reply(true);
  Start();
  ASSERT_TRUE(Published());
  EXPECT_EQ(Published()->Data.show_lobby_icon_on, 1);
  EXPECT_TRUE(Published()->Icon);
  // The app key is put in capitals for the link, while the request below sends it as given.
  EXPECT_EQ(Published()->Url,
            "https://example.com/app?id=3&adgroup=VORABELL&creative=lobby_icon&c=VORABELL&psid=VORABELL&psn=VORABELL"
            "&pssid=lobby_icon&pssn=lobby_icon&kw=lobby_icon");
  // An attempt sends three requests, the service call first and then the pictures, so the call is
  // third from the end.
  EXPECT_EQ(http.Requests[http.Requests.size() - 3].Body, "device=android&app_key=vorabell&cmd=get");

  // A later attempt that fails leaves the promotion that was published.
  const GameAdsTeleportData* shown = Published();
  http.Answer("banner.png", {.Status = 404});
  Start();
  // The same object must still be published, not an equal copy.
  EXPECT_EQ(Published(), shown);
  Reply(false);
  Start();
  EXPECT_EQ(Published(), shown);
}

}  // namespace
