/*
 * Tests the messages window with its inbox and friends' pages, the map button that opens it, and
 * the rows inside. Letters reach the inbox through a debug service filled from JSON, while hearts
 * come from asking the chef, who answers at once. One fixture opens a game scene and posts
 * letters; the other starts a campaign in which friend messages are ready. Being signed in is
 * mostly set up by a flag in device storage. Since windows, inbox and messages are shared
 * singletons, tests that open the window repeatedly hide it and run some frames in between.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/format.h"
#include "cooking/map/map_starter.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/state/core/starter_common.h"
#include "cooking/state/economy/controller_lives.h"
#include "cooking/state/inbox/controller_inbox.h"
#include "cooking/state/messaging/controller_message.h"
#include "cooking/state/social/controller_social.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/state/tutorial/tutorial_names.h"
#include "cooking/tutorials/processor_map_tutorial.h"
#include "cooking/ui/social/inbox_tab.h"
#include "cooking/ui/social/window_messages.h"
#include "cooking/ui/windows/controller_window.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "events/message_events.h"
#include "events/window_events.h"
#include "framework/events/event_manager.h"
#include "framework/storage/device_storage.h"
#include "platform/sign_in.h"
#include "support/campaign_test.h"
#include "support/cooking_test.h"
#include "views/ui_view_controller.h"

namespace {

// Installed by tests that need a sign-in which shares its friends. Without it a signed-in player
// gets the limited heading on the friends' pages.
class FriendsSignIn final : public SignInKit {
 public:
  bool HasFriendsPermission() const override { return true; }
};

/// News has no action that stops the others; a gift's take does.
std::string Letter(const std::string& id, bool gift) {
  // Doubled braces come out of Format as single ones, and {0} is the id. The text starts with a
  // comma because it is appended to a list that already has two actions; for news it stays empty
  // and the list ends after them.
  const std::string take = gift ? Format(R"(, {{"id": "{0}_take", "type": "PROCESS_PAYLOAD", "preventAction": true,
                      "customPayload": {{"payloadType": "REWARD", "reward": {{"spoons": {{"count": "5.0"}}}}}}}})",
                                         id)
                                : "";
  // Letter("gift1", true) gives the actions gift1_seen, gift1_close and gift1_take. Both kinds
  // have the same GIFT payload in their contents, so the take action is the only difference
  // between them.
  return Format(R"({{"id": "{0}", "endTimestamp": 4102444800000, "messageActions": [
      {{"id": "{0}_seen", "type": "IMPRESSION"}}, {{"id": "{0}_close", "type": "CLOSE"}}{1}],
      "messageContents": [{{"header": "Hello {0}", "body": "Words", "languageCode": "en",
                            "messagePayload": {{"action": {{"type": "GIFT"}}}}}}]}})",
                id, take);
}

class WindowMessagesTest : public CookingTest {
 protected:
  // The saved state already has the Story tutorial set to true when the scene opens, and three
  // seconds pass before a test begins.
  WindowMessagesTest() {
    OpenGameScene(R"({"CookSaveData":"<root><tutorial><tutorial name=\"Story\" value=\"true\"/></tutorial></root>"})");
    RunSeconds(3);
  }

  /// The testers' stand-in answers with exactly these letters, in this order.
  static void Post(const std::vector<std::string>& letters) {
    // Calling this again replaces the earlier letters: the map button's test posts three, then
    // two, then one, and expects the count to follow.
    Controller_Inbox& inbox = *Controller_Inbox::Instance();
    // Must come before the letters are added, because the cast below relies on the service being
    // the fake one and does no check of its own.
    inbox.SetDebugService(true);
    std::string json = "[";
    // The text starts as a single bracket, so a size above one means that a letter is already
    // there and a comma is due. No letters at all give an empty list.
    for (const std::string& letter : letters) json += (json.size() > 1 ? "," : "") + letter;
    auto read = QuarnetMessageUtility::ParseMessages(json + "]");
    // A failed assertion leaves only this helper; the test that called it goes on with whatever
    // the inbox holds.
    ASSERT_TRUE(read) << json;
    for (Quarnet::Message& message : read->messages) {
      static_cast<Service_Inbox_Fake&>(inbox.Service()).AddMessage(std::move(message));
    }
    // Adding letters to the service is not enough: the controller has to fetch them, and the six
    // seconds give that time to finish.
    inbox.UpdateAllMessages();
    RunSeconds(6);
  }
  // Waits for the opening first. Null means that no window is current, that it is hidden, or that
  // it is not the messages window.
  static Ref<Window_Messages> Shown() {
    RunFrames(90);
    const Ref<Controller_Window> window = Manager_Window::Instance().CurrentWindow();
    return window && window->IsVisible() ? window->GetComponent<Window_Messages>() : nullptr;
  }
  /// The mailbox's inbox tab, open with one gift letter on it.
  static Ref<InboxTab> InboxWithOneLetter() {
    // The letter is posted before the window opens, so it is there when the inbox tab builds its
    // rows.
    Post({Letter("gift1", true)});
    Starter_Common::AbstractInstance()->ShowWindow_Messages(MessageType::AskLivesConfirm);
    const Ref<Window_Messages> window = Shown();
    if (!window) return nullptr;
    // The window opens on the friends' page, so the inbox has to be chosen by hand and given time
    // to fill.
    window->OnInboxTab();
    RunSeconds(6);
    return window->GetComponentInChildren<InboxTab>();
  }
  // Asks about the whole chain of parents, so a part under a hidden page is not shown even if it
  // is active itself. A path that leads nowhere counts as not shown too.
  static bool IsShown(const Component& root, std::string_view path) {
    const Ref<Transform> found = root.GetTransform().Find(path);
    return found && found->GetObject().IsActiveInHierarchy();
  }
  // Gives the ids in the order in which the tab holds its rows, which is what the ordering checks
  // compare.
  static std::vector<std::string> Rows(const InboxTab& tab) {
    std::vector<std::string> ids;
    for (const Ref<Item_Inbox_Message>& item : tab.Items()) ids.push_back(item->Message().id);
    return ids;
  }
};

TEST_F(WindowMessagesTest, TheMailListsNewsFirstAndNewestFirstAndAClosedGiftGoes) {
  // News and gifts are posted alternately, so the expected order cannot come from posting order or
  // its plain reverse: news2 and news1 come first, then gift2 and gift1.
  Post({Letter("news1", false), Letter("gift1", true), Letter("news2", false), Letter("gift2", true)});
  Starter_Common::AbstractInstance()->ShowWindow_Messages(MessageType::Unknown);
  const Ref<Window_Messages> window = Shown();
  ASSERT_TRUE(window);
  // Nobody is signed in: the friends' page shows only the way to sign in.
  EXPECT_TRUE(IsShown(*window, "Page/Panel/Body/Pages/Social/Login"));
  EXPECT_FALSE(IsShown(*window, "Page/Panel/Body/Pages/Social/Content"));
  EXPECT_FALSE(window->IsInboxShown());

  window->OnInboxTab();
  RunSeconds(6);
  const Ref<InboxTab> tab = window->GetComponentInChildren<InboxTab>();
  ASSERT_TRUE(tab);
  EXPECT_EQ(Rows(*tab), (std::vector<std::string>{"news2", "news1", "gift2", "gift1"}));
  // Opening the list tells the maker that each message was seen.
  for (const std::string id : {"news1", "news2", "gift1", "gift2"}) {
    const State_Inbox_Message* record = Controller_Inbox::Instance()->State().Messages.Find(id);
    ASSERT_TRUE(record) << id;
    const std::string seen = id + "_seen";
    // The action may still wait in the queue or may have been reported by now, depending on
    // timing, so either place will do.
    EXPECT_TRUE(std::ranges::count(record->ActionQueue, seen) + std::ranges::count(record->ReportedActions, seen) > 0)
        << id;
  }
  // Rows 0 and 2 are news2 and gift2 in the order checked above. Closing the gift rebuilds the
  // list, so neither reference is used after that.
  const Item_Inbox_Message& news = *tab->Items()[0];
  const Item_Inbox_Message& gift = *tab->Items()[2];
  EXPECT_FALSE(IsShown(news, "Close")) << "news stays until its turn ends";
  EXPECT_FALSE(IsShown(news, "Use"));
  EXPECT_TRUE(IsShown(gift, "Close"));
  EXPECT_TRUE(IsShown(gift, "Use"));
  EXPECT_EQ(gift.GetTransform().Find("Header")->GetObject().GetComponent<Text>()->GetText(), "Hello gift2");

  gift.GetTransform().Find("Close")->GetObject().GetComponent<Button>()->OnClick();
  // The rows are looked at two frames after the click, once the list has been rebuilt.
  RunFrames(2);
  EXPECT_EQ(Rows(*tab), (std::vector<std::string>{"news2", "news1", "gift1"})) << "rebuilt without it";
  EXPECT_FALSE(IsShown(*tab, "Empty"));
}

TEST_F(WindowMessagesTest, ClosingTheLastLetterShowsTheEmptyMailbox) {
  const Ref<InboxTab> tab = InboxWithOneLetter();
  ASSERT_TRUE(tab);
  ASSERT_EQ(tab->Items().size(), 1u);
  EXPECT_FALSE(IsShown(*tab, "Empty"));
  // Closes the letter through the tab itself, not through the row's button as the test before
  // does.
  tab->CloseItem(*tab->Items()[0]);
  RunFrames(2);
  EXPECT_TRUE(tab->Items().empty());
  EXPECT_TRUE(IsShown(*tab, "Empty"));
}

// The empty page's words keep their size over two lines, on the town map's mailbox and in the lobby's inbox alike:
// held to one line, they shrank to small print.
TEST_F(WindowMessagesTest, TheEmptyPagesWordsKeepTheirSize) {
  // Equal fitted and nominal sizes mean that the text was not shrunk, and two lines or more mean
  // that it wrapped instead. The label tells which of the two places failed.
  const auto expectWhole = [](const Transform& empty, std::string_view where) {
    ASSERT_TRUE(empty.GetObject().IsActiveInHierarchy()) << where;
    const Ref<Text> words = empty.GetComponentInChildren<Text>();
    ASSERT_TRUE(words) << where;
    EXPECT_FLOAT_EQ(words->FittedFontSize(), words->FontSize()) << where;
    EXPECT_GE(words->LineCount(), 2) << where;
  };
  const Ref<InboxTab> tab = InboxWithOneLetter();
  ASSERT_TRUE(tab);
  ASSERT_EQ(tab->Items().size(), 1u);
  // The map's empty page comes up only when no letter is left, so the one letter is closed first.
  // This also leaves the lobby's inbox with nothing to list.
  tab->CloseItem(*tab->Items()[0]);
  RunFrames(2);
  expectWhole(*tab->GetTransform().Find("Empty"), "map");

  const Ref<UIView> inbox = UIViewController::ShowView("Inbox");
  RunSeconds(6);
  ASSERT_TRUE(inbox);
  const Ref<Transform> empty = inbox->GetTransform().Find("Panel/Body/Empty");
  ASSERT_TRUE(empty);
  expectWhole(*empty, "lobby");
}

TEST_F(WindowMessagesTest, TheMapButtonCountsTheLettersAndOpensTheWindow) {
  // A button of the test's own, with the badge and its number inactive at the start, so that
  // whatever shows later was switched on by Button_Messages.
  const Ref<SceneObject> button = Spawn(R"(<Object name="Mail" sprite="ui/button_blue" size="160"><Button/>
      <Button_Messages MarkImage="@Mark:Image" MessagesCounter="@Mark/Count:Text" LivesSprite="icons/heart"
                       InboxSprite="icons/mail_unread" MultiInboxSprite="ui/badge_red"/>
      <Object name="Mark" sprite="ui/badge_red" size="70" active="false">
        <Object name="Count" text="" active="false"><Text/></Object>
      </Object></Object>)");
  RunFrames(2);
  const Ref<Image> mark = button->GetTransform().Find("Mark")->GetObject().GetComponent<Image>();
  const Ref<Text> count = button->GetTransform().Find("Mark/Count")->GetObject().GetComponent<Text>();
  // Three letters give the badge for many and the number 3. The posts below find the border: two
  // letters still get that badge and a number, while one gets the single-letter picture and no
  // number.
  Post({Letter("a", false), Letter("b", false), Letter("c", true)});
  EXPECT_TRUE(mark->GetObject().IsActiveSelf());
  EXPECT_EQ(mark->GetSprite(), Sprite::Get("ui/badge_red"));
  EXPECT_TRUE(count->GetObject().IsActiveSelf());
  EXPECT_EQ(count->GetText(), "3");

  Post({Letter("a", false), Letter("b", false)});
  EXPECT_EQ(mark->GetSprite(), Sprite::Get("ui/badge_red")) << "two are already many";
  EXPECT_EQ(count->GetText(), "2");

  Post({Letter("a", false)});
  EXPECT_EQ(mark->GetSprite(), Sprite::Get("icons/mail_unread"));
  EXPECT_FALSE(count->GetObject().IsActiveSelf()) << "one letter needs no number";

  // Without a sign-in it still opens, on the friends' page and its way to sign in.
  button->GetComponent<Button>()->OnClick();
  // The button's own component opens the window on a click; the test does not ask the opener for
  // it here.
  const Ref<Window_Messages> window = Shown();
  ASSERT_TRUE(window);
  EXPECT_TRUE(IsShown(*window, "Page/Panel/Body/Pages/Social/Login"));
}

TEST_F(WindowMessagesTest, FriendRowsShowWhoAndWhatAndStandIncomingFirst) {
  Starter_Common::AbstractInstance()->ShowWindow_Messages(MessageType::Unknown);
  const Ref<Window_Messages> window = Shown();
  ASSERT_TRUE(window);
  // The page's own row serves as the pattern. Its copies go under the same parent, so they are set
  // up like the rows of the real list.
  const Ref<Item_Message> pattern = window->GetTransform()
                                        .Find("Page/Panel/Body/Pages/Social/Content/Lives/Scroll/Content/Row")
                                        ->GetObject()
                                        .GetComponent<Item_Message>();
  const Ref<Transform> parent = pattern->GetTransform().Parent();
  const Ref<Item_Message> heart = Instantiate(pattern, parent), chef = Instantiate(pattern, parent);
  const Ref<Item_Message> cleared = Instantiate(pattern, parent);
  // The sender is not among the known friends, so the row has to fall back to words without a
  // name.
  const Message_Incoming sent("", "friend:7", MessageType::AskLivesConfirm, "m1", MessageStatus::Unread);
  // The three copies cover the states a row can be in here: a received message, a friend to ask,
  // and cleared.
  heart->Init(&sent);
  chef->Init(MessageType::AskLives, Controller_Message::ChefFriendId);
  cleared->Deinit();
  const auto text = [](const Item_Message& row, std::string_view path) {
    return row.GetTransform().Find(path)->GetObject().GetComponent<Text>()->GetText();
  };
  EXPECT_EQ(text(*heart, "Words"), "A friend sent you a heart!") << "a sender nobody knows";
  EXPECT_EQ(text(*heart, "Use/Label"), "Take");
  EXPECT_EQ(text(*chef, "Words"), "Chef Juno");
  EXPECT_EQ(text(*chef, "Use/Label"), "Asked") << "asking waits for a sign-in";
  // The asking button keeps its place but takes the disabled colour, matching its label, since
  // nobody is signed in.
  EXPECT_EQ(chef->GetTransform().Find("Use")->GetObject().GetComponent<Image>()->GetColor(),
            Item_Message::DisabledColor);
  EXPECT_FALSE(cleared->Inited());
  // A cleared row is scaled to nothing and not destroyed, so it can be given new contents by the
  // next list.
  EXPECT_EQ(cleared->GetTransform().LocalScale().x, 0) << "kept for the next list";

  // A negative result puts the row above the other. The checks fix the order heart, chef, cleared,
  // and most pairs are also tried the other way round. Comparing with no row gives zero.
  EXPECT_LT(heart->CompareTo(chef.Get()), 0) << "outside lessons a friend's heart stands above the chef";
  EXPECT_GT(chef->CompareTo(heart.Get()), 0);
  EXPECT_LT(chef->CompareTo(cleared.Get()), 0) << "a cleared row goes last";
  EXPECT_GT(cleared->CompareTo(heart.Get()), 0);
  EXPECT_EQ(cleared->CompareTo(nullptr), 0);

  // During a lesson the chef's row leads, even one that cannot ask yet.
  ASSERT_TRUE(Controller_Tutorial::Instance()->TryBeginTutorial(Processor_Map_Tutorial::ClansTutorialName, 0));
  EXPECT_LT(chef->CompareTo(heart.Get()), 0);
  EXPECT_GT(heart->CompareTo(chef.Get()), 0);
}

// Signed in, the friends' page opens on the page of the asked type, and on the first one for any other type.
TEST_F(WindowMessagesTest, TheFriendsPageOpensOnThePageOfTheAskedTypeElseOnTheFirst) {
  // Setting the stored flag is enough for the window to treat the player as signed in, without
  // going through a login.
  Context_Cooking::DeviceStorage().SetBool(Controller_Social::LoggedInKey, true);
  struct Case {
    MessageType type;
    const char* page;
  };
  // Two types have a page of their own. Unknown and Remind have none and must end on Lives, the
  // first page.
  for (const Case& c : {Case{MessageType::AskLivesConfirm, "Lives"}, Case{MessageType::AskLives, "Requests"},
                        Case{MessageType::Unknown, "Lives"}, Case{MessageType::Remind, "Lives"}}) {
    Starter_Common::AbstractInstance()->ShowWindow_Messages(c.type);
    const Ref<Window_Messages> window = Shown();
    ASSERT_TRUE(window) << c.page;
    ASSERT_TRUE(window->CurrentTab());
    EXPECT_EQ(window->CurrentTab()->GetObject().Name(), c.page) << EnumName(c.type);
    EXPECT_FALSE(IsShown(*window, "Page/Panel/Body/Pages/Social/Login"));
    for (const char* page : {"Lives", "Requests"}) {
      const Ref<CanvasGroup> group = window->GetTransform()
                                         .Find(Format("Page/Panel/Body/Pages/Social/Content/{0}", page))
                                         ->GetObject()
                                         .GetComponent<CanvasGroup>();
      // Both pages exist at once and differ by their opacity: for AskLives, Requests is at 1 and
      // Lives at 0. The string view makes this a comparison of text and not of pointers.
      EXPECT_EQ(group->Alpha(), std::string_view(page) == c.page ? 1 : 0) << page << " for " << EnumName(c.type);
    }
    // Each case needs a new opening, because the page is chosen from the type asked for when the
    // window is shown.
    window->Controller().Hide();
    RunFrames(60);
  }
}

/// A signed-in player in a campaign, whose friend messages are ready.
class WindowMessagesCampaignTest : public CampaignTest {
 protected:
  /// Signed in, with friend messages on.
  void StartSignedIn() {
    // The campaign starts first, then the player is marked as signed in, and two frames let the
    // controllers take notice.
    StartCampaign("<messages enabled='true' refresh='60' expires='3600' max_friends='0' context='lives'/>");
    Context_Cooking::DeviceStorage().SetBool(Controller_Social::LoggedInKey, true);
    RunFrames(2);
  }
  // Does not check visibility as the other fixture's helper does: it gives null if no window is
  // current or if the current one is of another kind.
  static Ref<Window_Messages> Open(MessageType page) {
    Starter_Common::AbstractInstance()->ShowWindow_Messages(page);
    RunFrames(90);
    const Ref<Controller_Window> shown = Manager_Window::Instance().CurrentWindow();
    return shown ? shown->GetComponent<Window_Messages>() : nullptr;
  }
};

/// The device's own carrier, except that what is fetched is answered only when the test says so.
class HeldCarrier final : public IController_Message {
 public:
  void Send(const Message_Outgoing& message, Done onComplete) override { _inner.Send(message, std::move(onComplete)); }
  // Keeps the request together with its callback and returns at once, so the controller stays busy
  // until Answer is called. FakeRetrieve is not held back.
  void Retrieve(MessageStatus status, Retrieved onComplete) override {
    // The stored function points to this carrier, so the carrier must live until the request is
    // answered or dropped.
    _held.push_back([this, status, onComplete] { _inner.Retrieve(status, onComplete); });
  }
  void Update(const std::vector<std::string>& ids, MessageStatus status, Done onComplete) override {
    _inner.Update(ids, status, std::move(onComplete));
  }
  void AddFakeInboxMessage(const Message_Incoming& message) override { _inner.AddFakeInboxMessage(message); }
  void RemoveFakeInboxMessage(const std::string& id) override { _inner.RemoveFakeInboxMessage(id); }
  void FakeRetrieve(MessageStatus status, Retrieved onComplete) override {
    _inner.FakeRetrieve(status, std::move(onComplete));
  }
  std::vector<UserInfo> Friends() const override { return _inner.Friends(); }
  // The list is emptied before the answers run. If an answer starts another fetch, it goes into
  // the new list and waits for the next call, without disturbing this loop.
  void Answer() {
    for (auto& answer : std::exchange(_held, {})) answer();
  }

 private:
  Controller_Mock_Message _inner;
  std::vector<std::function<void()>> _held;
};

// A friend whose message is on the page is not offered again below it: the chef's heart stands alone.
TEST_F(WindowMessagesCampaignTest, AFriendWithAMessageOnThePageGetsNoAskingRowBelowIt) {
  StartCampaign("<messages enabled='true' refresh='60' expires='3600' max_friends='0' context='lives'/>");
  Context_Cooking::DeviceStorage().SetBool(Controller_Social::LoggedInKey, true);
  RunFrames(2);
  Controller_Message& messages = *Controller_Message::Instance();
  ASSERT_TRUE(messages.IsReadyToUse());
  // Opens the page, counts the rows that name the chef, and closes it again. The result stays -1
  // if the window or its page is missing, so that failure is not taken for a page without the
  // chef.
  const auto chefRows = [] {
    Starter_Common::AbstractInstance()->ShowWindow_Messages(MessageType::AskLivesConfirm);
    RunFrames(90);
    const Ref<Controller_Window> shown = Manager_Window::Instance().CurrentWindow();
    const Ref<Window_Messages> window = shown ? shown->GetComponent<Window_Messages>() : nullptr;
    int rows = -1;
    if (window && window->CurrentTab()) {
      rows = 0;
      for (const Ref<Item_Message>& item : window->CurrentTab()->Items()) {
        // Cleared rows stay among the items for later use and must not be counted.
        if (!item->Inited()) continue;
        const Ref<Transform> words = item->GetTransform().Find("Words");
        // The condition adds 1 when the words contain the chef's name and 0 otherwise.
        rows += words && words->GetObject().GetComponent<Text>()->GetText().find("Juno") != std::string::npos;
      }
      window->Controller().Hide();
      RunFrames(60);
    }
    return rows;
  };
  EXPECT_EQ(chefRows(), 1) << "the chef to ask";
  // The count is 1 on both sides of this call, but for different rows: first the asking row, then
  // the heart. If the asking row stayed, the second count would be 2.
  messages.OnFriendsSelectedForLives({Controller_Message::ChefFriendId});
  // No frames are run in between, so the chef's answer has to be in the inbox when the call
  // returns.
  ASSERT_TRUE(messages.GetInbox() && messages.GetInbox()->size() == 1u) << "the chef answers with a heart";
  EXPECT_EQ(chefRows(), 1) << "the chef's heart, and no asking row";
  TakeErrors();
}

// A row's button acts only when it may: asking the chef again too soon says how long to wait, a heart is refused
// with a notice while the lives are full and taken once they are not.
TEST_F(WindowMessagesCampaignTest, ARowsButtonAsksTakesOrSaysWhyNot) {
  StartCampaign("<messages enabled='true' refresh='60' expires='3600' max_friends='0' context='lives'/>");
  Context_Cooking::DeviceStorage().SetBool(Controller_Social::LoggedInKey, true);
  RunFrames(2);
  Controller_Message& messages = *Controller_Message::Instance();
  ASSERT_TRUE(messages.IsReadyToUse());
  std::vector<std::string> notices;
  const ListenerToken token = EventManager::Subscribe<Message_Notice>(this, [&](const Message_Notice& e) {
    // Notes the type alone, or the type and its value with a space between, so a wait of 3 hours
    // would read "message_wait 3".
    notices.push_back(EnumName(e.Type) + (e.FormatValue.empty() ? "" : " " + e.FormatValue));
  });
  // Returns the first row in use that names the chef and leaves the window open for the press, so
  // the caller has to close it. A missing window, page or row gives null.
  const auto chefRow = [](MessageType page) -> Ref<Item_Message> {
    Starter_Common::AbstractInstance()->ShowWindow_Messages(page);
    RunFrames(90);
    const Ref<Controller_Window> shown = Manager_Window::Instance().CurrentWindow();
    const Ref<Window_Messages> window = shown ? shown->GetComponent<Window_Messages>() : nullptr;
    if (!window || !window->CurrentTab()) return nullptr;
    for (const Ref<Item_Message>& item : window->CurrentTab()->Items()) {
      const Ref<Transform> words = item->GetTransform().Find("Words");
      if (item->Inited() && words->GetObject().GetComponent<Text>()->GetText().find("Juno") != std::string::npos)
        return item;
    }
    return nullptr;
  };
  const auto press = [](const Ref<Item_Message>& row) {
    row->GetTransform().Find("Use")->GetObject().GetComponent<Button>()->OnClick();
    RunFrames(30);
  };
  // The frames after hiding let the window go, so that the next chefRow opens it again with rows
  // built from the current inbox.
  const auto close = [] {
    Manager_Window::Instance().CurrentWindow()->Hide();
    RunFrames(60);
  };

  messages.OnFriendsSelectedForLives({Controller_Message::ChefFriendId});
  ASSERT_TRUE(messages.GetInbox() && messages.GetInbox()->size() == 1u) << "the chef answers with a heart";
  // The chef, asked a moment ago, on an asking row of the page.
  Ref<Item_Message> row = chefRow(MessageType::AskLivesConfirm);
  ASSERT_TRUE(row);
  // The page offers no asking row for a friend whose heart is on it, so one is made by copying the
  // heart's row and giving it the asking contents.
  const Ref<Item_Message> ask = Instantiate(row, row->GetTransform().Parent());
  ask->Init(MessageType::AskLives, Controller_Message::ChefFriendId);
  press(ask);
  // Comparing the whole list also proves that the press gave a single notice. The hours come from
  // the controller, so the test does not depend on their number.
  EXPECT_EQ(notices, std::vector<std::string>{"message_wait " + ToText(messages.GetWaitHours())});
  // Had the request gone through, the chef would have answered and the inbox would hold two
  // hearts.
  EXPECT_EQ(messages.GetInbox()->size(), 1u) << "nothing asked";
  close();

  Controller_Lives& lives = *Controller_Lives::Instance();
  ASSERT_TRUE(lives.IsMaxLives());
  // Clearing here and before the last press makes each comparison cover one press only.
  notices.clear();
  row = chefRow(MessageType::AskLivesConfirm);
  ASSERT_TRUE(row);
  press(row);
  EXPECT_EQ(notices, std::vector<std::string>{"message_full_lives"});
  EXPECT_EQ(messages.GetInbox()->size(), 1u) << "the heart waits";
  close();

  // Takes one life away to make room. The same heart, still in the inbox after the refusal, can
  // now be taken and fills the lives again.
  lives.DropLive();
  ASSERT_FALSE(lives.IsMaxLives());
  notices.clear();
  row = chefRow(MessageType::AskLivesConfirm);
  ASSERT_TRUE(row);
  press(row);
  // Taking a heart needs more time than the press itself runs, so the lives are read only after
  // this.
  RunSeconds(2);
  EXPECT_TRUE(notices.empty()) << "a heart taken needs no word: the counter says it";
  EXPECT_TRUE(lives.IsMaxLives()) << "the heart became a life";
  close();
  // The handler writes to a local list and must not outlive it.
  EventManager::Unsubscribe<Message_Notice>(token);
  TakeErrors();
}

// With the window open its spinner stands while the friends' messages are busy, and goes once they are done.
TEST_F(WindowMessagesCampaignTest, TheOpenWindowsSpinnerStandsWhileTheMessagesAreBusy) {
  // The sign-in kit is put in place before the campaign starts, so the friends are already
  // available when messages are set up.
  SignInKit::Install(std::make_unique<FriendsSignIn>());
  StartCampaign("<messages enabled='true' refresh='60' expires='3600' max_friends='0' context='lives'/>");
  Context_Cooking::DeviceStorage().SetBool(Controller_Social::LoggedInKey, true);
  RunFrames(2);
  Starter_Common::AbstractInstance()->ShowWindow_Messages(MessageType::AskLivesConfirm);
  RunFrames(90);
  const Ref<Controller_Window> shown = Manager_Window::Instance().CurrentWindow();
  const Ref<Window_Messages> window = shown ? shown->GetComponent<Window_Messages>() : nullptr;
  ASSERT_TRUE(window && window->CurrentTab());
  const Ref<SceneObject> spinner = &window->GetTransform().Find("Page/Panel/Body/Loading")->GetObject();
  std::vector<std::pair<bool, bool>> seen;  // busy, spinner shown
  // Reads the spinner at the very moment of each event, so the pairs match only if the window has
  // already reacted. The subscription is therefore made once the window is open.
  const ListenerToken token = EventManager::Subscribe<Message_InProgress>(
      this, [&](const Message_InProgress& e) { seen.emplace_back(e.InProgress, spinner->IsActiveSelf()); });
  // The handler is removed straight after this call with no frames run, so the events checked
  // below are those sent during the refresh itself.
  Controller_Message::Instance()->TryRefresh();
  EventManager::Unsubscribe<Message_InProgress>(token);
  EXPECT_NE(std::ranges::find(seen, std::pair(true, true)), seen.end());
  // The list must hold something before its last entry is read. The last pair has to say both that
  // the work is over and that the spinner is gone.
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back(), std::pair(false, false));
  TakeErrors();
}

// A window that has an ask button shows it only while someone can be asked: not before signing in, and not once
// everyone has been asked today.
TEST_F(WindowMessagesCampaignTest, TheAskButtonShowsOnlyWhileSomeoneCanBeAsked) {
  SignInKit::Install(std::make_unique<FriendsSignIn>());
  StartCampaign("<messages enabled='true' refresh='60' expires='3600' max_friends='0' context='lives'/>");
  // Builds a window of its own because the ask button has to be bound by AskLivesButton. The added
  // object is found inside the template's body, as the path below shows.
  const Ref<SceneObject> root = Spawn(R"(<Object><Canvas/><Object name="Mail" use="cooking/windows/map/Window_Messages">
      <Window_Messages AskLivesButton="@Ask"/><Object name="Ask"/></Object></Object>)");
  SceneObject& window = Get<Transform>("Mail")->GetObject();
  const SceneObject& ask = Get<Transform>("Mail/Page/Panel/Body/Ask")->GetObject();
  // Switches the window off and on with a frame after each step, because the button's state is
  // read after the window becomes active again.
  const auto reopen = [&] {
    window.SetActive(false);
    RunFrames(1);
    window.SetActive(true);
    RunFrames(1);
    return ask.IsActiveSelf();
  };
  EXPECT_FALSE(reopen()) << "not signed in";
  Context_Cooking::DeviceStorage().SetBool(Controller_Social::LoggedInKey, true);
  RunFrames(2);
  EXPECT_TRUE(reopen());
  Controller_Message& messages = *Controller_Message::Instance();
  std::vector<std::string> everyone;
  // The friends may not be available, in which case an empty list is used and the assertion below
  // stops the test. Without it, asking nobody would prove nothing about the last check.
  for (const UserInfo& friendInfo : messages.Friends().value_or(std::vector<UserInfo>{})) {
    everyone.push_back(friendInfo.RaveId);
  }
  ASSERT_FALSE(everyone.empty());
  messages.OnFriendsSelectedForLives(everyone);
  RunFrames(2);
  EXPECT_FALSE(reopen()) << "everyone asked today";
  TakeErrors();
}

// A fetch that hangs shows the spinner for five seconds and no longer.
TEST_F(WindowMessagesCampaignTest, TheSpinnerOfAFetchThatHangsGoesAfterFiveSeconds) {
  SignInKit::Install(std::make_unique<FriendsSignIn>());
  StartSignedIn();
  const Ref<Window_Messages> window = Open(MessageType::AskLivesConfirm);
  ASSERT_TRUE(window);
  // The reference is taken before ownership goes to the controller. It stays usable while the
  // controller keeps this carrier, which lasts through the answer below.
  auto held = std::make_unique<HeldCarrier>();
  HeldCarrier& carrier = *held;
  Controller_Message& messages = *Controller_Message::Instance();
  messages.SetCarrier(std::move(held));
  const Ref<SceneObject> spinner = &window->GetTransform().Find("Page/Panel/Body/Loading")->GetObject();
  // The fetch goes to the held carrier, so the controller remains busy until the test answers.
  messages.TryRefresh();
  ASSERT_TRUE(messages.InAnyProgress());
  EXPECT_TRUE(spinner->IsActiveSelf());
  // The two runs reach 4.8 and 5.2 seconds, one on each side of the five-second limit, which
  // leaves some room for frame length.
  RunSeconds(4.8f);
  EXPECT_TRUE(spinner->IsActiveSelf());
  RunSeconds(0.4f);
  EXPECT_FALSE(spinner->IsActiveSelf()) << "still fetching, but no longer said";
  EXPECT_TRUE(messages.InAnyProgress());
  // The late answer ends the work, and the spinner, hidden by then, must not come back.
  carrier.Answer();
  EXPECT_FALSE(messages.InAnyProgress());
  EXPECT_FALSE(spinner->IsActiveSelf());
  TakeErrors();
}

// The lives page, while the lesson of asking has not been had, is laid out at once and says it is open, so that
// the lesson can point at its rows; the requests page and a finished lesson say nothing.
TEST_F(WindowMessagesCampaignTest, TheLivesPageTellsTheLessonItIsOpenUntilTheLessonIsDone) {
  SignInKit::Install(std::make_unique<FriendsSignIn>());
  StartSignedIn();
  int opened = 0;
  Vector2 placedThen{};
  Ref<Window_Messages> window;
  // Runs while the window is still opening, when the local variable is not set yet, so it finds
  // the window through its instance. It notes where the last row stands at that moment.
  const ListenerToken token = EventManager::Subscribe<LivesTabOpen>(this, [&](const LivesTabOpen&) {
    ++opened;
    if (const Ref<Window_Messages> shown = Window_Messages::Instance(); shown && shown->CurrentTab())
      placedThen = shown->CurrentTab()->Items().back()->GetTransform().AnchoredPosition();
  });
  // Two hearts from the chef, so that the page makes a row it has never laid out.
  Controller_Message& messages = *Controller_Message::Instance();
  messages.OnFriendsSelectedForLives({Controller_Message::ChefFriendId});
  // The chef can be asked only once until the days are reset, so without this the second request
  // would bring no second heart.
  messages.ForceResetAllDays();
  messages.OnFriendsSelectedForLives({Controller_Message::ChefFriendId});
  ASSERT_EQ(messages.GetInbox()->size(), 2u);
  window = Open(MessageType::AskLivesConfirm);
  ASSERT_TRUE(window && window->CurrentTab());
  ASSERT_EQ(window->CurrentTab()->Items().size(), 2u);
  EXPECT_EQ(opened, 1);
  // The second position is read many frames later. If they are equal, the layout was finished
  // before the event, and a lesson pointing at the row would find it in place.
  EXPECT_EQ(placedThen, window->CurrentTab()->Items().back()->GetTransform().AnchoredPosition())
      << "already where the layout keeps it";
  window->Controller().Hide();
  RunFrames(60);
  ASSERT_TRUE(Open(MessageType::AskLives));
  EXPECT_EQ(opened, 1) << "the requests page";
  Manager_Window::Instance().CurrentWindow()->Hide();
  RunFrames(60);
  // Only the lesson's state changes between this opening and the first one on the lives page, so
  // the missing event is due to the finished lesson.
  Controller_Tutorial::Instance()->FinishTutorial(TutorialNames::MessagesAsk);
  ASSERT_TRUE(Open(MessageType::AskLivesConfirm));
  EXPECT_EQ(opened, 1) << "the lesson is done";
  EventManager::Unsubscribe<LivesTabOpen>(token);
  TakeErrors();
}

// A heart waiting on the friends' page wears the heart badge over any letters, which keep their count, and the badge
// pulses while it shows; once nothing waits it goes, back at its own size.
TEST_F(WindowMessagesCampaignTest, TheMapButtonsHeartStandsOverTheLettersAndThePulseStopsWithTheBadge) {
  SignInKit::Install(std::make_unique<FriendsSignIn>());
  StartSignedIn();
  const Ref<SceneObject> button = Spawn(R"(<Object name="Mail" sprite="ui/button_blue" size="160"><Button/>
      <Button_Messages MarkImage="@Mark:Image" MessagesCounter="@Mark/Count:Text" LivesSprite="icons/heart"
                       InboxSprite="icons/mail_unread" MultiInboxSprite="ui/badge_red"/>
      <Object name="Mark" sprite="ui/badge_red" size="70" active="false">
        <Object name="Count" text="" active="false"><Text/></Object>
      </Object></Object>)");
  RunFrames(2);
  const Ref<Image> mark = button->GetTransform().Find("Mark")->GetObject().GetComponent<Image>();
  const Ref<Text> count = button->GetTransform().Find("Mark/Count")->GetObject().GetComponent<Text>();
  // Posts the given number of news letters with the ids l0, l1 and so on, replacing the letters
  // before them.
  const auto post = [](int letters) {
    Controller_Inbox& inbox = *Controller_Inbox::Instance();
    inbox.SetDebugService(true);
    std::string json = "[";
    for (int i = 0; i < letters; ++i) json += (i ? "," : "") + Letter(Format("l{0}", i), false);
    auto read = QuarnetMessageUtility::ParseMessages(json + "]");
    ASSERT_TRUE(read) << json;
    for (Quarnet::Message& message : read->messages) {
      static_cast<Service_Inbox_Fake&>(inbox.Service()).AddMessage(std::move(message));
    }
    inbox.UpdateAllMessages();
    RunSeconds(6);
  };
  Controller_Message& messages = *Controller_Message::Instance();
  Controller_Lives& lives = *Controller_Lives::Instance();
  // Makes room for a heart, lets the chef send one, and resets the days so that the helper can be
  // called a second time.
  const auto heart = [&] {
    lives.DropLive();  // a heart shows only while there is room for it
    messages.OnFriendsSelectedForLives({Controller_Message::ChefFriendId});
    messages.ForceResetAllDays();
    RunFrames(2);
  };
  heart();
  ASSERT_TRUE(messages.HasVisibleMessages(MessageType::AskLivesConfirm));
  ASSERT_TRUE(mark->GetObject().IsActiveSelf());
  EXPECT_EQ(mark->GetSprite(), Sprite::Get("icons/heart"));
  // The badge grows and shrinks, so its size at a single frame proves little. The largest of 120
  // frames must pass 1.1.
  float largest = 0;
  for (int frame = 0; frame < 120; ++frame) {
    RunFrames(1);
    largest = std::max(largest, mark->GetTransform().LocalScale().x);
  }
  EXPECT_GT(largest, 1.1f) << "it pulses";
  const auto inbox = messages.GetInbox();
  ASSERT_TRUE(inbox && !inbox->empty());
  // Takes the heart directly from the inbox without opening the window, so the badge has to follow
  // the messages by itself.
  messages.PerformMessageAction(inbox->front().Id, [](bool) {});
  RunSeconds(1);
  EXPECT_FALSE(mark->GetObject().IsActiveSelf()) << "the heart taken";
  EXPECT_FLOAT_EQ(mark->GetTransform().LocalScale().x, 1) << "the pulse undone";

  // With letters alone the badge is the one for many. The heart that comes next changes the
  // picture only, and the number 3 must remain.
  post(3);
  EXPECT_EQ(mark->GetSprite(), Sprite::Get("ui/badge_red"));
  heart();
  EXPECT_EQ(mark->GetSprite(), Sprite::Get("icons/heart")) << "the heart over the letters";
  EXPECT_TRUE(count->GetObject().IsActiveSelf());
  EXPECT_EQ(count->GetText(), "3") << "the letters' count as it was";
  TakeErrors();
}

// A sign-in that keeps the friends to itself says so in each page's heading, where an empty page says nothing.
TEST_F(WindowMessagesTest, ALimitedSignInTakesTheHeadingsPlaceAndNeverSaysThePageIsEmpty) {
  Context_Cooking::DeviceStorage().SetBool(Controller_Social::LoggedInKey, true);
  const std::string requests = "Page/Panel/Body/Pages/Social/Content/Requests/";
  struct Case {
    bool friends;
    bool limited;
  };
  // The limited case runs first because the kit installed for the second case stays in place from
  // then on.
  for (const Case& c : {Case{false, true}, Case{true, false}}) {
    if (c.friends) SignInKit::Install(std::make_unique<FriendsSignIn>());
    Starter_Common::AbstractInstance()->ShowWindow_Messages(MessageType::AskLives);
    const Ref<Window_Messages> window = Shown();
    ASSERT_TRUE(window);
    // Exactly one of the two headings shows. The empty words go with the ordinary heading: under a
    // limited sign-in the page cannot tell that nobody has asked.
    EXPECT_EQ(IsShown(*window, requests + "Limited"), c.limited);
    EXPECT_EQ(IsShown(*window, requests + "Header"), !c.limited);
    EXPECT_EQ(IsShown(*window, requests + "Empty"), !c.limited) << "nobody asks for a heart";
    // The text is read in both cases, even while the heading is hidden, since it is set regardless
    // of what shows.
    EXPECT_EQ(window->GetTransform().Find(requests + "Header")->GetObject().GetComponent<Text>()->GetText(),
              "Friends who ask you for a heart.")
        << "its own heading, not that of the hearts' page";
    window->Controller().Hide();
    RunFrames(60);
  }
}

TEST_F(WindowMessagesTest, ANoticePopsTheBubbleWithItsWordsAndTakesItAwayAfterFiveSeconds) {
  Context_Cooking::DeviceStorage().SetBool(Controller_Social::LoggedInKey, true);
  Starter_Common::AbstractInstance()->ShowWindow_Messages(MessageType::AskLivesConfirm);
  const Ref<Window_Messages> window = Shown();
  ASSERT_TRUE(window);
  Transform& bubble = window->GetTransform().Find("Page/Panel/Body/Pages/Social/Content/Lives/Bubble")->GetTransform();
  // Sent straight to the open window; the value 3 must appear in the words as "3 h."
  EventManager::Fire(Message_Notice{NoticeMessageTypes::message_wait, "3"});
  EXPECT_EQ(bubble.Find("Words")->GetObject().GetComponent<Text>()->GetText(),
            "You have asked everyone already. Try again in 3 h.");
  // The four checks fall at about 0.4, 1.4, 5.4 and 6.4 seconds: larger than its final size while
  // popping up, settled at 1, still there, and gone.
  RunSeconds(0.4f);
  EXPECT_NEAR(bubble.LocalScale().x, 1.2f, 0.05f);
  RunSeconds(1);
  EXPECT_FLOAT_EQ(bubble.LocalScale().x, 1);
  RunSeconds(4);
  EXPECT_FLOAT_EQ(bubble.LocalScale().x, 1) << "five seconds to read it";
  RunSeconds(1);
  EXPECT_FLOAT_EQ(bubble.LocalScale().x, 0);

  // A notice without a value reads as its text stands.
  EventManager::Fire(Message_Notice{NoticeMessageTypes::message_full_lives, {}});
  EXPECT_EQ(bubble.Find("Words")->GetObject().GetComponent<Text>()->GetText(),
            "Your hearts are full. Save this gift for later!");
}

// Each row, page and button names itself when a part it needs is missing; a page without a type is refused.
TEST_F(WindowMessagesTest, IncompleteRowsPagesAndButtonsSayTheirDescriptionIsWrong) {
  struct Case {
    const char *xml, *error;
  };
  // The inbox row reports under the name Item_Message, so the first two cases expect the same
  // text. The last case uses the complete shipped page, so its Unknown type is the one thing left
  // to refuse.
  const Case cases[] = {
      {"<Object><Item_Message/></Object>", "Item_Message: Wrong description!"},
      {"<Object><Item_Inbox_Message/></Object>", "Item_Message: Wrong description!"},
      {"<Object><Button_Messages/></Object>", "Button_Messages. Wrong description!"},
      {"<Object><Tab_Messages_Window/></Object>", "Tab_Messages_Window.CheckDescription: Wrong description!"},
      {R"(<Object use="cooking/windows/messages_page"><Tab_Messages_Window Type="Unknown"/></Object>)",
       "Tab_Messages_Window.CheckDescription: Wrong description!"},
  };
  for (const Case& c : cases) {
    const Ref<SceneObject> spawned = Spawn(c.xml);
    // The components check their parts once they run, so a frame has to pass before the errors are
    // read.
    RunFrames(1);
    // Taking the errors also empties the list, so each case sees its own. Exactly one is expected,
    // which rules out further errors following from the first.
    const std::vector<std::string> errors = TakeErrors();
    ASSERT_EQ(errors.size(), 1u) << c.xml;
    EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
    spawned->Destroy();
  }
  // The counterpart of the last case: the same page without the Type override gives no error.
  const Ref<SceneObject> page = Spawn(R"(<Object use="cooking/windows/messages_page"/>)");
  RunFrames(1);
  EXPECT_TRUE(TakeErrors().empty()) << "the shipped page is whole";
}

}  // namespace
