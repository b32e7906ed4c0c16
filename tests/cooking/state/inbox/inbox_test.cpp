#include "cooking/state/inbox/controller_inbox.h"

#include <gtest/gtest.h>

#include "base/format.h"
#include "cooking/state/core/controller_locale.h"
#include "cooking/state/core/controller_time.h"
#include "cooking/state/core/starter_common.h"
#include "cooking/state/economy/controller_boosters.h"
#include "cooking/state/inbox/handler_message_action.h"
#include "cooking/state/inbox/inbox_service.h"
#include "cooking/state/messaging/controller_statistics.h"
#include "cooking/ui/rewards/helper_collect.h"
#include "cooking/ui/windows/controller_window.h"
#include "cooking/ui/windows/manager_window.h"
#include "events/map_events.h"
#include "events/message_events.h"
#include "framework/events/event_manager.h"
#include "lobby/shop/billing/billing_controller.h"
#include "platform/device.h"
#include "platform/inbox_kit.h"
#include "platform/store_kit.h"
#include "support/campaign_test.h"
#include "support/engine_test.h"
#include "support/profile_writes.h"

namespace {

/// The device's kit, answered by the test.
class ScriptedInboxKit final : public InboxKit {
 public:
  // Keeps the callbacks until the test answers. There is room for one request, so a second one
  // before the answer would replace the first pair.
  void RequestMessages(Answer received, Answer failed) override {
    ++Requests;
    _received = std::move(received);
    _failed = std::move(failed);
  }
  // Records only the type, so Reports shows what was sent and in which order, but not for which
  // message. It holds one unanswered report at a time, as the inbox is expected to send them.
  void ReportMessageAction(const std::string&, const std::string& type, Answer succeeded, Answer failed) override {
    Reports.push_back(type);
    _succeeded = std::move(succeeded);
    _reportFailed = std::move(failed);
  }

  bool IsReportPending() const { return static_cast<bool>(_succeeded); }
  // Needs a request that is waiting. The slot is emptied before the callback runs, so a new
  // request made inside the callback keeps its own callbacks.
  void Deliver(const std::string& json) { std::exchange(_received, {})(json); }
  void FailRequest() { std::exchange(_failed, {})("offline"); }
  // Takes both callbacks out first: whichever is called may send the next report at once, and
  // clearing afterwards would wipe that one. Emptying _succeeded also ends IsReportPending.
  void AnswerReport(bool ok) {
    auto succeeded = std::exchange(_succeeded, {});
    auto failed = std::exchange(_reportFailed, {});
    ok ? succeeded("ok") : failed("Fail");
  }

  int Requests = 0;
  std::vector<std::string> Reports;

 private:
  Answer _received, _failed, _succeeded, _reportFailed;
};

/// A message ending `endMs` after 1970, whose last action is `last`.
std::string Message(const std::string& id, const std::string& last, int64_t endMs = 4102444800000,
                    const std::string& button = R"({"type": "GIFT"})", const std::string& language = "en") {
  // Doubled braces stand for single ones in the JSON. The fixed actions get ids made from the
  // message's, such as gift_seen, gift_open and gift_close, which the tests look for in the
  // queues. Passing {} as last adds an action without any fields, for messages where only the
  // fixed three matter.
  return Format(R"({{"id": "{0}", "endTimestamp": {1}, "messageActions": [
      {{"id": "{0}_seen", "type": "IMPRESSION"}}, {{"id": "{0}_open", "type": "OPEN"}},
      {{"id": "{0}_close", "type": "CLOSE"}}, {2}],
    "messageContents": [{{"header": "Hello {0}", "body": "Words", "languageCode": "{4}",
                          "messagePayload": {{"action": {3}}}}}]}})",
                id, endMs, last, button, language);
}

// The action that pays out. Its preventAction flag is what keeps the message from being offered
// again once id_take is queued or reported.
std::string Gift(const std::string& id, const std::string& payload) {
  return Format(R"({{"id": "{0}_take", "type": "PROCESS_PAYLOAD", "preventAction": true, "customPayload": {1}}})", id,
                payload);
}

// The counts are decimal strings here and must still give 10 spoons and 3 boosters. Plain numbers
// are used in a later test, so both forms have to be read.
const std::string TenSpoons =
    R"({"payloadType": "REWARD", "reward": {"spoons": {"count": "10.0"}, "boosters": {"AdvComp": "3.0"}}})";

