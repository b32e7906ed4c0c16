#pragma once

#include <functional>
#include <map>
#include <stack>
#include <string>
#include <vector>

#include "base/geometry.h"
#include "base/task.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"

class SpriteRenderer;
class MapCarController;

/// Idle vehicles by kind, for reuse.
class MapAIObjectPool final : public Component {
 public:
  void VerifyPool(const std::string& key) { _objects[key]; }
  /// An idle one, inactive; a new copy of `prefab` when none is idle.
  Ref<SceneObject> GetObject(const std::string& key, const Ref<MapCarController>& prefab);
  void ReturnObject(const std::string& key, const Ref<SceneObject>& obj);
  int IdleCount(const std::string& key) const;

 private:
  std::map<std::string, std::stack<Ref<SceneObject>>> _objects;
};

/// One vehicle that goes to its target by itself, and turns its picture to face where it goes. The map has no
/// navigation mesh, so the way is a straight line.
class MapCarController final : public Component {
 public:
  void Describe(Fields& f) override;

  void Setup();
  void Reached();
  void AdjustDirection(Vector3 velocity);

  std::string Id;
  Ref<Transform> Target;
  std::function<void(MapCarController&)> DestinationReachedEvent;
  /// World units a second, and how close counts as there.
  float Speed = 1;
  float BaseOffset = 0.1f;

 private:
  void OnUpdate() override;

  Ref<SpriteRenderer> _carRenderer;
  Sprite _spriteUL;
  Sprite _spriteUR;
  Sprite _spriteDL;
  Sprite _spriteDR;
  bool _onMesh = false;
  float _remainDistance = 0;
};

/// Keeps the lobby alive with vehicles that come and go between waypoints, one new one a second at most.
class MapAIController final : public Component {
 public:
  void Describe(Fields& f) override;

  void GenerateCar();
  void DestinationReachedEvent(MapCarController& car);
  int Driving() const { return static_cast<int>(_cars.size()); }

 private:
  void OnStart() override;
  Task<> SceondUpdate();

  int _maxCarCount = 3;
  Ref<Transform> _root;
  Ref<MapAIObjectPool> _pool;
  std::vector<Ref<Transform>> _points;
  std::vector<Ref<MapCarController>> _carPrefabs;
  std::vector<Ref<MapCarController>> _cars;
  std::vector<Ref<MapCarController>> _randomCarPool;
  std::vector<Ref<Transform>> _randomPointsPool;
};
