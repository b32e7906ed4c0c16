#pragma once

#include "lobby/ui/views/base_popup.h"

class Text;

/// A passing note of the VIP points just gained. It stays off the view stack and blocks nothing.
class VIPPointsPopup final : public BasePopup {
 public:
  void Describe(Fields& f) override;
  void SetShowInfo(int points);

 private:
  Task<> HideLater();

  Ref<Text> _points;
  Ref<Text> _level;
  float _seconds = 2;
  Task<> _hiding;
};
