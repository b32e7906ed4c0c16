/*
 * Runs a picture of twelve pieces whose progress lives in the custom keys of the user's event
 * record. Opening the panel shows the pieces already in place and starts a clip, whose end lets
 * each collected piece fly to its slot and store the value 1 on landing. The last piece waits for
 * a tap, and its landing starts the completion clip, whose marked frames bring in the final image
 * and then give control back. A flag on the panel is set through both clips and holds off the
 * closing buttons. A separate component watches the same keys to switch a mark.
 */
#include "lobby/features/local_events/views/fortress_puzzle.h"

#include <algorithm>

#include "base/message_broker.h"
#include "boot/profile/user_data.h"
#include "engine/animation/animator.h"
#include "engine/animation/clip_player.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_streams.h"
#include "events/board_events.h"
#include "lobby/board/widgets/item_widgets.h"
#include "lobby/features/local_events/event_data_local.h"
#include "lobby/features/local_events/local_event_dialogue_controller.h"
#include "lobby/sound/game_sound_controller.h"
#include "lobby/ui/lobby_clicks.h"
#include "lobby/ui/widgets/jump_move_item_view.h"

namespace {

// IsComplete counts up from this value, adding 0 to 11, so the twelve item types must have
// consecutive values in the enum, with LastPiece at the end.
constexpr ItemType FirstPiece = ItemType::baolei_zhenxiang_01;
constexpr int PieceCount = 12;

// Dereferences the user data and its event record without a test, so both must exist before a
// panel or a piece is used.
EventDataLocal& Record() { return *UserData::Instance()->EventDataLocal; }

void Play(SFX fx) {
  if (const auto sound = GameSoundController::Instance()) sound->PlaySfx(fx);
}

}  // namespace

namespace FortressPuzzle {

// The piece's enum name is the key. A missing key means not collected, the value 1 means in place,
// and a key with another value, such as 0, means collected but still to fly in. Renaming an enum
// entry would lose its stored state.
FortressPieceState StateOf(const EventDataLocal& record, ItemType piece) {
  const std::string key = EnumName(piece);
  if (record.CheckCustomKeyValue(key, 1)) return FortressPieceState::AfterEffect;
  return record.ContainsCustomKey(key) ? FortressPieceState::BeforeEffect : FortressPieceState::NotEffect;
}

// Without a dialogue controller nothing counts as asked for, so SetView hides the pieces even if
// they are collected.
bool IsAsked(ItemType piece) {
  const auto dialogue = LocalEventDialogueController::Instance();
  return dialogue && dialogue->GetPastNeedItemData(piece) != nullptr;
}

bool IsWaiting(const EventDataLocal& record, ItemType piece) {
  return StateOf(record, piece) == FortressPieceState::BeforeEffect && IsAsked(piece);
}

// Goes by the stored values alone and does not ask IsAsked; one piece short of in place is enough
// for false.
bool IsComplete(const EventDataLocal& record) {
  for (int i = 0; i < PieceCount; ++i) {
    if (StateOf(record, static_cast<ItemType>(static_cast<int>(FirstPiece) + i)) != FortressPieceState::AfterEffect)
      return false;
  }
  return true;
}

bool IsLastPieceWaiting(const EventDataLocal& record) { return IsWaiting(record, LastPiece); }

}  // namespace FortressPuzzle

void FortressPuzzleItemView::Describe(Fields& f) {
  f("ItemType", _itemType);
  f("DialogueIndex", _dialgoueIndex);
  f("FX", _goFX);
  f("Button", _btn);
  f("Jump", _jumpMove).Required();
  f("Animation", _animation);
}

void FortressPuzzleItemView::DescribeOperations(Operations& op) {
  op("OnClicked", &FortressPuzzleItemView::OnClicked);
  op("OnAnimationEnd", &FortressPuzzleItemView::OnAnimationEnd);
}

void FortressPuzzleItemView::OnAnimationEnd() {
  if (_animation) _animation->SetEnabled(false);
}

void FortressPuzzleItemView::Inject(Container& container) {
  Component::Inject(container);
  if (_btn) _btn->OnClick.Add(this, &FortressPuzzleItemView::OnClicked);
}

