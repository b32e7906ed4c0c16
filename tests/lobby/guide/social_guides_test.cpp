/*
 * Checks the lesson bubbles for guilds, friends and the player's name, and the offer that moves
 * the guild lesson on. A bubble shows when the lesson index in the profile stands on its step, or
 * when the player has no name, unless it was put away before. Putting away goes through
 * OnOff(false) or the bubble's own close button, and how it is lifted differs between the three
 * kinds. Writes to the profile reach listening bubbles at once, so many checks follow an
 * assignment with no frame run between them.
 */
#include "lobby/guide/social_guides.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "base/format.h"
#include "boot/profile/profile_records.h"
#include "boot/profile/user_data.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/views/ui_view.h"
#include "social/social_records.h"
#include "support/lobby_test.h"
#include "utils/lobby/term_format.h"

namespace {

// The lobby is opened before each test because the bubbles and the tests both work on the profile
// behind User().
class SocialGuidesTest : public LobbyTest {
 protected:
  void SetUp() override { OpenLobby(); }
  template <class T>
  static Ref<T> Bubble() {
    // A bare object with the component's default fields: no hand, no button and the default step,
    // which for GuideFriends answers to index 0.
    const Ref<SceneObject> object = SceneObject::Create("Bubble");
    return object->AddComponent<T>();
  }
};

// OnOff(false) leaves a force behind, and the next OnOff(true) uses itself up clearing it. An
// owner that wants the bubble back therefore has to call twice.
TEST_F(SocialGuidesTest, AGuildBubblePutAwayNeedsTwoCallsToShowAgain) {
  const auto bubble = Bubble<GuideGuild>();
  bubble->OnOff(true);
  EXPECT_TRUE(bubble->GetObject().IsActiveSelf()) << "the lesson stands on its step";
  bubble->OnOff(false);
  EXPECT_FALSE(bubble->GetObject().IsActiveSelf());
  bubble->OnOff(true);
  EXPECT_FALSE(bubble->GetObject().IsActiveSelf()) << "the first call only lifts the force";
  bubble->OnOff(true);
  EXPECT_TRUE(bubble->GetObject().IsActiveSelf());
  // OnOff(true) compares steps each time: on a step that is not the bubble's own, the same call
  // hides a bubble that was showing.
  User().Guild->CurrentTutorialIndex = 2;
  bubble->OnOff(true);
  EXPECT_FALSE(bubble->GetObject().IsActiveSelf()) << "another step's bubble";

  // Its own close button puts it away just as its owner would, so one call to show it only lifts that.
  User().Guild->CurrentTutorialIndex = 4;
  // JoinGuild answers to index 4, set just above, so the checks below depend on the force alone
  // and not on the step.
  const auto join = Spawn(R"(<Object name="Join"><GuideGuild Step="JoinGuild" Hide="@Close:Button"/>
    <Object name="Close"><HitArea/><Button/></Object></Object>)");
  const auto guide = join->GetComponent<GuideGuild>();
  guide->OnOff(true);
  ASSERT_TRUE(join->IsActiveSelf());
  Get<Button>("Join/Close")->Click();
  EXPECT_FALSE(join->IsActiveSelf());
  guide->OnOff(true);
  EXPECT_FALSE(join->IsActiveSelf());
  guide->OnOff(true);
  EXPECT_TRUE(join->IsActiveSelf());
}

// Here OnOff(true) lifts the force even on the wrong step. The call at index 3 shows nothing but
// clears ForceHide, so one call at index 0 is enough.
TEST_F(SocialGuidesTest, AFriendsBubblePutAwayStaysAwayUntilShownOnItsStep) {
  const auto bubble = Bubble<GuideFriends>();
  bubble->OnOff(false);
  EXPECT_TRUE(bubble->ForceHide());
  User().FriendsData->CurrentTutorialIndex = 3;
  bubble->OnOff(true);
  EXPECT_FALSE(bubble->GetObject().IsActiveSelf()) << "its step is the first, not the fourth";
  EXPECT_FALSE(bubble->ForceHide());
  User().FriendsData->CurrentTutorialIndex = 0;
  bubble->OnOff(true);
  EXPECT_TRUE(bubble->GetObject().IsActiveSelf());
}

TEST_F(SocialGuidesTest, TheProfileBubbleShowsWhileThePlayerHasNoName) {
  User().ProfileData->NickName = "";
  const auto bubble =
      Spawn(R"(<Object name="Bubble" active="false"><GuideProfile Text="@Words:Text" Term="SetProfile_NoName"
    Hide="@Close:Button"/><Object name="Words" text=""/><Object name="Close"><HitArea/><Button/></Object></Object>)");
  // The object was spawned inactive, so the guide itself must have switched it on.
  EXPECT_TRUE(bubble->IsActiveSelf()) << "an unnamed player is asked at once";
  // Its words type themselves out.
  const std::string words = AppUtils::TermFormat("SetProfile_NoName");
  ASSERT_GT(words.size(), 4u);
  const Text& shown = *Get<Text>("Bubble/Words");
  // The whole text is set at once and only the number of visible letters grows, so this holds
  // before any time has passed.
  EXPECT_EQ(shown.GetText(), words);
  RunSeconds(0.5);
  EXPECT_NEAR(shown.MaxVisibleCharacters(), 15, 3) << "thirty letters a second";
  RunSeconds(static_cast<double>(words.size()) / 30 + 0.5);
  // Either ending counts as done: a negative limit, taken here as no limit, or a limit that has
  // reached the length of the words.
  const auto typedOut = [&shown, &words] {
    return shown.MaxVisibleCharacters() < 0 || shown.MaxVisibleCharacters() >= static_cast<int>(words.size());
  };
  EXPECT_TRUE(typedOut());
  // Were the typing started again, only a letter or so would be visible two frames later.
  bubble->GetComponent<GuideProfile>()->OnOff(true);
  RunFrames(2);
  EXPECT_TRUE(typedOut()) << "the same words are not typed again";
  Get<Button>("Bubble/Close")->Click();
  EXPECT_FALSE(bubble->IsActiveSelf());
  EXPECT_TRUE(bubble->GetComponent<GuideProfile>()->ForceHide()) << "put away as its owner would";
  User().ProfileData->NickName = "x";
  User().ProfileData->NickName = "";
  User().ProfileData->SetNickName("Mira", true);
  EXPECT_FALSE(bubble->IsActiveSelf());
  EXPECT_TRUE(bubble->GetComponent<GuideProfile>()->ForceHide());
  // Losing the name beats the force: ForceHide was true a moment ago, yet the bubble shows without
  // an OnOff call.
  User().ProfileData->NickName = "";
  EXPECT_TRUE(bubble->IsActiveSelf()) << "a name taken away asks again";
}

// The guide's offer moves the guild lesson on to creating or to joining, and never back.
TEST_F(SocialGuidesTest, TheGuildOfferMovesTheLessonOnAndNeverBack) {
  // Create leads to 3 and Join to 2, but only from a lower index: Join at 3 stays at 3 instead of
  // falling to 2, and Create at 5 stays at 5.
  struct Case {
    const char* button;
    int before, after;
  } cases[] = {{"Create", 1, 3}, {"Create", 5, 5}, {"Join", 1, 2}, {"Join", 3, 3}};
  for (const Case& c : cases) {
    // The lobby is opened anew for each case, so neither the index nor the offer closed by the
    // case before carries over.
    OpenLobby("{}", R"(<Object name="Offer"><UIView/><GuideGuildPopup Create="@Create:Button" Join="@Join:Button"/>
      <Object name="Create"><HitArea/><Button/></Object><Object name="Join"><HitArea/><Button/></Object></Object>)");
    User().Guild->CurrentTutorialIndex = c.before;
    const auto offer = Get<UIView>("Offer");
    Get<GuideGuildPopup>("Offer")->Show(true);
    ASSERT_TRUE(offer->IsVisible());
    Get<Button>(Format("Offer/{0}", c.button))->Click();
    EXPECT_EQ(User().Guild->CurrentTutorialIndex.Value(), c.after) << c.button << " at " << c.before;
    // The index has moved by the time the click returns; the view gets a second to finish closing.
    RunSeconds(1);
    EXPECT_TRUE(offer->IsHidden()) << "the offer goes with either answer";
  }
}

// The first step waits for its view to open; a later one shows at once, its hand sliding in from above.
TEST_F(SocialGuidesTest, AFriendsBubbleShowsOnItsStepWithItsHand) {
  Spawn(R"(<Object use="lobby/hud/reward_hub"/>)");  // whose curve eases the hands
  User().FriendsData->CurrentTutorialIndex = 0;
  const auto first = Spawn(R"(<Object name="First" active="false"><GuideFriends Step="FriendsBtn" Hand="@Hand"/>
    <Object name="Hand" at="40 -60"/></Object>)");
  const auto third = Spawn(R"(<Object name="Third"><GuideFriends Step="FriendsRequestBtn" Hand="@Hand"/>
    <Object name="Hand"/></Object>)");
  EXPECT_FALSE(third->IsActiveSelf()) << "the lesson stands on another step";
  // The two waits bracket the delay: still hidden at 1.4 seconds, shown by 1.6.
  RunSeconds(1.4f);
  EXPECT_FALSE(first->IsActiveSelf()) << "the first step waits a moment and a half";
  RunSeconds(0.2f);
  ASSERT_TRUE(first->IsActiveSelf());
  const Transform& firstHand = *Get<Transform>("First/Hand");
  EXPECT_FLOAT_EQ(firstHand.LocalAngle(), 180);
  // Over a second the hand slides to its anchor and starts again where the template placed it.
  float nearest = 100, farthest = -100;
  // Sampling a full second finds both ends of the slide whatever point it had reached: x runs
  // between the template's 40 and 0.
  for (int frame = 0; frame < 60; ++frame) {
    RunFrames(1);
    nearest = std::min(nearest, firstHand.LocalPosition().x);
    farthest = std::max(farthest, firstHand.LocalPosition().x);
  }
  EXPECT_NEAR(nearest, 0, 1);
  EXPECT_NEAR(farthest, 40, 2);

  // One write does both: the first bubble leaves with its step and the third appears, with no
  // delay and no frame run.
  User().FriendsData->CurrentTutorialIndex = 2;
  EXPECT_FALSE(first->IsActiveSelf());
  ASSERT_TRUE(third->IsActiveSelf()) << "a later step shows at once";
  const Transform& hand = *Get<Transform>("Third/Hand");
  EXPECT_FLOAT_EQ(hand.LocalAngle(), 135);
  RunFrames(1);
  EXPECT_NEAR(hand.LocalPosition().y, 115, 10) << "the slide starts above its anchor";
  RunSeconds(0.3f);
  EXPECT_LT(hand.LocalPosition().y, 100);
  // The shared curve pokes: the hand is on its anchor halfway through and draws back before it starts again.
  RunSeconds(0.2f);
  EXPECT_NEAR(hand.LocalPosition().y, 0, 12);
  // About 0.9 of the second is over by now, so the hand is most of the way back up.
  RunSeconds(0.4f);
  EXPECT_GT(hand.LocalPosition().y, 70);

  // Put away, it stays away whatever the lesson does.
  third->GetComponent<GuideFriends>()->OnOff(false);
  // Leaving the step and coming back would show a bubble that had not been put away.
  User().FriendsData->CurrentTutorialIndex = 3;
  User().FriendsData->CurrentTutorialIndex = 2;
  EXPECT_FALSE(third->IsActiveSelf());

  // The later steps' hand stays on its button and beats: down to 0.8 in a quarter second, back, then a pause.
  const auto accept = Spawn(R"(<Object name="Accept"><GuideFriends Step="AcceptFriendBtn" Hand="@Hand"/>
    <Object name="Hand" at="30 30" angle="45"/></Object>)");
  User().FriendsData->CurrentTutorialIndex = 3;
  ASSERT_TRUE(accept->IsActiveSelf());
  const Transform& beat = *Get<Transform>("Accept/Hand");
  // The template's 30 30 gives way to the anchor, since this hand does not slide.
  EXPECT_EQ(beat.LocalPosition(), Vector3(0, 0, 0));
  RunSeconds(0.25f);
  EXPECT_NEAR(beat.LocalScale().x, 0.8f, 0.03f);
  RunSeconds(0.25f);
  EXPECT_NEAR(beat.LocalScale().x, 1.0f, 0.03f);
  RunSeconds(0.25f);
  EXPECT_NEAR(beat.LocalScale().x, 1.0f, 0.03f) << "it rests before the next beat";
  EXPECT_FLOAT_EQ(beat.LocalAngle(), 0) << "the accept step's hand stands upright";

  // The present steps beat the same way but keep the hand turned as it was.
  const auto present = Spawn(R"(<Object name="Present"><GuideFriends Step="ReceivePresentBtn" Hand="@Hand"/>
    <Object name="Hand" at="20 -20" angle="30"/></Object>)");
  User().FriendsData->CurrentTutorialIndex = 4;
  ASSERT_TRUE(present->IsActiveSelf());
  EXPECT_FALSE(accept->IsActiveSelf());
  const Transform& gift = *Get<Transform>("Present/Hand");
  EXPECT_EQ(gift.LocalPosition(), Vector3(0, 0, 0));
  EXPECT_FLOAT_EQ(gift.LocalAngle(), 30);
  RunSeconds(0.25f);
  EXPECT_NEAR(gift.LocalScale().x, 0.8f, 0.03f);
}

}  // namespace
