#pragma once

#include <string>

#include "base/task.h"
#include "engine/scene/component.h"

class Text;

/// The testers' marker over a decoration that a test step switched: its area, index and name, for a few seconds.
class Test_MapLogger final : public Component {
 public:
  void Describe(Fields& f) override;

  /// Shows the text at once and hides the marker after `seconds`.
  void SetText_Force(const std::string& text, float seconds);

 private:
  Task<> HideLater(float seconds);

  Ref<::Text> _text;
  int _shown = 0;
};
