/*
 * Takes deep-link gifts from URL to payment on a test profile. A signed URL is parsed into a link
 * info, which goes straight to the controller or to the popup whose OK button grants it, and the
 * outcome is read from balances, used ids, profile writes and analytics calls. The list of used
 * ids ties the steps together: it gains an id only when the gift is paid, and an id already in it
 * stops a second payment.
 */
#include <gtest/gtest.h>

#include "analytics/analytics_controller.h"
#include "base/strings.h"
#include "boot/profile/user_data.h"
#include "cooking/state/economy/controller_lives.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/ui/button.h"
#include "framework/context/service_settings.h"
#include "lobby/data/currencies_data.h"
#include "lobby/economy/get_effect.h"
#include "lobby/economy/get_effect_controller.h"
#include "lobby/features/links/deep_link_reward_controller.h"
#include "lobby/features/links/deep_link_reward_info.h"
#include "lobby/features/links/deep_link_reward_popup.h"
#include "lobby/features/seasonal/lobby_event_controller.h"
#include "support/cooking_test.h"
#include "support/fake_analytics.h"
#include "support/profile_writes.h"
#include "utils/lobby/time_util.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

using DeepLinkRewardControllerTest = CookingTest;

/// A link as the services hand it out, signed with the shipped key.
DeepLinkRewardInfo Signed(const std::string& query) {
  // The signature is computed over the bare query and appended last, because it covers only what
  // stands before it. The parsed link is dereferenced unchecked, so the query must form a URL that
  // FromUrl accepts.
  const std::string key = ServiceSettings::Current().GetString("reward_link_key");
  return *DeepLinkRewardInfo::FromUrl("vorabell://reward?" + query + "&sig=" + DeepLinkRewardInfo::Sign(query, key),
                                      Clock::Now());
}

TEST_F(DeepLinkRewardControllerTest, OnlyALinkTheServicesSignedPaysAndEachOnlyOnce) {
  OpenLobby();
  const auto links = DeepLinkRewardController::Instance();
  const int jewels = User().Jewel.Value();
  // Every unsigned link has a fresh id, so none can be refused merely because its id was used
  // before.
  for (int i = 0; i < 20; ++i) {
    links->GetReward(*DeepLinkRewardInfo::FromUrl(Format("vorabell://reward?id=gift{0}&diamond=500", i), Clock::Now()));
  }
  // This one does carry a signature, but not one computed from its query, so having the parameter
  // is not enough.
  links->GetReward(*DeepLinkRewardInfo::FromUrl("vorabell://reward?id=forged&diamond=500&sig=" + std::string(64, '0'),
                                                Clock::Now()));
  links->GetReward(*DeepLinkRewardInfo::FromUrl("vorabell://reward?id=" + std::string(5'000'000, 'a') + "&diamond=500",
                                                Clock::Now()));
  links->GetReward(Signed("id=" + std::string(65, 'a') + "&diamond=500"));  // signed, but an id too long to keep
  // Correctly signed, so the refusal has to come from the amount: paying it would take 500 gems
  // away.
  links->GetReward(Signed("id=takes&diamond=-500"));
  EXPECT_EQ(User().Jewel.Value(), jewels);
  // A refused link must not leave its id behind either, or the list in the profile would grow with
  // links that paid nothing.
  EXPECT_EQ(User().DeepLinkReward.Count(), 0);

  // The same link is used twice: the first use pays 50 and stores the id, the second finds it
  // there, so the balance rises by 50 and not by 100.
  links->GetReward(Signed("id=spring&diamond=50"));
  links->GetReward(Signed("id=spring&diamond=50"));
  EXPECT_EQ(User().Jewel.Value(), jewels + 50);
  EXPECT_TRUE(User().DeepLinkReward.Contains("spring"));
  EXPECT_EQ(User().DeepLinkReward.Count(), 1);
}

