#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/component.h"

/// How the script's cook plays the stations that take more than a box and a fryer: woks, urns that must be heated and
/// boards pressed in order. Each decision starts a fresh `Claims`, so that two orders never work at one wok.
namespace CookStations {

struct Claims {
  std::vector<const Component*> Taken;
};

/// Nothing when no such station makes the order; an empty tap when one does and must be waited for.
std::optional<Ref<Component>> Prepare(const std::string& order, Claims& claims);

/// A tray cake to throw away, when an oven that draws its batch holds a baked one that cannot go out because the tray
/// of its kind is full and no open order wants that kind: otherwise the oven never bakes the other kind again.
Ref<Component> ClearBlockedTray(const std::vector<std::string>& wanted);

}  // namespace CookStations
