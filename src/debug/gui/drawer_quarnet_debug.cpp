/*
 * Draws an immediate-mode panel over the inbox controller and builds sample messages when a tester
 * asks for one. Draw checks that the controller exists and opens the scroll view; then DrawInbox
 * shows the state and its report buttons, and DrawService switches the service and offers the
 * samples. A sample takes one of two paths: the Create methods compose it as structs through
 * CreateMessage, while a raw check starts as JSON text and goes through ParseMessages. Either way
 * the result is handed to Service_Inbox_Fake, and the button for it is left out while HasMessage
 * finds its id.
 */
#include "debug/gui/drawer_quarnet_debug.h"

#include <nlohmann/json.hpp>

#include "base/format.h"
#include "cooking/state/core/controller_time.h"
#include "cooking/state/economy/controller_purchases.h"
#include "cooking/state/inbox/controller_inbox.h"
#include "cooking/state/inbox/inbox_service.h"
#include "debug/gui/controller_debug.h"
#include "debug/gui/styles_debug_gui.h"
#include "engine/gui/gui.h"
#include "framework/context/service_settings.h"

// Static, so the position outlives a single drawer: the factory at the end of the file makes a new
// object on each call.
Vector2 Drawer_Quarnet_Debug::_scrollPos;

namespace {

// Each of these ids serves three times: as the message's id, as the prefix of its action ids, and
// as the key by which DrawService asks whether the message is already there. The builder and the
// offer have to use the same one, or the button would not go away after the message was added.
const std::string LinkMessageId = "LinkMessageId";
const std::string PersistLinkMessageId = "PersistLinkMessageId";
const std::string PurchaseMessageId = "PurchaseMessageId";
const std::string DirectLinkMessageId = "DirectLinkMessageId";
const std::string RewardPayloadMessageId = "RewardPayloadMessageId";
const std::string PersistentMessageId = "PersistentMessageId";

// The counts are quoted strings here, while the reward in RawCheck has them as numbers, so the two
// samples cover both forms of the same reward.
constexpr const char* RewardPayload =
    R"({"reward":{"spoons":{"count":"10.0"},"boosters":{"AdvComp":"3.0"}},"payloadType":"REWARD"})";

std::string YesNo(bool value) { return value ? "True" : "False"; }

// Returns true on the pass in which the button is pressed. DrawInbox also uses it for plain text
// lines and drops the result.
bool Small(const std::string& text) { return Styles_Debug_GUI::DebugSmallGUIButton(text); }

/// The raw checks as the service sends them, with the time in the past that they were written with.
std::string RawCheck(int check) {
  // In this JSON library a brace list of pairs that start with a string becomes an object, so each
  // inner list is one asset. The array call keeps the outer list an array whatever its elements
  // look like.
  const JsonValue assets = JsonValue::array(
      {{{"id", "ASSET_1"}, {"url", ""}}, {{"id", "ASSET_2"}, {"url", ""}}, {{"id", "ASSET_3"}, {"url", ""}}});
  const JsonValue reward = JsonValue::parse(R"({"reward":{"spoons":{"count":10.0},"boosters":{"AdvComp":3.0}},)"
                                            R"("payloadType":"REWARD"})");
  // Every action carries all six keys. A part that does not apply is an empty object rather than
  // null or a missing key.
  const auto action = [](const std::string& id, const char* type, bool prevent, const JsonValue& payload) {
    return JsonValue{{"id", id},
                     {"type", type},
                     {"preventAction", prevent},
                     {"sku", JsonValue::object()},
                     {"triggerURL", JsonValue::object()},
                     {"customPayload", payload}};
  };
  const JsonValue none = JsonValue::object();
  JsonValue actions = JsonValue::array();
  // The body is shared by the checks from 2 up; check 1 replaces it. The header has no default, so
  // each branch has to set it.
  std::string header, body = "10 spoons and 3 Add 3 customers";
  JsonValue payloadAction;
  switch (check) {
    case 1:
      // The elements are objects, not string-first pairs, so the assignment yields an array. The
      // order of the actions differs between the branches: here IMPRESSION comes first, in the
      // default branch OPEN does.
      actions = {action("raw-1-impression", "IMPRESSION", false, none), action("raw-1-open", "OPEN", false, none)};
      header = "Persistent Message Wrapper Test";
      body = "No payload persistent";
      // The nested braces make an object with one key, data. Check 1 has no type key at all, which
      // is not the same as the empty type of check 4.
      payloadAction = {{"data", ""}};
      break;
    case 2:
      actions = {action("raw-2-impression", "IMPRESSION", false, none),
                 action("raw-2-payload", "PROCESS_PAYLOAD", true, reward), action("raw-2-open", "OPEN", false, none)};
      header = "Raw message check 2!";
      payloadAction = {{"data", "Thanks"}, {"type", "CUSTOM"}};
      break;
    default:
      // The fourth reuses the action ids of the third.
      actions = {action("raw-3-open", "OPEN", false, none), action("raw-3-impression", "IMPRESSION", false, none),
                 action("raw-3-payload", "PROCESS_PAYLOAD", true, reward)};
      header = Format("Raw message check {0}!", check);
      // Checks 3 and 4 share this branch and differ in their number and in the type: 3 gives GIFT,
      // 4 gives an empty text.
      payloadAction = {{"data", ""}, {"type", check == 3 ? "GIFT" : ""}};
      break;
  }
  // The payload sits under the same ActionKey that CreateContent_Message uses, but as nested JSON;
  // there the values are already dumped to text.
  const JsonValue content{{"header", header},
                          {"body", body},
                          {"languageCode", "en"},
                          {"messagePayload", {{Controller_Inbox::ActionKey, payloadAction}}}};
  // The id has to match the one that DrawService formats for the same check: check 2 gives
  // Raw-message-check-2 in both places. The end time is fixed, unlike that of CreateMessage, which
  // moves with the clock.
  const JsonValue message{{"id", Format("Raw-message-check-{0}", check)},
                          {"endTimestamp", 1683996340000},
                          {"assets", assets},
                          {"messageActions", actions},
                          {"messageContents", JsonValue::array({content})}};
  return JsonValue::array({message}).dump();
}

}  // namespace