/// A link that pays what has nowhere to go keeps its id unused, so that it may pay later; one that pays the kitchens'
/// lives writes them with its id.
TEST_F(DeepLinkRewardControllerTest, ALinkPaysEveryCurrencyItNamesOrIsNotSpent) {
  // A player of some weeks, on a day when a lobby event takes points.
  StartCooking(R"({"FirstAccessDate": "2025-11-01T09:00:00", "Quest": {"Completed": [1040]}})");
  const auto links = DeepLinkRewardController::Instance();
  const auto events = LobbyEventController::Instance();
  // The points link below can pay only while an event takes gift points, and front() needs a list
  // that is not empty.
  ASSERT_TRUE(events->AcceptsPoints(LobbyEventController::Category::Get_Gift));
  const std::string event = events->GetCurrentEvents(LobbyEventController::Category::Get_Gift).front();
  Controller_Lives& lives = *Controller_Lives::Instance();
  ASSERT_TRUE(lives.IsMaxLives());

  links->GetReward(Signed("id=nothing&none=5"));
  // The same id is used again once lives are missing. It can pay then only because this attempt
  // leaves it unmarked.
  links->GetReward(Signed("id=hearts&cookenergy=2"));  // the lives are full
  EXPECT_EQ(User().DeepLinkReward.Count(), 0) << "nothing paid, nothing spent";

  const int points = events->GetEventPoint(event);
  links->GetReward(Signed("id=points&lobbyeventpoint=30"));
  EXPECT_EQ(events->GetEventPoint(event), points + 30);

  // Two lives are dropped to make room for exactly the two the link pays, so the maximum cannot
  // cut the gift short.
  lives.DropLive();
  lives.DropLive();
  const int left = lives.Lives();
  // KillStates runs the grant and returns the profile as a kill between writes would leave it, one
  // state for each point.
  const std::vector<std::string> states = KillStates([&] { links->GetReward(Signed("id=hearts&cookenergy=2")); });
  EXPECT_EQ(lives.Lives(), left + 2);
  ASSERT_GT(states.size(), 1u);
  // In every state the id and the lives must agree. An id saved without the lives would lose the
  // gift, and lives saved without the id would let the link pay again.
  for (size_t k = 0; k < states.size(); ++k) {
    const JsonValue profile = ParseJson(states[k]);
    // A profile without the field falls back to an empty value, whose text lacks the id, so it
    // counts as unmarked.
    const bool marked = Strings::Contains(profile.value("DLR", JsonValue()).dump(), "hearts");
    const bool paid = Strings::Contains(profile.value("CookSaveData", ""), Format("lives=\"{0}\"", left + 2));
    EXPECT_EQ(marked, paid) << "after write " << k << " of " << states.size() - 1;
  }
  // The loop would also pass if neither the id nor the lives were ever written, so the last state
  // must hold the id.
  EXPECT_TRUE(Strings::Contains(states.back(), "hearts"));
}

TEST_F(DeepLinkRewardControllerTest, AGrantedGiftIsReportedWithItsCurrencyAndAUsedOneIsNot) {
  FakeAnalytics& analytics = FakeAnalytics::Install();
  AnalyticsController::RuntimeInit();
  analytics.FinishFirebaseCheck(AnalyticsKit::Available);
  OpenLobby();
  // Drops what opening the lobby reported, so that the text taken below comes from the gift alone.
  analytics.Calls.clear();
  const auto info = Signed("id=spring&diamond=50");
  const auto links = DeepLinkRewardController::Instance();
  links->GetReward(info);
  const std::string reports = analytics.Take();
  const size_t report = reports.find("DEEPLINK_GET_ITEM device_id=local-device");
  // Must stop the test here, since substr throws when given npos as its start.
  ASSERT_NE(report, std::string::npos) << reports;
  EXPECT_TRUE(Strings::Contains(reports.substr(report), "DEVICE_PLATFORM=android")) << reports;
  // Matching the end of the text also shows that nothing else is reported after the grant.
  EXPECT_TRUE(reports.ends_with("CATEGORY=Diamond AMOUNT=50")) << reports;

  links->GetReward(info);
  EXPECT_FALSE(Strings::Contains(analytics.Take(), "DEEPLINK_GET_ITEM")) << "a used link grants nothing";
}

