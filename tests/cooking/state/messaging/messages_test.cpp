#include "cooking/state/messaging/controller_message.h"

#include <gtest/gtest.h>

#include "base/format.h"
#include "base/strings.h"

#include "cooking/map/map_starter.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/state/core/controller_time.h"
#include "cooking/state/economy/controller_lives.h"
#include "cooking/state/flow/controller_map.h"
#include "cooking/state/social/controller_social.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/ui/common_windows/window_lives.h"
#include "cooking/ui/windows/controller_window.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "events/app_events.h"
#include "events/map_events.h"
#include "events/message_events.h"
#include "events/window_events.h"
#include "framework/events/event_manager.h"
#include "framework/storage/device_storage.h"
#include "platform/sign_in.h"
#include "support/campaign_test.h"

namespace {

constexpr const char* Messages =
    "<messages enabled='true' refresh='60' expires='3600' max_friends='0' context='lives'/>";

/// A sign-in with the friends' permission, which asking for lives needs.
class FriendsSignIn final : public SignInKit {
 public:
  bool HasFriendsPermission() const override { return true; }
};

/// A sign-in that lists friends, as a phone's social sign-in does.
class ListingSignIn final : public SignInKit {
 public:
  bool HasFriendsPermission() const override { return true; }
  std::vector<PlatformFriend> Friends() const override { return {{"cy", "Cy"}}; }
};

/// The texts of the window on top.
std::string TopWindowText() {
  const Ref<Controller_Window> window = Manager_Window::Instance().CurrentWindow();
  if (!window || !window->IsVisible()) return {};
  std::string text;
  for (const Ref<Text>& line : window->GetComponentsInChildren<Text>()) text += line->GetText() + "|";
  return text;
}

class MessagesTest : public CampaignTest {
 protected:
  static Controller_Message& Friends() { return *Controller_Message::Instance(); }
  static void SignIn() { Context_Cooking::DeviceStorage().SetBool(Controller_Social::LoggedInKey, true); }
  static int Lives() { return Controller_Lives::Instance()->Lives(); }
};

// Every retrieval and send says when it starts and ends, so the windows can show that they wait.
TEST_F(MessagesTest, ProgressIsToldAsEachRetrievalAndSendStartsAndEnds) {
  SignInKit::Install(std::make_unique<FriendsSignIn>());
  StartCampaign(Messages);
  SignIn();
  RunFrames(2);
  std::vector<bool> progress;
  const ListenerToken token = EventManager::Subscribe<Message_InProgress>(
      this, [&](const Message_InProgress& e) { progress.push_back(e.InProgress); });
  Friends().TryRefresh();
  EXPECT_EQ(progress, (std::vector<bool>{true, false}));
  progress.clear();
  Friends().OnFriendsSelectedForLives({Controller_Social::Instance()->CurrentUser().RaveId});
  EventManager::Unsubscribe<Message_InProgress>(token);
  EXPECT_EQ(progress, (std::vector<bool>{true, false}));
  EXPECT_FALSE(Friends().InAnyProgress());

  EXPECT_FALSE(Friends().CanSendToUser(MessageType::Unknown, "cy"));
  const std::vector<std::string> errors = TakeErrors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Controller_Message.CanSendToUser: unknown message type: Unknown"), std::string::npos)
      << errors[0];
}

// Only a friend who stayed away is reminded, never the chef, and only with reminders switched on. A reminder goes as
// the network's game request; one that cannot go says so and uses up nobody's day.
TEST_F(MessagesTest, AReminderThatCannotGoSaysSoAndUsesUpNobodysDay) {
  SignInKit::Install(std::make_unique<ListingSignIn>());
  const std::string friends = "<friends refresh='3600' max_states='5' activity_hours='24'/>";
  StartCampaign(std::string(Messages) + friends, {}, "social_reminders='true'");
  SignIn();
  RunFrames(2);
  EXPECT_TRUE(Friends().CanSendToUser(MessageType::Remind, "cy"));
  EXPECT_FALSE(Friends().CanSendToUser(MessageType::Remind, Controller_Message::ChefFriendId));
  // The local carrier's only friend is the player's own account, which has never been seen playing.
  std::vector<std::string> listed;
  for (const UserInfo& user : Friends().GetFriends(MessageType::Remind)) listed.push_back(user.RaveId);
  EXPECT_EQ(listed, std::vector<std::string>{Controller_Social::Instance()->CurrentUser().RaveId});

  // The listed friend carries no id of the network's, so the request has nobody to go to.
  Friends().OnFriendsSelectedForRemind({"cy"});
  RunFrames(90);
  EXPECT_NE(TopWindowText().find("The message could not be sent."), std::string::npos);
  EXPECT_TRUE(Friends().RemindRequests().empty());
  EXPECT_TRUE(Friends().CanSendToUser(MessageType::Remind, "cy"));
}

TEST_F(MessagesTest, RemindersNeedTheirSwitch) {
  SignInKit::Install(std::make_unique<ListingSignIn>());
  StartCampaign(std::string(Messages) + "<friends refresh='3600' max_states='5' activity_hours='24'/>");
  SignIn();
  RunFrames(2);
  EXPECT_FALSE(Friends().CanSendToUser(MessageType::Remind, "cy"));
  EXPECT_TRUE(Friends().GetFriends(MessageType::Remind).empty());
}

TEST_F(MessagesTest, WithoutASignedInPlayerNothingIsAskedAndTheDaysStillOutlastARestart) {
  StartCampaign(Messages);
  EXPECT_FALSE(Friends().IsAvailable());
  EXPECT_FALSE(Friends().IsReadyToUse());
  EXPECT_FALSE(Friends().CanSendToUser(MessageType::AskLives, Controller_Message::ChefFriendId));
  Friends().OnFriendsSelectedForLives({Controller_Message::ChefFriendId});
  EXPECT_TRUE(Friends().AskLiveRequests().empty()) << "a request that could not go counts for nobody";
  EXPECT_FALSE(Friends().GetInbox());

  const XmlDocument saved = XmlDocument::Parse(R"(<message><ask_lives name="a" value="20000"/>
    <ask_lives name="b" value="x"/><reminders name="c" value="20001"/></message>)");
  Friends().Load(saved.Node().SelectFirstNode("message"));
  EXPECT_EQ(Friends().AskLiveRequests().GetOr("a"), 20000);
  EXPECT_EQ(Friends().AskLiveRequests().GetOr("b", -1), 0) << "an unreadable day reads as 0";
  RunFrames(1);
  State().ForceSave();
  RestartCooking();
  EXPECT_EQ(Friends().RemindRequests().GetOr("c"), 20001);
}

TEST_F(MessagesTest, TheChefAnswersARequestAtOnceAndItsLifeIsCollectedOnlyWithRoomForIt) {
  StartCampaign(Messages);
  SignIn();
  RunFrames(2);
  ASSERT_TRUE(Friends().IsReadyToUse());
  Friends().OnFriendsSelectedForLives({Controller_Message::ChefFriendId});
  ASSERT_TRUE(Friends().GetInbox());
  ASSERT_EQ(Friends().GetInbox()->size(), 1u);
  const Message_Incoming life = Friends().GetInbox()->front();
  EXPECT_EQ(life.Type, MessageType::AskLivesConfirm);
  EXPECT_EQ(Friends().AskLiveRequests().GetOr(Controller_Message::ChefFriendId),
            Controller_Time::Instance()->TimeZoneInterpolatedDay());

  EXPECT_FALSE(Friends().HasVisibleMessages(MessageType::AskLivesConfirm)) << "the lives are full";
  Friends().PerformMessageAction(life.Id, {});
  EXPECT_EQ(Friends().GetInbox()->size(), 1u) << "with full lives it waits";

  Controller_Lives::Instance()->DropLive();
  const int lives = Lives();
  EXPECT_TRUE(Friends().HasVisibleMessages(MessageType::AskLivesConfirm));
  Friends().PerformMessageAction(life.Id, {});
  EXPECT_EQ(Lives(), lives + 1);
  EXPECT_TRUE(Friends().GetInbox()->empty());
}

TEST_F(MessagesTest, AFriendAskedForLivesCanBeAskedAgainOnlyTheNextDay) {
  SignInKit::Install(std::make_unique<FriendsSignIn>());
  StartCampaign(Messages);
  SignIn();
  RunFrames(2);
  ASSERT_TRUE(Friends().CanAskLives());
  EXPECT_TRUE(Friends().CanSendToUser(MessageType::AskLives, Controller_Message::ChefFriendId));
  Friends().OnFriendsSelectedForLives({Controller_Message::ChefFriendId});
  EXPECT_FALSE(Friends().CanSendToUser(MessageType::AskLives, Controller_Message::ChefFriendId));
  Skip(TimeSpan::FromDays(1));
  RunFrames(1);
  EXPECT_TRUE(Friends().CanSendToUser(MessageType::AskLives, Controller_Message::ChefFriendId));
}

// The ask-all button asks everyone it may; with nobody left it tells the wait instead, and hides either way.
TEST_F(MessagesTest, AskingAllWithNobodyLeftToAskTellsTheWaitInWholeHours) {
  SignInKit::Install(std::make_unique<FriendsSignIn>());
  StartCampaign(Messages);
  SignIn();
  RunFrames(2);
  std::vector<std::pair<NoticeMessageTypes, std::string>> notices;
  const ListenerToken token = EventManager::Subscribe<Message_Notice>(
      this, [&](const Message_Notice& e) { notices.emplace_back(e.Type, e.FormatValue); });
  const auto press = [this] {
    const Ref<SceneObject> button = Spawn("<Object><Button/><Button_All_Ask_Live/></Object>");
    button->GetComponent<Button_All_Ask_Live>()->SendAllFriends();
    EXPECT_FALSE(button->IsActiveSelf());
  };
  press();
  EXPECT_FALSE(Friends().CanSendToUser(MessageType::AskLives, Controller_Message::ChefFriendId)) << "asked";
  EXPECT_TRUE(notices.empty()) << "no wait for a request that went";
  press();
  EventManager::Unsubscribe<Message_Notice>(token);
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].first, NoticeMessageTypes::message_wait);
  EXPECT_EQ(notices[0].second, ToText(std::max(1, Friends().GetWaitHours())));
}