// ---- building ----

int64_t Drawer_Quarnet_Debug::GetFutureTimestamp() {
  // The game's own time is preferred, so a tester who shifts it gets messages that end relative to
  // the shifted time. The system's UTC clock serves only when there is no time controller. Seven
  // days add 604,800,000 milliseconds.
  const Ref<Controller_Time>& time = Controller_Time::Instance();
  const DateTime now = time ? time->InterpolatedTime() : Clock::UtcNow();
  return now.AddDays(7).ToUnixMilliseconds();
}

// The outer key is the language and the inner one the store. Only en is filled, the same language
// code that the message contents carry, and all three stores get the same address.
Drawer_Quarnet_Debug::Urls Drawer_Quarnet_Debug::GetTriggerUrls(const std::string& url) {
  Urls urls;
  urls["en"] = {{"amazon", url}, {"play", url}, {"itunes", url}};
  return urls;
}

Drawer_Quarnet_Debug::Sku Drawer_Quarnet_Debug::GetSku(const std::string& productId) {
  return {{"amazon", productId}, {"play", productId}, {"itunes", productId}};
}

// The id joins message and type, as in LinkMessageId_OPEN, so ids are unique within a message only
// while no type occurs twice. Without a sku the field stays an empty optional, and without payload
// text customPayload is not set; triggerURL is filled in every case, if need be with an empty map.
Quarnet::MessageAction Drawer_Quarnet_Debug::CreateMessageAction(const std::string& messageId, bool preventAction,
                                                                 Urls triggerUrls, const std::string& type,
                                                                 std::optional<Sku> sku, const std::string& payload) {
  Quarnet::MessageAction action{.preventAction = preventAction,
                                .id = Format("{0}_{1}", messageId, type),
                                .type = type,
                                .triggerURL = std::move(triggerUrls),
                                .sku = std::move(sku)};
  if (!payload.empty()) action.customPayload = Quarnet::CustomPayload{payload};
  return action;
}

Quarnet::Content_Message Drawer_Quarnet_Debug::CreateContent_Message(const std::string& header, const std::string& body,
                                                                     const std::string& type,
                                                                     const std::string& button) {
  // Each payload value is kept as JSON, as the inbox reads it from the service.
  Quarnet::Content_Message content{.header = header, .body = body, .languageCode = "en"};
  // Dumping adds the JSON quotes: the type GIFT, four characters, is stored as six. Plain text
  // here would not be valid JSON for a reader that parses the value.
  content.messagePayload[Controller_Inbox::ActionKey] = {{Controller_Inbox::ActionDataKey, JsonValue(button).dump()},
                                                         {Controller_Inbox::ActionTypeKey, JsonValue(type).dump()}};
  return content;
}