class InboxTest : public CampaignTest {
 protected:
  void SetUp() override {
    CampaignTest::SetUp();
    // Installed before any test calls Start, so that the start's own request already reaches this
    // kit. The kit stays in place through RestartCooking, and Requests and Reports go on counting
    // across it. The installed kit is owned elsewhere; _kit only points to it.
    _kit = &InboxKit::Install(std::make_unique<ScriptedInboxKit>());
  }
  // The interval is in seconds, and 300 is far longer than these tests run. Any request they see
  // therefore comes from the start or from a call they make themselves.
  void Start() { StartCampaign("<quarnet refresh_interval='300'/>", {}, "quarnet='true'"); }
  /// Answers the request that is waiting with these messages.
  void Deliver(const std::vector<std::string>& messages) {
    std::string json = "[";
    // The size is 1 while only the bracket is there, so the first message gets no comma. No
    // messages at all give [], which is a valid empty list.
    for (const std::string& message : messages) json += (json.size() > 1 ? "," : "") + message;
    Kit().Deliver(json + "]");
    RunFrames(1);
  }
  /// Answers every report that comes, until none is left.
  void AnswerReports(bool ok = true) {
    // A frame comes before each check because the inbox sends a queued report on a later frame,
    // and the next one only after an answer. The loop ends on the first frame that brings no
    // report.
    for (RunFrames(1); Kit().IsReportPending(); RunFrames(1)) Kit().AnswerReport(ok);
  }
  ScriptedInboxKit& Kit() { return *_kit; }
  static Controller_Inbox& Inbox() { return *Controller_Inbox::Instance(); }
  static bool Listed(const std::string& id) {
    const auto messages = Inbox().GetAllMessages();
    return std::ranges::any_of(messages, [&](const Quarnet::Message& m) { return m.id == id; });
  }
  // Null when nothing is recorded for the id. Tests of actions that fail therefore accept either
  // no record or an empty queue.
  static const State_Inbox_Message* Record(const std::string& id) { return Inbox().State().Messages.Find(id); }

 private:
  ScriptedInboxKit* _kit = nullptr;
};

// Follows one action id through its life: performing the gift puts gift_take in ActionQueue, the
// queue survives a restart, and a successful report moves the id to ReportedActions. In either
// place it hides the message, so the same delivery three times over pays only once.
TEST_F(InboxTest, AGiftIsGrantedOnceAndReportedAlsoWhenTheGameStopsBeforeItsReport) {
  Start();
  ASSERT_EQ(Kit().Requests, 1) << "the start asks for the list";
  EXPECT_FALSE(Inbox().IsReady());
  Deliver({Message("gift", Gift("gift", TenSpoons))});
  EXPECT_TRUE(Inbox().IsReady());
  ASSERT_TRUE(Listed("gift"));
  EXPECT_TRUE(Inbox().IsFleetingMessage("gift"));

  const int jewels = User().Jewel.Value();
  const int boosters = Controller_Boosters::Instance()->GetBoosterCount(BoosterName::AdvComp);
  Inbox().PerformMessageAction("gift");
  EXPECT_EQ(User().Jewel.Value(), jewels + 10);
  // Granted, and held back from the counters until the collect window flies them in.
  EXPECT_EQ(Controller_Boosters::Instance()->GetBoosterCount(BoosterName::AdvComp) +
                Helper_Collect::ReservedBoosters(BoosterName::AdvComp),
            boosters + 3);
  ASSERT_TRUE(Helper_Collect::Instance().HasHolders()) << "the gift is shown in the collect window";
  EXPECT_EQ(Helper_Collect::Instance().Holders().back().Type, RewardType::Inbox);
  EXPECT_FALSE(Listed("gift")) << "a queued preventing action hides it at once";
  EXPECT_TRUE(std::ranges::any_of(Controller_Statistics::Instance()->RecentEvents(), [](const auto& event) {
    return event.Name == "premium_currency" && event.Details3 == "quarnet";
  })) << "the gift's spoons are counted as the inbox's";
  ASSERT_TRUE(Record("gift"));
  EXPECT_EQ(Record("gift")->ActionQueue, std::vector<std::string>{"gift_take"});

  // The game stops with the report unsent; the next start receives the same list, and the queue holds.
  RestartCooking();
  // The queue is restored by now, but no message is known until the kit answers, so the call must
  // change nothing.
  Inbox().PerformMessageAction("gift");
  EXPECT_EQ(User().Jewel.Value(), jewels + 10) << "before the list comes there is nothing to take";
  RunFrames(3);
  EXPECT_TRUE(Kit().Reports.empty()) << "a report waits for the list rather than being dropped";
  Deliver({Message("gift", Gift("gift", TenSpoons))});
  EXPECT_FALSE(Listed("gift"));
  Inbox().PerformMessageAction("gift");
  EXPECT_EQ(User().Jewel.Value(), jewels + 10);
  // Only now, with the list in hand, may the report from the earlier run go out.
  AnswerReports();
  EXPECT_EQ(Kit().Reports, std::vector<std::string>{"PROCESS_PAYLOAD"});
  EXPECT_TRUE(Record("gift")->ActionQueue.empty());
  EXPECT_EQ(Record("gift")->ReportedActions, std::vector<std::string>{"gift_take"});

  RestartCooking();
  Deliver({Message("gift", Gift("gift", TenSpoons))});
  EXPECT_FALSE(Listed("gift")) << "reported, it stays out for good";
}

// Replays a stop of the game at each stage of saving. The payment and the queued action have to
// reach the disk together: a save with the payment alone would end at jewels + 20, and one with
// the queue alone would stay at jewels.
TEST_F(InboxTest, AKillAfterAnyWriteOfATakenGiftLeavesItPaidOnceOrStillToTake) {
  Start();
  Deliver({Message("gift", Gift("gift", TenSpoons))});
  const int jewels = User().Jewel.Value();
  const std::vector<std::string> states = KillStates([] { Inbox().PerformMessageAction("gift"); });
  ASSERT_EQ(User().Jewel.Value(), jewels + 10);
  ASSERT_GT(states.size(), 1u) << "the gift reached the disk";
  for (size_t k = 0; k < states.size(); ++k) {
    RestartFrom(states[k]);
    Deliver({Message("gift", Gift("gift", TenSpoons))});
    // The states count from 0 writes, so in the first one the gift is still untaken and has to be
    // listed. In a state where it was already paid it is hidden, and the sum must be right without
    // taking it.
    if (Listed("gift")) Inbox().PerformMessageAction("gift");
    EXPECT_EQ(User().Jewel.Value(), jewels + 10) << "after write " << k << " of " << states.size() - 1;
  }
}

