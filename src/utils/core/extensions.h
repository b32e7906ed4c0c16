#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "base/color.h"
#include "base/object.h"
#include "base/ordered_map.h"
#include "base/strings.h"
#include "utils/core/linq_assistant.h"

class SceneObject;
class Transform;

/// Content describes a map directly, so one that scenes fill needs nothing of its own.
template <class Key, class Value>
using EngineSerializedDictionary = OrderedMap<Key, Value>;

/// Small helpers for texts, colours and scene objects.
namespace Extensions {

using ::IsEmptyOrNull;

/// Pieces as texts or numbers; none for an empty text. A piece that is no number throws `FormatException`.
template <class T>
std::vector<T> StringToAnyTypeArray(std::string_view text, char separator) {
  std::vector<T> values;
  if (text.empty()) return values;
  for (const std::string_view piece : Strings::SplitViews(text, separator)) {
    if constexpr (std::is_same_v<T, int>) {
      values.push_back(Strings::ParseInt(piece));
    } else if constexpr (std::is_same_v<T, int64_t>) {
      values.push_back(Strings::ParseLong(piece));
    } else if constexpr (std::is_floating_point_v<T>) {
      values.push_back(static_cast<T>(Strings::ParseDouble(piece)));
    } else {
      values.emplace_back(piece);
    }
  }
  return values;
}

/// With or without the "#"; white when it is no colour code, so that the mistake stays visible.
Color HexToColor(std::string_view text);
inline Color Alpha(Color color, float alpha) { return color.WithAlpha(alpha); }

/// The first descendant of that name; a node's children are tried before anything below them.
Ref<Transform> FindTarget(const Transform& node, std::string_view name);
/// Adds each node of the tree, `node` included, whose name is listed. A name that occurs twice throws.
void FindTarget(Transform& node, const std::vector<std::string>& names,
                OrderedMap<std::string, Ref<Transform>>& targets);

void SetupActive(const Ref<SceneObject>& object, bool active);

}  // namespace Extensions

namespace ObjectTool {

/// An empty reference in place of one to a destroyed object.
template <class T>
Ref<T> Exist(const Ref<T>& object) {
  return object ? object : nullptr;
}

}  // namespace ObjectTool

namespace SceneObjectAssistant {

template <class T, class Holder>
Ref<T> GetComponentOrAdd(Holder& objectOrComponent) {
  return objectOrComponent.GetObject().template GetOrAddComponent<T>();
}

}  // namespace SceneObjectAssistant

namespace DefaultNameGenerator {

/// "Player#" and six digits from 0 to 8.
std::string GetName();

}  // namespace DefaultNameGenerator

namespace AnalyticsUtils {

/// Only runs the action: nothing is measured in a player's build.
template <class F>
void MeasureExecutionTime(F action) {
  action();
}

}  // namespace AnalyticsUtils
