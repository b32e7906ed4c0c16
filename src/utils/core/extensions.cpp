/*
 * Parses colours, finds nodes by name in a transform tree and makes default player names; both
 * lookups walk the tree recursively.
 */
#include "utils/core/extensions.h"

#include <algorithm>

#include "engine/scene/scene_object.h"

namespace {

/// Marks an object that is placed for development only, and removes it from the running game.
class OnlyDev final : public Component {
  void OnWake() override { GetObject().DestroyNow(); }
};
REGISTER_COMPONENT(OnlyDev);

}  // namespace

namespace Extensions {

Color HexToColor(std::string_view text) {
  // The prefix is added only when the text has no "#", so "ff0000" and "#ff0000" parse alike.
  return Color::TryParseHex((Strings::Contains(text, "#") ? "" : "#") + std::string(text)).value_or(Color::White());
}

Ref<Transform> FindTarget(const Transform& node, std::string_view name) {
  for (const Ref<Transform>& child : node.Children()) {
    if (child->Name() == name) return child;
  }
  // Reached only after no direct child has matched. One child's whole subtree is searched before
  // the next, so a deep match under the first child beats a shallower one under the second.
  for (const Ref<Transform>& child : node.Children()) {
    if (Ref<Transform> found = FindTarget(*child, name)) return found;
  }
  return {};
}

void FindTarget(Transform& node, const std::vector<std::string>& names,
                OrderedMap<std::string, Ref<Transform>>& targets) {
  if (std::ranges::find(names, node.Name()) != names.end()) targets.Add(node.Name(), &node);
  for (const Ref<Transform>& child : node.Children()) FindTarget(*child, names, targets);
}

void SetupActive(const Ref<SceneObject>& object, bool active) { object->SetActive(active); }

}  // namespace Extensions

std::string DefaultNameGenerator::GetName() {
  std::string name = "Player#";
  for (int i = 0; i < 6; ++i) name += static_cast<char>('0' + Random::Range(0, 9));
  return name;
}