TEST_F(MessagesTest, AMessageIsNewOnlyInTheFirstRetrievalThatBringsItAndIsToldBeforeTheInboxChanges) {
  StartCampaign(Messages);
  SignIn();
  RunFrames(2);
  ASSERT_TRUE(Friends().IsReadyToUse());
  std::vector<std::string> heard;
  const ListenerToken news = EventManager::Subscribe<Message_New>(this, [&](const Message_New& e) {
    heard.push_back(Format("new {0} {1}", e.MessageId, static_cast<int>(e.Type)));
  });
  const ListenerToken changes = EventManager::Subscribe<Message_InboxChanged>(
      this, [&](const Message_InboxChanged&) { heard.push_back("changed"); });
  Friends().OnFriendsSelectedForLives({Controller_Message::ChefFriendId});
  ASSERT_TRUE(Friends().GetInbox() && !Friends().GetInbox()->empty());
  const std::string id = Friends().GetInbox()->front().Id;
  EXPECT_EQ(heard, (std::vector<std::string>{Format("new {0} {1}", id, static_cast<int>(MessageType::AskLivesConfirm)),
                                             "changed"}));
  heard.clear();
  EventManager::Fire(Connection_Change{true});
  EventManager::Unsubscribe<Message_New>(news);
  EventManager::Unsubscribe<Message_InboxChanged>(changes);
  EXPECT_EQ(heard, std::vector<std::string>{"changed"}) << "the same inbox again holds nothing new";
}

