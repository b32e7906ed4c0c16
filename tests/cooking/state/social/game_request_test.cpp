/*
 * Checks how Controller_Game_Request turns a friend request, a finished restaurant, a streak or an
 * ended event into a call on the installed share kit, and how it opens the like page. Fake kits
 * and a fake device write down what reaches them and reply before the call returns, so a test can
 * compare addresses, titles and answers straight after it. Fixtures put their config files,
 * definitions or texts in place before StartCooking; the tests then install the kit or device on
 * the running game. Share reports are read back through Controller_Statistics.
 */
#include <gmock/gmock.h>

#include "base/format.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/state/extra_maps/controller_diner.h"
#include "cooking/state/extra_maps/controller_extra_content_event.h"
#include "cooking/state/extra_maps/controller_large_ft.h"
#include "cooking/state/messaging/controller_statistics.h"
#include "cooking/state/social/controller_game_request.h"
#include "cooking/state/social/controller_social.h"
#include "engine/content/content_files.h"
#include "events/map_events.h"
#include "framework/config/configs_loader.h"
#include "framework/events/event_manager.h"
#include "framework/xml/xml_document.h"
#include "ids/region_id.h"
#include "platform/share_kit.h"
#include "support/cooking_test.h"
#include "support/fake_device.h"

namespace {

/// A network that takes everything and remembers it.
class RecordingShareKit final : public ShareKit {
 public:
  bool IsInitialized() const override { return true; }
  void AppRequest(const std::string& message, const std::vector<std::string>& to, const std::string&,
                  const Done& done) override {
    Requests.push_back({message, to});
    // Replies inside the call and leaves the cancel and error fields at their defaults, which the
    // controller counts as success. The Answer field below has no effect on app requests.
    done({.Answered = true});
  }
  void ShareLink(const std::string& url, const std::string& title, const std::string&, const Done& done) override {
    Shares.push_back({url, title});
    done(Answer);
  }

  // The reply given to the next ShareLink. A test overwrites it to play a cancelled or failed
  // share.
  ShareResult Answer{.Answered = true};

  // Message first, then the recipients in the order they were passed.
  std::vector<std::pair<std::string, std::vector<std::string>>> Requests;
  // Full share address first, then the title; the third argument of ShareLink is not kept.
  std::vector<std::pair<std::string, std::string>> Shares;
};

class GameRequestTest : public CookingTest {
 protected:
  void SetUp() override { StartCooking(); }
  static Controller_Game_Request& Requests() { return *Controller_Game_Request::Instance(); }
  // Gives the two ids different values, "rann" and "ann" for example, so a request sent to the
  // wrong one of them shows up in the recipient list.
  static UserInfo Friend(std::string facebookId) { return {.RaveId = "r" + facebookId, .FacebookId = facebookId}; }
};

/// A large food truck and a diner run whose pictures are their regions' own.
class GameRequestCustomSharingTest : public GameRequestTest {
 protected:
  // Replaces the base SetUp instead of calling it, because both event configs have to be added
  // before StartCooking runs.
  void SetUp() override {
    const std::string levels =
        "<level_info><level><sublevel><target type='dishes' count='3'/></sublevel></level></level_info>";
    for (const char* name : {"LargeFTConfig", "DinerConfig"}) {
      // Both files get the same run; only the config name differs. The use_custom_sharing
      // attribute and the region (NewYork,0) are what the picture address is later built from.
      AddFile(Format("Configs/Events/{0}.xml", name),
              Format(R"xml(<root><events><event cfg_ver="3" name="Run" region="(NewYork,0)" use_custom_sharing="true"
  start="2027-01-04 10-00" duration="48"><steps><step level_count="1"><reward real="1"/></step></steps></event>
</events><cities><city name="NewYork"><region>{0}</region></city></cities></root>)xml",
                     levels));
    }
    StartCooking();
    const Promise<> refresh = Context_Cooking::Instance().ConfigsLoader->DownloadNewestConfigs();
    // The download moves on as frames run, so it is pumped until the promise settles. The limit of
    // 600 frames keeps a download that never settles from hanging the test.
    for (int frame = 0; frame < 600 && refresh.IsPending(); ++frame) RunFrames(1);
    // The controllers take up the new configs after the download loop, not before it. The skipped
    // minute, the map opening and two more frames then let the runs become active, which the test
    // asserts before it shares anything.
    Controller_Large_FT::Instance()->TryRefreshConfig();
    Controller_Diner::Instance()->TryRefreshConfig();
    Skip(TimeSpan::FromMinutes(1));
    EventManager::Fire(Map_Open{});
    RunFrames(2);
  }
};

