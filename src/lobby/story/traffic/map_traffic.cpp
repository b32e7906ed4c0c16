/*
 * Keeps cars driving between waypoints of the map. Once a second the controller, while below its
 * limit, takes a car from the pool, places it at one waypoint and gives it another as target. The
 * car moves itself each frame until it is near enough, then switches itself off and raises its
 * event, through which the controller drops it from the driving list and returns it to the pool.
 */
#include "lobby/story/traffic/map_traffic.h"

#include <algorithm>

#include "base/exception.h"
#include "base/frame_time.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "utils/core/linq_assistant.h"

REGISTER_COMPONENT(MapAIObjectPool);
REGISTER_COMPONENT(MapCarController);
REGISTER_COMPONENT(MapAIController);

Ref<SceneObject> MapAIObjectPool::GetObject(const std::string& key, const Ref<MapCarController>& prefab) {
  auto& idle = _objects[key];
  if (!idle.empty()) {
    // A reference that has gone null while idle is dropped, and a new copy is made instead.
    Ref<SceneObject> found = idle.top();
    idle.pop();
    if (found) return found;
  }
  const Ref<MapCarController> copy = Instantiate(prefab);
  // Stays off until Setup, so the car is not seen before it is placed.
  copy->GetObject().SetActive(false);
  return &copy->GetObject();
}

void MapAIObjectPool::ReturnObject(const std::string& key, const Ref<SceneObject>& obj) {
  _objects[key].push(obj);
  obj->GetTransform().SetParent(&Component::GetTransform());
}

int MapAIObjectPool::IdleCount(const std::string& key) const {
  const auto found = _objects.find(key);
  return found == _objects.end() ? 0 : static_cast<int>(found->second.size());
}

void MapCarController::Describe(Fields& f) {
  f("Id", Id);
  f("Renderer", _carRenderer).Required();
  f("Sprite_U_L", _spriteUL);
  f("Sprite_U_R", _spriteUR);
  f("Sprite_D_L", _spriteDL);
  f("Sprite_D_R", _spriteDR);
  f("Speed", Speed);
  f("BaseOffset", BaseOffset);
}

void MapCarController::Setup() {
  // Every point of the flat map is on the way, so nothing needs moving onto it.
  _onMesh = true;
  GetObject().SetActive(true);
}

void MapCarController::OnUpdate() {
  if (!_onMesh || !Target) return;
  const Vector3 at = GetTransform().Position();
  const Vector3 to = Target->Position();
  _remainDistance = Distance(at, to);
  // For a positive BaseOffset this means closer than three times it: with 0.1, the car arrives
  // under 0.3. It also keeps the divisions below away from zero.
  if (std::abs(_remainDistance - BaseOffset) < 2 * BaseOffset) return Reached();
  // Capped at the distance left, so a long frame cannot carry the car past its target.
  const float step = std::min(_remainDistance, Speed * FrameTime::Delta());
  const Vector3 velocity = (to - at) * (Speed / _remainDistance);
  GetTransform().SetPosition(at + (to - at) * (step / _remainDistance));
  AdjustDirection(velocity);
}

void MapCarController::Reached() {
  _onMesh = false;
  GetObject().SetActive(false);
  if (DestinationReachedEvent) DestinationReachedEvent(*this);
}

void MapCarController::AdjustDirection(Vector3 velocity) {
  const bool up = velocity.y > 0;
  const bool right = velocity.x > 0;
  const Sprite& sprite = up ? (right ? _spriteUR : _spriteUL) : (right ? _spriteDR : _spriteDL);
  // A direction without a sprite keeps the last picture.
  if (sprite) _carRenderer->SetSprite(sprite);
}

void MapAIController::Describe(Fields& f) {
  f("MaxCarCount", _maxCarCount);
  f("Root", _root).Required();
  f("Pool", _pool).Required();
  f("Points", _points);
  f("CarPrefabs", _carPrefabs);
}

void MapAIController::OnStart() { StartRoutine(SceondUpdate()); }

Task<> MapAIController::SceondUpdate() {
  // Two waypoints and one vehicle are the least that can move; fewer is a fault of the map, reported, and no traffic.
  if (_carPrefabs.empty()) throw InvalidOperationException("The list is empty.");
  if (_points.size() < 2) throw ArgumentOutOfRangeException("The count is out of range.");
  while (true) {
    GenerateCar();
    co_await Wait::Seconds(1);
  }
}

void MapAIController::GenerateCar() {
  if (static_cast<int>(_cars.size()) >= _maxCarCount) return;
  if (_randomCarPool.empty()) _randomCarPool = _carPrefabs;
  // A trip needs two points, so the pool refills at one: four points give three starts per
  // filling.
  if (_randomPointsPool.size() <= 1) _randomPointsPool = _points;
  const std::vector<Ref<Transform>> ends = ListExtensions::GetRandomElements(_randomPointsPool, 2);
  const Ref<Transform>& from = ends[0];
  const Ref<Transform>& to = ends[1];
  // The start leaves the pool, so that the next car sets off from elsewhere; the target stays.
  _randomPointsPool.erase(std::ranges::find(_randomPointsPool, from));
  const Ref<MapCarController> prefab = ListExtensions::GetRandomElement(_randomCarPool);
  _randomCarPool.erase(std::ranges::find(_randomCarPool, prefab));
  // The Id is also the key on return, so prefabs sharing one would share idle cars.
  const Ref<SceneObject> obj = _pool->GetObject(prefab->Id, prefab);
  const Ref<MapCarController> car = obj->GetComponent<MapCarController>();
  obj->GetTransform().SetParent(_root);
  obj->GetTransform().SetPosition(from->Position());
  obj->GetTransform().SetLocalAngles({});
  car->Target = to;
  // Set anew on each trip, as a pooled car still holds its earlier handler.
  car->DestinationReachedEvent = [this](MapCarController& arrived) { DestinationReachedEvent(arrived); };
  car->Setup();
  _cars.push_back(car);
}

void MapAIController::DestinationReachedEvent(MapCarController& car) {
  // Leaving the list frees a place under the limit for the next car.
  std::erase_if(_cars, [&](const Ref<MapCarController>& driving) { return driving.Get() == &car; });
  _pool->ReturnObject(car.Id, &car.GetObject());
}
