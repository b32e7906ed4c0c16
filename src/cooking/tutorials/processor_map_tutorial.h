#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/event_list.h"

struct Tutorial_Change;
struct Tutorial_Finish;

/// Opens the clans' start window when their introduction reaches the step that shows it. A map's starter holds one
/// for the life of its scene.
class Processor_Map_Tutorial {
 public:
  static constexpr const char* ClansTutorialName = "ClansFirstShow2";
  static constexpr int ClansWindowStep = 1;

  ~Processor_Map_Tutorial() { DeInit(); }

  void Init();
  void DeInit();

 private:
  void OnTutorialChange(const Tutorial_Change& e);
  void OnTutorialFinish(const Tutorial_Finish&) {}

  bool _subscribed = false;
};

/// Runs what content wired to it only once a named lesson no longer stands in the way: it is finished, or another
/// lesson holds the screen.
class Action_Check_Tutorial_Finished final : public Component {
 public:
  void Describe(Fields& f) override {
    f("TutorialName", TutorialName);
    f("Action", Action);
  }
  void DescribeOperations(Operations& op) override {
    op("InvokeAction", &Action_Check_Tutorial_Finished::InvokeAction);
    op("TryInvokeAction", &Action_Check_Tutorial_Finished::TryInvokeAction);
  }

  bool IsTutorialFinished() const;
  void InvokeAction() { Action(); }
  void TryInvokeAction() {
    if (IsTutorialFinished()) InvokeAction();
  }

  std::string TutorialName;
  EventList<> Action;
};
