/*
 * Picks which sequence an animated clip plays from the tutorial's current name and step, checking
 * again on every update, and manages the one chef figure that a lesson view may hold.
 */
#include "cooking/tutorials/tutorial_views.h"

#include <algorithm>

#include "cooking/state/tutorial/controller_tutorial.h"
#include "engine/animation/vector_clip.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

REGISTER_COMPONENT(Animation_Tutrorial_Swf);
REGISTER_COMPONENT(View_Tutrorial_Custom_Chef);

void Animation_Tutrorial_Swf::SequenceConditions::Describe(Fields& f) {
  f("TutorialName", TutorialName);
  f("Step", Step);
  f("Sequence", Sequence);
}

void Animation_Tutrorial_Swf::Describe(Fields& f) {
  f("SwfClipController", SwfClipController).Required();
  f("DefaultSequence", DefaultSequence);
  f("Conditions", Conditions);
}

void Animation_Tutrorial_Swf::Choose() {
  if (Conditions.empty() || !SwfClipController) return;
  VectorClip& clip = *SwfClipController;
  // This comes before the lookup, so a sequence chosen for step 2 stays on at step 3 until the
  // clip reports a different one.
  if (!_curConditions.Sequence.empty() && clip.Sequence() == _curConditions.Sequence) return;
  const Controller_Tutorial* tutorial = Controller_Tutorial::Instance().Get();
  // The first matching entry wins, so order matters when two share a name and step. Without an
  // active tutorial nothing matches.
  const auto found = std::ranges::find_if(Conditions, [&](const SequenceConditions& c) {
    return tutorial && tutorial->IsTutorialActive() && c.TutorialName == tutorial->CurTutorialName() &&
           c.Step == tutorial->CurStepIndex();
  });
  _curConditions = found == Conditions.end() ? SequenceConditions{} : *found;
  if (!_curConditions.Sequence.empty()) {
    clip.PlaySequence(_curConditions.Sequence);
  } else if (clip.Sequence() != DefaultSequence) {
    clip.PlaySequence(DefaultSequence);
  }
}

void View_Tutrorial_Custom_Chef::SetUp(const Ref<SceneObject>& chefTemplate) {
  // The old figure goes first, so repeated calls never stack figures, and a null template just
  // leaves the view empty.
  ClearChefObject();
  if (!chefTemplate) return;
  _chefObject = Instantiate(chefTemplate, Ref<Transform>(&GetTransform()));
  _chefObject->GetTransform().SetLocalPosition({0, 0, 0});
}

void View_Tutrorial_Custom_Chef::ClearChefObject() {
  if (_chefObject) _chefObject->Destroy();
  _chefObject = {};
}

void View_Tutrorial_Custom_Chef::Hide() {
  GetObject().SetActive(false);
  ClearChefObject();
}
