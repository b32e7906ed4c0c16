#pragma once

#include <string>

#include "engine/render/sprite.h"
#include "engine/scene/component.h"

/// What stands on a town's island, and the emblem on its pin: the root of the town's look, which the world map and
/// the town's postcard both draw, so that a new town needs one look and no change to either.
class City_Look final : public Component {
 public:
  void Describe(Fields& f) override;

  /// The look of the town, or none when it has no look.
  static Ref<City_Look> Find(const std::string& cityName);

  Sprite Emblem;
};