std::vector<Quarnet::Content_Message> Drawer_Quarnet_Debug::CreateContent_Messages(const std::string& header,
                                                                                   const std::string& body,
                                                                                   const std::string& type,
                                                                                   const std::string& button) {
  return {CreateContent_Message(header, body, type, button)};
}

Quarnet::Message Drawer_Quarnet_Debug::CreateMessage(const std::string& messageId,
                                                     std::vector<Quarnet::MessageAction> actions,
                                                     std::vector<Quarnet::Content_Message> contents) {
  // Designated initialisers must follow the order in which the struct declares its fields, so they
  // cannot be rearranged freely.
  return {.messageActions = std::move(actions),
          .messageContents = std::move(contents),
          .id = messageId,
          .endTimestamp = GetFutureTimestamp()};
}

// The preventAction argument reaches only the OPEN_EXTERNAL_URL action; the other two are fixed to
// false. The button text shows the flag, for example Go to (True), so that the two link samples
// can be told apart on screen.
Quarnet::Message Drawer_Quarnet_Debug::CreateLinkMessage(const std::string& messageId, const std::string& url,
                                                         bool preventAction) {
  return CreateMessage(messageId,
                       {CreateMessageAction(messageId, false, GetEmptyTriggerUrls(), "IMPRESSION"),
                        CreateMessageAction(messageId, false, GetEmptyTriggerUrls(), "OPEN"),
                        CreateMessageAction(messageId, preventAction, GetTriggerUrls(url), "OPEN_EXTERNAL_URL")},
                       CreateContent_Messages("Open link!", Format("Message with link (\"{0}\") and some text", url),
                                              "CUSTOM", "Go to (" + YesNo(preventAction) + ")"));
}

Quarnet::Message Drawer_Quarnet_Debug::CreateCustomPayloadMessage(const std::string& messageId,
                                                                  const std::string& payload) {
  return CreateMessage(messageId,
                       {CreateMessageAction(messageId, false, GetEmptyTriggerUrls(), "IMPRESSION"),
                        CreateMessageAction(messageId, false, GetEmptyTriggerUrls(), "OPEN"),
                        CreateMessageAction(messageId, true, GetEmptyTriggerUrls(), "PROCESS_PAYLOAD", {}, payload)},
                       CreateContent_Messages("Get reward!", "Message with spoons and boosters", "GIFT", ""));
}

Quarnet::Message Drawer_Quarnet_Debug::CreatePurchaseMessage(const std::string& messageId,
                                                             const std::string& productName) {
  // Without such a purchase the message still names the product, and the store answers for it.
  const Ref<Controller_Purchases>& purchases = Controller_Purchases::Instance();
  // The pointer is null both when there is no controller and when the lookup finds nothing, and
  // both cases fall back to productName. The name is copied on the next line, so nothing built
  // afterwards depends on the pointer.
  const PurchasesConfig::PurchaseInfo* purchase = purchases ? purchases->GetPurchaseByName(productName, true) : nullptr;
  const std::string name = purchase ? purchase->Name : productName;
  return CreateMessage(messageId,
                       {CreateMessageAction(messageId, false, GetEmptyTriggerUrls(), "IMPRESSION"),
                        CreateMessageAction(messageId, false, GetEmptyTriggerUrls(), "OPEN"),
                        CreateMessageAction(messageId, true, GetEmptyTriggerUrls(), "TRIGGER_PURCHASE", GetSku(name))},
                       CreateContent_Messages("Buy it!", Format("Message with purchase (\"{0}\") and some text", name),
                                              "CUSTOM", "Purchase"));
}

// It has only the two reporting actions and no messagePayload, so it brings neither a button text
// nor an action type.
Quarnet::Message Drawer_Quarnet_Debug::CreatePersistentMessage(const std::string& messageId) {
  Quarnet::Message message =
      CreateMessage(messageId,
                    {CreateMessageAction(messageId, false, GetEmptyTriggerUrls(), "IMPRESSION"),
                     CreateMessageAction(messageId, false, GetEmptyTriggerUrls(), "OPEN")},
                    {Quarnet::Content_Message{
                        .header = "Info!", .body = "Hello world! I'm a persistent message", .languageCode = "en"}});
  return message;
}

Quarnet::Message Drawer_Quarnet_Debug::CreateRawMessage(int check) {
  // RawCheck wraps its single message in an array, so front() is that message. Both the
  // dereference and front() rely on the text parsing into at least one message, which matters when
  // RawCheck is edited.
  return QuarnetMessageUtility::ParseMessages(RawCheck(check))->messages.front();
}

