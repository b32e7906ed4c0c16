#include <gmock/gmock.h>

#include "base/frame_time.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/state/core/controller_time.h"
#include "cooking/state/messaging/controller_message.h"
#include "cooking/state/social/controller_friend_state.h"
#include "cooking/state/social/controller_social.h"
#include "cooking/state/social/controller_social_boost.h"
#include "events/booster_events.h"
#include "events/progress_events.h"
#include "events/social_events.h"
#include "framework/events/event_manager.h"
#include "framework/storage/device_storage.h"
#include "framework/xml/xml_document.h"
#include "platform/sign_in.h"
#include "support/cooking_test.h"
#include "support/fake_http.h"

namespace {

/// A sign-in that lists friends, as a phone's social sign-in with the friends' permission does.
class FriendsSignIn final : public SignInKit {
 public:
  bool HasFriendsPermission() const override { return true; }
  std::vector<PlatformFriend> Friends() const override { return List; }
  std::vector<PlatformFriend> List = {{"ann", "Ann"}, {"bob,1", "Bob"}, {"cy", "Cy"}};
};

class FriendStateTest : public CookingTest {
 protected:
  FriendStateTest() : Http(FakeHttp::Install()) {}

  /// Signed in; with `friends`, through a sign-in that lists them.
  void Start(bool friends) {
    if (friends) Kit = &SignInKit::Install(std::make_unique<FriendsSignIn>());
    StartCooking();
    Context_Cooking::DeviceStorage().SetBool(Controller_Social::LoggedInKey, true);
    RunFrames(2);
  }
  static Controller_Friend_State& Friends() { return *Controller_Friend_State::Instance(); }
  static Controller_Social_Boost& Boost() { return *Controller_Social_Boost::Instance(); }
  static SubLevelId First() { return SubLevelId(LevelId("NewYork", 0, 0), 0); }
  static DateTime Now() { return Controller_Time::Instance()->InterpolatedTime(); }
  static int64_t HoursAgo(double hours) { return (Clock::UtcNow() - TimeSpan::FromHours(hours)).ToUnixSeconds(); }
  int Gets() const {
    int count = 0;
    for (const HttpRequest& request : Http.Requests)
      count += request.Method == HttpMethod::Get && request.Url.find("social_profile") != std::string::npos;
    return count;
  }
  void AnswerProfiles(const std::string& json) {
    Http.Answer("social_profile?client_ver", HttpResponse{.Status = 200, .Body = json});
  }

