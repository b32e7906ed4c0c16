#pragma once

#include "base/object.h"

class Button;

namespace QuestPopupTutorial {

/// The button of the first quest's row while the quest list shows it, for the first task's lesson to point at.
Ref<Button> GetID1010QuestForTutorialFixTask();

/// True while the first task's lesson runs and the quest is that task: its star is waived and it shows no price.
bool IsFirstTaskLesson(int questId);

}  // namespace QuestPopupTutorial
