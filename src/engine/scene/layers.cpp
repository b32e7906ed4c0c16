/*
 * Keeps the table of layer names by index, with a few built in and others added by ObjectLayer
 * constructors.
 */
#include "engine/scene/layers.h"

#include <array>

namespace {

constinit std::array<std::string_view, ObjectLayer::Count> names{"Default", "", "IgnoreHits", "", "", "UI"};

}  // namespace

// `at` throws for an index outside 0 to 31, and a negative one converts to a huge unsigned value
// and throws too.
ObjectLayer::ObjectLayer(std::string_view name, int index) : Index(index) { names.at(index) = name; }

int ObjectLayer::Find(std::string_view name) {
  for (int i = 0; i < Count; ++i) {
    // Unnamed layers hold an empty string, so an empty name must not match them.
    if (!name.empty() && names[i] == name) return i;
  }
  return -1;
}