TEST_F(DeepLinkRewardControllerTest, ThePopupFramesCoinsAndGemsLargerAndItsErrorOkGrantsNothing) {
  StartCooking(R"({"Jewel": 100})");
  // The frame is looked up on each call, because the popup is hidden and shown again between
  // readings.
  const auto frame = [] { return Get<Transform>("DeepLinkReward/Panel/Body/Reward/Well/Frame")->SizeDelta().x; };
  DeepLinkRewardPopup::ShowReward(Signed("id=lives&cookenergy=2"));
  RunFrames(30);
  EXPECT_FLOAT_EQ(frame(), DeepLinkRewardIconView::SizeIcon);
  EXPECT_EQ(Get<Text>("DeepLinkReward/Panel/Body/Reward/Count")->GetText(), "2");
  UIViewController::HideView(ViewDB::DeepLinkReward);
  RunFrames(30);
  DeepLinkRewardPopup::ShowReward(Signed("id=gems&diamond=5"));
  RunFrames(30);
  EXPECT_FLOAT_EQ(frame(), DeepLinkRewardIconView::SizeGoldJewel);
  EXPECT_EQ(Get<Text>("DeepLinkReward/Panel/Body/Reward/Count")->GetText(), "5");
  // Set directly: a pile of gems shows the picture of one, a decoration the large frame, unlimited energy its time.
  DeepLinkRewardIconView& view = *Get<DeepLinkRewardIconView>("DeepLinkReward/Panel/Body/Reward");
  view.SetData({.RewardType = LobbyRewardType::Currency, .Reward = Currencies::Diamond, .Count = 500});
  const Ref<Image> icon = Get<Image>("DeepLinkReward/Panel/Body/Reward/Well/Frame/Icon");
  // If one gem and 500 shared a picture, the next check would pass whichever count the view had
  // used.
  ASSERT_NE(CurrenciesData::GetCurrencyIcon(Currencies::Diamond, 1).Name(),
            CurrenciesData::GetCurrencyIcon(Currencies::Diamond, 500).Name());
  EXPECT_EQ(icon->GetSprite().Name(), CurrenciesData::GetCurrencyIcon(Currencies::Diamond, 1).Name())
      << "the picture of one, not of a pile";
  EXPECT_EQ(Get<Text>("DeepLinkReward/Panel/Body/Reward/Count")->GetText(), "500");
  view.SetData(
      {.RewardType = LobbyRewardType::LobbyItem, .Reward = std::string("Deco_Hall_Planter_Lavender"), .Count = 1});
  EXPECT_FLOAT_EQ(frame(), DeepLinkRewardIconView::SizeLobby);
  // The count of this reward is in minutes, so 120 must read as two hours and not as a bare
  // number.
  view.SetData({.RewardType = LobbyRewardType::huoli_wuqiong, .Count = 120});
  EXPECT_FLOAT_EQ(frame(), DeepLinkRewardIconView::SizeIcon);
  EXPECT_EQ(Get<Text>("DeepLinkReward/Panel/Body/Reward/Count")->GetText(),
            TimeUtil::ToDayTimeString(TimeSpan::FromMinutes(120)));
  UIViewController::HideView(ViewDB::DeepLinkReward);
  RunFrames(30);

  // The error uses the same OK button as a gift, so the test checks both that the balance stays at
  // 100 and that the popup closes.
  DeepLinkRewardPopup::ShowError("expired");
  RunFrames(30);
  RunScript("tap DeepLinkReward/Panel/Body/OK\nwait 1");
  EXPECT_EQ(User().Jewel.Value(), 100);
  EXPECT_FALSE(UIViewController::CheckView(ViewDB::DeepLinkReward));
}

TEST_F(DeepLinkRewardControllerTest, OkFliesTheGiftOnlyWhenItIsGranted) {
  OpenGameScene(R"({"Jewel": 100})");
  const auto flying = [] {
    return GetEffectController::Anchor(HudAnchor::Parent)->GetObject().GetComponentsInChildren<GetEffect>().size();
  };
  // Returns how many effects one press of OK added. Taking the difference keeps effects already
  // under the anchor out of the count.
  const auto ok = [&] {
    RunFrames(30);
    const size_t before = flying();
    Get<Button>("DeepLinkReward/Panel/Body/OK")->Click();
    RunFrames(2);
    return flying() - before;
  };
  DeepLinkRewardPopup::ShowReward(Signed("id=gems&diamond=5"));
  // The id is marked after the popup opened, so the grant has to look at the used ids when OK is
  // pressed, not when the gift is shown.
  User().DeepLinkReward.Add("gems");  // taken meanwhile, by the same link opened twice
  EXPECT_EQ(ok(), 0u) << "nothing was granted, so nothing flies";
  EXPECT_EQ(User().Jewel.Value(), 100);
  RunFrames(30);

  // A new id is needed because "gems" is now used. This press pays, taking the balance from 100 to
  // 105.
  DeepLinkRewardPopup::ShowReward(Signed("id=more_gems&diamond=5"));
  EXPECT_EQ(ok(), 1u);
  EXPECT_EQ(User().Jewel.Value(), 105);
}

}  // namespace
