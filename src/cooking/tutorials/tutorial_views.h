#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

class SceneObject;
class VectorClip;

/// Plays the clip's sequence that belongs to the running lesson's step, and its default sequence otherwise. Once a
/// step's sequence plays it keeps playing, so that a gesture shown at one step finishes.
class Animation_Tutrorial_Swf final : public Component {
 public:
  struct SequenceConditions {
    std::string TutorialName;
    int Step = 0;
    std::string Sequence;

    void Describe(Fields& f);
  };

  void Describe(Fields& f) override;

  Ref<VectorClip> SwfClipController;
  std::string DefaultSequence;
  std::vector<SequenceConditions> Conditions;

 private:
  void OnEnable() override { Choose(); }
  void OnUpdate() override { Choose(); }
  void Choose();

  SequenceConditions _curConditions;
};

/// Shows a chef figure of a lesson's own inside a lesson view.
class View_Tutrorial_Custom_Chef final : public Component {
 public:
  void SetUp(const Ref<SceneObject>& chefTemplate);
  void ClearChefObject();
  void Hide();

 private:
  Ref<SceneObject> _chefObject;
};
