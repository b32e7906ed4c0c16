/*
 * Lends out scene objects by name and takes them back for reuse. A spawn takes an idle object or
 * instantiates a new one, places it and lists it as spawned; Despawn hides it, moves it to the
 * idle list and does the same for the objects linked to it. Both lists are keyed by the name
 * alone.
 */
#include "lobby/scene/ui_pools_manager.h"

#include <algorithm>

#include "base/singleton.h"
#include "cooking/state/core/configs.h"
#include "engine/content/resources.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/operations.h"
#include "engine/scene/scene_object.h"
#include "utils/lobby/app_utils.h"

REGISTER_COMPONENT(UIPoolsManager);

namespace {

struct Latest {
  Ref<UIPoolsManager> pool;
};

void ResetPlacement(Transform& item) {
  item.SetLocalPosition({});
  item.SetLocalAngles({});
  item.SetLocalScale({1, 1, 1});
}

}  // namespace

Ref<UIPoolsManager> UIPoolsManager::Instance() { return Global<Latest>().pool; }

// The manager that woke last is the one Instance() returns, and it starts with empty lists.
void UIPoolsManager::OnWake() {
  Global<Latest>().pool = this;
  spawnPoolList.Clear();
  despawnPoolList.Clear();
}

// The parent comes first, since the reset values are local to it. Without a parent the item goes
// under the manager.
void UIPoolsManager::Place(Transform& item, const Ref<Transform>& parent) {
  item.SetParent(parent ? parent : Ref<Transform>(&GetTransform()), false);
  ResetPlacement(item);
}

// An idle object is taken by `name` before `path` is looked at, so Spawn and SceneGameSpawn share
// idle objects of the same name. With `isView` and `deactivate` both false the active state is
// left alone: a reused object stays hidden, as Despawn left it, and a new one keeps its source's
// state.
Ref<Transform> UIPoolsManager::SpawnFrom(const std::string& path, const std::string& name, bool isView,
                                         const Ref<Transform>& parent, bool logMissing, bool deactivate) {
  Ref<Transform> item;
  if (auto* idle = despawnPoolList.Find(name)) {
    item = idle->front();
    idle->pop_front();
    // A name with no idle objects is removed, so a name that is found has at least one and front()
    // is valid.
    if (idle->empty()) despawnPoolList.Remove(name);
    // An idle object destroyed meanwhile comes back as nothing.
    if (!item) return nullptr;
  } else {
    const Ref<SceneObject> source = Resources::Load<SceneObject>(path);
    if (!source) {
      if (logMissing) AppUtils::Error("UIPoolsManager Spawn Fail : " + name);
      return nullptr;
    }
    item = &Instantiate(source, &GetTransform())->GetTransform();
  }
  Place(*item, parent);
  AddToSpawnPool(name, item);
  if (isView) {
    item->GetObject().SetActive(true);
  } else if (deactivate) {
    item->GetObject().SetActive(false);
  }
  return item;
}

Ref<Transform> UIPoolsManager::Spawn(const std::string& itemObjName, bool isView, const Ref<Transform>& parent) {
  return SpawnFrom("SceneGame/GamePools/" + itemObjName, itemObjName, isView, parent, false, true);
}

// Spawn itself does not log a missing source, so the error is written here, and an Exception
// becomes a null result.
Ref<Transform> UIPoolsManager::SpawnLogged(const std::string& itemObjName, bool isView, const Ref<Transform>& parent) {
  try {
    const Ref<Transform> spawned = Spawn(itemObjName, isView, parent);
    if (!spawned) AppUtils::Error(itemObjName + " does not exist!");
    return spawned;
  } catch (const Exception& error) {
    AppUtils::Error(error);
    return nullptr;
  }
}

Ref<Transform> UIPoolsManager::SceneGameSpawn(const std::string& itemObjName, bool isView,
                                              const Ref<Transform>& parent) {
  return SpawnFrom(Format("PopUpPools/{0}", itemObjName), itemObjName, isView, parent, true, false);
}

// The object is not listed as spawned, so IsSpawned and GetSpawnedItems do not know it.
Ref<Transform> UIPoolsManager::SpawnWithoutPools(const std::string& itemObjName, bool isView,
                                                 const Ref<Transform>& parent) {
  const Ref<SceneObject> source = Resources::Load<SceneObject>("SceneGame/UIPoolsManager/" + itemObjName);
  if (!source) {
    AppUtils::Error("UIPoolsManager Spawn Fail : " + itemObjName);
    return nullptr;
  }
  const Ref<Transform> item = &Instantiate(source, &GetTransform())->GetTransform();
  Place(*item, parent);
  item->GetObject().SetActive(isView);
  return item;
}

// Prepares hidden objects for later spawns. It does not top up: with 2 idle and a `cnt` of 5, the
// 2 remain and nothing is made.
void UIPoolsManager::PoolingAndAddToDespawnPool(const std::string& itemObjName, int cnt, const Ref<Transform>& parent) {
  if (despawnPoolList.Contains(itemObjName)) return;
  const Ref<SceneObject> source = Resources::Load<SceneObject>("SceneGame/UIPoolsManager/" + itemObjName);
  if (!source) {
    AppUtils::Error("UIPoolsManager Spawn Fail : " + itemObjName);
    return;
  }
  for (int i = 0; i < cnt; ++i) {
    const Ref<Transform> item = &Instantiate(source, &GetTransform())->GetTransform();
    Place(*item, parent);
    item->GetObject().SetActive(false);
    AddToDespawnPool(itemObjName, item);
  }
}

