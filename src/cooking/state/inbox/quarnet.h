#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/ordered_map.h"

class IQuarnetListener;

/// The maker's inbox on the device: its message records, and one wrapper over the device's inbox kit that passes
/// the kit's answers to whoever listens.
class Quarnet {
 public:
  struct Asset {
    std::string id;
    std::string url;
  };

  struct CustomPayload {
    /// The compact JSON of the action's "customPayload" object.
    std::string PayLoad;
  };

  struct MessageAction {
    bool preventAction = false;
    std::string id;
    /// The action type's name.
    std::string type;
    std::optional<CustomPayload> customPayload;
    /// Language code, then platform key, to the address.
    OrderedMap<std::string, OrderedMap<std::string, std::string>> triggerURL;
    /// Platform key to the product's name.
    std::optional<OrderedMap<std::string, std::string>> sku;
  };

  struct Content_Message {
    std::string header;
    std::string body;
    std::string languageCode;
    /// Each inner text is the member's value as compact JSON, so a string keeps its quotes.
    OrderedMap<std::string, OrderedMap<std::string, std::string>> messagePayload;
  };

  struct Message {
    std::vector<Asset> assets;
    std::vector<MessageAction> messageActions;
    std::vector<Content_Message> messageContents;
    std::string id;
    /// Milliseconds since 1970 UTC; 0 when absent or unreadable.
    int64_t endTimestamp = 0;
    std::string rawjson;
  };

  struct Messages {
    std::vector<Message> messages;
  };

  enum class KindOfMessage { SEGMENTED, DIRECT };

  static Quarnet& Instance();

  void RequestMessages();
  void ReportMessageAction(const Message& message, const MessageAction& action);
  void RegisterListener(IQuarnetListener* listener);
  void DeregisterListener(IQuarnetListener* listener);
  /// Drops the listeners; the next `Instance` is a new wrapper.
  void Shutdown();

 private:
  void OnMessagesReceived(const std::string& json);
  void OnMessageRequestFailed(const std::string& error);
  void OnReportActionSucceeded(const std::string& text);
  void OnReportActionFailed(const std::string& error);

  std::vector<IQuarnetListener*> _listeners;
  /// Answers that arrive after a shutdown go nowhere.
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

/// Hears the inbox kit's answers through `Quarnet`.
class IQuarnetListener {
 public:
  virtual ~IQuarnetListener() = default;
  virtual void OnMessagesReceived(const Quarnet::Messages& messages) = 0;
  virtual void OnMessageRequestFailed(const std::string& error) = 0;
  virtual void OnReportActionSucceeded(const std::string& text) = 0;
  virtual void OnReportActionFailed(const std::string& error) = 0;
};

/// Reads the inbox's message JSON.
namespace QuarnetMessageUtility {

/// None for text that is empty, is not a JSON array, has no messages, or holds a malformed message.
std::optional<Quarnet::Messages> ParseMessages(const std::string& rawJson);
Quarnet::KindOfMessage GetKindOfMessage(const Quarnet::Message* message);
bool HasCallToAction(const Quarnet::Message* message);

}  // namespace QuarnetMessageUtility
