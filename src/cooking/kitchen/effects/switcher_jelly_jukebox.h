#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/event_list.h"
#include "ids/booster_name.h"

class Emitter_Food;
class VectorClip;
struct Booster_StateChange;

/// A dial that steps through a list of clip sequences, left or right, and plays the chosen one; while its booster
/// runs, the clip is skipped to its end.
class Switcher_Jelly_Jukebox_Swf_Sequences final : public Component {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;

  void SwitchSequence(bool clockwise);
  void InvokeAction() { OnPlayAction(); }
  int CurIndex() const { return _curIndex; }

  Ref<VectorClip> AnimationController;
  std::vector<std::string> RightSequences, LeftSequences;
  EventList<> OnPlayAction;
  bool ZeroDelayOnBoost = true;
  BoosterName BoosterType = BoosterName::ChefHelping;

 private:
  void OnWake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnBoosterStateChange(const Booster_StateChange& e);

  int _curIndex = 0;
  bool _boosterUsed = false;
};

/// The same dial, stepping an emitter's food through a list.
class Switcher_Jelly_Jukebox_Emitter final : public Component {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;

  void SwitchEmitter(bool clockwise);
  void InvokeAction() { Action(); }
  /// Logs a missing emitter or food list; for the content check, not for play.
  bool CheckDescription() const;
  int CurIndex() const { return _curIndex; }

  std::vector<std::string> InputFoods;
  Ref<::Emitter_Food> Emitter_Food;
  EventList<> Action;

 private:
  int _curIndex = 0;
};
