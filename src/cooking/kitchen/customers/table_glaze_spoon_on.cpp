/*
 * Counts the uses that hide a spoon, both cooking machines and swipes, and shows the spoon again
 * when the count is back at zero.
 */
#include "cooking/kitchen/customers/table_glaze_spoon_on.h"

#include "base/fields.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"

REGISTER_COMPONENT(Table_Glaze_Spoon_On);

void Table_Glaze_Spoon_On::Describe(Fields& f) {
  f("ICookings", ICookings);
  f("Spoon", Spoon);
}

void Table_Glaze_Spoon_On::OnWake() {
  for (const Ref<ICooking>& cooking : ICookings) {
    if (cooking) cooking->AddListener(*this);
  }
}

void Table_Glaze_Spoon_On::OnDestroy() {
  for (const Ref<ICooking>& cooking : ICookings) {
    if (cooking) cooking->RemoveListener(*this);
  }
}

void Table_Glaze_Spoon_On::OnFoodChangedState(CookingStage stage) {
  if (stage == CookingStage::Cooking) TryHide();
  if (stage == CookingStage::Off) TryShow();
}

void Table_Glaze_Spoon_On::TryHide() {
  // Only the step from 0 to 1 hides. With two machines cooking the count is 2, and the first to
  // finish takes it to 1, which shows nothing yet.
  if (_useCounter++ == 0) Show(false);
}

void Table_Glaze_Spoon_On::TryShow() {
  if (_useCounter-- == 1) Show(true);
}

void Table_Glaze_Spoon_On::Show(bool shown) {
  if (Spoon) {
    Spoon->SetActive(shown);
  } else {
    GetObject().SetActive(shown);
  }
}
