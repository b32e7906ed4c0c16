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

  /// One pass of its controls, in the area given; `goBack` leaves it.
  static void OnGUI(const std::function<void()>& goBack);
  /// No debug menu holds the tool yet, so behind the testers' gate a button of its own opens it, on every screen of
  /// the kitchens' state; the tool's "Go back" closes it again.
  static void DrawEntry();
  /// Where that button stands, counted from the top left.
  static Rect EntryArea();
  static Rect ToolArea();
  /// The GUI draws no markup: "<b>on</b>" reads "on".
  static std::string Plain(std::string_view text);

 private:
  static bool _showReceived;
  static bool _isOpen;
  static Vector2 _scroll;
};
