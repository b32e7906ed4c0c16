#pragma once

#include <memory>

class IQuestProgress;

/// The walk from a quest's row or task card to the quest: the lobby screen, the download of its area if that is still
/// to come, the camera on its object, then its card. The lobby is marked as showing a quest for the whole walk, so that
/// offers wait.
namespace QuestNavigation {

void GoToQuest(std::shared_ptr<IQuestProgress> entry);

}  // namespace QuestNavigation
