#include <gtest/gtest.h>

#include <functional>
#include <regex>

#include "base/strings.h"
#include "cooking/state/core/configs.h"
#include "cooking/state/core/controller_defs.h"
#include "cooking/state/core/controller_time.h"
#include "cooking/state/economy/controller_balance.h"
#include "cooking/state/economy/controller_immortality.h"
#include "cooking/state/links/controller_deep_link.h"
#include "cooking/state/links/deeplink_manager.h"
#include "cooking/state/social/controller_social.h"
#include "cooking/ui/rewards/deeplink_promo_prize_window.h"
#include "cooking/ui/rewards/helper_collect.h"
#include "cooking/ui/window_events/event_deeplink_promo_window.h"
#include "cooking/ui/windows/manager_window.h"
#include "framework/context/service_settings.h"
#include "framework/xml/xml_document.h"
#include "ids/reward_info.h"
#include "platform/device.h"
#include "platform/encoding.h"
#include "platform/http.h"
#include "support/cooking_test.h"
#include "support/profile_writes.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class PromoCodes : public CookingTest {
 protected:
  void SetUp() override {
    CookingTest::SetUp();
    StartCooking();
    Controller_Social::Instance()->TryLogin({});
    RunFrames(5);
  }
  static int Spoons() { return Controller_Balance::Instance()->GetReal(); }
  static Controller_Deep_Link& Links() { return *Controller_Deep_Link::Instance(); }
  /// Opens the prize's window as its popup does, and closes it with `close`.
  void ShowAndClose(const std::function<void(Window_Deeplinking_Promo_Prize&)>& close) {
    Manager_Window::Instance().ShowWindow<Window_Deeplinking_Promo_Prize>(
        [](Window_Deeplinking_Promo_Prize& window) { window.Show(); });
    RunFrames(60);
    const Ref<Window_Deeplinking_Promo_Prize> window = FindComponent<Window_Deeplinking_Promo_Prize>();
    ASSERT_TRUE(window);
    close(*window);
    RunFrames(90);
  }
};

TEST_F(PromoCodes, AnIncomingLinkRedeemsItsCodeOnceAndTheNextTryMeetsTheUserLimit) {
  const int spoons = Spoons();
  Device::Current().ReceiveDeepLink("vorabell://reward/WELCOME");
  RunSeconds(1);
  EXPECT_EQ(_http.Count("/promotions/WELCOME/users/Fake_"), 1);
  // Its gift waits for its window, which opens on a map only.
  EXPECT_EQ(Spoons(), spoons);
  EXPECT_EQ(Links().RewardsQueueCount(), 1);
  EXPECT_EQ(Links().State.ProcessedDeeplinkPromoCodes, std::vector<std::string>{"WELCOME"});
  ShowAndClose([](Window_Deeplinking_Promo_Prize& window) { window.OnPressCollect(); });
  EXPECT_EQ(Spoons(), spoons + 50);
  EXPECT_EQ(Links().RewardsQueueCount(), 0);

  EXPECT_TRUE(DeeplinkManager::HandleDeepLink("vorabell://reward/WELCOME"));
  RunSeconds(1);
  EXPECT_EQ(Links().RewardsQueueCount(), 0);
  const auto errors = TakeErrors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Promo Response failed. (403 - UserMax)"), std::string::npos);
}

