#pragma once

#include "engine/tween/tween.h"

class SceneObject;

/// How cooking views make and drop their sequences, and a few ready-made motions.
///
///     _seq = Helper_Tween::ReplaceSequence(this, _seq, true).Append(...);
namespace Helper_Tween {

/// It dies with its owner.
TweenSequence CreateSequence(TweenOwner owner);
/// Stops it, at its end if asked to `complete`, and gives an empty one to store.
TweenSequence ResetSequence(TweenSequence sequence, bool complete = false, bool withCallbacks = false);
TweenSequence ReplaceSequence(TweenOwner owner, TweenSequence old, bool complete = false, bool withCallbacks = false);

/// Appends a flight of half a second times `speedScale`, through `middle` if given, to the place and scale of `end`.
void SendItemTo(const TweenSequence& sequence, Tween::Moved item, Tween::Moved end, Tween::Moved middle = nullptr,
                float speedScale = 1);
/// The flight alone, at a time of the sequence.
void SendItemToInsert(const TweenSequence& sequence, Tween::Moved item, Tween::Moved end, Tween::Moved middle,
                      float delay);
/// Shows the object with a pop, then switches it off again; the sequence is the caller's to pause.
TweenSequence DoRewardEffect(SceneObject& effect);
void PlayClickAnimation(Tween::Moved target, float startScale);
/// Between scenes: ends whatever is still playing.
void CheckSequences();

}  // namespace Helper_Tween
