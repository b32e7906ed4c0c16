#pragma once

#include <vector>

#include "cooking/kitchen/machines/cooking.h"
#include "cooking/kitchen/taps/combiner_taps.h"

/// Shows a spoon on its table only while none of its machines cooks and no swipe with it is under way.
class Table_Glaze_Spoon_On final : public Listener_I_Cooking, public ISwipeHandler {
 public:
  void Describe(Fields& f) override;

  void OnFoodChangedState(CookingStage stage) override;
  void OnSwipeStart() override { TryHide(); }
  void OnSwipeComplete(bool) override { TryShow(); }
  int UseCounter() const { return _useCounter; }

  std::vector<Ref<ICooking>> ICookings;
  /// What is shown and hidden; its own object by default. A swipe control hears only shown handlers, so the spoon
  /// that a swipe hides must not be the handler's own object.
  Ref<SceneObject> Spoon;

 private:
  void OnWake() override;
  void OnDestroy() override;
  void TryHide();
  void TryShow();
  void Show(bool shown);

  int _useCounter = 0;
};
