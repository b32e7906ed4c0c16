#pragma once

#include <string>
#include <vector>

#include "cooking/ui/windows/controller_window.h"
#include "engine/animation/animation_clip.h"
#include "ids/chest_name.h"

class Animation_Local_Move;
class Animation_Tap_Button;
class ChestItem;
class SceneObject;
class VectorClip;
struct Chests_UIChange;

/// The four chests with their tickets; one opens at a time. A full chest floats, and an opened one is delivered anew,
/// one delivery at a time.
class Window_Chests final : public Window_Base {
 public:
  /// What the delivery of one kind of chest moves.
  struct Anim {
    /// The delivery clip's sequence for this kind.
    std::string AnimSeq;
    ::ChestName ChestName = ::ChestName::Bronze;
    /// Hidden while the delivery plays.
    Ref<SceneObject> HideChest;
    /// Shown again after it.
    Ref<SceneObject> StaticAnimChest;
    /// On while the chest is full.
    Ref<Animation_Local_Move> FlyChestAnim;
    Ref<Animation_Tap_Button> TapClosedChestAnim;

    void Describe(Fields& f);
  };

  void Describe(Fields& f) override;

  void Show();
  void SetupItems();
  bool CanPlayOpenChest() const;
  const Anim* GetAnimByName(ChestName name) const;
  void PlayDeliveryAnim(ChestName name);
  void SetFlyStateAnim(ChestName name, bool active);
  void SetTapClosedChestAnimState(ChestName name, bool active);
  bool IsDeliveryPlaying() const { return _isDeliverPlaying; }

 private:
  void OnWake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnUIChange(const Chests_UIChange& e);
  void Play(const Anim& anim);
  void OnDeliveryStopped(VectorClip&);

  std::vector<Ref<ChestItem>> _items;
  Ref<VectorClip> _deliveryAnim;
  ClipSet _deliveryAnimClip;
  std::vector<Anim> _animSteps;
  Ref<SceneObject> _onIdle;
  bool _isDeliverPlaying = false;
  /// The record of the delivery that plays.
  size_t _delivered = 0;
};