// The service redeems a code once for each player. An answer lost with the game is asked for again at the next
// start under the request that redeemed it, which the service answers as it did, and the code then pays once.
TEST_F(PromoCodes, AnAnswerLostWithTheGameIsAskedForAgainAndPaysOnce) {
  const int spoons = Spoons();
  _http.Answer("/promotions/", HttpResponse::Failed(HttpFailure::Timeout, "lost on the way back"));
  Device::Current().ReceiveDeepLink("vorabell://reward/WELCOME");
  RunSeconds(1);
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Promo Response failed. (0 - Unknown)")));
  ASSERT_EQ(Links().State.PendingPromoCodes.size(), 1u);
  ASSERT_EQ(_http.Services.Handle(_http.Requests.back()).Status, 200) << "the request itself reached the service";
  _http.ClearAnswers();

  RestartCooking();
  RunSeconds(1);
  EXPECT_TRUE(Links().State.PendingPromoCodes.empty());
  ASSERT_EQ(Links().RewardsQueueCount(), 1);
  ShowAndClose([](Window_Deeplinking_Promo_Prize& window) { window.OnPressCollect(); });
  EXPECT_EQ(Spoons(), spoons + 50);
  RestartCooking();
  RunSeconds(1);
  EXPECT_EQ(Links().RewardsQueueCount(), 0);
  EXPECT_EQ(Spoons(), spoons + 50) << "the credit and its claim were kept together";

  // Handed over again, the link is a new redemption, which the service refuses.
  EXPECT_TRUE(DeeplinkManager::HandleDeepLink("vorabell://reward/WELCOME"));
  RunSeconds(1);
  EXPECT_EQ(Links().RewardsQueueCount(), 0);
  EXPECT_TRUE(Links().State.PendingPromoCodes.empty());
  const auto errors = TakeErrors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("UserMax"), std::string::npos);
}

// A failure of the service's own may still have redeemed the code: it is logged, gives nothing yet and stays asked for.
TEST_F(PromoCodes, AServiceFailureIsLoggedAndTheCodeStaysAskedFor) {
  _http.Answer("/promotions/", {500, ""});
  Device::Current().ReceiveDeepLink("vorabell://reward/WELCOME");
  RunSeconds(1);
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Promo Response failed. (500 - Unknown)")));
  EXPECT_EQ(Links().RewardsQueueCount(), 0);
  EXPECT_EQ(Links().State.PendingPromoCodes.size(), 1u);
}

// Held in the queue while deep links are off, each accepted link shows the form it was reduced to.
TEST_F(PromoCodes, LinksAreReducedToEventAndCodeBeforeTheyAreQueued) {
  const_cast<DefsConfig&>(Controller_Defs::Instance()->Defs()).Deeplinking.Enabled = false;
  const std::pair<const char*, const char*> cases[] = {
      {"vorabell://reward/WELCOME", "reward/WELCOME"},
      {"BrenkVorabell://Reward/AB12?from=mail", "Reward/AB12"},
      {"VORABELL://reward/CHEF-77", "reward/CHEF"},
      {"/WELCOME", "/WELCOME"},
      {"settings", "settings"},
      {"vorabell://nothing/WELCOME", nullptr},
      {"https://example.com/reward/WELCOME", nullptr},
  };
  for (const auto& [link, queued] : cases) {
    DeeplinkManager::Reset();
    EXPECT_EQ(DeeplinkManager::HandleDeepLink(link), queued != nullptr) << link;
    if (!queued) {
      EXPECT_EQ(DeeplinkManager::DeeplinksInQueue(), 0) << link;
      continue;
    }
    ASSERT_EQ(DeeplinkManager::DeeplinksInQueue(), 1) << link;
    EXPECT_EQ(DeeplinkManager::QueuedDeeplinks()[0].Deeplink, queued) << link;
  }
  EXPECT_EQ(TakeErrors().size(), 2u);
}

