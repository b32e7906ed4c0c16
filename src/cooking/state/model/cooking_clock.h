#pragma once

#include "base/date_time.h"
#include "cooking/state/model/provided.h"

/// Server time, as the timers need it. While neither flag is set, the first request is still on its way.
class ICookingClock : public Provided<ICookingClock> {
 public:
  virtual bool IsAvailable() const = 0;
  /// A request was made and brought no time.
  virtual bool IsUnavailable() const = 0;
  virtual DateTime InterpolatedTime() const = 0;
  virtual DateTime TimeZoneTime() const = 0;

 protected:
  ~ICookingClock() = default;
};
