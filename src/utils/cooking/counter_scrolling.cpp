/*
 * Counts a shown number towards its target over several frames. SetValue adds time and starts the
 * count, OnLateUpdate moves the value and the text, and SetValueImmediate ends it, which also
 * stops the sound.
 */
#include "utils/cooking/counter_scrolling.h"

#include <cmath>

#include "base/format.h"
#include "base/math.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "utils/cooking/sound.h"

REGISTER_COMPONENT(Counter_Scrolling);

void Counter_Scrolling::Describe(Fields& f) {
  f("TmpTargetText", TmpTargetText);
  f("LoopAudio", LoopAudio);
}

void Counter_Scrolling::SetValue(int newValue) {
  if (newValue == _targetValue) return;
  const double distance = std::abs(static_cast<double>(newValue) - _targetValue);
  // The time grows with the logarithm to base 3: a distance of 9 adds 2 seconds, 100 adds 4. A new
  // target during a count extends the time left.
  _targetTime += static_cast<float>(Math::Round(std::log(distance) / std::log(3.0)));
  _targetValue = newValue;
  _scrolling = true;
  if (_currentValue < newValue) EnableMusic(true);
}

void Counter_Scrolling::SetValueImmediate(int value) {
  _currentValue = _targetValue = value;
  _scrolling = false;
  _currTime = _targetTime = 0;
  EnableMusic(false);
  UpdateText();
}

void Counter_Scrolling::OnLateUpdate() {
  if (!_scrolling) return;
  // A step of one is given no time at all.
  if (std::abs(_currentValue - _targetValue) < 1 || _targetTime <= 0) return SetValueImmediate(_targetValue);
  // Starts from the value already reached, not from where the count began, so it closes in faster
  // than a plain smooth step.
  _currentValue = Math::Lerp<double>(_currentValue, _targetValue, Math::SmoothStep(0, 1, _currTime / _targetTime));
  _currTime += FrameTime::Delta();
  UpdateText();
}

void Counter_Scrolling::UpdateText() {
  if (TmpTargetText) TmpTargetText->SetText(ToText(Math::FloorToInt(_currentValue)));
}

void Counter_Scrolling::EnableMusic(bool on) {
  if (LoopAudio) on ? Sound::StartLoop(*LoopAudio, this) : Sound::StopLoop(this);
}