TEST_F(PromoCodes, LinksAreCutToTheirCodeAndOtherCharactersNeverReachTheService) {
  EXPECT_TRUE(DeeplinkManager::HandleDeepLink("vorabell://reward/CHEFSTART-77?from=mail"));
  RunSeconds(1);
  EXPECT_EQ(_http.Count("/promotions/CHEFSTART/users/"), 1);
  EXPECT_FALSE(DeeplinkManager::HandleDeepLink("https://example.com/reward/WELCOME"));
  EXPECT_FALSE(DeeplinkManager::HandleDeepLink(""));
  TakeErrors();

  const int before = _http.Count("/promotions/");
  for (const std::string code : {"A/B", "A\"B", "A B", "../users", ""}) {
    EXPECT_FALSE(DeeplinkManager::PromoCodeRequest(code, {})) << code;
  }
  DeeplinkManager::OnPayloadDeepLink(R"({"deepLink":"promo\/WEL COME"})");
  RunSeconds(1);
  EXPECT_EQ(_http.Count("/promotions/"), before);
  // A deferred link is looked at only, even while links count and with a good code in it.
  Links().SetForceEnableDeeplinking(true);
  const int queued = DeeplinkManager::DeeplinksInQueue();
  DeeplinkManager::HandledDeferredDeeplink(R"({"deepLink":"promo\/WELCOME"})");
  RunSeconds(1);
  EXPECT_EQ(_http.Count("/promotions/"), before);
  EXPECT_EQ(DeeplinkManager::DeeplinksInQueue(), queued);

  // A signature made with another secret is refused by the service.
  ServiceSettings::Current().Override(R"({"promo_code_secret": "00000000000000000000000000000000"})");
  DeeplinkManager::OnPayloadDeepLink(R"({"deepLink":"promo\/WELCOME"})");
  RunSeconds(1);
  EXPECT_EQ(_http.Count("/promotions/WELCOME/"), 1);
  EXPECT_EQ(Links().RewardsQueueCount(), 1);  // the first code's gift, which waits for its window
  TakeErrors();
}

TEST_F(PromoCodes, WaitingRewardsAndProcessedCodesAreSavedAndReadBack) {
  Controller_Deep_Link::Info_Deep_Link_Reward reward(
      "SAVED", RedemptionRewardJson(
                   R"({"Spoons": 7, "rewards": [{"type": "Freeze", "amount": 2}, {"type": "Cakes", "amount": 1}]})"));
  Links().State.DeeplinkPromoRewardsQueue.push_back(reward);
  Links().State.ProcessedDeeplinkPromoCodes.push_back("SAVED");
  const XmlDocument document = XmlDocument::Parse("<root/>");
  Links().Save(document.Root());
  Links().State = {};
  Links().Load(document.Root());
  ASSERT_EQ(Links().RewardsQueueCount(), 1);
  const RedemptionRewardJson& read = Links().State.DeeplinkPromoRewardsQueue[0].Reward;
  EXPECT_EQ(Links().State.DeeplinkPromoRewardsQueue[0].PromoCode, "SAVED");
  EXPECT_EQ(read.SpoonsReward, 7);
  ASSERT_EQ(read.Rewards.size(), 2u);
  EXPECT_EQ(read.Rewards[0].Type, "Freeze");
  EXPECT_EQ(read.Rewards[0].Amount, 2);
  EXPECT_EQ(read.Rewards[1].Type, "Cakes");
  EXPECT_EQ(Links().State.ProcessedDeeplinkPromoCodes, std::vector<std::string>{"SAVED"});

  // What is missing reads as nothing; a saved record is read afresh, never added to.
  RedemptionRewardJson partial = read;
  partial.Load(XmlDocument::Parse(R"(<root><reward type="Freeze"/><reward amount="3"/></root>)").Root());
  EXPECT_EQ(partial.SpoonsReward, 0);
  ASSERT_EQ(partial.Rewards.size(), 2u);
  EXPECT_EQ(partial.Rewards[0].Amount, 0);
  EXPECT_EQ(partial.Rewards[1].Type, "");
  EXPECT_EQ(partial.Rewards[1].Amount, 3);

  // A waiting gift without its code still waits; a received code without one is a damaged state.
  Links().Load(XmlDocument::Parse(R"(<root><deeplink_promo_rewards_queue spoons="2"/></root>)").Root());
  ASSERT_EQ(Links().RewardsQueueCount(), 1);
  EXPECT_EQ(Links().State.DeeplinkPromoRewardsQueue[0].PromoCode, "");
  EXPECT_EQ(Links().State.DeeplinkPromoRewardsQueue[0].Reward.SpoonsReward, 2);
  EXPECT_ANY_THROW(Links().Load(XmlDocument::Parse(R"(<root><processed_deeplink_promo_codes/></root>)").Root()));
  EXPECT_ANY_THROW(
      Links().Load(XmlDocument::Parse(R"(<root><processed_deeplink_promo_codes promo_code=""/></root>)").Root()));
}

