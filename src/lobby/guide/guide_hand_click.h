#pragma once

#include <string>

#include "base/disposable.h"
#include "base/geometry.h"
#include "base/task.h"
#include "engine/scene/component.h"

class Image;
class SceneObject;
class Transform;

/// The one pointing hand of the guide. It goes at the first drag, view change or screen change, and when what it points
/// at hides.
class GuideHandClick final : public Component {
 public:
  static constexpr const char* Template = "Tutorial/GuideHandClick";

  /// Offsets are fractions of the screen unless `isOffset`; the slide goes towards the button plus
  /// (`buttonX`, `buttonY`) of the screen.
  static void Spawn(const Ref<Transform>& target, std::string id = {}, float offsetX = 0, float offsetY = 0,
                    float angle = 0, bool isOffset = false, float buttonX = 0, float buttonY = 0, bool isMove = false);
  static void Despawn();
  static bool IsShow();
  /// Empty without a hand, or for a hand without an owner's label.
  static std::string ShowId();
  /// The hand's template, for a view that makes a hand of its own; none when the content lacks it.
  static Ref<SceneObject> GetPrefab();

  void Describe(Fields& f) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnLateUpdate() override;

 private:
  Task<> SetClick(Ref<Transform> target, std::string id, Vector3 offset, Vector3 slideBy, float angle, bool isMove);
  void SetHand();
  Vector3 HandPosition() const;

  Ref<Image> _image;
  Ref<Transform> _hand;
  Ref<Transform> _target;
  std::string _id;
  Vector3 _offset;
  Vector3 _slideBy;
  bool _isMove = false;
  float _angle = 0;
  Disposable _watch;
};