TEST_F(GameRequestTest, EachRequestGoesToItsOwnRecipientsAndOneWithoutAnyIsNotSent) {
  RecordingShareKit& kit = ShareKit::Install(std::make_unique<RecordingShareKit>());
  std::vector<bool> answers;
  const auto record = [&](bool ok) { answers.push_back(ok); };
  Requests().SendRequest({Friend("ann"), Friend("bob")}, record);
  Requests().SendRequest({}, record);
  // A user with a RaveId but no FacebookId cannot be addressed, so this list counts as empty just
  // like the one before it.
  Requests().SendRequest({UserInfo{.RaveId = "nobody"}}, record);
  ASSERT_EQ(kit.Requests.size(), 1u) << "the second and third name nobody, so nothing goes";
  EXPECT_THAT(kit.Requests[0].second, testing::ElementsAre("ann", "bob"));
  EXPECT_EQ(kit.Requests[0].first, "Your friends are cooking without you. Come and join them!");
  // A request that is not sent still calls back, with false, so a caller waiting for the answer is
  // not left hanging.
  EXPECT_THAT(answers, testing::ElementsAre(true, false, false));
  // The version can be read here because this kit reports itself initialized from the start.
  EXPECT_EQ(Requests().FacebookSdkVersion(), "15.1.0");
}

TEST_F(GameRequestTest, TheDesktopSharesNothingAndSaysSo) {
  EXPECT_EQ(Requests().FacebookSdkVersion(), "") << "no network kit has started";
  Controller_Social::Instance()->TryLogin({});
  // The login needs some frames to complete; the assertion after it would fail if it were checked
  // at once.
  RunSeconds(1);
  // With the login proven, the missing share button can be put down to the missing kit and not to
  // a signed-out player.
  ASSERT_TRUE(Controller_Social::Instance()->IsFacebookLogged());
  EXPECT_FALSE(Requests().CanShareCafeComplete()) << "no kit to share with, so no share button";
  std::vector<bool> answers;
  Requests().SendRequest({Friend("ann")}, [&](bool ok) { answers.push_back(ok); });
  Requests().ShareCafeComplete(RegionId("NewYork", 0), [&](bool ok) { answers.push_back(ok); });
  EXPECT_THAT(answers, testing::ElementsAre(false, false));
}

TEST_F(GameRequestTest, AFinishedRestaurantIsSharedWithItsTownsPictureAndReported) {
  RecordingShareKit& kit = ShareKit::Install(std::make_unique<RecordingShareKit>());
  // No callback is passed although the kit does answer, so the share has to cope with an empty
  // one.
  Requests().ShareCafeComplete(RegionId("NewYork", 0), {});
  ASSERT_EQ(kit.Shares.size(), 1u);
  const std::string& url = kit.Shares[0].first;
  EXPECT_TRUE(url.starts_with("http://services.invalid/share/?title=")) << url;
  // The region's text "(NewYork,0)" is percent-escaped inside the picture address: "(" becomes
  // %28, "," becomes %2C and ")" becomes %29.
  EXPECT_THAT(url, testing::HasSubstr("cafe_%28NewYork%2C0%29.jpg")) << "the picture names the region";
  // The title contains spaces, and a space must not reach the address as a plus sign.
  EXPECT_EQ(url.find('+'), std::string::npos);
  EXPECT_EQ(kit.Shares[0].second, "A restaurant is finished!");
  const auto& stats = Controller_Statistics::Instance()->LastEvent();
  EXPECT_EQ(stats.Details2, "share") << "reported as the share starts";
}

