/*
 * Counts an event down about once a second. Each frame takes its delta off the tick, and when that
 * runs out the controller is asked for the time left under the key. A positive time shows the
 * running object and its text; zero, or no controller, shows the over mark.
 */
#pragma once

#include <string>

#include "base/fields.h"
#include "base/frame_time.h"
#include "engine/render/text.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "lobby/features/seasonal/lobby_event_controller.h"
#include "utils/lobby/time_util.h"

/// The time an event has left, or its "over" mark.
class LobbyEventTimerView final : public Component {
 public:
  void Describe(Fields& f) override {
    f("TextTimer", _textTimer).Required();
    f("GoEnable", _goEnable);
    f("GoOver", _goOver);
    f("DataKey", _dataKey);
  }
  void SetKey(std::string key) { _dataKey = std::move(key); }

 private:
  // Shown again, it tells the time at once.
  void OnEnable() override { _untilTick = 0; }
  void OnUpdate() override {
    // The key is tested first, so without one the tick stands still and both objects stay as they
    // were.
    if (_dataKey.empty() || (_untilTick -= FrameTime::Delta()) > 0) return;
    _untilTick = 1;
    const auto events = LobbyEventController::Instance();
    RemainTime(events ? events->GetRemainTime(_dataKey) : TimeSpan());
  }
  void RemainTime(TimeSpan left) {
    const bool running = left > TimeSpan();
    if (_goEnable) _goEnable->SetActive(running);
    if (_goOver) _goOver->SetActive(!running);
    if (running) _textTimer->SetText(TimeUtil::ToDayTimeString(left));
  }

  Ref<Text> _textTimer;
  Ref<SceneObject> _goEnable, _goOver;
  std::string _dataKey;
  float _untilTick = 0;
};
