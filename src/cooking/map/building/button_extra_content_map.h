#pragma once

#include "engine/scene/component.h"

class Text;
struct ExtraMap_TimerChange;

/// The renovation's icon on a city map's bar: the time left, and the way to the event's town.
class Button_Extra_Content_Map final : public Component {
 public:
  void Describe(Fields& f) override;

  Ref<Text> TimerText;

 private:
  void OnWake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnTimerChange(const ExtraMap_TimerChange& e);
  void OnClick();
};