void UIPoolsManager::Despawn(const Ref<Transform>& itemObj) {
  if (!itemObj) return;
  itemObj->GetObject().SetActive(false);
  // While the manager is inactive in the hierarchy the object gets no parent instead of going
  // under it.
  itemObj->SetParent(GetObject().IsActiveInHierarchy() ? Ref<Transform>(&GetTransform()) : nullptr, false);
  ResetPlacement(*itemObj);
  std::string name;
  for (auto& [key, items] : spawnPoolList) {
    if (std::ranges::count(items, itemObj) > 0) {
      name = key;
      break;
    }
  }
  if (auto* items = spawnPoolList.Find(name)) {
    std::erase(*items, itemObj);
    if (items->empty()) spawnPoolList.Remove(name);
  }
  DespawnAllLinkedItems(itemObj);
  AddToDespawnPool(name, itemObj);
}

void UIPoolsManager::DescribeOperations(Operations& op) {
  op("Test_SpawnItem", &UIPoolsManager::Test_SpawnItem);
  op("Test_DespawnItems", &UIPoolsManager::Test_DespawnItems);
}

void UIPoolsManager::Test_SpawnItem() {
  if (Configs::Current().EnableDebugGUI) Spawn(TestTemplateName, true);
}

void UIPoolsManager::Test_DespawnItems() {
  if (Configs::Current().EnableDebugGUI) DespawnAllItems(TestTemplateName);
}

void UIPoolsManager::DespawnAllItems(const std::string& itemName) {
  // GetSpawnedItems returns a copy, which the loop needs because Despawn erases from the live
  // list.
  for (const Ref<Transform>& item : GetSpawnedItems(itemName)) Despawn(item);
}

void UIPoolsManager::DespawnAllLinkedItems(const Ref<Transform>& from) {
  const auto entry = std::ranges::find(linkedDespawnList, from, &decltype(linkedDespawnList)::value_type::first);
  if (entry == linkedDespawnList.end()) return;
  // The links are moved out and their entry erased before the loop, since Despawn comes back here
  // and may change the list, which would invalidate `entry`.
  const std::vector<Ref<Transform>> linked = std::move(entry->second);
  linkedDespawnList.erase(entry);
  for (const Ref<Transform>& item : linked) Despawn(item);
}

void UIPoolsManager::AddToDespawnPool(const std::string& itemName, const Ref<Transform>& itemObj) {
  if (!despawnPoolList.Contains(itemName)) despawnPoolList.Add(itemName, {});
  // Added at the back while SpawnFrom takes from the front, so the object idle the longest is
  // reused first.
  despawnPoolList.At(itemName).push_back(itemObj);
}

void UIPoolsManager::AddToSpawnPool(const std::string& itemObjName, const Ref<Transform>& item) {
  if (!spawnPoolList.Contains(itemObjName)) spawnPoolList.Add(itemObjName, {});
  spawnPoolList.At(itemObjName).push_back(item);
}

// Despawning `from` will despawn `item` too. Linking the same pair twice keeps one link.
void UIPoolsManager::AddToDespawnLink(const Ref<Transform>& from, const Ref<Transform>& item) {
  auto entry = std::ranges::find(linkedDespawnList, from, &decltype(linkedDespawnList)::value_type::first);
  if (entry == linkedDespawnList.end()) {
    linkedDespawnList.emplace_back(from, std::vector<Ref<Transform>>{});
    // Looked up anew, since growing the list may invalidate the earlier iterator.
    entry = linkedDespawnList.end() - 1;
  }
  if (std::ranges::count(entry->second, item) == 0) entry->second.push_back(item);
}

bool UIPoolsManager::HaveLinkedDespawnItem(const Ref<Transform>& from) const {
  return GetLinkedDespawnItems(from) != nullptr;
}

// The pointer leads into the list itself, so do not keep it across a change of links or a Despawn.
const std::vector<Ref<Transform>>* UIPoolsManager::GetLinkedDespawnItems(const Ref<Transform>& from) const {
  const auto entry = std::ranges::find(linkedDespawnList, from, &decltype(linkedDespawnList)::value_type::first);
  return entry == linkedDespawnList.end() ? nullptr : &entry->second;
}

std::vector<Ref<Transform>> UIPoolsManager::GetSpawnedItems(const std::string& itemName) const {
  return spawnPoolList.GetOr(itemName, {});
}

bool UIPoolsManager::IsSpawned(const Ref<Transform>& itemObj) const {
  return std::ranges::any_of(spawnPoolList,
                             [&](const auto& entry) { return std::ranges::count(entry.second, itemObj) > 0; });
}

// Counts entries, including those whose object has been destroyed, as they stay until a spawn
// takes them.
int UIPoolsManager::IdleCount(const std::string& itemName) const {
  const auto* idle = despawnPoolList.Find(itemName);
  return idle ? static_cast<int>(idle->size()) : 0;
}