// ---- drawing ----

void Drawer_Quarnet_Debug::Draw() {
  const Ref<Controller_Inbox>& inbox = Controller_Inbox::Instance();
  // Leaving before the scroll view is opened keeps Begin and End paired. DrawInbox and DrawService
  // dereference the instance without a check of their own and rely on this one.
  if (!inbox) return;
  _scrollPos = Gui::BeginScrollView(_scrollPos);
  DrawInbox();
  DrawService();
  Gui::EndScrollView();
}

void Drawer_Quarnet_Debug::DrawInbox() {
  Controller_Inbox& inbox = *Controller_Inbox::Instance();
  // A local copy: id below refers into it and so stays valid while the buttons call into the
  // inbox. After UpdateAllMessages the rest of this pass still shows the list as it was read here.
  const std::vector<Quarnet::Message> messages = inbox.GetAllMessages();
  Small("IsReady? " + YesNo(inbox.IsReady()));
  Small("Messages: " + std::to_string(messages.size()));
  if (Small("UpdateAllMessages")) inbox.UpdateAllMessages();
  if (Small("ReportOpenInbox")) inbox.ReportOpenInbox();
  if (messages.empty()) return;
  const std::string& id = messages.front().id;
  Small(Format("Id: '{0}'", id));
  Small(Format("Header: '{0}'", inbox.GetLocalizedHeader(id)));
  Small(Format("Body: '{0}'", inbox.GetLocalizedBody(id)));
  if (Small("ReportOpenFirstMessage")) inbox.ReportOpenMessage(id);
  if (Small("PerformFirstMessageAction")) inbox.PerformMessageAction(id);
}

void Drawer_Quarnet_Debug::DrawService() {
  Controller_Inbox& inbox = *Controller_Inbox::Instance();
  auto* fake = dynamic_cast<Service_Inbox_Fake*>(&inbox.Service());
  if (Small(Format("IsDebug? {0} (switch)", YesNo(fake != nullptr)))) {
    inbox.SetDebugService(fake == nullptr);
    // The pointer was read before the switch, so nothing more may be done with it in this pass.
    // The next one casts again.
    return;
  }
  if (!fake) return;
  const ServiceSettings& settings = ServiceSettings::Current();
  // HasMessage is asked first, so a message that is already there gets no button. The message is
  // built only on a press, which keeps the settings, purchases and clock from being read for it on
  // every pass.
  const auto offer = [fake](const std::string& label, const std::string& id, const auto& build) {
    if (!fake->HasMessage(id) && Small(label)) fake->AddMessage(build());
  };
  offer("Message: link (brenk)", LinkMessageId,
        [&] { return CreateLinkMessage(LinkMessageId, settings.GetString("inbox_test_site_url"), true); });
  offer("Message: link (google, persist)", PersistLinkMessageId,
        [&] { return CreateLinkMessage(PersistLinkMessageId, settings.GetString("inbox_test_search_url"), false); });
  offer("Message: custom payload (reward)", RewardPayloadMessageId,
        [] { return CreateCustomPayloadMessage(RewardPayloadMessageId, RewardPayload); });
  offer("Message: purchase (Pack1)", PurchaseMessageId,
        [] { return CreatePurchaseMessage(PurchaseMessageId, "Pack1"); });
  offer("DirectMessage: link (support)", DirectLinkMessageId,
        [&] { return CreateLinkMessage(DirectLinkMessageId, settings.GetString("inbox_test_support_url"), true); });
  offer("Message: Text persistent message", PersistentMessageId,
        [] { return CreatePersistentMessage(PersistentMessageId); });
  // The lambda takes check by value. The ids go from Raw-message-check-1 to Raw-message-check-4,
  // so each check is offered and hidden on its own.
  for (int check = 1; check <= 4; ++check) {
    offer(Format("Raw message check {0}", check), Format("Raw-message-check-{0}", check),
          [check] { return CreateRawMessage(check); });
  }
}

namespace {

// A namespace-scope object, constructed during static initialisation. It only hands over a mode
// and a factory; no drawer is created until the factory is called.
const DebugPanelMaker QuarnetPanel{EDebugGUIModes::Quarnet, []() -> std::unique_ptr<IDebugDrawable> {
                                     return std::make_unique<Drawer_Quarnet_Debug>();
                                   }};

}  // namespace
