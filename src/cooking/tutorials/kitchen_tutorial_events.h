#pragma once

#include <string>

#include "engine/scene/component.h"
#include "ids/booster_name.h"

struct Tutorial_Change;

/// Sends a lesson's event one frame after a given step shows, while a booster is in play, so that a step can wait on
/// the booster's effect rather than on a tap.
class Emit_Kitchen_Tutorial_Send final : public Component {
 public:
  void Describe(Fields& f) override;

  std::string TutorialName;
  int StepIndex = 0;
  std::string EmitEventName;
  std::string EmitEventParam;
  BoosterName BoosterNameActive = BoosterName::ChefHelping;

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;
  void OnTutorialChange(const Tutorial_Change& e);

  bool _isNeedSend = false;
};

/// Lets a button or a clip's event tell the running lesson that something happened.
class Event_Kitchen_Tutorial_Emit_Custom final : public Component {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;

  void EmitEvent();

  std::string CustomEventParam;
};

/// Begins a lesson from the scene, as when a station first shows.
class Starter_Kitchen_Tutorial_Custom final : public Component {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;

  void StartTutorial();

  std::string TutorialName;
  /// Once begun, later calls do nothing.
  bool SkipIfBeginning = true;

 private:
  bool _tutorialBeginning = false;
};
