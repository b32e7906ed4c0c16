/*
 * Turns on the holder whose entry in Types matches the requested level type, after switching all
 * of them off. Types and Holders are parallel lists paired by index, and a holder without a type
 * stays hidden.
 */
#include "cooking/map/content_extra_level.h"

#include <algorithm>

#include "base/exception.h"
#include "base/fields.h"
#include "base/format.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"

REGISTER_COMPONENT(Content_Extra_Level);

void Content_Extra_Level::Describe(Fields& f) {
  f("Types", Types);
  f("Holders", Holders);
}

void Content_Extra_Level::SetupForLevel(LevelType type) {
  // Hiding comes first, so when the check below throws, no holder is left showing.
  HideAll();
  // A kind listed twice is an authoring fault: it is reported rather than both variants shown.
  for (auto kind = Types.begin(); kind != Types.end(); ++kind) {
    if (std::find(Types.begin(), kind, *kind) != kind)
      throw InvalidOperationException(Format("Content_Extra_Level: {0} is listed twice", EnumName(*kind)));
  }
  for (size_t i = 0; i < Holders.size() && i < Types.size(); ++i) {
    if (Types[i] == type && Holders[i]) Holders[i]->SetActive(true);
  }
}

void Content_Extra_Level::HideAll() {
  for (const Ref<SceneObject>& holder : Holders) {
    if (holder) holder->SetActive(false);
  }
}
