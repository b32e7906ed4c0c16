#pragma once

#include <string>

#include "base/date_time.h"
#include "engine/scene/component.h"

/// Counts down to the end of the running local event, every second; after the end it keeps its last words.
class EventRemainTimeText final : public Component {
 public:
  void Inject(Container& container) override;
  /// Days and hours, hours and minutes, or minutes and seconds, by what is left.
  static std::string Words(TimeSpan left);

 private:
  void Show();
};
