#include <gmock/gmock.h>

#include "cooking/state/messaging/controller_statistics.h"
#include "cooking/state/model/region_id.h"
#include "cooking/state/social/controller_game_request.h"
#include "cooking/state/social/controller_social.h"
#include "platform/share_kit.h"
#include "support/cooking_test.h"

namespace {

/// A network that takes everything and remembers it.
class RecordingShareKit final : public ShareKit {
 public:
  bool IsInitialized() const override { return true; }
  void AppRequest(const std::string& message, const std::vector<std::string>& to, const std::string&,
                  const Done& done) override {
    Requests.push_back({message, to});
    done({.Answered = true});
  }
  void ShareLink(const std::string& url, const std::string& title, const std::string&, const Done& done) override {
    Shares.push_back({url, title});
    done({.Answered = true});
  }

  std::vector<std::pair<std::string, std::vector<std::string>>> Requests;
  std::vector<std::pair<std::string, std::string>> Shares;
};

class GameRequestTest : public CookingTest {
 protected:
  GameRequestTest() { StartCooking(); }
  static Controller_Game_Request& Requests() { return *Controller_Game_Request::Instance(); }
  static UserInfo Friend(std::string facebookId) { return {.RaveId = "r" + facebookId, .FacebookId = facebookId}; }
};

TEST_F(GameRequestTest, EachRequestGoesToItsOwnRecipientsAndOneWithoutAnyIsNotSent) {
  RecordingShareKit& kit = ShareKit::Install(std::make_unique<RecordingShareKit>());
  std::vector<bool> answers;
  const auto record = [&](bool ok) { answers.push_back(ok); };
  Requests().SendRequest({Friend("ann"), Friend("bob")}, record);
  Requests().SendRequest({}, record);
  Requests().SendRequest({UserInfo{.RaveId = "nobody"}}, record);
  ASSERT_EQ(kit.Requests.size(), 1u) << "the second and third name nobody, so nothing goes";
  EXPECT_THAT(kit.Requests[0].second, testing::ElementsAre("ann", "bob"));
  EXPECT_EQ(kit.Requests[0].first, "Your friends are cooking without you. Come and join them!");
  EXPECT_THAT(answers, testing::ElementsAre(true, false, false));
  EXPECT_EQ(Requests().FacebookSdkVersion(), "15.1.0");
}

TEST_F(GameRequestTest, TheDesktopSharesNothingAndSaysSo) {
  EXPECT_EQ(Requests().FacebookSdkVersion(), "") << "no network kit has started";
  Controller_Social::Instance()->TryLogin({});
  RunSeconds(1);
  ASSERT_TRUE(Controller_Social::Instance()->IsFacebookLogged());
  EXPECT_FALSE(Requests().CanShareCafeComplete()) << "no kit to share with, so no share button";
  std::vector<bool> answers;
  Requests().SendRequest({Friend("ann")}, [&](bool ok) { answers.push_back(ok); });
  Requests().ShareCafeComplete(RegionId("NewYork", 0), [&](bool ok) { answers.push_back(ok); });
  EXPECT_THAT(answers, testing::ElementsAre(false, false));
}

TEST_F(GameRequestTest, AFinishedRestaurantIsSharedWithItsTownsPictureAndReported) {
  RecordingShareKit& kit = ShareKit::Install(std::make_unique<RecordingShareKit>());
  Requests().ShareCafeComplete(RegionId("NewYork", 0), {});
  ASSERT_EQ(kit.Shares.size(), 1u);
  const std::string& url = kit.Shares[0].first;
  EXPECT_TRUE(url.starts_with("http://services.invalid/share/?title=")) << url;
  EXPECT_THAT(url, testing::HasSubstr("cafe_%28NewYork%2C0%29.jpg")) << "the picture names the region";
  EXPECT_EQ(url.find('+'), std::string::npos);
  EXPECT_EQ(kit.Shares[0].second, "A restaurant is finished!");
  const auto& stats = Controller_Statistics::Instance()->LastEvent();
  EXPECT_EQ(stats.Details2, "share") << "reported as the share starts";
}

TEST_F(GameRequestTest, TheStreakAndTheCharityDriveShareTheirOwnPictureWordsAndReport) {
  struct Case {
    std::function<void(Controller_Game_Request&)> share;
    const char *picture, *title, *type, *name;
  };
  const Case cases[] = {
      {[](auto& r) { r.ShareMarathonComplete("7", {}); }, "serveStreak", "A serve streak to remember!", "ServeStreak",
       "Serve_Streak_7"},
      {[](auto& r) { r.ShareCharityEventComplete("2", {}); }, "pink_ribbon_event", "Cooking for a good cause!",
       "CharityEvent", "CharityEvent_2"},
  };
  for (const Case& c : cases) {
    RecordingShareKit& kit = ShareKit::Install(std::make_unique<RecordingShareKit>());
    c.share(Requests());
    ASSERT_EQ(kit.Shares.size(), 1u) << c.type;
    EXPECT_THAT(kit.Shares[0].first, testing::HasSubstr(c.picture));
    EXPECT_EQ(kit.Shares[0].second, c.title);
    const auto& stats = Controller_Statistics::Instance()->LastEvent();
    EXPECT_EQ(stats.Details2, "share") << c.type;
    EXPECT_EQ(stats.Details3, std::string("share_") + c.type + "_" + c.name);
  }
}

}  // namespace
