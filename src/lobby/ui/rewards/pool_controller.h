#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/object.h"

class SceneObject;
class Transform;

/// Keeps the reward hub's flying images between flights. Unlike `ObjectPool`, it lasts across scenes with its owner.
class PoolController {
 public:
  void Init(Transform& target);

  /// An inactive copy of the template "Effect/" + `itemName`; none if there is no such template.
  Ref<SceneObject> Pop(const std::string& itemName, const Ref<Transform>& parent = {});
  /// False, leaving the object alone, if nothing of that name was ever popped.
  bool Push(const std::string& itemName, const Ref<SceneObject>& item, const Ref<Transform>& parent = {});
  /// The waiting objects; the last goes first.
  const std::vector<Ref<SceneObject>>* GetPoolItem(const std::string& itemName) const;
  void Clear();

 private:
  Ref<Transform> _active;
  Ref<Transform> _inactive;
  std::map<std::string, std::vector<Ref<SceneObject>>> _pools;
};
