#include "cooking/map/content_extra_level.h"

#include "base/unbuilt.h"
#include "engine/scene/component_registry.h"

REGISTER_COMPONENT(Content_Extra_Level);

void Content_Extra_Level::SetupForLevel(LevelType) { UNBUILT("live event maps: the extra level's backdrop content"); }
