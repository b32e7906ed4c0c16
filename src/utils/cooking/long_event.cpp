/*
 * Marks a stretch of time for the external tracker and the log. Start takes a fresh id and notes
 * the time, and Dispose closes the mark under the same id and logs the seconds between; the
 * destructor does so if nobody has.
 */
#include "utils/cooking/long_event.h"

#include "base/frame_time.h"
#include "base/singleton.h"
#include "framework/log/log.h"

namespace {

struct LongEventIds {
  uint32_t last = 1;
};

}  // namespace

LongEvent::LongEvent(EventColor color, EventCategory category, std::string name, bool autoStart)
    : _color(color), _category(category), _name(std::move(name)) {
  if (autoStart) Start();
}

LongEvent::~LongEvent() {
  if (!_disposed) Dispose();
}

void LongEvent::Start() {
  // Counting up before use makes the first id 2, and none is 0 unless the counter wraps.
  _id = ++Global<LongEventIds>().last;
  Tracking_External::SignPostStart(static_cast<uint32_t>(_category), _id, 0, 0, static_cast<uint32_t>(_color));
  Log::TraceFormat(LogTag::Utils, "{0}.Start()", Label());
  _startTime = FrameTime::RealTime();
}

void LongEvent::Dispose() {
  // An event that was never started has no mark to close, so it ends silently.
  if (_id == 0) return;
  if (_disposed)
    return Log::TraceWarningFormat(LogTag::Utils, "{0}.Finish(), trying to finish several times!", Label());
  _disposed = true;
  Tracking_External::SignPostEnd(static_cast<uint32_t>(_category), _id, 0, 0, static_cast<uint32_t>(_color));
  const float elapsed = FrameTime::RealTime() - _startTime;
  Log::TraceFormat(LogTag::Utils, "{0}.Finish(), elapsed: {1} sec", Label(),
                   elapsed < 0.001f ? "< 0.001" : ToText(elapsed, "F3"));
}

std::string LongEvent::Label() const { return Format("[[{0}, '{1}', {2}]]", _category, _name, _id); }
