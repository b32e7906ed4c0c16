#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "analytics/parameters.h"
#include "platform/replaceable.h"

NAMED_ENUM(AnalyticsService, Firebase, ThinkingData, Adjust, AppsFlyer, Facebook);
NAMED_ENUM(AnalyticsAction, Event, FirstEvent, UserSet, UserSetOnce, UserAdd, Identify, EnableCollection, AutoTrack,
           CalibrateTime);

/// One thing asked of one service.
struct AnalyticsCall {
  AnalyticsService Service;
  AnalyticsAction Action;
  /// The event's name or token, the player's id, or the time server.
  std::string Name = {};
  AnalyticsController::Parameters Values = {};
  /// Of a `FirstEvent`: the service keeps one event for each. Empty leaves the choice to the kit.
  std::string CheckId = {};
  std::optional<float> ValueToSum = {};
};

/// The only code that faces the analytics and attribution services. The desktop's is `AnalyticsJournal`.
class AnalyticsKit : public Replaceable<AnalyticsKit> {
 public:
  static constexpr std::string_view Available = "Available";

  static std::unique_ptr<AnalyticsKit> CreateDefault();
  virtual ~AnalyticsKit() = default;

  virtual void Send(const AnalyticsCall& call) = 0;
  /// Answers on the main thread, now or later, with `Available` or the name of what is wrong.
  virtual void CheckFirebaseDependencies(std::function<void(std::string_view status)> done) = 0;
  /// Firebase and Facebook events exist only on phones, and in a kit that stands in for one.
  virtual bool HasMobileServices() const = 0;
  /// ThinkingData's own name for this device.
  virtual std::string ThinkingDeviceId() = 0;

  /// ThinkingData adds these to each of its events.
  AnalyticsController::Parameters SuperProperties;
};
