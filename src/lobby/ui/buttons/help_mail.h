#pragma once

#include <string>

#include "engine/input/pointer.h"
#include "engine/scene/component.h"

/// Starts a mail to support when its object is tapped.
class HelpMail final : public Component, public IPressHandler {
 public:
  /// A "mailto:" link, with what support needs to know about the device and the player.
  static std::string Link();
  /// Only with a support address: a link to nobody opens nothing.
  static bool CanSend();
  static void SendMail();

  void OnPointerClick(const PointerEvent&) override { SendMail(); }
};
