#pragma once

#include <optional>
#include <string>

#include "base/reactive_property.h"
#include "base/task.h"
#include "lobby/map/interaction_objects.h"

/// A spot of an area where a small gift pops up for a while: a tap plays an advert, and the watched advert grants a
/// reward of the shop entry "AdsInteraction_0". One that nobody taps leaves after its minutes.
class RewardAdsInteractionObj final : public ShopInteractionObj {
 public:
  void Describe(Fields& f) override;
  InteractionType interactionType() const override { return InteractionType::RewardAdsInteraction; }

  void Init_Prefab(std::string areaKey) { mapKey = std::move(areaKey); }
  /// Offers it now, for the map controller's minutes.
  void StartShow();
  /// Claims the reward; nothing unless offered.
  void OnClicked() override;
  bool IsOnOff() const { return _isOnOff.Value(); }

  std::string mapKey;

 private:
  void OnWake() override;
  void OnFixedUpdate() override;
  void OnDestroy() override;
  Task<bool> CheckAdvert();
  Task<> Expire(double minutes);
  void EndOffer();
  void ShowCount(int count);
  /// The lobby screen's layer of texts over the map, drawn under its bars and windows.
  static Ref<Transform> MapTextLayer();
  Task<> SetOnOff(bool onOff);

  ReactiveProperty<bool> _isOnOff{false};
  ReactiveProperty<bool> _isView{false};
  bool _sendAppEvent = false;
  std::optional<Task<>> _timer;
};
