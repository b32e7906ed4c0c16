#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/render/text.h"
#include "framework/events/event_manager.h"

/// What an event's timer label does with a tick whose time is not known.
enum class OnUnknownTime { Clears, Writes, Unsaid };

// An event's timer label writes its time when the minute changes and leaves it alone within the minute. A tick
// without a known time clears it, writes what it is given, or is not heard; known again, the time is written afresh.
// `TimerChange` is the event's tick, made of whether the time is known and the time left.
template <class TimerChange>
void ExpectTimerRewritesOnANewMinute(Text& label, const std::string& name, int days, OnUnknownTime unknown) {
  const TimeDelta first = TimeDelta::FromValues(days, 4, 10, 30), sameMinute = TimeDelta::FromValues(days, 4, 10, 5),
                  next = TimeDelta::FromValues(days, 4, 9, 59);
  const auto tick = [](bool known, TimeDelta left) { EventManager::Fire(TimerChange{known, left}); };
  tick(true, first);
  EXPECT_EQ(label.PlainText(), first.PrettyShortWithDays()) << name;
  label.SetText("unchanged");
  tick(true, sameMinute);
  EXPECT_EQ(label.PlainText(), "unchanged") << name;
  tick(true, next);
  EXPECT_EQ(label.PlainText(), next.PrettyShortWithDays()) << name;
  if (unknown == OnUnknownTime::Unsaid) return;
  tick(false, first);
  EXPECT_EQ(label.PlainText(), unknown == OnUnknownTime::Clears ? std::string() : first.PrettyShortWithDays()) << name;
  tick(true, first);
  EXPECT_EQ(label.PlainText(), first.PrettyShortWithDays()) << name;
}
