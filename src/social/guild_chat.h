#pragma once

#include <string>

/// The guild chat. Without a guild there is no chat to speak to, so every call does nothing.
class ChatController {
 public:
  static void ChangeNickName(const std::string& /*name*/) {}
  static void Logout() {}
  /// A purchase of a guild pack that the chat would announce.
  static void SendBuyPackage(const std::string& /*shopKey*/) {}
};
