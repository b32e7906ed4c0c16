#pragma once

#include <string>

#include "base/enum.h"
#include "base/observable.h"
#include "ids/item_type.h"

class Sprite;

/// Says that a displayed amount has changed. A flying reward sends the delayed form as it sets off and as it lands,
/// so that a counter can hold the new amount back until then.
struct Invalidate {
  /// `Gold` is a cooking city's, and `Currency` the lobby's coins.
  NAMED_MEMBER_ENUM(TargetType, Exp, Energy, Gold, Jewel, EventCoin, Currency, All, Star);
  NAMED_MEMBER_ENUM(InvalidateType, Immediate, DelayedBefore, DelayedAfter);

  static void Publish(TargetType target, std::string cityName = {});
  static void DelayedPublish(TargetType target, bool arrived);

  /// These signal once, at the end of a frame that had a matching message.
  static Observable<> Receive(TargetType target);
  static Observable<> DelayedReceive(TargetType target, bool arrived);
  /// `All` does not match.
  static Observable<> DelayedReceiveSpecificTarget(TargetType target, bool arrived);
  /// Each immediate message, at once.
  static Observable<Invalidate> Receive1(TargetType target);

  static TargetType GetTargetType(ItemType type);
  static TargetType GetTargetType(const Sprite& sprite);

  TargetType targetType = TargetType::Exp;
  InvalidateType invalidateType = InvalidateType::Immediate;
  std::string cityName;
};

/// Says that the player is short of "Diamonds" or "Coins".
struct NotifyLack {
  static void Publish(std::string type);
  /// Once a frame at most.
  static Observable<> Receive(std::string type);

  std::string lackType;
};

/// A seasonal event's point multiplier runs longer now.
struct MultipleTimeUpdateMsg {
  std::string EventKey;
  bool FromTimer = false;
};