TEST_F(MessagesTest, AConnectionThatComesBackRefreshesTheMessagesAtOnce) {
  StartCampaign(Messages);
  RunFrames(2);
  int changes = 0;
  const ListenerToken heard =
      EventManager::Subscribe<Message_AvailableChanged>(this, [&](const Message_AvailableChanged&) { ++changes; });
  SignIn();
  RunFrames(2);
  EXPECT_EQ(changes, 0) << "the next refresh is a minute away";
  EventManager::Fire(Connection_Change{true});
  EventManager::Unsubscribe<Message_AvailableChanged>(heard);
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(Friends().GetInbox());
}

// The list to ask holds those who may be asked, and is filled up to its size with friends still waiting out their
// day, whom the window then shows as asked.
TEST_F(MessagesTest, TheAskingListIsFilledUpToItsSizeWithFriendsAskedToday) {
  SignInKit::Install(std::make_unique<FriendsSignIn>());
  StartCampaign(Strings::Replace(Messages, "max_friends='0'", "max_friends='2'"));
  SignIn();
  RunFrames(2);
  const auto listed = [] {
    std::vector<std::string> ids;
    for (const UserInfo& user : Friends().GetFriends(MessageType::AskLives)) ids.push_back(user.RaveId);
    return ids;
  };
  const std::string me = Controller_Social::Instance()->CurrentUser().RaveId;
  const std::vector<std::string> both{me, Controller_Message::ChefFriendId};
  EXPECT_EQ(listed(), both);
  Friends().OnFriendsSelectedForLives({Controller_Message::ChefFriendId});
  ASSERT_FALSE(Friends().CanSendToUser(MessageType::AskLives, Controller_Message::ChefFriendId));
  EXPECT_EQ(listed(), both) << "the chef, asked today, fills the second place";
}

