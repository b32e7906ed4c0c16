#pragma once

#include "engine/tween/tween.h"
#include "lobby/board/view/item_facade.h"

class Image;

/// A clock mark of an item: it grows in, beats slowly while shown, and shrinks away before it goes.
class FacadeWaitMark : public FacadePart {
 public:
  void Show();
  void Hide();

 protected:
  void OnDisable() override { _motion.Kill(); }

 private:
  Tween _motion;
};

/// The item's clock mark for a wait that changed. Nothing on the board changes a wait yet, so every item starts with
/// it hidden.
class MonoFacadeTimeChange final : public FacadeWaitMark {
 public:
  void Describe(Fields& f) override;

 private:
  void Construct() override { SetActive(false); }
  void Initialize(const ItemSpawnInfo&) override { SetActive(false); }

  Ref<Image> _image;
};