  FakeHttp& Http;
  FriendsSignIn* Kit = nullptr;
};

TEST_F(FriendStateTest, TheRefreshAsksForTheFriendsAndAppliesTheValidRecords) {
  AnswerProfiles(
      Format(R"j([{{"id":"ann","progress":"(((NewYork,0),4),0);x","last_activity":{0},"battle_pass_premium":true}},)j"
             R"j({{"id":"bob,1","progress":"(((NewYork,0),2),1)","last_activity":{1},"avatar_id":"(Paris,3,False)"}},)j"
             R"j({{"id":"cy","progress":"(((NewYork,0),1),0)","last_activity":0}},)j"
             R"j({{"id":"dan","progress":"(((Atlantis,0),1),0)","last_activity":5}}, 7])j",
             HoursAgo(1), HoursAgo(100)));
  std::vector<State_Friend_Updated> updates;
  const ListenerToken token =
      EventManager::Subscribe<State_Friend_Updated>(this, [&](const State_Friend_Updated& e) { updates.push_back(e); });
  Start(true);

  // The first frames refresh at once; ids are escaped and each is followed by a comma.
  ASSERT_EQ(Gets(), 1);
  const HttpRequest& get = *std::ranges::find_if(Http.Requests, [](const HttpRequest& request) {
    return request.Url.find("social_profile") != std::string::npos;
  });
  EXPECT_THAT(get.Url, testing::MatchesRegex(R"(.*social_profile\?client_ver=[0-9]+&users=ann,bob%2C1,cy,)"));

  const auto& states = Friends().GetState().States;
  ASSERT_EQ(states.size(), 2u);
  EXPECT_EQ(states.At("ann").Progress, SubLevelId(LevelId("NewYork", 0, 4), 0));
  EXPECT_TRUE(states.At("ann").BattlePassPremium);
  EXPECT_EQ(states.At("ann").Avatar, AvatarId::AvatarIdFacebook());
  EXPECT_EQ(states.At("bob,1").Avatar, AvatarId::FromString("(Paris,3,False)"));
  // Only a record that says whether the friend has the premium pass is announced.
  EventManager::Unsubscribe<State_Friend_Updated>(token);
  ASSERT_EQ(updates.size(), 1u);
  EXPECT_EQ(updates[0].RaveId, "ann");

  EXPECT_TRUE(Friends().IsFriendUsable("ann"));
  EXPECT_FALSE(Friends().IsFriendUsable("bob,1"));
  EXPECT_FALSE(Friends().IsFriendUsable("cy"));
  const auto& first = Friends().FindProgress("NewYork");
  EXPECT_EQ(first.size(), 2u);
  EXPECT_EQ(&Friends().FindProgress("Paris"), &first);
  EXPECT_TRUE(first.empty());

  // Not due again until the refresh interval has passed.
  RunFrames(Controller_Friend_State::UpdateFramePeriod + 1);
  EXPECT_EQ(Gets(), 1);
  Skip(TimeSpan::FromHours(2));
  RunFrames(Controller_Friend_State::UpdateFramePeriod + 1);
  EXPECT_EQ(Gets(), 2);

  // The records come back from the local document as they were, to the second.
  const int64_t activity = states.At("ann").LastActivity.ToUnixSeconds();
  const XmlDocument saved = XmlDocument::Parse("<root/>");
  Friends().LocalSave(saved.Root());
  Friends().LocalLoad(saved.Root());
  EXPECT_EQ(states.At("bob,1").Avatar, AvatarId::FromString("(Paris,3,False)"));
  EXPECT_EQ(states.At("ann").LastActivity.ToUnixSeconds(), activity);
  EXPECT_TRUE(states.At("ann").BattlePassPremium);
}

// The first refresh of a run drops the records of players no longer among the friends.
TEST_F(FriendStateTest, TheFirstRefreshForgetsWhoIsNoLongerAFriend) {
  Kit = &SignInKit::Install(std::make_unique<FriendsSignIn>());
  StartCooking();
  Friends().LocalLoad(XmlDocument::Parse(R"j(<root><state name="ann" progress="(((NewYork,0),1),0)"/>)j"
                                         R"j(<state name="zed" progress="(((NewYork,0),2),0)"/></root>)j")
                          .Root());
  ASSERT_EQ(Friends().GetState().States.size(), 2u);
  Context_Cooking::DeviceStorage().SetBool(Controller_Social::LoggedInKey, true);
  RunFrames(2);
  ASSERT_EQ(Gets(), 1);
  EXPECT_TRUE(Friends().GetState().States.Contains("ann"));
  EXPECT_FALSE(Friends().GetState().States.Contains("zed"));
}

// With the back end's friends the shared records bring the progress, and the service is not asked.
TEST_F(FriendStateTest, WithTheBackEndsFriendsTheServiceIsNotAskedForThem) {
  SetDefs(R"(<root><friends refresh="60" max_states="10" activity_hours="1"/>)"
          R"(<features cfg_ver="7" braincloud="true" braincloud_friends="true"/></root>)");
  Start(true);
  RunFrames(Controller_Friend_State::UpdateFramePeriod + 1);
  EXPECT_EQ(Gets(), 0);
}

TEST_F(FriendStateTest, ActivityExactlyTheConfiguredHoursAgoStillCounts) {
  Start(true);
  Friends().SaveFriendProgressState("ann", First(), Now() - TimeSpan::FromHours(72), AvatarId());
  Friends().SaveFriendProgressState("bob", First(), Now() - TimeSpan::FromHours(72) - TimeSpan::FromSeconds(1),
                                    AvatarId());
  Friends().SaveFriendProgressState("cy", First(), Now() + TimeSpan::FromHours(5), AvatarId());
  EXPECT_TRUE(Friends().IsFriendUsable("ann"));
  EXPECT_FALSE(Friends().IsFriendUsable("bob"));
  EXPECT_TRUE(Friends().IsFriendUsable("cy"));
  EXPECT_FALSE(Friends().IsFriendUsable("nobody"));
}

TEST_F(FriendStateTest, WithoutTheFriendsLoginOnlyTheOwnProgressIsPosted) {
  Start(false);
  EventManager::Fire(Progress_SubLevelChanged{});
  RunFrames(5);
  const std::string me = Controller_Social::Instance()->CurrentUser().RaveId;
  const auto post = std::ranges::find_if(Http.Requests, [](const HttpRequest& request) {
    return request.Method == HttpMethod::Post && request.Url.find("social_profile") != std::string::npos;
  });
  ASSERT_NE(post, Http.Requests.end());
  EXPECT_THAT(post->Url, testing::EndsWith("&user_id=" + me));
  EXPECT_THAT(post->Body, testing::MatchesRegex(R"(\(\(\(NewYork,0\),[0-9]+\),[0-9]+\);\(.*\))"));
  RunFrames(Controller_Friend_State::UpdateFramePeriod * 2);
  EXPECT_EQ(Gets(), 0);

  // The service keeps it for friends to read, and gives nobody else's session the id.
  const HttpResponse read =
      Http.Services.Handle({.Method = HttpMethod::Get,
                            .Url = "http://services.invalid/cooking/qa/social_profile?client_ver=1&users=" + me + ","});
  EXPECT_THAT(read.Body, testing::HasSubstr(R"("progress":"(((NewYork,0),)"));
  HttpRequest forged{.Method = HttpMethod::Post,
                     .Url = "http://services.invalid/cooking/qa/social_profile?client_ver=1&user_id=" + me,
                     .Body = "(NewYork,0,9,0);(NewYork,0,True)"};
  forged.Headers.emplace_back("Authorization", "Bearer forged");
  EXPECT_GE(Http.Services.Handle(forged).Status, 400);
}

// Known friends are asked for again oldest first, each once its own interval has passed: two hours for a friend
// active within the day, a day for one away longer; no more than the configured number at once.
TEST_F(FriendStateTest, TheStalestKnownFriendsAreAskedForAgainByTheirActivity) {
  SetDefs(R"(<root><friends refresh="60" max_states="2" activity_hours="24" active_refresh_interval="7200"
    inactive_refresh_interval="86400"/></root>)");
  Kit = &SignInKit::Install(std::make_unique<FriendsSignIn>());
  StartCooking();
  const auto record = [](const char* name, double updatedHoursAgo, double activeHoursAgo) {
    return Format(R"x(<state name="{0}" time="{1}" activity="{2}" progress="(((NewYork,0),1),0)"/>)x", name,
                  HoursAgo(updatedHoursAgo), HoursAgo(activeHoursAgo));
  };
  // Ann is due (active, three hours), Bob not (away, five hours), Cy due and the stalest (away, thirty hours).
  Friends().LocalLoad(
      XmlDocument::Parse("<root>" + record("ann", 3, 1) + record("bob,1", 5, 100) + record("cy", 30, 100) + "</root>")
          .Root());
  Context_Cooking::DeviceStorage().SetBool(Controller_Social::LoggedInKey, true);
  RunFrames(2);
  ASSERT_EQ(Gets(), 1);
  const HttpRequest& get = *std::ranges::find_if(Http.Requests, [](const HttpRequest& request) {
    return request.Url.find("social_profile") != std::string::npos;
  });
  EXPECT_THAT(get.Url, testing::EndsWith("&users=cy,ann,"));
}

// A reply that failed, or that is no list of records, changes nothing.
TEST_F(FriendStateTest, AFailedOrShapelessReplyChangesNothing) {
  Start(true);
  for (const HttpResponse& reply :
       {HttpResponse{
            .Status = 500,
            .Body = Format(R"j([{{"id":"ann","progress":"(((NewYork,0),4),0)","last_activity":{0}}}])j", HoursAgo(1))},
        HttpResponse{.Status = 200, .Body = ""}, HttpResponse{.Status = 200, .Body = R"({"id":"ann"})"}}) {
    SCOPED_TRACE(reply.Body);
    Http.Answer("social_profile?client_ver", reply);
    Friends().TryUpdateProgress();
    RunFrames(2);
    EXPECT_TRUE(Friends().GetState().States.empty());
  }
  EXPECT_GE(Gets(), 3) << "each was asked for";
}

// A friend's shared record tells whether they have the pass's premium half; without a pass they have not.
TEST_F(FriendStateTest, ASharedRecordTellsTheFriendsPremiumPass) {
  Start(true);
  Friends().ApplyFriendEventData("ann", true, true);
  EXPECT_TRUE(Friends().GetState().States.At("ann").BattlePassPremium);
  Friends().ApplyFriendEventData("ann", true, false);
  EXPECT_FALSE(Friends().GetState().States.At("ann").BattlePassPremium);
  Friends().ApplyFriendEventData("ann", false, true);
  EXPECT_FALSE(Friends().GetState().States.At("ann").BattlePassPremium) << "no pass in the record";
}

TEST_F(FriendStateTest, WithNoRoomForStatesNothingIsAskedButTheRefreshCounts) {
  SetDefs(R"(<root><friends refresh="60" max_states="0" activity_hours="1"/></root>)");
  Start(true);
  EXPECT_EQ(Gets(), 0);
  EXPECT_LT(std::abs((Friends().GetState().LastUpdateTime - Now()).TotalSeconds()), 5);
  EXPECT_FALSE(Friends().NeedToUpdate());
}

TEST_F(FriendStateTest, TheBoosterHasTheChefOnceAndEachUsableFriendOnceADay) {
  Start(true);
  Friends().SaveFriendProgressState("ann", First(), Now(), AvatarId());
  ASSERT_TRUE(Boost().IsAvailable());
  Boost().UpdateFriends();
  EXPECT_EQ(Boost().Count(), 2);  // Ann and the chef; Bob and Cy were not seen.

  std::vector<int> counts;
  const ListenerToken token = EventManager::Subscribe<Booster_CountChange>(
      this, [&](const Booster_CountChange& e) { counts.push_back(e.Count); });
  Friends().ApplyFriendProgress("cy", "(((NewYork,0),2),0)", "(NewYork,0,True)", Now());
  EventManager::Unsubscribe<Booster_CountChange>(token);
  EXPECT_EQ(Boost().Count(), 3);
  EXPECT_EQ(counts, std::vector<int>{3});
  // A friend away longer than the active hours does not come to help.
  Friends().ApplyFriendProgress("bob,1", "(((NewYork,0),2),0)", "(NewYork,0,True)", Now() - TimeSpan::FromHours(100));
  EXPECT_EQ(Boost().Count(), 3);

  // Friends come before the chef; a friend dropped from the day's list is not marked, but still came.
  ASSERT_FALSE(Boost().SelectInfo()->IsChef);
  const std::string picked = Boost().GetSelectedInfo()->UserId;
  Boost().UseSelectedInfo();
  EXPECT_EQ(Boost().UsedFriend()->UserId, picked);
  EXPECT_EQ(Boost().Count(), 2);
  Boost().SelectInfo();
  Boost().UseSelectedInfo();
  ASSERT_TRUE(Boost().SelectInfo()->IsChef);
  Boost().UseSelectedInfo();
  EXPECT_EQ(Boost().Count(), 0);
  EXPECT_EQ(Boost().SelectInfo(), nullptr);

  // A new day brings everyone back; the whole day can also be spent at once.
  Skip(TimeSpan::FromDays(1));
  RunFrames(Controller_Social_Boost::UpdateFramePeriod + 1);
  EXPECT_EQ(Boost().Count(), 3);
  Boost().ResetCount();
  EXPECT_EQ(Boost().Count(), 0);
  EXPECT_EQ(Boost().GetState().State_Friends.size(), 3u);

  const XmlDocument saved = XmlDocument::Parse("<root/>");
  Boost().Save(saved.Root());
  Boost().Load(saved.Root());
  EXPECT_TRUE(Boost().GetState().IsChefUsed);
  EXPECT_EQ(Boost().GetState().State_Friends.size(), 3u);
}

// The guest picked before a refresh dropped them still comes, but is not written back into the day's list; the
// refresh brings the chef back though no friend qualifies.
TEST_F(FriendStateTest, AGuestDroppedByARefreshStillComesAndIsNotAddedBack) {
  Start(true);
  Friends().SaveFriendProgressState("ann", First(), Now(), AvatarId());
  Boost().UpdateFriends();
  Boost().ResetCount();  // the day spent
  Boost().UpdateFriends();
  ASSERT_EQ(Boost().SelectInfo()->UserId, "ann");
  Friends().SaveFriendProgressState("ann", First(), Now() - TimeSpan::FromHours(100), AvatarId());
  Boost().UpdateFriends();
  ASSERT_TRUE(Boost().GetState().State_Friends.empty()) << "away too long to help";
  EXPECT_FALSE(Boost().GetState().IsChefUsed);
  Boost().UseSelectedInfo();
  EXPECT_EQ(Boost().UsedFriend()->UserId, "ann");
  EXPECT_TRUE(Boost().GetState().State_Friends.empty());
  EXPECT_EQ(Boost().Count(), 1) << "the chef";
}

// The day's list, its used marks and the day it was drawn come back from the save, so that a restart the same day
// brings no one back; with no one left to come, a use is told of and changes nothing.
TEST_F(FriendStateTest, TheDaysGuestsComeBackFromTheSaveAndAUseWithNoOneLeftIsToldOf) {
  Start(true);
  Friends().SaveFriendProgressState("ann", First(), Now(), AvatarId());
  Boost().UpdateFriends();
  Boost().SelectInfo();
  Boost().UseSelectedInfo();
  const int day = Boost().GetState().LastUpdateDay;
  ASSERT_GT(day, 0);
  const XmlDocument saved = XmlDocument::Parse("<root/>");
  Boost().Save(saved.Root());
  Boost().Load(XmlDocument::Parse("<root/>").Root());
  ASSERT_EQ(Boost().GetState().LastUpdateDay, 0);
  Boost().Load(saved.Root());
  EXPECT_EQ(Boost().GetState().LastUpdateDay, day);
  EXPECT_EQ(Boost().Count(), 1) << "one of Ann and the chef is left";
  RunFrames(Controller_Social_Boost::UpdateFramePeriod + 1);
  EXPECT_EQ(Boost().Count(), 1) << "the same day draws no new list";

  Boost().ResetCount();
  TakeErrors();
  Boost().UseSelectedInfo();
  const std::vector<std::string> errors = TakeErrors();
  EXPECT_EQ(std::ranges::count(errors, std::string("State_Friend: UseSelectedInfo. No friend selected!")), 1)
      << testing::PrintToString(errors);
  EXPECT_EQ(Boost().Count(), 0);
}

// Switched off in the definitions, the booster is offered to no one and draws no day's list, friends or not.
TEST_F(FriendStateTest, SwitchedOffTheBoosterDrawsNoDaysList) {
  SetDefsSection("<social_booster", "/>", R"(<social_booster enabled="false" bonus_time="15"/>)");
  Start(true);
  Friends().SaveFriendProgressState("ann", First(), Now(), AvatarId());
  EXPECT_FALSE(Boost().IsAvailable());
  Skip(TimeSpan::FromDays(1));
  RunFrames(Controller_Social_Boost::UpdateFramePeriod + 1);
  EXPECT_EQ(Boost().GetState().LastUpdateDay, 0);
  EXPECT_TRUE(Boost().GetState().State_Friends.empty());
  TakeErrors();
}

TEST_F(FriendStateTest, OnTheDesktopTheChefAloneHelpsASignedInPlayer) {
  Start(false);
  EXPECT_FALSE(Boost().IsAvailable());
  EXPECT_EQ(Boost().Count(), 1);
  Boost().ResetCount();
  EXPECT_EQ(Boost().Count(), 0);
  Controller_Social::Instance()->TryLogout();
  EXPECT_EQ(Boost().Count(), 0);
  EXPECT_EQ(Boost().SelectInfo(), nullptr);
}

// Signed out, nobody comes to help, though the day's chef is still unused.
TEST_F(FriendStateTest, SignedOutTheBoosterCountsNoOne) {
  Start(false);
  ASSERT_EQ(Boost().Count(), 1);
  Controller_Social::Instance()->TryLogout();
  EXPECT_EQ(Boost().Count(), 0);
  EXPECT_FALSE(Boost().GetState().IsChefUsed);
}

TEST_F(FriendStateTest, OnlyAFriendWhoHasBeenAwayCanBeReminded) {
  SetDefs(R"(<root><features social_reminders="true"/><friends refresh="3600" max_states="5" activity_hours="24"/>
             <messages enabled="true"/></root>)");
  Start(true);
  Friends().SaveFriendProgressState("ann", First(), Now(), AvatarId());
  Friends().SaveFriendProgressState("cy", First(), Now() - TimeSpan::FromDays(3), AvatarId());
  Controller_Message& messages = *Controller_Message::Instance();
  EXPECT_FALSE(messages.CanSendToUser(MessageType::Remind, "ann"));
  EXPECT_TRUE(messages.CanSendToUser(MessageType::Remind, "cy"));
}

}  // namespace