TEST_F(InboxTest, AReportAnsweredFailStaysQueuedAndGoesAfterTheNextList) {
  Start();
  Deliver({Message("a", Gift("a", TenSpoons)), Message("b", Gift("b", TenSpoons))});
  // Opening the inbox queues the impression of each listed message, here a_seen and b_seen.
  Inbox().ReportOpenInbox();
  Inbox().ReportOpenInbox();
  EXPECT_EQ(Record("a")->ActionQueue.size(), 1u) << "a second opening adds nothing";

  RunFrames(1);
  ASSERT_EQ(Kit().Reports.size(), 1u) << "one report at a time";
  // The report that went first belongs to message a, as the checks on its record show.
  Kit().AnswerReport(false);
  RunFrames(1);
  EXPECT_EQ(Record("a")->ActionQueue, std::vector<std::string>{"a_seen"});
  EXPECT_TRUE(Record("a")->ReportedActions.empty());
  AnswerReports();
  EXPECT_EQ(Record("b")->ReportedActions, std::vector<std::string>{"b_seen"}) << "the others go on";
  EXPECT_EQ(Record("a")->ActionQueue, std::vector<std::string>{"a_seen"}) << "the failed one waits for a list";

  // A new list is what releases the failed report. The request must be raised first, because the
  // earlier one was used up by the first Deliver.
  Inbox().UpdateAllMessages();
  Deliver({Message("a", Gift("a", TenSpoons)), Message("b", Gift("b", TenSpoons))});
  AnswerReports();
  EXPECT_TRUE(Record("a")->ActionQueue.empty());
  EXPECT_EQ(Record("a")->ReportedActions, std::vector<std::string>{"a_seen"});
}

// A message the player closed stays out of the list until the game starts again, and its close is reported; the list
// is asked for again on its interval and on each visit to a map.
TEST_F(InboxTest, AClosedMessageStaysAwayUntilARestartAndTheListIsAskedForOnItsIntervalAndOnEachMap) {
  StartCampaign("<quarnet refresh_interval='2'/>", {}, "quarnet='true'");
  Deliver({Message("news", "{}")});
  // Closing hides the message in the running game only. Its reported close doesn't keep it out
  // after a restart, unlike a reported action with preventAction.
  Inbox().ReportCloseMessage("news");
  EXPECT_FALSE(Listed("news"));
  AnswerReports();
  EXPECT_EQ(Kit().Reports, std::vector<std::string>{"CLOSE"});
  const int asked = Kit().Requests;
  RunSeconds(2.5);
  EXPECT_EQ(Kit().Requests, asked + 1) << "its interval";
  // The interval's request has to be answered before the map opens. While one is waiting, another
  // update would share it and the count would stay at asked + 1.
  Deliver({Message("news", "{}")});
  EXPECT_FALSE(Listed("news")) << "closed, whatever the list says";
  EventManager::Fire(Map_Open{});
  EXPECT_EQ(Kit().Requests, asked + 2) << "a map's visit";
  RestartCooking();
  Deliver({Message("news", "{}")});
  EXPECT_TRUE(Listed("news")) << "back after a restart";
}

// With the inbox switched off nothing is asked on the interval and nothing is reported; a map's visit still asks.
TEST_F(InboxTest, SwitchedOffTheInboxAsksOnlyOnAMapsVisitAndReportsNothing) {
  StartCampaign("<quarnet refresh_interval='1'/>", {}, "quarnet='false'");
  // Three intervals pass, and the start is included too: not one request is made.
  RunSeconds(3);
  EXPECT_EQ(Kit().Requests, 0);
  EventManager::Fire(Map_Open{});
  EXPECT_EQ(Kit().Requests, 1);
  // Possible only because the map's visit left a request waiting. The list is then taken in as
  // usual, but the opening reported next never reaches the kit.
  Deliver({Message("news", "{}")});
  Inbox().ReportOpenMessage("news");
  RunSeconds(1);
  EXPECT_TRUE(Kit().Reports.empty());
}

TEST_F(InboxTest, UpdatesAskedBeforeTheAnswerShareOneRequestAndEachHearsIt) {
  Start();
  int updates = 0;
  // InboxUpdated is fired once for each caller that waited, not once for each answer: one from the
  // start and two from the calls below make 3.
  const auto token = EventManager::Subscribe<InboxUpdated>(this, [&] { ++updates; });
  Inbox().UpdateAllMessages();
  Inbox().UpdateAllMessages();
  EXPECT_EQ(Kit().Requests, 1) << "the start's request is still waiting";
  Deliver({Message("news", "{}")});
  // The handler writes to the local counter, so it must be removed before the test ends.
  EventManager::Unsubscribe<InboxUpdated>(token);
  EXPECT_EQ(updates, 3) << "the start's and both later callers'";
  EXPECT_TRUE(Listed("news"));
}

