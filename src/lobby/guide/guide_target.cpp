/*
 * Keeps a shared table from key to button marker, filled as markers wake and emptied as they go,
 * so that guide steps can look up a transform by key.
 */
#include "lobby/guide/guide_target.h"

#include "base/ordered_map.h"
#include "base/singleton.h"
#include "engine/scene/transform.h"

REGISTER_COMPONENT(GuideTarget);

namespace {

struct Targets {
  OrderedMap<std::string, Ref<GuideTarget>> byKey;
};

}  // namespace

void GuideTarget::Describe(Fields& f) { f("Key", _key).Required(); }

void GuideTarget::OnWake() {
  Ref<GuideTarget>& slot = Global<Targets>().byKey[_key];
  if (!slot) slot = this;
}

void GuideTarget::OnDestroy() {
  auto& targets = Global<Targets>().byKey;
  // A duplicate that lost the key must not take out the winner's entry.
  if (const auto* live = targets.Find(_key); live && live->Body() == this) targets.Remove(_key);
}

Ref<Transform> GuideTarget::Find(const std::string& key) {
  const auto* target = Global<Targets>().byKey.Find(key);
  return target && *target ? Ref<Transform>(&(*target)->GetTransform()) : nullptr;
}
