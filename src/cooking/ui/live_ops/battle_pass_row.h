#pragma once

#include "base/delegate.h"
#include "engine/scene/component.h"

class Button;
struct Color;
class CanvasGroup;
class IdleMotion;
class Image;
class PropItem;
class SceneObject;
class Slider;
class Text;
class Transform;
struct RewardInfo;

/// One reward point of the pass's track, in the lobby's popup and the map's window alike: its number, its free and
/// its golden reward, each locked, to claim or claimed.
class BattlePassRow final : public Component {
 public:
  void Describe(Fields& f) override;
  void Inject(Container&) override;

  /// `claim` collects a reached reward; `buy` answers a golden one while the row is not bought. Given `locked`, a
  /// reward that can't be taken yet calls it with the point, the row and the tapped reward, in place of the above.
  void Setup(int index, Action<int, bool> claim, Action<> buy, Action<int, bool, Transform&> locked = {});
  void UpdateView();

  /// Hides a reward's claim button while its claim is under way, so that it cannot be claimed twice.
  void HoldClaim(bool premium);

  /// The point's number plate, wherever a track has put it; none while the row is hidden.
  Ref<Transform> GetRewardPointDecoration() const;

  /// The number plate's colour for `step` while `next` is the point being climbed to.
  static Color StepTone(int step, int next);

  /// The first picture of a reward, and what stands beside it.
  static void ShowReward(PropItem& item, const RewardInfo& reward);

 private:
  void Tap(bool premium);

  Ref<Text> _step;
  Ref<Image> _stepPlate;
  Ref<PropItem> _free, _premium;
  Ref<Button> _freeClaim, _premiumClaim;
  Ref<SceneObject> _freeDone, _premiumDone, _premiumLock, _freeLock;
  /// The road to this point, on tracks that draw one.
  Ref<Slider> _bar;
  /// Dim a claimed reward, on tracks that have them.
  Ref<CanvasGroup> _freeGroup, _premiumGroup;
  /// Keep a reward that can be claimed moving, on tracks that have them.
  Ref<IdleMotion> _freeMotion, _premiumMotion;
  int _index = 0;
  Action<int, bool> _claim;
  Action<> _buy;
  Action<int, bool, Transform&> _locked;
};
