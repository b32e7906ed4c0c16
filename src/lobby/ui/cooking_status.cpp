#include "lobby/ui/cooking_status.h"

#include "base/unbuilt.h"

namespace CookingStatus {

bool IsTutorialActive() {
  UNBUILT("cooking tutorials: Controller_Tutorial::IsTutorialActive");
  return false;
}

bool IsFactoryUnlocked() {
  UNBUILT("cake factory: Controller_Factory::IsUnlocked");
  return false;
}

bool IsBeginner() {
  UNBUILT("cooking progress: the GlobalIndex of UnlockedMaxLevelId is at most 18");
  return false;
}

}  // namespace CookingStatus