TEST_F(InboxTest, AReportedImpressionIsNotSentAgainWhenTheInboxOpensAgainAlsoAfterARestart) {
  Start();
  Deliver({Message("news", "{}")});
  Inbox().ReportOpenInbox();
  AnswerReports();
  ASSERT_EQ(Kit().Reports, std::vector<std::string>{"IMPRESSION"});
  Inbox().ReportOpenInbox();
  EXPECT_TRUE(Record("news")->ActionQueue.empty());

  // ReportedActions is part of the saved state, and it is what stops the second impression. As
  // Reports runs on through the restart, a repeat would show as a second entry in it.
  RestartCooking();
  Deliver({Message("news", "{}")});
  Inbox().ReportOpenInbox();
  AnswerReports();
  EXPECT_EQ(Kit().Reports, std::vector<std::string>{"IMPRESSION"});
  EXPECT_EQ(Record("news")->ReportedActions, std::vector<std::string>{"news_seen"});
}

TEST_F(InboxTest, AQueuedReportIsDroppedOnlyWhenAListLacksItsMessage) {
  Start();
  Deliver({Message("gone", Gift("gone", TenSpoons))});
  // No frame runs between this and the restart, so the report is still unsent and has to come back
  // from the save.
  Inbox().ReportOpenMessage("gone");
  RestartCooking();
  // Answers the request of the new start with a failure. The inbox then can't tell whether the
  // message still exists, so it neither sends nor drops the report.
  Kit().FailRequest();
  RunFrames(3);
  EXPECT_EQ(Record("gone")->ActionQueue, std::vector<std::string>{"gone_open"}) << "a failed update proves nothing";
  Inbox().UpdateAllMessages();
  // This list was received and lacks the message, so the queued report has nothing left to refer
  // to and goes without being sent.
  Deliver({});
  EXPECT_TRUE(Inbox().IsReady()) << "an empty list is an answer";
  EXPECT_TRUE(Record("gone")->ActionQueue.empty());
  EXPECT_TRUE(Kit().Reports.empty());
}

// A taken gift closes the mailbox, which closes on a tap beside it, so that the collect window can show the gift.
TEST_F(InboxTest, ATakenGiftMakesTheMailboxGiveWay) {
  Start();
  Deliver({Message("gift", Gift("gift", TenSpoons))});
  Starter_Common::AbstractInstance()->ShowWindow_Messages(MessageType::Unknown);
  // Gives the mailbox time to open fully, so that its closing below is a real change.
  RunFrames(90);
  const Ref<Controller_Window> mailbox = Manager_Window::Instance().CurrentWindow();
  ASSERT_TRUE(mailbox && mailbox->IsVisible());
  Inbox().PerformMessageAction("gift");
  RunFrames(90);
  // The window may be destroyed or merely hidden by now; either counts as having given way.
  EXPECT_FALSE(mailbox && mailbox->IsVisible());
  TakeErrors();
}