// The spoons are the premium currency; each entry that names a booster gives that many, not endless; others give none.
TEST(PromoRewardTest, ARedemptionGivesItsSpoonsAndTheBoostersItNames) {
  const RewardInfo reward =
      RedemptionRewardJson(
          R"({"SPOONS": 9, "Rewards": [{"type": "Freeze", "amount": 2}, {"type": "Gold", "amount": 5}], "extra": 1})")
          .Reward();
  EXPECT_EQ(reward.Price.Real, 9);
  EXPECT_EQ(reward.Price.Gold, 0);
  EXPECT_EQ(reward.Boosters, std::vector<RewardBoosterInfo>{RewardBoosterInfo(BoosterName::Freeze, 2)});
}

// The service's reply: a body of a 2xx or a 304 is read; a reward with nothing in it waits for nothing; any other
// reply is logged once with its status, and gives nothing.
TEST_F(PromoCodes, OnlyASuccessfulReplyWithSomethingInItWaitsToBeCollected) {
  struct Case {
    HttpResponse Reply;
    int Waiting;
    const char* Logged;
  };
  const Case cases[] = {
      {{200, R"({"Spoons": 50})"}, 50, nullptr},
      {{304, R"({"spoons": 4})"}, 4, nullptr},
      {{200, R"({"spoons": 0})"}, 0, nullptr},
      {{200, ""}, 0, "Promo Response failed. (200 - Unknown)"},
      {{500, R"({"errorCode": "GP7008", "errorMessage": "USERLIMIT"})"}, 0, "Promo Response failed. (500 - UserMax)"},
      {HttpResponse::Failed(HttpFailure::Timeout, "no answer"), 0, "Promo Response failed. (0 - Unknown)"},
  };
  for (const Case& c : cases) {
    Links().State = {};
    DeeplinkManager::OnPromoCodeDone(c.Reply, "GIFT");
    const std::vector<std::string> errors = TakeErrors();
    SCOPED_TRACE(c.Reply.Status);
    if (c.Waiting > 0) {
      ASSERT_EQ(Links().RewardsQueueCount(), 1);
      EXPECT_EQ(Links().State.DeeplinkPromoRewardsQueue[0].PromoCode, "GIFT");
      EXPECT_EQ(Links().State.DeeplinkPromoRewardsQueue[0].Reward.SpoonsReward, c.Waiting);
    } else {
      EXPECT_EQ(Links().RewardsQueueCount(), 0);
    }
    if (c.Logged) {
      ASSERT_EQ(errors.size(), 1u);
      EXPECT_NE(errors[0].find(c.Logged), std::string::npos) << errors[0];
    } else {
      EXPECT_TRUE(errors.empty());
    }
  }
}