// Notes the slot, in the parent's space, before flights move the piece. StartFX aims at it and
// EndFX returns to it.
void FortressPuzzleItemView::OnWake() {
  _restPosition = GetTransform().LocalPosition();
  if (const auto icon = GetObject().GetComponentInChildren<ItemIcon>(Inactive::Include)) icon->SetItem(_itemType);
}

FortressPieceState FortressPuzzleItemView::GetCurrentEffectType() const {
  return FortressPuzzle::StateOf(Record(), _itemType);
}

bool FortressPuzzleItemView::NeedToShowEffect() const { return FortressPuzzle::IsWaiting(Record(), _itemType); }

// Sorts the piece by its state: hidden, set in its slot, flying in, or, for the last piece,
// waiting for a tap. A null panel is only stored. The button is switched off first, so that only
// the waiting last piece can be tapped.
void FortressPuzzleItemView::SetView(FortressPuzzleView* panel, int index) {
  if (_animation) _animation->SetEnabled(false);
  _panel = panel;
  _targetIndex = index;
  if (!panel) return;
  const FortressPieceState state = GetCurrentEffectType();
  const bool visible = state != FortressPieceState::NotEffect && FortressPuzzle::IsAsked(_itemType);
  GetObject().SetActive(visible);
  if (_btn) _btn->SetInteractable(false);
  if (!visible) return;
  if (state == FortressPieceState::AfterEffect) {
    EndFX();
  } else if (_itemType != FortressPuzzle::LastPiece) {
    // No arrival callback here: only the last piece, tapped in through OnClicked, sets off the
    // completion effect.
    StartFX(panel->StartSpot(false), {});
  } else {
    // The last piece waits at its own spot for the player to set it in.
    if (_goFX) _goFX->SetActive(false);
    GetTransform().SetPosition(panel->StartSpot(true));
    if (_btn) _btn->SetInteractable(true);
  }
}

void FortressPuzzleItemView::StartFX(Vector3 from, std::function<void()> onArrived) {
  if (_goFX) _goFX->SetActive(false);
  GetTransform().SetPosition(from);
  // The slot is stored locally but the jump takes a world position. With an unscaled, unrotated
  // parent at (100, 0, 0), a slot at (20, 5, 0) becomes (120, 5, 0); without a parent the two are
  // the same.
  const Vector3 to = GetTransform().Parent() ? GetTransform().Parent()->LocalToWorld(_restPosition) : _restPosition;
  _jumpMove->JumpMove(to, {this, [this, onArrived] {
                             // Must come before the effect is switched on, because EndFX switches
                             // _goFX off.
                             EndFX();
                             if (_goFX) _goFX->SetActive(true);
                             if (_animation) {
                               _animation->SetEnabled(true);
                               _animation->Play();
                             }
                             // In place for good: a panel closed during a later flight shows it here next time.
                             Record().TryAddCustomKey(EnumName(_itemType), 1);
                             // Only marks the panel; the reload itself waits until Hide, so the
                             // rows do not change while the picture is open.
                             if (_itemType == FortressPuzzle::LastPiece && _panel) _panel->MarkNeedToReload();
                             if (onArrived) onArrived();
                           }});
}

// Puts the piece at rest at once, whether it has just landed, was stopped in mid-flight or never
// flew: movement stopped, slot position, full scale, no effect.
void FortressPuzzleItemView::EndFX() {
  _jumpMove->StopMove();
  GetTransform().SetLocalPosition(_restPosition);
  GetTransform().SetLocalScale(1.0f);
  if (_goFX) _goFX->SetActive(false);
}

void FortressPuzzleItemView::OnClicked() {
  if (_itemType != FortressPuzzle::LastPiece || !_panel) return;
  if (!FortressPuzzle::IsWaiting(Record(), _itemType)) return;
  LobbyClicks::PlaySound();
  // The stored value becomes 1 only on landing, so IsWaiting stays true during the flight.
  // Switching the button off keeps a second tap from starting the flight again.
  if (_btn) _btn->SetInteractable(false);
  FortressPuzzleView* panel = _panel;
  StartFX(panel->StartSpot(true), [panel] { panel->SetBG(true); });
}
REGISTER_COMPONENT(FortressPuzzleItemView);

