#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/enum.h"

NAMED_ENUM(EventCategory, Unspecified = 1);
NAMED_ENUM(EventColor, Blue, Green, Purple, Orange, Red);

/// Hooks for an external profiler; none is attached.
namespace Tracking_External {
inline int SignPostEvent(uint32_t /*code*/, uint32_t, uint32_t, uint32_t, uint32_t) { return -1; }
inline int SignPostStart(uint32_t /*code*/, uint32_t, uint32_t, uint32_t, uint32_t) { return -1; }
inline int SignPostEnd(uint32_t /*code*/, uint32_t, uint32_t, uint32_t, uint32_t) { return -1; }
}  // namespace Tracking_External

/// Names a scope for such a profiler.
struct ProfilePart {
  explicit ProfilePart(std::string_view /*name*/) {}
};

/// Logs the start and the length of work that spans frames. It ends with `Dispose`, or with its scope.
class LongEvent {
 public:
  LongEvent(EventColor color, EventCategory category, std::string name, bool autoStart);
  LongEvent(const LongEvent&) = delete;
  LongEvent& operator=(const LongEvent&) = delete;
  ~LongEvent();

  void Start();
  void Dispose();

 private:
  std::string Label() const;

  const EventColor _color;
  const EventCategory _category;
  const std::string _name;
  /// 0 until started.
  uint32_t _id = 0;
  float _startTime = 0;
  bool _disposed = false;
};
