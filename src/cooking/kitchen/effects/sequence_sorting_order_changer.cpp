/*
 * Sets a clip's sorting order from the sequence and frame it is showing. OnStart remembers the
 * clip's own order, and UpdateSortingOrder applies either the order of a matching Dependence or
 * that remembered one. It must therefore run after OnStart, or the fallback is not yet the clip's
 * own.
 */
#include "cooking/kitchen/effects/sequence_sorting_order_changer.h"

#include "base/fields.h"
#include "cooking/kitchen/effects/animation_pour.h"
#include "engine/animation/vector_clip.h"
#include "engine/scene/component_registry.h"

REGISTER_COMPONENT(Sequence_Sorting_Order_Changer_Dependent_Clip);

void Sequence_Sorting_Order_Changer_Dependent_Clip::Dependence::Describe(Fields& f) {
  f("Sequence", Sequence);
  f("CheckFrame", CheckFrame);
  f("MinFrame", MinFrame);
  f("MaxFrame", MaxFrame);
  f("SortingLayer", SortingLayer);
}

void Sequence_Sorting_Order_Changer_Dependent_Clip::Describe(Fields& f) {
  f("Clip", Clip).Required();
  f("Dependences", Dependences);
  f("CheckAnimation_Pour", CheckAnimation_Pour);
}

void Sequence_Sorting_Order_Changer_Dependent_Clip::OnStart() {
  if (Clip) _defaultSortingOrder = Clip->SortingOrder();
}

int Sequence_Sorting_Order_Changer_Dependent_Clip::GetSortingOrder(std::string_view sequence, int frame) const {
  // The first match wins, so the list's order matters. For a sequence listed first with a frame
  // range and then without one, the second entry serves the frames outside that range.
  for (const Dependence& dependence : Dependences) {
    if (dependence.Sequence != sequence) continue;
    if (dependence.CheckFrame && !CheckFrameInterval(frame, dependence.MinFrame, dependence.MaxFrame)) continue;
    return dependence.SortingLayer;
  }
  return _defaultSortingOrder;
}

void Sequence_Sorting_Order_Changer_Dependent_Clip::UpdateSortingOrder() {
  if (!Clip) return;
  // A pourer at rest is drawn in its own place.
  if (CheckAnimation_Pour && !CheckAnimation_Pour->IsPlayingSequence() && !Clip->IsPlaying()) {
    Clip->SetSortingOrder(_defaultSortingOrder);
    return;
  }
  Clip->SetSortingOrder(GetSortingOrder(Clip->Sequence(), Clip->CurrentFrame()));
}
