/*
 * Checks how a reward URL is read and how the gift it names is drawn. FromUrl takes the URL and
 * the current time and yields a link info, or nothing for a foreign address; reward, id, expiry
 * and signature are then asked of that info separately, so an expired or unsigned link still
 * parses. The second fixture builds a small icon view from markup and feeds it rewards directly,
 * with no link or popup involved.
 */
#include <gtest/gtest.h>

#include "base/exception.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "lobby/delivery/atlas_config.h"
#include "lobby/features/links/deep_link_reward_info.h"
#include "lobby/features/links/deep_link_reward_popup.h"
#include "support/engine_test.h"
#include "utils/lobby/time_util.h"

namespace {

struct Case {
  const char* Url;
  // Empty when the link names no known currency, which is a valid result and not a parse failure.
  std::optional<std::pair<Currencies, int>> Reward;
};

class DeepLinkRewardInfoTest : public EngineTest {};

TEST_F(DeepLinkRewardInfoTest, TheFirstCurrencyNamedCountsWhateverItIs) {
  using enum Currencies;
  // Position in the query decides, not the kind of currency: diamond=50 before coin=100 gives 50
  // gems and the coins are ignored, while vippoint=5 wins over the diamond after it. Names match
  // in any case, as ENERGY shows.
  const Case cases[] = {
      {"vorabell://reward?id=a&diamond=50&coin=100", std::pair{Diamond, 50}},
      {"vorabell://reward?id=a&ENERGY=20", std::pair{Energy, 20}},
      {"vorabell://reward/?id=a&coin=100000", std::pair{Coin, 100000}},
      {"vorabell://reward?id=a&vippoint=5&diamond=5", std::pair{VipPoint, 5}},
      {"vorabell://reward?id=a&mood=5", std::nullopt},
  };
  for (const Case& c : cases) {
    const auto info = DeepLinkRewardInfo::FromUrl(c.Url, DateTime(2027, 1, 4));
    ASSERT_TRUE(info) << c.Url;
    EXPECT_EQ(info->Reward(), c.Reward) << c.Url;
    EXPECT_EQ(info->Id(), "a");
  }
  // An amount with trailing characters raises an exception instead of paying its leading digits,
  // so 5x is not taken as 5.
  EXPECT_THROW(DeepLinkRewardInfo::FromUrl("vorabell://reward?id=a&diamond=5x", DateTime(2027, 1, 4))->Reward(),
               FormatException);
  EXPECT_FALSE(DeepLinkRewardInfo::FromUrl("https://example.org/reward?id=a&diamond=5", DateTime(2027, 1, 4)));
  // The id is percent-decoded, so %20 comes back as a space.
  EXPECT_EQ(DeepLinkRewardInfo::FromUrl("vorabell://reward?id=spring%20gift", DateTime(2027, 1, 4))->Id(),
            "spring gift");
}

TEST_F(DeepLinkRewardInfoTest, ALinkLastsThroughItsDayAndAnUnreadableDateNeverEnds) {
  // Expiry is judged against the time handed to FromUrl, so no clock has to be set.
  const auto at = [](const char* url, DateTime now) { return DeepLinkRewardInfo::FromUrl(url, now)->IsExpired(); };
  EXPECT_FALSE(at("vorabell://reward?id=a&expired=2027-05-31", DateTime(2027, 5, 31, 23, 59, 59)));
  // The end is the midnight that closes the named day, and that instant still counts as valid:
  // 2027-06-01 00:00:00 passes and one second later does not.
  EXPECT_FALSE(at("vorabell://reward?id=a&expired=2027-05-31", DateTime(2027, 6, 1)));
  EXPECT_TRUE(at("vorabell://reward?id=a&expired=2027-05-31", DateTime(2027, 6, 1, 0, 0, 1)));
  EXPECT_FALSE(at("vorabell://reward?id=a", DateTime(2031, 1, 1)));
  EXPECT_FALSE(at("vorabell://reward?id=a&expired=31/05/2027", DateTime(2031, 1, 1)));
  // One error for all five links: the unreadable date is logged, while a link with no date is
  // normal and logs nothing.
  EXPECT_EQ(TakeErrors().size(), 1u);
}

TEST_F(DeepLinkRewardInfoTest, OnlyASignatureOfEverythingBeforeItUnderTheKeyHolds) {
  const std::string key = "the services' key";
  const std::string query = "id=spring&diamond=50&expired=2027-05-31";
  const std::string sig = "&sig=" + DeepLinkRewardInfo::Sign(query, key);
  const auto signedWith = [](const std::string& url, const std::string& key) {
    return DeepLinkRewardInfo::FromUrl(url, DateTime(2027, 1, 4))->IsSignedWith(key);
  };
  EXPECT_TRUE(signedWith("vorabell://reward?" + query + sig, key));
  // Each URL departs from the valid one above in a single way, so each refusal has one possible
  // cause.
  const std::string forged[] = {
      "vorabell://reward?" + query,                                        // no signature
      "vorabell://reward?id=spring&diamond=500&expired=2027-05-31" + sig,  // the amount changed
      "vorabell://reward?" + query + sig + "&coin=100",                    // something after it
      "vorabell://reward?" + query + "&sig=",                              // empty
  };
  for (const std::string& url : forged) EXPECT_FALSE(signedWith(url, key)) << url.substr(0, 120);
  // The padded query is signed with the right key, so only its length can make the check fail.
  const std::string padded = query + "&pad=" + std::string(1024, 'x');
  EXPECT_FALSE(signedWith("vorabell://reward?" + padded + "&sig=" + DeepLinkRewardInfo::Sign(padded, key), key))
      << "too long to be ours";
  EXPECT_FALSE(signedWith("vorabell://reward?" + query + sig, "another key"));
  EXPECT_FALSE(signedWith("vorabell://reward?" + query + sig, ""));
}

}  // namespace

