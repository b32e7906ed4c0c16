#pragma once

#include <string_view>
#include <vector>

#include "cooking/state/config/extra_content_event_config.h"

/// The build slots of the extra-content event drawn on a given map scene. Released games carry no such event per
/// city, so every answer is empty there; the overloads taking an event serve tools that hold one.
namespace Extractor_Extra_Content_Configs {

using Category = ExtraContentEventConfig::MapUpgradeCategoryInfo;

const ExtraContentEventConfig::EventInfo* GetCity();

std::vector<const Category*> GetCategories(const ExtraContentEventConfig::EventInfo* event, std::string_view scene);
std::vector<const Category*> GetCategories(std::string_view scene);

const Category* GetCategory(const ExtraContentEventConfig::EventInfo* event, std::string_view scene,
                            std::string_view name);
const Category* GetCategory(std::string_view scene, std::string_view name);

}  // namespace Extractor_Extra_Content_Configs
