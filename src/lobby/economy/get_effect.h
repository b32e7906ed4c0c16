#pragma once

#include <string>

#include "economy/invalidate.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"

class CanvasGroup;
class Image;
class Text;

/// A pooled icon of something gained. Each animation ends by returning it to the pool.
class GetEffect final : public Component {
 public:
  static constexpr float TotalDuration = 0.8f;

  /// None without a parent.
  static Ref<GetEffect> Spawn(const Ref<Transform>& parent);

  void Describe(Fields& f) override;

  /// Ends on arrival; `counter` hears of both take-off and arrival.
  Task<> Fly(Sprite icon, Vector3 start, Ref<Transform> target, Invalidate::TargetType counter, bool punch);
  Task<> PopOut(ItemType type, Vector3 start);
  Task<> ScaleOut(ItemType type, Vector3 start);
  Task<> SetScaleMergeOutEffect(ItemType type, Vector3 start, Vector3 end);

 private:
  void Appear(const Sprite& icon, Vector3 start);
  Task<> Swell();

  Ref<Image> _image;
};

/// A pooled text that pops up, rises and fades.
class EffetcText : public Component {
 public:
  static constexpr float TotalDuration = 1.2f;

  void Describe(Fields& f) override;
  virtual void SetView(const std::string&) {}
  Task<> SetEffectAsync(std::string text, Vector3 start);

 private:
  Ref<Text> _text;
  Ref<CanvasGroup> _canvasGroup;
};
