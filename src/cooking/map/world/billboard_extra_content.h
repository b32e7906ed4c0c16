#pragma once

#include <vector>

#include "cooking/map/level_locks.h"
#include "ids/level_type.h"

class Effect_Unboxing_Levels_On_Map;
class Level;
struct Window_Collect_RewardDropped;

/// The crates across an event map's road at a checkpoint: the five levels past it stay packed until the road reaches
/// the checkpoint, and unpack as the prize of the step before it is collected.
class Billboard_Extra_Content final : public Locker_Levels_Road {
 public:
  static constexpr int LevelsPerCheckpoint = 5;

  void Describe(Fields& f) override;

  /// Opens the crates and flies the levels out of them, unless already opened.
  void StartAnim();
  /// The state that the event's checkpoint progress gives the locker numbered `index`.
  static State StateFor(LevelType type, int index);
  /// The nodes of the checkpoint's five levels among `levels`: the first one of each index off any side road.
  static std::vector<Ref<Level>> GetLevels(int index, const std::vector<Ref<Level>>& levels);

  ::LevelType LevelType = ::LevelType::ExtraContent;
  int Index = 0;
  /// Shown while the levels are packed, and with the lock while the road has not come this far.
  Ref<SceneObject> Boxes, Locked;

 private:
  void OnWake() override;
  void OnDestroy() override;
  void OnStateChanged() override;
  void OnRewardDropped(const Window_Collect_RewardDropped& e);

  Ref<Effect_Unboxing_Levels_On_Map> _effect;
  TweenSequence _seq;
  bool _subscribed = false;
};
