#pragma once

#include <optional>

#include "base/delegate.h"
#include "cooking/kitchen/ui/win_window_parts.h"
#include "lobby/features/promotion/velkas_controller.h"

class Image;
class Text;

/// Promotes another app in the win window, until the player has followed its link.
class VelkasPanel final : public WinPromotion {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override { op("Follow", &VelkasPanel::Follow); }

  void Reload() override;
  /// Runs once, after the link has been opened.
  void SetAction(Action<> action) override { _callBack = std::move(action); }

 private:
  bool IsOnOffer() const;
  void Follow();
  /// The icon is read again on the next `Reload`; an arrival alone changes nothing on screen.
  void OnIconChanged() {}

  Ref<Text> _appName;
  Ref<Text> _rewardNum;
  Ref<SceneObject> _rewardAvailableRect;
  Ref<Image> _image;
  Ref<SceneObject> _defaultImage;

  std::optional<VelkasConfigData> _config;
  Action<> _callBack;
  bool _wired = false;
};
