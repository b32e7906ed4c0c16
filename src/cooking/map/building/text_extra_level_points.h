#pragma once

#include "engine/scene/component.h"

class Text;
struct Balance_Change;

/// Shows the extra-level points in hand, counting up to a new balance.
class Text_Extra_Level_Points final : public Component {
 public:
  void Describe(Fields& f) override;

  Ref<Text> Label;

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnBalanceChange(const Balance_Change&);
  void Show(int value);

  int _shown = -1;
};