void FortressPuzzleView::Describe(Fields& f) {
  f("Hide", _btnHide).Required();
  f("HideBG", _btnHideBG);
  f("BG", _goBG).Required();
  f("FinalImage", _goFinalImage).Required();
  f("Pieces", _pieces).Required();
  f("Desc", _textDesc).Required();
  f("LastDesc", _textLastDesc).Required();
  f("LastSpot", _rectPosLastPuzzle).Required();
  f("StartSpot", _rectPosBackButton).Required();
  f("OpenAnimator", _openAnimator).Required();
  f("Animator", _animator);
}

// The clips reach the panel through these names, so a name changed here must change in the clips
// too.
void FortressPuzzleView::DescribeOperations(Operations& op) {
  op("OnOpenEnd", &FortressPuzzleView::OnOpenEnd);
  op("OnStartCompleteEffect", &FortressPuzzleView::OnStartCompleteEffect);
  op("OnCompleteEnd", &FortressPuzzleView::OnCompleteEnd);
  op("Test_Effect", &FortressPuzzleView::Test_Effect);
}

void FortressPuzzleView::Inject(Container& container) {
  Component::Inject(container);
  if (!_animator) _animator = GetComponent<Animator>();
  // Each accepted tap clicks; taps closer than a quarter of a second count once.
  Streams::Clicks(*_btnHide).ThrottleFirst(0.25).Subscribe(this, [this] {
    LobbyClicks::PlaySound();
    // A tap during an effect still clicks but does not close the panel.
    if (!_isEffecting) Hide();
  });
  if (_btnHideBG) {
    Streams::Clicks(*_btnHideBG).ThrottleFirst(0.25).Subscribe(this, [this] {
      LobbyClicks::PlaySound();
      OnHideBG();
    });
  }
}

bool FortressPuzzleView::IsActive() const { return GetObject().IsActiveSelf(); }

Vector3 FortressPuzzleView::StartSpot(bool isLast) const {
  return (isLast ? _rectPosLastPuzzle : _rectPosBackButton)->Position();
}

void FortressPuzzleView::SetView() {
  if (_animator) _animator->SetEnabled(false);
  _goBG->SetActive(false);
  const bool complete = CheckHasAllItems();
  _goFinalImage->SetActive(complete);
  // Stays set until OnOpenEnd, so the panel cannot be closed by its button while the opening clip
  // runs.
  _isEffecting = true;
  // Only what is in place shows while the panel opens; the rest flies in once it has. The whole picture stands in
  // for its pieces.
  for (const auto& piece : _pieces)
    piece->GetObject().SetActive(!complete && piece->GetCurrentEffectType() == FortressPieceState::AfterEffect &&
                                 FortressPuzzle::IsAsked(piece->GetItemType()));
  // A panel closed in mid-flight may have left a piece between its start and its slot; EndFX sets
  // each visible one straight.
  for (const auto& piece : _pieces) {
    if (piece->GetObject().IsActiveSelf()) piece->EndFX();
  }
  GetObject().SetActive(true);
  SetText();
  // The opening clip's last frame calls OnOpenEnd.
  _openAnimator->SetTrigger("Open");
  if (_onChanged) _onChanged();
}

void FortressPuzzleView::OnOpenEnd() {
  _isEffecting = false;
  // With the picture complete, the final image stands in for the pieces that SetView hid, and
  // calling their SetView would bring them back.
  if (CheckHasAllItems()) return;
  for (size_t i = 0; i < _pieces.size(); ++i) _pieces[i]->SetView(this, static_cast<int>(i));
}

// Clears the flag because a clip cut short may not reach the frame that does so. The panel goes
// inactive first, so the callbacks already find IsActive() false. The reload mark is taken down
// before its callback runs, so one mark gives one reload.
void FortressPuzzleView::Hide() {
  GetObject().SetActive(false);
  _isEffecting = false;
  if (std::exchange(_isNeedToReload, false) && _onReload) _onReload();
  MessageBroker::Publish(FortressTutorialUpdate{});
  if (_onChanged) _onChanged();
}

bool FortressPuzzleView::NeedToShowEffect() const {
  return std::ranges::any_of(_pieces, [](const auto& piece) { return piece->NeedToShowEffect(); });
}

