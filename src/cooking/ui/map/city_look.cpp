#include "cooking/ui/map/city_look.h"

#include "base/format.h"
#include "engine/content/resources.h"
#include "engine/scene/component_registry.h"

REGISTER_COMPONENT(City_Look);

namespace {

/// Where the map tool writes each town's look, under the town's name.
constexpr const char* LookPath = "cooking/map/towns/{0}";

}  // namespace

void City_Look::Describe(Fields& f) { f("Emblem", Emblem).Required(); }

Ref<City_Look> City_Look::Find(const std::string& cityName) {
  if (cityName.empty()) return {};
  return Resources::Load<City_Look>(Format(LookPath, cityName));
}