// The request names the code and the player, and signs its id, the server's time (here moved on by an hour) and
// the path with the secret that the service shares.
TEST_F(PromoCodes, ARequestCarriesANewIdTheServersTimeAndTheirSignature) {
  Controller_Time::Instance()->AddHours(1);
  RunFrames(1);
  ASSERT_TRUE(DeeplinkManager::PromoCodeRequest("WELCOME", {}));
  const HttpRequest first = _http.Requests.back();
  ASSERT_TRUE(DeeplinkManager::PromoCodeRequest("WELCOME", {}));
  const HttpRequest second = _http.Requests.back();

  EXPECT_EQ(first.Method, HttpMethod::Get);
  const std::string user = Controller_Social::Instance()->CurrentUser().RaveId;
  ASSERT_FALSE(user.empty());
  EXPECT_TRUE(first.Url.ends_with("/redemption/v1/gameTokens//promotions/WELCOME/users/" + user)) << first.Url;
  const std::string id = first.Headers.Get("X-REQUEST-ID");
  EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}"))) << id;
  EXPECT_NE(second.Headers.Get("X-REQUEST-ID"), id);
  const std::string time = first.Headers.Get("X-REQUEST-TS");
  EXPECT_EQ(time, std::to_string(Controller_Time::Instance()->InterpolatedTime().ToUnixMilliseconds()));
  const std::string path = first.Url.substr(first.Url.find('/', first.Url.find("://") + 3));
  const std::string secret = ServiceSettings::Current().GetString("promo_code_secret");
  EXPECT_EQ(first.Headers.Get("X-SIGNATURE"),
            DeeplinkManager::ToSha256(id + "GET" + UrlText::EscapeForSignature(path) + time + secret));
  Controller_Time::Instance()->AddHours(-1);
  RunSeconds(1);
  TakeErrors();
}

TEST(PromoSignatureTest, TheSignatureTakesTheEscapedPathThenTheQueryAndIsLowerCaseHex) {
  EXPECT_EQ(DeeplinkManager::ToSha256("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(DeeplinkManager::Signature("id", "https://promo.test/v1/a b/c?x=1&y=2", "5", "s"),
            DeeplinkManager::ToSha256("idGET%2Fv1%2Fa+b%2Fcx=1&y=25s"));
  EXPECT_EQ(DeeplinkManager::Signature("id", "https://promo.test/v1", "5", "s"),
            DeeplinkManager::ToSha256("idGET%2Fv15s"));
}

// An attribution payload redeems a code only from a "deepLink" member of the form promo\/CODE.
TEST_F(PromoCodes, OnlyAnEscapedPromoLinkInAnAttributionPayloadRedeemsItsCode) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({"deepLink":"promo\/WELCOME"})", "WELCOME"},
      {R"({"campaign":"spring","deepLink":"pro\mo\/CHEFSTART"})", "CHEFSTART"},
      {R"({"deepLink":"reward\/WELCOME"})", nullptr},
      {R"({"deepLink":"promo/WELCOME"})", nullptr},
      {R"({"deeplink":"promo\/WELCOME"})", nullptr},
      // The code runs to the payload's last quote, and so holds characters no code has.
      {R"({"deepLink":"promo\/WELCOME","from":"mail"})", nullptr},
  };
  for (const auto& [payload, code] : cases) {
    const size_t before = _http.Requests.size();
    DeeplinkManager::OnPayloadDeepLink(payload);
    RunFrames(2);
    if (!code) {
      EXPECT_EQ(_http.Count("/promotions/"),
                std::count_if(_http.Requests.begin(), _http.Requests.begin() + before,
                              [](const HttpRequest& r) { return r.Url.find("/promotions/") != std::string::npos; }))
          << payload;
      continue;
    }
    ASSERT_GT(_http.Requests.size(), before) << payload;
    EXPECT_NE(_http.Requests.back().Url.find(std::string("/promotions/") + code + "/users/"), std::string::npos)
        << payload;
  }
  TakeErrors();
}

// Redeemed, the code is first written as asked for, then its gift in the write that forgets the request: a kill
// after any of these writes pays it once, from the waiting gift or from the request asked again.
TEST_F(PromoCodes, AKillAtAnyWriteOfARedemptionPaysTheCodeOnce) {
  State().ForceSave();
  const int spoons = Spoons();
  const std::vector<std::string> states = KillStates([&] {
    Device::Current().ReceiveDeepLink("vorabell://reward/WELCOME");
    RunSeconds(1);
  });
  ASSERT_EQ(Links().RewardsQueueCount(), 1);
  ASSERT_GT(states.size(), 2u) << "the request and its answer each reached the disk";
  for (size_t k = 0; k < states.size(); ++k) {
    RestartFrom(states[k]);
    RunSeconds(1);
    if (Links().RewardsQueueCount() > 0)
      ShowAndClose([](Window_Deeplinking_Promo_Prize& window) { window.OnPressCollect(); });
    EXPECT_EQ(Spoons(), spoons + (k == 0 ? 0 : 50)) << "after write " << k << " of " << states.size() - 1;
    EXPECT_EQ(Links().RewardsQueueCount(), 0) << k;
    EXPECT_TRUE(Links().State.PendingPromoCodes.empty()) << k;
  }
  TakeErrors();
}

