#pragma once

#include "base/object.h"

class Button;

namespace QuestPopupTutorial {

/// The button of the first quest's row while the quest list shows it, for the first task's lesson to point at.
Ref<Button> GetID1010QuestForTutorialFixTask();

}  // namespace QuestPopupTutorial
