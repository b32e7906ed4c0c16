#pragma once

#include <string>

#include "base/date_time.h"
#include "base/observable.h"
#include "base/unbuilt.h"
#include "engine/injection/service.h"

/// Runs the weekly botanic event and its pass.
class PeriodicalEventController final : public Service {
 public:
  /// None outside the lobby.
  static Ref<PeriodicalEventController> Instance() {
    UNBUILT("periodical event");
    return nullptr;
  }

  bool IsEventEnabled() const {
    UNBUILT("periodical event");
    return false;
  }
  bool IsEventValid() const {
    UNBUILT("periodical event");
    return false;
  }
  bool IsPassEnabled() const {
    UNBUILT("periodical event");
    return false;
  }
  Observable<bool> ObservablePassEnabled() const {
    UNBUILT("periodical event");
    return Streams::Return(false);
  }
  /// Whether the pass runs at that moment.
  bool IsPassEnabledTime(DateTime) const {
    UNBUILT("periodical event");
    return false;
  }
  bool IsPassComingSoon() const {
    UNBUILT("periodical event");
    return false;
  }
  bool IsPassEnd() const {
    UNBUILT("periodical event");
    return false;
  }
  /// Zero outside the event.
  TimeSpan GetEventRemainTime() const {
    UNBUILT("periodical event");
    return {};
  }
  TimeSpan GetPassRemainTime() const {
    UNBUILT("periodical event");
    return {};
  }
  std::string GetEventKey() const {
    UNBUILT("periodical event");
    return {};
  }
  /// The short names of the pass's days, joined by ", ".
  std::string GetEventPassDayOfWeekStr(bool /*isShort*/) const {
    UNBUILT("periodical event");
    return {};
  }
  std::string GetViewDBName() const {
    UNBUILT("periodical event");
    return {};
  }
  /// Adds only while the pass is enabled.
  void AddPassEXP(int /*amount*/) { UNBUILT("periodical event"); }
};
