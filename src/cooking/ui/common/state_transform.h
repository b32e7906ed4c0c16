#pragma once

#include <initializer_list>
#include <vector>

#include "engine/scene/scene_object.h"

/// Brings objects back to how they first were, so that a reused window starts from the same look.
class State_Transform {
 public:
  /// The first call remembers them; each later one restores them.
  void SaveOrReset(std::initializer_list<Ref<Component>> components) {
    for (const Pose& pose : _poses) pose.Restore();
    if (!_poses.empty()) return;
    for (const Ref<Component>& component : components) {
      if (!component) continue;
      Transform& t = component->GetTransform();
      _poses.push_back({&t, t.LocalPosition(), t.LocalScale(), t.LocalAngles(), t.IsActiveSelf()});
    }
  }

 private:
  struct Pose {
    void Restore() const {
      if (!Target) return;
      Target->SetLocalPosition(Position);
      Target->SetLocalScale(Scale);
      Target->SetLocalAngles(Angles);
      Target->SetActive(IsActive);
    }

    Ref<Transform> Target;
    Vector3 Position, Scale, Angles;
    bool IsActive;
  };

  std::vector<Pose> _poses;
};