// A request to the player's own account comes back into the player's own mailbox, and goes when its time is up.
TEST_F(MessagesTest, ARequestToThePlayersOwnAccountArrivesInTheirMailboxAndExpires) {
  SignInKit::Install(std::make_unique<FriendsSignIn>());
  StartCampaign(Messages);
  SignIn();
  RunFrames(2);
  ASSERT_TRUE(Friends().CanAskLives());
  const std::string me = Controller_Social::Instance()->CurrentUser().RaveId;
  Friends().OnFriendsSelectedForLives({me});
  RunFrames(2);
  Friends().TryRefresh();
  RunFrames(2);
  ASSERT_TRUE(Friends().GetInbox());
  ASSERT_EQ(Friends().GetInbox()->size(), 1u);
  EXPECT_EQ(Friends().GetInbox()->front().Type, MessageType::AskLives);
  EXPECT_EQ(Friends().GetInbox()->front().Sender, me);
  EXPECT_TRUE(Friends().HasVisibleMessages(MessageType::AskLives));
  Skip(TimeSpan::FromSeconds(3601));
  RunSeconds(1);
  Friends().TryRefresh();
  RunFrames(2);
  EXPECT_TRUE(Friends().GetInbox()->empty()) << "an hour later it has expired";
}

// While the messages window holds the refresh, the frames never refresh; a refresh asked for still runs.
TEST_F(MessagesTest, ALockedAutoRefreshWaitsForARefreshAskedFor) {
  StartCampaign(Messages);
  RunFrames(2);
  int changes = 0;
  const ListenerToken heard =
      EventManager::Subscribe<Message_AvailableChanged>(this, [&](const Message_AvailableChanged&) { ++changes; });
  Controller_Map::Instance()->SetCurCityName("NewYork");  // on a town's map, where the frames refresh
  Friends().SetAutoRefreshLocked(true);
  SignIn();
  Skip(TimeSpan::FromMinutes(5));
  RunFrames(3);
  EXPECT_EQ(changes, 0) << "past the minute, but held";
  Friends().TryRefresh();
  EXPECT_EQ(changes, 1);
  EventManager::Unsubscribe<Message_AvailableChanged>(heard);
  Friends().SetAutoRefreshLocked(false);
}

TEST_F(MessagesTest, TheWaitForTheNextRequestRunsToOneInTheMorning) {
  StartCampaign(Messages);
  const DateTime start = Controller_Time::Instance()->TimeZoneTime();
  const struct {
    int Hour, Minute, Hours;
  } cases[] = {{10, 0, 15}, {23, 30, 1}};
  for (const auto& c : cases) {
    const DateTime now = Controller_Time::Instance()->TimeZoneTime();
    DateTime wanted = DateTime(now.Year(), now.Month(), now.Day(), c.Hour, c.Minute, 0);
    Skip(wanted - now);
    RunFrames(1);
    EXPECT_EQ(Friends().GetWaitHours(), c.Hours) << c.Hour << ":" << c.Minute;
  }
  EXPECT_GT(Controller_Time::Instance()->TimeZoneTime(), start);
  // At midnight itself the wait would be 25 hours; the game's clock is not moved across a day here.
}

}  // namespace