TEST_F(GameRequestTest, TheStreakAndTheCharityDriveShareTheirOwnPictureWordsAndReport) {
  // One row for each share method: the call itself, a part of the picture's name, the title shown,
  // and the two pieces that make up the reported detail.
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
    // A fresh kit for each case starts with an empty list, so a size of one counts this case's
    // share alone.
    RecordingShareKit& kit = ShareKit::Install(std::make_unique<RecordingShareKit>());
    c.share(Requests());
    ASSERT_EQ(kit.Shares.size(), 1u) << c.type;
    EXPECT_THAT(kit.Shares[0].first, testing::HasSubstr(c.picture));
    EXPECT_EQ(kit.Shares[0].second, c.title);
    const auto& stats = Controller_Statistics::Instance()->LastEvent();
    EXPECT_EQ(stats.Details2, "share") << c.type;
    // For the streak this gives "share_ServeStreak_Serve_Streak_7": the id "7" passed to the share
    // ends up at the end of the name.
    EXPECT_EQ(stats.Details3, std::string("share_") + c.type + "_" + c.name);
  }
}

// Each kind of run has its own picture and words; the big truck and the diner show their region when the run says so.
TEST_F(GameRequestTest, AnEndedEventSharesThePictureAndWordsOfItsKind) {
  struct Case {
    LevelType type;
    const char *picture, *title, *letter;
  };
  // The last row is the fallback: a type without a picture of its own uses the event's name as the
  // picture and has no letter.
  const Case cases[] = {
      {LevelType::ExtraMap, "fb%2Ffood_truck.jpg", "Event complete!", "e"},
      {LevelType::FoodCourt, "fb%2Ffood_court.jpg", "The food court is done!", "f"},
      {LevelType::LargeFT, "fb%2Fmega_food_truck.jpg", "Event complete!", "l"},
      {LevelType::Diner, "fb%2Fdiner.jpg", "Event complete!", "d"},
      {LevelType::Normal, "event_Bangkok_2_0", "Event complete!", ""},
  };
  for (const Case& c : cases) {
    RecordingShareKit& kit = ShareKit::Install(std::make_unique<RecordingShareKit>());
    Requests().ShareEventComplete(c.type, "event_Bangkok_2_0", {});
    ASSERT_EQ(kit.Shares.size(), 1u) << c.picture;
    EXPECT_THAT(kit.Shares[0].first, testing::HasSubstr(c.picture));
    EXPECT_EQ(kit.Shares[0].second, c.title) << c.picture;
    const auto& stats = Controller_Statistics::Instance()->LastEvent();
    // The letter sits between two underscores, so a food court reports
    // "share_f_event_Bangkok_2_0", while the fallback with its empty letter reports
    // "share__event_Bangkok_2_0" with a double underscore.
    EXPECT_EQ(stats.Details3, Format("share_{0}_event_Bangkok_2_0", c.letter)) << c.picture;
  }
}

TEST_F(GameRequestCustomSharingTest, TheBigTruckAndTheDinerShareTheirRegionsOwnPicture) {
  // Both runs must be active before sharing; otherwise a wrong picture could come from the setup
  // and not from the choice of picture.
  ASSERT_TRUE(Controller_Large_FT::Instance()->IsEventActive());
  ASSERT_TRUE(Controller_Diner::Instance()->IsEventActive());
  // Unescaped, the pictures are "fb/largeFoodTruck/(NewYork,0).jpg" and
  // "fb/diner/(NewYork,0).jpg". The truck's folder is not named like its general picture,
  // mega_food_truck.
  for (const auto& [type, picture] : {std::pair{LevelType::LargeFT, "fb%2FlargeFoodTruck%2F%28NewYork%2C0%29.jpg"},
                                      std::pair{LevelType::Diner, "fb%2Fdiner%2F%28NewYork%2C0%29.jpg"}}) {
    RecordingShareKit& kit = ShareKit::Install(std::make_unique<RecordingShareKit>());
    Requests().ShareEventComplete(type, "Run", {});
    ASSERT_EQ(kit.Shares.size(), 1u);
    EXPECT_THAT(kit.Shares[0].first, testing::HasSubstr(picture));
  }
}

/// Records the pages it is asked to open, on the platform it is told.
struct PageDevice final : Device {
  std::string PlatformName() const override { return Platform; }
  void OpenUrl(const std::string& url) override { Opened.push_back(url); }
  std::string Platform;
  std::vector<std::string> Opened;
};

