#pragma once

#include "base/unbuilt.h"
#include "engine/scene/component.h"

class Image;

/// One item of a reward, which flies from the collect window to its counter.
class ItemHolder : public Component {
 public:
  UNBUILT("collect window");

  virtual void Spend() {}
  virtual Ref<Transform> GetTarget() const = 0;
  virtual bool IsAutoCollected() const { return false; }

  Ref<::Image> Image;

 protected:
  void Init(Action<ItemHolder&> /*onReadyToSend*/) {}
  void OnDisable() override { Spend(); }
  void OnDestroy() override { Spend(); }
};
