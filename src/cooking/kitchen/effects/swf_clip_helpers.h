#pragma once

#include <string>
#include <vector>

#include "base/enum.h"
#include "engine/scene/component.h"
#include "engine/scene/event_list.h"

class FoodPlace;
class Machine_Food;
class VectorClip;

/// Fires its action when a clip is rewound or stops playing, optionally only for one of its sequences.
class Cond_Swf_Clip_Actions_And final : public Component {
 public:
  NAMED_MEMBER_ENUM(CondTypes, OnRewind, OnStopPlaying);

  void Describe(Fields& f) override;
  void Action(VectorClip& clip);
  /// Logs a missing clip; for the content check, not for play.
  bool CheckDescription() const;

  CondTypes Condition = CondTypes::OnRewind;
  /// Empty for any sequence.
  std::string Sequence;
  Ref<VectorClip> Clip;
  EventList<> OnAction;

 private:
  void OnStart() override;
};

/// Speeds a machine's clip up as its upgrade cooks faster.
class Scale_Upgrade_Depended_Swf_Clip_Rate final : public Component {
 public:
  void Describe(Fields& f) override;
  void Init();

  Ref<::Machine_Food> Machine_Food;
  Ref<VectorClip> Clip;

 private:
  void OnStart() override { Init(); }
};

/// Plays the sequence that belongs to the food on a place.
class Clip_Play_Swf_Food final : public Component {
 public:
  struct FoodClip {
    std::string FoodType;
    std::string Sequence;
    void Describe(Fields& f);
  };

  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;
  void Play();

  Ref<VectorClip> ClipController;
  Ref<::FoodPlace> FoodPlace;
  std::vector<FoodClip> Clips;
};

/// Starts a stopped clip again from its first frame.
class Helper_Swf_Clip_Controller final : public Component {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;
  void PlayStopped();

  Ref<VectorClip> Clip;
};