// The service alone decides whether a code pays again; what it pays twice waits twice.
TEST(PromoErrorsTest, OnlyTheServicesOwnCodeNamesTheReasonARedemptionFailed) {
  using enum DeeplinkManager::PromoErrors;
  const std::pair<const char*, DeeplinkManager::PromoErrors> cases[] = {
      {R"({"errorCode": "GP7008", "errorMessage": "REDEMPTIONINTERVAL not reached"})", Wait},
      {R"({"errorCode": "GP7008", "errorMessage": "MAXREDEMPTIONS for the group"})", GroupMax},
      {R"({"errorCode": "GP7008", "errorMessage": "USERLIMIT: redeemed"})", UserMax},
      {R"({"errorCode": "GP7008", "errorMessage": "promotion is past end"})", Expired},
      {R"({"errorCode": "GP7008", "errorMessage": "promotion not started"})", NotStarted},
      {R"({"errorCode": "GP7008", "errorMessage": "something else"})", Unknown},
      {R"({"errorCode": "GP7001", "errorMessage": "USERLIMIT"})", Unknown},
      {R"({"errorCode": "GP7008"})", Unknown},
      {"not json", Unknown}};
  for (const auto& [reply, kind] : cases) EXPECT_EQ(DeeplinkManager::HandlePromoError(reply), kind) << reply;
}

TEST_F(PromoCodes, ACodeRedeemedTwiceWaitsTwice) {
  const Controller_Deep_Link::Info_Deep_Link_Reward reward("TWICE", RedemptionRewardJson(R"({"Spoons": 2})"));
  Links().TryEnqueueDeeplinkPromoReward(reward);
  Links().TryEnqueueDeeplinkPromoReward(reward);
  EXPECT_EQ(Links().RewardsQueueCount(), 2);
  EXPECT_EQ(Links().State.ProcessedDeeplinkPromoCodes, (std::vector<std::string>{"TWICE", "TWICE"}));
}

// Each showing peeks the first gift and each close claims the one it showed, however the window closes; endless
// hearts are credited as minutes and leave the copy that the collect window shows.
TEST_F(PromoCodes, WaitingGiftsAreCreditedOneByOneAsTheirWindowCloses) {
  Event_Deeplink_Promo_Reward_Window popup;
  EXPECT_EQ(popup.Priority, 13);
  Links().State.DeeplinkPromoRewardsQueue.emplace_back(
      "HEARTS", RedemptionRewardJson(R"({"Spoons": 7, "Rewards": [{"type": "Immortality", "amount": 60}]})"));
  Links().State.DeeplinkPromoRewardsQueue.emplace_back("SECOND", RedemptionRewardJson(R"({"Spoons": 3})"));
  const int spoons = Spoons();
  RunFrames(5);
  EXPECT_EQ(Spoons(), spoons);  // nothing is granted before its window closes
  EXPECT_FALSE(popup.HaveToShow);

  ShowAndClose([](Window_Deeplinking_Promo_Prize& window) { window.Controller().Kill(); });
  EXPECT_EQ(Spoons(), spoons + 7);
  EXPECT_GE(Controller_Immortality::Instance()->ImmortalTimer().Minutes(), 59);
  ASSERT_EQ(Links().RewardsQueueCount(), 1);
  EXPECT_EQ(Links().State.DeeplinkPromoRewardsQueue[0].PromoCode, "SECOND");
  ASSERT_TRUE(Helper_Collect::Instance().HasHolders());
  // The queue shows the minutes as its own heart, not as the booster the gift came with.
  const Holder_Reward& shown = Helper_Collect::Instance().Holders().back();
  EXPECT_TRUE(shown.HasImmortality);
  EXPECT_TRUE(shown.Info.Boosters.empty());

  ShowAndClose([](Window_Deeplinking_Promo_Prize& window) { window.OnPressCollect(); });
  EXPECT_EQ(Spoons(), spoons + 10);
  EXPECT_EQ(Links().RewardsQueueCount(), 0);

  // Shown with nothing waiting, it credits nothing.
  ShowAndClose([](Window_Deeplinking_Promo_Prize& window) { window.OnPressCollect(); });
  EXPECT_EQ(Spoons(), spoons + 10);
}

