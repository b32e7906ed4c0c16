#include "cooking/map/content_extra_level.h"

#include "base/fields.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"

REGISTER_COMPONENT(Content_Extra_Level);

void Content_Extra_Level::Describe(Fields& f) {
  f("Types", Types);
  f("Holders", Holders);
}

void Content_Extra_Level::SetupForLevel(LevelType type) {
  for (size_t i = 0; i < Holders.size(); ++i)
    if (Holders[i]) Holders[i]->SetActive(i < Types.size() && Types[i] == type);
}
