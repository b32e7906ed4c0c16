#pragma once

#include <optional>

#include "engine/scene/component.h"
#include "utils/cooking/audio_event.h"

class Text;

/// A number that counts towards each new value: the further it has to go, the longer it takes.
class Counter_Scrolling final : public Component {
 public:
  void Describe(Fields& f) override;

  void SetValue(int newValue);
  void SetValueImmediate(int value);
  void UpdateText();
  void EnableMusic(bool on);

  Ref<Text> TmpTargetText;
  /// Loops while it counts up.
  std::optional<AudioEvent> LoopAudio;

 private:
  void OnLateUpdate() override;
  void OnDestroy() override { EnableMusic(false); }

  /// A double, since a float cannot show every balance.
  double _currentValue = 0;
  int _targetValue = 0;
  bool _scrolling = false;
  float _currTime = 0;
  float _targetTime = 0;
};