/// The like button's pages of the two platforms told apart.
class GameRequestLikeTest : public GameRequestTest {
 protected:
  void SetUp() override {
    // Starts from the game's own definitions and changes just the two page addresses, so the other
    // settings stay as the content has them.
    const XmlDocument defs = XmlDocument::Parse(ContentFiles::Read("Configs/Configs/DefsConfig.xml"));
    const XmlNode requests = defs.Root().SelectFirstNode("game_requests");
    for (const auto& [name, page] : {std::pair{"fb_like_url_ios", "http://like.invalid/ios"},
                                     std::pair{"fb_like_url_android", "http://like.invalid/android"}}) {
      // Removed first, since an XML element may carry an attribute name once.
      requests.RemoveAttr(name);
      requests.AddAttrValue(name, std::string(page));
    }
    // The node edited above belongs to this document, so its text now holds both new pages. It is
    // handed over before the game starts.
    SetDefs(defs.Root().OuterXml());
    StartCooking();
  }
};

TEST_F(GameRequestLikeTest, TheLikeButtonOpensTheIPhonesPageOnAnIPhoneAndTheOtherPageElsewhere) {
  for (const auto& [platform, page] :
       {std::pair{"iOS", "http://like.invalid/ios"}, std::pair{"Android", "http://like.invalid/android"},
        std::pair{"Linux", "http://like.invalid/android"}}) {
    // Installed after the game has started, so the platform has to be looked up when the button is
    // pressed. A new device also begins with no opened pages.
    PageDevice& device = InstallDevice<PageDevice>();
    device.Platform = platform;
    Requests().SendLikeOnFb();
    EXPECT_THAT(device.Opened, testing::ElementsAre(page)) << platform;
  }
}

// The escaped space becomes "+", which the address then carries as "%2520"; a cancelled or failed share answers
// false.
TEST_F(GameRequestTest, TheShareAddressEscapesTwiceAndACancelAnswersFalse) {
  // A literal plus is escaped to %2B and so stays distinct from a space, which ends as %2520. The
  // base address is left as it is, while the picture's address is escaped whole, its colon and
  // slashes included.
  EXPECT_EQ(Controller_Native_Game_Request::ConvertShareUrl("http://x/s", "Two words", "a&b+", "http://p/q r.jpg"),
            "http://x/s?title=Two%2520words&description=a%26b%2B&image=http%3A%2F%2Fp%2Fq%2520r.jpg");
  RecordingShareKit& kit = ShareKit::Install(std::make_unique<RecordingShareKit>());
  std::vector<bool> answers;
  // Three ways to fail: cancelled, answered with an error, and a result left at its defaults.
  for (const ShareResult& answer : {ShareResult{.Answered = true, .Cancelled = true},
                                    ShareResult{.Answered = true, .Error = "busy"}, ShareResult{}}) {
    kit.Answer = answer;
    Requests().ShareMarathonComplete("7", [&](bool ok) { answers.push_back(ok); });
  }
  EXPECT_THAT(answers, testing::ElementsAre(false, false, false));
}

/// A network that starts when asked, and answers app requests as it is told.
class StartingShareKit final : public ShareKit {
 public:
  bool IsInitialized() const override { return Started; }
  // Calls ready before returning, so the work that waits for the kit is done by the time Init
  // returns.
  void Initialize(const std::function<void()>& ready) override {
    Started = true;
    ready();
  }
  void AppRequest(const std::string&, const std::vector<std::string>&, const std::string&, const Done& done) override {
    done(Answer);
  }
  void FeedShare(const std::string& link, const Done& done) override {
    Feeds.push_back(link);
    done({.Answered = true});
  }

  bool Started = false;
  ShareResult Answer{.Answered = true};
  std::vector<std::string> Feeds;
};

