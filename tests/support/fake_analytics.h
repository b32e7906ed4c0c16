#pragma once

#include <string>
#include <vector>

#include "analytics/sinks/analytics_kit.h"
#include "base/exception.h"
#include "base/strings.h"

/// Keeps what is reported, for a test to read.
class FakeAnalytics final : public AnalyticsKit {
 public:
  static FakeAnalytics& Install() { return AnalyticsKit::Install(std::make_unique<FakeAnalytics>()); }

  void Send(const AnalyticsCall& call) override {
    if (!FailingEvent.empty() && call.Name == FailingEvent) throw IOException("The kit has failed");
    Calls.push_back(call);
  }
  void CheckFirebaseDependencies(std::function<void(std::string_view)> done) override {
    FinishFirebaseCheck = std::move(done);
  }
  bool HasMobileServices() const override { return IsMobile; }
  std::string ThinkingDeviceId() override { return "kit-device"; }

  /// The calls since the last time, as "name key=value ..." joined by " | ". A call without a name shows its action.
  /// The keys of `hidden` are left out.
  std::string Take(const OrderedSet<std::string>& hidden = {}) {
    std::vector<std::string> lines;
    for (const AnalyticsCall& call : std::exchange(Calls, {})) {
      std::string& line = lines.emplace_back(call.Name.empty() ? EnumName(call.Action) : call.Name);
      for (const auto& [key, value] : call.Values) {
        if (!hidden.Contains(key)) line += " " + key + "=" + value.ToString();
      }
    }
    return Strings::Join(" | ", lines);
  }

  std::vector<AnalyticsCall> Calls;
  std::function<void(std::string_view)> FinishFirebaseCheck;
  bool IsMobile = true;
  std::string FailingEvent;
};