// False too when the panel has no piece of that type.
bool FortressPuzzleView::NeedToShowEffect(ItemType type) const {
  const auto found = std::ranges::find_if(_pieces, [type](const auto& piece) { return piece->GetItemType() == type; });
  return found != _pieces.end() && (*found)->NeedToShowEffect();
}

bool FortressPuzzleView::CheckHasAllItems() const { return FortressPuzzle::IsComplete(Record()); }

// One text at most shows: the last piece's while it waits, none once complete, the general one
// otherwise. Waiting and complete exclude each other, since the last piece cannot be both
// collected and in place.
void FortressPuzzleView::SetText() {
  const bool waiting = FortressPuzzle::IsLastPieceWaiting(Record());
  const bool complete = CheckHasAllItems();
  _textDesc->SetActive(!waiting && !complete);
  _textLastDesc->SetActive(waiting);
}

// Turning on starts the completion effect; the background itself appears later, in
// OnStartCompleteEffect. Turning off only hides the background.
void FortressPuzzleView::SetBG(bool on) {
  if (!on) {
    _goBG->SetActive(false);
    return;
  }
  _textDesc->SetActive(false);
  _textLastDesc->SetActive(false);
  _isEffecting = true;
  // The button stays away until OnCompleteEnd brings it back and clears the flag, so the
  // completion clip must keep the mark that calls it.
  _btnHide->GetObject().SetActive(false);
  if (_animator) {
    // Its clip's marked frames show the background, then end the effect.
    _animator->SetEnabled(true);
    _animator->SetTrigger("Complete");
  }
  Play(SFX::xu_bei_baolei_mao_mi_wanquande);
}

// The final image replaces the pieces in the same step, so the two are never seen together.
void FortressPuzzleView::OnStartCompleteEffect() {
  _goBG->SetActive(true);
  _goFinalImage->SetActive(true);
  for (const auto& piece : _pieces) piece->GetObject().SetActive(false);
}

void FortressPuzzleView::OnCompleteEnd() {
  _textDesc->SetActive(false);
  _textLastDesc->SetActive(false);
  _btnHide->GetObject().SetActive(true);
  _isEffecting = false;
  Play(SFX::xu_mao_hudie);
}

void FortressPuzzleView::OnHideBG() {
  if (_isEffecting) return;
  _goBG->SetActive(false);
  // Worked out anew because the effect shows the final image whatever the record says, as when
  // Test_Effect starts it early.
  _goFinalImage->SetActive(CheckHasAllItems());
}
REGISTER_COMPONENT(FortressPuzzleView);

/// Marks a button while a collected piece of the fort's picture is not yet in place, so that the player opens the
/// picture and sets it in.
class FortressCustomViewKeyChecker final : public Component {
 public:
  void Describe(Fields& f) override { f("Mark", _mark).Required(); }
  void Inject(Container& container) override {
    Component::Inject(container);
    if (const auto user = UserData::Instance(); user && user->EventDataLocal) {
      user->EventDataLocal->CustomKeyList.ObserveAnyChange().Subscribe(this, [this] { Check(); });
    }
    // Sets the mark at once; the subscription above takes care of later changes.
    Check();
  }

 private:
  void Check() {
    const auto user = UserData::Instance();
    const EventDataLocal* record = user ? user->EventDataLocal.get() : nullptr;
    // Looks at every entry in the list, whatever its key: values 1 and 0 together switch the mark
    // on, while an empty list or only 1s switch it off. A new kind of key stored here with another
    // value would light the mark too.
    _mark->SetActive(record &&
                     std::ranges::any_of(record->CustomKeyList, [](const auto& entry) { return entry.second != 1; }));
  }

  Ref<SceneObject> _mark;
};
REGISTER_COMPONENT(FortressCustomViewKeyChecker);

void FortressPuzzleOpenAnimator::Describe(Fields& f) { f("Puzzle", _puzzle).Required(); }

void FortressPuzzleOpenAnimator::DescribeOperations(Operations& op) {
  op("OnOpenEnd", &FortressPuzzleOpenAnimator::OnOpenEnd);
}

// Ends the panel's opening state; without this call the flag set in SetView would stay and
// collected pieces would not fly in.
void FortressPuzzleOpenAnimator::OnOpenEnd() { _puzzle->OnOpenEnd(); }
REGISTER_COMPONENT(FortressPuzzleOpenAnimator);
