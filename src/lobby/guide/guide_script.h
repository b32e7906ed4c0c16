#pragma once

#include "lobby/guide/tutorial_step.h"

class GuideController;

/// The guide steps that this game makes, in the order a new player meets them on the main board.
namespace GuideScript {

/// Makes the unfinished ones.
void Create(GuideController& guide);
/// Whether the script makes that step at all. What waits on a step that is never made counts it as done.
bool IsCreated(TutorialStep step);

}  // namespace GuideScript
