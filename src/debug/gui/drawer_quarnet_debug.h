#pragma once

#include <optional>
#include <string>

#include "base/geometry.h"
#include "base/ordered_map.h"
#include "cooking/state/inbox/quarnet.h"
#include "debug/gui/i_debug_drawable.h"

/// The inbox in the testers' menu: its state and reports, the switch to the stand-in service, and the test messages
/// that the stand-in can be given.
class Drawer_Quarnet_Debug final : public IDebugDrawable {
 public:
  using Urls = OrderedMap<std::string, OrderedMap<std::string, std::string>>;
  using Sku = OrderedMap<std::string, std::string>;

  void Draw() override;

  static Quarnet::Message CreateLinkMessage(const std::string& messageId, const std::string& url, bool preventAction);
  static Quarnet::Message CreateCustomPayloadMessage(const std::string& messageId, const std::string& payload);
  static Quarnet::Message CreatePurchaseMessage(const std::string& messageId, const std::string& productName);
  static Quarnet::Message CreatePersistentMessage(const std::string& messageId);
  /// The first message of a stored raw check, 1 to 4, as the inbox would read it from the service.
  static Quarnet::Message CreateRawMessage(int check);

  static Quarnet::Message CreateMessage(const std::string& messageId, std::vector<Quarnet::MessageAction> actions,
                                        std::vector<Quarnet::Content_Message> contents);
  static Quarnet::MessageAction CreateMessageAction(const std::string& messageId, bool preventAction, Urls triggerUrls,
                                                    const std::string& type, std::optional<Sku> sku = {},
                                                    const std::string& payload = {});
  static std::vector<Quarnet::Content_Message> CreateContent_Messages(const std::string& header,
                                                                      const std::string& body, const std::string& type,
                                                                      const std::string& button);
  static Quarnet::Content_Message CreateContent_Message(const std::string& header, const std::string& body,
                                                        const std::string& type, const std::string& button);
  static Urls GetTriggerUrls(const std::string& url);
  static Urls GetEmptyTriggerUrls() { return {}; }
  static Sku GetSku(const std::string& productId);
  /// Seven days after the game's current time, in Unix milliseconds.
  static int64_t GetFutureTimestamp();

 private:
  void DrawInbox();
  void DrawService();

  static Vector2 _scrollPos;
};
