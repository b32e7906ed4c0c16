#include "debug/gui/drawer_quarnet_debug.h"

#include <gtest/gtest.h>

#include "cooking/state/core/controller_time.h"
#include "cooking/state/inbox/controller_inbox.h"
#include "cooking/state/inbox/inbox_service.h"
#include "engine/gui/gui.h"
#include "support/cooking_test.h"

namespace {

class QuarnetDebugTest : public CookingTest {
 protected:
  /// The texts of the drawer's lines, as one pass of the GUI draws them.
  static std::vector<std::string> DrawnTexts(Drawer_Quarnet_Debug& drawer) {
    // The listener captures the drawer by reference, so it is removed before returning; otherwise
    // a later pass would draw an object that may already be gone. The texts of the last pass can
    // still be read after the removal.
    const ListenerToken pass = Gui::Pass().Add([&] { drawer.Draw(); });
    RunFrames(2);
    Gui::Pass().Remove(pass);
    return Gui::LastPassTexts();
  }
};

// Reduces a message to the types of its actions, in order, so one comparison checks both which
// actions it has and where they stand. The tests rely on those positions when they index
// messageActions.
std::vector<std::string> Types(const Quarnet::Message& message) {
  std::vector<std::string> types;
  for (const Quarnet::MessageAction& action : message.messageActions) types.push_back(action.type);
  return types;
}

TEST_F(QuarnetDebugTest, HandBuiltMessagesEndAWeekAfterTheGamesTimeAndReadAsTheInboxReadsThem) {
  StartCooking();
  const Quarnet::Message link = Drawer_Quarnet_Debug::CreateLinkMessage("LinkMessageId", "https://a.example/", true);
  // Compared to the millisecond: no frame runs between building the message and this line, so both
  // sides start from the same game time.
  EXPECT_EQ(link.endTimestamp, Controller_Time::Instance()->InterpolatedTime().AddDays(7).ToUnixMilliseconds());
  EXPECT_EQ(Types(link), (std::vector<std::string>{"IMPRESSION", "OPEN", "OPEN_EXTERNAL_URL"}));
  // An action's id is the message's id and the action's type joined by an underscore.
  EXPECT_EQ(link.messageActions[2].id, "LinkMessageId_OPEN_EXTERNAL_URL");
  EXPECT_TRUE(link.messageActions[2].preventAction);
  // The link is looked up by language first and by store second.
  EXPECT_EQ(link.messageActions[2].triggerURL.At("en").At("play"), "https://a.example/");
  EXPECT_TRUE(link.messageActions[0].triggerURL.empty());

  // The inbox finds its texts in the message as the service would send them.
  Controller_Inbox::Instance()->SetDebugService(true);
  // A cast to a reference throws std::bad_cast if the real service is still in place, so a failed
  // switch ends the test here.
  auto& fake = dynamic_cast<Service_Inbox_Fake&>(Controller_Inbox::Instance()->Service());
  fake.AddMessage(link);
  // The shipped purchases have no "Pack1": the message still names it, and the store answers for it.
  const Quarnet::Message purchase = Drawer_Quarnet_Debug::CreatePurchaseMessage("PurchaseMessageId", "Pack1");
  EXPECT_EQ(purchase.messageActions[2].sku->At("play"), "Pack1");
  fake.AddMessage(purchase);
  Controller_Inbox::Instance()->UpdateAllMessages();
  // The update does not deliver at once, so game time has to pass before the inbox can answer for
  // the new messages.
  RunSeconds(6);
  Controller_Inbox& inbox = *Controller_Inbox::Instance();
  EXPECT_EQ(inbox.GetLocalizedHeader("LinkMessageId"), "Open link!");
  EXPECT_EQ(inbox.GetLocalizedBody("LinkMessageId"), "Message with link (\"https://a.example/\") and some text");
  // The third argument of CreateLinkMessage shows up in the label as well as in preventAction,
  // written as "True".
  EXPECT_EQ(inbox.GetLocalizedButton("LinkMessageId"), "Go to (True)");
  EXPECT_EQ(inbox.GetLocalizedButton("PurchaseMessageId"), "Purchase");
  EXPECT_TRUE(fake.HasMessage("PurchaseMessageId"));

  // Switching the stand-in off and on again empties it, so each test message can be added once more.
  inbox.SetDebugService(false);
  inbox.SetDebugService(true);
  // The service is fetched again rather than reached through the earlier reference, which was
  // taken before the two switches.
  EXPECT_FALSE(dynamic_cast<Service_Inbox_Fake&>(inbox.Service()).HasMessage("LinkMessageId"));
}

TEST_F(QuarnetDebugTest, TheRawChecksParseWithTheirOwnIdsAndAnEndInThePast) {
  // The checks are numbered from 1, and the number is part of each message's id.
  for (int check = 1; check <= 4; ++check) {
    const Quarnet::Message message = Drawer_Quarnet_Debug::CreateRawMessage(check);
    EXPECT_EQ(message.id, "Raw-message-check-" + std::to_string(check));
    // The end is one fixed number for all four checks, independent of the game's clock, which is
    // why this test does not start the cooking first.
    EXPECT_EQ(message.endTimestamp, 1683996340000);
    EXPECT_EQ(message.assets.size(), 3u);
    ASSERT_EQ(message.messageContents.size(), 1u);
  }
  const Quarnet::Message second = Drawer_Quarnet_Debug::CreateRawMessage(2);
  EXPECT_EQ(Types(second), (std::vector<std::string>{"IMPRESSION", "PROCESS_PAYLOAD", "OPEN"}));
  ASSERT_TRUE(second.messageActions[1].customPayload);
  // The payload is JSON kept as plain text, so it is compared character by character: a count
  // written as "10" instead of "10.0" would fail.
  EXPECT_EQ(second.messageActions[1].customPayload->PayLoad,
            R"({"reward":{"spoons":{"count":10.0},"boosters":{"AdvComp":3.0}},"payloadType":"REWARD"})");
  // Checks 3 and 4 differ in their message ids but share their action types and the id of their
  // first action.
  EXPECT_EQ(Types(Drawer_Quarnet_Debug::CreateRawMessage(4)), Types(Drawer_Quarnet_Debug::CreateRawMessage(3)));
  EXPECT_EQ(Drawer_Quarnet_Debug::CreateRawMessage(4).messageActions[0].id,
            Drawer_Quarnet_Debug::CreateRawMessage(3).messageActions[0].id);
}

// The test messages are offered only beside the stand-in, each until the stand-in holds it.
TEST_F(QuarnetDebugTest, TheRealServiceOffersOnlyTheSwitchAndEachTestMessageGoesOnceAdded) {
  StartCooking();
  Drawer_Quarnet_Debug drawer;
  const auto texts = [&drawer] { return DrawnTexts(drawer); };
  Controller_Inbox& inbox = *Controller_Inbox::Instance();
  inbox.SetDebugService(false);
  std::vector<std::string> shown = texts();
  // Calling back() on an empty vector is undefined, so the test stops here if nothing was drawn.
  ASSERT_FALSE(shown.empty());
  // The switch is the last line: with the real service, no test message is offered below it.
  EXPECT_EQ(shown.back(), "IsDebug? False (switch)");

  inbox.SetDebugService(true);
  shown = texts();
  EXPECT_EQ(std::ranges::count(shown, "Message: link (brenk)"), 1);
  EXPECT_EQ(std::ranges::count(shown, "Raw message check 4"), 1);
  dynamic_cast<Service_Inbox_Fake&>(inbox.Service()).AddMessage(Drawer_Quarnet_Debug::CreateRawMessage(4));
  shown = texts();
  EXPECT_EQ(std::ranges::count(shown, "Raw message check 4"), 0);
  EXPECT_EQ(std::ranges::count(shown, "Message: link (brenk)"), 1);
}

// The inbox's lines: without a message they end at "ReportOpenInbox"; with one, they show the first message and offer
// its report and its action.
TEST_F(QuarnetDebugTest, TheInboxLinesShowTheFirstMessageOnlyWhenThereIsOne) {
  StartCooking();
  Drawer_Quarnet_Debug drawer;
  const auto texts = [&drawer] { return DrawnTexts(drawer); };
  Controller_Inbox& inbox = *Controller_Inbox::Instance();
  inbox.SetDebugService(true);
  std::vector<std::string> shown = texts();
  // Guards the iterators below. The range from begin() + 1 to begin() + 5 covers the texts at
  // indices 1 to 4, leaving out the first one drawn.
  ASSERT_GE(shown.size(), 5u);
  EXPECT_EQ(
      std::vector<std::string>(shown.begin() + 1, shown.begin() + 5),
      (std::vector<std::string>{"Messages: 0", "UpdateAllMessages", "ReportOpenInbox", "IsDebug? True (switch)"}));

  auto& fake = dynamic_cast<Service_Inbox_Fake&>(inbox.Service());
  fake.AddMessage(Drawer_Quarnet_Debug::CreateCustomPayloadMessage("RewardPayloadMessageId", "{}"));
  inbox.UpdateAllMessages();
  RunSeconds(6);
  shown = texts();
  // Nine texts are needed now, because the first message adds five lines after "ReportOpenInbox"
  // and the compared range covers indices 1 to 8. The switch is no longer among them, as the
  // message's lines come before it.
  ASSERT_GE(shown.size(), 9u);
  EXPECT_EQ(
      std::vector<std::string>(shown.begin() + 1, shown.begin() + 9),
      (std::vector<std::string>{"Messages: 1", "UpdateAllMessages", "ReportOpenInbox", "Id: 'RewardPayloadMessageId'",
                                "Header: 'Get reward!'", "Body: 'Message with spoons and boosters'",
                                "ReportOpenFirstMessage", "PerformFirstMessageAction"}));
  EXPECT_EQ(std::ranges::count(shown, "Message: custom payload (reward)"), 0) << "held by the stand-in";
}

// The payload message carries its payload on its last action alone; the persistent one is only seen and opened.
TEST_F(QuarnetDebugTest, ThePayloadAndPersistentMessagesCarryTheirOwnActions) {
  StartCooking();
  const Quarnet::Message payload = Drawer_Quarnet_Debug::CreateCustomPayloadMessage("P", "{\"a\":1}");
  EXPECT_EQ(Types(payload), (std::vector<std::string>{"IMPRESSION", "OPEN", "PROCESS_PAYLOAD"}));
  // The payload belongs to the action that processes it; the impression is reported without one.
  EXPECT_FALSE(payload.messageActions[0].customPayload);
  EXPECT_TRUE(payload.messageActions[2].preventAction);
  ASSERT_TRUE(payload.messageActions[2].customPayload);
  // The text passed in comes back unchanged, not parsed and written out anew.
  EXPECT_EQ(payload.messageActions[2].customPayload->PayLoad, "{\"a\":1}");
  EXPECT_EQ(payload.messageContents.at(0).header, "Get reward!");
  const Quarnet::Message persistent = Drawer_Quarnet_Debug::CreatePersistentMessage("S");
  // There is no third action, so this message has nothing to carry out beyond being seen and
  // opened.
  EXPECT_EQ(Types(persistent), (std::vector<std::string>{"IMPRESSION", "OPEN"}));
  EXPECT_EQ(persistent.messageContents.at(0).body, "Hello world! I'm a persistent message");
}

}  // namespace
