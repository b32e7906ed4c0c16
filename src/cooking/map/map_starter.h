#pragma once

#include <string>

#include "base/delegate.h"
#include "base/unbuilt.h"
#include "cooking/state/core/starter_common.h"

class Setup_Sprite;
class Transform;
class Window_Collect;

/// The lobby's door to the cooking mode.
class MapStarter final : public Starter<MapStarter> {
 public:
  UNBUILT("map starter");

  SceneTypes GetSceneType() const override { return SceneTypes::Map; }

  void OpenWindow_Factory_Upgrade(bool /*force*/) {}
  void OpenWindow_Tournament_Rating(const std::string& /*tournament*/) {}
  void ShowNotification_Ad(const std::string& /*message*/) {}
  void ShowWindow_Collect(Action<Window_Collect&> /*init*/) {}

  Ref<Transform> NoticeUICanvas;
  Ref<Transform> LivesTarget, CakesTarget, ShopTarget;
  Ref<::Setup_Sprite> Setup_Sprite;
};