TEST_F(PromoCodes, AKillAfterAnyWriteOfACollectedGiftLeavesItCreditedOnceOrStillWaiting) {
  Links().State.DeeplinkPromoRewardsQueue.emplace_back("ONCE", RedemptionRewardJson(R"({"Spoons": 7})"));
  State().ForceSave();
  const int spoons = Spoons();
  const std::vector<std::string> states =
      KillStates([&] { ShowAndClose([](Window_Deeplinking_Promo_Prize& window) { window.OnPressCollect(); }); });
  ASSERT_EQ(Spoons(), spoons + 7);
  ASSERT_GT(states.size(), 1u) << "the gift reached the disk";
  for (size_t k = 0; k < states.size(); ++k) {
    RestartFrom(states[k]);
    if (Links().RewardsQueueCount() > 0)
      ShowAndClose([](Window_Deeplinking_Promo_Prize& window) { window.OnPressCollect(); });
    EXPECT_EQ(Spoons(), spoons + 7) << "after write " << k << " of " << states.size() - 1;
    EXPECT_EQ(Links().RewardsQueueCount(), 0) << k;
  }
}

// Switched off, waiting gifts stay saved but are not offered; switched on, they are offered again.
TEST_F(PromoCodes, WhileDeepLinksAreOffWaitingGiftsAreKeptButNotOffered) {
  bool& enabled = const_cast<DefsConfig&>(Controller_Defs::Instance()->Defs()).Deeplinking.Enabled;
  ASSERT_TRUE(enabled);
  Links().State.DeeplinkPromoRewardsQueue.emplace_back("LATER", RedemptionRewardJson(R"({"Spoons": 4})"));
  enabled = false;
  State().ForceSave();
  EXPECT_FALSE(Links().HaveDeeplinkPromoReward());
  EXPECT_EQ(Links().PeekDeepLinkPromoReward(), nullptr);
  RunSeconds(1);
  EXPECT_TRUE(Strings::Contains(User().CookSaveData + User().CookLocalSaveData, "LATER"));

  enabled = true;
  ASSERT_NE(Links().PeekDeepLinkPromoReward(), nullptr);
  EXPECT_EQ(Links().PeekDeepLinkPromoReward()->PromoCode, "LATER");
}

TEST_F(PromoCodes, WhileDeepLinksAreOffAnIncomingLinkWaitsUnasked) {
  bool& enabled = const_cast<DefsConfig&>(Controller_Defs::Instance()->Defs()).Deeplinking.Enabled;
  enabled = false;
  Device::Current().ReceiveDeepLink("vorabell://reward/WELCOME");
  RunSeconds(1);
  EXPECT_EQ(_http.Count("/promotions/WELCOME/"), 0);
  EXPECT_EQ(Links().RewardsQueueCount(), 0);

  enabled = true;
  RunSeconds(1);
  EXPECT_EQ(_http.Count("/promotions/WELCOME/"), 1);
  EXPECT_EQ(Links().RewardsQueueCount(), 1);
}

