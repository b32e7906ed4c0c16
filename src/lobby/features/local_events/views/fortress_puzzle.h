#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/delegate.h"
#include "base/disposable.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "ids/item_type.h"

class Animator;
class Button;
class ClipPlayer;
class JumpMoveItemView;
class SceneObject;
class Transform;
struct EventDataLocal;
class FortressPuzzleView;

/// Where a piece of the fort's picture stands: not collected, collected and waiting to fly in, or in place.
enum class FortressPieceState { NotEffect = 99, BeforeEffect = 0, AfterEffect = 1 };

namespace FortressPuzzle {
constexpr ItemType LastPiece = ItemType::baolei_zhenxiang_12;
/// The state kept under the piece's item name in the run's custom keys.
FortressPieceState StateOf(const EventDataLocal& record, ItemType piece);
/// Shown at all only once a quest the story has passed asked for it.
bool IsAsked(ItemType piece);
/// Asked, collected, and not yet flown in.
bool IsWaiting(const EventDataLocal& record, ItemType piece);
/// Every piece of the picture in place.
bool IsComplete(const EventDataLocal& record);
/// The last piece collected, asked for, and not yet in place: the player must tap it in.
bool IsLastPieceWaiting(const EventDataLocal& record);
}  // namespace FortressPuzzle

/// One piece of the fort's picture, standing at its slot.
class FortressPuzzleItemView final : public Component {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;
  void Inject(Container& container) override;

  ItemType GetItemType() const { return _itemType; }
  /// The index of the story's line whose quest asks for this piece.
  int GetDialogueIndex() const { return _dialgoueIndex; }
  void SetView(FortressPuzzleView* panel, int index);
  /// Again, with the panel and index it was last shown with.
  void SetView() { SetView(_panel, _targetIndex); }
  FortressPieceState GetCurrentEffectType() const;
  bool NeedToShowEffect() const;
  /// Flies from the spot to the slot, and counts the piece as in place on arrival.
  void StartFX(Vector3 from, std::function<void()> onArrived);
  void EndFX();
  void OnClicked();
  /// The end of the arrival clip.
  void OnAnimationEnd();

 private:
  void OnWake() override;

  ItemType _itemType = ItemType::None;
  int _dialgoueIndex = 0;
  Ref<SceneObject> _goFX;
  /// Plays once the piece has landed in its slot.
  Ref<ClipPlayer> _animation;
  Ref<Button> _btn;
  FortressPuzzleView* _panel = nullptr;
  int _targetIndex = 0;
  Ref<JumpMoveItemView> _jumpMove;
  Vector3 _restPosition;
};

/// The fort's picture in its story's popup: collected pieces fly into their slots, the last one waits for a tap,
/// and the finished picture plays its effect.
class FortressPuzzleView final : public Component {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;
  void Inject(Container& container) override;

  void SetView();
  void Hide();
  bool IsActive() const;
  bool IsEffecting() const { return _isEffecting; }
  bool NeedToShowEffect() const;
  bool NeedToShowEffect(ItemType type) const;
  bool CheckHasAllItems() const;
  void SetBG(bool on);
  /// The story's popup reloads its rows when the panel closes after the last piece came in.
  void SetOnReload(Action<> reload) { _onReload = std::move(reload); }
  /// Told whenever the panel opens or closes.
  void SetOnChanged(Action<> changed) { _onChanged = std::move(changed); }

  Vector3 StartSpot(bool isLast) const;
  void MarkNeedToReload() { _isNeedToReload = true; }
  /// Starts the completion effect at once; for tests and testers.
  void Test_Effect() { SetBG(true); }

  // The marked frames of the opening and completion clips.
  void OnOpenEnd();
  void OnStartCompleteEffect();
  void OnCompleteEnd();

 private:
  void SetText();
  void OnHideBG();

  Ref<Button> _btnHide;
  Ref<Button> _btnHideBG;
  Ref<SceneObject> _goBG;
  Ref<SceneObject> _goFinalImage;
  std::vector<Ref<FortressPuzzleItemView>> _pieces;
  Ref<SceneObject> _textDesc;
  Ref<SceneObject> _textLastDesc;
  Ref<Transform> _rectPosLastPuzzle;
  Ref<Transform> _rectPosBackButton;
  Ref<Animator> _openAnimator;
  Ref<Animator> _animator;
  bool _isEffecting = false;
  bool _isNeedToReload = false;
  Action<> _onReload;
  Action<> _onChanged;
};

/// Sits with the panel's opening animator and hands the end of the opening clip to the panel.
class FortressPuzzleOpenAnimator final : public Component {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;

 private:
  void OnOpenEnd();

  Ref<FortressPuzzleView> _puzzle;
};