// The kit starts once and shares in its feed mode; its version shows only once it has started. A cancelled app
// request answers false, and a feed share carries the escaped address.
TEST_F(GameRequestTest, TheKitStartsInFeedModeAndACancelledRequestAnswersFalse) {
  StartingShareKit& kit = ShareKit::Install(std::make_unique<StartingShareKit>());
  EXPECT_EQ(Requests().FacebookSdkVersion(), "");
  // The kit was installed after the game started, so the test calls Init itself.
  Requests().Init();
  EXPECT_TRUE(kit.Started);
  EXPECT_EQ(kit.ShareMode(), ShareDialogMode::feed);
  EXPECT_EQ(Requests().FacebookSdkVersion(), "15.1.0");

  std::vector<bool> answers;
  // The plain answer comes last and yields true, which shows that the cancel and the error caused
  // the two refusals.
  for (const ShareResult& answer : {ShareResult{.Answered = true, .Cancelled = true},
                                    ShareResult{.Answered = true, .Error = "busy"}, ShareResult{.Answered = true}}) {
    kit.Answer = answer;
    Requests().SendRequest({Friend("ann")}, [&](bool ok) { answers.push_back(ok); });
  }
  EXPECT_THAT(answers, testing::ElementsAre(false, false, true));

  // The kit's feed call takes a single link, so title, description and picture all travel inside
  // the address.
  Requests().Native().FeedShare("http://x/s", "Two words", "d", "p", {});
  EXPECT_THAT(kit.Feeds, testing::ElementsAre("http://x/s?title=Two%2520words&description=d&image=p"));
}

/// A renovation running in New York, whose share has words of its own.
class GameRequestRenovationTest : public GameRequestTest {
 protected:
  void SetUp() override {
    AddFile("Configs/Events/ExtraContentEventConfig.xml",
            R"xml(<root><common unlock_level="(NewYork,0,0)"/><events>
  <event name="Road" region="(NewYork,0)" start="2027-01-04 10-00" duration="48" map_scene="Map_NewYork"/></events>
  <levels_defs><city name="NewYork"><region><level_info><level><sublevel><target type='dishes' count='3'/></sublevel>
  </level></level_info></region></city></levels_defs></root>)xml");
    const std::string path = "cooking/windows/requests.terms.xml";
    std::string terms = ContentFiles::Read(path);
    const std::string anchor = R"(<Term key="Cook/Requests/ShareEventComplete/Title">)";
    // Inserted just before an existing term, so the new ones become its siblings. If the anchor
    // were not found, insert would throw std::out_of_range and the setup would fail at once.
    terms.insert(terms.find(anchor), R"(<Term key="Cook/Requests/ShareNewYorkComplete/Title">New York shines!</Term>
  <Term key="Cook/Requests/ShareNewYorkComplete/Message">I renovated New York.</Term>
  )");
    // Added under the path it was read from, so the game starts with the extended texts.
    AddFile(path, terms);
    StartCooking();
    const Promise<> refresh = Context_Cooking::Instance().ConfigsLoader->DownloadNewestConfigs();
    for (int frame = 0; frame < 600 && refresh.IsPending(); ++frame) RunFrames(1);
    Controller_Extra_Content_Event::Instance()->TryRefreshConfig();
    Skip(TimeSpan::FromMinutes(1));
    EventManager::Fire(Map_Open{});
    RunFrames(2);
  }
};

// A renovation's share takes its words from the town's own name, as it stands; with none running, the events' words.
TEST_F(GameRequestRenovationTest, ARenovationSharesTheWordsNamedAfterItsTown) {
  // The town's name is the middle of the text key: "NewYork" leads to
  // "Cook/Requests/ShareNewYorkComplete/Title".
  ASSERT_EQ(Controller_Extra_Content_Event::Instance()->CurCityName(), "NewYork");
  RecordingShareKit& kit = ShareKit::Install(std::make_unique<RecordingShareKit>());
  Requests().ShareEventComplete(LevelType::ExtraContent, "Road", {});
  ASSERT_EQ(kit.Shares.size(), 1u);
  EXPECT_EQ(kit.Shares[0].second, "New York shines!");
  // The run lasts 48 hours, so 49 put the clock past its end; the frames that follow let the
  // controller drop the town's name.
  Skip(TimeSpan::FromHours(49));
  RunFrames(2);
  ASSERT_EQ(Controller_Extra_Content_Event::Instance()->CurCityName(), "");
  Requests().ShareEventComplete(LevelType::ExtraContent, "Road", {});
  // The same kit is still installed, so the second share adds to the first.
  ASSERT_EQ(kit.Shares.size(), 2u);
  EXPECT_EQ(kit.Shares[1].second, "Event complete!");
}

}  // namespace
