#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

class AudioLink;
class FoodPlace;

/// Starts the animated action, or the delay, of the first suitable place of a list: a free one, or one that holds
/// the named food.
class Start_Food_Place_Animated_Action final : public Component {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;

  void StartAnimation();
  static bool DoAction(const FoodPlace& place);
  /// For the content check.
  bool CheckDescription() const;

  std::string FoodType;
  bool FreePlace = false;
  std::vector<Ref<::FoodPlace>> Places;
  /// With it, a tap that starts nothing (every place busy, or each one already starting) is answered as a missed tap
  /// is. Without it the tap stays silent: a starter that moves by its own clip is not pulsed.
  Ref<AudioLink> TapSound;

 private:
  void OnWake() override;

  float _startScale = 1;
};
