#pragma once

#include <deque>
#include <string>
#include <vector>

#include "base/ordered_map.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"

/// The lobby's reusable objects, by the name of their template. An object handed back waits, switched off, for the
/// next request of that name.
class UIPoolsManager final : public Component {
 public:
  void Describe(Fields& f) override { f("TestTemplateName", TestTemplateName); }
  void DescribeOperations(Operations& op) override;

  /// The pool created last, or none.
  static Ref<UIPoolsManager> Instance();

  /// From "SceneGame/GamePools/"; none, silently, for an unknown name.
  Ref<Transform> Spawn(const std::string& itemObjName, bool isView, const Ref<Transform>& parent = {});
  /// From "PopUpPools/".
  Ref<Transform> SceneGameSpawn(const std::string& itemObjName, bool isView, const Ref<Transform>& parent = {});
  /// A copy that the pool does not keep.
  Ref<Transform> SpawnWithoutPools(const std::string& itemObjName, bool isView, const Ref<Transform>& parent = {});
  void PoolingAndAddToDespawnPool(const std::string& itemObjName, int cnt, const Ref<Transform>& parent = {});

  template <class T>
  Ref<T> Spawn(const std::string& itemObjName, bool isView, const Ref<Transform>& parent = {}) {
    const Ref<Transform> spawned = SpawnLogged(itemObjName, isView, parent);
    return spawned ? spawned->GetComponent<T>() : nullptr;
  }
  template <class T>
  Ref<T> SceneGameSpawn(const std::string& itemObjName, bool isView, const Ref<Transform>& parent = {}) {
    const Ref<Transform> spawned = SceneGameSpawn(itemObjName, isView, parent);
    return spawned ? spawned->GetComponent<T>() : nullptr;
  }

  void Despawn(const Ref<Transform>& itemObj);
  void DespawnText(const Ref<Transform>& itemObj) { Despawn(itemObj); }
  void DespawnAllItems(const std::string& itemName);
  void DespawnAllLinkedItems(const Ref<Transform>& from);
  void AddToDespawnPool(const std::string& itemName, const Ref<Transform>& itemObj);
  void AddToSpawnPool(const std::string& itemObjName, const Ref<Transform>& item);
  void AddToDespawnLink(const Ref<Transform>& from, const Ref<Transform>& item);
  bool HaveLinkedDespawnItem(const Ref<Transform>& from) const;
  const std::vector<Ref<Transform>>* GetLinkedDespawnItems(const Ref<Transform>& from) const;
  std::vector<Ref<Transform>> GetSpawnedItems(const std::string& itemName) const;
  bool IsSpawned(const Ref<Transform>& itemObj) const;
  bool IsSpawned(const std::string& itemName) const { return spawnPoolList.Contains(itemName); }
  /// Idle objects waiting under that name.
  int IdleCount(const std::string& itemName) const;

  /// Testers' tools, behind the debug gate: hand out one object of `TestTemplateName`, or take all of them back.
  void Test_SpawnItem();
  void Test_DespawnItems();

  std::string TestTemplateName;

 private:
  void OnWake() override;
  Ref<Transform> SpawnFrom(const std::string& path, const std::string& name, bool isView, const Ref<Transform>& parent,
                           bool logMissing, bool deactivate);
  /// As `Spawn`, naming a missing template.
  Ref<Transform> SpawnLogged(const std::string& itemObjName, bool isView, const Ref<Transform>& parent);
  void Place(Transform& item, const Ref<Transform>& parent);

  OrderedMap<std::string, std::vector<Ref<Transform>>> spawnPoolList;
  OrderedMap<std::string, std::deque<Ref<Transform>>> despawnPoolList;
  std::vector<std::pair<Ref<Transform>, std::vector<Ref<Transform>>>> linkedDespawnList;
};