TEST_F(InboxTest, AnActionThatCannotBeCarriedOutIsNotDoneAndItsGiftStays) {
  struct Case {
    const char* Name;
    std::string Action;
    const char* Error;
  };
  // Each entry differs from a working action in one point. The wrong and the missing payload type
  // come with an empty boosters node, because a reward without one already fails to parse, as the
  // first case shows. A null Error means that no particular log text is required, just that
  // nothing is done.
  const std::vector<Case> cases = {
      {"no boosters", Gift("m", R"({"payloadType": "REWARD", "reward": {"spoons": {"count": 10}}})"),
       "Failed to parse custom payload (json: '"},
      {"another payload", Gift("m", R"({"payloadType": "GIFT", "reward": {"boosters": {}}})"),
       "Unknown payload type 'GIFT' (json: '"},
      {"no payload type", Gift("m", R"({"reward": {"boosters": {}}})"), "No payload type found (json: '"},
      {"no reward", Gift("m", R"({"payloadType": "REWARD"})"), "No reward node inside (json: '"},
      {"no link", R"({"id": "m_go", "type": "OPEN_EXTERNAL_URL", "triggerURL": {"en": {"": ""}}})", nullptr},
      {"a link for no language",
       R"({"id": "m_go", "type": "OPEN_EXTERNAL_URL", "triggerURL": {"fr": {"": "https://a.b"}}})", nullptr},
      {"another app's link", R"({"id": "m_go", "type": "OPEN_DEEPLINK", "triggerURL": {"en": {"": "other://x"}}})",
       nullptr},
      {"no product", R"({"id": "m_go", "type": "TRIGGER_PURCHASE", "sku": {"": "nothing_like_it"}})", nullptr},
  };
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // All cases use the same id, and each needs a request of its own for Deliver to answer. The
    // action that failed before leaves nothing behind that would hide the next one.
    Inbox().UpdateAllMessages();
    Deliver({Message("m", c.Action)});
    const int jewels = User().Jewel.Value();
    // Clears what was logged so far, so the errors taken after the action are its own.
    TakeErrors();
    Inbox().PerformMessageAction("m");
    EXPECT_EQ(User().Jewel.Value(), jewels);
    EXPECT_TRUE(Listed("m")) << "it waits for another try";
    EXPECT_TRUE(!Record("m") || Record("m")->ActionQueue.empty());
    const std::vector<std::string> errors = TakeErrors();
    if (c.Error) {
      EXPECT_TRUE(std::ranges::any_of(errors, [&](const std::string& e) { return e.find(c.Error) != e.npos; }))
          << c.Error;
    }
  }

  // A reward of boosters alone grants them, and a name that is no booster is passed over.
  Inbox().UpdateAllMessages();
  // Spoons may be left out, unlike boosters. The unknown name with its 5 must neither stop the
  // grant nor add to it, so the sum rises by exactly 2.
  Deliver({Message(
      "boosters",
      Gift("boosters", R"({"payloadType": "REWARD", "reward": {"boosters": {"AdvComp": 2, "NoSuchThing": 5}}})"))});
  const int jewels = User().Jewel.Value();
  // Granted boosters are partly held in reserve until the collect window shows them. Only the sum
  // of both counts is steady enough to compare.
  const int advComp = Controller_Boosters::Instance()->GetBoosterCount(BoosterName::AdvComp) +
                      Helper_Collect::ReservedBoosters(BoosterName::AdvComp);
  Inbox().PerformMessageAction("boosters");
  EXPECT_EQ(User().Jewel.Value(), jewels);
  EXPECT_EQ(Controller_Boosters::Instance()->GetBoosterCount(BoosterName::AdvComp) +
                Helper_Collect::ReservedBoosters(BoosterName::AdvComp),
            advComp + 2);
  EXPECT_FALSE(Listed("boosters"));
  TakeErrors();

  // The game's own link is taken in, and counts as done.
  std::string received;
  Device::Current().DeepLinkReceived.Add([&](const std::string& url) { received = url; });
  Inbox().UpdateAllMessages();
  Deliver({Message(
      "own", R"({"id": "own_go", "type": "OPEN_DEEPLINK", "triggerURL": {"en": {"": "vorabell://reward?id=1"}}})")});
  Inbox().PerformMessageAction("own");
  EXPECT_EQ(received, "vorabell://reward?id=1");
  EXPECT_EQ(Record("own")->ActionQueue, std::vector<std::string>{"own_go"});
}

// A message's purchase opens the store's sheet and is reported as soon as it starts, without waiting for the store;
// a purchase no longer sold is not started, and the message waits for another try.
TEST_F(InboxTest, APurchaseInAMessageStartsAtOnceAndOneNoLongerSoldDoesNot) {
  // Both purchases are known to the config, but the second is disabled. This tells a purchase no
  // longer sold apart from the unknown name in the test above.
  AddFile("Configs/Purchases/PurchasesConfig.xml", R"(<root>
      <purchase name="p20" product_id="spoons_20" price_tier="2.99"><reward real="20"/></purchase>
      <purchase name="old" product_id="spoons_old" price_tier="0.99" disabled="true"><reward real="5"/></purchase>
    </root>)");
  Start();
  BillingController::Instance()->Initialize();
  std::vector<std::string> sheets;
  // Stands in for the player, who agrees to each purchase at once. The recorded ids show which
  // sheets were opened.
  StoreKit::Current().SetSheetPresenter([&](const StoreSheetRequest& request, StoreKit::SheetAnswer answer) {
    sheets.push_back(request.ProductId);
    answer(true);
  });
  const auto buy = [](const std::string& id, const std::string& name) {
    // The sku names the purchase by its config name, p20, and not by its product id, spoons_20.
    return Message(id, Format(R"({{"id": "{0}_buy", "type": "TRIGGER_PURCHASE", "sku": {{"": "{1}"}}}})", id, name));
  };
  Deliver({buy("sale", "p20"), buy("gone", "old")});
  const int jewels = User().Jewel.Value();

  Inbox().PerformMessageAction("gone");
  // A sheet could also come a few frames late, so these pass before the check that none was
  // opened.
  RunFrames(3);
  EXPECT_TRUE(sheets.empty());
  EXPECT_TRUE(!Record("gone") || Record("gone")->ActionQueue.empty());
  EXPECT_TRUE(Listed("gone"));

  Inbox().PerformMessageAction("sale");
  ASSERT_TRUE(Record("sale"));
  // Has to be checked before the frames below run, since the sheet is answered and the 20 spoons
  // are paid during them.
  EXPECT_EQ(Record("sale")->ActionQueue, std::vector<std::string>{"sale_buy"}) << "reported before the store answers";
  RunFrames(3);
  EXPECT_EQ(sheets, std::vector<std::string>{"com.vorabell.game.spoons_20"});
  EXPECT_EQ(User().Jewel.Value(), jewels + 20);
  AnswerReports();
  EXPECT_EQ(Kit().Reports, std::vector<std::string>{"TRIGGER_PURCHASE"});
}

TEST_F(InboxTest, TextsComeInThePlayersLanguageOrEnglishAndTheButtonFromThePayload) {
  Start();
  // One message for each source of the button's text: GIFT has a fixed word, CUSTOM brings its own
  // in data, and LOCATION has none. The last message has its texts in French only.
  Deliver({Message("gift", Gift("gift", TenSpoons)),
           Message("thanks", "{}", 4102444800000, R"({"type": "CUSTOM", "data": "Thanks"})"),
           Message("news", "{}", 4102444800000, R"({"type": "LOCATION"})"),
           Message("french", "{}", 4102444800000, R"({"type": "GIFT"})", "fr")});
  EXPECT_EQ(Inbox().GetLocalizedHeader("gift"), "Hello gift");
  EXPECT_EQ(Inbox().GetLocalizedButton("gift"), "Take");
  EXPECT_EQ(Inbox().GetLocalizedButton("thanks"), "Thanks");
  EXPECT_EQ(Inbox().GetLocalizedButton("news"), "");
  EXPECT_EQ(Inbox().GetLocalizedBody("french"), "") << "neither the player's language nor English";
  // An unknown id gives an empty text like a missing language does, so a caller needn't check
  // first.
  EXPECT_EQ(Inbox().GetLocalizedBody("nothing"), "");
}

TEST_F(InboxTest, APlayerWhoseLanguageHasNoEntryIsGivenTheEnglishLink) {
  Start();
  EXPECT_EQ(Provider_Language_Code::ConvertLocaleToLanguageCode(SystemLanguage::Polish), LanguageCode::en);
  std::string received;
  Device::Current().DeepLinkReceived.Add([&](const std::string& url) { received = url; });
  // The message below has its link under en alone, so with Russian set the action must still come
  // to the English entry. A link under fr alone fails in the test of actions that can't be carried
  // out.
  Controller_Locale::Instance()->SetCurrentLocale(SystemLanguage::Russian);
  Deliver({Message(
      "go", R"({"id": "go_go", "type": "OPEN_DEEPLINK", "triggerURL": {"en": {"": "vorabell://reward?id=2"}}})")});
  Inbox().PerformMessageAction("go");
  Controller_Locale::Instance()->SetCurrentLocale(SystemLanguage::English);
  EXPECT_EQ(received, "vorabell://reward?id=2");
  EXPECT_EQ(Record("go")->ActionQueue, std::vector<std::string>{"go_go"});
}

TEST_F(InboxTest, AMessageEndingWithinFourDaysIsExpiringUnlessFleetingAndAnEndedOneGoes) {
  Start();
  const int64_t now = Controller_Time::Instance()->InterpolatedTime().ToUnixMilliseconds();
  constexpr int64_t Hour = 3600 * 1000;
  // Four days are 96 hours, so 95 and 97 lie on either side of the limit. The gift ends in 2 hours
  // and is still not expiring, because fleeting messages are left out of that rule.
  Deliver({Message("soon", "{}", now + 95 * Hour), Message("later", "{}", now + 97 * Hour),
           Message("fleeting", Gift("fleeting", TenSpoons), now + 2 * Hour), Message("ended", "{}", now - Hour)});
  EXPECT_TRUE(Inbox().IsExpiringMessage("soon"));
  EXPECT_FALSE(Inbox().IsExpiringMessage("later"));
  EXPECT_FALSE(Inbox().IsExpiringMessage("fleeting"));
  // The tolerance of 0.01 hours is 36 seconds, which covers the time that passes between building
  // the message and asking.
  EXPECT_NEAR(Inbox().GetExpirationTime("fleeting").Hours(), 2, 0.01);
  EXPECT_FALSE(Listed("ended"));
  // Four were delivered, and the ended one isn't counted.
  EXPECT_EQ(Inbox().MessagesCount(), 3);
}

// Without the servers' time nothing can be known to have ended, so an ended message is still listed.
TEST_F(InboxTest, WithoutTheServersTimeAnEndedMessageIsStillListed) {
  // Must come before Start, so that the start's own request for the time already fails.
  _http.Answer("/time", {.Status = 500});
  Start();
  ASSERT_FALSE(Controller_Time::Instance()->IsAvailable());
  // The end is one second after 1970, long past by any clock. Only the missing server time keeps
  // it listed.
  Deliver({Message("ended", "{}", 1000)});
  EXPECT_TRUE(Listed("ended"));
}

// An empty delivery is an answer of no messages; one that does not read is a failure, and the list stays.
TEST_F(InboxTest, AnEmptyDeliveryEmptiesTheListAndAnUnreadableOneKeepsIt) {
  Start();
  Deliver({Message("news", "{}")});
  ASSERT_TRUE(Listed("news"));
  Inbox().UpdateAllMessages();
  // Goes to the kit directly, because the fixture's Deliver would wrap the text in brackets and
  // make it a list.
  Kit().Deliver("{}");
  RunFrames(1);
  EXPECT_TRUE(Listed("news")) << "a failure keeps the list";
  Inbox().UpdateAllMessages();
  Deliver({});
  EXPECT_EQ(Inbox().MessagesCount(), 0);
  EXPECT_TRUE(Inbox().IsReady());
  TakeErrors();
}

// The testers' stand-in answers after a delay: nothing held is no messages, a failure when asked, and a message goes
// once every action that keeps it from being taken again is reported.
TEST_F(InboxTest, TheStandInAnswersLikeTheServiceAndDropsATakenMessage) {
  Start();
  // Used on its own here, apart from the controller and the scripted kit.
  Service_Inbox_Fake fake;
  // Waits half a second longer than the longest delay, so the answer has come before the local it
  // is written to is returned. An empty result means that no answer came.
  const auto update = [&] {
    std::optional<UpdateMessagesResponse> answer;
    fake.UpdateMessages().Then([&](const UpdateMessagesResponse& r) { answer = r; });
    RunSeconds(Service_Inbox_Fake::MaxDelay + 0.5f);
    return answer;
  };
  std::optional<UpdateMessagesResponse> answer = update();
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->Status, ResponseStatus::NotFound);
  fake.FailUpdate = true;
  answer = update();
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->Status, ResponseStatus::Fail);
  EXPECT_FALSE(answer->Messages);
  fake.FailUpdate = false;

  const auto read = QuarnetMessageUtility::ParseMessages("[" + Message("gift", Gift("gift", TenSpoons)) + "]");
  ASSERT_TRUE(read);
  const Quarnet::Message message = read->messages.front();
  fake.AddMessage(message);
  const auto report = [&](const std::string& actionId) {
    // The id has to be one of the message's actions, as the result of the search is used
    // unchecked.
    fake.ReportMessageAction(message,
                             *std::ranges::find(message.messageActions, actionId, &Quarnet::MessageAction::id));
    RunSeconds(Service_Inbox_Fake::MaxDelay + 0.5f);
  };
  report("gift_seen");
  EXPECT_TRUE(fake.HasMessage("gift")) << "only its impression";
  // The only action here with preventAction, so this one report is enough to drop the message. The
  // impression before it had no such effect.
  report("gift_take");
  EXPECT_FALSE(fake.HasMessage("gift"));
  answer = update();
  // An empty inbox answers NotFound but still carries a list, whereas the failure above carries
  // none.
  ASSERT_TRUE(answer && answer->Messages);
  EXPECT_EQ(answer->Status, ResponseStatus::NotFound);
}

// Separates what spoils a whole document from what is passed over. A sku of the wrong kind fails
// the read, but an action that is just 7 is skipped and its neighbour kept. An end time that is no
// number becomes 0, while digits in a string are read as a number.
TEST(QuarnetMessageUtilityTest, ReadsTheInboxFormat) {
  EXPECT_FALSE(QuarnetMessageUtility::ParseMessages("[]")) << "no messages";
  EXPECT_FALSE(QuarnetMessageUtility::ParseMessages("{}"));
  EXPECT_FALSE(QuarnetMessageUtility::ParseMessages(R"([{"id": "a", "messageActions": [{"sku": 3}]}])"));
  const auto read = QuarnetMessageUtility::ParseMessages(R"([
      {"id": "a", "endTimestamp": "soon", "messageActions": [{"id": "x", "customPayload": {}}, 7],
       "messageContents": [{"messagePayload": {"action": {"type": "CUSTOM", "data": "Thanks"}}}]},
      {"id": "b", "endTimestamp": "1683996340000", "messageActions": [{"id": "y", "customPayload": {"k": 1}}]}])");
  ASSERT_TRUE(read);
  ASSERT_EQ(read->messages.size(), 2u);
  const Quarnet::Message& a = read->messages[0];
  EXPECT_EQ(a.endTimestamp, 0);
  ASSERT_EQ(a.messageActions.size(), 1u) << "an action that is no object is left out";
  // An empty payload object counts as no payload.
  EXPECT_FALSE(a.messageActions[0].customPayload);
  // Payload values are kept as JSON text, so the string still has its quotes.
  EXPECT_EQ(a.messageContents[0].messagePayload.At("action").At("data"), "\"Thanks\"");
  EXPECT_EQ(read->messages[1].endTimestamp, 1683996340000);
  // The payload is written out anew, without the space that the input had after the colon.
  EXPECT_EQ(read->messages[1].messageActions[0].customPayload->PayLoad, R"({"k":1})");
}

/// Counts what the wrapper passes on.
struct CountingListener final : IQuarnetListener {
  // Adds one entry for each call, holding the number of messages. {2, 0} thus means two answers,
  // the second of them empty.
  void OnMessagesReceived(const Quarnet::Messages& messages) override { Received.push_back(messages.messages.size()); }
  void OnMessageRequestFailed(const std::string&) override { ++Failed; }
  void OnReportActionSucceeded(const std::string&) override {}
  void OnReportActionFailed(const std::string&) override {}
  std::vector<size_t> Received;
  int Failed = 0;
};

class QuarnetTest : public EngineTest {
 protected:
  QuarnetTest() : _kit(&InboxKit::Install(std::make_unique<ScriptedInboxKit>())) {}
  // Taking the errors also clears them, so call this straight after the action in question and
  // only once for it.
  bool Logged(const std::string& text) {
    return std::ranges::any_of(TakeErrors(), [&](const std::string& e) { return e.find(text) != e.npos; });
  }
  ScriptedInboxKit* _kit;
};

// However often the listener is registered and the messages asked for, one answer reaches it once; and with no one
// to hear, nothing is asked.
TEST_F(QuarnetTest, OneAnswerReachesEachListenerOnceAndNoListenerAsksNothing) {
  Quarnet& quarnet = Quarnet::Instance();
  // Comes before any listener is registered: the wrapper logs an error and leaves the kit alone.
  quarnet.RequestMessages();
  EXPECT_TRUE(Logged("[Quarnet] No listener set to receive quarnet messages"));
  EXPECT_EQ(_kit->Requests, 0);

  CountingListener first, second;
  // Three rounds register both listeners again and ask again, yet the single answer below may
  // reach each of them just once. Neither repeated registrations nor repeated requests add up.
  for (int i = 0; i < 3; ++i) {
    quarnet.RegisterListener(&first);
    quarnet.RegisterListener(&second);
    quarnet.RequestMessages();
  }
  _kit->Deliver(R"([{"id": "a"}, {"id": "b"}])");
  EXPECT_EQ(first.Received, std::vector<size_t>{2});
  EXPECT_EQ(second.Received, std::vector<size_t>{2});

  // An empty list is passed on as no messages, and text that does not read as a failure.
  quarnet.RequestMessages();
  // The reader itself rejects an empty array, as the format test shows. The wrapper has to tell
  // this case apart and report 0 messages rather than a failure.
  _kit->Deliver("[]");
  quarnet.RequestMessages();
  _kit->Deliver("{}");
  EXPECT_EQ(first.Received, (std::vector<size_t>{2, 0}));
  EXPECT_EQ(first.Failed, 1);
  // Removes the errors of the unreadable text, so that the check for an empty log below concerns
  // only the last answer.
  TakeErrors();

  // An answer that comes when no one listens any more is not even read.
  quarnet.RequestMessages();
  // Both listeners leave while the request is still waiting. They are also locals, and the shared
  // instance must not keep pointers to them after the test.
  quarnet.DeregisterListener(&first);
  quarnet.DeregisterListener(&second);
  _kit->Deliver("not json");
  // Reading this text would have logged an error, so an empty log shows that it was never parsed.
  EXPECT_TRUE(TakeErrors().empty());
  EXPECT_EQ(first.Failed, 1);
}

TEST_F(QuarnetTest, TheReaderNamesWhatItCannotRead) {
  EXPECT_FALSE(QuarnetMessageUtility::ParseMessages(""));
  EXPECT_TRUE(Logged("[MessageUtility] Invalid parameter, null string passed to ParseMessages"));
  EXPECT_FALSE(QuarnetMessageUtility::ParseMessages("{}"));
  EXPECT_TRUE(
      Logged("[MessageUtility] Failed to parse raw Quarnet Message json with error not an array.  Raw Json: {}"));
  // Broken JSON and JSON of the wrong shape share one message and differ in the reason given, not
  // JSON here and not an array above.
  EXPECT_FALSE(QuarnetMessageUtility::ParseMessages("[{"));
  EXPECT_TRUE(Logged("[MessageUtility] Failed to parse raw Quarnet Message json with error not JSON.  Raw Json: [{"));
  // These are proper arrays whose contents don't fit: a message that is a number, a link entry
  // that is a number, and a payload that is an array. They get a different message from text that
  // can't be read at all.
  for (const char* document : {R"([3])", R"([{"messageActions": [{"triggerURL": {"en": 1}}]}])",
                               R"([{"messageContents": [{"messagePayload": []}]}])"}) {
    EXPECT_FALSE(QuarnetMessageUtility::ParseMessages(document)) << document;
    EXPECT_TRUE(Logged("[MessageUtility] Failed to parse messages Json Object with error ")) << document;
  }
}

// The types of actions and buttons read whatever their case; any other text is no type.
TEST(InboxTypesTest, ReadWithoutRegardToCase) {
  EXPECT_EQ(Factory_Message_Action_Type::Parse("Trigger_Purchase"), MessageActionType::TRIGGER_PURCHASE);
  EXPECT_EQ(Factory_Message_Payload_Action_Type::Parse("gift"), MessagePayloadActionType::GIFT);
  // OPEN_SURVEY is no known type. The call to action test below uses the spelling
  // OPEN_OPEN_SURVEY.
  EXPECT_EQ(Factory_Message_Action_Type::Parse("OPEN_SURVEY", true), MessageActionType::Unknown);
  EXPECT_FALSE(Handler_Message_Action().HasHandler(MessageActionType::IMPRESSION)) << "only reported";
}

// A message from "dm-" is a direct one; a message calls to action when one of its actions leads somewhere.
TEST(QuarnetMessageUtilityTest, TellsDirectMessagesAndCallsToAction) {
  Quarnet::Message message;
  message.id = "dm-7";
  EXPECT_EQ(QuarnetMessageUtility::GetKindOfMessage(&message), Quarnet::KindOfMessage::DIRECT);
  message.id = "news";
  EXPECT_EQ(QuarnetMessageUtility::GetKindOfMessage(&message), Quarnet::KindOfMessage::SEGMENTED);
  message.messageActions = {Quarnet::MessageAction{.type = "IMPRESSION"}, Quarnet::MessageAction{.type = "CLOSE"}};
  EXPECT_FALSE(QuarnetMessageUtility::HasCallToAction(&message));
  for (const char* type : {"OPEN_DEEPLINK", "PROCESS_PAYLOAD", "OPEN_OPEN_SURVEY"}) {
    // Only the last action changes and the impression stays beside it, so a single action that
    // leads somewhere is enough.
    message.messageActions.back().type = type;
    EXPECT_TRUE(QuarnetMessageUtility::HasCallToAction(&message)) << type;
  }
  // Null is allowed and counts as no call to action.
  EXPECT_FALSE(QuarnetMessageUtility::HasCallToAction(nullptr));
}

}  // namespace