// The force switch is a tester's: it turns deep links on only behind the debug gate.
TEST_F(PromoCodes, TheForceSwitchCountsOnlyBehindTheDebugGate) {
  const_cast<DefsConfig&>(Controller_Defs::Instance()->Defs()).Deeplinking.Enabled = false;
  Links().SetForceEnableDeeplinking(true);
  Configs::Current().EnableDebugGUI = false;
  EXPECT_FALSE(Links().IsDeepLinkingEnable());
  Configs::Current().EnableDebugGUI = true;
  EXPECT_TRUE(Links().IsDeepLinkingEnable());
  Configs::Current().EnableDebugGUI = false;
}

// Switched off while its window is open, a gift is still taken off the queue as it is credited: left there, it would
// be credited again once deep links come back.
TEST_F(PromoCodes, AGiftWhoseWindowClosesWhileDeepLinksAreOffIsCreditedOnce) {
  bool& enabled = const_cast<DefsConfig&>(Controller_Defs::Instance()->Defs()).Deeplinking.Enabled;
  Links().State.DeeplinkPromoRewardsQueue.emplace_back("OPEN", RedemptionRewardJson(R"({"Spoons": 5})"));
  const int spoons = Spoons();
  ShowAndClose([&](Window_Deeplinking_Promo_Prize& window) {
    enabled = false;
    window.OnPressCollect();
  });
  EXPECT_EQ(Spoons(), spoons + 5);
  enabled = true;
  EXPECT_EQ(Links().RewardsQueueCount(), 0);
  EXPECT_EQ(Links().PeekDeepLinkPromoReward(), nullptr);
}

// A claim saves the registry even when it finds nothing to take, so a queue changed since the last save is kept.
TEST_F(PromoCodes, AClaimSavesTheRegistryEvenWhenItsGiftIsNoLongerWaiting) {
  Links().State.DeeplinkPromoRewardsQueue.emplace_back("KEPT", RedemptionRewardJson(R"({"Spoons": 3})"));
  const auto saved = [] { return User().CookSaveData + User().CookLocalSaveData; };
  ASSERT_FALSE(Strings::Contains(saved(), "KEPT"));
  Links().ClaimDeeplinkPromoReward({"GONE", RedemptionRewardJson(R"({"Spoons": 1})")});
  EXPECT_EQ(Links().RewardsQueueCount(), 1);
  EXPECT_TRUE(Strings::Contains(saved(), "KEPT"));
}

// Until the server's time is known the queue is not looked at: the link waits, and is redeemed once it is known.
TEST_F(CookingTest, ALinkWaitsForTheServersTimeBeforeItIsRedeemed) {
  _http.Answer("/time/", {.Status = 503});
  StartCooking();
  Controller_Social::Instance()->TryLogin({});
  RunSeconds(1);
  ASSERT_FALSE(Controller_Time::Instance()->IsAvailable());
  EXPECT_TRUE(DeeplinkManager::HandleDeepLink("vorabell://reward/WELCOME"));
  RunSeconds(1);
  EXPECT_EQ(DeeplinkManager::DeeplinksInQueue(), 1);
  EXPECT_EQ(_http.Count("/promotions/"), 0);

  _http.ClearAnswers();
  RunSeconds(6);
  ASSERT_TRUE(Controller_Time::Instance()->IsAvailable());
  EXPECT_EQ(DeeplinkManager::DeeplinksInQueue(), 0);
  EXPECT_EQ(_http.Count("/promotions/WELCOME/"), 1);
  TakeErrors();
}

// A link that comes before the server's time is known waits in the queue, once however often it comes, until the
// time is known.
TEST_F(CookingTest, ALinkFromBeforeTheServersTimeWaitsInTheQueueOnce) {
  EXPECT_TRUE(DeeplinkManager::HandleDeepLink("vorabell://reward/EARLY"));
  EXPECT_TRUE(DeeplinkManager::HandleDeepLink("vorabell://reward/EARLY"));
  EXPECT_EQ(DeeplinkManager::DeeplinksInQueue(), 1);
  StartCooking();
  EXPECT_EQ(DeeplinkManager::DeeplinksInQueue(), 0);
}

}  // namespace
