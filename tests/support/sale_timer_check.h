#pragma once

#include <gtest/gtest.h>

#include "engine/render/text.h"
#include "events/offer_events.h"
#include "framework/events/event_manager.h"

// A sale's countdown label shows its own sale's time and repaints only when that time reaches a new minute; another
// sale's tick leaves it alone. Frames would bring the real countdowns; these are fired alone.
inline void ExpectSaleCountdownRepaintsOnItsOwnNewMinute(Text& label, const char* own, const char* other) {
  const auto tick = [](const char* name, int hours, int minutes, int seconds) {
    EventManager::Fire(SaleBundle_TimerChanged{name, TimeDelta::FromSpan(TimeSpan(hours, minutes, seconds))});
  };
  tick(own, 1, 5, 30);
  EXPECT_FALSE(label.GetText().empty());
  label.SetText("kept");
  tick(own, 1, 5, 10);
  tick(other, 9, 1, 0);
  EXPECT_EQ(label.GetText(), "kept");
  tick(own, 1, 4, 59);
  EXPECT_NE(label.GetText(), "kept");
}
