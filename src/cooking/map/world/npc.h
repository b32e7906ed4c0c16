#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "ids/booster_name.h"

class Effect_Unboxing_Levels_On_Map;
class Image;
class Level;
class Locker_Levels_Road;
class Text;
struct Map_BoosterNPC_Clicked;
struct Tutorial_Finish;
struct UnboxingEffect_Finish;
struct Window_Hide;

/// Someone beside the road: shown once the locker in front of them opens, with a gift for the player once the level
/// they wait by is won. Until then a tap shows the lock and the level's number.
class NPC : public Component {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;

  /// Those now on the map.
  static const std::vector<Ref<NPC>>& Instances();

  void TryOpenWindow();
  bool IsOpenable() const;
  bool IsVisiable() const;
  static bool HasWindows();

  Ref<Locker_Levels_Road> LockerShow;
  /// Another unboxing whose end looks again; on a cafe, the cafe must be open.
  Ref<Effect_Unboxing_Levels_On_Map> CustomEffect;
  Ref<Level> LevelEnable;
  Ref<Text> LockText;
  Ref<Image> LockImage, RewardImage, BubbleImage, TextBubbleImage;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;
  void OnDestroy() override;

  virtual void OnOpenable() {}
  virtual bool IsVisibleCondition() const { return false; }
  /// The gift, as the bubble opens.
  virtual void StartOpenCallback();
  virtual void EndOpenCallback() {}
  virtual void OnStartOpen() {}

  void CheckVisible();
  void CheckOpenable();
  void StartLockAnimation();
  void StartOpenAnimation();

 private:
  Ref<Effect_Unboxing_Levels_On_Map> Effect() const;
  bool IsCustomEffectDone() const;
  void CenterOnSelf() const;
  void OnUnboxingFinish(const UnboxingEffect_Finish& e);
  void OnWindowHide(const Window_Hide&);
  void EndAnimation();

  TweenSequence _seq;
  bool _waitingForWindows = false;
};

/// A character who hands over a booster, and whom the booster's lesson asks the player to tap.
class BoosterNPC : public NPC {
 public:
  void Describe(Fields& f) override;

  BoosterName Booster = BoosterName::Cakes;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnOpenable() override;
  bool IsVisibleCondition() const override;
  void StartOpenCallback() override;
  void OnStartOpen() override;

 private:
  void OnOtherClicked(const Map_BoosterNPC_Clicked& e);
  void OnTutorialFinish(const Tutorial_Finish& e);
};

/// A booster character who also starts the daily tasks, from a level on.
class TaskNPC final : public BoosterNPC {
 public:
  void Describe(Fields& f) override;

  Ref<Level> ShowLevel;

 protected:
  bool IsVisibleCondition() const override;
  void EndOpenCallback() override;
};
