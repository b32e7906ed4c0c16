#pragma once

#include "base/disposable.h"
#include "engine/scene/component.h"

class Image;
class Transform;

/// The hand that drags from one item onto another, over and over, to show a merge. One at a time.
class GuideHandMerge final : public Component {
 public:
  static constexpr const char* Template = "Tutorial/GuideHandMerge";

  /// Starts over from `start`; a hand already shown goes first.
  static void Spawn(const Ref<Transform>& start, const Ref<Transform>& end);
  static void Despawn();
  static bool IsShow();

  void Describe(Fields& f) override;

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Play(const Ref<Transform>& start, const Ref<Transform>& end);

  Ref<Image> _hand;
  Disposable _watch;
};
