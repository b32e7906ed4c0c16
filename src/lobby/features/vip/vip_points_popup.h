#pragma once

#include "views/base_popup.h"

class Text;

/// A passing note of the VIP points just gained. It stays off the view stack and blocks nothing.
class VIPPointsPopup final : public BasePopup {
 public:
  void Describe(Fields& f) override;
  void SetShowInfo(int points);
  /// Back at once over the views opened since, while its time runs: a purchase grants its points a frame before it
  /// closes every view for its reward popup, and the note would go unseen.
  void ShowOver();

 private:
  Task<> HideLater();

  Ref<Text> _points;
  Ref<Text> _level;
  float _seconds = 2;
  Task<> _hiding;
  bool _passing = false;
};