namespace {

class DeepLinkRewardIconViewTest : public EngineTest {};

TEST_F(DeepLinkRewardIconViewTest, CoinsAndGemsTakeTheLargeFrameAndEndlessEnergyReadsAsATime) {
  // The frame starts at size 10, so a side of 150 or 330 can come only from SetData. Two labels
  // are bound in one attribute to show that both receive the count.
  const Ref<DeepLinkRewardIconView> view =
      Spawn(R"(<Object><DeepLinkRewardIconView _imageIcon="@Frame/Icon" _textCount="@Count @Shadow"/>)"
            R"(<Object name="Frame" size="10"><Object name="Icon"><Image/></Object></Object>)"
            R"(<Object name="Count" text=""/><Object name="Shadow" text=""/></Object>)")
          ->GetComponent<DeepLinkRewardIconView>();
  const Ref<Transform> frame = Get<Transform>("Frame");
  // The icon check in the loop proves something for coins only if a pile and a single coin have
  // different pictures.
  ASSERT_NE(AtlasConfig::Instance().GetIcon({.Reward = Currencies::Coin, .Count = 12000}),
            AtlasConfig::Instance().GetIcon({.Reward = Currencies::Coin, .Count = 1}));
  const struct {
    RewardData Reward;
    float Side;
    // Null stands for a reward whose count is shown as a time; the expected text is then built
    // from 120 minutes.
    const char* Count;
  } cases[] = {
      {{.Reward = Currencies::Diamond, .Count = 5}, 330, "5"},
      {{.Reward = Currencies::Coin, .Count = 12000}, 330, "12000"},
      {{.Reward = Currencies::Energy, .Count = 20}, 150, "20"},
      {{.RewardType = LobbyRewardType::huoli_wuqiong, .Count = 120}, 150, nullptr},
  };
  for (const auto& c : cases) {
    view->SetData(c.Reward);
    EXPECT_EQ(frame->Size().x, c.Side) << c.Reward.GetRewardStr();
    EXPECT_EQ(frame->Size().y, c.Side) << c.Reward.GetRewardStr();
    const std::string count = c.Count ? c.Count : TimeUtil::ToDayTimeString(TimeSpan::FromMinutes(120));
    EXPECT_EQ(Get<Text>("Count")->GetText(), count);
    EXPECT_EQ(Get<Text>("Shadow")->GetText(), count) << "every label reads the same";
    // The expected icon comes from a copy with a count of one, while the labels keep the full
    // number: 12000 coins show the picture of one coin beside "12000".
    RewardData one = c.Reward;
    one.Count = 1;
    EXPECT_EQ(Get<Image>("Frame/Icon")->GetSprite(), AtlasConfig::Instance().GetIcon(one))
        << "a pile's picture would hide the number";
  }
}

}  // namespace
