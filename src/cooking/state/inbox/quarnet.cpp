/*
 * Turns the inbox kit's JSON into message records and passes the kit's answers to the registered
 * listeners. A request goes out with callbacks guarded by a weak flag; the answer comes back as
 * text, is parsed, and reaches the listeners as messages or as a failure. Parsing is strict for
 * nested objects such as sku, where a wrong shape throws and rejects the whole document, and
 * lenient for texts and arrays, which fall back to empty. A listener must register before messages
 * are requested and leave before it is destroyed, as the list holds bare pointers.
 */
#include "cooking/state/inbox/quarnet.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "base/json.h"
#include "base/singleton.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"
#include "platform/inbox_kit.h"

namespace {

constexpr int Tag = Tag_Cooking_Log::Quarnet;

/// A member that is present but of the wrong shape spoils the whole document.
struct MalformedMessage : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A missing member and one that is not a string both read as empty text, so callers cannot tell
// them apart.
std::string Text(const JsonValue& object, const char* key) {
  const auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Takes an integer, or a text that is an integer up to its last character. The text 1700000000000
// reads in full, while the JSON float 1700000000000.0 is dumped with its .0, which stoll leaves
// unread, so it gives 0 and a warning.
int64_t EndTimestamp(const JsonValue& message) {
  const auto it = message.find("endTimestamp");
  if (it == message.end()) return 0;
  if (it->is_number_integer()) return it->get<int64_t>();
  const std::string text = it->is_string() ? it->get<std::string>() : it->dump();
  try {
    size_t used = 0;
    const int64_t value = std::stoll(text, &used);
    // stoll stops quietly at the first character it cannot use, so this count is what rejects a
    // text such as 12abc. A text with no number, or one out of range, throws instead and reaches
    // the same warning.
    if (used == text.size()) return value;
  } catch (const std::exception&) {
  }
  Log::TraceWarningFormat(Tag, "[MessageUtilty] failed to parse endtimestamp {0} as a long", text);
  return 0;
}

// Null means the member is absent; any other kind of value, JSON null included, throws. The
// pointer refers into the parent and lasts no longer than it does.
const JsonValue* Object(const JsonValue& parent, const char* key) {
  const auto it = parent.find(key);
  if (it == parent.end()) return nullptr;
  if (!it->is_object()) throw MalformedMessage(std::string(key) + " is not an object");
  return &*it;
}

OrderedMap<std::string, std::string> Strings(const JsonValue& object) {
  OrderedMap<std::string, std::string> map;
  for (const auto& [key, value] : object.items())
    map[key] = value.is_string() ? value.get<std::string>() : value.dump();
  return map;
}

Quarnet::MessageAction ReadAction(const JsonValue& json) {
  Quarnet::MessageAction action{.id = Text(json, "id"), .type = Text(json, "type")};
  // The flag stays false unless the member is a JSON boolean; the text "true" does not set it.
  if (const auto it = json.find("preventAction"); it != json.end() && it->is_boolean()) action.preventAction = *it;
  if (const JsonValue* sku = Object(json, "sku")) action.sku = Strings(*sku);
  if (const JsonValue* urls = Object(json, "triggerURL")) {
    for (const auto& [language, platforms] : urls->items()) {
      if (!platforms.is_object()) throw MalformedMessage("triggerURL entry is not an object");
      action.triggerURL[language] = Strings(platforms);
    }
  }
  // Unlike sku and triggerURL, a payload of the wrong shape is ignored rather than rejecting the
  // document, and an empty object counts as no payload.
  if (const auto it = json.find("customPayload"); it != json.end() && it->is_object() && !it->empty()) {
    action.customPayload = Quarnet::CustomPayload{it->dump()};
  }
  return action;
}

Quarnet::Content_Message ReadContent(const JsonValue& json) {
  Quarnet::Content_Message content{
      .header = Text(json, "header"), .body = Text(json, "body"), .languageCode = Text(json, "languageCode")};
  if (const JsonValue* payload = Object(json, "messagePayload")) {
    for (const auto& [name, members] : payload->items()) {
      if (!members.is_object()) throw MalformedMessage("messagePayload entry is not an object");
      // The entry is made before its members are read, so an empty object still leaves its name in
      // the map.
      auto& inner = content.messagePayload[name];
      for (const auto& [key, value] : members.items()) inner[key] = value.dump();
    }
  }
  return content;
}

/// Elements that are not objects are left out of their arrays.
template <class T, class Read>
std::vector<T> ReadArray(const JsonValue& message, const char* key, Read read) {
  std::vector<T> items;
  const auto it = message.find(key);
  if (it == message.end() || !it->is_array()) return items;
  for (const JsonValue& element : *it) {
    if (element.is_object()) items.push_back(read(element));
  }
  return items;
}

Quarnet::Message ReadMessage(const JsonValue& json) {
  if (!json.is_object()) throw MalformedMessage("a message is not an object");
  Quarnet::Message message;
  message.assets = ReadArray<Quarnet::Asset>(
      json, "assets", [](const JsonValue& a) { return Quarnet::Asset{Text(a, "id"), Text(a, "url")}; });
  message.messageActions = ReadArray<Quarnet::MessageAction>(json, "messageActions", ReadAction);
  message.messageContents = ReadArray<Quarnet::Content_Message>(json, "messageContents", ReadContent);
  message.id = Text(json, "id");
  message.endTimestamp = EndTimestamp(json);
  // The message is serialised back whole because ReportMessageAction hands this text to the kit
  // with the action's type.
  message.rawjson = json.dump();
  return message;
}

}  // namespace

namespace QuarnetMessageUtility {

std::optional<Quarnet::Messages> ParseMessages(const std::string& rawJson) {
  if (rawJson.empty()) {
    Log::TraceErrorFormat(Tag, "[MessageUtility] Invalid parameter, null string passed to ParseMessages");
    return std::nullopt;
  }
  const JsonValue document = JsonValue::parse(rawJson, nullptr, false);
  if (document.is_discarded() || !document.is_array()) {
    Log::TraceErrorFormat(Tag,
                          "[MessageUtility] Failed to parse raw Quarnet Message json with error {0}.  Raw Json: {1}",
                          document.is_discarded() ? "not JSON" : "not an array", rawJson);
    return std::nullopt;
  }
  // An empty array gives none without a log entry; OnMessagesReceived parses the text again to
  // tell this case from a failure.
  if (document.empty()) return std::nullopt;
  Quarnet::Messages messages;
  try {
    for (const JsonValue& element : document) messages.messages.push_back(ReadMessage(element));
  } catch (const MalformedMessage& error) {
    Log::TraceErrorFormat(Tag, "[MessageUtility] Failed to parse messages Json Object with error {0}", error.what());
    return std::nullopt;
  }
  return messages;
}

// An id of dm-7 is DIRECT and an id of 7 is SEGMENTED. A null message or an empty id also counts
// as SEGMENTED, with a warning.
Quarnet::KindOfMessage GetKindOfMessage(const Quarnet::Message* message) {
  if (!message || message->id.empty()) {
    Log::TraceWarningFormat(Tag, "[MessageUtility] invalid message, type cannot be checked");
    return Quarnet::KindOfMessage::SEGMENTED;
  }
  return message->id.starts_with("dm-") ? Quarnet::KindOfMessage::DIRECT : Quarnet::KindOfMessage::SEGMENTED;
}

// One action whose type matches a listed name exactly, case included, is enough; a message with
// just IMPRESSION and CLOSE has no call to action.
bool HasCallToAction(const Quarnet::Message* message) {
  static constexpr std::string_view Calls[] = {"OPEN_INTERNAL_URL", "OPEN_EXTERNAL_URL",     "OPEN_REFERRAL_URL",
                                               "OPEN_APPSTORE",     "OPEN_TRIGGER_PURCHASE", "OPEN_DEEPLINK",
                                               "OPEN_OPEN_SURVEY",  "PROCESS_PAYLOAD"};
  if (!message) return false;
  return std::ranges::any_of(message->messageActions, [](const Quarnet::MessageAction& action) {
    return std::ranges::find(Calls, action.type) != std::end(Calls);
  });
}

}  // namespace QuarnetMessageUtility

Quarnet& Quarnet::Instance() { return Global<Quarnet>(); }

void Quarnet::RegisterListener(IQuarnetListener* listener) {
  // Null and repeated pointers are skipped, so a listener that registers before each request still
  // hears an answer once.
  if (listener && std::ranges::find(_listeners, listener) == _listeners.end()) _listeners.push_back(listener);
}

void Quarnet::DeregisterListener(IQuarnetListener* listener) { std::erase(_listeners, listener); }

void Quarnet::Shutdown() {
  _listeners.clear();
  *_alive = false;
  // Replacing the flag releases the old one, so callbacks from earlier requests can no longer lock
  // it and fall silent, while later requests watch the new flag.
  _alive = std::make_shared<bool>(true);
}

void Quarnet::RequestMessages() {
  // Without a listener the request is not sent, so no callback follows.
  if (_listeners.empty()) {
    Log::TraceErrorFormat(Tag, "[Quarnet] No listener set to receive quarnet messages");
    return;
  }
  std::weak_ptr<bool> alive = _alive;
  InboxKit::Current().RequestMessages(
      [this, alive](const std::string& json) {
        if (alive.lock()) OnMessagesReceived(json);
      },
      [this, alive](const std::string& error) {
        if (alive.lock()) OnMessageRequestFailed(error);
      });
}

// Listeners hear the kit's text with no message or action attached, so the caller has to remember
// what it reported.
void Quarnet::ReportMessageAction(const Message& message, const MessageAction& action) {
  std::weak_ptr<bool> alive = _alive;
  InboxKit::Current().ReportMessageAction(
      message.rawjson, action.type,
      [this, alive](const std::string& text) {
        if (alive.lock()) OnReportActionSucceeded(text);
      },
      [this, alive](const std::string& error) {
        if (alive.lock()) OnReportActionFailed(error);
      });
}

// Each delivery goes to a copy of the list, since a listener may leave while it hears.
void Quarnet::OnMessagesReceived(const std::string& json) {
  if (_listeners.empty()) return;
  const std::optional<Messages> messages = QuarnetMessageUtility::ParseMessages(json);
  const std::vector<IQuarnetListener*> listeners = _listeners;
  if (messages) {
    for (IQuarnetListener* listener : listeners) listener->OnMessagesReceived(*messages);
    return;
  }
  Log::TraceFormat(Tag, "[Quarnet] Quarnet Messages received but failed to be parsed or are empty");
  // The second parse separates the two reasons for getting nothing. The text [] goes out as an
  // empty list, which is a success; broken JSON, a non-array or a malformed message goes out as a
  // failure with the raw text as its error.
  const JsonValue document = JsonValue::parse(json, nullptr, false);
  if (document.is_array() && document.empty()) {
    for (IQuarnetListener* listener : listeners) listener->OnMessagesReceived({});
  } else {
    for (IQuarnetListener* listener : listeners) listener->OnMessageRequestFailed(json);
  }
}

void Quarnet::OnMessageRequestFailed(const std::string& error) {
  const std::vector<IQuarnetListener*> listeners = _listeners;
  for (IQuarnetListener* listener : listeners) listener->OnMessageRequestFailed(error);
}

void Quarnet::OnReportActionSucceeded(const std::string& text) {
  const std::vector<IQuarnetListener*> listeners = _listeners;
  for (IQuarnetListener* listener : listeners) listener->OnReportActionSucceeded(text);
}

void Quarnet::OnReportActionFailed(const std::string& error) {
  const std::vector<IQuarnetListener*> listeners = _listeners;
  for (IQuarnetListener* listener : listeners) listener->OnReportActionFailed(error);
}
