#pragma once

#include "engine/tween/tween.h"
#include "lobby/board/view/item_facade.h"

class Image;

/// The item's clock mark for a wait that changed. Nothing on the board changes a wait yet, so every item starts with
/// it hidden; shown, it grows and beats as the wait's ring does.
class MonoFacadeTimeChange final : public FacadePart {
 public:
  void Describe(Fields& f) override;

  void Show();
  void Hide();

 private:
  void Construct() override { SetActive(false); }
  void Initialize(const ItemSpawnInfo&) override { SetActive(false); }
  void OnDisable() override { _motion.Kill(); }

  Ref<Image> _image;
  Tween _motion;
};
