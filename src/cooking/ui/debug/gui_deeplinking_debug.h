#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "base/geometry.h"

/// The testers' look at deep linking: its switches, both queues, a test code and the codes received so far.
class GUI_Deeplinking_Debug {
 public:
  /// A code of the local services, in the attribution service's form of a deferred link.
  static constexpr std::string_view TestPayload = R"({"deepLink":"promo\/CHEFSTART"})";

  /// One pass of its controls, where the debug menu's panel goes; `goBack` leaves it.
  static void OnGUI(const std::function<void()>& goBack);
  /// The GUI draws no markup: "<b>on</b>" reads "on".
  static std::string Plain(std::string_view text);

 private:
  static bool _showReceived;
  static Vector2 _scroll;
};
