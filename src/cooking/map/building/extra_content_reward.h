#pragma once

#include <vector>

#include "ids/reward_info.h"

#include "base/geometry.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "ids/level_type.h"

class Button;
class IMapHandler;
class Preview_Reward_Items;
class RewardItem;
class Selector_Extra_Content_Gift;
class Setup_Event_Prize;
class Transform;
class VectorClip;
struct RewardInfo;
struct Reward_Collected;

/// A step's gift in the end window: the box opens, balloons rise out of it and the prize pops up, once the player
/// taps to open it.
class Reward_Extra_Content_Checkpoint final : public Component {
 public:
  void Describe(Fields& f) override;

  void Init(const RewardInfo& reward, int immortality);
  void StartAnimation();
  void SetShownState(bool state);
  void ShowAllRewards();

  Ref<Transform> RewardStartPos;
  Ref<Button> CollectButton;
  Ref<SceneObject> OtherButtons;
  Ref<VectorClip> GiftAnim;
  Ref<Setup_Event_Prize> RewardSetup;
  Ref<SceneObject> Effect;
  std::vector<Ref<SceneObject>> Balloons;
  std::string OpenBox = "open", IdleBox = "idle";
  /// Picks the gift box by the event's step, in place of `GiftAnim`.
  bool UseGiftSelector = false;
  Ref<Selector_Extra_Content_Gift> GiftSelector;

 private:
  void OnDestroy() override { _seq.Kill(); }

  TweenSequence _seq;
  std::vector<Ref<RewardItem>> _rewards;
  std::vector<Vector3> _savedPoss, _savedPosBalloons;
  bool _wired = false;
};

/// The last step's gift: the box bursts open among the effects and the whole prize flies out.
class Reward_Extra_Content_Finish final : public Component {
 public:
  void Describe(Fields& f) override;

  void Init(const RewardInfo& reward, int immortality);
  void StartAnimation();
  void ShowAllRewards();

  Ref<Transform> RewardStartPos;
  Ref<Setup_Event_Prize> RewardSetup;
  Ref<SceneObject> EffectsParent;
  Ref<VectorClip> GiftAnim;
  Ref<Transform> Tubes;
  std::string OpenBox = "open", IdleBox = "idle";

 private:
  void OnDestroy() override;
  void PrepareForAnimation(Transform& target);
  void AnimateReward(Transform& target, Vector3 to);
  void ShowTubeAnim();
  Ref<SceneObject> PlaceObject() const;

  TweenSequence _seq, _tubeSeq;
  std::vector<Ref<RewardItem>> _rewards;
  std::vector<Vector3> _savedPoss;
};

/// Picks the end window's gift: the finish for an event's last step, the checkpoint for the others and for a
/// side road's prize.
class Anim_Extra_Content_Reward final : public Component {
 public:
  void Describe(Fields& f) override;

  void Init(const RewardInfo& reward, int immortality);
  void StartAnimation();
  bool IsFinishReward() const;

  Ref<Reward_Extra_Content_Checkpoint> CheckpointReward;
  Ref<Reward_Extra_Content_Finish> FinishReward;
  LevelType Type = LevelType::ExtraContent;
};

/// A button on an event map that shows what a reward step holds, until that step has been reached.
class Preview_Extra_Content_Reward final : public Component {
 public:
  void Describe(Fields& f) override;

  void SetupReward(const RewardInfo* reward, int immortality);
  void ShowReward();

  ::LevelType LevelType = ::LevelType::ExtraContent;
  int RewardStep = 0;
  bool ShowCollected = false;
  Ref<Button> PreviewButton;
  Ref<Preview_Reward_Items> Preview;

 private:
  void OnStart() override;
  void OnDestroy() override;
  void OnRewardCollected(const Reward_Collected&);
  /// The last step granted by the preview's own event; -1 for a kind that has no steps here.
  int LastRewardLevel() const;

  RewardInfo _rewardInfo;
  bool _isCollected = false, _subscribed = false;
};

/// Opens the event's rules and prizes from its map; the renovation of a town shows its progress bar instead.
class Button_Extra_Content_Help final : public Component {
 public:
  void Describe(Fields& f) override;
  static bool IsShownFor(const IMapHandler* handler);

  Ref<Button> HelpButton;

 private:
  void OnWake() override;
  void OnHelpButton(::LevelType levelType);
};

/// Opens a picture of the renovated town to keep, while the screenshots are switched on.
class Button_Extra_Content_Build_Screenshot final : public Component {
 public:
  void Describe(Fields& f) override;
  static bool IsShownFor(const IMapHandler* handler);

  Ref<Button> ScreenshotButton;

 private:
  void OnWake() override;
  void OnScreenshotButton();
};