namespace {

/// The game's own cooking map, for a player past the opening tale.
class MessagesOnTheMapTest : public CookingTest {
 protected:
  MessagesOnTheMapTest() {
    OpenGameScene(R"({"CookSaveData":"<root><tutorial><tutorial name=\"Story\" value=\"true\"/></tutorial></root>"})");
    RunFrames(30);
  }
};

// On the map a request for lives tells how it went: the error in a notice when it could not go, else the sent notice.
TEST_F(MessagesOnTheMapTest, ARequestForLivesSaysOnTheMapWhetherItWent) {
  ASSERT_TRUE(MapStarter::Instance());
  Controller_Message& messages = *Controller_Message::Instance();
  std::vector<NoticeMessageTypes> notices;
  const ListenerToken token =
      EventManager::Subscribe<Message_Notice>(this, [&](const Message_Notice& e) { notices.push_back(e.Type); });
  messages.OnFriendsSelectedForLives({Controller_Message::ChefFriendId});
  RunFrames(90);
  EXPECT_NE(TopWindowText().find("The message could not be sent."), std::string::npos) << "nobody is signed in";
  EXPECT_TRUE(notices.empty());
  EXPECT_TRUE(messages.AskLiveRequests().empty());
  Manager_Window::Instance().CurrentWindow()->Hide();
  RunFrames(60);

  Context_Cooking::DeviceStorage().SetBool(Controller_Social::LoggedInKey, true);
  RunFrames(2);
  messages.OnFriendsSelectedForLives({Controller_Message::ChefFriendId});
  EventManager::Unsubscribe<Message_Notice>(token);
  EXPECT_EQ(notices, std::vector<NoticeMessageTypes>{NoticeMessageTypes::message_sent});
  RunFrames(90);
  EXPECT_EQ(TopWindowText(), "") << "the sent notice is the messages window's to show";
  EXPECT_TRUE(messages.AskLiveRequests().Contains(Controller_Message::ChefFriendId));
  TakeErrors();
}

/// Friend messages ready, with the lessons on losing and on asking friends for lives.
class MessagesLessonsTest : public MessagesTest {
 protected:
  void SetUp() override {
    StartCampaign(std::string(Messages) + R"x(<tutorials>
      <tutorial name="FirstLose" region="(Paris,0)"><step event="skip"/></tutorial>
      <tutorial name="CityMapMessages" region="(Paris,0)"><step event="skip"/></tutorial>
      <tutorial name="MessagesAsk" region="(Paris,0)"><step event="skip"/></tutorial></tutorials>)x");
    SignIn();
    RunFrames(2);
    ASSERT_TRUE(Friends().IsReadyToUse());
    Controller_Map::Instance()->SetCurCityName("Paris");
  }
  static Controller_Tutorial& Tutorials() { return *Controller_Tutorial::Instance(); }
};

}  // namespace

// A life lost on a town's map while friends can send lives: the lesson on losing, then the one on asking friends.
// With lives full, the loss teaches only the first.
TEST_F(MessagesLessonsTest, ALostLifeLeadsOnToTheLessonOnAskingFriends) {
  EventManager::Fire(Map_LoseLive{});
  EXPECT_EQ(Tutorials().CurTutorialName(), "FirstLose") << "lives are full";
  Tutorials().EmitEvent("skip");
  EXPECT_FALSE(Tutorials().IsTutorialActive());
  Tutorials().ResetTutorial("FirstLose");

  Controller_Lives::Instance()->DropLive();
  EventManager::Fire(Map_LoseLive{});
  EXPECT_EQ(Tutorials().CurTutorialName(), "FirstLose");
  Tutorials().EmitEvent("skip");
  EXPECT_EQ(Tutorials().CurTutorialName(), "CityMapMessages");
}

// The lives tab teaches asking only with a life missing; the chef is always a friend to ask.
TEST_F(MessagesLessonsTest, TheLivesTabTeachesAskingOnlyWithALifeMissing) {
  EventManager::Fire(LivesTabOpen{});
  EXPECT_FALSE(Tutorials().IsTutorialActive()) << "lives are full";
  Controller_Lives::Instance()->DropLive();
  ASSERT_TRUE(Friends().Friends() && !Friends().Friends()->empty()) << "the chef is everyone's friend";
  EventManager::Fire(LivesTabOpen{});
  EXPECT_EQ(Tutorials().CurTutorialName(), "MessagesAsk");
}
