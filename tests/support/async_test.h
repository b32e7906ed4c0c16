#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/console.h"
#include "base/object.h"
#include "base/scheduler.h"

/// An object that a test can destroy.
class MortalObject : public Object {
 public:
  void Destroy() { MarkDestroyed(); }
};

/// Pumps the scheduler as the frame loop does, without an engine, and collects what is logged.
class AsyncTest : public testing::Test {
 protected:
  AsyncTest() {
    _listener = Console::Written().Add([this](Severity, std::string_view text) { logged.emplace_back(text); });
  }
  ~AsyncTest() override { Console::Written().Remove(_listener); }

  static void RunFrames(int count, double seconds = 1.0 / 60) {
    for (int i = 0; i < count; ++i) {
      FrameTime::Advance(seconds);
      Scheduler::Pump(FramePoint::Start);
      while (FrameTime::TakeFixedStep()) Scheduler::Pump(FramePoint::FixedStep);
      for (const auto point : {FramePoint::Update, FramePoint::LateUpdate, FramePoint::EndOfFrame})
        Scheduler::Pump(point);
      Object::Collect();
    }
  }
  static void RunSeconds(double seconds) { RunFrames(static_cast<int>(seconds * 60 + 0.5)); }

  std::vector<std::string> logged;

 private:
  ListenerToken _listener;
};
