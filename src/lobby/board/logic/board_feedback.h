#pragma once

#include "lobby/sound/sound_ids.h"

/// What the rules let the player hear, read and feel.
namespace BoardFeedback {

void Play(SFX sound);
void ToastNoSpace();
/// If the player has haptics on.
void Pulse();

}  // namespace BoardFeedback
